/*
 * Enters the ads enumerations and classes into the engine's registry, each under a string that
 * spells out its full namespace path. The enum tables go in first, then the classes. A type added
 * to the ads core needs its own line here to be registered with the rest.
 */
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
#include "foundation/util/enum_registration.h"

namespace game {

void RegisterAdsCoreClasses(engine::Registry& registry) {
    namespace ads = TrevikGames::TrevikAds;
    // The strings are literals, not derived from the template argument. Renaming or moving a C++
    // type therefore leaves its registered name, the one data files use, unchanged.
    RegisterEnumTable<ads::AdFormat>(registry, "game::TrevikGames::TrevikAds::AdFormat");
    RegisterEnumTable<ads::AdsNetwork>(registry, "game::TrevikGames::TrevikAds::AdsNetwork");
    RegisterEnumTable<ads::BannerSize>(registry, "game::TrevikGames::TrevikAds::BannerSize");
    RegisterEnumTable<ads::BannerPosition>(registry, "game::TrevikGames::TrevikAds::BannerPosition");
    RegisterEnumTable<ads::AdViewPosition>(registry, "game::TrevikGames::TrevikAds::AdViewPosition");
    registry.Register<ads::AdFormatSetting>("game::TrevikGames::TrevikAds::AdFormatSetting");
    // A nested type carries its outer class in its name and has an entry separate from the outer
    // class's.
    registry.Register<ads::NetworkSetting::AdsIDsData>("game::TrevikGames::TrevikAds::NetworkSetting::AdsIDsData");
    registry.Register<ads::NetworkSetting>("game::TrevikGames::TrevikAds::NetworkSetting");
    registry.Register<ads::AdapterSetting>("game::TrevikGames::TrevikAds::AdapterSetting");
    registry.Register<ads::TrevikAdsManager>("game::TrevikGames::TrevikAds::TrevikAdsManager");
    registry.Register<ads::AppResumeHandle>("game::TrevikGames::TrevikAds::AppResumeHandle");
    registry.Register<ads::BannerBackgroundSetting>("game::TrevikGames::TrevikAds::BannerBackgroundSetting");
    registry.Register<ads::TrevikAdsConsentButton>("game::TrevikGames::TrevikAds::TrevikAdsConsentButton");
}

}  // namespace game
