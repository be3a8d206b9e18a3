#include "ads/core/ads_core_classes.h"

#include "ads/core/backdrop/banner_background_setting.h"
#include "ads/core/consent/consent_handle.h"
#include "ads/core/manager/adapter_setting.h"
#include "ads/core/manager/trevik_ads_manager.h"
#include "ads/core/ports/ad_format_setting.h"
#include "ads/core/ports/request_args.h"
#include "ads/core/resume/app_resume_handle.h"
#include "ads/core/units/network_setting.h"
#include "engine/registry/registry.h"

namespace game {

namespace {
template <class E>
void RegisterTable(engine::Registry& registry, std::string name) {
    std::vector<std::pair<std::string, E>> entries;
    for (const auto& entry : EnumEntries<E>())
        entries.emplace_back(std::string(entry.name), entry.value);
    registry.RegisterEnum<E>(std::move(name), std::move(entries));
}
}  // namespace

void RegisterAdsCoreClasses(engine::Registry& registry) {
    namespace ads = TrevikGames::TrevikAds;
    RegisterTable<ads::AdFormat>(registry, "game::TrevikGames::TrevikAds::AdFormat");
    RegisterTable<ads::AdsNetwork>(registry, "game::TrevikGames::TrevikAds::AdsNetwork");
    RegisterTable<ads::BannerSize>(registry, "game::TrevikGames::TrevikAds::BannerSize");
    RegisterTable<ads::BannerPosition>(registry, "game::TrevikGames::TrevikAds::BannerPosition");
    RegisterTable<ads::AdViewPosition>(registry, "game::TrevikGames::TrevikAds::AdViewPosition");
    registry.Register<ads::AdFormatSetting>("game::TrevikGames::TrevikAds::AdFormatSetting");
    registry.Register<ads::NetworkSetting::AdsIDsData>("game::TrevikGames::TrevikAds::NetworkSetting::AdsIDsData");
    registry.Register<ads::NetworkSetting>("game::TrevikGames::TrevikAds::NetworkSetting");
    registry.Register<ads::AdapterSetting>("game::TrevikGames::TrevikAds::AdapterSetting");
    registry.Register<ads::TrevikAdsManager>("game::TrevikGames::TrevikAds::TrevikAdsManager");
    registry.Register<ads::AppResumeHandle>("game::TrevikGames::TrevikAds::AppResumeHandle");
    registry.Register<ads::BannerBackgroundSetting>("game::TrevikGames::TrevikAds::BannerBackgroundSetting");
    registry.Register<ads::TrevikAdsConsentButton>("game::TrevikGames::TrevikAds::TrevikAdsConsentButton");
}

}  // namespace game
