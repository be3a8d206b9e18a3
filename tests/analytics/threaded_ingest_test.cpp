/*
 * Sends events from the game's logging call over real HTTP to a server run by the test. Each test
 * starts the server, then the run, points the analytics settings at the server's address and waits
 * for Firebase to be ready before it logs an event. The tests wait on the server to know that a
 * request has arrived, and step frames to let its answer come back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/firebase/firebase_manager.h"
#include "analytics/metricbin/metricbin_uploader.h"
#include "analytics/metricbin/metricbin_wrapper.h"
#include "analytics_run.h"
#include "scenarios/ingest_server.h"

namespace {

using analytics_test::AnalyticsRun;
using game::FirebaseManager;
using game::TrevikGames::Tracking::MetricbinWrapper;
using Json = nlohmann::ordered_json;
using scenario::IngestServer;

// Returns void because ASSERT_TRUE can only be used in a function without a result. The address
// and key are set before the manager is spawned, so they are in place before any event is logged.
void StartServices(AnalyticsRun& run, const std::string& url) {
    game::AnalyticsSettings::Current().ingestUrl = url;
    game::AnalyticsSettings::Current().ingestApiKey = "loopback-key";
    run.StandIns().firebase.fetch = sdk::Outcome::Silent;
    run.Spawn<FirebaseManager>("FirebaseManager");
    ASSERT_TRUE(run.FramesUntil([] { return FirebaseManager::FirebaseReady(); }));
}

TEST(ThreadedIngest, AnEventReachesARealServerWithItsKeyAndBody) {
    IngestServer server;
    AnalyticsRun run;
    StartServices(run, server.Url("/push"));
    MetricbinWrapper::LogEvent("level_win", "stage_id", 4);
    ASSERT_TRUE(server.WaitForRequests());
    const std::vector<IngestServer::Received> received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].apiKey, "loopback-key");
    EXPECT_EQ(received[0].contentType, "application/json; charset=utf-8");
    const Json body = Json::parse(received[0].body);
    // ordered_json keeps the keys in the order of the text, so the comparison checks their order
    // as well as their names: the common fields first, then the event's name, then the caller's
    // own stage_id.
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"_ts", "app_id", "app_version", "app_name", "country", "device_id",
                                              "event_name", "stage_id"}));
    EXPECT_EQ(body["event_name"], "level_win");
    EXPECT_EQ(body["stage_id"], 4);
    run.Frames(2);  // the answer comes back through the frame loop and is ignored
}

// Destroying the uploader aborts what is in flight; the answer reaches nothing.
TEST(ThreadedIngest, ARequestInFlightWhenTheUploaderGoesTouchesNothing) {
    IngestServer server;
    AnalyticsRun run;
    StartServices(run, server.Url("/stall"));
    // Capturing starts after the services are up, so only what is logged from the event on counts.
    engine::LogCapture log;
    MetricbinWrapper::LogEvent("goodbye");
    // The uploader may only be destroyed once the server has the request; before that, nothing
    // would be in flight to abort.
    ASSERT_TRUE(server.WaitForRequests());
    // The index depends on the order in which the persistent objects were made, so the name is
    // checked before the object is destroyed.
    engine::Object& uploader = run.Run().GetWorld().PersistentScene().Root(1);
    ASSERT_EQ(uploader.Name(), "MetricbinUploader_AutoCreated");
    run.Run().GetWorld().DestroyNow(uploader);
    // These frames give a late answer or an error the chance to be delivered after the uploader
    // has gone.
    run.Frames(5);
    EXPECT_FALSE(log.Contains("[HTTP] Exception"));
}

}  // namespace
