/*
 * Checks two routes to a full-screen native ad, one used in place of an interstitial and one shown
 * after it. Tests work either with the simulated network, which plays scripted ads, or with a
 * recording plug-in whose listeners the test calls itself. Listener calls may come from another
 * thread; their effect on state, events and answers is read after at least one frame has run. The
 * bridges are reached through static functions, so each case builds a run of its own with the
 * remote values that choose the route.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "ads/networks/bridges/fsn_ad.h"
#include "ads/networks/bridges/fsn_after_inter_bridge.h"
#include "ads/networks/bridges/fsn_interstitial_bridge.h"
#include "engine/core/log.h"
#include "fake_plugins.h"
#include "foundation/debug/build_flags.h"
#include "plugin_run.h"
#include "sdk/local/ad_network.h"

namespace {

using game::FsnAfterInterBridge;
using game::FsnInterstitialBridge;
using networks_test::PluginRun;
namespace java = sdk::java;

// Switches the interstitial route on, which is enough by itself in a debug build on Android; a
// release build also needs a unit id from the remote values.
const sdk::RemoteOverride kInterOn{"fsn_interstitial_enabled", "true"};

TEST(FsnBridges, TheInterstitialRouteNeedsAUnitAndTakesThePlaceOfTheAfterInterstitialAd) {
    // No row has both routes on. With the switch on but no unit in a release build, the
    // interstitial route drops out and the after-interstitial one keeps its place; as soon as the
    // interstitial route is usable, the other gives way.
    const struct {
        const char* what;
        engine::Platform platform;
        bool debugBuild;
        std::vector<sdk::RemoteOverride> remote;
        bool inter;
        bool afterInter;
    } cases[] = {
        {"switch on, blank unit, release", engine::Platform::Android, false, {kInterOn}, false, true},
        {"switch on, blank unit, debug", engine::Platform::Android, true, {kInterOn}, true, false},
        {"switch on, remote unit, release",
         engine::Platform::Android,
         false,
         {kInterOn, {"fsn_interstitial_ad_unit_id", "remote-unit"}},
         true,
         false},
        {"both switches off", engine::Platform::Android, true, {{"fsn_after_inter_enabled", "false"}}, false, false},
        {"not Android", engine::Platform::Linux, true, {kInterOn}, false, false},
    };
    for (const auto& c : cases) {
        PluginRun run({.platform = c.platform, .remote = c.remote});
        // The first two rows differ in nothing but this flag, so it has to be set before the
        // routes are asked.
        game::BuildFlags::SetDebugBuild(c.debugBuild);
        EXPECT_EQ(FsnInterstitialBridge::ShouldUse(), c.inter) << c.what;
        EXPECT_EQ(FsnAfterInterBridge::ShouldUse(), c.afterInter) << c.what;
    }
}

TEST(FsnBridges, ThePluginObjectIsMadeOnceAndStartedWithTheRoutesSettings) {
    PluginRun run({.remote = {kInterOn, {"fsn_interstitial_ad_unit_id", "remote-unit"}}});
    // Made after the run, because it registers itself with the current run's classes, and before
    // the first Load, which constructs the plug-in object.
    networks_test::FakeFsnPlugin plugin;
    FsnInterstitialBridge::Load();
    FsnInterstitialBridge::Load();  // the flags say nothing is loading, but the plug-in is asked again
    EXPECT_EQ(plugin.made, 1);
    // Init and the listener appear once while LoadAd appears twice: the second Load reuses the
    // object made by the first.
    EXPECT_EQ(plugin.calls,
              (std::vector<std::string>{"Init remote-unit 5 true false true", "SetFsnListener", "LoadAd", "LoadAd"}));
    plugin.loading = true;
    FsnInterstitialBridge::Load();
    EXPECT_EQ(plugin.calls.size(), 4u) << "no load while the plug-in says it is loading";
    plugin.loadListener->Invoke("OnLoadingStarted", {});
    // The plug-in now denies that it is loading, so the Loading flag alone is left to hold back
    // the next Load.
    plugin.loading = false;
    // The listener's report reaches the state flags on the frame loop; the value 3 is 1 + 2.
    run.Frames(1);
    EXPECT_EQ(static_cast<int>(FsnInterstitialBridge::State()), 3);  // Initialized, Loading
    FsnInterstitialBridge::Load();
    EXPECT_EQ(plugin.calls.size(), 4u) << "no load while the flags say one runs";
}

TEST(FsnBridges, OfTwoWaitingShowsOnlyTheSecondIsAnsweredWhenTheAdHasShown) {
    PluginRun run({.remote = {kInterOn, {"fsn_interstitial_ad_unit_id", "remote-unit"}}});
    run.Stand().ads.formats["FullScreenNative"] = {{.loadSeconds = 0.5, .seconds = 1.0, .micros = 1500}};
    std::vector<std::string> displayed;
    const auto onDisplayed = FsnInterstitialBridge::OnAdDisplayed().Subscribe(
        [&](const std::string& placement) { displayed.push_back(placement); });
    std::vector<std::string> answers;
    FsnInterstitialBridge::Show("Common_Inter",
                                [&](bool ok) { answers.push_back(std::string("first ") + (ok ? "true" : "false")); });
    // Takes the place of the waiting request, with its own placement and callback. The first
    // callback is dropped without an answer, so a caller must not count on one if another show can
    // follow while the ad loads.
    FsnInterstitialBridge::Show("Inter_Fake_Reward",
                                [&](bool ok) { answers.push_back(std::string("second ") + (ok ? "true" : "false")); });
    // 1 + 8. Loading is not among the flags yet although the load has been asked for, because that
    // flag waits for the plug-in's own report.
    EXPECT_EQ(static_cast<int>(FsnInterstitialBridge::State()), 9);  // Initialized, PendingShow
    EXPECT_EQ(run.Count("FullScreenNative load"), 1);

    ASSERT_TRUE(run.FramesUntil([&] { return !answers.empty(); }, 300));
    EXPECT_EQ(answers, std::vector<std::string>{"second true"});
    EXPECT_EQ(displayed, std::vector<std::string>{"Inter_Fake_Reward"});
    const auto paid = run.Events("fsn_interstitial_paid");
    // One payment is logged as two events: the first carries the micros as a number, the second as
    // text, hence the quotes around 1500 further down.
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(networks_test::Texts(paid[0]),
              (std::vector<std::string>{"placement_id='Inter_Fake_Reward'", "ad_unit_id='remote-unit'",
                                        "ad_source='LocalTestAdSource'", "value_micros=1500", "currency='USD'"}));
    EXPECT_EQ(networks_test::Texts(paid[1])[3], "value_micros='1500'");
    // The plug-in loads the next ad itself after the close.
    run.Frames(40);
    // The 40 frames are about 0.67 s, enough for the scripted 0.5 s load, so the next ad is ready
    // without a Load from the test.
    EXPECT_EQ(run.Count("FullScreenNative load"), 2);
    EXPECT_TRUE(FsnInterstitialBridge::IsReady());
    EXPECT_EQ(answers.size(), 1u);
}

TEST(FsnBridges, AFailedLoadAnswersTheWaitingShowFalse) {
    PluginRun run({.remote = {kInterOn, {"fsn_interstitial_ad_unit_id", "remote-unit"}}});
    run.Stand().ads.formats["FullScreenNative"] = {{.load = sdk::Outcome::Fail, .error = "no fill"}};
    engine::LogCapture log;
    std::optional<bool> answer;
    FsnInterstitialBridge::Show("Common_Inter", [&](bool ok) { answer = ok; });
    ASSERT_TRUE(run.FramesUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, false);
    // Back to Initialized alone: the failure clears the waiting show as well as the loading, so
    // the next show starts from a fresh state.
    EXPECT_EQ(static_cast<int>(FsnInterstitialBridge::State()), 1);
    EXPECT_TRUE(
        log.Contains("[FsnInterstitialBridge] Load failed: code=3, message=no fill", engine::LogLevel::Warning));
}

TEST(FsnBridges, TheAfterInterstitialAdShowsOnlyWhenReadyAndFromItsStartLevel) {
    PluginRun run;
    run.Stand().ads.formats["FullScreenNative"] = {{.seconds = 0.5, .micros = 2000}};
    std::vector<bool> answers;
    const auto note = [&](bool ok) { answers.push_back(ok); };
    // Level 5 is high enough, as the last show below proves, so this refusal is due to the missing
    // ad.
    FsnAfterInterBridge::Show(5, note);  // nothing loaded: skipped, and no load is started
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(run.Count("FullScreenNative load"), 0);

    FsnAfterInterBridge::Load();
    ASSERT_TRUE(run.FramesUntil([] { return FsnAfterInterBridge::IsReady(); }));
    // An ad is ready now, so this refusal is due to the level. It does not use up the ad: the next
    // call shows it without another Load.
    FsnAfterInterBridge::Show(4, note);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    FsnAfterInterBridge::Show(5, note);
    // The pause may begin within the call or a few frames later; either is accepted.
    EXPECT_TRUE(run.Run().Paused() || run.FramesUntil([&] { return run.Run().Paused(); }, 10));
    ASSERT_TRUE(run.FramesUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(run.Run().Paused());
    const auto paid = run.Events("fsn_after_inter_paid");
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(networks_test::Texts(paid[0])[0], "placement_id='fsn_after_inter'");
    EXPECT_EQ(networks_test::Texts(paid[0])[1], "ad_unit_id='fsn-unit'");
}

TEST(FsnBridges, PaidSourcesAndCurrenciesAreFilledInPerRoute) {
    // The routes treat a missing source differently. The interstitial one reports fsn for null but
    // passes an empty text on as it is, while the after-interstitial one turns the empty text into
    // fsn. A blank or null currency becomes USD.
    const struct {
        bool inter;  // the interstitial route, else the after-interstitial one
        java::Value source;
        java::Value currency;
        const char* reportedSource;
        const char* reportedCurrency;
    } cases[] = {
        {true, std::monostate{}, std::string("EUR"), "fsn", "EUR"},
        {true, std::string(""), std::string(" "), "", "USD"},
        {false, std::string(""), std::monostate{}, "fsn", "USD"},
        {false, std::string("bidder"), std::string("JPY"), "bidder", "JPY"},
    };
    for (const auto& c : cases) {
        PluginRun run({.remote = c.inter
                                     ? std::vector<sdk::RemoteOverride>{kInterOn, {"fsn_interstitial_ad_unit_id", "u"}}
                                     : std::vector<sdk::RemoteOverride>{}});
        networks_test::FakeFsnPlugin plugin;
        std::vector<sdk::appsflyer::AdRevenue> revenue;
        const auto heard = run.Stand().adRevenue.Subscribe(
            [&revenue](const sdk::appsflyer::AdRevenue& record) { revenue.push_back(record); });
        if (c.inter) {
            FsnInterstitialBridge::Load();
        } else {
            FsnAfterInterBridge::Load();
        }
        // The listener is handed over during Load, and the lines below dereference it, so the test
        // has to stop here if it is null.
        ASSERT_TRUE(plugin.loadListener);
        // Pays from another thread, as a plug-in may. The join ends that call before the frame
        // runs, so the events read below do not depend on timing.
        std::thread([&] {
            plugin.loadListener->Invoke("OnAdPaid", {c.source, std::monostate{}, 1500.0, c.currency});
        }).join();
        run.Frames(1);
        const auto events = run.Events(c.inter ? "fsn_interstitial_paid" : "fsn_after_inter_paid");
        ASSERT_EQ(events.size(), 2u);
        const std::vector<std::string> texts = networks_test::Texts(events[0]);
        EXPECT_EQ(texts[0], c.inter ? "placement_id=''" : "placement_id='fsn_after_inter'") << "no show is on";
        // The second argument of the paid call was null and is reported as empty text, even on the
        // route that has a unit id of its own.
        EXPECT_EQ(texts[1], "ad_unit_id=''");
        EXPECT_EQ(texts[2], std::string("ad_source='") + c.reportedSource + "'");
        EXPECT_EQ(texts[4], std::string("currency='") + c.reportedCurrency + "'");
        // Only the after-interstitial route reports revenue to attribution.
        ASSERT_EQ(revenue.size(), c.inter ? 0u : 1u);
        if (!c.inter) {
            // Micros are millionths: 1500 / 1000000 = 0.0015.
            EXPECT_DOUBLE_EQ(revenue[0].revenue, 0.0015);
            EXPECT_EQ(revenue[0].additionalParameters, (sdk::appsflyer::Entries{{"placement_id", "fsn_after_inter"}}));
        }
    }
}

TEST(FsnBridges, OffAndroidThePluginIsNeverCalledAndAShowSucceedsAtOnce) {
    PluginRun run({.platform = engine::Platform::Linux});
    networks_test::FakeFsnPlugin plugin;
    engine::LogCapture log;
    game::FsnAd ad;
    ad.Init("u", 5, true, false, true);
    ad.LoadAd();
    std::optional<std::string> completed;
    ad.ShowAd([&](std::optional<std::string> message) { completed = message.value_or("none"); });
    // An empty message, not a missing one, which would have been recorded as none. Code waiting
    // for the completion therefore goes on as after a finished ad.
    EXPECT_EQ(completed, "");
    EXPECT_FALSE(ad.IsAdReady());
    EXPECT_FALSE(ad.IsAdLoading());
    EXPECT_EQ(plugin.made, 0);
    EXPECT_TRUE(log.Contains("Init() only supports Android for now ..."));
    EXPECT_TRUE(log.Contains("ShowAd() only supports Android for now ..."));
    std::optional<bool> answer;
    FsnAfterInterBridge::Show(10, [&](bool ok) { answer = ok; });
    // The bridge answers false where the wrapper above completes at once, so a caller of the
    // bridge does not take the skipped ad for a shown one.
    EXPECT_EQ(answer, false);
}

}  // namespace

namespace {

TEST(ThreadedFsnBridges, AnAdAnsweredFromTheNetworksWorkerIsAnsweredOnTheFrameLoop) {
    PluginRun run({.remote = {kInterOn, {"fsn_interstitial_ad_unit_id", "remote-unit"}}});
    run.Stand().timing = sdk::Timing::Worker;
    run.Stand().ads.formats["FullScreenNative"] = {{.loadSeconds = 0.02, .seconds = 0.1, .micros = 700}};
    const std::thread::id main = std::this_thread::get_id();
    std::optional<bool> answer;
    bool onMain = false;
    FsnInterstitialBridge::Show("Common_Inter", [&](bool ok) {
        answer = ok;
        onMain = std::this_thread::get_id() == main;
    });
    // The worker answers in real time, so each frame is preceded by a short sleep; 1000 turns
    // allow at least two seconds for an ad that needs about 0.12 s.
    for (int i = 0; i < 1000 && !answer; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        run.Frames(1);
    }
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(run.Events("fsn_interstitial_paid").size(), 2u);
}

}  // namespace
