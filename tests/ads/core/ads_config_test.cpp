/*
 * Checks how ads settings resolve from a fallback source, fetched remote values and runtime
 * overrides, and how the placement map is built from the resolved list. Tests register the
 * fallback with AddConfig, then read single keys through TryResolve and the map through MapOrder.
 * The handler is used through static calls, so each test creates a run object before touching it.
 * A fetch may come before or after AddConfig; both orders are covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/core/config/ads_config_handler.h"
#include "ads/core/config/trevik_const.h"
#include "foundation/config/config_sources.h"
#include "remote_fetch.h"
#include "support/has_value.h"

namespace {

namespace ads = game::TrevikGames::TrevikAds;
namespace core = game::TrevikGames::Core;
using ads::AdsConfigHandler;
using ads::AdsNetwork;
using ads::TrevikConst;
using ListPtr = std::shared_ptr<const ads::AdDataConfigList>;

// Six elements, of which two ids reach the map. The null, the entry without a PlacementId and the
// one with an empty PlacementId add nothing. Lower-case keys and a network given by name must
// still be read. The last entry repeats Common_Inter, so that id ends with Show false and network
// 5, which is AdsNetwork::Max, but keeps its first position.
constexpr const char* kPlacements =
    R"([{"PlacementId":"Common_Inter","Show":true,"Network":3},)"
    R"( null, {"Show":true}, {"PlacementId":"","Show":true},)"
    R"( {"placementid":"Splash_Open_Ad","show":false,"network":"Max","Extras":{"k":"v"}},)"
    R"( {"PlacementId":"Common_Inter","Show":false,"Network":5}])";

// Every key is mapped to the remote value of the same name, as the shipped asset does.
std::shared_ptr<core::FallbackSource> Fallback(const std::string& placements = kPlacements) {
    return std::make_shared<core::FallbackSource>(std::vector<core::FallbackSource::FallbackEntry>{
        {TrevikConst::ADS_PLACEMENT_CONFIG, placements, TrevikConst::ADS_PLACEMENT_CONFIG},
        {TrevikConst::TIME_BETWEEN_INTER_SEC, "30", TrevikConst::TIME_BETWEEN_INTER_SEC},
        {TrevikConst::APP_RESUME_COOLDOWN, "5", TrevikConst::APP_RESUME_COOLDOWN},
        {TrevikConst::SPLASH_OPEN_AD, "Splash_Open_Ad", TrevikConst::SPLASH_OPEN_AD},
    });
}

std::vector<std::string> MapOrder() {
    std::vector<std::string> ids;
    for (const auto& [id, config] : AdsConfigHandler::ConfigAds())
        ids.push_back(id);
    return ids;
}

TEST(AdsConfig, ThePlacementMapKeepsListOrderAndTheLaterEntryOfAnId) {
    engine::Run run;
    float unresolved = 1;
    EXPECT_FALSE(AdsConfigHandler::TryResolve(TrevikConst::TIME_BETWEEN_INTER_SEC, unresolved));  // before AddConfig
    AdsConfigHandler::AddConfig(TrevikConst::ADS_CONFIG_DOMAIN, Fallback());
    EXPECT_EQ(MapOrder(), (std::vector<std::string>{"Common_Inter", "Splash_Open_Ad"}));
    ads::AdDataConfig inter;
    ASSERT_TRUE(AdsConfigHandler::TryGetConfigAdData("Common_Inter", inter));
    EXPECT_FALSE(inter.Show);
    EXPECT_EQ(inter.Network, AdsNetwork::Max);
    ads::AdDataConfig splash;
    ASSERT_TRUE(AdsConfigHandler::TryGetConfigAdData("Splash_Open_Ad", splash));
    EXPECT_EQ(splash.Network, AdsNetwork::Max);
    std::string extra;
    EXPECT_TRUE(splash.TryGetExtra("k", extra));
    EXPECT_EQ(extra, "v");
    EXPECT_FALSE(AdsConfigHandler::TryGetConfigAdData("Common_Reward", inter));
    // Both mapped entries have Show false, so map order decides the match and Common_Inter is
    // found first.
    const auto hidden = AdsConfigHandler::FindAdDataConfig([](const ads::AdDataConfig& c) { return !c.Show; });
    ASSERT_HAS_VALUE(hidden);
    EXPECT_EQ(hidden->PlacementId, "Common_Inter");

    ListPtr list;
    ASSERT_TRUE(AdsConfigHandler::TryResolve(TrevikConst::ADS_PLACEMENT_CONFIG, list));
    EXPECT_EQ(list->size(), 6u);
    EXPECT_FALSE((*list)[1].has_value());  // a null element stays, for readers to skip
    float cooldown = 0;
    EXPECT_TRUE(AdsConfigHandler::TryResolve(TrevikConst::TIME_BETWEEN_INTER_SEC, cooldown));
    EXPECT_FLOAT_EQ(cooldown, 30.0f);
}

TEST(AdsConfig, RemoteValuesOverlayTheFallbackWhereTheyConvert) {
    // Fallback works key by key. The text null parses but gives no list, "soon" is no number and
    // the empty string is passed over, while "7.5" converts and replaces the fallback's 5. One
    // refused value does not discard its neighbours.
    ads_test::RemoteRun run(R"({"ads_placement_config_3": "null", "time_between_inter_sec": "soon",)"
                            R"( "app_resume_cooldown": "7.5", "splash_open_ad": ""})");
    ASSERT_TRUE(run.Fetch());
    AdsConfigHandler::AddConfig(TrevikConst::ADS_CONFIG_DOMAIN, Fallback());
    float cooldown = 0, resume = 0;
    EXPECT_TRUE(AdsConfigHandler::TryResolve(TrevikConst::TIME_BETWEEN_INTER_SEC, cooldown));
    EXPECT_FLOAT_EQ(cooldown, 30.0f);  // "soon" is refused
    EXPECT_TRUE(AdsConfigHandler::TryResolve(TrevikConst::APP_RESUME_COOLDOWN, resume));
    EXPECT_FLOAT_EQ(resume, 7.5f);
    std::string splash;
    EXPECT_TRUE(AdsConfigHandler::TryResolve(TrevikConst::SPLASH_OPEN_AD, splash));
    EXPECT_EQ(splash, "Splash_Open_Ad");  // an empty remote value leaves the fallback's
    EXPECT_EQ(MapOrder(), (std::vector<std::string>{"Common_Inter", "Splash_Open_Ad"}));  // null: the fallback's list
}

TEST(AdsConfig, MalformedRemoteListsLeaveTheFallbacksListAndAdsStart) {
    // Three unusable lists: JSON that breaks off, an object where an array is expected, and a text
    // where Show needs a boolean. AddConfig has to absorb the failure, as an exception there would
    // stop ads from starting.
    for (const char* remote : {R"({"ads_placement_config_3": "[{"})", R"({"ads_placement_config_3": "{}"})",
                               R"({"ads_placement_config_3": "[{\"Show\":\"yes\"}]"})"}) {
        ads_test::RemoteRun run(remote);
        ASSERT_TRUE(run.Fetch());
        EXPECT_NO_THROW(AdsConfigHandler::AddConfig(TrevikConst::ADS_CONFIG_DOMAIN, Fallback()));
        EXPECT_EQ(MapOrder(), (std::vector<std::string>{"Common_Inter", "Splash_Open_Ad"})) << remote;
    }
}

TEST(AdsConfig, ALaterFetchRebuildsThePlacementMap) {
    ads_test::RemoteRun run(R"({"ads_placement_config_3": [{"PlacementId": "Common_Reward", "Show": true}]})");
    AdsConfigHandler::AddConfig(TrevikConst::ADS_CONFIG_DOMAIN, Fallback());
    EXPECT_EQ(MapOrder(), (std::vector<std::string>{"Common_Inter", "Splash_Open_Ad"}));
    // No second AddConfig follows this fetch, so the arrival of remote values must itself rebuild
    // the map. The new list replaces the fallback's as a whole; the two old ids are gone, not
    // merged.
    ASSERT_TRUE(run.Fetch());
    EXPECT_EQ(MapOrder(), std::vector<std::string>{"Common_Reward"});
}

TEST(AdsConfig, AFailedFetchLeavesEveryKeyToTheFallback) {
    ads_test::RemoteRun run(R"({"time_between_inter_sec": "12"})", /*fetchFails=*/true);
    EXPECT_FALSE(run.Fetch());
    AdsConfigHandler::AddConfig(TrevikConst::ADS_CONFIG_DOMAIN, Fallback());
    float cooldown = 0;
    EXPECT_TRUE(AdsConfigHandler::TryResolve(TrevikConst::TIME_BETWEEN_INTER_SEC, cooldown));
    EXPECT_FLOAT_EQ(cooldown, 30.0f);
}

