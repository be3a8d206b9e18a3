/*
 * Runs HTTP POST requests on a worker thread and hands the answers back as jobs on the frame
 * loop's queue. Post moves a request into a locked queue and wakes the thread; Run takes the queue
 * over, turns the requests into curl transfers, drives them together through one multi handle and
 * posts a result as each one ends. Callers and the thread share the incoming queue and the stop
 * flag under a mutex, plus an atomic flag that silences late answers.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/post_queue.h"
#include "engine/core/version.h"

namespace engine {
namespace {

constexpr size_t kMaxBody = 16 << 20;  // bytes; a longer answer is cut off as a failure, not kept in memory

struct Request {
    std::string url;
    HttpHeaders headers;
    std::string body;
    double timeoutSeconds = 0;
    HttpClient::Callback callback;
};

// One request in flight. Curl keeps the addresses of this object, its error text and its header
// list, so a Transfer stays at one heap address until its handle has left the multi handle.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string response;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpClient::Callback callback;

    ~Transfer() {
        // The easy handle goes first, since it still refers to the header list. Both calls accept
        // null.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// Curl's write callback, run for each piece of the body. Taking fewer bytes than were offered
// fails the transfer: an answer of exactly 16777216 bytes is kept, and one byte more ends as
// HttpFailure::Other.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto& response = static_cast<Transfer*>(user)->response;
    if (response.size() + size * count > kMaxBody) return 0;  // makes curl stop with a write error
    response.append(data, size * count);
    return size * count;
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

class HttpClient::Worker {
public:
    explicit Worker(PostQueue& frameLoop) : _frameLoop(frameLoop) {
        curl_global_init(CURL_GLOBAL_DEFAULT);  // counted by curl, and thread-safe in the versions we build with
        _multi = curl_multi_init();
        _thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        _alive->store(false);  // answers already posted but not yet run are dropped when they run
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        // Cuts short a poll that could otherwise sleep for up to a second. The multi handle may be
        // freed only after the join, when Run has taken its transfers off it.
        curl_multi_wakeup(_multi);
        _thread.join();
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    void Add(Request request) {
        {
            std::lock_guard lock(_mutex);
            _incoming.push_back(std::move(request));
        }
        // A wakeup sent while the thread is not polling is remembered and ends its next poll at
        // once, so a request queued just after the swap does not wait.
        curl_multi_wakeup(_multi);
    }

private:
    void Run() {
        std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
        for (;;) {
            std::deque<Request> started;
            {
                std::lock_guard lock(_mutex);
                if (_stop) break;
                started.swap(_incoming);
            }
            for (Request& request : started)
                Start(std::move(request), transfers);
            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                const auto found = transfers.find(message->easy_handle);
                curl_multi_remove_handle(_multi, message->easy_handle);
                Finish(*found->second, message->data.result);
                transfers.erase(found);
            }
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);  // woken early by Add and by the destructor
        }
        // Shutting down: what is in flight is cut off here, without an answer.
        for (auto& [easy, transfer] : transfers)
            curl_multi_remove_handle(_multi, easy);
    }

    // Sets up one transfer and gives it to the multi handle, after which the map owns it. On an
    // early return the Transfer is destroyed here and the failure is still reported through the
    // callback.
    void Start(Request request, std::unordered_map<CURL*, std::unique_ptr<Transfer>>& transfers) {
        auto transfer = std::make_unique<Transfer>();
        transfer->callback = std::move(request.callback);
        transfer->easy = curl_easy_init();
        const bool badHeader = std::ranges::any_of(request.headers, [](const auto& header) {
            return HasLineBreak(header.first) || HasLineBreak(header.second);
        });
        if (!transfer->easy || badHeader) {
            Answer(*transfer, {0, "", HttpFailure::Other, badHeader ? "a header holds a line break" : "out of memory"});
            return;
        }
        for (const auto& [name, value] : request.headers)
            transfer->headers =
                curl_slist_append(transfer->headers, std::string(name).append(": ").append(value).c_str());
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");  // no 100-continue round trip

        CURL* easy = transfer->easy;
        const double seconds =
            std::isnan(request.timeoutSeconds) ? 0.0 : std::clamp(request.timeoutSeconds, 0.0, 86400.0);
        // 2.5 seconds becomes 2500 ms; 0.0004 rounds to 0 and is raised to 1; a negative number or
        // NaN also gives 1, and infinity gives a day, 86400000 ms.
        const long timeoutMs = std::max(1L, std::lround(seconds * 1000));  // curl takes 0 as "no limit": never that
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM on a worker thread
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        // The size has to be set before COPYPOSTFIELDS, which copies that many bytes at once;
        // without it the body would end at its first zero byte. Setting post fields also makes the
        // request a POST, even with an empty body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        curl_easy_setopt(easy, CURLOPT_USERAGENT, (std::string("Nightlatch/") + VersionText()).c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
            Answer(*transfer, {0, "", HttpFailure::Other, "could not start the request"});
            return;
        }
        transfers.emplace(easy, std::move(transfer));
    }

    // CURLE_OK means only that the exchange completed, so a 404 arrives with its status and body
    // and `failure` None. On a curl failure the status stays 0 and a partial body is left out.
    void Finish(Transfer& transfer, CURLcode result) {
        HttpResponse response;
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = int(status);
            response.body = std::move(transfer.response);
        } else {
            response.failure = result == CURLE_COULDNT_CONNECT || result == CURLE_COULDNT_RESOLVE_HOST ||
                                       result == CURLE_COULDNT_RESOLVE_PROXY
                                   ? HttpFailure::CouldNotConnect
                               : result == CURLE_OPERATION_TIMEDOUT ? HttpFailure::TimedOut
                                                                    : HttpFailure::Other;
            response.error = curl_easy_strerror(result);
            if (transfer.errorText[0]) response.error += std::string(": ") + transfer.errorText;
        }
        Answer(transfer, std::move(response));
    }

    // Runs on the worker thread and moves the callback out, so it serves once per transfer. The
    // queued job shares ownership of the flag instead of pointing at the Worker, which may be gone
    // when the job runs.
    void Answer(Transfer& transfer, HttpResponse response) {
        _frameLoop.Post([alive = _alive, callback = std::move(transfer.callback), response = std::move(response)] {
            if (alive->load() && callback) callback(response);
        });
    }

    PostQueue& _frameLoop;
    const std::shared_ptr<std::atomic<bool>> _alive = std::make_shared<std::atomic<bool>>(true);
    CURLM* _multi = nullptr;
    std::mutex _mutex;  // guards _incoming and _stop
    std::deque<Request> _incoming;
    bool _stop = false;
    std::thread _thread;
};

HttpClient::HttpClient(PostQueue& frameLoop) : _worker(std::make_unique<Worker>(frameLoop)) {}

HttpClient::~HttpClient() = default;

void HttpClient::Post(std::string url, HttpHeaders headers, std::string body, double timeoutSeconds,
                      Callback callback) {
    _worker->Add({std::move(url), std::move(headers), std::move(body), timeoutSeconds, std::move(callback)});
}

}  // namespace engine
