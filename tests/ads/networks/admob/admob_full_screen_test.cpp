#include "ads/networks/admob/admob_full_screen.h"

#include <gmock/gmock.h>

#include "admob_run.h"
#include "ads/core/ports/request_args.h"
#include "ads/networks/admob/admob_ads_manager.h"

namespace {

using namespace admob_test;
using ads::AdFormat;
using sdk::AdScript;
using sdk::Outcome;
using testing::ElementsAre;

// The estimate made at load is "Unknown" and nothing; a paid event carries the value in micros, the precision's
// name and then the extras "CurrencyCode" and "ResponseId", in that order.
TEST(AdmobFullScreen, LoadedAndPaidRevenueRecords) {
    AdmobRun run;
    run.Script("Interstitial", {AdScript{.micros = 1500, .currency = "EUR", .precision = "Precise"}});
    run.Listen(AdFormat::Interstitial);
    ads::AdmobInterstitial port(Setting({.format = AdFormat::Interstitial}));
    port.Load(std::make_shared<ads::InterRequestArgs>(ads::AdsNetwork::Admob));
    ASSERT_TRUE(run.FramesUntil([&] { return port.HasReadyAd(); }));
    const HubEvent* loaded = run.Find("Loaded");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rev->PrecisionType, "Unknown");
    EXPECT_EQ(loaded->rev->RevenueMicros, 0.0);
    EXPECT_EQ(loaded->rev->AdUnitId, "admob-interstitial");
    EXPECT_EQ(loaded->rev->NetworkName, "LocalTestAdAdapter");
    EXPECT_EQ(loaded->rev->Extras(), nullptr);

    Answers answers;
    port.Show("Common_Inter", answers.Callback());
    ASSERT_TRUE(run.FramesUntil([&] { return !answers.values.empty(); }));
    EXPECT_THAT(answers.values, ElementsAre(true));
    const HubEvent* paid = run.Find("Paid");
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->rev->RevenueMicros, 1500.0);
    EXPECT_EQ(paid->rev->PrecisionType, "Precise");
    EXPECT_EQ(paid->rev->AdUnitId, "admob-interstitial");
    EXPECT_THAT(ExtraKeys(*paid->rev), ElementsAre("CurrencyCode", "ResponseId"));
    EXPECT_EQ(paid->rev->GetExtra<std::string>("CurrencyCode", ""), "EUR");
    EXPECT_THAT(paid->rev->GetExtra<std::string>("ResponseId", ""), testing::StartsWith("local-admob-"));
    EXPECT_EQ(paid->ad->PlacementId(), "Common_Inter");
    run.Frames(3);  // the next ad loads after the close
    EXPECT_THAT(run.HubNames(), ElementsAre("Loaded", "Displayed", "Paid", "Closed", "Loaded"));
}

// Response info that throws when read leaves the adapter name and the response id empty; nothing escapes.
TEST(AdmobFullScreen, ResponseInfoThatThrowsGivesEmptyNames) {
    AdmobRun run;
    run.Script("Rewarded", {AdScript{.micros = 20, .detailsThrow = true, .destroyThrows = true}});
    run.Listen(AdFormat::Rewarded);
    ads::AdmobRewarded port(Setting({.format = AdFormat::Rewarded, .reloadAfterShow = false}));
    port.Load(std::make_shared<ads::RewardedRequestArgs>(ads::AdsNetwork::Admob));
    ASSERT_TRUE(run.FramesUntil([&] { return port.HasReadyAd(); }));
    Answers answers;
    port.Show("Common_Reward", answers.Callback());
    ASSERT_TRUE(run.FramesUntil([&] { return !answers.values.empty(); }));
    EXPECT_EQ(run.Find("Loaded")->rev->NetworkName, "");
    const HubEvent* paid = run.Find("Paid");
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->rev->NetworkName, "");
    EXPECT_EQ(paid->rev->GetExtra<std::string>("ResponseId", "missing"), "");
    // A rewarded close: the reward first, then the close; the ad is freed (its Destroy threw, swallowed).
    EXPECT_THAT(run.HubNames(), ElementsAre("Loaded", "Displayed", "Paid", "Complete", "Closed"));
    EXPECT_TRUE(run.Find("Closed")->ad->GetExtra<bool>("receive_rewarded", false));
    EXPECT_EQ(port.HeldAd(), nullptr);
    EXPECT_EQ(run.Count("Rewarded destroy"), 1);
}

