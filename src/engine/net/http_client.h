#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PostQueue;

enum class HttpFailure { None, CouldNotConnect, TimedOut, Other };

/// What came back. A status the server sent is not a failure: a 500 arrives with `failure` None.
struct HttpResponse {
    int status = 0;  // 0 when no answer came
    std::string body;
    HttpFailure failure = HttpFailure::None;
    std::string error;  // why, in words, when `failure` is set
    bool Ok() const { return failure == HttpFailure::None && status >= 200 && status < 300; }
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// HTTP(S) requests on one worker thread; TLS certificates and host names are always verified. Answers are posted
/// to the frame loop, so a callback runs there, at the start of a later frame.
/// Destruction aborts what is in flight at once, drops what waits, and joins the worker: no callback runs after
/// it, queued or not, and the PostQueue, which must outlive the client, is not touched once it returns.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpClient(PostQueue& frameLoop);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Sends `body` to `url` (http or https only). `timeoutSeconds` bounds the whole exchange, connection
    /// included. A header name or value holding a line break is refused with an error answer.
    void Post(std::string url, HttpHeaders headers, std::string body, double timeoutSeconds, Callback callback);

private:
    class Worker;  // owns the curl handles; lives in the source file so no curl header leaks out
    std::unique_ptr<Worker> _worker;
};

}  // namespace engine
