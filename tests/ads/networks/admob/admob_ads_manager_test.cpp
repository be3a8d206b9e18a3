#include "ads/networks/admob/admob_ads_manager.h"

#include <gmock/gmock.h>

#include "admob_run.h"
#include "ads/core/manager/view_ad_request_args.h"
#include "ads/core/ports/request_args.h"

namespace {

using namespace admob_test;
using ads::AdFormat;
using ads::AdmobAdsManager;
using sdk::AdScript;
using sdk::Outcome;
using testing::ElementsAre;

ads::AdapterFactory::Settings Formats(std::initializer_list<AdFormat> formats) {
    ads::AdapterFactory::Settings settings;
    for (const AdFormat format : formats)
        settings.push_back(Setting({.format = format}));
    return settings;
}

std::vector<AdFormat> DiagnosticsOf(AdmobAdsManager& adapter) {
    std::vector<AdFormat> formats;
    for (auto* port : adapter.GetDiagnosticsPorts())
        formats.push_back(port->Format());
    return formats;
}

// Without a rewarded setting every rewarded call is answered false once or does nothing; the other ports are listed
// in their fixed order whatever the settings' order, and formats AdMob does not serve are skipped.
TEST(AdmobAdsManager, AMissingFormatAnswersFalseOnceAndTheRestAreListedInOrder) {
    AdmobRun run;
    AdmobAdsManager adapter(
        Formats({AdFormat::NativeOverlay, AdFormat::OpenAd, AdFormat::Mrec, AdFormat::Interstitial, AdFormat::Banner}));
    EXPECT_THAT(DiagnosticsOf(adapter),
                ElementsAre(AdFormat::Banner, AdFormat::Interstitial, AdFormat::OpenAd, AdFormat::NativeOverlay));
    Answers answers;
    adapter.LoadRewarded();
    adapter.ShowRewarded("Common_Reward", answers.Callback());
    std::optional<bool> awaited;
    auto show = AwaitInto(adapter.ShowRewardedAsync("Common_Reward"), &awaited);
    run.Frames(10);
    EXPECT_THAT(answers.values, ElementsAre(false));
    EXPECT_EQ(awaited, false);
    EXPECT_FALSE(adapter.HasAdReady(AdFormat::Rewarded));
    EXPECT_EQ(run.Count("Rewarded load"), 0);

    // Formats outside the five.
    EXPECT_FALSE(adapter.HasAdReady(AdFormat::Mrec));
    EXPECT_FALSE(adapter.IsAdShowing(AdFormat::Native));
    EXPECT_EQ(adapter.GetPort(AdFormat::SideBySideAd), nullptr);
    // A request of a type the port does not take is a missing port.
    Answers mrec;
    adapter.ShowAd(std::make_shared<ads::MrecRequestArgs>(ads::AdsNetwork::Admob, "Common_Native_Banner",
                                                          ads::BannerSize::Adaptive, ads::AdViewPosition::Bottom),
                   mrec.Callback());
    adapter.ShowAd(nullptr, mrec.Callback());
    EXPECT_THAT(mrec.values, ElementsAre(false, false));
    adapter.ToggleAutoRefresh(AdFormat::Interstitial, true);
    adapter.DestroyAd(AdFormat::Rewarded);
    adapter.ManualRefresh(AdFormat::OpenAd);
    run.Frames(2);
    EXPECT_TRUE(run.trace.empty());
}

// A later setting of a format replaces the wrapper of an earlier one.
TEST(AdmobAdsManager, TheLastSettingOfAFormatServesIt) {
    AdmobRun run;
    AdmobAdsManager adapter({Setting({.format = AdFormat::Interstitial, .preloadCapacity = 1}),
                             Setting({.format = AdFormat::Interstitial, .preloadCapacity = 3})});
    ASSERT_TRUE(adapter.Interstitial());
    EXPECT_EQ(adapter.Interstitial()->Setting().PreloadCapacity(), 3);
    EXPECT_EQ(adapter.GetDiagnosticsPorts().size(), 1u);
}

// The start is asked of the SDK once, and success is reported however its networks fared; an SDK that never
// completes leaves it unset.
TEST(AdmobAdsManager, InitSuccessIsTrueOnceTheSdkCompletesWhateverItsStatus) {
    for (const Outcome start : {Outcome::Ok, Outcome::Fail, Outcome::Silent}) {
        AdmobRun run;
        run.Stand().ads.starts["AdMob"] = start;
        AdmobAdsManager adapter(Formats({AdFormat::Interstitial}));
        EXPECT_EQ(adapter.InitSuccess(), std::nullopt);
        adapter.Initialize();
        adapter.Initialize();
        run.Frames(60);
        EXPECT_EQ(run.Count("AdMob start"), 1);
        EXPECT_EQ(adapter.InitSuccess(), start == Outcome::Silent ? std::nullopt : std::optional<bool>(true));
        EXPECT_EQ(adapter.Network(), ads::AdsNetwork::Admob);
    }
}

// With nothing cached a callback show loads first: a failed load answers false once, a good one shows under the
// placement given and answers true when the ad closes.
TEST(AdmobAdsManager, ACallbackShowLoadsFirstWhenNothingIsCached) {
    AdmobRun run;
    run.Script("Interstitial", {AdScript{.load = Outcome::Fail}, AdScript{.seconds = 0.5}});
    run.Listen(AdFormat::Interstitial);
    AdmobAdsManager adapter({Setting({.format = AdFormat::Interstitial, .reloadIfLoadedFail = false})});
    Answers failed;
    adapter.ShowInterstitial("Inter_ChangePhase_Gameplay", failed.Callback());
    run.Frames(60);
    EXPECT_THAT(failed.values, ElementsAre(false));

    Answers shown;
    adapter.ShowInterstitial("Inter_ChangePhase_Gameplay", shown.Callback());
    ASSERT_TRUE(run.FramesUntil([&] { return !shown.values.empty(); }));
    EXPECT_THAT(shown.values, ElementsAre(true));
    const HubEvent* displayed = run.Find("Displayed");
    ASSERT_TRUE(displayed);
    EXPECT_EQ(displayed->ad->PlacementId(), "Inter_ChangePhase_Gameplay");

    // The awaited form turns the close into its result; the generic one asks readiness again after its load and
    // never calls the load callback.
    ASSERT_TRUE(run.FramesUntil([&] { return adapter.HasAdReady(AdFormat::Interstitial); }));  // the next one
    std::optional<bool> awaited;
    auto show = AwaitInto(adapter.ShowInterstitialAsync("Common_Inter"), &awaited);
    ASSERT_TRUE(run.FramesUntil([&] { return awaited.has_value(); }));
    EXPECT_EQ(awaited, true);
    run.Frames(3);
    bool loadCallback = false;
    std::optional<bool> generic;
    auto load = AwaitInto(adapter.LoadAdAsync(std::make_shared<ads::InterRequestArgs>(ads::AdsNetwork::Admob),
                                              [&](bool) { loadCallback = true; }),
                          &generic);
    run.Frames(10);
    EXPECT_TRUE(generic.has_value());
    EXPECT_FALSE(loadCallback);
    Answers viaShowAd;
    adapter.ShowAd(std::make_shared<ads::InterRequestArgs>(ads::AdsNetwork::Admob, "Splash_Inter"),
                   viaShowAd.Callback());
    ASSERT_TRUE(run.FramesUntil([&] { return !viaShowAd.values.empty(); }));
    EXPECT_THAT(viaShowAd.values, ElementsAre(true));
}

// A banner show yields true once the port was asked, whatever the port then did; an overlay show likewise.
TEST(AdmobAdsManager, ViewShowsYieldTrueOnceThePortWasAsked) {
    AdmobRun run;
    AdmobAdsManager adapter(Formats({AdFormat::Banner, AdFormat::NativeOverlay}));
    std::optional<bool> first, second;
    auto a = AwaitInto(
        adapter.ShowBanner("Common_Banner", false, ads::BannerSize::Adaptive, ads::BannerPosition::Bottom), &first);
    ASSERT_TRUE(run.FramesUntil([&] { return first.has_value(); }));
    auto b = AwaitInto(
        adapter.ShowBanner("Common_Banner", false, ads::BannerSize::Adaptive, ads::BannerPosition::Bottom), &second);
    run.Frames(2);
    EXPECT_EQ(first, true);
    EXPECT_EQ(second, true) << "the port refused a second show, but it was asked";
    EXPECT_TRUE(adapter.IsAdShowing(AdFormat::Banner));
    adapter.ToggleAutoRefresh(AdFormat::Banner, false);
    adapter.HideBanner();
    run.Frames(2);
    EXPECT_FALSE(adapter.IsAdShowing(AdFormat::Banner));
    EXPECT_TRUE(adapter.HasAdReady(AdFormat::Banner));

    std::optional<bool> overlay;
    auto c = AwaitInto(adapter.ShowNativeOverlay(std::make_shared<ads::NativeOverlayRequestArgs>(
                                                     ads::AdsNetwork::Admob, 1, ads::AdViewPosition::Bottom, 0, 0),
                                                 "Common_Native_Banner"),
                       &overlay);
    ASSERT_TRUE(run.FramesUntil([&] { return overlay.has_value(); }));
    EXPECT_EQ(overlay, true);
    run.Frames(2);
    ASSERT_EQ(run.Panels().size(), 1u);
    EXPECT_EQ(run.Panels()[0].layout, sdk::AdLayout::NativeMedium);
    adapter.DestroyAd(AdFormat::NativeOverlay);
    adapter.DestroyAd(AdFormat::Banner);
    run.Frames(2);
    EXPECT_TRUE(run.Panels().empty());
    EXPECT_FALSE(adapter.HasAdReady(AdFormat::NativeOverlay));
}

}  // namespace
