#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "ads/core/types/ads_manager_callbacks.h"
#include "max_run.h"

namespace {

using namespace max_test;
using ads::AdFormat;
using testing::ElementsAre;
using Hub = ads::TrevikAdsManagerCallbacks;

/// Frames with a little wall time between them, until `done` or about five seconds.
bool WaitUntil(MaxRun& run, const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        run.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// The SDK answers from its own thread: its start is written there while the frame loop polls it, and every ad
// event is raised there while the ports post to the frame loop.
TEST(ThreadedMaxSdk, TheStartAndAShownAdAnswerFromTheSdksThread) {
    MaxRun run;
    run.Stand().timing = sdk::Timing::Worker;
    run.Stand().maxSdk.startSeconds = 0.01;
    run.Stand().ads.formats["Interstitial"] = {sdk::AdScript{.seconds = 0.2, .micros = 1000}};
    auto adapter = std::make_unique<MaxAdapter>(SettingsFor({AdFormat::Interstitial, AdFormat::Banner}));
    const std::thread::id main = std::this_thread::get_id();
    bool offMain = false;
    std::vector<std::string> heard;
    std::vector<engine::Subscription> subscriptions;
    auto note = [&](const char* what) {
        return [&, what](const ads::AdInfoPtr&, const ads::AdRevenuePtr&) {
            offMain |= std::this_thread::get_id() != main;
            heard.push_back(what);
        };
    };
    subscriptions.push_back(Hub::Interstitial().OnInterstitialDisplayedEvent.Subscribe(note("displayed")));
    subscriptions.push_back(Hub::Interstitial().OnInterstitialPaidEvent.Subscribe(note("paid")));
    subscriptions.push_back(Hub::Interstitial().OnInterstitialClosedEvent.Subscribe(note("closed")));

    adapter->Initialize();
    ASSERT_TRUE(WaitUntil(run, [&] { return adapter->InitSuccess().has_value(); }));
    EXPECT_EQ(adapter->InitSuccess(), true);

    std::vector<bool> answers;
    adapter->ShowInterstitial("Common_Inter", [&](bool closed) { answers.push_back(closed); });
    ASSERT_TRUE(WaitUntil(run, [&] { return !answers.empty(); }));
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_THAT(heard, ElementsAre("displayed", "paid", "closed"));
    EXPECT_FALSE(offMain);

    // Let go while the SDK's thread may still be answering the reload and a banner.
    adapter->LoadBanner(false, ads::BannerSize::Adaptive, ads::BannerPosition::Bottom);
    adapter.reset();
    run.Frames(5);
}

}  // namespace
