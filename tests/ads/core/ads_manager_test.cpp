/*
 * Runs the ads manager over fake network adapters and checks start-up, placement rules, the
 * interstitial cooldown and the remove-ads switch. A ManagerRun holds the whole setup: networks
 * are registered on it first, because the manager copies them when it is first asked for, and then
 * the manager is started. Outcomes are read from the manager, from the static AdGuard and
 * NetworkFactory, and from callbacks that append to a list. A list shows how often a callback came
 * as well as its value.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/core/manager/adapter_factory.h"
#include "ads/core/rules/ad_guard.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "ads/core/units/network_factory.h"
#include "engine/prefs/preferences.h"
#include "fake_adapter.h"

namespace {

using namespace ads_test;
using ads::AdFormat;
using ads::AdsNetwork;
using Hub = ads::TrevikAdsManagerCallbacks;

TEST(AdsManager, TheFirstNetworkThatStartedServesPlacementsWithoutOne) {
    const struct {
        bool admob, max;
        AdsNetwork fallback;
    } cases[] = {
        {true, true, AdsNetwork::Admob},
        {false, true, AdsNetwork::Max},
        {true, false, AdsNetwork::Admob},
    };
    // Admob is registered first in each row, so it wins when both start. When it fails the
    // fallback moves on to Max, and a failed Max leaves Admob in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "admob " << c.admob << ", max " << c.max);
        ManagerRun run;
        run.Network(AdsNetwork::Admob, c.admob);
        run.Network(AdsNetwork::Max, c.max);
        std::vector<bool> announced;
        auto heard = Hub::Common().OnInitialized.Subscribe([&](bool success) { announced.push_back(success); });
        EXPECT_EQ(run.Start(), true);
        EXPECT_EQ(run.Manager().FallbackNetwork(), c.fallback);
        EXPECT_EQ(ads::NetworkFactory::Default(), c.fallback);
        // One entry holding true means the event fired once for the whole start, and that one
        // failed network out of two does not turn the result into a failure.
        EXPECT_EQ(announced, std::vector<bool>{true});
        // Must stop the test on failure, since the next check indexes the list. A network that
        // failed to start still keeps its adapter here.
        ASSERT_EQ(run.Manager().Adapters().size(), 2u);
        EXPECT_EQ(run.Manager().Adapters()[0].first, AdsNetwork::Admob);  // made in this order whatever the outcome
        EXPECT_EQ(run.Run().Prefs()->GetInt("SessionCount"), 1);
    }
}

TEST(AdsManager, WhenNoNetworkStartsEveryAdStaysBlockedAndTheLaunchIsNotCounted) {
    ManagerRun run;
    run.Network(AdsNetwork::Admob, false);
    run.Network(AdsNetwork::Max, false);
    // Both handlers write to the same list, so comparing it fixes their order too: the caller's
    // callback comes before the shared event.
    std::vector<std::string> order;
    auto heard = Hub::Common().OnInitialized.Subscribe(
        [&](bool success) { order.push_back(std::string("announced ") + (success ? "true" : "false")); });
    run.Manager().Initialize(
        [&](bool success) { order.push_back(std::string("callback ") + (success ? "true" : "false")); });
    run.FramesUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<std::string>{"callback false", "announced false"}));
    EXPECT_EQ(run.Manager().InitializeSuccess(), false);
    EXPECT_EQ(run.Manager().FallbackNetwork(), AdsNetwork::None);
    run.Frames(120);  // preloads would have started by now
    for (FakeAdapter* adapter : run.adapters)
        EXPECT_TRUE(adapter->inter->log.loadIds.empty());
    EXPECT_EQ(run.Run().Prefs()->GetInt("SessionCount", 0), 0);
    EXPECT_FALSE(ads::AdGuard::CanShowAd(AdFormat::Interstitial));
    EXPECT_FALSE(ads::AdGuard::CanLoadAd(AdFormat::Rewarded));
}

TEST(AdsManager, ASecondStartIsIgnoredAndNeverCallsBack) {
    ManagerRun run;
    run.Network(AdsNetwork::Admob, true);
    ASSERT_EQ(run.Start(), true);
    bool called = false;
    run.Manager().Initialize([&](bool) { called = true; });
    run.Frames(30);
    EXPECT_FALSE(called);
    // The maker appends to this list on each call, so a size of one shows that the second start
    // made no further adapter.
    EXPECT_EQ(run.adapters.size(), 1u);
}

TEST(AdsManager, AfterAnInterstitialClosesTheNextWaitsTheWholeCooldown) {
    // Sets a cooldown of 30 seconds and a rule that lets Common_Inter show.
    ManagerRun run({{"time_between_inter_sec", "30"},
                    {"ads_placement_config_3", R"([{"PlacementId":"Common_Inter","Show":true,"Network":3}])"}});
    run.Network(AdsNetwork::Admob, true);
    ASSERT_EQ(run.Start(), true);
    FakeAdapter& admob = *run.adapters[0];
    ASSERT_TRUE(run.FramesUntil([&] { return admob.HasAdReady(AdFormat::Interstitial); }));  // the preload
    EXPECT_TRUE(run.Manager().HasEnoughTimePassedSinceLastInter());  // the first one is not held back

    std::vector<bool> closed;
    run.Manager().ShowInterstitial("Common_Inter", [&](bool value) { closed.push_back(value); });
    ASSERT_TRUE(run.FramesUntil([&] { return admob.IsAdShowing(AdFormat::Interstitial); }));
    // The fake ad stays open until the test closes it, so this has to come after the wait for it
    // to be showing.
    admob.inter->SdkClosed();
    ASSERT_TRUE(run.FramesUntil([&] { return !closed.empty(); }));
    EXPECT_EQ(closed, std::vector<bool>{true});

    // The close restarted the cooldown: 29.9 s later still refused, at 30 s allowed.
    run.Run().Advance(29.9 - 1.0 / 60.0);
    EXPECT_FALSE(ads::AdGuard::CanShowAd(AdFormat::Interstitial));
    std::vector<bool> refused;
    run.Manager().ShowInterstitial("Common_Inter", [&](bool value) { refused.push_back(value); });
    // Checked without running a frame: a refused show answers before the call returns.
    EXPECT_EQ(refused, std::vector<bool>{false});
    // The two advances add up to 30 s: 29.9 - 1/60 is about 29.883, and 0.1 + 1/60 is about 0.117.
    // Moving one frame from the first to the second keeps the refusal check short of the limit
    // even if a frame has passed since the close.
    run.Run().Advance(0.1 + 1.0 / 60.0);
    EXPECT_TRUE(ads::AdGuard::CanShowAd(AdFormat::Interstitial));
    EXPECT_TRUE(run.Manager().HasEnoughTimePassedSinceLastInter());
}

TEST(AdsManager, AShowBeforeStartUpOrWithoutAnAdapterAnswersFalseOnce) {
    ManagerRun run;
    std::vector<bool> answers;
    auto note = [&](bool value) { answers.push_back(value); };
    ads::TrevikAdsManager& manager = run.Manager();
    // Not started: no rules, no adapters, no cooldown.
    manager.ShowInterstitial("Common_Inter", note);
    manager.ShowOpenAd("", note);
    run.Frames(30);
    // The 30 frames leave room for a late second answer, so two entries mean one answer for each
    // show.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(manager.HasEnoughTimePassedSinceLastInter());
    EXPECT_FALSE(manager.HasReadyInterstitialAd("Common_Inter"));
    // These calls have no result to compare. The test asks just that they return normally on a
    // manager that was not started.
    manager.ResetTimeBetweenInterTimeCountDown();
    manager.LoadInterstitial("Common_Inter");
    manager.HideBanner();
}

TEST(AdsManager, ANetworkWithoutAMakerStopsStartUpWithFalse) {
    ManagerRun run;
    run.Network(AdsNetwork::Admob, true);
    // Has to follow Network, which registers the maker and also records the setting. Clearing the
    // table leaves the setting, so the manager still asks for Admob and finds no maker.
    ads::AdapterFactory::Clear();  // the app registered nothing
    engine::LogCapture capture;
    EXPECT_EQ(run.Start(), false);
    EXPECT_EQ(run.Manager().InitializeSuccess(), false);
    EXPECT_TRUE(capture.Contains("Ads Network Admob not implemented yet."));
    // Asked directly the factory throws, while the start above ended with a false callback.
    EXPECT_THROW(ads::AdapterFactory::Make(AdsNetwork::Max, {}), std::logic_error);
}

TEST(AdsManager, WithAdsRemovedInterstitialsAreRefusedWhileRewardedAreStillAsked) {
    ManagerRun run;
    run.Network(AdsNetwork::Admob, true);
    ASSERT_EQ(run.Start(), true);
    run.Manager().SetRemoveAd(true);
    EXPECT_FALSE(ads::AdGuard::CanShowAd(AdFormat::Interstitial));
    EXPECT_FALSE(ads::AdGuard::CanLoadAd(AdFormat::Banner));
    EXPECT_TRUE(ads::AdGuard::CanShowAd(AdFormat::Rewarded));
    run.Manager().SetRemoveAd(false);
    // Allowed again at once: no interstitial has been shown in this run, so no cooldown is in the
    // way.
    EXPECT_TRUE(ads::AdGuard::CanShowAd(AdFormat::Interstitial));
}

}  // namespace

namespace {

TEST(AdsManager, PlacementRulesSkipNullEntriesAndFollowTheEntrysShowFlag) {
    ManagerRun run({{"ads_placement_config_3", R"([null,{"PlacementId":"Common_Inter","Show":false,"Network":3},)"
                                               R"({"PlacementId":"","Show":true}])"}});
    run.Network(AdsNetwork::Admob, true);
    ASSERT_EQ(run.Start(), true);
    // The null entry stands before this one in the list, so finding the rule shows that reading
    // went on past it. The key ends in the placement id.
    EXPECT_TRUE(ads::AdGuard::HasShowRule("placements.show.ads_placement_config-Common_Inter"));
    EXPECT_FALSE(ads::AdGuard::CanShowAd("Common_Inter"));
    EXPECT_TRUE(ads::AdGuard::CanShowAd("Common_Reward"));  // no entry at start-up: no rule
    std::vector<bool> answers;
    run.Manager().ShowInterstitial("Common_Inter", [&](bool value) { answers.push_back(value); });
    EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
