/*
 * Checks what the AppsFlyer wrapper sends for ad revenue, for loss of focus and for a start with
 * or without a key. Each test spawns the wrapper on a fresh run, and the first frame starts the
 * service, so whatever a test does before Frames happens in the not-started state. Heard collects
 * the two outgoing streams, named events and ad revenue records, and the tests compare them with
 * exact expected entries. Log lines are checked through a LogCapture opened just before the step
 * of interest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "analytics/analytics_settings.h"
#include "analytics/appsflyer/apps_flyer_wrapper.h"
#include "analytics_run.h"

namespace {

using analytics_test::AnalyticsRun;
using game::Lumatra::AppsFlyerWrapperNS::AdRevenueTrackingForTiktok;
using game::Lumatra::AppsFlyerWrapperNS::AppsFlyerWrapper;
using Entries = sdk::appsflyer::Entries;

// Both callbacks capture this, so a Heard must stay where it was built and must not be copied or
// moved. The vectors are declared before the subscriptions, so they exist before a callback can be
// registered and outlive the subscriptions on destruction. Create it after the run and before the
// calls it should hear.
struct Heard {
    explicit Heard(AnalyticsRun& run)
        : events(run.StandIns().appsFlyerEvents.Subscribe(
              [this](const std::string& name, const Entries& values) { sent.emplace_back(name, values); })),
          revenue(run.StandIns().adRevenue.Subscribe(
              [this](const sdk::appsflyer::AdRevenue& record) { records.push_back(record); })) {}
    std::vector<std::pair<std::string, Entries>> sent;
    std::vector<sdk::appsflyer::AdRevenue> records;
    engine::Subscription events, revenue;
};

TEST(AppsFlyer, AnAdmobReportIsARecordInUsdAndAnEventInTheReportsCurrency) {
    // The ad revenue record goes out in both states, while the show_ad event needs a started
    // service.
    for (const bool started : {true, false}) {
        AnalyticsRun run;
        Heard heard(run);
        auto& wrapper = run.Spawn<AppsFlyerWrapper>("AppsFlyer");
        wrapper.devKey = "dev";
        if (started) run.Frames(1);  // the first frame starts the service
        engine::LogCapture log;
        // The amount is in millionths: 1500 / 1,000,000 = 0.0015. The record carries it as a
        // number, and the event carries it as text with seven decimals, "0.0015000".
        AppsFlyerWrapper::TrackRevenueAdmob(1500, "EUR", "", std::nullopt);

        ASSERT_EQ(heard.records.size(), 1u);
        EXPECT_EQ(heard.records[0].monetizationNetwork, "googleadmob");
        EXPECT_EQ(heard.records[0].mediationNetwork, sdk::appsflyer::MediationNetwork::GoogleAdMob);
        EXPECT_EQ(heard.records[0].currency, "USD");
        EXPECT_DOUBLE_EQ(heard.records[0].revenue, 0.0015);
        EXPECT_TRUE(log.Contains("AppsFlyer tracked Admob 0.0015000 EUR"));
        if (!started) {
            EXPECT_TRUE(heard.sent.empty());  // before the start: the record only
            continue;
        }
        ASSERT_EQ(heard.sent.size(), 1u);
        EXPECT_EQ(heard.sent[0].first, "show_ad");
        EXPECT_EQ(heard.sent[0].second, (Entries{{"af_quantity", "1"},
                                                 {"af_content_type", "admob_revenue"},
                                                 {"af_currency", "EUR"},
                                                 {"revenue", "0.0015000"}}));
    }
}

TEST(AppsFlyer, ExtraReportersOnTheWrapperSendTheirOwnEvent) {
    AnalyticsRun run;
    Heard heard(run);
    auto& wrapper = run.Spawn<AppsFlyerWrapper>("AppsFlyer");
    // The reporter sits on the wrapper's own object, and one tracking call then yields two events:
    // the wrapper's first, the reporter's second.
    wrapper.GetObject().AddComponent<AdRevenueTrackingForTiktok>();
    run.Frames(1);
    engine::LogCapture log;
    // The caller supplies monetization_network, a key the reporter also fills. The wrapper's event
    // keeps "caller", while the reporter's keeps its own "applovinmax" and the clash is logged as
    // an error. The placement clashes with nothing and reaches both events.
    AppsFlyerWrapper::TrackRevenueMAX(0.0015, "USD", "paid",
                                      Entries{{"monetization_network", "caller"}, {"placement", "Home"}});
    ASSERT_EQ(heard.sent.size(), 2u);
    EXPECT_EQ(heard.sent[0].second, (Entries{{"af_quantity", "1"},
                                             {"af_content_type", "max_revenue"},
                                             {"monetization_network", "caller"},
                                             {"placement", "Home"},
                                             {"af_currency", "USD"},
                                             {"revenue", "0.0015000"}}));
    EXPECT_EQ(heard.sent[1].first, "af_ad_revenue2");
    EXPECT_EQ(heard.sent[1].second, (Entries{{"monetization_network", "applovinmax"},
                                             {"mediation_network", "applovinmax"},
                                             {"event_revenue_currency", "USD"},
                                             {"event_revenue", "0.0015000"},
                                             {"placement", "Home"}}));
    EXPECT_TRUE(log.Contains("adRevenueParams: key already exist: monetization_network", engine::LogLevel::Error));
}

TEST(AppsFlyer, LosingFocusSendsTheBackgroundEventOnceStarted) {
    AnalyticsRun run;
    Heard heard(run);
    run.Spawn<AppsFlyerWrapper>("AppsFlyer");
    run.Run().SetFocused(false);  // not started yet: dropped
    // Focus is given back so that the next SetFocused(false) is a real change and not a repeat of
    // the first.
    run.Run().SetFocused(true);
    run.Frames(1);
    run.Run().SetFocused(false);
    ASSERT_EQ(heard.sent.size(), 1u);
    EXPECT_EQ(heard.sent[0], (std::pair<std::string, Entries>{"in_background", {{"", ""}}}));
}

TEST(AppsFlyer, AStartWithoutADevKeyWarnsOnceThatAttributionIsOff) {
    // The key may come from the component or from the shared settings, and either one alone is
    // enough to keep the warning away.
    const struct {
        const char* wrapperKey;
        const char* settingsKey;
        bool warned;
    } cases[] = {{"", "", true}, {"", "from-settings", false}, {"on-the-wrapper", "", false}};
    for (const auto& c : cases) {
        AnalyticsRun run;
        game::AnalyticsSettings::Current().appsFlyerDevKey = c.settingsKey;
        auto& wrapper = run.Spawn<AppsFlyerWrapper>("AppsFlyer");
        // Set between the spawn and the first frame, because the start in that frame is what looks
        // at the key.
        wrapper.devKey = c.wrapperKey;
        engine::LogCapture log;
        // Three frames rather than one, so a warning repeated every frame would be counted three
        // times and fail the check.
        run.Frames(3);
        // The service counts as initialized in all three cases; a missing key costs a warning, not
        // the start, and no error is logged.
        EXPECT_TRUE(AppsFlyerWrapper::Initialized()) << c.wrapperKey << "/" << c.settingsKey;
        int warnings = 0;
        // The comparison yields a bool, so each matching Warning entry adds one to the count.
        for (const engine::LogEntry& entry : log.Entries())
            warnings +=
                entry.level == engine::LogLevel::Warning && entry.text.find("attribution is off") != std::string::npos;
        EXPECT_EQ(warnings, c.warned ? 1 : 0) << c.wrapperKey << "/" << c.settingsKey;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.wrapperKey << "/" << c.settingsKey;
    }
}

}  // namespace
