#include "ads/networks/bridges/native_ad_bridge.h"

#include <gtest/gtest.h>

#include <thread>

#include "ads/networks/api/ads_utils.h"
#include "ads/networks/bridges/plugin_ad_settings.h"
#include "engine/core/log.h"
#include "fake_plugins.h"
#include "plugin_run.h"
#include "sdk/local/ad_network.h"
#include "support/has_value.h"

namespace {

using game::AdsUtils;
using game::NativeAdBridge;
using Layout = NativeAdBridge::LayoutType;
using Position = NativeAdBridge::Position;
using networks_test::PluginRun;
namespace java = sdk::java;

const sdk::RemoteOverride kNativeOn{"native_ad_banner_enabled", "true"};

// The slot's flags as one number, or -1 when the tag has no slot. The sums used below add up as
// Initialized 1, Loading 2, Ready 4, Showing 8 and PendingShow 16, so 19 is 1 + 2 + 16.
int StateOf(const std::string& tag) {
    const auto slot = NativeAdBridge::Slot(tag);
    return slot ? static_cast<int>(slot->State) : -1;
}

TEST(NativeAdBridge, SlotFlagsFollowShowsLoadsAndHides) {
    PluginRun run({.remote = {kNativeOn}});
    // The scripts serve the loads in turn: the first load fails with this message and the second,
    // left at its defaults, fills.
    run.Stand().ads.formats["Native"] = {{.load = sdk::Outcome::Fail, .error = "no fill"}, {}};
    engine::LogCapture log;
    const std::string tag = "native_compact";

    // Two shows while nothing is loaded: one load, and the show waits for it.
    NativeAdBridge::Show(tag, Layout::Compact, Position::Bottom);
    NativeAdBridge::Show(tag, Layout::Compact, Position::Bottom);
    EXPECT_EQ(StateOf(tag), 19);  // Initialized, Loading, PendingShow
    EXPECT_EQ(run.Count("Native load"), 1);

    // The load fails: the show still waits.
    run.FramesUntil([&] { return StateOf(tag) != 19; });
    // 19 less Loading (2) is 17: the failure ends the load but keeps PendingShow, so a later load
    // can still serve the show.
    EXPECT_EQ(StateOf(tag), 17);
    EXPECT_TRUE(
        log.Contains("[NativeAdBridge] [native_compact] Load failed: code=3, msg=no fill", engine::LogLevel::Warning));

    // The next load fills, and the waiting show follows it once.
    NativeAdBridge::Load(tag, Layout::Compact, Position::Bottom);
    run.FramesUntil([&] { return StateOf(tag) == 13; });
    EXPECT_EQ(StateOf(tag), 13);  // Initialized, Ready, Showing
    // Two Show calls were made, yet they share one pending flag and so lead to one show.
    EXPECT_EQ(run.Count("Native show"), 1);
    run.Frames(3);
    const auto panels = sdk::AdNetwork::Current().Panels();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].layout, sdk::AdLayout::NativeSmall);
    EXPECT_EQ(panels[0].unit, "compact-unit");
    // The screen is 960 high, so a panel that starts below 480 lies wholly in the lower half.
    EXPECT_GT(panels[0].screen.y, 480.0f) << "at the bottom";

    NativeAdBridge::Hide(tag);
    // 13 less Showing (8) is 5.
    EXPECT_EQ(StateOf(tag), 5);  // the ad stays: Initialized, Ready
    run.Frames(2);
    EXPECT_TRUE(sdk::AdNetwork::Current().Panels().empty());

    // Shown again at once, from the ad it holds.
    NativeAdBridge::Show(tag, Layout::Compact, Position::Bottom);
    EXPECT_EQ(StateOf(tag), 13);
    // The two loads are the failed one and the filled one; this show added none.
    EXPECT_EQ(run.Count("Native load"), 2);
    run.Frames(2);
    EXPECT_EQ(sdk::AdNetwork::Current().Panels().size(), 1u);
    EXPECT_TRUE(log.Contains("[NativeAdBridge] [native_compact] Displayed"));
    EXPECT_TRUE(log.Contains("[NativeAdBridge] [native_compact] Hidden"));
}