template <class Port>
void CheckFailedShow(const std::string& format, AdFormat adFormat, bool freed) {
    AdmobRun run;
    run.Script(format, {AdScript{.error = "cannot show now", .show = Outcome::Fail}});
    run.Listen(adFormat);
    Port port(Setting({.format = adFormat}));
    port.Load(std::make_shared<typename Port::Request::element_type>(ads::AdsNetwork::Admob));
    ASSERT_TRUE(run.FramesUntil([&] { return port.HasReadyAd(); })) << format;
    Answers answers;
    port.Show("placement", answers.Callback());
    ASSERT_TRUE(run.FramesUntil([&] { return !answers.values.empty(); })) << format;
    run.Frames(2);
    EXPECT_THAT(answers.values, ElementsAre(false)) << format;
    EXPECT_EQ(port.HeldAd() == nullptr, freed) << format;
    EXPECT_EQ(run.Count(format + " destroy"), freed ? 1 : 0) << format;
    const HubEvent* failed = run.Find("FailedToDisplay");
    ASSERT_TRUE(failed) << format;
    EXPECT_EQ(failed->error->ErrorMessage, "cannot show now");
    EXPECT_EQ(failed->error->AdUnitId, UnitOf(adFormat));
    EXPECT_EQ(failed->error->PlacementId, "placement");
    EXPECT_FALSE(port.IsAdShowing());
    EXPECT_FALSE(run.Run().Paused());
}

// A failed show frees a rewarded or app-open ad, not an interstitial, and the caller hears false.
TEST(AdmobFullScreen, AFailedShowFreesARewardedOrAppOpenAdButNotAnInterstitial) {
    CheckFailedShow<ads::AdmobInterstitial>("Interstitial", AdFormat::Interstitial, false);
    CheckFailedShow<ads::AdmobRewarded>("Rewarded", AdFormat::Rewarded, true);
    CheckFailedShow<ads::AdmobOpenAd>("OpenAd", AdFormat::OpenAd, true);
}

// A load with neither ad nor error counts as a failure: rewarded and app-open say "Unknown", the interstitial
// nothing; a load answer's unit is the one asked for.
TEST(AdmobFullScreen, LoadFailuresCarryTheMessageAndTheUnitAskedFor) {
    AdmobRun run;
    run.Script("Interstitial", {AdScript{.load = Outcome::Fail, .error = ""}});
    run.Script("OpenAd", {AdScript{.load = Outcome::Fail, .error = ""}});
    run.Script("Rewarded", {AdScript{.load = Outcome::Fail, .error = "no fill"}});
    ads::AdmobInterstitial inter(Setting({.format = AdFormat::Interstitial, .reloadIfLoadedFail = false}));
    ads::AdmobOpenAd openAd(Setting({.format = AdFormat::OpenAd, .reloadIfLoadedFail = false}));
    ads::AdmobRewarded rewarded(Setting({.format = AdFormat::Rewarded, .reloadIfLoadedFail = false}));
    run.Listen(AdFormat::Interstitial);
    run.Listen(AdFormat::OpenAd);
    run.Listen(AdFormat::Rewarded);
    inter.Load(std::make_shared<ads::InterRequestArgs>(ads::AdsNetwork::Admob));
    openAd.Load(std::make_shared<ads::OpenAdRequestArgs>(ads::AdsNetwork::Admob));
    rewarded.Load(std::make_shared<ads::RewardedRequestArgs>(ads::AdsNetwork::Admob));
    run.Frames(5);
    ASSERT_EQ(run.hub.size(), 3u);
    std::vector<std::string> seen;
    for (const auto& e : run.hub)
        seen.push_back(e.error->AdUnitId + ": '" + e.error->ErrorMessage + "' attempt " +
                       std::to_string(e.error->TryAttempts));
    // The app-open answer is handled a frame later, on the frame loop.
    EXPECT_THAT(seen, ElementsAre("admob-interstitial: '' attempt 1", "admob-rewarded: 'no fill' attempt 1",
                                  "admob-openad: 'Unknown' attempt 1"));
}

