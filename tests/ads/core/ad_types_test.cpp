/*
 * Checks the small building blocks the ad code shares: the fallbacks and loosely typed extras of
 * an ad record, the time arithmetic behind reload waits, and the table of hub events per format.
 * Most cases sit at the edges, such as empty records, text that does not convert, dates at the
 * ends of the range and huge exponents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ads/core/ports/port_state.h"
#include "ads/core/ports/request_args.h"
#include "ads/core/types/ad_records.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "engine/core/run.h"

namespace {

namespace ads = game::TrevikGames::TrevikAds;

TEST(AdRecords, PlacementAndUnitIdFallBackInOrder) {
    ads::AdInfoArgs ad;
    // With no request and no placement set, the getters give an empty id and None.
    EXPECT_EQ(ad.PlacementId(), "");
    EXPECT_EQ(ad.Format(), ads::AdFormat::None);
    ad.Request = std::make_shared<ads::InterRequestArgs>(ads::AdsNetwork::Max, "Common_Inter");
    EXPECT_EQ(ad.PlacementId(), "Common_Inter");
    EXPECT_EQ(ad.Network(), ads::AdsNetwork::Max);
    // A placement set on the ad itself wins over the one in its request.
    ad.SetPlacementId("Result");
    EXPECT_EQ(ad.PlacementId(), "Result");

    EXPECT_EQ(ad.AdUnitId(), "");
    ad.EstimatedRev = std::make_shared<ads::AdRevenue>();
    ad.ConfirmRev = std::make_shared<ads::AdRevenue>();
    // The estimate exists but its unit id is empty, so the confirmed id is used. Once the estimate
    // has an id, it comes first.
    ad.ConfirmRev->AdUnitId = "confirmed";
    EXPECT_EQ(ad.AdUnitId(), "confirmed");
    ad.EstimatedRev->AdUnitId = "estimated";
    EXPECT_EQ(ad.AdUnitId(), "estimated");
}

TEST(AdRecords, ExtrasConvertLikeGeneralValuesAndNeverThrow) {
    ads::AdInfoArgs ad;
    EXPECT_FALSE(ad.GetExtra<bool>("receive_rewarded", false));
    EXPECT_EQ(ad.Extras(), nullptr);
    // Each row gives a stored value and what reading it as bool and as int yields. Text "12" is a
    // number but not a bool, "true" the reverse, and "99999999999" does not fit an int.
    const struct {
        std::any stored;
        bool asBool;
        bool boolConverts;
        int asInt;
        bool intConverts;
    } cases[] = {
        {true, true, true, 1, true},
        {std::string("true"), true, true, 0, false},
        {std::string("maybe"), false, false, 0, false},
        {std::string("12"), false, false, 12, true},
        {std::string("x"), false, false, 0, false},
        {2.5, true, true, 2, true},  // halves to even
        {std::string("99999999999"), false, false, 0, false},
    };
    for (const auto& c : cases) {
        ad.AddExtra("v", c.stored);
        // Starts at true, and `i` below at 7, so the test can see that a failed conversion
        // overwrites the output with false or 0.
        bool b = true;
        EXPECT_EQ(ad.TryGetExtra("v", b), c.boolConverts);
        EXPECT_EQ(b, c.asBool);
        int i = 7;
        EXPECT_EQ(ad.TryGetExtra("v", i), c.intConverts);
        EXPECT_EQ(i, c.asInt);
        // GetExtra returns the caller's default on failure, not the 0 that TryGetExtra writes.
        EXPECT_EQ(ad.GetExtra<int>("v", -1), c.intConverts ? c.asInt : -1);
    }
    ad.AddExtra("first", 1);
    ad.AddExtra("v", std::string("replaced"));
    EXPECT_EQ(ad.Extras()->Entries().front().first, "v");  // a replaced key keeps its place
    // The stored value is the int 1; reading it as a string gives its text.
    EXPECT_EQ(ad.GetExtra<std::string>("first", ""), "1");
}

TEST(AdTime, DifferencesFromTheMinimumDateAndLargeExponentsDoNotOverflow) {
    engine::Run run;
    const ads::AdTime now = ads::AdNow();
    const double since = ads::SecondsBetween(ads::kMinAdTime, now);
    EXPECT_TRUE(std::isfinite(since));
    EXPECT_GT(since, 0.0);
    EXPECT_LT(ads::SecondsBetween(now, ads::kMinAdTime), 0.0);
    // Results outside the range stop at its ends instead of wrapping round.
    EXPECT_EQ(ads::AddSeconds(now, 1e30), ads::AdTime::max());
    EXPECT_EQ(ads::AddSeconds(ads::kMinAdTime, -5.0), ads::AdTime::min());
    EXPECT_NEAR(ads::SecondsBetween(now, ads::AddSeconds(now, 4 * 3600.0)), 4 * 3600.0, 1e-6);
    // 2^5 = 32 is capped to 30, while 2^4 = 16 is below the cap. A negative exponent counts as 0
    // and gives 1.
    EXPECT_DOUBLE_EQ(ads::PowerOfTwoCapped(5, 30), 30.0);
    EXPECT_DOUBLE_EQ(ads::PowerOfTwoCapped(4, 30), 16.0);
    EXPECT_DOUBLE_EQ(ads::PowerOfTwoCapped(1 << 30, 30), 30.0);
    EXPECT_DOUBLE_EQ(ads::PowerOfTwoCapped(-3, 30), 1.0);

    ads::LoadPort port;
    port.ResetPort();
    // A huge attempt count must still give the 30-second cap.
    port.TryAttempts = 1 << 30;
    EXPECT_FLOAT_EQ(port.WaitNextLoad(), 30.0f);
    port.Load();  // in flight: the previous end is the minimum date, so the duration is very negative
    EXPECT_LT(port.RequestDuration(), 0.0f);
    EXPECT_TRUE(std::isfinite(port.RequestDuration()));
}

TEST(AdHub, RaisingWithoutSubscribersDoesNothingAndEachFormatHasItsGroup) {
    engine::Run run;
    // Null arguments are fine here because no subscriber is there to read them.
    ads::TrevikAdsManagerCallbacks::Interstitial().OnInterstitialClosedEvent.Raise(nullptr, nullptr);
    EXPECT_EQ(ads::EventsOf(ads::AdFormat::Interstitial).displayBegin,
              &ads::TrevikAdsManagerCallbacks::Interstitial().OnInterstitialDisplayBeginEvent);
    // A format without such an event has a null pointer in its group, so code using the group has
    // to check before raising.
    EXPECT_EQ(ads::EventsOf(ads::AdFormat::OpenAd).displayBegin, nullptr);
    EXPECT_EQ(ads::EventsOf(ads::AdFormat::Rewarded).complete,
              &ads::TrevikAdsManagerCallbacks::Rewarded().OnRewardedCompleteEvent);
    EXPECT_EQ(ads::EventsOf(ads::AdFormat::Native).loaded, nullptr);
}

}  // namespace
