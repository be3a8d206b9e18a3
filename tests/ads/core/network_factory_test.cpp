/*
 * Checks how the factory picks a unit id for a network, a format or placement, and an attempt
 * number. Ids come from the asset given at registration, or from unit data that replaces it, set
 * by an override or brought by a remote fetch. Each case starts a run before it registers a
 * network, then compares lookups with the expected ids. The remote cases also vary the order of
 * registering, asking and fetching, since an id cached early must not outlive the fetch.
 */
#include "ads/core/units/network_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/core/ports/request_args.h"
#include "ads/core/types/ad_errors.h"
#include "remote_fetch.h"

namespace {

namespace ads = game::TrevikGames::TrevikAds;
using ads::AdFormat;
using ads::AdsNetwork;
using ads::NetworkFactory;
using Ids = ads::NetworkSetting::AdsIDsData;

// Off Android the iOS field is the one read.
std::shared_ptr<ads::NetworkSetting> Asset(AdsNetwork network) {
    // The entries hold the edge cases used below: two for interstitials, a blank and a repeated
    // placement, and a banner without an id.
    return std::make_shared<ads::NetworkSetting>(
        "ads_unit_data", network,
        std::vector<Ids>{{AdFormat::Interstitial, "android-inter", "inter-1", {"Common_Inter", "Splash_Inter"}},
                         {AdFormat::Rewarded, "android-reward", "reward-1", {"Common_Reward"}},
                         {AdFormat::Interstitial, "android-inter-2", "inter-2", {"", "Result_Inter", "Common_Inter"}},
                         {AdFormat::Banner, "", "", {"Common_Banner"}}});
}

// Gives one answer per attempt, in the order asked, so an expected list can be read against the
// attempts side by side.
std::vector<std::string> Lookups(AdsNetwork network, AdFormat format, const std::vector<int>& attempts) {
    std::vector<std::string> ids;
    for (int attempt : attempts)
        ids.push_back(NetworkFactory::GetAdUnitId(network, format, attempt));
    return ids;
}

TEST(NetworkFactory, AnAssetOffersOneUnitIdPerFormatAndMapsPlacements) {
    engine::Run run;
    NetworkFactory::InitNetwork(AdsNetwork::Admob, Asset(AdsNetwork::Admob));
    // The later entry of a format gives its id; both entries' placements belong to it.
    EXPECT_EQ(Lookups(AdsNetwork::Admob, AdFormat::Interstitial, {0, 1, 2, 9}),
              (std::vector<std::string>{"inter-2", "inter-2", "inter-2", "inter-2"}));
    // The placements are joined in asset order and nothing is tidied: the blank one stays, and
    // "Common_Inter" appears twice.
    EXPECT_EQ(NetworkFactory::GetPlacementFromFormat(AdsNetwork::Admob, AdFormat::Interstitial),
              (std::vector<std::string>{"Common_Inter", "Splash_Inter", "", "Result_Inter", "Common_Inter"}));
    AdFormat format = AdFormat::None;
    EXPECT_TRUE(NetworkFactory::TryResolveFormatFromPlacement(AdsNetwork::Admob, "Common_Reward", format));
    EXPECT_EQ(format, AdFormat::Rewarded);
    EXPECT_EQ(NetworkFactory::GetAdUnitId(AdsNetwork::Admob, std::string("Common_Reward"), 1), "reward-1");
    EXPECT_EQ(NetworkFactory::GetAdUnitId(AdsNetwork::Admob, AdFormat::Banner, 1), "");  // no id configured
    // A request made without a placement takes one from the network's list for its format. The
    // asset has no open ad entry, so that request's placement is empty.
    EXPECT_EQ(ads::InterRequestArgs(AdsNetwork::Admob).PlacementId(), "Common_Inter");
    EXPECT_EQ(ads::OpenAdRequestArgs(AdsNetwork::Admob).PlacementId(), "");
}

TEST(NetworkFactory, AskingBeforeRegistrationOrForAnotherNetworkAnswersEmpty) {
    engine::Run run;
    EXPECT_EQ(NetworkFactory::GetAdUnitId(AdsNetwork::Admob, AdFormat::Interstitial, 1), "");
    NetworkFactory::InitNetwork(AdsNetwork::Admob, Asset(AdsNetwork::Admob));
    EXPECT_EQ(NetworkFactory::GetAdUnitId(AdsNetwork::Max, AdFormat::Interstitial, 1), "");
    EXPECT_TRUE(NetworkFactory::GetPlacementFromFormat(AdsNetwork::Max, AdFormat::Interstitial).empty());
    // Starts as `Banner` so that finding `None` afterwards proves a failed lookup overwrites the
    // output.
    AdFormat format = AdFormat::Banner;
    EXPECT_FALSE(NetworkFactory::TryResolveFormatFromPlacement(AdsNetwork::Max, "Common_Inter", format));
    EXPECT_EQ(format, AdFormat::None);
    EXPECT_EQ(ads::BannerRequestArgs(AdsNetwork::Max, false, ads::BannerSize::Adaptive, ads::BannerPosition::Bottom)
                  .PlacementId(),
              "");
    // The Default forms need the manager's fallback network.
    EXPECT_FALSE(NetworkFactory::TryResolveFormatFromPlacement("Common_Inter", format));
    // With no default network set, the two short forms differ: resolving a placement just answers
    // false, while asking for an id throws.
    EXPECT_THROW(NetworkFactory::GetAdUnitId(AdFormat::Interstitial, 1), ads::ArgumentError);
    NetworkFactory::SetDefault(AdsNetwork::Admob);
    // "Splash_Inter" is listed under the first interstitial entry, yet its id is "inter-2": the
    // placement leads to the format, and the format has one id.
    EXPECT_EQ(NetworkFactory::GetAdUnitId(std::string("Splash_Inter"), 1), "inter-2");
    EXPECT_THROW(NetworkFactory::InitNetwork(AdsNetwork::Max, nullptr), ads::ArgumentNullError);
}

TEST(NetworkFactory, UnitDataWithoutListsGivesNoIds) {
    const struct {
        const char* json;
        std::vector<std::string> ids;
    } cases[] = {
        {R"({"AdsUnitIds":null})", {"", ""}},
        {R"({"AdsUnitIds":{"Interstitial":null}})", {"", ""}},
        {R"({"Enable":true})", {"", ""}},
        {R"({"adsunitids":{"Interstitial":["a", null, "c"]}})", {"a", "c"}},  // a null id is blank: no answer
    };
    // The first three rows name no list for the format, so both attempts answer blank. The last
    // spells its key in lower case and is still read.
    for (const auto& c : cases) {
        engine::Run run;
        // The asset is empty, so an id can come only from the override.
        NetworkFactory::InitNetwork(AdsNetwork::Admob, std::make_shared<ads::NetworkSetting>(
                                                           "ads_unit_data", AdsNetwork::Admob, std::vector<Ids>{}));
        NetworkFactory::SetOverride(AdsNetwork::Admob, "ads_unit_data", c.json);
        EXPECT_EQ(Lookups(AdsNetwork::Admob, AdFormat::Interstitial, {1, 3}), c.ids) << c.json;
        // Two attempts were asked, so at most two answers can be cached.
        EXPECT_TRUE(NetworkFactory::Cache().size() <= 2u);
    }
}

TEST(NetworkFactory, ARemoteListReplacesEveryNetworksIdsAfterTheFetch) {
    ads_test::RemoteRun run(R"({"ads_unit_data": {"Enable": true, "AdsUnitIds": {"Interstitial": ["x", "y"]}}})");
    NetworkFactory::InitNetwork(AdsNetwork::Admob, Asset(AdsNetwork::Admob));
    // Both assets were registered under the name "ads_unit_data", so the one remote value of that
    // name applies to both networks.
    NetworkFactory::InitNetwork(AdsNetwork::Max, Asset(AdsNetwork::Max));
    // Asked before the fetch: the asset's id, cached.
    EXPECT_EQ(NetworkFactory::GetAdUnitId(AdsNetwork::Admob, AdFormat::Interstitial, 1), "inter-2");
    EXPECT_EQ(NetworkFactory::Cache().size(), 1u);
    // The fetch has to clear the cached answer as well; otherwise attempt 1 on Admob would still
    // give "inter-2" below.
    ASSERT_TRUE(run.Fetch());
    for (AdsNetwork network : {AdsNetwork::Admob, AdsNetwork::Max}) {
        // Attempts count from 1, and 0 is treated like 1. Attempt 7 is past the end of the two ids
        // and stays on the last, "y".
        EXPECT_EQ(Lookups(network, AdFormat::Interstitial, {0, 1, 2, 7}),
                  (std::vector<std::string>{"x", "x", "y", "y"}));
        // The remote value replaces the asset as a whole and is not merged with it, so "reward-1"
        // is gone.
        EXPECT_EQ(NetworkFactory::GetAdUnitId(network, AdFormat::Rewarded, 1), "");  // the remote value lists none
    }
}

TEST(NetworkFactory, RemoteTextThatIsNoUnitDataLeavesTheAssetsIds) {
    // Both values are strings: one holds JSON that breaks off, the other holds text that parses to
    // null.
    for (const char* remote : {R"({"ads_unit_data": "{"})", R"({"ads_unit_data": "null"})"}) {
        ads_test::RemoteRun run(remote);
        NetworkFactory::InitNetwork(AdsNetwork::Admob, Asset(AdsNetwork::Admob));
        // The fetch itself succeeds, so keeping the asset's ids depends on how the value is read,
        // not on a failed download.
        ASSERT_TRUE(run.Fetch());
        EXPECT_EQ(NetworkFactory::GetAdUnitId(AdsNetwork::Admob, AdFormat::Interstitial, 2), "inter-2") << remote;
        EXPECT_EQ(NetworkFactory::GetAdUnitId(AdsNetwork::Admob, AdFormat::Rewarded, 1), "reward-1") << remote;
    }
}

TEST(NetworkFactory, RegisteringAfterTheFetchAppliesTheRemoteListAtOnce) {
    ads_test::RemoteRun run(R"({"ads_unit_data": {"AdsUnitIds": {"Interstitial": ["x", "y"]}}})");
    ASSERT_TRUE(run.Fetch());
    NetworkFactory::InitNetwork(AdsNetwork::Admob, Asset(AdsNetwork::Admob));
    // No fetch follows the registration, so "y" shows that the value fetched earlier was picked
    // up; the asset alone would answer "inter-2".
    EXPECT_EQ(NetworkFactory::GetAdUnitId(AdsNetwork::Admob, AdFormat::Interstitial, 2), "y");
}

}  // namespace
