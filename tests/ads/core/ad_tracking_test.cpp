#include "ads/core/tracking/ad_tracking.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/core/ports/request_args.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "analytics/analytics_run.h"
#include "analytics/firebase/firebase_manager.h"

namespace {

namespace ads = game::TrevikGames::TrevikAds;
using ads::AdFormat;
using Hub = ads::TrevikAdsManagerCallbacks;

// One recorded event. Parameters stay in the order they were sent, since tests check that order
// and also read some by index.
struct Heard {
    std::string name;
    sdk::EventParameters parameters;
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& p : parameters)
            names.push_back(p.name);
        return names;
    }
    std::string Text(const std::string& key) const {
        // std::get throws if the parameter holds something other than text, so numbers are read
        // from `parameters` directly.
        for (const auto& p : parameters)
            if (p.name == key) return std::get<std::string>(p.value);
        return "<none>";
    }
};

// Analytics ready, the tracking subscribed, and every analytics event heard.
struct Tracking : ::testing::Test {
    // Listening starts before the manager is spawned, so events sent during start-up are recorded
    // too. Tracking is initialised only after the wait for Firebase.
    Tracking() {
        heard = run.StandIns().firebaseEvents.Subscribe(
            [this](const std::string& name, const sdk::EventParameters& parameters) {
                events.push_back({name, parameters});
            });
        run.Spawn<game::FirebaseManager>("FirebaseManager");
        // Kept as a flag because gtest's ASSERT macros cannot be used in a constructor; each test
        // asserts it first.
        ready = run.FramesUntil([] { return game::FirebaseManager::FirebaseReady(); });
        ads::HandleTrevikAdsManagerTrackingEvent::Initialize();
    }
    // Returns the first match, as a pointer into `events`. Another recorded event may move the
    // vector's storage, so look the event up again after running frames.
    const Heard* Find(const std::string& name) const {
        for (const Heard& event : events)
            if (event.name == name) return &event;
        return nullptr;
    }

    // Declared before the subscription so that it is destroyed after it.
    analytics_test::AnalyticsRun run;
    engine::Subscription heard;
    std::vector<Heard> events;
    bool ready = false;
};

TEST_F(Tracking, ErrorTextIsCutByCharactersToNinetyNineForFirebaseAndAHundredForTheIngest) {
    ASSERT_TRUE(ready);
    const std::string ascii150(150, 'x');
    std::string accented150;
    for (int i = 0; i < 150; ++i)
        accented150 += "\xC3\xA9";  // é: two bytes, one character
    // Firebase's cut to 99 starts only above 100 characters: 150 become 99, but exactly 100 stay
    // whole. An empty message becomes "unknown". The accented text has 150 characters in 300
    // bytes, so 99 characters are 198 bytes and 100 are 200; a cut by bytes would give other
    // lengths.
    const struct {
        std::string message, firebase, ingest;
    } cases[] = {
        {ascii150, std::string(99, 'x'), std::string(100, 'x')},
        {std::string(100, 'y'), std::string(100, 'y'), std::string(100, 'y')},
        {"", "unknown", "unknown"},
        {accented150, accented150.substr(0, 198), accented150.substr(0, 200)},
    };
    for (const auto& c : cases) {
        // The byte sizes 150, 100, 0 and 300 all differ, so a failure message tells which case it
        // came from.
        SCOPED_TRACE(c.message.size());
        // Find returns the first match, so events of the previous case have to go.
        events.clear();
        auto error = std::make_shared<ads::AdErrorArgs>();
        error->Format = AdFormat::Interstitial;
        error->ErrorMessage = c.message;
        error->AdUnitId = "unit";
        error->PlacementId = "Common_Inter";
        Hub::Interstitial().OnInterstitialLoadedFailedEvent.Raise(error);
        const Heard* firebase = Find("ad_error_load");
        const Heard* ingest = Find("ad_request");
        ASSERT_TRUE(firebase && ingest);
        EXPECT_EQ(firebase->Names(), (std::vector<std::string>{"error_reason", "ad_unit_id", "placement_id"}));
        EXPECT_EQ(firebase->Text("error_reason"), c.firebase);
        EXPECT_EQ(ingest->Text("error_code"), c.ingest);
    }
}