// An attempt that timed out answers after its retry did: the second answer finds an ad held and is freed with no
// report, so the one cache entry is the one held ad, and two shows in a row each answer once.
TEST(AdmobFullScreen, ALateAnswerAfterItsRetryIsDroppedAndEveryShowAnswersOnce) {
    AdmobRun run;
    run.Script("Interstitial",
               {AdScript{.loadSeconds = 13.0, .seconds = 0.5}, AdScript{.loadSeconds = 4.0, .seconds = 0.5}});
    run.Listen(AdFormat::Interstitial);
    ads::AdmobAdsManager adapter({Setting({.format = AdFormat::Interstitial})});
    std::optional<bool> loaded;
    auto task = AwaitInto(adapter.LoadInterstitialAsync(), &loaded);
    ASSERT_TRUE(run.FramesUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(loaded, false) << "the first attempt timed out";
    // The retry asks 2 s after the time-out; the first attempt answers at 13 s, the retry at about 16 s.
    ASSERT_TRUE(run.FramesUntil([&] { return run.Count("Interstitial loaded") == 2; }, 20 * kSecond));
    run.Frames(3);
    EXPECT_EQ(run.Count("Interstitial load"), 2);
    EXPECT_EQ(adapter.Interstitial()->CachedCount(), 1);
    EXPECT_EQ(run.Count("Interstitial destroy"), 1) << "the late second ad was freed";

    Answers first, second;
    adapter.ShowInterstitial("Common_Inter", first.Callback());
    ASSERT_TRUE(run.FramesUntil([&] { return !first.values.empty(); }));
    adapter.ShowInterstitial("Common_Inter", second.Callback());
    ASSERT_TRUE(run.FramesUntil([&] { return !second.values.empty(); }));
    run.Frames(5 * kSecond);
    EXPECT_THAT(first.values, ElementsAre(true));
    EXPECT_EQ(second.values.size(), 1u);
}

// Two ads cached but one held (a capacity of two): the second show finds no held ad and fails at once with
// "Unknown" instead of leaving the port showing and the caller unanswered.
TEST(AdmobFullScreen, AShowWithNoHeldAdFailsAtOnce) {
    AdmobRun run;
    run.Script("Interstitial", {AdScript{.seconds = 0.2}});
    run.Listen(AdFormat::Interstitial);
    ads::AdmobInterstitial port(
        Setting({.format = AdFormat::Interstitial, .reloadAfterShow = false, .preloadCapacity = 2}));
    for (int i = 0; i < 2; ++i) {
        port.Load(std::make_shared<ads::InterRequestArgs>(ads::AdsNetwork::Admob));
        ASSERT_TRUE(run.FramesUntil([&] { return port.CachedCount() == i + 1; }));
    }
    Answers first, second;
    port.Show("Common_Inter", first.Callback());
    ASSERT_TRUE(run.FramesUntil([&] { return !first.values.empty(); }));
    port.Show("Common_Inter", second.Callback());
    ASSERT_TRUE(run.FramesUntil([&] { return !second.values.empty(); }, 5));
    EXPECT_THAT(first.values, ElementsAre(true));
    EXPECT_THAT(second.values, ElementsAre(false));
    EXPECT_FALSE(port.IsAdShowing());
    EXPECT_EQ(run.hub.back().name, "FailedToDisplay");
    EXPECT_EQ(run.hub.back().error->ErrorMessage, "Unknown");
}

}  // namespace
