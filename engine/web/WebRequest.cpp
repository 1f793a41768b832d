/*
 * Runs each HTTP request on its own worker thread and finishes it on the main thread. Send fills
 * in defaults and hands the request to the world's WebService, whose thread calls the transport
 * and posts the response; Complete then stores it, runs the callbacks and resumes the waiting
 * coroutines. Aborting is cooperative: a flag per request and a process-wide count are polled
 * through Progress::Aborted. Only the progress is shared between threads by atomics; done_,
 * callbacks_ and waiters_ have no lock and belong to the main thread.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <thread>

#include "engine/core/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// Lock-free, so a signal handler may raise it.
std::atomic<uint64_t> g_abortGeneration{0};
static_assert(std::atomic<uint64_t>::is_always_lock_free);

std::shared_ptr<WebTransport>& TransportSlot() {
    static std::shared_ptr<WebTransport> t;
    return t;
}

bool PositiveSeconds(double seconds) {
    // Turns away NaN and infinity as well as zero and negative values.
    return std::isfinite(seconds) && seconds > 0;
}

double& DefaultTimeoutSlot() {
    static double seconds = kDefaultTimeoutSeconds;
    return seconds;
}

// Owns the worker threads of one world; a reset aborts and joins them.
class WebService final : public WorldService {
public:
    void Start(const WebRequest::Handle& r, std::shared_ptr<WebTransport> transport) {
        std::lock_guard lock(mutex_);
        Reap();
        pending_.push_back(r);
        auto finished = std::make_shared<std::atomic<bool>>(false);
        finished_.push_back(finished);
        const auto ticket = MainThread::Expect();
        // The captured handle keeps the request alive even if the caller drops theirs.
        threads_.emplace_back([r, transport, finished, ticket] {
            WebResponse resp;
            // An exception must not leave a thread function, as that would end the process; here
            // it becomes a failed response, so the request still completes.
            try {
                resp = transport->Perform(r->Def(), r->ProgressState());
            } catch (const std::exception& e) {
                resp.result = WebRequestResult::ConnectionError;
                resp.error = e.what();
            }
            MainThread::Post(ticket, [r, resp] { r->Complete(resp); });
            *finished = true;
        });
    }
    // Joins the threads that are done, so a long run does not pile them up.
    void Reap() {
        // Takes no lock itself: Start calls it with mutex_ held, and a std::mutex cannot be locked
        // twice. After an erase the next thread sits at i, so i stays.
        for (size_t i = 0; i < threads_.size();) {
            if (*finished_[i]) {
                threads_[i].join();
                threads_.erase(threads_.begin() + static_cast<long>(i));
                finished_.erase(finished_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
    void Forget(WebRequest* r) {
        std::lock_guard lock(mutex_);
        std::erase_if(pending_, [r](const WebRequest::Handle& h) { return h.get() == r; });
    }
    void OnShutdown() override {
        std::vector<WebRequest::Handle> pending;
        {
            std::lock_guard lock(mutex_);
            // Complete calls Forget, which locks mutex_ and erases from pending_, so the loops
            // below need a copy and must run without the lock.
            pending = pending_;
        }
        // All flags are raised before the first join, so the transfers wind down together and not
        // one after another.
        for (auto& r : pending)
            r->ProgressState().abort = true;
        for (auto& t : threads_)
            if (t.joinable()) t.join();
        threads_.clear();
        finished_.clear();
        // Whoever waits is woken now, so no coroutine is left hanging on a dead world.
        for (auto& r : pending)
            if (!r->IsDone()) r->Complete({WebRequestResult::ConnectionError, 0, {}, {}, "Request aborted"});
    }
    ~WebService() override {
        // Destroying a joinable std::thread ends the process; after OnShutdown there is nothing
        // left to join.
        for (auto& t : threads_)
            if (t.joinable()) t.join();
    }

private:
    std::mutex mutex_;
    std::vector<WebRequest::Handle> pending_;
    std::vector<std::thread> threads_;
    // finished_[i] belongs to threads_[i], so both vectors must grow and shrink together.
    std::vector<std::shared_ptr<std::atomic<bool>>> finished_;
};

} // namespace

std::string WebResponse::Header(const std::string& name) const {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    std::string n = lower(name);
    // When a name occurs more than once, the first value is returned.
    for (auto& [k, v] : headers)
        if (lower(k) == n) return v;
    return {};
}

void WebRequest::SetTransport(std::shared_ptr<WebTransport> t) {
    // Running requests hold their own pointer to the transport, so replacing it does not disturb
    // them.
    TransportSlot() = std::move(t);
}

void WebRequest::SetDefaultTimeout(double seconds) {
    DefaultTimeoutSlot() = PositiveSeconds(seconds) ? seconds : kDefaultTimeoutSeconds;
}

double WebRequest::DefaultTimeout() {
    return DefaultTimeoutSlot();
}

WebRequest::Handle WebRequest::Send(WebRequestDef def) {
    auto r = std::make_shared<WebRequest>();
    r->def_ = std::move(def);
    if (r->def_.url.empty()) {
        // Already done on return, with no thread started; callbacks added later run at once.
        r->done_ = true;
        r->response_ = {WebRequestResult::DataProcessingError, 0, {}, {}, "No URL"};
        return r;
    }
    if (!PositiveSeconds(r->def_.timeoutSeconds)) r->def_.timeoutSeconds = DefaultTimeout();
    // Must be set before Start, as the worker reads it without a lock. A request that stored 3
    // counts as aborted once AbortAll makes the count 4; one sent after that stores 4 and runs.
    r->progress_.generation = g_abortGeneration.load();
    auto transport = TransportSlot();
    if (!transport) transport = std::make_shared<CurlTransport>();
    World::Get().Service<WebService>().Start(r, transport);
    return r;
}

WebRequest::Handle WebRequest::Get(std::string url, WebHeaders headers) {
    return Send({"GET", std::move(url), std::move(headers), {}, 0});
}

WebRequest::Handle WebRequest::Post(std::string url, std::string body, WebHeaders headers) {
    return Send({"POST", std::move(url), std::move(headers), std::move(body), 0});
}

float WebRequest::DownloadProgress() const {
    if (done_) return 1.0f;
    uint64_t total = progress_.total, got = progress_.downloaded;
    // 50 of 200 bytes gives 0.25. An unknown total gives 0 until the request is done.
    return total > 0 ? std::min(1.0f, float(double(got) / double(total))) : 0.0f;
}

void WebRequest::Abort() {
    progress_.abort = true;
}

void WebRequest::AbortAll() {
    g_abortGeneration.fetch_add(1);
}

bool WebTransport::Progress::Aborted() const {
    return abort || generation != g_abortGeneration.load();
}

void WebRequest::OnCompleted(std::function<void(const WebResponse&)> fn) {
    if (!fn) return;
    if (done_)
        fn(response_);
    else
        callbacks_.push_back(std::move(fn));
}

void WebRequest::Complete(WebResponse r) {
    // The first completion wins: a response posted by a worker is dropped if OnShutdown has
    // already completed the request.
    if (done_) return;
    // Covers an abort that came after the transfer succeeded but before this call; a failure keeps
    // its own error.
    if (progress_.Aborted() && r.result == WebRequestResult::Success) {
        r = {WebRequestResult::ConnectionError, 0, {}, {}, "Request aborted"};
    }
    response_ = std::move(r);
    done_ = true;
    // Forget drops the service's handle and a callback may drop the last other one; this keeps the
    // object alive to the end.
    auto keep = shared_from_this();
    if (auto* s = World::Get().FindService<WebService>()) s->Forget(this);
    // done_ is already set, so a callback added from inside a callback runs at once and does not
    // touch the list being walked.
    auto callbacks = std::move(callbacks_);
    for (auto& cb : callbacks) {
        try {
            cb(response_);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    auto waiters = std::move(waiters_);
    for (auto h : waiters)
        h.resume();
}

const WebResponse& WebRequest::Awaiter::await_resume() const {
    // During shutdown the waiting coroutine is unwound by an exception instead of carrying on in a
    // world that is going away.
    if (World::Get().IsShuttingDown()) throw OperationCanceledException();
    return request->response_;
}

std::string WebRequest::EscapeURL(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else {
            // The byte 0xC3 becomes %C3: its high half 12 picks C, its low half 3 picks 3.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

namespace {
// These two slots belong to the process, not to a world, so they need a reset of their own.
const Engine::ProcessReset kReset(
    [] {
        TransportSlot().reset();
        DefaultTimeoutSlot() = kDefaultTimeoutSeconds;
    },
    Engine::ProcessReset::Order::Late);
} // namespace

} // namespace Engine
