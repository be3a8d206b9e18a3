#include <gmock/gmock.h>

#include <any>

#include "ads/core/types/ads_manager_callbacks.h"
#include "max_run.h"

namespace {

using namespace max_test;
using ads::AdFormat;
using ads::AdsNetwork;
using ads::AdViewPosition;
using ads::BannerSize;
using sdk::AdScript;
using sdk::Outcome;
using testing::ElementsAre;
using Hub = ads::TrevikAdsManagerCallbacks;

std::shared_ptr<const ads::MrecRequestArgs> Mrec(AdViewPosition position = AdViewPosition::Bottom) {
    return std::make_shared<ads::MrecRequestArgs>(AdsNetwork::Max, "Common_Mrec", BannerSize::Adaptive, position);
}

/// An adapter with only the MRec port, and that port.
struct MrecRun : MaxRun {
    MaxAdapter adapter{SettingsFor({AdFormat::Mrec})};
    ads::MaxAds::MaxMrec& Port() { return dynamic_cast<ads::MaxAds::MaxMrec&>(*adapter.GetDiagnosticsPorts().at(0)); }
    ads::ShowStatus Status() { return std::any_cast<ads::ShowPortSnapshot>(Port().GetShowSnapshot()).Status; }
    /// Loads the MRec and waits for it.
    void Loaded() {
        adapter.LoadAd(Mrec());
        ASSERT_TRUE(FramesUntil([&] { return Port().HasReadyAd(); }));
    }
};

// The view is created (which loads it) at its place, muted; showing it puts it on screen but raises nothing: the SDK
// tells of an MRec on screen only when it expands.
TEST(MaxMrec, ALoadCreatesAMutedViewAndAShowPutsItOnScreenWithoutAnEvent) {
    MrecRun run;
    int requested = 0, displayed = 0;
    std::vector<double> paid;
    auto onRequested = Hub::Mrec().OnMrec_Requested.Subscribe([&] { ++requested; });
    auto onDisplayed = Hub::Mrec().OnMrec_DisplayedEvent.Subscribe([&](const auto&, const auto&) { ++displayed; });
    auto onPaid = Hub::Mrec().OnMrec_PaidEvent.Subscribe([&](const ads::AdInfoPtr& ad, const ads::AdRevenuePtr& rev) {
        paid.push_back(rev->RevenueMicros);
        EXPECT_EQ(ad->ConfirmRev, rev);
    });
    run.Stand().ads.formats["Mrec"] = {AdScript{.micros = 1200}};

    run.adapter.LoadAd(Mrec(AdViewPosition::Top));
    EXPECT_THAT(run.Calls(), ElementsAre("CreateMRec max-mrec 1", "SetMRecExtraParameter max-mrec mute_audio true"));
    EXPECT_EQ(requested, 1);
    ASSERT_TRUE(run.FramesUntil([&] { return run.Port().HasReadyAd(); }));
    EXPECT_TRUE(run.Panels().empty());  // a view stays hidden until shown

    std::vector<bool> closed;
    run.adapter.ShowAd(Mrec(AdViewPosition::Bottom), [&](bool value) { closed.push_back(value); });
    run.Frames(5);
    EXPECT_EQ(run.Calls().back(), "ShowMRec max-mrec");
    ASSERT_EQ(run.Panels().size(), 1u);
    EXPECT_EQ(run.Panels()[0].layout, sdk::AdLayout::Rectangle);
    EXPECT_LT(run.Panels()[0].screen.y, 200.0f);  // where it was created, not where the show asked
    EXPECT_EQ(displayed, 0);
    EXPECT_THAT(paid, ElementsAre(testing::DoubleEq(1200.0)));
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(run.Status(), ads::ShowStatus::Showing);
}

TEST(MaxMrec, RefreshingAndDestroyingTouchTheSdkOnlyForAShownView) {
    MrecRun run;
    // Nothing shown yet: a manual refresh, a hide and a destroy call nothing; auto-refresh takes the first unit.
    run.adapter.ManualRefresh(AdFormat::Mrec);
    run.adapter.HideMrec();
    run.adapter.DestroyAd(AdFormat::Mrec);
    EXPECT_TRUE(run.Calls().empty());
    run.adapter.ToggleAutoRefresh(AdFormat::Mrec, true);
    EXPECT_THAT(run.Calls(), ElementsAre("StartMRecAutoRefresh max-mrec"));

    run.Loaded();
    run.adapter.DestroyAd(AdFormat::Mrec);  // loaded, never shown
    EXPECT_TRUE(run.Port().HasReadyAd());
    std::vector<bool> closed;
    run.adapter.ShowAd(Mrec(), [&](bool value) { closed.push_back(value); });
    run.Calls().clear();
    run.adapter.ManualRefresh(AdFormat::Mrec);
    run.adapter.HideMrec();
    run.adapter.ManualRefresh(AdFormat::Mrec);  // hidden: nothing
    run.adapter.ToggleAutoRefresh(AdFormat::Mrec, false);
    EXPECT_THAT(run.Calls(), ElementsAre("LoadMRec max-mrec", "HideMRec max-mrec", "StopMRecAutoRefresh max-mrec"));
    EXPECT_EQ(run.Status(), ads::ShowStatus::Hidden);

    // The view goes first, then the close, whose next load makes a new view.
    run.Calls().clear();
    run.adapter.DestroyAd(AdFormat::Mrec);
    EXPECT_THAT(closed, ElementsAre(true));
    EXPECT_THAT(run.Calls(), ElementsAre("DestroyMRec max-mrec", "CreateMRec max-mrec 7",
                                         "SetMRecExtraParameter max-mrec mute_audio true"));
    ASSERT_TRUE(run.FramesUntil([&] { return run.Port().HasReadyAd(); }));
    EXPECT_TRUE(run.Panels().empty());
}

// The error carries the attempt that failed, read before the port schedules the next one.
TEST(MaxMrec, AFailedLoadReportsItsOwnAttemptAndNoPlacement) {
    MrecRun run;
    run.Stand().ads.formats["Mrec"] = {AdScript{.load = Outcome::Fail, .loadSeconds = 0.5, .error = "no fill"},
                                       AdScript{}};
    std::vector<ads::AdErrorPtr> errors;
    auto failed =
        Hub::Mrec().OnMrec_LoadedFailedEvent.Subscribe([&](const ads::AdErrorPtr& e) { errors.push_back(e); });

    run.adapter.LoadAd(Mrec());
    ASSERT_TRUE(run.FramesUntil([&] { return !errors.empty(); }));
    const ads::AdErrorArgs& error = *errors[0];
    EXPECT_EQ(error.TryAttempts, 1);
    EXPECT_NEAR(error.LoadedDuration, 0.5, 0.05);
    EXPECT_EQ(error.Format, AdFormat::Mrec);
    EXPECT_EQ(error.Network, AdsNetwork::Max);
    EXPECT_EQ(error.AdUnitId, "max-mrec");
    EXPECT_EQ(error.ErrorMessage, "no fill");
    EXPECT_EQ(error.PlacementId, "");
    ASSERT_TRUE(run.FramesUntil([&] { return run.Port().HasReadyAd(); }, 300));  // the retry, 2 s later
    EXPECT_EQ(errors.size(), 1u);
}

// A tap expands the view (displayed) and collapses it (closed): the MRec leaves the cache and the next one is
// created, hidden, until it is shown again.
TEST(MaxMrec, AClickIsReportedAsClickedDisplayedAndClosed) {
    MrecRun run;
    run.Stand().ads.formats["Mrec"] = {AdScript{.click = true}, AdScript{}};
    std::vector<std::string> heard;
    auto note = [&heard](const char* what) {
        return [&heard, what](const ads::AdInfoPtr& ad, const ads::AdRevenuePtr&) {
            heard.push_back(std::string(what) + " " + ad->PlacementId());
        };
    };
    auto clicked = Hub::Mrec().OnMrec_ClickedEvent.Subscribe(note("clicked"));
    auto displayed = Hub::Mrec().OnMrec_DisplayedEvent.Subscribe(note("displayed"));
    auto closedEvent = Hub::Mrec().OnMrec_ClosedEvent.Subscribe(note("closed"));
    run.Loaded();

    std::vector<bool> closed;
    run.adapter.ShowAd(Mrec(), [&](bool value) { closed.push_back(value); });
    ASSERT_TRUE(run.FramesUntil([&] { return !closed.empty(); }));
    EXPECT_THAT(heard, ElementsAre("clicked Common_Mrec", "displayed Common_Mrec", "closed Common_Mrec"));
    EXPECT_THAT(closed, ElementsAre(true));
    ASSERT_TRUE(run.FramesUntil([&] { return run.Port().HasReadyAd(); }));
    EXPECT_EQ(std::count(run.Calls().begin(), run.Calls().end(), "CreateMRec max-mrec 7"), 2);
    EXPECT_TRUE(run.Panels().empty());
}

}  // namespace
