/*
 * Drives the MAX adapter over a simulated SDK and compares its SDK calls, in order, with fixed
 * lists. The adapter builds ports from its format settings, and requests, awaited or with a
 * callback, are routed to the port of their format. A request that finds no suitable port ends in
 * false without reaching the SDK. SDK events come back while frames run, so the tests run frames
 * before they read the outcome of a load or show. The run is built before the adapter and outlives
 * it.
 */
#include <gmock/gmock.h>

#include <optional>

#include "ads/core/manager/view_ad_request_args.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "engine/task/task.h"
#include "max_run.h"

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

// Keeps the order in which the adapter lists its ports, so a comparison with it checks the order
// as well as the formats.
std::vector<AdFormat> FormatsOf(MaxAdapter& adapter) {
    std::vector<AdFormat> formats;
    for (const ads::IAdFormatPortDiagnostics* port : adapter.GetDiagnosticsPorts())
        formats.push_back(port->Format());
    return formats;
}

/// A record of a request type that no MAX port takes, claiming the rewarded format.
class StrayRequest final : public ads::IAdRequestArgs {
public:
    AdsNetwork Network() const override { return AdsNetwork::Max; }
    // The claimed format leads the lookup to the rewarded port, which then has to refuse the
    // record because of its type.
    AdFormat Format() const override { return AdFormat::Rewarded; }
    std::string PlacementId() const override { return "Common_Reward"; }
};

TEST(MaxAdsManager, FormatsWithoutASettingHaveNoPortAndAnswerFalseOnce) {
    MaxRun run;
    // NativeOverlay has a setting here and still gets no port, so a setting alone does not make a
    // format available.
    MaxAdapter adapter(SettingsFor({AdFormat::Interstitial, AdFormat::NativeOverlay, AdFormat::Rewarded}));
    EXPECT_THAT(FormatsOf(adapter), ElementsAre(AdFormat::Interstitial, AdFormat::Rewarded));
    EXPECT_THAT(FormatsOf(adapter), ElementsAre(AdFormat::Interstitial, AdFormat::Rewarded));  // afresh each time
    for (const AdFormat format : {AdFormat::Banner, AdFormat::NativeOverlay, AdFormat::OpenAd, AdFormat::Mrec}) {
        EXPECT_FALSE(adapter.HasAdReady(format));
        EXPECT_FALSE(adapter.IsAdShowing(format));
    }

    std::vector<bool> openAd, mrec;
    adapter.ShowOpenAd("App_Resume_Ad", [&](bool closed) { openAd.push_back(closed); });
    EXPECT_THAT(openAd, ElementsAre(false));  // at once
    adapter.ShowAd(std::shared_ptr<const ads::MrecRequestArgs>(std::make_shared<ads::MrecRequestArgs>(
                       AdsNetwork::Max, BannerSize::Adaptive, ads::AdViewPosition::Bottom)),
                   [&](bool closed) { mrec.push_back(closed); });
    // Awaited shows without a port must also finish; a task left open would hang whoever awaits
    // it.
    engine::Task<bool> banner = adapter.ShowBanner("Common_Banner", false, BannerSize::Adaptive, BannerPosition::Top);
    engine::Task<bool> awaited = adapter.ShowOpenAdAsync("App_Resume_Ad");
    adapter.LoadBanner(false, BannerSize::Adaptive, BannerPosition::Top);
    adapter.HideBanner();
    adapter.DestroyAd(AdFormat::Banner);
    // Gives a second, late answer the chance to arrive before the callbacks are counted again.
    run.Frames(10);
    EXPECT_THAT(openAd, ElementsAre(false));
    EXPECT_THAT(mrec, ElementsAre(false));
    ASSERT_TRUE(banner.IsDone() && awaited.IsDone());
    EXPECT_FALSE(banner.Result());
    EXPECT_FALSE(awaited.Result());
    EXPECT_TRUE(run.Calls().empty());
}

