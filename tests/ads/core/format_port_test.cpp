/*
 * Drives single format ports through load, show, paid, close and destroy, with the fakes standing
 * in for the SDK and `engine::Run` supplying the clock and the frame loop. A test registers unit
 * ids, builds a port from a setting, asks it to load, then runs a frame so that the fake's answer
 * reaches the port. Results are read from three places: the fake's call log, the events raised on
 * the hub, and the port's own snapshot and cache. The run has to exist first, because the fakes
 * read its clock when they log a call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "ads/core/types/ads_manager_callbacks.h"
#include "fake_network.h"

namespace {

using namespace ads_test;
using ads::AdFormat;
using ads::AdsNetwork;
using ads::LoadStatus;
using Hub = ads::TrevikAdsManagerCallbacks;

// The time tolerances below are easiest to read in frames: 0.05 s is three of these steps.
constexpr double kFrame = 1.0 / 60.0;

std::shared_ptr<const ads::InterRequestArgs> Inter(const std::string& placement = "Common_Inter") {
    return std::make_shared<ads::InterRequestArgs>(AdsNetwork::Admob, placement);
}

// Frames until `done`, at most `seconds`; the real time when it held, or -1.
template <class Done>
double RunUntil(engine::Run& run, Done done, double seconds) {
    // The condition is tested before each frame, so one that already holds returns the current
    // time without moving the clock.
    for (double t = 0; t < seconds; t += kFrame) {
        if (done()) return run.GetClock().RealTime();
        run.Frame(kFrame);
    }
    // The last pass of the loop runs a frame after its own test, so the condition is tried once
    // more here. Without this, one that came true on the final frame would be reported as -1.
    return done() ? run.GetClock().RealTime() : -1.0;
}

TEST(FormatPort, AFailingChainWalksDownTheUnitIdsWithBackOffAtTimeScaleZero) {
    engine::Run run;
    // Game time stands still for the whole test, so a back-off counted in scaled time would never
    // run out and only the first load would be logged.
    run.GetClock().SetTimeScale(0.0f);
    UseUnitIds(AdsNetwork::Admob, R"({"AdsUnitIds":{"Interstitial":["a","b"]}})");
    FakeInterstitial port(Setting({.format = AdFormat::Interstitial}));
    port.answer = Answer::Fail;
    std::vector<int> errorAttempts;
    auto failed = Hub::Interstitial().OnInterstitialLoadedFailedEvent.Subscribe(
        [&](const ads::AdErrorPtr& error) { errorAttempts.push_back(error->TryAttempts); });

    port.Load(Inter());
    // Long enough for the sixth attempt, due at 60 s, to fail and be delivered too.
    run.Advance(65.0);

    // The attempt number picks the unit id: attempt 1 takes "a", attempt 2 takes "b", and later
    // attempts stay on the last id of the list.
    EXPECT_EQ(port.log.loadIds, (std::vector<std::string>{"a", "b", "b", "b", "b", "b"}));
    // The waits between attempts are 2, 4, 8, 16 and 30 s: they double until the fifth, which is
    // held at 30 instead of 32.
    const double expected[] = {0, 2, 6, 14, 30, 60};
    ASSERT_EQ(port.log.loadTimes.size(), 6u);
    // These delays add up along the chain: at 60 frames a second, five of them put the sixth
    // attempt about 0.083 s late, still inside the 0.15 s allowed.
    for (size_t i = 0; i < 6; ++i)  // each failure reaches the port a frame after it was asked
        EXPECT_NEAR(port.log.loadTimes[i], expected[i], 0.15) << "attempt " << i + 1;
    EXPECT_EQ(errorAttempts, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // After the sixth failure the chain ends: the port is back at `Ready2Load` with the failure
    // kept in `Success`, and does not wait for a seventh attempt.
    const ads::LoadPortSnapshot state = LoadState(port);
    EXPECT_EQ(state.Status, LoadStatus::Ready2Load);
    EXPECT_EQ(state.Success, false);
}

TEST(FormatPort, ABlankUnitIdFailsEachAttemptWithoutTheNetworkOrAnEvent) {
    engine::Run run;
    run.GetClock().SetTimeScale(0.0f);
    FakeInterstitial port(Setting({.format = AdFormat::Interstitial}));  // no unit ids anywhere
    int events = 0;
    auto failed = Hub::Interstitial().OnInterstitialLoadedFailedEvent.Subscribe([&](const auto&) { ++events; });

    port.Load(Inter());
    // The network is never asked here, so its log holds no times. Attempts are timed by watching
    // the port's counter, and the first one is stamped by hand right after `Load`.
    std::vector<double> attemptTimes{run.GetClock().RealTime()};
    int seen = LoadState(port).TryAttempts;
    for (double t = 0; t < 65.0; t += kFrame) {
        run.Frame(kFrame);
        // A change of the counter marks one more attempt. Five changes after the hand-made stamp
        // give the six times expected below.
        if (const int attempts = LoadState(port).TryAttempts; attempts != seen) {
            seen = attempts;
            attemptTimes.push_back(run.GetClock().RealTime());
        }
    }

    const double expected[] = {0, 2, 6, 14, 30, 60};
    ASSERT_EQ(attemptTimes.size(), 6u);
    // The bound is tighter than in the test above, because a blank id fails inside the port and no
    // SDK callback has to wait for a frame.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(attemptTimes[i], expected[i], 0.05) << "attempt " << i + 1;
    EXPECT_TRUE(port.log.calls.empty());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(LoadState(port).Status, LoadStatus::Ready2Load);
    EXPECT_EQ(LoadState(port).Success, false);
}

TEST(FormatPort, InterstitialBeginsBeforeTheNetworkShowsAndClosesOnlyOnTheFrameLoop) {
    engine::Run run;
    UseUnitIds(AdsNetwork::Admob, R"({"AdsUnitIds":{"Interstitial":["a"]}})");
    FakeInterstitial port(Setting({.format = AdFormat::Interstitial}));
    port.answer = Answer::Ad;
    port.Load(Inter());
    // The fake answers inside `Load`, but the port takes the answer in on the next frame; before
    // that there is no ad to show.
    run.Frame(kFrame);
    ASSERT_TRUE(port.HasReadyAd());

    std::vector<std::string> order;
    ads::AdInfoPtr begun, closed;
    ads::AdRevenuePtr closedRevenue, paidRevenue;
    auto begin = Hub::Interstitial().OnInterstitialDisplayBeginEvent.Subscribe(
        [&](const ads::AdInfoPtr& ad, const ads::AdRevenuePtr&) {
            begun = ad;
            // The log already holds "load a", so one is taken off: 1 - 1 = 0 shows. Had the event
            // come after the network was asked, the text would say 1.
            order.push_back("begin, network asked " + std::to_string(port.log.calls.size() - 1) + " shows");
        });
    auto paid = Hub::Interstitial().OnInterstitialPaidEvent.Subscribe(
        [&](const ads::AdInfoPtr&, const ads::AdRevenuePtr& rev) { paidRevenue = rev; });
    auto close = Hub::Interstitial().OnInterstitialClosedEvent.Subscribe(
        [&](const ads::AdInfoPtr& ad, const ads::AdRevenuePtr& rev) {
            order.push_back("closed event");
            closed = ad;
            closedRevenue = rev;
        });

    std::vector<bool> first, second;
    port.Show("Result", [&](bool shown) {
        first.push_back(shown);
        order.push_back("callback");
    });
    ASSERT_EQ(port.log.calls.back(), "show a");
    // A show while another is on is refused at once with false, without a frame and without
    // touching the first show's callback.
    port.Show("Result", [&](bool shown) { second.push_back(shown); });
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_TRUE(port.IsAdShowing());

    port.SdkPaid(1200.0);
    // Under the default setting the paid callback also waits for a frame. It has to land before
    // the close, which is expected to hand on the same revenue object.
    run.Frame(kFrame);
    ASSERT_TRUE(paidRevenue);

    // The worker has been joined when this returns, so the close is already reported but must
    // still be waiting for the frame loop.
    OnWorkerThread([&] { port.SdkClosed(); });
    EXPECT_TRUE(port.IsAdShowing());  // nothing moves until the frame loop runs the close
    EXPECT_EQ(port.CachedCount(), 1);
    EXPECT_TRUE(first.empty());
    const size_t loadsBefore = port.log.loadIds.size();

    run.Frame(kFrame);
    // One frame does the whole close: the caller's callback hears true, then the closed event is
    // raised, and the next load is asked.
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(order, (std::vector<std::string>{"begin, network asked 0 shows", "callback", "closed event"}));
    // These compare pointers: begin and close must carry the same ad record, not two equal ones.
    EXPECT_EQ(closed, begun);
    EXPECT_EQ(closedRevenue, paidRevenue);
    EXPECT_EQ(closed->ConfirmRev, paidRevenue);
    // The placement given to `Show` wins over "Common_Inter", which the ad was loaded with.
    EXPECT_EQ(closed->PlacementId(), "Result");
    EXPECT_EQ(port.log.loadIds.size(), loadsBefore + 1);  // the next ad, for the same request
    EXPECT_FALSE(port.IsAdShowing());
}

TEST(FormatPort, ACloseWithNothingShownClosesNothingAndLoadsNothing) {
    engine::Run run;
    UseUnitIds(AdsNetwork::Admob, R"({"AdsUnitIds":{"Interstitial":["a"]}})");
    // Room for two ads lets the second `Load` go through while the first ad is still cached.
    FakeInterstitial port(Setting({.format = AdFormat::Interstitial, .preloadCapacity = 2}));
    port.answer = Answer::Ad;
    port.Load(Inter());
    run.Frame(kFrame);
    port.Load(Inter());
    run.Frame(kFrame);
    ASSERT_EQ(port.CachedCount(), 2);
    int closedEvents = 0;
    auto close =
        Hub::Interstitial().OnInterstitialClosedEvent.Subscribe([&](const auto&, const auto&) { ++closedEvents; });

    std::vector<bool> outcome;
    port.Show("Result", [&](bool shown) { outcome.push_back(shown); });
    port.SdkShowFailed("a");
    run.Frame(kFrame);
    EXPECT_EQ(outcome, std::vector<bool>{false});
    // The failed show uses up its own ad, so the cache goes from 2 to 1.
    EXPECT_EQ(port.CachedCount(), 1);

    // Counted after the failure has been handled, so only loads caused by the late closes could
    // change it.
    const size_t loads = port.log.loadIds.size();
    port.SdkClosed();  // late, after the failure
    port.SdkClosed();  // and twice
    run.Frame(kFrame);
    EXPECT_EQ(outcome, std::vector<bool>{false});  // the callback heard once
    EXPECT_EQ(closedEvents, 0);
    EXPECT_EQ(port.CachedCount(), 1);  // the other ad stays
    EXPECT_EQ(port.log.loadIds.size(), loads);
}

TEST(FormatPort, PaidRevenueWithTheMainThreadSettingOffStillReachesTheGameOnTheMainThread) {
    engine::Run run;
    UseUnitIds(AdsNetwork::Admob, R"({"AdsUnitIds":{"Interstitial":["a"]}})");
    // With the setting off the port may handle a callback at once, but only if it arrives on the
    // main thread. The two paid callbacks below take one path each.
    FakeInterstitial port(Setting({.format = AdFormat::Interstitial, .runCallbackOnMainThread = false}));
    port.answer = Answer::Ad;
    port.Load(Inter());
    run.Frame(kFrame);
    port.Show("Result", nullptr);

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> raisedOn;
    auto paid = Hub::Interstitial().OnInterstitialPaidEvent.Subscribe(
        [&](const ads::AdInfoPtr&, const ads::AdRevenuePtr&) { raisedOn.push_back(std::this_thread::get_id()); });

    OnWorkerThread([&] { port.SdkPaid(10.0); });
    EXPECT_TRUE(raisedOn.empty());  // not on the SDK's thread
    run.Frame(kFrame);
    ASSERT_EQ(raisedOn.size(), 1u);
    EXPECT_EQ(raisedOn[0], mainThread);

    port.SdkPaid(20.0);  // already on the main thread: at once, as the setting asks
    ASSERT_EQ(raisedOn.size(), 2u);
    // The later report replaces the earlier one: 10 and then 20 leaves 20, not 30.
    EXPECT_DOUBLE_EQ(port.GetCachedAds()[0]->ConfirmRev->RevenueMicros, 20.0);
}

TEST(FormatPort, DestroyingABannerDropsTheOldViewBeforeTheNextLoadStarts) {
    engine::Run run;
    UseUnitIds(AdsNetwork::Admob, R"({"AdsUnitIds":{"Banner":["a"]}})");
    FakeBanner port(Setting({.format = AdFormat::Banner}));
    int requested = 0;
    auto request = Hub::Banner().OnBannerRequested.Subscribe([&] { ++requested; });
    port.Load(std::make_shared<ads::BannerRequestArgs>(AdsNetwork::Admob, "Common_Banner", false,
                                                       ads::BannerSize::Adaptive, ads::BannerPosition::Bottom));
    run.Frame(kFrame);
    EXPECT_EQ(requested, 1);
    port.Show("Common_Banner", nullptr);
    port.log.calls.clear();

    port.DestroyBanner();
    // Both calls are made inside `DestroyBanner`, and their order matters because old and new
    // banner share the id "a": a destroy sent after the load would name the new view.
    EXPECT_EQ(port.log.calls, (std::vector<std::string>{"destroy a", "load a"}));
    run.Frame(kFrame);
    EXPECT_EQ(port.CachedCount(), 1);  // the new banner, whose view was not destroyed
    EXPECT_EQ(LoadState(port).Status, LoadStatus::Ready2Load);

    // With nothing showing the network still drops its view, and nothing closes or loads.
    port.log.calls.clear();
    port.DestroyBanner();
    // No banner is showing, so the id passed on is empty and the logged text ends in a space.
    EXPECT_EQ(port.log.calls, (std::vector<std::string>{"destroy "}));
}

TEST(FormatPort, BannerShowFailuresOnlyReportAndRevenueWithoutARecordIsDropped) {
    engine::Run run;
    UseUnitIds(AdsNetwork::Admob, R"({"AdsUnitIds":{"Banner":["a"]}})");
    FakeBanner port(Setting({.format = AdFormat::Banner, .runCallbackOnMainThread = false}));
    port.Load(std::make_shared<ads::BannerRequestArgs>(AdsNetwork::Admob, false, ads::BannerSize::Adaptive,
                                                       ads::BannerPosition::Bottom));
    run.Frame(kFrame);
    std::vector<bool> outcome;
    port.Show("Common_Banner", [&](bool shown) { outcome.push_back(shown); });
    int failures = 0, paid = 0;
    auto fail = Hub::Banner().OnBannerFailedToDisplayEvent.Subscribe([&](const auto&) { ++failures; });
    auto pay = Hub::Banner().OnBannerPaidEvent.Subscribe([&](const auto&, const auto&) { ++paid; });

    // None of these three takes effect before the frame. After it, the failure has raised its
    // event but the banner still counts as showing and its callback stays unheard; of the two paid
    // reports only the one with a record gets through.
    port.SdkShowFailed();
    port.SdkPaid(nullptr);
    port.SdkPaid(Revenue("a", 5.0));
    EXPECT_EQ(paid, 0);  // banners always post, whatever the setting
    run.Frame(kFrame);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(port.IsAdShowing());
    EXPECT_TRUE(outcome.empty());
    EXPECT_EQ(paid, 1);

    // Hiding ends the show but keeps the ad, which is why the next `Show` needs no load.
    port.HideBanner();
    EXPECT_FALSE(port.IsAdShowing());
    port.Show("Common_Banner", nullptr);  // the same banner again, no new load
    EXPECT_TRUE(port.IsAdShowing());
    EXPECT_EQ(port.log.loadIds.size(), 1u);
}

TEST(FormatPort, ARewardedCloseReportsTrueAndTheRewardIsMarkedOnTheAd) {
    engine::Run run;
    UseUnitIds(AdsNetwork::Admob, R"({"AdsUnitIds":{"Rewarded":["r"]}})");
    // The callback's true means the ad was closed, not that a reward was earned. The reward shows
    // only in the complete event and in the flag on the ad, so both rows expect true but differ in
    // these.
    const struct {
        bool rewarded;
        int completes;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        FakeRewarded port(Setting({.format = AdFormat::Rewarded, .reloadAfterShow = false}));
        port.Load(std::make_shared<ads::RewardedRequestArgs>(AdsNetwork::Admob, "Common_Reward"));
        run.Frame(kFrame);
        int completes = 0;
        auto complete =
            Hub::Rewarded().OnRewardedCompleteEvent.Subscribe([&](const auto&, const auto&) { ++completes; });
        std::vector<bool> outcome;
        port.Show("Common_Reward", [&](bool closed) { outcome.push_back(closed); });
        // Taken during the show, so the flag can still be read after the close, whatever has
        // become of the cache by then.
        const ads::AdInfoPtr ad = port.GetCachedAds().at(0);
        if (c.rewarded) port.SdkReward();
        port.SdkClosed();
        run.Frame(kFrame);
        EXPECT_EQ(outcome, std::vector<bool>{true});
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(ad->GetExtra<bool>("receive_rewarded", false), c.rewarded);
    }
}

TEST(FormatPort, AnExpiredAdBlocksLoadsUntilAShowDropsIt) {
    engine::Run run;
    UseUnitIds(AdsNetwork::Admob, R"({"AdsUnitIds":{"Interstitial":["a"]}})");
    // 1/3600 of an hour is one second, so the 1.5 s advance below takes the ad past its limit.
    FakeInterstitial port(Setting({.format = AdFormat::Interstitial, .adExpiredHours = 1.0f / 3600.0f}));
    port.answer = Answer::Ad;
    port.Load(Inter());
    run.Frame(kFrame);
    run.Advance(1.5);
    EXPECT_TRUE(port.HasReadyAd());  // still counted
    port.Load(Inter());
    // The expired ad still fills the cache, so the second `Load` never reaches the network and the
    // count stays at 1.
    EXPECT_EQ(port.log.loadIds.size(), 1u);
    std::vector<bool> outcome;
    port.Show("Result", [&](bool shown) { outcome.push_back(shown); });
    // Expiry is checked when showing: the caller hears false without a frame, and the stale ad
    // leaves the cache.
    EXPECT_EQ(outcome, std::vector<bool>{false});
    EXPECT_FALSE(port.HasReadyAd());
}

}  // namespace
