/*
 * Loads the shipped AdMob setting as the game's own asset type and compares its ids and placements
 * with the expected lists, then resolves one placement back to its format.
 */
#include <gmock/gmock.h>

#include <set>

#include "admob_run.h"
#include "ads/core/ads_core_classes.h"
#include "engine/content/data_asset.h"
#include "foundation/foundation_classes.h"

// The shipped AdMob unit ids: a made-up id for every format, and the fifteen placements listed by format in the order
// loads and fallbacks take them.

namespace {

using namespace admob_test;
using ads::AdFormat;

TEST(AdmobContent, TheNetworkSettingListsEveryPlacementByFormatInOrder) {
    AdmobRun run;
    // Both sets of classes are registered before the asset is loaded.
    game::RegisterFoundationClasses(run.Run().GetRegistry());
    game::RegisterAdsCoreClasses(run.Run().GetRegistry());
    const auto setting = engine::LoadDataAsset<ads::NetworkSetting>("resources/ads/AdmobNetworkSetting");
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->GetAdsNetwork(), ads::AdsNetwork::Admob);
    // A set, so a placement listed under two formats counts once towards the fifteen.
    std::set<std::string> placements;
    std::map<AdFormat, std::vector<std::string>> byFormat;
    for (const auto& format : setting->AdsFormatIDs()) {
        EXPECT_FALSE(format.AndroidAdID.empty()) << game::EnumName(format.AdFormat);
        EXPECT_FALSE(format.iOSAdID.empty()) << game::EnumName(format.AdFormat);
        byFormat[format.AdFormat] = format.AdsPlacementIDs;
        placements.insert(format.AdsPlacementIDs.begin(), format.AdsPlacementIDs.end());
    }
    EXPECT_EQ(placements.size(), 15u);
    // The first entry is pinned because order matters here; further down, Contains and
    // UnorderedElementsAre leave the position open, while ElementsAre allows no other entry.
    EXPECT_EQ(byFormat[AdFormat::Interstitial].front(), "Common_Inter");
    EXPECT_EQ(byFormat[AdFormat::Rewarded].front(), "Common_Reward");
    EXPECT_THAT(byFormat[AdFormat::Interstitial], testing::Contains("Inter_Fake_Reward"));
    EXPECT_THAT(byFormat[AdFormat::NativeOverlay], testing::ElementsAre("Common_Native_Banner"));
    EXPECT_THAT(byFormat[AdFormat::Banner], testing::ElementsAre("Common_Banner"));
    EXPECT_THAT(byFormat[AdFormat::OpenAd], testing::UnorderedElementsAre("App_Resume_Ad", "Splash_Open_Ad"));
    // Starts as None, so Interstitial below can only come from the lookup.
    AdFormat resolved = AdFormat::None;
    ASSERT_TRUE(setting->TryResolveFormatFromPlacement("Inter_Fake_Reward", resolved));
    EXPECT_EQ(resolved, AdFormat::Interstitial);
}

}  // namespace