// A hide takes back a waiting show without stopping the load: 19 less PendingShow (16) is 3, and
// the filled load then moves 3 to 5, Ready but not Showing.
TEST(NativeAdBridge, AHideBeforeTheLoadEndsLeavesTheAdReadyAndUnshown) {
    PluginRun run({.remote = {kNativeOn}});
    // Half a second is 30 frames, and none runs between the show and the hide, so the load is
    // surely still open when the hide comes.
    run.Stand().ads.formats["Native"] = {{.loadSeconds = 0.5}};
    NativeAdBridge::Show("native_medium", Layout::Medium, Position::Bottom);
    NativeAdBridge::Hide("native_medium");
    EXPECT_EQ(StateOf("native_medium"), 3);  // Initialized, Loading
    run.FramesUntil([] { return StateOf("native_medium") == 5; });
    EXPECT_EQ(StateOf("native_medium"), 5);
    run.Frames(3);
    EXPECT_EQ(run.Count("Native show"), 0);
    EXPECT_TRUE(sdk::AdNetwork::Current().Panels().empty());
}

// The first call for a tag fixes its layout, place and ad unit. The later Show asks for Compact at
// the top, but the tag already has a slot, so only its request to show is taken up.
TEST(NativeAdBridge, ASlotKeepsTheLayoutAndPlaceItWasMadeWith) {
    PluginRun run({.remote = {kNativeOn}});
    NativeAdBridge::Load("native_medium", Layout::Medium, Position::Bottom);
    NativeAdBridge::Show("native_medium", Layout::Compact, Position::Top);
    const auto slot = NativeAdBridge::Slot("native_medium");
    ASSERT_HAS_VALUE(slot);
    EXPECT_EQ(slot->Layout, Layout::Medium);
    EXPECT_EQ(slot->Position, Position::Bottom);
    EXPECT_EQ(slot->AdUnitId, "medium-unit");
    run.FramesUntil([] { return !sdk::AdNetwork::Current().Panels().empty(); });
    const auto panels = sdk::AdNetwork::Current().Panels();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].layout, sdk::AdLayout::NativeMedium);
    EXPECT_GT(panels[0].screen.y, 200.0f) << "at the bottom";
}

// ShouldUse() needs both Android and the remote switch, and its first answer is kept. The cases
// get different answers in separate runs, so a kept answer does not pass from one run to the next.
TEST(NativeAdBridge, ThePluginIsUsedOnAndroidWithTheRemoteSwitchAndTheFirstAnswerHolds) {
    const struct {
        engine::Platform platform;
        const char* switchOn;
        bool used;
    } cases[] = {
        {engine::Platform::Android, "true", true},
        {engine::Platform::Android, "false", false},
        {engine::Platform::Linux, "true", false},
    };
    for (const auto& c : cases) {
        PluginRun run({.platform = c.platform, .remote = {{"native_ad_banner_enabled", c.switchOn}}});
        EXPECT_EQ(NativeAdBridge::ShouldUse(), c.used) << c.switchOn;
        NativeAdBridge::Show("native_compact", Layout::Compact, Position::Bottom);
        // When the bridge is not used, Show does nothing at all: no load is started and no slot is
        // made.
        EXPECT_EQ(run.Count("Native load"), c.used ? 1 : 0);
        EXPECT_EQ(NativeAdBridge::Slot("native_compact").has_value(), c.used);
    }

    // Asked before the remote values came, the answer stays no for the run.
    PluginRun run({.remote = {kNativeOn}, .fetch = false});
    // This early question is what fixes the answer at no; the fetch that follows comes too late to
    // change it.
    EXPECT_FALSE(NativeAdBridge::ShouldUse());
    run.Spawn<game::FirebaseRemoteConfigHelper>("FirebaseRemoteConfigHelper");
    std::optional<bool> fetched;
    game::FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(
        [&fetched](engine::Component*, bool success) { fetched = success; });
    ASSERT_TRUE(run.FramesUntil([&] { return fetched.has_value(); }));
    // The fetched value is already true here, so the no on the next line can come only from the
    // kept answer.
    EXPECT_TRUE(game::FirebaseRemoteConfigHelper::GetBool(NativeAdBridge::EnableKey, false));
    EXPECT_FALSE(NativeAdBridge::ShouldUse());
    // Dropping the kept answer makes the next question read the remote value again.
    NativeAdBridge::InvalidateCache();
    EXPECT_TRUE(NativeAdBridge::ShouldUse());
}