TEST_F(Tracking, PaidEventsCarryTheNineParametersInOrderAndMaxRevenueReachesTheImpression) {
    ASSERT_TRUE(ready);
    std::vector<sdk::appsflyer::AdRevenue> revenue;
    auto heardRevenue =
        run.StandIns().adRevenue.Subscribe([&](const sdk::appsflyer::AdRevenue& report) { revenue.push_back(report); });
    // The estimate and the confirmed revenue get different amounts, 1200 and 1500, so a mix-up of
    // the two would show.
    auto info = std::make_shared<ads::AdInfoArgs>();
    info->Request = std::make_shared<ads::InterRequestArgs>(ads::AdsNetwork::Max, "Common_Inter");
    info->EstimatedRev = std::make_shared<ads::AdRevenue>();
    info->EstimatedRev->RevenueMicros = 1200;
    info->ConfirmRev = std::make_shared<ads::AdRevenue>();
    info->ConfirmRev->AdUnitId = "max-inter";
    info->ConfirmRev->RevenueMicros = 1500;
    info->ConfirmRev->NetworkName = "fake";
    info->ConfirmRev->PrecisionType = "exact";
    info->LoadedDuration = 1.5f;
    Hub::Interstitial().OnInterstitialPaidEvent.Raise(info, info->ConfirmRev);

    const Heard* paid = Find("paid_ad_interstitial");
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->Names(), (std::vector<std::string>{"placement_id", "ad_unit_id", "precision_type", "revenue_micros",
                                                       "ad_source_id", "ad_source_name", "loading_time", "revenue_init",
                                                       "revenue_source"}));
    // Index 3 is `revenue_micros`, from the confirmed record; index 7 is `revenue_init`, from the
    // estimate.
    EXPECT_EQ(std::get<double>(paid->parameters[3].value), 1500.0);
    EXPECT_EQ(std::get<double>(paid->parameters[7].value), 1200.0);
    EXPECT_EQ(paid->Text("revenue_source"), "Interstitial");
    const Heard* impression = Find("ad_impression");
    ASSERT_TRUE(impression);
    // The impression carries whole currency units, not micros: 1500 / 1,000,000 = 0.0015.
    EXPECT_DOUBLE_EQ(std::get<double>(impression->parameters[4].value), 0.0015);
    ASSERT_TRUE(Find("ad_revenue"));
    run.Frames(2);  // attribution reports and the close counter arrive on the frame loop
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_DOUBLE_EQ(revenue[0].revenue, 0.0015);
    // Looked up only after the frames above, and anew each time, because new events may have moved
    // the list.
    ASSERT_TRUE(Find("InterClose"));
    EXPECT_EQ(Find("InterClose")->Text("count"), "1");
}

TEST_F(Tracking, NegativeRevenueStillLogsThePaidEventButNothingAfterIt) {
    ASSERT_TRUE(ready);
    auto info = std::make_shared<ads::AdInfoArgs>();
    info->Request = std::make_shared<ads::InterRequestArgs>(ads::AdsNetwork::Max, "Common_Inter");
    // Only the confirmed record is set. The paid event is still logged without an estimate, while
    // the negative amount keeps the impression and revenue events from being sent.
    info->ConfirmRev = std::make_shared<ads::AdRevenue>();
    info->ConfirmRev->RevenueMicros = -1;
    Hub::Interstitial().OnInterstitialPaidEvent.Raise(info, info->ConfirmRev);
    EXPECT_TRUE(Find("paid_ad_interstitial"));
    EXPECT_FALSE(Find("ad_impression"));
    EXPECT_FALSE(Find("ad_revenue"));
}

}  // namespace
