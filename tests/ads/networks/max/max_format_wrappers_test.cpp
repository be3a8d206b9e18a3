#include <gmock/gmock.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "ads/core/types/ads_manager_callbacks.h"
#include "engine/task/task.h"
#include "max_run.h"
#include "sdk/max_sdk.h"

namespace {

using namespace max_test;
using ads::AdFormat;
using ads::AdsNetwork;
using ads::BannerPosition;
using ads::BannerSize;
using sdk::AdScript;
using sdk::Outcome;
using testing::ElementsAre;
using Hub = ads::TrevikAdsManagerCallbacks;

// Our seven places in the SDK's numbering; Center, and anything outside our enumeration, go to the top centre.
TEST(MaxViews, EachPlaceIsCreatedWhereTheSdkNumbersItAndCenterGoesToTheTop) {
    MaxRun run;
    const struct {
        int position;
        const char* sdk;
    } cases[] = {{0, "7"}, {1, "1"}, {2, "1"}, {3, "6"}, {4, "8"}, {5, "0"}, {6, "2"}, {7, "1"}, {-1, "1"}};
    for (const auto& c : cases) {
        MaxAdapter adapter(SettingsFor({AdFormat::Banner, AdFormat::Mrec}));
        run.Calls().clear();
        adapter.LoadBanner(false, BannerSize::Adaptive, static_cast<BannerPosition>(c.position));
        adapter.LoadAd(std::shared_ptr<const ads::MrecRequestArgs>(std::make_shared<ads::MrecRequestArgs>(
            AdsNetwork::Max, "", BannerSize::Adaptive, static_cast<ads::AdViewPosition>(c.position))));
        ASSERT_EQ(run.Calls().size(), 5u);
        EXPECT_EQ(run.Calls()[0], std::string("CreateBanner max-banner ") + c.sdk) << "position " << c.position;
        EXPECT_EQ(run.Calls()[3], std::string("CreateMRec max-mrec ") + c.sdk) << "position " << c.position;
    }
}

TEST(MaxBanner, ALoadCreatesTheViewThenSaysWhetherItIsAdaptiveAndThatItIsMuted) {
    MaxRun run;
    const struct {
        BannerSize size;
        const char* adaptive;
    } cases[] = {{BannerSize::Adaptive, "True"},
                 {BannerSize::Banner, "False"},
                 {BannerSize::IABBanner, "False"},
                 {BannerSize::MediumRectangle, "False"},
                 {BannerSize::Leaderboard, "False"}};
    for (const auto& c : cases) {
        MaxAdapter adapter(SettingsFor({AdFormat::Banner}));
        run.Calls().clear();
        adapter.LoadBanner(true, c.size, BannerPosition::Bottom);  // collapsible means nothing to MAX
        EXPECT_THAT(run.Calls(),
                    ElementsAre("CreateBanner max-banner 7",
                                std::string("SetBannerExtraParameter max-banner adaptive_banner ") + c.adaptive,
                                "SetBannerExtraParameter max-banner mute_audio true"))
            << game::EnumName(c.size);
    }
}

// The SDK tells of a banner on screen only when a tap expands it, and the collapse that follows closes it: the banner
// leaves the cache and the next one is created, hidden. A show while a load runs answers false without waiting.
TEST(MaxBanner, ATapIsDisplayedAndClosedAndAShowDuringALoadAnswersFalseAtOnce) {
    MaxRun run;
    run.Stand().ads.formats["Banner"] = {AdScript{.loadSeconds = 1.0, .click = true}, AdScript{.loadSeconds = 1.0}};
    MaxAdapter adapter(SettingsFor({AdFormat::Banner}));
    std::vector<std::string> heard;
    std::vector<engine::Subscription> subscriptions;
    for (const auto& [event, name] : {std::pair{&Hub::Banner().OnBannerClickedEvent, "clicked"},
                                      std::pair{&Hub::Banner().OnBannerDisplayedEvent, "displayed"},
                                      std::pair{&Hub::Banner().OnBannerClosedEvent, "closed"}})
        subscriptions.push_back(event->Subscribe(
            [&heard, name](const ads::AdInfoPtr&, const ads::AdRevenuePtr&) { heard.push_back(name); }));

    engine::Task<bool> first = adapter.ShowBanner("Common_Banner", false, BannerSize::Adaptive, BannerPosition::Top);
    engine::Task<bool> during = adapter.ShowBanner("Common_Banner", false, BannerSize::Adaptive, BannerPosition::Top);
    ASSERT_TRUE(during.IsDone());
    EXPECT_FALSE(during.Result());
    ASSERT_TRUE(run.FramesUntil([&] { return first.IsDone(); }));
    EXPECT_TRUE(first.Result());
    ASSERT_TRUE(run.FramesUntil([&] { return heard.size() == 3; }));
    EXPECT_THAT(heard, ElementsAre("clicked", "displayed", "closed"));
    EXPECT_FALSE(adapter.IsAdShowing(AdFormat::Banner));
    EXPECT_EQ(std::count(run.Calls().begin(), run.Calls().end(), "CreateBanner max-banner 1"), 2);
    ASSERT_TRUE(run.FramesUntil([&] { return adapter.HasAdReady(AdFormat::Banner); }));
    EXPECT_TRUE(run.Panels().empty());
}

// The SDK's revenue is in currency units and comes on its own thread, for any unit: the port hears every event of
// its format, on the frame loop, in millionths left unrounded.
TEST(MaxFormatWrappers, SdkRevenueReachesThePortInMicrosOnTheFrameLoopWhateverTheUnit) {
    MaxRun run;
    MaxAdapter adapter(SettingsFor({AdFormat::Interstitial}));
    const std::thread::id main = std::this_thread::get_id();
    std::vector<ads::AdRevenuePtr> loaded, paid;
    bool offMain = false;
    auto onLoaded = Hub::Interstitial().OnInterstitialLoadedEvent.Subscribe(
        [&](const ads::AdInfoPtr&, const ads::AdRevenuePtr& rev) {
            offMain |= std::this_thread::get_id() != main;
            loaded.push_back(rev);
        });
    auto onPaid =
        Hub::Interstitial().OnInterstitialPaidEvent.Subscribe([&](const ads::AdInfoPtr&, const ads::AdRevenuePtr& rev) {
            offMain |= std::this_thread::get_id() != main;
            paid.push_back(rev);
        });

    const struct {
        double revenue;
        double micros;
    } cases[] = {{0.5, 500000.0}, {0.0, 0.0}, {0.0000015, 1.5}};
    for (const auto& c : cases) {
        const sdk::max::AdInfo ad{"someone-elses-unit", "Pangle", c.revenue, "exact"};
        std::thread([&ad] {
            sdk::max::MaxSdkCallbacks::Interstitial().OnAdLoadedEvent.Raise(ad.AdUnitIdentifier, ad);
            sdk::max::MaxSdkCallbacks::Interstitial().OnAdRevenuePaidEvent.Raise(ad.AdUnitIdentifier, ad);
        }).join();
        run.Frames(1);
        ASSERT_FALSE(loaded.empty());
        ASSERT_FALSE(paid.empty());
        for (const ads::AdRevenuePtr& rev : {loaded.back(), paid.back()}) {
            EXPECT_DOUBLE_EQ(rev->RevenueMicros, c.micros);
            EXPECT_EQ(rev->AdUnitId, "someone-elses-unit");
            EXPECT_EQ(rev->PrecisionType, "exact");
            EXPECT_EQ(rev->NetworkName, "Pangle");
        }
    }
    EXPECT_EQ(loaded.size(), 3u);
    EXPECT_FALSE(offMain);
    EXPECT_EQ(adapter.GetDiagnosticsPorts()[0]->CachedCount(), 3);  // a late answer still counts
}

// Displayed (before the pause), paid, reward, then the resume, the caller's answer and the closed event.
TEST(MaxFormatWrappers, ARewardedShowReportsEachEventOnceAndInTheSdksOrder) {
    MaxRun run;
    run.Stand().ads.formats["Rewarded"] = {AdScript{.seconds = 2.0, .micros = 250000, .precision = "Precise"}};
    MaxAdapter adapter(SettingsFor({AdFormat::Rewarded}));
    std::vector<std::string> heard;
    auto note = [&](const char* what) {
        return [&heard, what](const ads::AdInfoPtr&, const ads::AdRevenuePtr& rev) {
            heard.push_back(
                std::string(what) +
                (rev ? " " + std::to_string(static_cast<int>(rev->RevenueMicros)) + " " + rev->PrecisionType : ""));
        };
    };
    std::vector<engine::Subscription> subscriptions;
    ads::TrevikAdsManagerCallbacks::RewardedEvents& events = Hub::Rewarded();
    subscriptions.push_back(events.OnRewardedDisplayedEvent.Subscribe(note("displayed")));
    subscriptions.push_back(events.OnRewardedPaidEvent.Subscribe(note("paid")));
    subscriptions.push_back(events.OnRewardedCompleteEvent.Subscribe(note("reward")));
    subscriptions.push_back(events.OnRewardedClosedEvent.Subscribe(note("closed")));

    std::vector<bool> answers;
    bool pausedAtDisplay = true, pausedAtAnswer = true;
    subscriptions.push_back(events.OnRewardedDisplayedEvent.Subscribe(
        [&](const ads::AdInfoPtr&, const ads::AdRevenuePtr&) { pausedAtDisplay = run.Run().Paused(); }));
    adapter.ShowRewarded("Common_Reward", [&](bool closed) {
        pausedAtAnswer = run.Run().Paused();
        answers.push_back(closed);
    });
    ASSERT_TRUE(run.FramesUntil([&] { return run.Run().Paused(); }));
    ASSERT_EQ(run.Panels().size(), 1u);
    EXPECT_EQ(run.Panels()[0].layout, sdk::AdLayout::FullScreen);
    ASSERT_TRUE(run.FramesUntil([&] { return !answers.empty(); }, 300));

    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_FALSE(pausedAtDisplay);
    EXPECT_FALSE(pausedAtAnswer);
    // Displayed carries the estimate made at the load, which the SDK leaves at 0 before the impression.
    EXPECT_THAT(
        heard, ElementsAre("displayed 0 undefined", "paid 250000 exact", "reward 250000 exact", "closed 250000 exact"));
    EXPECT_THAT(run.Calls(), ElementsAre("LoadRewardedAd max-rewarded", "ShowRewardedAd max-rewarded",
                                         "LoadRewardedAd max-rewarded"));  // the next one, after the close
    EXPECT_TRUE(run.Panels().empty());
}

// A load that times out and its retry both answer: the port caches two ads but the SDK holds one for the unit. The
// second show is refused by the SDK and reaches the caller as one false, with the SDK's message in the event.
TEST(MaxFormatWrappers, AShowTheSdkCannotServeAnswersFalseOnceWithItsMessage) {
    MaxRun run;
    run.Stand().ads.formats["Interstitial"] = {AdScript{.loadSeconds = 15.0}, AdScript{}};
    MaxAdapter adapter(SettingsFor({AdFormat::Interstitial}));
    std::vector<ads::AdErrorPtr> failures;
    auto failed = Hub::Interstitial().OnInterstitialFailedToDisplayEvent.Subscribe(
        [&](const ads::AdErrorPtr& error) { failures.push_back(error); });

    engine::Task<bool> load = adapter.LoadInterstitialAsync();
    ASSERT_TRUE(run.FramesUntil([&] { return load.IsDone(); }, 900));
    EXPECT_FALSE(load.Result());  // timed out after 10 s
    ASSERT_TRUE(run.FramesUntil([&] { return adapter.GetDiagnosticsPorts()[0]->CachedCount() == 2; }, 600));

    std::vector<bool> first, second;
    adapter.ShowInterstitial("Common_Inter", [&](bool closed) { first.push_back(closed); });
    ASSERT_TRUE(run.FramesUntil([&] { return !first.empty(); }, 300));
    adapter.ShowInterstitial("Inter_Fake_Reward", [&](bool closed) { second.push_back(closed); });
    run.Frames(30);

    EXPECT_THAT(first, ElementsAre(true));
    EXPECT_THAT(second, ElementsAre(false));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]->ErrorMessage, "No ad is ready to show");
    EXPECT_EQ(failures[0]->Network, AdsNetwork::Max);
    EXPECT_EQ(failures[0]->Format, AdFormat::Interstitial);
    EXPECT_EQ(failures[0]->AdUnitId, "max-interstitial");
    EXPECT_EQ(failures[0]->PlacementId, "Inter_Fake_Reward");
    EXPECT_EQ(adapter.GetDiagnosticsPorts()[0]->CachedCount(), 0);
}

}  // namespace
