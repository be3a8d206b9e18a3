/*
 * Gives the registry a text name for every analytics class and enumeration that scene and data
 * files may mention. It is one flat run of calls: enumerations first, then classes.
 */
#include "analytics/analytics_classes.h"

#include "analytics/appsflyer/apps_flyer_wrapper.h"
#include "analytics/firebase/cache_remote_config.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "analytics/firebase/log_firebase_event.h"
#include "analytics/metricbin/metricbin_uploader.h"
#include "analytics/metricbin/scene_change_event_handler.h"
#include "analytics/session/app_session.h"
#include "engine/registry/registry.h"

namespace game {

void RegisterAnalyticsClasses(engine::Registry& registry) {
    using namespace Lumatra::FirebaseManagerNS;
    using namespace Lumatra::AppsFlyerWrapperNS;
    using TrevikGames::Tracking::MetricbinUploader;

    // The text beside each enumerator is what the registry knows it by, so a new enumerator needs
    // its own pair here before files can name it.
    registry.RegisterEnum<CacheSetting>("game::CacheSetting", {{"No", CacheSetting::No}, {"Yes", CacheSetting::Yes}});
    registry.RegisterEnum<LogFirebaseEventOnClick::UIType>(
        "game::LogFirebaseEventOnClick::UIType",
        {{"Button", LogFirebaseEventOnClick::UIType::Button}, {"Toggle", LogFirebaseEventOnClick::UIType::Toggle}});
    registry.RegisterEnum<LogFirebaseOnStart::Type>(
        "game::LogFirebaseOnStart::Type",
        {{"LogEvent", LogFirebaseOnStart::Type::LogEvent}, {"ScreenName", LogFirebaseOnStart::Type::ScreenName}});

    // The names are plain strings, independent of the C++ types. Renaming a class does not change
    // them, and changing a string breaks the files that use it.
    registry.Register<FirebaseManager>("game::FirebaseManager");
    registry.Register<FirebaseRemoteConfigHelper>("game::FirebaseRemoteConfigHelper");
    registry.Register<CacheConfigValue>("game::Lumatra::FirebaseManagerNS::CacheConfigValue");
    registry.Register<FirebaseManagerConfig>("game::Lumatra::FirebaseManagerNS::FirebaseManagerConfig");
    registry.Register<LogFirebaseEventOnClick>("game::LogFirebaseEventOnClick");
    registry.Register<LogFirebaseOnStart>("game::LogFirebaseOnStart");
    registry.Register<MetricbinUploader::Settings>("game::TrevikGames::Tracking::MetricbinUploader::Settings");
    registry.Register<MetricbinUploader>("game::TrevikGames::Tracking::MetricbinUploader");
    registry.Register<AppsFlyerWrapper>("game::Lumatra::AppsFlyerWrapperNS::AppsFlyerWrapper");
    // Abstract, so it has no instances of its own. It is registered ahead of
    // AdRevenueTrackingForTiktok, whose Describe names it as its base.
    registry.Register<AdRevenueTrackingBase>("game::Lumatra::AppsFlyerWrapperNS::AdRevenueTrackingBase");
    registry.Register<AdRevenueTrackingForTiktok>("game::Lumatra::AppsFlyerWrapperNS::AdRevenueTrackingForTiktok");
    registry.Register<Lumatra::iOSUtils::AppTrackingTransparencyHelper>(
        "game::Lumatra::iOSUtils::AppTrackingTransparencyHelper");
    registry.Register<AppSession>("game::AppSession");
    registry.Register<TrevikGames::Tracking::SceneChangeEventHandler>(
        "game::TrevikGames::Tracking::SceneChangeEventHandler");
}

}  // namespace game
