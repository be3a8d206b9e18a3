/*
 * Exercises the static ad helpers over two kinds of run: a manager with a fake network, where the
 * test itself reports an interstitial as shown and closed, and a run with a simulated plug-in,
 * where the ad plays by script. Some show helpers switch off show rules for the length of a
 * request, and the tests read those rules, the two cooldowns and the answers before, during and
 * after it. Each test calls Init before it uses the show helpers. Frame counts stand for game time
 * at 60 frames a second.
 */
#include "ads/networks/api/ads_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ads/core/fake_adapter.h"
#include "ads/core/manager/view_ad_request_args.h"
#include "ads/core/rules/ad_guard.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "ads/networks/ads_networks_classes.h"
#include "ads/networks/bridges/fsn_interstitial_bridge.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/log.h"
#include "foundation/timing/cooldown_timer.h"
#include "plugin_run.h"

namespace {

using ads_test::ManagerRun;
using game::AdsUtils;
namespace ads = game::TrevikGames::TrevikAds;
using ads::AdFormat;
using ads::AdGuard;

// Looked up in the captured log. If the logged wording changes, even in the dash, the checks that
// expect it fail, while the checks for its absence go on passing without proving anything.
constexpr const char* kTimeout = "[AdsUtils] Interstitial callback timed out — forcing close.";

/// A manager over a fake AdMob whose interstitials load at once and, once shown, stay on screen until the test
/// closes them; AdsUtils started first, as start-up does.
struct UtilsRun : ManagerRun {
    // Leaves an interstitial loaded, so a show in a test has no load to wait for. The network is
    // added and the helpers are initialized before the manager starts. The checks are EXPECT
    // because the ASSERT macros return from the function, which a constructor does not allow.
    explicit UtilsRun(std::vector<std::pair<std::string, std::string>> config = {}) : ManagerRun(std::move(config)) {
        game::RegisterAdsNetworksClasses(Run().GetRegistry());
        Network(ads::AdsNetwork::Admob, true, false, {AdFormat::Interstitial, AdFormat::Rewarded});
        AdsUtils::Init();
        EXPECT_EQ(Start(), true);
        EXPECT_TRUE(FramesUntil([this] { return Manager().HasReadyInterstitialAd(""); }));
    }
    ads_test::FakeInterstitial& Inter() { return *adapters.at(0)->inter; }
    /// Keys of the show rules that are switched off now.
    static std::vector<std::string> DisabledShowRules() {
        // Sorted so that a test can compare with a fixed list, whatever order the rules were added
        // in.
        std::vector<std::string> keys;
        for (const auto& rule : AdGuard::SnapshotShowRules())
            if (!rule->Enabled()) keys.push_back(rule->Key());
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST(AdsUtils, ASilentInterstitialIsAnsweredFalseOnceAfterSixSecondsOfGameTime) {
    UtilsRun run;
    // Captured from here on, after the run has started up, so the single warning counted below
    // belongs to the request.
    engine::LogCapture log;
    std::vector<bool> answers;
    AdsUtils::ShowInterFakeReward("Inter_Fake_Reward", [&](bool ok) { answers.push_back(ok); });
    run.Frames(30);
    ASSERT_EQ(run.Inter().log.showTimes.size(), 1u) << "the ad is up and never reports back";

    // Game time stands still at time scale 0: the watchdog waits with it.
    run.Run().GetClock().SetTimeScale(0.0f);
    run.Frames(600);
    run.Run().GetClock().SetTimeScale(1.0f);
    // 30 frames ran before the pause, so 324 more make 354, which is 5.9 s; the 600 frames at time
    // scale 0 add nothing.
    run.Frames(354 - 30);  // 5.9 s of game time since the request
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(log.Contains(kTimeout));
    run.Frames(6);  // 6 s
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Exactly one warning, so the timeout was reported once and nothing else went wrong loudly on
    // the way.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(kTimeout, engine::LogLevel::Warning));

    // The ad closing after all changes nothing.
    run.Inter().SdkShown();
    run.Inter().SdkClosed();
    run.Frames(30);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(UtilsRun::DisabledShowRules().empty()) << "the suspended rules are back";
}

TEST(AdsUtils, AnInterstitialExemptFromTheTimersLeavesBothCooldownsAsTheyWere) {
    UtilsRun run;
    game::TrevikGames::Core::CooldownTimer& inter = *run.Manager().InterTimeCooldown();
    // 12 differs from what a restart gives (above 29) and from zero, so the check at the end can
    // tell a restored timer from a restarted or an expired one.
    inter.SetRemaining(12.0f);
    EXPECT_FALSE(AdGuard::CanShowAd(AdFormat::Interstitial)) << "the spacing timer holds a plain interstitial back";

    int closed = 0;
    std::vector<std::string> disabledWhenClosed;
    float interWhenClosed = 0.0f;
    AdsUtils::ShowInterstitialIgnoreTimeCondition("Inter_ChangePhase_Gameplay", [&] {
        ++closed;
        disabledWhenClosed = UtilsRun::DisabledShowRules();
    });
    // Heard after the manager's own handler, which restarts the spacing timer on every close.
    const auto closes = ads::TrevikAdsManagerCallbacks::Interstitial().OnInterstitialClosedEvent.Subscribe(
        [&](const ads::AdInfoPtr&, const ads::AdRevenuePtr&) { interWhenClosed = inter.Remaining(); });
    // Just the two timer rules are off. The stage and remove-ads rules stay in force here, unlike
    // in a fake reward show, which suspends five rules.
    EXPECT_EQ(UtilsRun::DisabledShowRules(), (std::vector<std::string>{"inter.show.show inter after fullscreen ad",
                                                                       "inter.show.time between inter sec"}));
    ASSERT_TRUE(run.FramesUntil([&] { return !run.Inter().log.showTimes.empty(); }));
    run.Inter().SdkShown();  // restarts the full-screen cooldown
    run.Frames(2);
    // Shows that the cooldown really was restarted by the ad; without this the zero at the end
    // would prove no restoring.
    EXPECT_GT(AdsUtils::FullscreenAdCoolDown()->Remaining(), 14.0f);
    run.Inter().SdkClosed();  // restarts the spacing timer
    ASSERT_TRUE(run.FramesUntil([&] { return closed == 1; }));
    EXPECT_TRUE(disabledWhenClosed.empty()) << "both timer rules are on again before onClosed";
    EXPECT_GT(interWhenClosed, 29.0f) << "the close restarted the spacing timer";
    run.Frames(1);

    // By the next update step both are put back (less at most a frame that has passed since).
    EXPECT_NEAR(inter.Remaining(), 12.0f, 0.02f);
    EXPECT_EQ(AdsUtils::FullscreenAdCoolDown()->Remaining(), 0.0f);
    // 400 frames are about 6.7 s, past the six-second limit, so a watchdog still running would
    // have called onClosed a second time.
    run.Frames(400);
    EXPECT_EQ(closed, 1) << "the watchdog stood down";
}

TEST(AdsUtils, AFakeRewardSuspendsEveryRuleThatHoldsBackAnInterstitialAsSuch) {
    UtilsRun run({{"show_ad_stage_played", "2"}});
    AdsUtils::currentLevel() = 2;
    EXPECT_FALSE(AdGuard::CanShowAd(AdFormat::Interstitial)) << "2 < 2 is false: stage 2 is too early";
    AdsUtils::currentLevel() = 3;
    EXPECT_TRUE(AdGuard::CanShowAd(AdFormat::Interstitial));
    // At level 0 the stage rule refuses (2 < 0 is false), and the remove-ads switch set next holds
    // interstitials back as well. The show below therefore gets through because its rules are
    // suspended, not because they happen to agree.
    AdsUtils::currentLevel() = 0;
    run.Manager().SetRemoveAd(true);

    std::vector<bool> answers;
    std::vector<std::string> disabledAtReward;
    AdsUtils::ShowInterFakeReward("Inter_Fake_Reward", [&](bool ok) {
        answers.push_back(ok);
        disabledAtReward = UtilsRun::DisabledShowRules();
    });
    // Read as soon as the request returns and before a frame has run: the rules are switched off
    // inside the call itself.
    EXPECT_EQ(UtilsRun::DisabledShowRules(),
              (std::vector<std::string>{"exclude Rewarded.show.remove ads", "global.show.init AdsManager",
                                        "inter.show.min stage played", "inter.show.show inter after fullscreen ad",
                                        "inter.show.time between inter sec"}));
    ASSERT_TRUE(run.FramesUntil([&] { return !run.Inter().log.showTimes.empty(); }));
    run.Inter().SdkShown();
    run.Inter().SdkClosed();
    ASSERT_TRUE(run.FramesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The order is the reverse of the timer-exempt show, where the rules are on again before the
    // callback. Code run from a reward callback therefore still sees the five rules off.
    EXPECT_EQ(disabledAtReward.size(), 5u) << "the rules come back after the reward callback";
    EXPECT_TRUE(UtilsRun::DisabledShowRules().empty());
}

TEST(AdsUtils, WithoutTheSpacingTimerTheExemptAndFakeRewardShowsStillAnswerOnce) {
    // The manager is there but never started: its spacing timer does not exist.
    ManagerRun run;
    game::RegisterAdsNetworksClasses(run.Run().GetRegistry());
    run.Manager();
    AdsUtils::Init();
    // The precondition of the test: the helpers have no spacing timer to save or restore and must
    // cope with null.
    ASSERT_EQ(run.Manager().InterTimeCooldown(), nullptr);
    int closed = 0;
    std::vector<bool> rewards;
    AdsUtils::ShowInterstitialIgnoreTimeCondition("Inter_ChangePhase_Gameplay", [&] { ++closed; });
    AdsUtils::ShowInterFakeReward("Inter_Fake_Reward", [&](bool ok) { rewards.push_back(ok); });
    // 420 frames are 7 s, one second past the watchdog's limit, so even an answer that comes only
    // from the watchdog has arrived, and a second one would be counted.
    run.Frames(420);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, std::vector<bool>{false});
}

TEST(AdsUtils, RewardedRequestsSucceedAtOnceWithTheRemoveRewardSwitch) {
    UtilsRun run;
    AdsUtils::removeRewardAds() = true;
    std::vector<bool> answers;
    // The answer arrives before the call returns, which is why no frame is run before the check.
    // The 30 frames after it give a late ad the chance to appear, and none does.
    AdsUtils::ShowRewardedAd("Common_Reward", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    run.Frames(30);
    EXPECT_TRUE(run.adapters.at(0)->rewarded->log.showTimes.empty());
}

TEST(AdsUtils, InterstitialsWaitFifteenSecondsAfterAnyFullScreenAdUnlessTheRemoteValueIsZero) {
    // With 15 the closed ad blocks the next interstitial; with 0 the same event starts no wait.
    const struct {
        const char* seconds;
        bool blockedAfterAd;
    } cases[] = {{"15", true}, {"0", false}};
    for (const auto& c : cases) {
        networks_test::PluginRun run({.remote = {{"show_inter_after_fullscreen_ad", c.seconds}}});
        AdsUtils::Init();
        EXPECT_TRUE(AdGuard::CanShowAd(AdFormat::Interstitial)) << "ready from the start";
        // Raised by hand with null records, so the cooldown has to start from the event alone,
        // without details of the ad.
        ads::TrevikAdsManagerCallbacks::Rewarded().OnRewardedClosedEvent.Raise(nullptr, nullptr);
        EXPECT_EQ(AdGuard::CanShowAd(AdFormat::Interstitial), !c.blockedAfterAd) << c.seconds;
        // Just past 15 s. In the zero case nothing was blocked, so the check below merely confirms
        // that it stays so.
        run.Run().Advance(15.05);
        EXPECT_TRUE(AdGuard::CanShowAd(AdFormat::Interstitial)) << c.seconds;
    }
}

TEST(AdsUtils, AFakeRewardOnThePluginRouteHoldsTheWatchdogWhileTheAdPausesTheGame) {
    networks_test::PluginRun run({.remote = {{"fsn_interstitial_enabled", "true"}}});
    // 20 s on screen is far beyond the six-second watchdog, so a watchdog that ran on during the
    // ad would answer false long before the close.
    run.Stand().ads.formats["FullScreenNative"] = {{.seconds = 20.0}};
    AdsUtils::Init();
    engine::LogCapture log;
    std::vector<bool> displayedWhilePaused;
    const auto begins =
        AdsUtils::OnInterstitialDisplayBegin().Subscribe([&] { displayedWhilePaused.push_back(run.Run().Paused()); });
    std::vector<bool> answers;
    // Measured in real time, which goes on while the ad pauses the game; the game's own time would
    // not show the 20 s.
    const double requested = run.Run().GetClock().RealTime();
    AdsUtils::ShowInterFakeReward("Inter_Fake_Reward", [&](bool ok) { answers.push_back(ok); });
    // 1800 frames allow 30 s, which leaves 10 s beyond the ad's own length for loading and
    // closing.
    ASSERT_TRUE(run.FramesUntil([&] { return !answers.empty(); }, 60 * 30));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_GE(run.Run().GetClock().RealTime() - requested, 20.0);
    EXPECT_EQ(displayedWhilePaused, std::vector<bool>{false}) << "raised once, before the ad took the screen";
    EXPECT_LT(AdsUtils::FullscreenAdCoolDown()->Remaining(), 0.1f) << "restored to what it had before the show";
    // Runs past six seconds of game time once more, to show that the watchdog did not merely wait
    // and then fire after the answer.
    run.Frames(400);
    EXPECT_FALSE(log.Contains(kTimeout));
    EXPECT_EQ(answers.size(), 1u);
}

TEST(AdsUtils, ThePluginRouteRefusesABlockedPlacementAtOnce) {
    networks_test::PluginRun run({.remote = {{"fsn_interstitial_enabled", "true"}}});
    AdsUtils::Init();
    run.Frames(5);
    EXPECT_EQ(run.Count("FullScreenNative load"), 1) << "the remote values had come: the plug-in loads at once";
    EXPECT_TRUE(AdsUtils::CanShowInterstitial("Common_Inter"));
    // The rule always refuses but is bound to this one placement. It is added after the ad has
    // loaded and the placement has been found allowed, so the refusal below can come from nothing
    // else.
    AdGuard::AddShowRule("test.block", [] { return false; })->SetPlacement({"Common_Inter"});
    int closed = 0;
    AdsUtils::ShowInterstitial("Common_Inter", [&] { ++closed; });
    // A refused show still calls onClosed, and does so before returning, so a caller that
    // continues its flow from that callback is not left waiting.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdsUtils::CanShowInterstitial("Common_Inter"));
    run.Frames(10);
    EXPECT_EQ(run.Count("FullScreenNative show"), 0);
    EXPECT_EQ(closed, 1);
}

}  // namespace

namespace {

TEST(AdsUtils, BannersBecomeTheNativeOverlayWhenTheRemoteSwitchSaysSo) {
    for (const bool overlay : {false, true}) {
        ManagerRun run;
        game::RegisterAdsNetworksClasses(run.Run().GetRegistry());
        // Set before the remote config helper is spawned and the fetch is asked for, so the
        // fetched values already contain the switch.
        run.StandIns().remoteOverrides = {{"native_overlay_banner_enabled", overlay ? "true" : "false"}};
        run.Spawn<game::FirebaseRemoteConfigHelper>("FirebaseRemoteConfigHelper");
        std::optional<bool> fetched;
        game::FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(
            [&fetched](engine::Component*, bool success) { fetched = success; });
        run.Network(ads::AdsNetwork::Admob, true, false, {AdFormat::Banner});
        AdsUtils::Init();
        ASSERT_EQ(run.Start(), true);
        // Waits for the fetch to report before the switch is read; until then its answer need not
        // reflect the override.
        ASSERT_TRUE(run.FramesUntil([&] { return fetched.has_value(); }));
        EXPECT_EQ(AdsUtils::UseNativeOverlayBanner(), overlay);

        AdsUtils::ShowBanner(game::PlacementIDs::Common_Banner, ads::BannerSize::Adaptive,
                             ads::BannerPosition::TopLeft);
        run.Frames(30);
        AdsUtils::HideBanner();
        const std::vector<std::string>& calls = run.adapters.at(0)->viewCalls;
        if (overlay) {
            // The caller asked for Common_Banner, yet the overlay is requested under
            // Common_Native_Banner, so rules and settings for the overlay go by that placement.
            // HideBanner follows the same switch and hides the overlay instead of a banner.
            EXPECT_EQ(calls, (std::vector<std::string>{"ShowNativeOverlay Common_Native_Banner with request",
                                                       "HideNativeOverlay"}));
            const auto& request = run.adapters.at(0)->overlayRequest;
            ASSERT_TRUE(request);
            EXPECT_EQ(request->NativeTemplateId, 1);
            // The banner position is translated to the view position of the same name.
            EXPECT_EQ(request->Position, ads::AdViewPosition::TopLeft);
        } else {
            EXPECT_EQ(calls, (std::vector<std::string>{"ShowBanner Common_Banner", "HideBanner"}));
        }
    }
}

}  // namespace
