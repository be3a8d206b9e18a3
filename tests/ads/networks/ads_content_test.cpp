/*
 * Loads the ads settings asset, registers it with the config handler and looks up each placement
 * and the first interstitial stage through that handler, so a missing entry fails here under its
 * placement's name.
 */
#include <gtest/gtest.h>

#include "ads/core/config/ad_data_config.h"
#include "ads/core/config/ads_config_handler.h"
#include "ads/networks/api/placement_ids.h"
#include "engine/content/data_asset.h"
#include "foundation/config/config_sources.h"
#include "plugin_run.h"

namespace {

namespace ads = game::TrevikGames::TrevikAds;
using game::PlacementIDs;

// The shipped ads settings name every placement the game passes (a placement without an entry could never be held
// back) and the stage from which interstitials may show.
TEST(AdsContent, TheShippedAdsSettingsCoverEveryPlacementAndTheFirstAdStage) {
    networks_test::PluginRun run({.fetch = false});
    auto fallback = engine::LoadDataAsset<game::TrevikGames::Core::FallbackSource>("resources/ads/AdsConfig");
    ASSERT_TRUE(fallback);
    // Has to come before the lookups: they are static calls that name no source.
    ads::AdsConfigHandler::AddConfig("AdsConfig", fallback);
    for (const char* placement :
         {PlacementIDs::Common_Native_Banner, PlacementIDs::Common_Banner, PlacementIDs::Common_Inter,
          PlacementIDs::Inter_ChangePhase_Gameplay, PlacementIDs::Inter_Fake_Reward, PlacementIDs::Splash_Inter,
          PlacementIDs::App_Resume_Ad, PlacementIDs::Splash_Open_Ad, PlacementIDs::Common_Reward,
          PlacementIDs::Item_Reward, PlacementIDs::Revive_Reward, PlacementIDs::Shop_Reward,
          PlacementIDs::Skin_Progress_Reward, PlacementIDs::Skip_Reward, PlacementIDs::XmasBooster_Reward}) {
        // Made anew for each placement, so a failed lookup cannot leave the previous placement's
        // Show value to be checked.
        ads::AdDataConfig config;
        EXPECT_TRUE(ads::AdsConfigHandler::TryGetConfigAdData(placement, config)) << placement;
        EXPECT_TRUE(config.Show) << placement;
    }
    // Starts at a value other than the expected 2, so the comparison passes only if the lookup
    // wrote the stage.
    int32_t stage = 0;
    ASSERT_TRUE(ads::AdsConfigHandler::TryResolve<int32_t>("show_ad_stage_played", stage));
    EXPECT_EQ(stage, 2);
}

}  // namespace
