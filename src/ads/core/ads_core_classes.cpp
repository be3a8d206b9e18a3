#include "ads/core/ads_core_classes.h"

#include "ads/core/ports/ad_format_setting.h"
#include "ads/core/ports/request_args.h"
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
}

}  // namespace game