TEST(MaxAdsManager, DiagnosticsListBannerInterstitialOpenAdRewardedThenMrec) {
    MaxRun run;
    MaxAdapter adapter(
        SettingsFor({AdFormat::Mrec, AdFormat::Rewarded, AdFormat::OpenAd, AdFormat::Interstitial, AdFormat::Banner}));
    // The settings were given in the reverse order, so the listing does not depend on how they are
    // arranged.
    EXPECT_EQ(FormatsOf(adapter), kAllFormats);
}

TEST(MaxAdsManager, TheSdkStartsOnceAndItsReportIsTheAdaptersOutcome) {
    // A silent SDK leaves the outcome empty, which is not the same as a failure: callers have to
    // tell three states apart.
    const struct {
        Outcome start;
        std::optional<bool> success;
    } cases[] = {{Outcome::Ok, true}, {Outcome::Fail, false}, {Outcome::Silent, std::nullopt}};
    for (const auto& c : cases) {
        MaxRun run;
        run.Stand().maxSdk.start = c.start;
        MaxAdapter adapter(SettingsFor(kAllFormats));
        adapter.Initialize();
        adapter.Initialize();
        // Still empty right after the call: the SDK's report comes with a later frame, so the
        // outcome cannot be read straight after Initialize.
        EXPECT_FALSE(adapter.InitSuccess().has_value());
        run.Frames(30);
        EXPECT_EQ(adapter.InitSuccess(), c.success);
        EXPECT_THAT(run.Calls(), ElementsAre("InitializeSdk"));
        EXPECT_EQ(adapter.Network(), AdsNetwork::Max);
    }
}

TEST(MaxAdsManager, AShowWithNothingCachedLoadsFirstAndAFailedLoadAnswersFalseOnce) {
    {
        MaxRun run;
        MaxAdapter adapter(SettingsFor({AdFormat::Interstitial}));
        std::vector<bool> answers;
        adapter.ShowInterstitial("Common_Inter", [&](bool closed) { answers.push_back(closed); });
        ASSERT_TRUE(run.FramesUntil([&] { return !answers.empty(); }));
        EXPECT_THAT(answers, ElementsAre(true));
        EXPECT_THAT(run.Calls(), ElementsAre("LoadInterstitial max-interstitial", "ShowInterstitial max-interstitial",
                                             "LoadInterstitial max-interstitial"));  // the next one, after the close
    }
    MaxRun run;
    run.Stand().ads.formats["Interstitial"] = {AdScript{.load = Outcome::Fail}};
    // With reloadIfLoadedFail off the failed load is not tried again, so the list of calls still
    // holds a single load after 120 frames.
    MaxAdapter adapter({std::make_shared<const ads::AdFormatSetting>(
        ads::AdFormatSetting::Values{.format = AdFormat::Interstitial, .reloadIfLoadedFail = false})});
    std::vector<bool> answers;
    adapter.ShowInterstitial("Common_Inter", [&](bool closed) { answers.push_back(closed); });
    run.Frames(120);
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_THAT(run.Calls(), ElementsAre("LoadInterstitial max-interstitial"));
}

TEST(MaxAdsManager, AnAwaitedRewardedShowEndsWithThePortsAnswer) {
    MaxRun run;
    // The first ad stays up for one second and closes normally; the second loads but fails to
    // show.
    run.Stand().ads.formats["Rewarded"] = {AdScript{.seconds = 1.0}, AdScript{.show = Outcome::Fail}};
    MaxAdapter adapter(SettingsFor({AdFormat::Rewarded}));
    engine::Task<bool> load = adapter.LoadRewardedAsync();
    ASSERT_TRUE(run.FramesUntil([&] { return load.IsDone(); }));
    ASSERT_TRUE(load.Result());

    engine::Task<bool> shown = adapter.ShowRewardedAsync("Common_Reward");
    // The pause is the sign that the ad has taken the screen, and the task must still be open at
    // that point.
    ASSERT_TRUE(run.FramesUntil([&] { return run.Run().Paused(); }));
    EXPECT_FALSE(shown.IsDone());  // up on screen, not yet closed
    ASSERT_TRUE(run.FramesUntil([&] { return shown.IsDone(); }, 300));
    EXPECT_TRUE(shown.Result());

    // Waiting for the reload means the second show starts with a cached ad, so its failure comes
    // from showing and not from loading.
    ASSERT_TRUE(run.FramesUntil([&] { return adapter.HasAdReady(AdFormat::Rewarded); }));  // reloaded after the close
    engine::Task<bool> failed = adapter.ShowRewardedAsync("Common_Reward");
    ASSERT_TRUE(run.FramesUntil([&] { return failed.IsDone(); }));
    EXPECT_FALSE(failed.Result());
    // A failed show must not leave the game paused, since no close would follow to resume it.
    EXPECT_FALSE(run.Run().Paused());
}