TEST(NativeAdBridge, ALayoutWithoutAUnitMakesNoSlot) {
    PluginRun run({.remote = {kNativeOn}});
    networks_test::FakeNativePlugin plugin;
    // Cleared after the run is built, since the run's constructor fills in the units.
    game::PluginAdSettings::Current().CompactAdUnit.clear();
    engine::LogCapture log;
    NativeAdBridge::Show("native_compact", Layout::Compact, Position::Bottom);
    EXPECT_FALSE(NativeAdBridge::Slot("native_compact"));
    EXPECT_TRUE(plugin.calls.empty());
    EXPECT_TRUE(log.Contains("[NativeAdBridge] No ad unit id for layout Compact", engine::LogLevel::Warning));

    // Readiness: no slot answers no without asking; a slot without an ad asks the plug-in.
    EXPECT_FALSE(NativeAdBridge::IsReady("native_medium"));
    EXPECT_TRUE(plugin.calls.empty());
    NativeAdBridge::Load("native_medium", Layout::Medium, Position::Top);
    // The fake does not answer the load, so the slot exists without an ad, which is the state in
    // which IsReady turns to the plug-in.
    EXPECT_EQ(plugin.calls,
              (std::vector<std::string>{"init native_medium", "setLoadListener native_medium", "load native_medium"}));
    plugin.ready = true;
    EXPECT_TRUE(NativeAdBridge::IsReady("native_medium"));
    EXPECT_EQ(plugin.calls.back(), "isAdReady native_medium");
}

TEST(NativeAdBridge, PaidEventsReachAnalyticsTwiceAndAttributionOnce) {
    // The rows cover the fallbacks. A null source becomes "admob_native" while an empty one stays
    // empty; a null or blank currency becomes "USD". With the slot destroyed, the layout is no
    // longer known and the format is empty.
    const struct {
        java::Value source;
        java::Value currency;
        std::string tag;  // the listener's slot tag
        bool slotKept;    // false: the slot is destroyed before the event
        const char* reportedSource;
        const char* reportedCurrency;
        const char* format;
    } cases[] = {
        {std::monostate{}, std::string("EUR"), "native_medium", true, "admob_native", "EUR", "medium"},
        {std::string(""), std::monostate{}, "native_compact", true, "", "USD", "compact"},
        {std::string("bidder"), std::string("  "), "native_compact", false, "bidder", "USD", ""},
    };
    for (const auto& c : cases) {
        PluginRun run({.remote = {kNativeOn}});
        networks_test::FakeNativePlugin plugin;
        std::vector<sdk::appsflyer::AdRevenue> revenue;
        const auto heard = run.Stand().adRevenue.Subscribe(
            [&revenue](const sdk::appsflyer::AdRevenue& record) { revenue.push_back(record); });
        const Layout layout = c.tag == "native_medium" ? Layout::Medium : Layout::Compact;
        NativeAdBridge::Load(c.tag, layout, Position::Bottom);
        // Taken before the slot may be destroyed, so the listener can still be called afterwards.
        const java::ProxyRef listener = plugin.loadListeners.at(c.tag);
        if (!c.slotKept) NativeAdBridge::Destroy(c.tag);
        // From the plug-in's own thread, as it calls.
        std::thread([&] {
            listener->Invoke("onAdPaid", {c.source, std::string("unit-9"), int64_t{1500}, c.currency});
        }).join();
        // The thread has been joined, so the call is over; the event is still missing because the
        // listener only posted it, and the next frame handles it.
        EXPECT_TRUE(run.Events("native_ad_paid").empty()) << "handled on the frame loop only";
        run.Frames(1);

        const auto events = run.Events("native_ad_paid");
        // The two events differ only in the type of value_micros: a whole number in the first and
        // text in the second, which Texts shows in quotes.
        ASSERT_EQ(events.size(), 2u) << c.tag;
        const std::string source = std::string("ad_source='") + c.reportedSource + "'";
        const std::string currency = std::string("currency='") + c.reportedCurrency + "'";
        const std::string format = std::string("format='") + c.format + "'";
        EXPECT_EQ(networks_test::Texts(events[0]),
                  (std::vector<std::string>{format, "ad_unit_id='unit-9'", source, "value_micros=1500", currency}));
        EXPECT_EQ(networks_test::Texts(events[1]),
                  (std::vector<std::string>{format, "ad_unit_id='unit-9'", source, "value_micros='1500'", currency}));
        ASSERT_EQ(revenue.size(), 1u);
        // 1500 millionths of a unit are 1500 / 1000000 = 0.0015.
        EXPECT_DOUBLE_EQ(revenue[0].revenue, 0.0015);
        EXPECT_EQ(revenue[0].additionalParameters, (sdk::appsflyer::Entries{{"format", c.format}}));
    }
}