TEST(AdsConfig, ShortOverridesNeedTheDomainsRuntimeSourceFirst) {
    engine::Run run;
    AdsConfigHandler::AddConfig(TrevikConst::ADS_CONFIG_DOMAIN, Fallback());
    float cooldown = 0;
    // This form names no domain and finds no runtime source yet, so the override has no effect and
    // 30 stays. After the call that names the domain, the short form works too: the placement
    // override further down changes the map at once.
    AdsConfigHandler::SetOverride(TrevikConst::TIME_BETWEEN_INTER_SEC, "12");
    AdsConfigHandler::TryResolve(TrevikConst::TIME_BETWEEN_INTER_SEC, cooldown);
    EXPECT_FLOAT_EQ(cooldown, 30.0f);
    AdsConfigHandler::SetOverride(TrevikConst::ADS_CONFIG_DOMAIN, TrevikConst::TIME_BETWEEN_INTER_SEC, "12");
    AdsConfigHandler::TryResolve(TrevikConst::TIME_BETWEEN_INTER_SEC, cooldown);
    EXPECT_FLOAT_EQ(cooldown, 12.0f);
    AdsConfigHandler::SetOverride(TrevikConst::ADS_PLACEMENT_CONFIG, R"([{"PlacementId":"Only"}])");
    EXPECT_EQ(MapOrder(), std::vector<std::string>{"Only"});
    AdsConfigHandler::AddConfig("Other", nullptr);  // no fallback: nothing happens
    EXPECT_EQ(AdsConfigHandler::DefaultDomain(), TrevikConst::ADS_CONFIG_DOMAIN);
}

}  // namespace
