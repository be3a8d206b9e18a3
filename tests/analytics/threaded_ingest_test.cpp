#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "analytics/firebase/firebase_manager.h"
#include "analytics/metricbin/metricbin_uploader.h"
#include "analytics/metricbin/metricbin_wrapper.h"
#include "analytics_run.h"

namespace {

using namespace std::chrono_literals;
using analytics_test::AnalyticsRun;
using game::FirebaseManager;
using game::TrevikGames::Tracking::MetricbinWrapper;
using Json = nlohmann::ordered_json;

// An ingest endpoint on loopback: "/push" keeps what it got; "/stall" holds the request until the server stops.
class IngestServer {
public:
    IngestServer() {
        _server.Post("/push", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            _key = request.get_header_value("X-API-KEY");
            _type = request.get_header_value("Content-Type");
            _body = request.body;
            ++_hits;
            _changed.notify_all();
            response.set_content("ok", "text/plain");
        });
        _server.Post("/stall", [this](const httplib::Request&, httplib::Response&) {
            std::unique_lock lock(_mutex);
            ++_hits;
            _changed.notify_all();
            _changed.wait_for(lock, 5s, [this] { return _stopping; });
        });
        _server.set_keep_alive_max_count(1);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~IngestServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            _changed.notify_all();
        }
        // A stop that comes before the listening thread runs is lost and its join would never return.
        for (int waited = 0; waited < 5000 && !_server.is_running(); ++waited)
            std::this_thread::sleep_for(1ms);
        _server.stop();
        _thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    bool WaitForHit() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 5s, [this] { return _hits > 0; });
    }
    std::string Key() {
        std::lock_guard lock(_mutex);
        return _key;
    }
    std::string Type() {
        std::lock_guard lock(_mutex);
        return _type;
    }
    std::string Body() {
        std::lock_guard lock(_mutex);
        return _body;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::string _key, _type, _body;
    int _hits = 0;
    bool _stopping = false;
};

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
    ASSERT_TRUE(server.WaitForHit());
    EXPECT_EQ(server.Key(), "loopback-key");
    EXPECT_EQ(server.Type(), "application/json; charset=utf-8");
    const Json body = Json::parse(server.Body());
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
    engine::LogCapture log;
    MetricbinWrapper::LogEvent("goodbye");
    ASSERT_TRUE(server.WaitForHit());
    engine::Object& uploader = run.Run().GetWorld().PersistentScene().Root(1);
    ASSERT_EQ(uploader.Name(), "MetricbinUploader_AutoCreated");
    run.Run().GetWorld().DestroyNow(uploader);
    run.Frames(5);
    EXPECT_FALSE(log.Contains("[HTTP] Exception"));
}

}  // namespace
