/*
 * Checks the JSON bodies that MetricbinWrapper uploads, the matching Firebase events, and the log
 * lines around them. Uploads replaces the HTTP transport with one that stores each request and its
 * answer callback, so no network is used and a test decides when and how a request is answered.
 * Events can go out once Firebase is ready, but the token and session properties appear only after
 * the remote config fetch is known, so several tests choose the moment of LogEvent on purpose. The
 * last two tests do without Uploads and use the uploader as it stands.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "analytics/metricbin/metricbin_uploader.h"
#include "analytics/metricbin/metricbin_wrapper.h"
#include "analytics_run.h"

namespace {

using analytics_test::AnalyticsRun;
using game::FirebaseManager;
using game::FirebaseRemoteConfigHelper;
using game::TrevikGames::Tracking::MetricbinUploader;
using game::TrevikGames::Tracking::MetricbinWrapper;
using game::TrevikGames::Tracking::ParameterData;
using Json = nlohmann::ordered_json;

// Relies on ordered_json, which keeps keys in the order they were written; the default json type
// would sort them and hide a change of order.
std::vector<std::string> Keys(const Json& body) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items())
        keys.push_back(key);
    return keys;
}

// The services of the Main scene with the ingest answered in process; what was sent to each back end.
struct Uploads {
    // The transport and the subscription capture this, so the object must not be moved and has to
    // be alive for every event logged. Settings and transport are in place before the components
    // are spawned.
    explicit Uploads(AnalyticsRun& run) {
        game::AnalyticsSettings::Current().ingestApiKey = "key-from-settings";
        MetricbinUploader::SetTransport(
            [this](const MetricbinUploader::Request& request, MetricbinUploader::Answer answer) {
                requests.push_back(request);
                // The answer is kept, not called, so the request stays open until a test invokes
                // it. requests, answers and bodies share their indexes.
                answers.push_back(std::move(answer));
                bodies.push_back(Json::parse(request.body));
            });
        firebaseHeard = run.StandIns().firebaseEvents.Subscribe(
            [this](const std::string& name, const sdk::EventParameters&) { firebase.push_back(name); });
        run.Spawn<FirebaseManager>("FirebaseManager");
        helper = &run.Spawn<FirebaseRemoteConfigHelper>("Helper");
        ready = run.FramesUntil([] { return FirebaseManager::FirebaseReady(); });
    }
    std::vector<MetricbinUploader::Request> requests;
    std::vector<MetricbinUploader::Answer> answers;
    std::vector<Json> bodies;
    std::vector<std::string> firebase;
    engine::Subscription firebaseHeard;
    FirebaseRemoteConfigHelper* helper;
    bool ready = false;
};

TEST(Metricbin, TheBodyHoldsTheCommonPropertiesThenTheEventThenItsParameters) {
    AnalyticsRun run;
    // A silent fetch keeps its outcome unknown, so user_pseudo_id and session_id stay out of the
    // body and the key list below is exact.
    run.StandIns().firebase.fetch = sdk::Outcome::Silent;  // no session yet
    Uploads uploads(run);
    ASSERT_TRUE(uploads.ready);
    MetricbinWrapper::LogEvent("level_start", {ParameterData("stage_id", 3), ParameterData("mode", "Hide")});
    ASSERT_EQ(uploads.requests.size(), 1u);
    const auto& headers = uploads.requests[0].headers;
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(headers[0], (std::pair<std::string, std::string>{"X-API-KEY", "key-from-settings"}));
    const Json& body = uploads.bodies[0];
    EXPECT_EQ(Keys(body), (std::vector<std::string>{"_ts", "app_id", "app_version", "app_name", "country", "device_id",
                                                    "event_name", "stage_id", "mode"}));
    EXPECT_TRUE(body["_ts"].is_number_integer());
    EXPECT_GT(body["_ts"].get<std::int64_t>(), 1'600'000'000'000);  // Unix milliseconds
    EXPECT_EQ(body["event_name"], "level_start");
    EXPECT_EQ(body["stage_id"], 3);
    EXPECT_EQ(uploads.firebase, std::vector<std::string>{"level_start"});  // the analytics service first
}

TEST(Metricbin, AParameterNamedLikeACommonPropertyReplacesItInPlaceForOneEvent) {
    AnalyticsRun run;
    Uploads uploads(run);
    ASSERT_TRUE(uploads.ready);
    MetricbinWrapper::LogEvent("a", "country", "Elsewhere");
    MetricbinWrapper::LogEvent("b");
    ASSERT_EQ(uploads.bodies.size(), 2u);
    // Index 4 is where country stands among the common properties, after _ts, app_id, app_version
    // and app_name. The override takes over that slot and is not appended.
    EXPECT_EQ(Keys(uploads.bodies[0])[4], "country");
    EXPECT_EQ(uploads.bodies[0]["country"], "Elsewhere");
    // The second event has the usual value again, so an override must not be written back into the
    // shared properties.
    EXPECT_EQ(uploads.bodies[1]["country"], "Vietnam");
}

TEST(Metricbin, AParameterOfAnUnsupportedKindRaisesAndGoesNowhere) {
    AnalyticsRun run;
    Uploads uploads(run);
    ASSERT_TRUE(uploads.ready);
    const struct {
        ParameterData parameter;
        // The type of the parameter decides, not its value: a 64-bit 5 is refused although it
        // would fit an int.
        const char* type;
    } cases[] = {{ParameterData("on", true), "Boolean"}, {ParameterData("big", std::int64_t{5}), "Int64"}};
    for (const auto& c : cases) {
        try {
            // The good parameter comes first, so the checks below also show that nothing of a
            // half-valid event leaves: the error is raised before either back end is called.
            MetricbinWrapper::LogEvent("bad", {ParameterData("fine", 1), c.parameter});
            // Reached only when LogEvent returns normally; without it a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << "no error for " << c.type;
        } catch (const std::logic_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Unsupported type for tracking parameter: ") + c.type);
        }
    }
    EXPECT_TRUE(uploads.requests.empty());
    EXPECT_TRUE(uploads.firebase.empty());
}

TEST(Metricbin, OnceTheFetchIsKnownEventsCarryTheTokenTailAndOneSession) {
    const struct {
        sdk::Outcome token;
        // A failed token does not drop the property: the key is there with a JSON null.
        Json pseudoId;
    } cases[] = {{sdk::Outcome::Ok, "bb.cc"}, {sdk::Outcome::Fail, nullptr}};
    for (const auto& c : cases) {
        AnalyticsRun run;
        run.StandIns().firebase.token = c.token;
        // The pseudo id is what follows the first dot, so "aa.bb.cc" gives "bb.cc".
        run.StandIns().firebase.tokenValue = "aa.bb.cc";
        Uploads uploads(run);
        // Firebase is ready by now but the fetch is not yet known, so this body must lack the
        // pseudo id.
        MetricbinWrapper::LogEvent("early");
        ASSERT_TRUE(run.FramesUntil([] { return FirebaseRemoteConfigHelper::HasInitialized(false); }));
        MetricbinWrapper::LogEvent("late");
        MetricbinWrapper::LogEvent("later");
        ASSERT_EQ(uploads.bodies.size(), 3u);
        EXPECT_FALSE(uploads.bodies[0].contains("user_pseudo_id"));
        EXPECT_EQ(uploads.bodies[1]["user_pseudo_id"], c.pseudoId);
        const std::string session = uploads.bodies[1]["session_id"];
        const std::string id = c.pseudoId.is_null() ? "" : c.pseudoId.get<std::string>();
        // rfind with position 0 can match only at the start, which makes it a prefix test. For the
        // good token the session begins with "p:bb.cc:"; the rest is not fixed here.
        EXPECT_EQ(session.rfind("p:" + id + ":", 0), 0u) << session;
        // The session is made once and reused, so two events after the fetch carry the same text.
        EXPECT_EQ(uploads.bodies[2]["session_id"], session);
    }
}

TEST(Metricbin, TheEchoedBodyMasksTheTokenInBothPlaces) {
    AnalyticsRun run;
    run.StandIns().firebase.tokenValue = "head.secret-tail";
    Uploads uploads(run);
    ASSERT_TRUE(run.FramesUntil([] { return FirebaseRemoteConfigHelper::HasInitialized(false); }));
    // Opened after the fetch is known, so the loop below judges just the lines that LogEvent
    // writes.
    engine::LogCapture log;
    MetricbinWrapper::LogEvent("tap");
    ASSERT_EQ(uploads.bodies.size(), 1u);
    EXPECT_EQ(uploads.bodies[0]["user_pseudo_id"], "secret-tail");  // the request is unchanged
    bool echoed = false;
    // The token tail sits in user_pseudo_id and again inside session_id, so masking one of them
    // would still leak it. No line may hold it, and the echo must exist, or the check would pass
    // on an empty log.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("secret-tail"), std::string::npos) << entry.text;
        echoed = echoed || entry.text.rfind(">event: tap (", 0) == 0;
    }
    EXPECT_TRUE(echoed);
    EXPECT_TRUE(log.Contains(R"("session_id":"p:***:)"));
}

TEST(Metricbin, EventsBeforeTheServiceIsReadyAreDroppedWithAnErrorLine) {
    AnalyticsRun run;
    // Readiness never comes, so Uploads uses up its frames and the event is logged with the
    // service still pending. It is dropped, not queued.
    run.StandIns().firebase.ready = sdk::Outcome::Silent;
    Uploads uploads(run);
    engine::LogCapture log;
    MetricbinWrapper::LogEvent("too_early", "n", 1);
    EXPECT_TRUE(uploads.requests.empty());
    EXPECT_TRUE(log.Contains("too_early", engine::LogLevel::Error));
}

TEST(Metricbin, AFailedUploadIsLoggedAsAnErrorAndAnAnsweredOneIsNot) {
    AnalyticsRun run;
    Uploads uploads(run);
    ASSERT_TRUE(uploads.ready);
    MetricbinWrapper::LogEvent("sent_twice");
    MetricbinWrapper::LogEvent("sent_twice");
    ASSERT_EQ(uploads.answers.size(), 2u);
    engine::LogCapture log;
    // The stored callbacks are called by hand: the first with status 200 and no failure, the
    // second with status 0 and a timeout. Only the second may produce an error.
    uploads.answers[0](engine::HttpResponse{200, "", engine::HttpFailure::None, ""});
    EXPECT_FALSE(log.Contains("[HTTP]", engine::LogLevel::Error));
    uploads.answers[1](engine::HttpResponse{0, "", engine::HttpFailure::TimedOut, "the exchange timed out"});
    EXPECT_TRUE(log.Contains("the exchange timed out", engine::LogLevel::Error));
}

TEST(Metricbin, WithNoAddressNothingIsSentAndOneLineSaysSo) {
    AnalyticsRun run;
    // Opened before the manager is spawned, so the line is counted whether it comes at start-up or
    // with the first event.
    engine::LogCapture log;
    run.Spawn<FirebaseManager>("FirebaseManager");
    ASSERT_TRUE(run.FramesUntil([] { return FirebaseManager::FirebaseReady(); }));
    std::vector<std::string> heard;
    // Listens on the uploader's own request stream, as no transport is installed here to record
    // anything.
    auto requests = MetricbinUploader::Requests().Subscribe(
        [&](const MetricbinUploader::Request& request) { heard.push_back(request.body); });
    MetricbinWrapper::LogEvent("one");
    MetricbinWrapper::LogEvent("two");
    EXPECT_TRUE(heard.empty());
    int lines = 0;
    for (const auto& entry : log.Entries())
        lines += entry.text.find("No event-ingest address is set") != std::string::npos;
    // Two events but one line: the missing address is reported once, not per event.
    EXPECT_EQ(lines, 1);
}

TEST(Metricbin, AnUploaderGoneBeforeReadinessIsLeftAlone) {
    AnalyticsRun run;
    run.Spawn<FirebaseManager>("FirebaseManager");
    auto& placed = run.Spawn<MetricbinUploader>("PlacedUploader");
    // Destroyed at once, while the readiness answer is still pending, so that answer must not
    // reach the dead uploader.
    run.Run().GetWorld().DestroyNow(placed.GetObject());
    ASSERT_TRUE(run.FramesUntil([] { return FirebaseManager::FirebaseReady(); }));
    engine::LogCapture log;
    // The error line shows that the call was handled although the placed uploader is gone.
    MetricbinUploader::SetUserProperties("", "value");
    EXPECT_TRUE(log.Contains("name is null", engine::LogLevel::Error));
    EXPECT_NE(run.Run().GetWorld().PersistentScene().RootCount(), 0u);  // the auto-created one
}

}  // namespace