// The generic forms find the port by the record's format and take it only for the port's own record type.
TEST(MaxAdsManager, GenericRequestsReachOnlyAPortOfTheirOwnType) {
    MaxRun run;
    MaxAdapter adapter(SettingsFor(kAllFormats));
    adapter.LoadAd(std::make_shared<StrayRequest>());
    // This record is of a genuine type, but no port serves its format; the null request after it
    // has to be ignored as well.
    adapter.LoadAd(
        std::make_shared<ads::NativeOverlayRequestArgs>(AdsNetwork::Max, 1, ads::AdViewPosition::Bottom, 0, 0));
    adapter.LoadAd(ads::AdRequestPtr());
    engine::Task<bool> stray = adapter.LoadAdAsync(std::make_shared<StrayRequest>(), {});
    engine::Task<bool> capacity = adapter.LoadFullCapacityAsync(std::make_shared<StrayRequest>());
    std::vector<bool> strayShow;
    adapter.ShowAd(std::make_shared<StrayRequest>(), [&](bool closed) { strayShow.push_back(closed); });
    run.Frames(5);
    EXPECT_TRUE(run.Calls().empty());
    // Refused requests finish their tasks with false instead of leaving them open, the same rule
    // as for a missing port.
    ASSERT_TRUE(stray.IsDone() && capacity.IsDone());
    EXPECT_FALSE(stray.Result());
    EXPECT_FALSE(capacity.Result());
    EXPECT_THAT(strayShow, ElementsAre(false));

    int onAdLoaded = 0;
    engine::Task<bool> rewarded =
        adapter.LoadAdAsync(std::make_shared<ads::RewardedRequestArgs>(AdsNetwork::Max), [&](bool) { ++onAdLoaded; });
    adapter.LoadAd(ads::AdRequestPtr(
        std::make_shared<ads::MrecRequestArgs>(AdsNetwork::Max, BannerSize::Adaptive, ads::AdViewPosition::TopLeft)));
    ASSERT_TRUE(run.FramesUntil([&] { return rewarded.IsDone(); }));
    EXPECT_TRUE(rewarded.Result());
    // The callback passed along with an awaited load is not called even though the load succeeded;
    // the task alone carries the result, so code must not rely on that callback here.
    EXPECT_EQ(onAdLoaded, 0);
    EXPECT_THAT(run.Calls(), ElementsAre("LoadRewardedAd max-rewarded", "CreateMRec max-mrec 0",
                                         "SetMRecExtraParameter max-mrec mute_audio true"));
}

