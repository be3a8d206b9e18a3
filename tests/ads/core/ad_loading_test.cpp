#include <gtest/gtest.h>

#include <vector>

#include "ads/core/types/ads_manager_callbacks.h"
#include "engine/task/cancellation.h"
#include "fake_network.h"

namespace {

using namespace ads_test;
using ads::AdFormat;
using ads::AdsNetwork;
using ads::LoadStatus;

constexpr double kFrame = 1.0 / 60.0;

std::shared_ptr<const ads::InterRequestArgs> Inter() {
    return std::make_shared<ads::InterRequestArgs>(AdsNetwork::Admob, "Common_Inter");
}

struct AdLoading : ::testing::Test {
    void SetUp() override {
        run.GetClock().SetTimeScale(0.0f);  // nothing here may depend on game time
        UseUnitIds(AdsNetwork::Admob, R"({"AdsUnitIds":{"Interstitial":["a"]}})");
    }
    /// Frames until the task ends (at most `seconds`); the real time it ended at, or -1.
    template <class Task>
    double Await(const Task& task, double seconds) {
        for (double t = 0; t < seconds && !task.IsDone(); t += kFrame)
            run.Frame(kFrame);
        return task.IsDone() ? run.GetClock().RealTime() : -1.0;
    }
    engine::Run run;
};

TEST_F(AdLoading, ASilentNetworkTimesOutAndASecondCallIsRefusedAtOnce) {
    FakeInterstitial port(Setting({.format = AdFormat::Interstitial}));
    port.answer = Answer::Silent;
    auto first = port.LoadAsync(Inter());
    auto second = port.LoadAsync(Inter());
    ASSERT_TRUE(second.IsDone());
    EXPECT_FALSE(second.Result());

    const double ended = Await(first, 12.0);
    EXPECT_GE(ended, 10.0);
    EXPECT_LE(ended, 10.0 + 0.1 + 2 * kFrame);  // the next poll after the time-out
    EXPECT_FALSE(first.Result());
    EXPECT_EQ(LoadState(port).Status, LoadStatus::Waiting);  // the chain reloads without us
}

TEST_F(AdLoading, WaitsThroughAFailedFirstAttemptToTheSecond) {
    FakeInterstitial port(Setting({.format = AdFormat::Interstitial}));
    port.answer = Answer::Fail;
    auto load = port.LoadAsync(Inter());
    run.Advance(1.0);
    port.answer = Answer::Ad;
    const double ended = Await(load, 5.0);
    EXPECT_NEAR(ended, 2.0, 0.2);
    EXPECT_TRUE(load.Result());
    EXPECT_EQ(port.GetCachedAds().at(0)->TryLoadAttempts, 2);
}

TEST_F(AdLoading, AFullCacheOrALoadInFlightAnswersFalseAtOnce) {
    FakeInterstitial port(Setting({.format = AdFormat::Interstitial}));
    port.answer = Answer::Ad;
    port.Load(Inter());
    auto inFlight = port.LoadAsync(Inter());
    ASSERT_TRUE(inFlight.IsDone());
    EXPECT_FALSE(inFlight.Result());
    run.Frame(kFrame);
    auto full = port.LoadAsync(Inter());
    ASSERT_TRUE(full.IsDone());
    EXPECT_FALSE(full.Result());  // although an ad is ready

    auto fill = port.LoadFullCapacityAsync(Inter());
    ASSERT_TRUE(fill.IsDone());
    EXPECT_TRUE(fill.Result());
    EXPECT_EQ(port.log.loadIds.size(), 1u);
}

TEST_F(AdLoading, PreloadingBacksOffOneTwoFourEightSixteenThenThirtySeconds) {
    FakeInterstitial port(Setting({.format = AdFormat::Interstitial, .reloadIfLoadedFail = false}));
    port.answer = Answer::Fail;
    auto preload = port.LoadFullCapacityAsync(Inter());
    run.Advance(100.0);
    ASSERT_GE(port.log.loadTimes.size(), 8u);
    const double waits[] = {1, 2, 4, 8, 16, 30, 30};
    for (size_t i = 0; i < 7; ++i) {
        const double gap = port.log.loadTimes[i + 1] - port.log.loadTimes[i];
        // Each failed load itself takes a poll (0.1 s) and the idle test a frame or two.
        EXPECT_GE(gap, waits[i]) << "after failure " << i + 1;
        EXPECT_LE(gap, waits[i] + 0.3) << "after failure " << i + 1;
    }
    EXPECT_FALSE(preload.IsDone());  // it never gives up
}

TEST_F(AdLoading, CancellingThePreloadDuringItsBackOffLeavesThePortIdle) {
    FakeInterstitial port(Setting({.format = AdFormat::Interstitial, .reloadIfLoadedFail = false}));
    port.answer = Answer::Fail;
    engine::CancellationSource cancel;
    auto preload = port.LoadFullCapacityAsync(Inter(), cancel.Token());
    run.Advance(0.5);
    cancel.Cancel();
    run.Advance(0.1);
    ASSERT_TRUE(preload.IsDone());
    EXPECT_THROW(preload.Result(), engine::TaskCanceled);
    EXPECT_EQ(LoadState(port).Status, LoadStatus::Ready2Load);
}

// A late answer fills the cache just before the back-off ends: the due reload is refused (cache full) and the
// chain stays at Reload. The awaited load must not wait on for some later load.
TEST_F(AdLoading, ALateAnswerJustBeforeTheReloadEndsTheWaitWithTheReadyAd) {
    FakeInterstitial port(Setting({.format = AdFormat::Interstitial, .loadTimeoutSeconds = 0}));
    port.answer = Answer::Fail;
    double failedAt = -1;
    auto failed = ads::TrevikAdsManagerCallbacks::Interstitial().OnInterstitialLoadedFailedEvent.Subscribe(
        [&](const auto&) { failedAt = run.GetClock().RealTime(); });
    auto load = port.LoadAsync(Inter());
    run.Frame(kFrame);
    ASSERT_GE(failedAt, 0.0);
    const double reloadDue = failedAt + 2.0;
    while (run.GetClock().RealTime() + kFrame < reloadDue - 1e-6) {
        run.Frame(kFrame);
        ASSERT_FALSE(load.IsDone()) << "at " << run.GetClock().RealTime() << " status " << int(LoadState(port).Status);
    }
    port.SdkLoaded("a");  // arrives at the start of the frame in which the reload comes due
    run.Frame(kFrame);
    // The state the wait used to hang in: a refused reload that nothing will move on.
    ASSERT_EQ(LoadState(port).Status, LoadStatus::Reload);
    ASSERT_EQ(port.CachedCount(), 1);

    EXPECT_GT(Await(load, 0.5), 0.0);
    EXPECT_TRUE(load.Result());
}

}  // namespace
