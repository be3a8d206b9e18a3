/*
 * Runs HttpClient against a real HTTP server on the loopback address. Post() starts a request, and
 * its answer comes back as work on a PostQueue, so a callback runs only when the test thread calls
 * RunPending(), mostly through PumpUntil(). The server's handlers run on threads of their own and
 * share their records with the test under a mutex. The last two tests destroy the client while a
 * request or its answer is still under way.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/core/post_queue.h"
#include "engine/net/http_client.h"
#include "support/has_value.h"

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpFailure;
using engine::HttpResponse;

namespace {

// A loopback server on a port the system picks. "/echo" records what it got; "/stall" holds the request until
// Release() (or 10 s), for time-outs and shutdown in flight.
class TestServer {
public:
    TestServer() {
        _server.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The handler runs on a server thread while the test may be reading, so the
                // records are written under the lock.
                std::lock_guard lock(_mutex);
                _seenHeader = request.get_header_value("X-Game");
                _seenType = request.get_header_value("Content-Type");
                _seenBody = request.body;
                ++_hits;
            }
            // 201 and not the usual 200, so a test can tell that the server's own status was
            // passed on.
            response.status = 201;
            response.set_content(R"({"ok":true})", "application/json");
        });
        _server.Post("/stall", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            ++_stalled;
            _changed.notify_all();
            // Waiting gives up the mutex, which lets Release() take it. Because the flag is tested
            // first, a Release() that came earlier is not missed.
            _changed.wait_for(lock, 10s, [this] { return _released; });
            response.set_content("late", "text/plain");
        });
        // One request a connection: an idle kept-alive connection would hold one of the server's few threads.
        _server.set_keep_alive_max_count(1);
        // Binding before the thread starts means the port is known, and Url() is right, once the
        // constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // The socket already takes connections, but a stop() before the thread has entered its loop is a no-op and
        // would leave it accepting for ever: a test that never connects would hang in the destructor.
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!_server.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
    }
    // The order matters: a handler still stalling is let go first, then the loop is told to stop,
    // then the thread is joined. Without Release() the join could wait out the stall's 10 s, and
    // without stop() it would not return.
    ~TestServer() {
        Release();
        _server.stop();
        _thread.join();
    }

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    void Release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }
    // True once a request has reached "/stall", even if that was before this call, since the count
    // is tested and not just the signal. False after 5 s.
    bool WaitUntilStalled() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 5s, [this] { return _stalled > 0; });
    }
    // Takes the field by reference and copies it while the lock is held, so the caller gets a
    // value that no handler can change under it.
    template <class T>
    T Read(const T& field) {
        std::lock_guard lock(_mutex);
        return field;
    }
    std::string SeenHeader() { return Read(_seenHeader); }
    std::string SeenType() { return Read(_seenType); }
    std::string SeenBody() { return Read(_seenBody); }
    int Hits() { return Read(_hits); }

private:
    httplib::Server _server;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::string _seenHeader, _seenType, _seenBody;
    int _hits = 0, _stalled = 0;
    bool _released = false;
    std::thread _thread;
};

// Runs the frame loop's posted work until `done` or the limit: the network is real, so this waits real time.
template <class Done>
bool PumpUntil(engine::PostQueue& frameLoop, Done done, std::chrono::milliseconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before any work is run, so one that already holds returns at once
    // and leaves the queue alone.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        frameLoop.RunPending();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A loopback port nobody listens on: bound by the system, then closed.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks the system to pick a free one. getsockname() then reads
    // back which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(fd);
    // Thrown only after the close, so the descriptor is given back on failure too.
    if (!bound) throw std::runtime_error("no loopback port could be bound");
    // The port is stored in network byte order and has to be turned round before it goes into a
    // URL.
    return ntohs(address.sin_port);
}

}  // namespace

TEST(ThreadedHttpClient, PostsHeadersAndBodyAndAnswersOnTheFrameLoop) {
    TestServer server;
    engine::PostQueue frameLoop;
    // Declared after the queue and the server, so it is destroyed before both of them.
    HttpClient client(frameLoop);
    std::optional<HttpResponse> answer;
    std::thread::id answeredOn;
    client.Post(server.Url("/echo"), {{"X-Game", "nightlatch"}, {"Content-Type", "application/json"}},
                R"({"event":"start","n":1})", 10, [&](const HttpResponse& response) {
                    answer = response;
                    answeredOn = std::this_thread::get_id();
                });
    ASSERT_TRUE(PumpUntil(frameLoop, [&] { return answer.has_value(); }));
    ASSERT_HAS_VALUE(answer);
    // The callback ran inside RunPending() on the test's thread, not on the one that did the
    // network work.
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(answer->Ok()) << answer->error;
    EXPECT_EQ(answer->status, 201);
    EXPECT_EQ(answer->body, R"({"ok":true})");
    EXPECT_EQ(server.SeenHeader(), "nightlatch");
    EXPECT_EQ(server.SeenType(), "application/json");
    EXPECT_EQ(server.SeenBody(), R"({"event":"start","n":1})");
}

TEST(ThreadedHttpClient, AnswersManyRequestsInFlightTogether) {
    TestServer server;
    engine::PostQueue frameLoop;
    HttpClient client(frameLoop);
    // Plain ints are enough: all the callbacks run one after another on this thread, however the
    // requests overlap.
    int answered = 0, ok = 0;
    for (int i = 0; i < 20; ++i)
        client.Post(server.Url("/echo"), {}, std::to_string(i), 10, [&](const HttpResponse& response) {
            ++answered;
            ok += response.Ok() ? 1 : 0;
        });
    ASSERT_TRUE(PumpUntil(frameLoop, [&] { return answered == 20; }));
    EXPECT_EQ(ok, 20);
    // Counted on the server's side, so a request that was lost or sent twice would show.
    EXPECT_EQ(server.Hits(), 20);
}

TEST(ThreadedHttpClient, ReportsAnUnreachableServerInsteadOfHanging) {
    engine::PostQueue frameLoop;
    HttpClient client(frameLoop);
    std::optional<HttpResponse> answer;
    // The time-out of 60 s is far beyond PumpUntil's 5 s, so an answer in time must come from the
    // refused connection and not from the clock.
    client.Post("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", {}, "{}", 60,
                [&](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(PumpUntil(frameLoop, [&] { return answer.has_value(); })) << "no answer well inside the time-out";
    ASSERT_HAS_VALUE(answer);
    EXPECT_EQ(answer->failure, HttpFailure::CouldNotConnect);
    // No server replied, so there is no HTTP status to report. The reason is in failure and error.
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(answer->error.empty());
}

TEST(ThreadedHttpClient, GivesUpOnAStallingServerAtTheTimeOut) {
    TestServer server;
    engine::PostQueue frameLoop;
    HttpClient client(frameLoop);
    std::optional<HttpResponse> answer;
    // 0.3 s is well below both the 5 s of PumpUntil and the 10 s the handler stalls for, so only
    // the client's own time-out can end this in time.
    client.Post(server.Url("/stall"), {}, "{}", 0.3, [&](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(PumpUntil(frameLoop, [&] { return answer.has_value(); }));
    ASSERT_HAS_VALUE(answer);
    EXPECT_EQ(answer->failure, HttpFailure::TimedOut) << answer->error;
    EXPECT_FALSE(answer->Ok());
}

TEST(ThreadedHttpClient, RefusesAHeaderWithALineBreak) {
    TestServer server;
    engine::PostQueue frameLoop;
    HttpClient client(frameLoop);
    std::optional<HttpResponse> answer;
    // The line break would end X-Game early and turn the rest of its value into a second header.
    client.Post(server.Url("/echo"), {{"X-Game", "a\r\nX-Injected: 1"}}, "{}", 10,
                [&](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(PumpUntil(frameLoop, [&] { return answer.has_value(); }));
    ASSERT_HAS_VALUE(answer);
    EXPECT_EQ(answer->failure, HttpFailure::Other);
    // The refusal still arrives through the callback, but the request never got as far as the
    // handler.
    EXPECT_EQ(server.Hits(), 0);
}

TEST(ThreadedHttpClient, DestructionCutsOffARequestInFlightWithoutCallingBack) {
    TestServer server;
    engine::PostQueue frameLoop;
    // Held by pointer so that the test can destroy it at a moment of its choosing.
    auto client = std::make_unique<HttpClient>(frameLoop);
    bool called = false;
    client->Post(server.Url("/stall"), {}, "{}", 60, [&](const HttpResponse&) { called = true; });
    // Makes sure that the request is in the handler's hands. Without this the client might be gone
    // before anything was sent, and the test would prove nothing.
    ASSERT_TRUE(server.WaitUntilStalled());

    const auto start = std::chrono::steady_clock::now();
    client.reset();
    // The handler is still stalling here, so waiting for its reply would take up to 10 s and
    // waiting for the time-out up to 60 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "destruction must not wait for the server";
    // Now the server does send its reply, which must not reach the callback.
    server.Release();
    std::this_thread::sleep_for(50ms);  // room for a stray answer, were the worker still alive
    frameLoop.RunPending();
    EXPECT_FALSE(called);
    EXPECT_TRUE(frameLoop.Empty());
}

TEST(ThreadedHttpClient, DropsAnAnswerThatArrivesAfterDestruction) {
    TestServer server;
    engine::PostQueue frameLoop;
    auto client = std::make_unique<HttpClient>(frameLoop);
    bool called = false;
    client->Post(server.Url("/echo"), {}, "{}", 10, [&](const HttpResponse&) { called = true; });
    // The answer is posted but not run: the frame loop has not come round yet.
    const auto end = std::chrono::steady_clock::now() + 5s;
    // Only looks at the queue. PumpUntil() would run the answer, and the point is to leave it
    // waiting there.
    while (frameLoop.Empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(frameLoop.Empty());
    client.reset();
    // Runs the work left behind by a client that no longer exists. It must notice that and not
    // call back.
    frameLoop.RunPending();
    EXPECT_FALSE(called);
}