// AdsUtils remembers the active layout: asking for it again makes no plug-in call, and asking for
// another hides the old one first. No "show" call is expected, as the fake never reports a load as
// done.
TEST(NativeAdBridge, TheGameShowsOneLayoutAtATimeAtTheBottom) {
    PluginRun run({.remote = {kNativeOn}});
    networks_test::FakeNativePlugin plugin;
    AdsUtils::ShowNativeAd(Layout::Compact);
    AdsUtils::ShowNativeAd(Layout::Compact);
    AdsUtils::ShowNativeAd(Layout::Medium);
    // The compact slot is hidden before the medium one is shown; loads wait for the plug-in's answers.
    const std::vector<std::string> expected{
        "init native_compact", "setLoadListener native_compact", "load native_compact", "hide native_compact",
        "init native_medium",  "setLoadListener native_medium",  "load native_medium",
    };
    EXPECT_EQ(plugin.calls, expected);
    EXPECT_EQ(AdsUtils::ActiveNativeLayout(), Layout::Medium);
    const auto shown = NativeAdBridge::Slot("native_medium");
    ASSERT_HAS_VALUE(shown);
    EXPECT_EQ(shown->Position, Position::Bottom);
    // Hiding a layout that is not the active one leaves the active one alone; without an argument,
    // the call below hides whichever is active.
    AdsUtils::HideNativeAd(Layout::Compact);
    EXPECT_EQ(AdsUtils::ActiveNativeLayout(), Layout::Medium);
    AdsUtils::HideNativeAd();
    EXPECT_EQ(AdsUtils::ActiveNativeLayout(), std::nullopt);
    EXPECT_EQ(plugin.calls.back(), "hide native_medium");
}

// With worker timing the answer depends on real time, so the loops sleep as well as step frames.
// The limit of 400 rounds of 5 ms allows at least two seconds for a load of 0.02 seconds.
TEST(ThreadedNativeAdBridge, ThePluginsThreadsOnlyPostAndTheAdComesUp) {
    PluginRun run({.remote = {kNativeOn}});
    run.Stand().timing = sdk::Timing::Worker;
    run.Stand().ads.formats["Native"] = {{.loadSeconds = 0.02}};
    NativeAdBridge::Show("native_compact", Layout::Compact, Position::Bottom);
    for (int i = 0; i < 400 && StateOf("native_compact") != 13; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        run.Frames(1);
    }
    EXPECT_EQ(StateOf("native_compact"), 13);
    // The slot may say Showing before the panel is up, so the panel gets a wait of its own.
    for (int i = 0; i < 400 && sdk::AdNetwork::Current().Panels().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        run.Frames(1);
    }
    EXPECT_EQ(sdk::AdNetwork::Current().Panels().size(), 1u);
}

}  // namespace
