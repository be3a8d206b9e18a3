#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An event-ingest endpoint on loopback for the game's uploads: "/push" answers at once and keeps each request;
// "/stall" keeps the request too, and holds the first few open until the server stops, so that uploads stay in
// flight (the rest are answered, so the server's threads are never all taken).
namespace scenario {

class IngestServer {
public:
    /// What an upload brought: its body and the headers the ingest reads.
    struct Received {
        std::string body;
        std::string apiKey;       // X-API-KEY
        std::string contentType;  // Content-Type
    };

    IngestServer() {
        _server.Post("/push", [this](const httplib::Request& request, httplib::Response& response) {
            Keep(request);
            response.set_content("ok", "text/plain");
        });
        _server.Post("/stall", [this](const httplib::Request& request, httplib::Response& response) {
            Keep(request);
            std::unique_lock lock(_mutex);
            if (_held < kHeld) {
                ++_held;
                _changed.wait(lock, [this] { return _stopping; });
            }
            response.set_content("ok", "text/plain");
        });
        // One request a connection: an idle kept-alive connection would hold one of the server's few threads.
        _server.set_keep_alive_max_count(1);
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
    /// Waits up to five seconds for `count` requests in all; false if fewer came.
    bool WaitForRequests(std::size_t count = 1) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(5), [&] { return _received.size() >= count; });
    }
    /// The requests received so far, in order of arrival.
    std::vector<Received> Requests() {
        std::lock_guard lock(_mutex);
        return _received;
    }
    /// Their bodies alone.
    std::vector<std::string> Bodies() {
        std::vector<std::string> bodies;
        for (Received& received : Requests())
            bodies.push_back(std::move(received.body));
        return bodies;
    }

private:
    void Keep(const httplib::Request& request) {
        {
            std::lock_guard lock(_mutex);
            _received.push_back(
                {request.body, request.get_header_value("X-API-KEY"), request.get_header_value("Content-Type")});
        }
        _changed.notify_all();
    }

    static constexpr int kHeld = 4;

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Received> _received;
    int _held = 0;
    bool _stopping = false;
};

}  // namespace scenario
