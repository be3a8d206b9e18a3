#include "ads/networks/admob/admob_native_overlay.h"

#include <gmock/gmock.h>

#include "admob_run.h"
#include "ads/core/manager/view_ad_request_args.h"

namespace {

using namespace admob_test;
using ads::AdFormat;
using ads::AdViewPosition;
using sdk::AdLayout;
using sdk::AdScript;
using sdk::Outcome;
using testing::ElementsAre;

std::shared_ptr<const ads::NativeOverlayRequestArgs> Request(int templateId,
                                                             AdViewPosition position = AdViewPosition::Bottom) {
    return std::make_shared<ads::NativeOverlayRequestArgs>(ads::AdsNetwork::Admob, templateId, position, 0, 1);
}

struct Overlay {
    AdmobRun run;
    ads::AdmobNativeOverlay port{Setting({.format = AdFormat::NativeOverlay})};

    Overlay() { run.Listen(AdFormat::NativeOverlay); }
    void LoadAndShow(std::shared_ptr<const ads::NativeOverlayRequestArgs> request, ads::AdClosedCallback done = {}) {
        port.Load(std::move(request));
        ASSERT_TRUE(run.FramesUntil([&] { return port.HasReadyAd(); }));
        port.Show("Common_Native_Banner", std::move(done));
        run.Frames(3);
    }
};

// Template 1 renders "medium", every other one "small"; Center sits at the bottom edge, TopLeft in that corner.
TEST(AdmobNativeOverlay, TheTemplateAndThePlaceComeFromTheRequest) {
    const struct {
        int templateId;
        AdViewPosition position;
        AdLayout layout;
        bool top, left;
    } cases[] = {
        {1, AdViewPosition::Bottom, AdLayout::NativeMedium, false, false},
        {0, AdViewPosition::Center, AdLayout::NativeSmall, false, false},
        {2, AdViewPosition::TopLeft, AdLayout::NativeSmall, true, true},
    };
    for (const auto& c : cases) {
        Overlay overlay;
        overlay.LoadAndShow(Request(c.templateId, c.position));
        const auto panels = overlay.run.Panels();
        ASSERT_EQ(panels.size(), 1u) << c.templateId;
        EXPECT_EQ(panels[0].layout, c.layout) << c.templateId;
        EXPECT_EQ(panels[0].screen.y == 0.0f, c.top) << c.templateId;
        EXPECT_EQ(panels[0].screen.y + panels[0].screen.height == 960.0f, !c.top) << c.templateId;
        EXPECT_EQ(panels[0].screen.x == 0.0f, c.left || c.layout == AdLayout::NativeSmall) << c.templateId;
        EXPECT_EQ(ads::AdmobNativeOverlay::TemplateStyleFor(Request(c.templateId).get()).CallToActionText,
                  ads::AdmobNativeOverlay::CallToActionTextStyle);
    }
    EXPECT_EQ(ads::AdmobNativeOverlay::TemplateStyleFor(nullptr).TemplateId, "small");
}

// Hidden, the overlay stays cached: showing it again puts the same ad back with no load. Its impression and its
// payment are reported with the shown ad.
TEST(AdmobNativeOverlay, HideThenShowLoadsNothing) {
    Overlay overlay;
    overlay.run.Script("NativeOverlay", {AdScript{.micros = 90}});
    overlay.LoadAndShow(Request(0));
    overlay.port.HideNativeOverlay();
    overlay.run.Frames(2);
    EXPECT_TRUE(overlay.run.Panels().empty());
    overlay.port.Show("Common_Native_Banner", {});
    overlay.run.Frames(2);
    EXPECT_EQ(overlay.run.Panels().size(), 1u);
    EXPECT_EQ(overlay.run.Count("NativeOverlay load"), 1);
    EXPECT_THAT(overlay.run.HubNames(), ElementsAre("Loaded", "Displayed", "Paid"));
    const HubEvent* paid = overlay.run.Find("Paid");
    EXPECT_EQ(paid->rev->RevenueMicros, 90.0);
    EXPECT_EQ(paid->rev->AdUnitId, "admob-nativeoverlay");
    EXPECT_EQ(paid->ad->PlacementId(), "Common_Native_Banner");
    EXPECT_EQ(paid->ad->ConfirmRev, paid->rev);
}

// Destroying a shown overlay reports one Closed with that ad and its confirmed revenue, while the show's callback
// hears false; destroying one that was never shown reports nothing. Nothing reloads.
TEST(AdmobNativeOverlay, DestroyReportsOneCloseOnlyWhenShown) {
    {
        Overlay overlay;
        overlay.run.Script("NativeOverlay", {AdScript{.micros = 5}});
        Answers answers;
        overlay.LoadAndShow(Request(1), answers.Callback());
        overlay.port.DestroyNativeOverlay();
        overlay.run.Frames(5);
        EXPECT_THAT(answers.values, ElementsAre(false));
        EXPECT_THAT(overlay.run.HubNames(), ElementsAre("Loaded", "Displayed", "Paid", "Closed"));
        const HubEvent* closed = overlay.run.Find("Closed");
        EXPECT_EQ(closed->rev, overlay.run.Find("Paid")->rev);
        EXPECT_TRUE(overlay.run.Panels().empty());
        EXPECT_EQ(overlay.port.CachedCount(), 0);
        EXPECT_EQ(overlay.run.Count("NativeOverlay load"), 1);
    }
    {
        Overlay overlay;
        overlay.port.Load(Request(0));
        ASSERT_TRUE(overlay.run.FramesUntil([&] { return overlay.port.HasReadyAd(); }));
        overlay.port.DestroyNativeOverlay();
        overlay.run.Frames(3);
        EXPECT_THAT(overlay.run.HubNames(), ElementsAre("Loaded"));
        EXPECT_EQ(overlay.port.CachedCount(), 0);
        EXPECT_EQ(overlay.run.Count("NativeOverlay destroy"), 1);
    }
}

// A second show while one shows answers false, and the overlay stays up.
TEST(AdmobNativeOverlay, ASecondShowAnswersFalse) {
    Overlay overlay;
    overlay.LoadAndShow(Request(0));
    Answers second;
    overlay.port.Show("Common_Native_Banner", second.Callback());
    overlay.run.Frames(2);
    EXPECT_THAT(second.values, ElementsAre(false));
    EXPECT_TRUE(overlay.port.IsAdShowing());
    EXPECT_EQ(overlay.run.Panels().size(), 1u);
}

// A failed first load reports attempt 1, the time since that attempt and the placement it was for.
TEST(AdmobNativeOverlay, AFailedLoadReportsItsAttempt) {
    Overlay overlay;
    overlay.run.Script("NativeOverlay", {AdScript{.load = Outcome::Fail, .loadSeconds = 0.5, .error = "no fill"}});
    overlay.port.Load(Request(0));
    ASSERT_TRUE(overlay.run.FramesUntil([&] { return !overlay.run.hub.empty(); }));
    const HubEvent& failed = overlay.run.hub.front();
    ASSERT_EQ(failed.name, "LoadFailed");
    EXPECT_EQ(failed.error->ErrorMessage, "no fill");
    EXPECT_EQ(failed.error->TryAttempts, 1);
    EXPECT_GE(failed.error->LoadedDuration, 0.5f);
    EXPECT_EQ(failed.error->PlacementId, "Common_Native_Banner");
    EXPECT_EQ(failed.error->AdUnitId, "admob-nativeoverlay");
    EXPECT_EQ(failed.error->Network, ads::AdsNetwork::Admob);
}

// An attempt that timed out answers while the overlay of its retry is on screen: the late ad is freed and dropped,
// and the one on screen stays.
TEST(AdmobNativeOverlay, ALateAnswerNeverReplacesTheOverlayOnScreen) {
    Overlay overlay;
    overlay.run.Script("NativeOverlay", {AdScript{.loadSeconds = 14.0}, AdScript{}});
    std::optional<bool> loaded;
    auto wait = AwaitInto(overlay.port.LoadAsync(Request(0)), &loaded);
    ASSERT_TRUE(overlay.run.FramesUntil([&] { return overlay.port.HasReadyAd(); }, 20 * kSecond));
    EXPECT_EQ(loaded, false) << "timed out before its retry filled";
    overlay.port.Show("Common_Native_Banner", {});
    overlay.run.Frames(2);
    const auto shown = overlay.port.HeldAd();
    ASSERT_TRUE(overlay.run.FramesUntil([&] { return overlay.run.Count("NativeOverlay loaded") == 2; }, 5 * kSecond));
    overlay.run.Frames(3);
    EXPECT_EQ(overlay.port.HeldAd(), shown);
    EXPECT_EQ(overlay.port.CachedCount(), 1);
    EXPECT_EQ(overlay.run.Count("NativeOverlay destroy"), 1);
    EXPECT_EQ(overlay.run.Panels().size(), 1u);
}

}  // namespace
