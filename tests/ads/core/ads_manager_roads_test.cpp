/*
 * Drives the ads manager's show calls against fake adapters and checks callbacks, tasks, hub
 * events, analytics names and the loading overlay. A test describes placements and networks,
 * starts a ManagerRun, waits for preloaded ads and plays the network's part through the ports' Sdk
 * calls. Networks are declared before start-up, because the adapters exist only once it is under
 * way. ResumeRun wraps the same sequence for ads shown on returning from the background. Many
 * tests walk a table of cases; some build a new run per case, others carry state from step to
 * step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "ads/core/backdrop/banner_background_setting.h"
#include "ads/core/rules/ad_guard.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "engine/core/object.h"
#include "engine/gfx/renderer.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "fake_adapter.h"
#include "presentation/loading/loading_overlay.h"

// The show roads of the ads manager (rewarded, app-open, banner, native overlay, MREC), the splash ad and the
// app-resume ads, over fake adapters whose ports talk to a scripted network.

namespace {

using namespace ads_test;
using ads::AdFormat;
using ads::AdsNetwork;
using ads::AdViewPosition;
using ads::BannerPosition;
using ads::BannerSize;
using Hub = ads::TrevikAdsManagerCallbacks;
using Config = std::vector<std::pair<std::string, std::string>>;

const std::vector<AdFormat> kFullScreen = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::OpenAd};

/// "ads_placement_config_3" with every placement the tests use, on AdMob, shown unless listed in `hidden`.
std::pair<std::string, std::string> Placements(const std::vector<std::string>& hidden = {}) {
    // The JSON is assembled by hand. A size above 1 means that something follows the opening
    // bracket, so a comma is due. Hidden placements stay in the list with Show false, which tests
    // a placement switched off, not one that is missing.
    std::string list = "[";
    for (const char* id : {"Common_Inter", "Common_Reward", "App_Resume_Ad", "Splash_Open_Ad", "Splash_Inter",
                           "Common_Banner", "Common_Native_Banner"}) {
        const bool show = std::find(hidden.begin(), hidden.end(), id) == hidden.end();
        if (list.size() > 1) list += ",";
        list +=
            std::string(R"({"PlacementId":")") + id + R"(","Show":)" + (show ? "true" : "false") + R"(,"Network":3})";
    }
    return {"ads_placement_config_3", list + "]"};
}

/// Every analytics event name sent, in order.
struct SentEvents {
    // The subscribed lambda holds this, so the object must stay where it was built. names is
    // declared before _heard: it exists before the first event can arrive and is destroyed after
    // the subscription.
    explicit SentEvents(ManagerRun& run)
        : _heard(run.StandIns().firebaseEvents.Subscribe(
              [this](const std::string& name, const sdk::EventParameters&) { names.push_back(name); })) {}
    int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
    std::vector<std::string> names;

private:
    engine::Subscription _heard;
};

int OverlayDepth() {
    // No overlay instance counts as depth 0, so an expected 0 means "nothing held up" and does not
    // prove that an overlay exists.
    auto* overlay = game::TrevikGames::Core::LoadingOverlay::Instance();
    return overlay ? overlay->RequestDepth() : 0;
}

// ---- rewarded ----

TEST(AdsManagerRoads, ARewardedShowHoldsTheOverlayItsMinimumRealTimeAndReportsTheCloseOnce) {
    const struct {
        const char* what;
        bool earned;
        bool awaited;  // the task form
    } cases[] = {
        {"reward earned", true, false},
        {"closed early", false, false},  // the callback means "closed": true all the same
        {"task form", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManagerRun run({Placements()});
        run.overlaySeconds = 0.5f;
        run.Network(AdsNetwork::Admob, true, false, kFullScreen);
        ASSERT_EQ(run.Start(), true);
        FakeAdapter& admob = *run.adapters[0];
        ASSERT_TRUE(run.FramesUntil([&] { return admob.HasAdReady(AdFormat::Rewarded); }));  // the preload
        run.Run().GetClock().SetTimeScale(0.0f);  // a paused game still shows its rewarded ad
        SentEvents sent(run);
        int requested = 0, completed = 0;
        auto r = Hub::Rewarded().OnRewardedAdRequested.Subscribe([&] { ++requested; });
        auto k = Hub::Rewarded().OnRewardedCompleteEvent.Subscribe([&](const auto&, const auto&) { ++completed; });

        std::vector<bool> closed;
        std::optional<engine::Task<bool>> task;
        // Real time is used because the clock's scale was just set to 0; a hold counted in game
        // time would not end and the ad would not show.
        const double asked = run.Run().GetClock().RealTime();
        if (c.awaited) {
            task = run.Manager().ShowRewardAsync("Common_Reward");
        } else {
            run.Manager().ShowReward("Common_Reward", [&](bool value) { closed.push_back(value); });
        }
        // The request event and the raised overlay are checked before a frame has run, so both
        // must happen inside the show call itself.
        EXPECT_EQ(requested, 1);
        EXPECT_EQ(OverlayDepth(), 1);
        ASSERT_TRUE(run.FramesUntil([&] { return !admob.rewarded->log.showTimes.empty(); }));
        // With a hold of 0.5 s and two frames of 1/60 s allowed, the show must come between 0.5
        // and about 0.533 s after the request.
        const double held = admob.rewarded->log.showTimes[0] - asked;
        EXPECT_GE(held, 0.5 - 1e-6);
        EXPECT_LT(held, 0.5 + 2.0 / 60.0);
        EXPECT_EQ(OverlayDepth(), 0);  // lowered before the network shows

        admob.rewarded->SdkShown();
        if (c.earned) admob.rewarded->SdkReward();
        admob.rewarded->SdkClosed();
        admob.rewarded->SdkClosed();  // a repeated close changes nothing
        run.Frames(5);
        if (c.awaited) {
            ASSERT_TRUE(task->IsDone());
            EXPECT_TRUE(task->Result());
        } else {
            EXPECT_EQ(closed, std::vector<bool>{true});
        }
        // The reward drives the complete event, while the callback and the task report the close.
        // A player who closes early therefore gives closed = true but completed = 0.
        EXPECT_EQ(completed, c.earned ? 1 : 0);
        EXPECT_EQ(sent.Count("requested_ad_rewarded"), 2);  // the manager's and the tracking's
    }
}

TEST(AdsManagerRoads, ABlockedOrBrokenRewardedShowAnswersFalseOnceWithTheOverlayDown) {
    const struct {
        const char* what;
        std::vector<std::string> hidden;  // placements whose entry says not to show
        bool adsRemoved;
        std::string throwOn;
        bool shows, requested;
    } cases[] = {
        {"placement off", {"Common_Reward"}, false, "", false, false},
        {"ads removed", {}, true, "", true, true},  // removing ads spares rewarded ones
        {"adapter throws", {}, false, "ShowRewarded", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManagerRun run({Placements(c.hidden)});
        run.Network(AdsNetwork::Admob, true, false, kFullScreen);
        ASSERT_EQ(run.Start(), true);
        FakeAdapter& admob = *run.adapters[0];
        ASSERT_TRUE(run.FramesUntil([&] { return admob.HasAdReady(AdFormat::Rewarded); }));
        run.Manager().SetRemoveAd(c.adsRemoved);
        // Set after the preload is ready, so the adapter fails at the show and not for want of an
        // ad.
        admob.throwOn = c.throwOn;
        SentEvents sent(run);

        std::vector<bool> closed;
        // Two shows are asked for back to back, one by callback and one by task. When the ad can
        // show, one reaches the network: the callback waits for the close and gets true, the task
        // gets false. When it cannot, both get false and the overlay must still come down, even
        // after the adapter has thrown.
        run.Manager().ShowReward("Common_Reward", [&](bool value) { closed.push_back(value); });
        auto task = run.Manager().ShowRewardAsync("Common_Reward");
        run.Run().Advance(1.0);
        EXPECT_EQ(admob.rewarded->log.showTimes.size(), c.shows ? 1u : 0u);
        if (c.shows) {
            admob.rewarded->SdkClosed();
            run.Frames(2);
            EXPECT_EQ(closed, std::vector<bool>{true});
            EXPECT_TRUE(task.IsDone());  // the second show found the ad showing
            EXPECT_FALSE(task.Result());
        } else {
            EXPECT_EQ(closed, std::vector<bool>{false});
            ASSERT_TRUE(task.IsDone());
            EXPECT_FALSE(task.Result());
        }
        EXPECT_EQ(OverlayDepth(), 0);
        // Tells where a show was stopped. A placement switched off is refused before the request
        // event goes out, whereas a throwing adapter is reached after it, so that case still
        // counts a request.
        EXPECT_EQ(sent.Count("requested_ad_rewarded") > 0, c.requested);
    }
}

// ---- app-open ----

TEST(AdsManagerRoads, AnAppOpenShowGoesStraightToTheNetworkWithItsRequestEvents) {
    ManagerRun run({Placements()});
    run.Network(AdsNetwork::Admob, true, false, kFullScreen);
    ASSERT_EQ(run.Start(), true);
    FakeAdapter& admob = *run.adapters[0];
    ASSERT_TRUE(run.FramesUntil([&] { return admob.HasAdReady(AdFormat::OpenAd); }));
    SentEvents sent(run);
    int requested = 0;
    auto r = Hub::OpenAd().OnOpenAdRequested.Subscribe([&] { ++requested; });

    std::vector<bool> closed;
    run.Manager().ShowOpenAd("App_Resume_Ad", [&](bool value) { closed.push_back(value); });
    // Checked right after the call, with no frame in between: unlike a rewarded show, this one
    // reaches the port synchronously.
    EXPECT_EQ(admob.openAd->log.showTimes.size(), 1u);  // no overlay, no wait
    EXPECT_EQ(OverlayDepth(), 0);
    EXPECT_EQ(requested, 1);
    run.Frames(1);
    // One show sends two differently named analytics events, each once. The frame before gives
    // them time to be sent.
    EXPECT_EQ(sent.Count("requested_ad_openAd"), 1);
    EXPECT_EQ(sent.Count("requested_ad_open_ads"), 1);
    admob.openAd->SdkClosed();
    run.Frames(2);
    EXPECT_EQ(closed, std::vector<bool>{true});
}

TEST(AdsManagerRoads, AnAppOpenShowIsRefusedWhileAFullScreenAdShowsOrItsPlacementIsOff) {
    const struct {
        const char* what;
        std::vector<std::string> hidden;
        AdFormat showing;  // OpenAd: nothing else shows
    } cases[] = {
        {"interstitial showing", {}, AdFormat::Interstitial},
        {"rewarded showing", {}, AdFormat::Rewarded},
        {"placement off", {"App_Resume_Ad"}, AdFormat::OpenAd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManagerRun run({Placements(c.hidden)});
        // Without a minimum overlay time the interstitial or rewarded ad comes up quickly, which
        // is all that this test needs from it.
        run.overlaySeconds = 0.0f;
        run.Network(AdsNetwork::Admob, true, false, kFullScreen);
        ASSERT_EQ(run.Start(), true);
        FakeAdapter& admob = *run.adapters[0];
        // All three formats must be ready first; otherwise the later refusal could come from a
        // missing app-open ad instead of the rule under test.
        ASSERT_TRUE(run.FramesUntil([&] {
            return admob.HasAdReady(AdFormat::OpenAd) && admob.HasAdReady(AdFormat::Rewarded) &&
                   admob.HasAdReady(AdFormat::Interstitial);
        }));
        if (c.showing == AdFormat::Interstitial) run.Manager().ShowInterstitial("Common_Inter", {});
        if (c.showing == AdFormat::Rewarded) run.Manager().ShowReward("Common_Reward", {});
        if (c.showing != AdFormat::OpenAd)
            ASSERT_TRUE(run.FramesUntil([&] { return run.Manager().IsAdShowing(c.showing); }));
        int requested = 0;
        auto r = Hub::OpenAd().OnOpenAdRequested.Subscribe([&] { ++requested; });
        std::vector<bool> closed;
        run.Manager().ShowOpenAd("App_Resume_Ad", [&](bool value) { closed.push_back(value); });
        auto task = run.Manager().ShowOpenAdAsync("App_Resume_Ad");
        // The refusal is immediate in both forms: the callback has run and the task is done before
        // a frame passes. It also comes before the request event, so requested stays 0.
        EXPECT_EQ(closed, std::vector<bool>{false});
        ASSERT_TRUE(task.IsDone());
        EXPECT_FALSE(task.Result());
        EXPECT_EQ(requested, 0);
        EXPECT_TRUE(admob.openAd->log.showTimes.empty());
    }
}

TEST(AdsManagerRoads, AnAppOpenShowLetsTheAdaptersErrorThrough) {
    ManagerRun run({Placements()});
    run.Network(AdsNetwork::Admob, true, false, kFullScreen);
    ASSERT_EQ(run.Start(), true);
    run.adapters[0]->throwOn = "ShowOpenAd";
    // Unlike the rewarded road, which turns an adapter's exception into false, this one passes it
    // on. The callback form throws at the call; the task form returns a finished task that throws
    // when Result() is read. A caller has to be ready for both.
    EXPECT_THROW(run.Manager().ShowOpenAd("App_Resume_Ad", {}), std::runtime_error);
    auto task = run.Manager().ShowOpenAdAsync("App_Resume_Ad");
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

// ---- banners ----

TEST(AdsManagerRoads, TheBannerRoadSwitchesTheBackdropAndReachesEveryAdapter) {
    ManagerRun run({Placements()});
    const std::vector<AdFormat> formats = {AdFormat::Banner, AdFormat::Interstitial};
    run.Network(AdsNetwork::Admob, true, false, formats);
    run.Network(AdsNetwork::Max, true, false, formats);
    ads::TrevikAdsManager& manager = run.Manager();
    // The backdrop: an image under a canvas beside the manager.
    engine::Renderer::Current().SetScreenSize({1080, 1920});
    engine::Object& canvasObject = run.Run().GetWorld().CreateObject("canvas");
    canvasObject.AddComponent<engine::RectTransform>().Stretch();
    canvasObject.AddComponent<engine::Canvas>();
    engine::Object& imageObject = run.Run().GetWorld().CreateObject("backdrop");
    imageObject.SetParent(&canvasObject, false);
    auto& rect = imageObject.AddComponent<engine::RectTransform>();
    // The setting sits on the canvas object and the image on its child, so rect is the child's
    // transform, the one whose pivot moves. The manager gets its handle before start-up.
    auto& backdrop = canvasObject.AddComponent<ads::BannerBackgroundSetting>();
    backdrop._bannerBackgroundImage = engine::Handle<engine::Image>(&imageObject.AddComponent<engine::Image>());
    manager._bannerBackground = engine::Handle<ads::BannerBackgroundSetting>(&backdrop);
    ASSERT_EQ(run.Start(), true);
    FakeAdapter& admob = *run.adapters[0];
    FakeAdapter& max = *run.adapters[1];

    const auto show = [&](BannerPosition position) {
        manager.ShowBanner("Common_Banner", false, BannerSize::Adaptive, position);
    };
    // The steps build on each other: banner state, the adapter's failure switches and the strip's
    // position carry over from one row to the next, so rows cannot be reordered or removed alone.
    // pivotY is compared only in rows where the backdrop is on; elsewhere its value is not
    // checked.
    const struct {
        const char* what;
        std::function<void()> step;
        bool backdropOn;
        float pivotY;  // where the strip hangs: 0 at the bottom edge, 1 at the top
    } steps[] = {
        {"shown at the top", [&] { show(BannerPosition::Top); }, true, 1.0f},
        {"destroyed",  // the backdrop is the caller's to switch; the next banner fails to load
         [&] {
             // The answer changes before the destroy because a new banner is loaded after it. In
             // the other order that load could still succeed, and the next step would have a
             // banner to show.
             admob.banner->answer = Answer::Fail;
             manager.DestroyBanner();
         },
         true, 1.0f},
        {"no banner to show", [&] { show(BannerPosition::Bottom); }, true, 1.0f},
        {"adapter throws",
         [&] {
             admob.throwOn = "ShowBanner";
             show(BannerPosition::Bottom);
         },
         false, 1.0f},
        {"shown at the bottom",
         [&] {
             admob.throwOn.clear();
             admob.banner->answer = Answer::Ad;
             run.Run().Advance(70.0);  // the failed reloads run out
             show(BannerPosition::Bottom);
         },
         true, 0.0f},
        {"ads removed", [&] { manager.SetRemoveAd(true); }, true, 0.0f},
        {"blocked", [&] { show(BannerPosition::Top); }, false, 0.0f},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        run.Run().Advance(0.5);
        EXPECT_EQ(backdrop.IsBackgroundShow(), s.backdropOn);
        if (s.backdropOn) EXPECT_FLOAT_EQ(rect.Pivot().y, s.pivotY);
    }
    // Placements of the config go to their network's adapter; hides and destroys go to every adapter.
    EXPECT_EQ(admob.viewCalls,
              (std::vector<std::string>{"ShowBanner Common_Banner", "DestroyAd Banner", "ShowBanner Common_Banner",
                                        "ShowBanner Common_Banner", "ShowBanner Common_Banner", "HideBanner"}));
    EXPECT_EQ(max.viewCalls, (std::vector<std::string>{"DestroyAd Banner", "HideBanner"}));
    const std::vector<std::string>& calls = admob.banner->log.calls;
    // One destroy, from DestroyBanner, and a hide as the last call: removing ads hides the banner
    // and does not destroy it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "destroy admob-banner"), 1);
    EXPECT_EQ(calls.back(), "hide admob-banner");
}

// ---- native overlay and MREC ----

TEST(AdsManagerRoads, NativeOverlaysGoToTheAdmobAdapterAndMrecsToTheMaxOne) {
    ManagerRun run({Placements()});
    run.Network(AdsNetwork::Admob, true, false, {AdFormat::Interstitial, AdFormat::NativeOverlay});
    run.Network(AdsNetwork::Max, true);
    ASSERT_EQ(run.Start(), true);
    ads::TrevikAdsManager& manager = run.Manager();
    FakeAdapter& admob = *run.adapters[0];
    FakeAdapter& max = *run.adapters[1];
    SentEvents sent(run);
    int requested = 0;
    auto r = Hub::NativeOverlay().OnNativeOverlayRequested.Subscribe([&] { ++requested; });

    // The adapter is picked by the kind of view, not by the placement's network.
    // Common_Native_Banner is configured for AdMob, and still the MREC rows that name it must land
    // on MAX. An empty call name means that the adapter must see nothing; comparing whole lists
    // also catches doubled calls.
    const struct {
        const char* what;
        std::function<void()> call;
        std::string admobCall, maxCall;
        int requests;  // request events of the call
    } cases[] = {
        {"load overlay", [&] { manager.LoadNativeOverlay("Common_Native_Banner", 1, AdViewPosition::Top, 2, 3); },
         "LoadNativeOverlay", "", 0},
        {"show overlay", [&] { manager.ShowNativeOverlay("Common_Native_Banner"); },
         "ShowNativeOverlay Common_Native_Banner", "", 1},
        {"hide overlay", [&] { manager.HideNativeOverlay(); }, "HideNativeOverlay", "", 0},
        {"destroy overlay", [&] { manager.DestroyNativeOverlay(); }, "DestroyNativeOverlay", "", 0},
        {"load MREC", [&] { manager.LoadMrec("Common_Native_Banner", BannerSize::Banner, AdViewPosition::TopLeft); },
         "", "LoadMrec", 0},
        {"show MREC", [&] { manager.ShowMrec("Common_Native_Banner"); }, "", "ShowMrec", 0},
        {"hide MREC", [&] { manager.HideMrec("Common_Native_Banner"); }, "", "HideMrec", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        admob.viewCalls.clear();
        max.viewCalls.clear();
        // Everything recorded is cleared before each call, so a count or a call left from the row
        // before cannot satisfy this one.
        requested = 0;
        sent.names.clear();
        c.call();
        run.Frames(1);
        EXPECT_EQ(admob.viewCalls,
                  c.admobCall.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.admobCall});
        EXPECT_EQ(max.viewCalls, c.maxCall.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.maxCall});
        EXPECT_EQ(requested, c.requests);
        EXPECT_EQ(sent.Count("requested_ad_native_overlay"), 2 * c.requests);  // the manager's and the tracking's
    }

    // What the requests carried.
    manager.LoadNativeOverlay("Common_Native_Banner", 1, AdViewPosition::Top, 2, 3);
    ASSERT_TRUE(admob.overlayRequest);
    EXPECT_EQ(admob.overlayRequest->Network(), AdsNetwork::Admob);
    EXPECT_EQ(admob.overlayRequest->PlacementId(), "Common_Native_Banner");
    EXPECT_EQ(std::make_tuple(admob.overlayRequest->NativeTemplateId, admob.overlayRequest->Position,
                              admob.overlayRequest->AdChoicesPlacement, admob.overlayRequest->MediaAspectRatio),
              std::make_tuple(1, AdViewPosition::Top, 2, 3));
    manager.LoadNativeOverlay("", 0, AdViewPosition::Bottom, 0, 0);  // the network's first overlay placement
    EXPECT_EQ(admob.overlayRequest->PlacementId(), "Common_Native_Banner");
    manager.LoadMrec("Common_Native_Banner", BannerSize::Banner, AdViewPosition::TopLeft);
    ASSERT_TRUE(max.mrecRequest);
    EXPECT_EQ(max.mrecRequest->Network(), AdsNetwork::Max);
    EXPECT_EQ(max.mrecRequest->PlacementId(), "Common_Native_Banner");
    EXPECT_EQ(max.mrecRequest->BannerSize, BannerSize::Banner);
    EXPECT_EQ(max.mrecRequest->AdViewPosition, AdViewPosition::TopLeft);
    // The show sends a request of its own and does not reuse the one from LoadMrec: size and
    // position change from Banner and TopLeft to Adaptive and Bottom. It also passes no callback
    // to the adapter.
    manager.ShowMrec("Common_Native_Banner");
    EXPECT_EQ(max.mrecRequest->BannerSize, BannerSize::Adaptive);
    EXPECT_EQ(max.mrecRequest->AdViewPosition, AdViewPosition::Bottom);
    EXPECT_FALSE(max.mrecShowHadCallback);

    // The awaited overlay show: the adapter's answer, or false when blocked.
    for (const bool shows : {true, false}) {
        admob.overlayShows = shows;
        // This overload takes the template and position as well and returns a task, which is
        // already done when the call returns and carries the adapter's own answer.
        auto task = manager.ShowNativeOverlay("Common_Native_Banner", 1, AdViewPosition::Bottom, 0, 0);
        ASSERT_TRUE(task.IsDone());
        EXPECT_EQ(task.Result(), shows);
    }
    admob.overlayShows = true;
    // Removing ads blocks loads as well as shows, for both kinds of view. The logs are cleared
    // after SetRemoveAd, so what it sends to the adapters itself is not counted. The awaited show
    // must still finish with false, or its caller would wait forever.
    manager.SetRemoveAd(true);
    admob.viewCalls.clear();
    max.viewCalls.clear();
    auto blocked = manager.ShowNativeOverlay("Common_Native_Banner", 1, AdViewPosition::Bottom, 0, 0);
    ASSERT_TRUE(blocked.IsDone());
    EXPECT_FALSE(blocked.Result());
    manager.ShowNativeOverlay("Common_Native_Banner");
    manager.LoadNativeOverlay("Common_Native_Banner", 1, AdViewPosition::Top, 2, 3);
    manager.LoadMrec("Common_Native_Banner", BannerSize::Banner, AdViewPosition::TopLeft);
    manager.ShowMrec("Common_Native_Banner");
    EXPECT_TRUE(admob.viewCalls.empty());
    EXPECT_TRUE(max.viewCalls.empty());
}

TEST(AdsManagerRoads, WithoutTheirNetworksAdapterTheViewRoadsDoNothing) {
    // Each pass registers one network and makes the same calls for both kinds of view. Calls for
    // the absent adapter must neither throw nor stray to the other one.
    for (const AdsNetwork only : {AdsNetwork::Admob, AdsNetwork::Max}) {
        SCOPED_TRACE(only == AdsNetwork::Admob ? "AdMob only" : "MAX only");
        ManagerRun run({Placements()});
        run.Network(only, true);
        ASSERT_EQ(run.Start(), true);
        ads::TrevikAdsManager& manager = run.Manager();
        FakeAdapter& adapter = *run.adapters[0];
        manager.LoadNativeOverlay("Common_Native_Banner", 1, AdViewPosition::Top, 2, 3);
        manager.ShowNativeOverlay("Common_Native_Banner");
        auto task = manager.ShowNativeOverlay("Common_Native_Banner", 1, AdViewPosition::Bottom, 0, 0);
        manager.HideNativeOverlay();
        manager.LoadMrec("Common_Native_Banner", BannerSize::Banner, AdViewPosition::TopLeft);
        manager.ShowMrec("Common_Native_Banner");
        manager.HideMrec("Common_Native_Banner");
        ASSERT_TRUE(task.IsDone());
        // The task finishes even when no adapter can take the overlay; with MAX alone its result
        // is false.
        EXPECT_EQ(task.Result(), only == AdsNetwork::Admob);
        const std::vector<std::string> overlay = {"LoadNativeOverlay", "ShowNativeOverlay Common_Native_Banner",
                                                  "ShowNativeOverlay Common_Native_Banner with request",
                                                  "HideNativeOverlay"};
        const std::vector<std::string> mrec = {"LoadMrec", "ShowMrec", "HideMrec"};
        EXPECT_EQ(adapter.viewCalls, only == AdsNetwork::Admob ? overlay : mrec);
    }
}

// ---- the splash ad ----

TEST(AdsManagerRoads, TheSplashAdWaitsForItsLaunchAndHoldsStartUpUntilItCloses) {
    // The launch number is storedSessions + 1 and is compared with sessionsBefore. With a gate of
    // 2, a stored 0 makes this launch 1, so the ad is spared; a stored 1 makes it launch 2, so it
    // shows. With no gate configured even the first launch shows it. If the open-ad placement is
    // off, the splash interstitial takes over, and with both off start-up goes on without a show.
    const struct {
        const char* what;
        std::optional<int> sessionsBefore;  // "session_before_first_openAd"
        int storedSessions;                 // launches counted before this one
        std::vector<std::string> hidden;
        const char* splash;  // the network show, or null for none
    } cases[] = {
        {"first launch spared", 2, 0, {}, nullptr},
        {"second launch", 2, 1, {}, "show admob-openad"},
        {"no gate", std::nullopt, 0, {}, "show admob-openad"},
        {"open-ad placement off", 2, 5, {"Splash_Open_Ad"}, "show admob-interstitial"},
        {"both placements off", std::nullopt, 0, {"Splash_Open_Ad", "Splash_Inter"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Config config = {
            Placements(c.hidden), {"splash_open_ad", "Splash_Open_Ad"}, {"splash_inter_ad", "Splash_Inter"}};
        if (c.sessionsBefore) config.push_back({"session_before_first_openAd", std::to_string(*c.sessionsBefore)});
        ManagerRun run(config, [&](engine::Preferences& prefs) { prefs.SetInt("SessionCount", c.storedSessions); });
        run.Network(AdsNetwork::Admob, true, false, kFullScreen);
        SentEvents sent(run);
        // Initialize is called directly so that the test can act while start-up is still pending;
        // the ad that holds it up has to be closed from here. sent was created first and so hears
        // events from the very beginning.
        run.Manager().Initialize([&](bool success) { run.started.push_back(success); });
        ASSERT_TRUE(run.FramesUntil([&] { return !run.adapters.empty(); }));
        FakeAdapter& admob = *run.adapters[0];
        // Gathers the show calls of both ports, app-open first, then interstitial. The order
        // between the two ports is lost, but the list is compared with at most one entry. rfind
        // with position 0 tests for a prefix, which leaves out loads and other calls.
        const auto shows = [&] {
            std::vector<std::string> all;
            for (const auto* log : {&admob.openAd->log, &admob.inter->log})
                for (const std::string& call : log->calls)
                    if (call.rfind("show ", 0) == 0) all.push_back(call);
            return all;
        };
        if (c.splash) {
            ASSERT_TRUE(run.FramesUntil([&] { return !shows().empty(); }));
            EXPECT_EQ(shows(), std::vector<std::string>{c.splash});
            run.Frames(30);
            EXPECT_TRUE(run.started.empty());  // start-up waits for the close
            EXPECT_EQ(OverlayDepth(), 0);
            // Which port is showing depends on the case, so both are asked. Closing the ad is what
            // releases start-up.
            if (admob.openAd->IsAdShowing()) admob.openAd->SdkClosed();
            if (admob.inter->IsAdShowing()) admob.inter->SdkClosed();
        }
        ASSERT_TRUE(run.FramesUntil([&] { return !run.started.empty(); }));
        EXPECT_EQ(run.started, std::vector<bool>{true});
        run.Frames(10);
        // Counted again after ten more frames, so that a second splash show after start-up would
        // be noticed.
        EXPECT_EQ(shows().size(), c.splash ? 1u : 0u);
        EXPECT_EQ(run.Manager().GetGameSession(), c.storedSessions + 1);
        for (const std::string& name : sent.names)  // the splash asks for no show of its own
            EXPECT_EQ(name.rfind("requested_ad_", 0), std::string::npos) << name;
    }
}

TEST(AdsManagerRoads, ASplashAdThatCannotLoadLetsStartUpGoOnWithoutAShow) {
    ManagerRun run({Placements(), {"splash_open_ad", "Splash_Open_Ad"}});
    run.Network(AdsNetwork::Admob, true, false, kFullScreen);
    // The hook sets the answer as the adapter is made; waiting until the test can see the adapter
    // could be too late for the first load.
    run.onMade = [](FakeAdapter& adapter) { adapter.openAd->answer = Answer::Fail; };
    run.Run().GetClock().SetTimeScale(0.0f);
    run.Manager().Initialize([&](bool success) { run.started.push_back(success); });
    ASSERT_TRUE(run.FramesUntil([&] { return !run.adapters.empty(); }));
    FakeAdapter& admob = *run.adapters[0];
    const double asked = run.Run().GetClock().RealTime();
    // The larger frame limit is needed because start-up reports only after the failed reloads have
    // run out, close to a minute later. The splash failure does not fail start-up: the answer is
    // still true.
    ASSERT_TRUE(run.FramesUntil([&] { return !run.started.empty(); }, 70 * 60));
    EXPECT_EQ(run.started, std::vector<bool>{true});
    // The load's own reload chain ran out first (its back-off goes on at time scale 0); nothing was shown.
    EXPECT_GE(run.Run().GetClock().RealTime() - asked, 59.0);
    // Six loads were asked for: the first one and five reloads.
    EXPECT_EQ(admob.openAd->log.loadIds.size(), 6u);
    EXPECT_TRUE(admob.openAd->log.showTimes.empty());
}

// ---- app-resume ads ----

/// A started manager with ready full-screen ads and an armed resume handle, past its cooldown unless asked not to.
struct ResumeRun {
    // beforeStart runs after the manager exists but before start-up, so a test can act on a resume
    // handle that is not armed yet. formats limits what the network offers; without OpenAd there
    // may be no app-open port, and the helpers below allow for that.
    explicit ResumeRun(Config config = {Placements()}, std::function<void(ManagerRun&)> beforeStart = {},
                       std::vector<AdFormat> formats = kFullScreen)
        : run(std::move(config)) {
        run.overlaySeconds = 0.0f;
        run.Network(AdsNetwork::Admob, true, false, std::move(formats));
        run.Manager();
        if (beforeStart) beforeStart(run);
        // The result is kept in a field because gtest's fatal assertions cannot be used in a
        // constructor; tests check it themselves before going on.
        started = run.Start() == true;
        // Taken right after start-up and used as the start of the cooldown.
        armedAt = run.Run().GetClock().RealTime();
        run.Run().GetClock().SetTimeScale(0.0f);  // resume ads and their cooldown do not depend on game time
    }
    FakeAdapter& Admob() { return *run.adapters[0]; }
    bool Ready() {
        return run.FramesUntil([&] {
            // Formats without a port are passed over; waiting for an ad that the network does not
            // offer would use up the frame limit and fail.
            for (const AdFormat format : kFullScreen)
                if (Admob().PortOf(format) && !Admob().HasAdReady(format)) return false;
            return true;
        });
    }
    /// Comes back from the background; whether an app-open ad was shown (it is closed again).
    bool Return() {
        // A show is recognised by the port's log growing across the return. After one, the ad is
        // closed and the next must be ready, so that a following return is decided by skips and
        // not by a missing ad.
        const size_t before = Admob().openAd ? Admob().openAd->log.showTimes.size() : 0;
        run.LeaveAndReturn();
        if (!Admob().openAd || Admob().openAd->log.showTimes.size() == before) return false;
        Admob().openAd->SdkClosed();
        run.Frames(2);
        EXPECT_TRUE(Ready());
        return true;
    }

    ManagerRun run;
    bool started = false;
    double armedAt = 0.0;
};

TEST(AdsManagerRoads, ResumesPassOverOneSkipEachBeforeAnAppOpenAdShows) {
    // Skips add up, and each return uses one. A displayed interstitial counts one; a rewarded ad
    // displayed and clicked twice counts 1 + 2 = 3, so three returns pass before an ad shows on
    // the fourth. A click on an app-open ad counts one as well.
    const struct {
        const char* what;
        std::function<void(ResumeRun&)> before;  // after the cooldown, before the returns
        std::vector<bool> shows;                 // per return
    } cases[] = {
        {"no skip", [](ResumeRun&) {}, {true, true}},
        {"two blocked", [](ResumeRun& r) { r.run.Manager().BlockResumeAdNextShow(2); }, {false, false, true}},
        {"interstitial displayed",
         [](ResumeRun& r) {
             r.run.Manager().ShowInterstitial("Common_Inter", {});
             r.run.FramesUntil([&] { return r.Admob().inter->IsAdShowing(); });
             r.Admob().inter->SdkShown();
             r.Admob().inter->SdkClosed();
         },
         {false, true}},
        {"rewarded clicked twice and displayed",
         [](ResumeRun& r) {
             r.run.Manager().ShowReward("Common_Reward", {});
             r.run.FramesUntil([&] { return r.Admob().rewarded->IsAdShowing(); });
             r.Admob().rewarded->SdkShown();
             r.Admob().rewarded->SdkClicked();
             r.Admob().rewarded->SdkClicked();
             r.Admob().rewarded->SdkClosed();
         },
         {false, false, false, true}},
        {"app-open ad clicked",
         [](ResumeRun& r) {
             r.run.Manager().ShowOpenAd("App_Resume_Ad", {});
             r.Admob().openAd->SdkClicked();
             r.Admob().openAd->SdkClosed();
         },
         {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResumeRun r;
        ASSERT_TRUE(r.started);
        r.run.Run().Advance(5.1);  // past the resume cooldown
        ASSERT_TRUE(r.Ready());
        c.before(r);
        r.run.Frames(2);
        // The shows made in before use up preloaded ads, so readiness is awaited again. Without
        // it, a return with no ad to show would look like a skip.
        ASSERT_TRUE(r.Ready());
        std::vector<bool> shows;
        for (size_t i = 0; i < c.shows.size(); ++i)
            shows.push_back(r.Return());
        EXPECT_EQ(shows, c.shows);
        // The rows end with the count at 0, so skips are used up exactly and do not go below zero
        // on a return that shows.
        EXPECT_EQ(r.run.resume->BlockNextShowCount, 0);
    }
}

TEST(AdsManagerRoads, SkipsCountedBeforeArmingWaitForTheFirstReturnsAfterIt) {
    ResumeRun r({Placements()}, [](ManagerRun& run) {
        // This skip is counted while the handle is not armed, and the return right after must not
        // use it. The count is still 1 after start-up, so the first later return is passed over
        // and the second shows.
        run.Manager().BlockResumeAdNextShow(1);
        run.LeaveAndReturn();  // not armed yet: nothing used, nothing shown
    });
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.run.resume->BlockNextShowCount, 1);
    r.run.Run().Advance(5.1);  // past the resume cooldown
    ASSERT_TRUE(r.Ready());
    EXPECT_FALSE(r.Return());
    EXPECT_TRUE(r.Return());
}

TEST(AdsManagerRoads, NoResumeAdShowsWithinTheCooldownAfterArming) {
    const struct {
        const char* what;
        std::optional<std::string> cooldown;  // "app_resume_cooldown"
        double seconds;
    } cases[] = {
        {"default", std::nullopt, 5.0},
        {"configured", "2", 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Config config = {Placements()};
        if (c.cooldown) config.push_back({"app_resume_cooldown", *c.cooldown});
        ResumeRun r(config);
        ASSERT_TRUE(r.started);
        ASSERT_TRUE(r.Ready());
        // Waiting for the ads has already used part of the cooldown, so the time since arming is
        // subtracted. For 5 s with 0.5 s gone, 4.4 s are added, which lands at 4.9 s, 0.1 s too
        // early for a show. The further 0.15 s then crosses the limit; with the configured 2 s the
        // two points are 1.9 s and 2.05 s.
        r.run.Run().Advance(c.seconds - 0.1 - (r.run.Run().GetClock().RealTime() - r.armedAt));
        EXPECT_FALSE(r.Return());
        EXPECT_EQ(r.run.resume->BlockNextShowCount, 0);  // a return held back spends no skip
        r.run.Run().Advance(0.15);
        EXPECT_TRUE(r.Return());
    }
}

TEST(AdsManagerRoads, TheResumeAdsPlacementIsConfiguredOrTheNetworksFirstAppOpenOne) {
    // A configured id wins; otherwise the first app-open placement in list order is taken, here
    // App_Resume_Ad ahead of Splash_Open_Ad. Switching that placement off does not move the choice
    // to the next one: the id stays and nothing shows. With no app-open format the id is empty,
    // and returns are harmless.
    const struct {
        const char* what;
        std::optional<std::string> configured;  // "app_resume_ad"
        std::vector<std::string> hidden;
        std::vector<AdFormat> formats;
        std::string placement;
        bool shows;
    } cases[] = {
        {"configured", "Splash_Open_Ad", {}, kFullScreen, "Splash_Open_Ad", true},
        {"network's first", std::nullopt, {}, kFullScreen, "App_Resume_Ad", true},
        {"placement off", std::nullopt, {"App_Resume_Ad"}, kFullScreen, "App_Resume_Ad", false},
        {"no app-open placement", std::nullopt, {}, {AdFormat::Interstitial}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Config config = {Placements(c.hidden)};
        if (c.configured) config.push_back({"app_resume_ad", *c.configured});
        ResumeRun r(config, {}, c.formats);
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.run.resume->PlacementId, c.placement);
        r.run.Run().Advance(5.1);  // past the resume cooldown
        ASSERT_TRUE(r.Ready());
        SentEvents sent(r.run);
        EXPECT_EQ(r.Return(), c.shows);
        r.run.Frames(1);
        // Unlike the splash ad, a resume ad does send a request event, once for the show; a return
        // that shows nothing sends none.
        EXPECT_EQ(sent.Count("requested_ad_openAd"), c.shows ? 1 : 0);
        EXPECT_EQ(r.run.resume->BlockNextShowCount, 0);
    }
}

}  // namespace