// A second setting of a format replaces the port, but the first one still hears that format's SDK events, so it
// lives on beside the adapter (freed, it would be called after its end).
TEST(MaxAdsManager, AReplacedPortLivesOnAndStillHearsItsFormat) {
    MaxRun run;
    int loadedEvents = 0;
    auto loaded =
        Hub::Interstitial().OnInterstitialLoadedEvent.Subscribe([&](const auto&, const auto&) { ++loadedEvents; });
    {
        // The two settings differ in capacity, which shows further down which one the listed port
        // was built from.
        MaxAdapter adapter({std::make_shared<const ads::AdFormatSetting>(
                                ads::AdFormatSetting::Values{.format = AdFormat::Interstitial, .preloadCapacity = 1}),
                            std::make_shared<const ads::AdFormatSetting>(
                                ads::AdFormatSetting::Values{.format = AdFormat::Interstitial, .preloadCapacity = 3})});
        ASSERT_EQ(adapter.GetDiagnosticsPorts().size(), 1u);
        // The diagnostics list hands out a narrower interface; the cast crosses over to the port
        // interface of the same object to reach its setting.
        auto* port = dynamic_cast<ads::IAdFormatPort*>(adapter.GetDiagnosticsPorts()[0]);
        ASSERT_TRUE(port);
        EXPECT_EQ(port->Setting().PreloadCapacity(), 3);

        adapter.LoadInterstitial();
        // One SDK load gives two loaded events, because the replaced port and the new one both
        // hear the SDK's answer and each reports it. A listener that counts these events would
        // count this ad twice.
        ASSERT_TRUE(run.FramesUntil([&] { return loadedEvents == 2; }));
        EXPECT_EQ(adapter.GetDiagnosticsPorts()[0]->CachedCount(), 1);
        EXPECT_THAT(run.Calls(), ElementsAre("LoadInterstitial max-interstitial"));
    }
    // Gone with its adapter: an SDK event now reaches no port.
    sdk::max::MaxSdkCallbacks::Interstitial().OnAdLoadedEvent.Raise("max-interstitial", sdk::max::AdInfo{});
    run.Frames(2);
    // The count stays at 2, so the replaced port's life ended together with the adapter's and did
    // not outlast it.
    EXPECT_EQ(loadedEvents, 2);
}

// Destroying a shown banner drops its view first; the close then starts the next load, which creates a new view
// that the next show puts on screen.
TEST(MaxAdsManager, DestroyingTheBannerDropsItsViewBeforeTheNextLoad) {
    MaxRun run;
    MaxAdapter adapter(SettingsFor({AdFormat::Banner}));
    engine::Task<bool> shown = adapter.ShowBanner("Common_Banner", false, BannerSize::Adaptive, BannerPosition::Bottom);
    ASSERT_TRUE(run.FramesUntil([&] { return shown.IsDone(); }));
    EXPECT_TRUE(shown.Result());
    run.Frames(2);
    ASSERT_EQ(run.Panels().size(), 1u);
    EXPECT_EQ(run.Panels()[0].layout, sdk::AdLayout::Banner);
    EXPECT_GT(run.Panels()[0].screen.y, 800.0f);  // at the bottom
    EXPECT_TRUE(adapter.IsAdShowing(AdFormat::Banner));

    // Cleared so that the list below holds what the destroy alone causes.
    run.Calls().clear();
    adapter.DestroyAd(AdFormat::Banner);
    // Compared before a frame has run: dropping the old view and creating the next happen within
    // DestroyAd, in this order. Were the order reversed, the destroy would hit the new view, since
    // both go by the same unit id.
    EXPECT_THAT(run.Calls(), ElementsAre("DestroyBanner max-banner", "CreateBanner max-banner 7",
                                         "SetBannerExtraParameter max-banner adaptive_banner True",
                                         "SetBannerExtraParameter max-banner mute_audio true"));
    EXPECT_FALSE(adapter.IsAdShowing(AdFormat::Banner));
    ASSERT_TRUE(run.FramesUntil([&] { return adapter.HasAdReady(AdFormat::Banner); }));
    // The reloaded banner is ready but not on screen; loading creates the view, and a show is
    // needed to make it visible.
    EXPECT_TRUE(run.Panels().empty());

    adapter.ShowBanner("Common_Banner");
    run.Frames(2);
    // The last call is the show itself, with no view created after it: the one made by the reload
    // is put on screen.
    EXPECT_EQ(run.Calls().back(), "ShowBanner max-banner");
    EXPECT_EQ(run.Panels().size(), 1u);
}

}  // namespace
