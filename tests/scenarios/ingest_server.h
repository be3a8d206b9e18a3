#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An event-ingest endpoint on loopback for the game's uploads: "/push" answers at once and keeps each body;
// "/stall" keeps the body too, and holds the first few requests open until the server stops, so that uploads stay
// in flight (the rest are answered, so the server's threads are never all taken).
namespace scenario {

class IngestServer {
public:
    IngestServer() {
        _server.Post("/push", [this](const httplib::Request& request, httplib::Response& response) {
            Keep(request.body);
            response.set_content("ok", "text/plain");
        });
        _server.Post("/stall", [this](const httplib::Request& request, httplib::Response& response) {
            Keep(request.body);
            std::unique_lock lock(_mutex);
            if (_held < kHeld) {
                ++_held;
                _changed.wait(lock, [this] { return _stopping; });
            }
            response.set_content("ok", "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~IngestServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        // A stop that comes before the listening thread runs is lost, and the join would never return.
        for (int waited = 0; waited < 5000 && !_server.is_running(); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        _server.stop();
        _thread.join();
    }
    IngestServer(const IngestServer&) = delete;
    IngestServer& operator=(const IngestServer&) = delete;

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    /// The requests "/stall" holds open now.
    int Held() {
        std::lock_guard lock(_mutex);
        return _stopping ? 0 : _held;
    }
    /// The bodies received so far, in order of arrival.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(_mutex);
        return _bodies;
    }

private:
    void Keep(const std::string& body) {
        std::lock_guard lock(_mutex);
        _bodies.push_back(body);
    }

    static constexpr int kHeld = 4;

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _bodies;
    int _held = 0;
    bool _stopping = false;
};

}  // namespace scenario
