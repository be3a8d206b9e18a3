#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "admob_run.h"
#include "ads/core/manager/view_ad_request_args.h"
#include "ads/networks/admob/admob_ads_manager.h"

namespace {

using namespace admob_test;
using ads::AdFormat;

// With the SDK answering from its own thread, the wrappers' held ads and views are written there and read on the
// frame loop: every show still answers once, and a run that ends with answers in flight frees everything cleanly.
TEST(ThreadedAdmob, WorkerAnswersReachTheWrappersSafely) {
    AdmobRun run;
    run.Stand().timing = sdk::Timing::Worker;
    run.Stand().ads.startSeconds = 0.001;
    for (const char* format : {"Interstitial", "Rewarded", "Banner", "NativeOverlay"})
        run.Script(format, {sdk::AdScript{.loadSeconds = 0.002, .seconds = 0.01, .micros = 3, .click = true}});
    ads::AdmobAdsManager adapter({Setting({.format = AdFormat::Interstitial}), Setting({.format = AdFormat::Rewarded}),
                                  Setting({.format = AdFormat::Banner}), Setting({.format = AdFormat::NativeOverlay})});
    adapter.Initialize();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The 20 seconds are one deadline shared by the waits of the whole test, not a limit for each.
    // The condition is asked once more at the end, so the result is its current value.
    const auto wait = [&](const std::function<bool()>& done) {
        while (!done() && std::chrono::steady_clock::now() < until) {
            run.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    ASSERT_TRUE(wait([&] { return adapter.InitSuccess().has_value(); }));
    Answers inter, rewarded;
    for (int round = 0; round < 4; ++round) {
        adapter.ShowInterstitial("Common_Inter", inter.Callback());
        // Compares for equality, so a show answered twice in one step overshoots the count and the
        // wait fails at the deadline.
        ASSERT_TRUE(wait([&] { return static_cast<int>(inter.values.size()) == round + 1; })) << round;
        adapter.ShowRewarded("Common_Reward", rewarded.Callback());
        ASSERT_TRUE(wait([&] { return static_cast<int>(rewarded.values.size()) == round + 1; })) << round;
        adapter.ShowBanner("Common_Banner", false, ads::BannerSize::Adaptive, ads::BannerPosition::Bottom).Forget();
        adapter
            .ShowNativeOverlay(std::make_shared<ads::NativeOverlayRequestArgs>(ads::AdsNetwork::Admob, 0,
                                                                               ads::AdViewPosition::Top, 0, 0),
                               "Common_Native_Banner")
            .Forget();
        wait([&] { return adapter.IsAdShowing(AdFormat::Banner) && adapter.IsAdShowing(AdFormat::NativeOverlay); });
        adapter.DestroyAd(AdFormat::Banner);
        adapter.DestroyAd(AdFormat::NativeOverlay);
    }
    EXPECT_THAT(inter.values, testing::Each(true));
    EXPECT_THAT(rewarded.values, testing::Each(true));
    adapter.LoadInterstitial();  // left in flight as the run ends
}

}  // namespace
