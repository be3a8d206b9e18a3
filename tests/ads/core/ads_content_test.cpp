/*
 * Starts the ads manager from the game's assets with a fake adapter per network, then checks its
 * serialized settings, the placements and unit ids resolved at start-up, and the first ad calls.
 * Order matters: the classes and the adapter factories are registered before Instance() is first
 * called, and Initialize then needs frames to finish.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ads/core/ads_core_classes.h"
#include "ads/core/config/ads_config_handler.h"
#include "ads/core/units/network_factory.h"
#include "analytics/analytics_classes.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "fake_adapter.h"
#include "foundation/foundation_classes.h"
#include "presentation/presentation_classes.h"
#include "sdk/local/stand_ins.h"

namespace {

using namespace ads_test;
using ads::AdFormat;
using ads::AdsNetwork;

std::filesystem::path GameAssets() {
    // Without the environment variable the path is relative, so the test then depends on the
    // directory it is started from.
    const char* assets = std::getenv("NL_ASSETS");
    return assets ? std::filesystem::path(assets) : std::filesystem::path("assets");
}

// The game's own resource "TrevikAdsManager", its settings assets and fake adapters behind both networks.
TEST(AdsContent, TheShippedManagerStartsBothNetworksAndSparesTheFirstLaunchTheSplashAd) {
    engine::Log::SetEcho(false);
    engine::RunOptions options;
    options.assetDir = GameAssets();
    engine::Run run(options);
    game::RegisterFoundationClasses(run.GetRegistry());
    game::RegisterAnalyticsClasses(run.GetRegistry());
    game::RegisterPresentationClasses(run.GetRegistry());
    game::RegisterAdsCoreClasses(run.GetRegistry());
    sdk::StandIns::Current().timing = sdk::Timing::Clocked;
    std::vector<FakeAdapter*> adapters;
    for (const AdsNetwork network : {AdsNetwork::Admob, AdsNetwork::Max})
        ads::AdapterFactory::Register(network, [&adapters, network](const ads::AdapterFactory::Settings& settings) {
            auto adapter = std::make_shared<FakeAdapter>(network, settings);
            adapters.push_back(adapter.get());
            return adapter;
        });

    ads::TrevikAdsManager* manager = ads::TrevikAdsManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(ads::TrevikAdsManager::Instance(), manager);
    ASSERT_EQ(manager->_adapterSettings.size(), 2u);
    EXPECT_EQ(manager->_adapterSettings[0].Network(), AdsNetwork::Admob);
    EXPECT_EQ(manager->_adapterSettings[1].Network(), AdsNetwork::Max);
    ASSERT_EQ(manager->_adapterSettings[1]._setting.size(), 5u);
    EXPECT_EQ(manager->_adapterSettings[1]._setting[4].Format(), AdFormat::Mrec);
    EXPECT_EQ(manager->_adapterSettings[0]._setting[0].PreloadCapacity(), 1);
    ASSERT_TRUE(manager->_bannerBackground);
    EXPECT_TRUE(manager->_bannerBackground->BackgroundImage());
    ASSERT_TRUE(manager->_appResume);

    std::optional<bool> started;
    manager->Initialize([&](bool success) { started = success; });
    // Start-up completes over frames. At most 600 frames of 1/60 s, ten seconds, are run, and the
    // loop ends as soon as the callback has filled started with either answer.
    for (int i = 0; i < 600 && !started; ++i)
        run.Frame(1.0 / 60.0);
    ASSERT_EQ(started, true);
    EXPECT_EQ(manager->FallbackNetwork(), AdsNetwork::Admob);
    EXPECT_EQ(ads::AdsConfigHandler::ConfigAds().Size(), 15u);
    // The native banner is an overlay on both networks; the MRec has units but no placement of its own.
    EXPECT_EQ(ads::NetworkFactory::GetPlacementFromFormat(AdsNetwork::Max, AdFormat::NativeOverlay),
              std::vector<std::string>{"Common_Native_Banner"});
    EXPECT_TRUE(ads::NetworkFactory::GetPlacementFromFormat(AdsNetwork::Max, AdFormat::Mrec).empty());
    EXPECT_EQ(ads::NetworkFactory::GetAdUnitId(AdsNetwork::Max, AdFormat::Mrec, 1), "local-max-mrec-0001-ios");
    EXPECT_EQ(ads::NetworkFactory::GetAdUnitId(AdsNetwork::Admob, AdFormat::Interstitial, 1),
              "local-admob-interstitial-0001-ios");
    EXPECT_EQ(manager->_appResume->PlacementId, "App_Resume_Ad");
    ASSERT_EQ(adapters.size(), 2u);
    // Ten further frames give a late splash show time to appear before the call list is compared
    // exactly.
    for (int i = 0; i < 10; ++i)
        run.Frame(1.0 / 60.0);
    // The preload only: no splash ad on the first launch.
    EXPECT_EQ(adapters[0]->inter->log.calls, std::vector<std::string>{"load local-admob-interstitial-0001-ios"});
    engine::Log::SetEcho(true);
}

}  // namespace
