#pragma once
// HTTP requests run on a worker thread and complete on the main thread. HTTPS peers are verified.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// What one response body may take unless a request says otherwise. Big content goes through the
// asset downloads, not through one response held in memory.
inline constexpr uint64_t kDefaultMaxResponseBytes = 64ull << 20;

// The whole of a request that sets no time-out of its own. No request waits for ever: on the
// virtual clock a frame waits for every answer, so one silent peer would stop the run.
inline constexpr double kDefaultTimeoutSeconds = 30;

struct WebRequestDef {
    std::string method = "GET";
    std::string url;
    WebHeaders headers; // sent in this order
    std::string body;   // raw bytes
    // The whole request; 0 (or any value that is not a positive number): WebRequest's default.
    double timeoutSeconds = 0;
    // A longer body fails the request as a data processing error, before more arrives.
    uint64_t maxResponseBytes = kDefaultMaxResponseBytes;
    double connectTimeoutSeconds = 0; // reaching the peer; 0: the transport's own limit
};

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

struct WebResponse {
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string body; // raw bytes; also the text
    WebHeaders headers;
    std::string error;     // empty on success
    bool timedOut = false; // a connection error because a time-out of the request ran out
    bool IsConnectionError() const { return result == WebRequestResult::ConnectionError; }
    bool Succeeded() const { return result == WebRequestResult::Success; }
    const std::string& Text() const { return body; }
    std::vector<uint8_t> Bytes() const { return {body.begin(), body.end()}; }
    std::string Header(const std::string& name) const; // case-insensitive; empty when absent
};

// What carries requests: libcurl normally, a fake in tests. Perform runs on a worker thread.
class WebTransport {
public:
    struct Progress {
        std::atomic<uint64_t> downloaded{0};
        std::atomic<uint64_t> total{0};
        std::atomic<bool> abort{false};
        uint64_t generation = 0; // WebRequest::AbortAll's count when the request started
        // Asked to stop: by its own Abort, or by AbortAll since it started.
        bool Aborted() const;
    };
    virtual ~WebTransport() = default;
    virtual WebResponse Perform(const WebRequestDef& def, Progress& progress) = 0;
};

class CurlTransport : public WebTransport {
public:
    WebResponse Perform(const WebRequestDef& def, Progress& progress) override;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Handle = std::shared_ptr<WebRequest>;

    static Handle Send(WebRequestDef def);
    static Handle Get(std::string url, WebHeaders headers = {});
    static Handle Post(std::string url, std::string body, WebHeaders headers = {});
    // The transport for requests sent from now on; null restores libcurl.
    static void SetTransport(std::shared_ptr<WebTransport> transport);
    // The time-out of requests sent from now on that set none (not a positive number: restores
    // kDefaultTimeoutSeconds).
    static void SetDefaultTimeout(double seconds);
    static double DefaultTimeout();
    // Every request in flight now ends as aborted ("Request aborted"); later ones are not touched.
    // Safe from any thread and from a signal handler, so a quit does not wait for a silent peer.
    static void AbortAll();
    // "a b&c" -> "a+b%26c" (UTF-8 bytes percent-escaped).
    static std::string EscapeURL(const std::string& text);

    const WebRequestDef& Def() const { return def_; }
    bool IsDone() const { return done_; }
    // 0..1 while downloading; 1 once done.
    float DownloadProgress() const;
    uint64_t DownloadedBytes() const { return progress_.downloaded; }
    const WebResponse& Response() const { return response_; }
    // The request ends as a connection error ("Request aborted").
    void Abort();
    // Runs on the main thread when done; at once when already done.
    void OnCompleted(std::function<void(const WebResponse&)> fn);

    // co_await request: resumes on the main thread with the response.
    struct Awaiter {
        Handle request;
        bool await_ready() const { return request->done_; }
        void await_suspend(std::coroutine_handle<> h) { request->waiters_.push_back(h); }
        const WebResponse& await_resume() const;
    };
    Awaiter operator co_await() { return Awaiter{shared_from_this()}; }

    // Internal: completes on the main thread.
    void Complete(WebResponse r);
    WebTransport::Progress& ProgressState() { return progress_; }

private:
    WebRequestDef def_;
    WebResponse response_;
    bool done_ = false;
    WebTransport::Progress progress_;
    std::vector<std::function<void(const WebResponse&)>> callbacks_;
    std::vector<std::coroutine_handle<>> waiters_;
};

} // namespace Engine
