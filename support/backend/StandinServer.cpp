#include "support/backend/StandinServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "startup/backend/TapTapService.h"
#include "startup/backend/WireFormat.h"

namespace Backend {

using Lumo::Service::TapTapService;
namespace Protocol = Lumo::Service::Protocol;

namespace {

void Error(httplib::Response& res, int status, int code, const std::string& message) {
    res.status = status;
    // A parser's message may quote the bad bytes it met: those are replaced, not sent back raw.
    res.set_content(nlohmann::json{{"code", code}, {"error", message}}.dump(
                        -1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json");
}

using Clock = std::chrono::steady_clock;

// The peer's address text ("127.0.0.1"), or empty.
std::string PeerAddress(socket_t sock) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return {};
    char buf[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&addr)->sin_addr, buf, sizeof buf);
    else if (addr.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&addr)->sin6_addr, buf, sizeof buf);
    return buf;
}

bool Poll(socket_t sock, short events, int ms) {
    pollfd p{sock, events, 0};
    int r;
    do {
        r = ::poll(&p, 1, ms);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

// A connection's stream that holds each request's head to a size, a line count and a deadline,
// so that a client sending headers without end (or a byte at a time) cannot keep a worker or
// grow the server's memory.
class GuardedStream final : public httplib::Stream {
public:
    GuardedStream(socket_t sock, const ServerLimits& limits) : sock_(sock), limits_(limits) {}

    // A new request starts: its head is counted from here.
    void BeginRequest() {
        inHead_ = true;
        headBytes_ = 0;
        headLines_ = 0;
        tail_ = 0;
        headDeadline_ = Clock::now() + std::chrono::seconds(limits_.requestHeadSeconds);
    }
    bool HasBuffered() const { return pos_ < end_; }
    // The connection is closed after the answer in hand (a limit was met).
    void CloseAfterThis() { close_ = true; }
    bool MustClose() const { return close_; }

    bool is_readable() const override { return HasBuffered() || Poll(sock_, POLLIN, ReadWaitMs()); }
    bool is_writable() const override { return Poll(sock_, POLLOUT, kWriteTimeoutMs); }

    ssize_t read(char* ptr, size_t size) override {
        if (close_ && inHead_) return -1;
        if (!HasBuffered()) {
            if (!Poll(sock_, POLLIN, ReadWaitMs())) return -1;
            ssize_t n;
            do {
                n = ::recv(sock_, buf_, sizeof buf_, 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            pos_ = 0;
            end_ = static_cast<size_t>(n);
        }
        size_t n = std::min(size, end_ - pos_);
        if (inHead_ && !CountHead(buf_ + pos_, n)) {
            close_ = true;
            return -1;
        }
        std::memcpy(ptr, buf_ + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do {
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    static constexpr int kReadTimeoutMs = 5000, kWriteTimeoutMs = 5000;

    // While the head comes, no wait goes past its deadline.
    int ReadWaitMs() const {
        if (!inHead_) return kReadTimeoutMs;
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(headDeadline_ - Clock::now()).count();
        return static_cast<int>(std::clamp<int64_t>(left, 0, kReadTimeoutMs));
    }
    // Counts bytes of the head up to its blank line; false once a limit is passed.
    bool CountHead(const char* p, size_t n) {
        for (size_t i = 0; i < n && inHead_; ++i) {
            char c = p[i];
            tail_ = (tail_ << 8) | static_cast<unsigned char>(c);
            if (++headBytes_ > limits_.maxHeadBytes) return false;
            if (c == '\n' && ++headLines_ > limits_.maxHeaderLines + 1) return false;
            if ((tail_ & 0xffffffffu) == 0x0d0a0d0au) inHead_ = false;
        }
        return inHead_ ? Clock::now() < headDeadline_ : true;
    }
    void Address(bool remote, std::string& ip, int& port) const {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        int r = remote ? getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len)
                       : getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len);
        port = 0;
        ip.clear();
        if (r != 0) return;
        char buf[INET6_ADDRSTRLEN] = {};
        if (addr.ss_family == AF_INET) {
            auto* a = reinterpret_cast<sockaddr_in*>(&addr);
            inet_ntop(AF_INET, &a->sin_addr, buf, sizeof buf);
            port = ntohs(a->sin_port);
        } else if (addr.ss_family == AF_INET6) {
            auto* a = reinterpret_cast<sockaddr_in6*>(&addr);
            inet_ntop(AF_INET6, &a->sin6_addr, buf, sizeof buf);
            port = ntohs(a->sin6_port);
        }
        ip = buf;
    }

    socket_t sock_;
    const ServerLimits& limits_;
    char buf_[4096];
    size_t pos_ = 0, end_ = 0;
    bool inHead_ = false, close_ = false;
    size_t headBytes_ = 0, headLines_ = 0;
    uint64_t tail_ = 0;
    Clock::time_point headDeadline_{};
};

thread_local GuardedStream* t_stream = nullptr;

// The library's server with its connection handling replaced: a bounded number of connections
// per peer, an idle limit between requests and the guarded head.
class GuardedServer final : public httplib::Server {
public:
    explicit GuardedServer(const ServerLimits& limits) : limits_(limits) {}

private:
    bool process_and_close_socket(socket_t sock) override {
        const std::string peer = PeerAddress(sock);
        bool admitted = false;
        {
            std::lock_guard lock(mutex_);
            int& n = perPeer_[peer];
            if (n < limits_.connectionsPerClient) {
                ++n;
                admitted = true;
            }
        }
        bool ok = false;
        if (admitted) {
            ok = Serve(sock);
            std::lock_guard lock(mutex_);
            if (--perPeer_[peer] == 0) perPeer_.erase(peer);
        } else {
            static const char busy[] =
                "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
                "Content-Length: 52\r\nConnection: close\r\n\r\n"
                "{\"code\":503,\"error\":\"too many connections from you\"}";
            (void)::send(sock, busy, sizeof busy - 1, MSG_NOSIGNAL);
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    bool Serve(socket_t sock) {
        GuardedStream stream(sock, limits_);
        t_stream = &stream;
        bool ok = true;
        for (size_t count = keep_alive_max_count_; count > 0; --count) {
            if (!stream.HasBuffered() && !WaitForRequest(sock)) break;
            stream.BeginRequest();
            bool closed = false;
            ok = process_request(stream, count == 1, closed, nullptr);
            if (!ok || closed || stream.MustClose()) break;
        }
        t_stream = nullptr;
        return ok;
    }

    // The next request's first bytes, within the idle limit and while the server runs.
    bool WaitForRequest(socket_t sock) {
        auto until = Clock::now() + std::chrono::seconds(limits_.idleSeconds);
        while (svr_sock_ != INVALID_SOCKET) {
            if (Poll(sock, POLLIN, 50)) return true;
            if (Clock::now() >= until) return false;
        }
        return false;
    }

    const ServerLimits& limits_;
    std::mutex mutex_;
    std::map<std::string, int> perPeer_;
};

// One of the forms of a save upload: these alone may carry a large body.
bool IsSaveUpload(const std::string& path) {
    return path.rfind("/1.1/functions/UploadGameSave", 0) == 0;
}

} // namespace

struct StandinServer::Impl {
    Impl(CloudFunctions& f, const StandinSettings& s, ServerLimits l)
        : functions(f), settings(s), limits(l), server(limits) {}
    CloudFunctions& functions;
    const StandinSettings& settings;
    const ServerLimits limits;
    GuardedServer server;
    std::mutex seenMutex;
    std::map<std::string, int64_t> seenMaster; // master signatures seen, to when their stamp is valid
    int port = -1;
    socket_t listenSocket = INVALID_SOCKET;

    // The key of the application an X-LC-Id names; null for an unknown one.
    const std::string* AppKey(const std::string& appId) const {
        if (!appId.empty() && appId == settings.app.AppId) return &settings.app.AppKey;
        if (!appId.empty() && appId == settings.app.TestAppId) return &settings.app.TestAppKey;
        return nullptr;
    }

    // X-LC-Sign "md5,timestamp[,master]" against the app's key or the master key.
    enum class Signed { No, App, Master };
    Signed CheckSign(const httplib::Request& req, const std::string& appKey) {
        std::string sign = req.get_header_value("X-LC-Sign");
        auto comma = sign.find(',');
        if (comma == std::string::npos || comma != 32) return Signed::No;
        std::string rest = sign.substr(comma + 1);
        bool master = false;
        if (rest.size() > 7 && rest.ends_with(",master")) {
            master = true;
            rest.resize(rest.size() - 7);
        }
        if (rest.empty() || rest.find(',') != std::string::npos) return Signed::No;
        const std::string& key = master ? settings.masterKey : appKey;
        if (TapTapService::Sign(rest, key, master) != sign) return Signed::No;
        if (master && !FreshMasterStamp(rest, sign)) return Signed::No;
        return master ? Signed::Master : Signed::App;
    }

    // A master signature is good once, and only near the time of its stamp (milliseconds of the
    // sender's clock, perhaps with a fraction): a signature seen once is not the key for ever.
    bool FreshMasterStamp(const std::string& stamp, const std::string& sign) {
        double ms = 0;
        auto [end, ec] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), ms);
        if (ec != std::errc() || end != stamp.data() + stamp.size() || !std::isfinite(ms)) return false;
        const int64_t now = functions.Clock().NowMs(), window = int64_t{limits.masterStampSeconds} * 1000;
        if (std::fabs(ms - static_cast<double>(now)) > static_cast<double>(window)) return false;
        std::lock_guard lock(seenMutex);
        for (auto it = seenMaster.begin(); it != seenMaster.end();)
            it = it->second < now ? seenMaster.erase(it) : std::next(it);
        // Kept until the stamp could no longer pass anyway.
        return seenMaster.emplace(sign, static_cast<int64_t>(ms) + window + 1).second;
    }

    // Bodies are refused by their announced length before they are read.
    httplib::Server::HandlerResponse LimitBody(const httplib::Request& req, httplib::Response& res) {
        const size_t limit = IsSaveUpload(req.path) ? limits.maxSaveBody : limits.maxBody;
        const bool hasLength = req.has_header("Content-Length");
        const bool chunked = req.has_header("Transfer-Encoding");
        size_t length = 0;
        if (hasLength) {
            const std::string text = req.get_header_value("Content-Length");
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
            if (ec != std::errc() || end != text.data() + text.size()) length = SIZE_MAX;
        }
        if (length <= limit && !(chunked && limit < limits.maxSaveBody))
            return httplib::Server::HandlerResponse::Unhandled;
        // The body stays unread: the connection cannot carry another request.
        if (t_stream) t_stream->CloseAfterThis();
        res.set_header("Connection", "close");
        if (chunked && !hasLength)
            Error(res, 411, 411, "this call needs a Content-Length");
        else
            Error(res, 413, 413, "the body is larger than this call takes");
        return httplib::Server::HandlerResponse::Handled;
    }

    void Function(const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        const std::string* key = AppKey(req.get_header_value("X-LC-Id"));
        if (!key) return Error(res, 401, 401, "Unauthorized.");
        std::string prod = req.get_header_value("X-LC-Prod");
        if (!prod.empty() && prod != "0" && prod != "1")
            return Error(res, 400, 400, "X-LC-Prod must be 0 or 1");
        if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0)
            return Error(res, 415, 415, "the body must be application/json");
        if (!functions.Exists(name)) return Error(res, 404, 1, "Cloud function not found: " + name);
        if (functions.IsAdministration(name) && CheckSign(req, *key) != Signed::Master)
            return Error(res, 401, 401, "The master key is required.");
        Protocol::FunctionCallBody body;
        try {
            body = Protocol::FromJson<Protocol::FunctionCallBody>(req.body, true);
        } catch (const Protocol::WireFormatError& e) {
            return Error(res, 400, 107, std::string("Malformed body: ") + e.what());
        }
        std::optional<Caller> caller;
        const std::string uid = req.get_header_value(TapTapService::kCallerUserHeader);
        if (!uid.empty()) {
            int64_t id = 0;
            auto [end, ec] = std::from_chars(uid.data(), uid.data() + uid.size(), id);
            if (ec != std::errc() || end != uid.data() + uid.size() || id < 1)
                return Error(res, 400, 400,
                             std::string(TapTapService::kCallerUserHeader) + " must be a user id");
            caller = Caller{id, req.get_header_value(TapTapService::kCallerAuthHeader)};
        }
        try {
            std::string result = functions.Invoke(name, body.jsonString, caller);
            res.set_content(Protocol::ToJson(Protocol::FunctionAnswerBody{result}), "application/json");
        } catch (const BadRequest& e) {
            Error(res, 400, 141, e.what());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "backend-standin: %s failed: %s\n", name.c_str(), e.what());
            Error(res, 500, 1, "internal error");
        }
    }

    // The payment platform's notification; its own signature, not an application's.
    void PayNotify(const httplib::Request& req, httplib::Response& res) {
        try {
            auto [status, text] =
                functions.PayNotify(req.body, req.get_header_value(Protocol::kPayNotifySignHeader));
            res.status = status;
            res.set_content(text, "application/json");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "backend-standin: a payment notification failed: %s\n", e.what());
            Error(res, 500, 1, "internal error");
        }
    }

    void Date(const httplib::Request& req, httplib::Response& res) {
        const std::string* key = AppKey(req.get_header_value("X-LC-Id"));
        // The device clock may be wrong at this step, so the stamp's age is not checked.
        if (!key || CheckSign(req, *key) == Signed::No) return Error(res, 401, 401, "Unauthorized.");
        const int64_t ms = functions.Clock().NowMs();
        std::time_t t = static_cast<std::time_t>(ms / 1000);
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buf[80];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                      tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                      static_cast<int>(ms % 1000));
        res.set_content(nlohmann::json{{"__type", "Date"}, {"iso", buf}}.dump(), "application/json");
    }

    void Save(const httplib::Request& req, httplib::Response& res) {
        const std::string token = req.matches[1];
        if (token.size() != 32 || token.find_first_not_of("0123456789abcdef") != std::string::npos)
            return Error(res, 404, 404, "Not Found");
        auto bytes = functions.Download(token);
        if (!bytes) return Error(res, 404, 404, "Not Found");
        res.set_content(*bytes, "application/octet-stream");
    }

    // Stored classes and schemas are not kept here; only the master key may even ask.
    void Classes(const httplib::Request& req, httplib::Response& res) {
        const std::string* key = AppKey(req.get_header_value("X-LC-Id"));
        if (!key || CheckSign(req, *key) != Signed::Master)
            return Error(res, 401, 401, "The master key is required.");
        Error(res, 501, 501, "stored classes are not served by the stand-in");
    }
};

StandinServer::StandinServer(CloudFunctions& functions, const StandinSettings& settings, ServerLimits limits)
    : impl_(std::make_unique<Impl>(functions, settings, limits)) {
    auto& s = impl_->server;
    Impl* self = impl_.get();
    // More workers than one client may hold connections, so that one client cannot stop the rest.
    const int workers = impl_->limits.workers;
    s.new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<size_t>(workers)); };
    s.set_payload_max_length(impl_->limits.maxSaveBody);
    s.set_pre_routing_handler([self](const auto& req, auto& res) { return self->LimitBody(req, res); });
    // Answers are small: waiting to fill a packet only adds the peer's delayed acknowledgement.
    s.set_tcp_nodelay(true);
    s.set_socket_options([self](socket_t sock) {
        httplib::default_socket_options(sock);
        self->listenSocket = sock;
    });
    s.set_keep_alive_max_count(100000);
    s.Post(R"(/1\.1/functions/([A-Za-z0-9_]{1,64}))",
           [self](const auto& req, auto& res) { self->Function(req, res); });
    s.Get("/1.1/date", [self](const auto& req, auto& res) { self->Date(req, res); });
    s.Post(Protocol::kPayNotifyPath, [self](const auto& req, auto& res) { self->PayNotify(req, res); });
    s.Get(R"(/saves/([0-9a-f]{32}))", [self](const auto& req, auto& res) { self->Save(req, res); });
    auto classes = [self](const httplib::Request& req, httplib::Response& res) { self->Classes(req, res); };
    s.Get(R"(/1\.1/(classes|schemas)(/.*)?)", classes);
    s.Post(R"(/1\.1/classes(/.*)?)", classes);
    s.Put(R"(/1\.1/classes(/.*)?)", classes);
    s.set_exception_handler(
        [](const auto&, auto& res, std::exception_ptr) { Error(res, 500, 1, "internal error"); });
}

StandinServer::~StandinServer() {
    Stop();
}

int StandinServer::Bind(int port) {
    if (port == 0)
        impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    else
        impl_->port = impl_->server.bind_to_port("127.0.0.1", port) ? port : -1;
    if (impl_->port <= 0) return -1;
    // The library listens with a queue of five connections; many clients that connect at the same
    // moment (the load test starts fifty) would overflow it. A second listen() makes it longer.
    if (impl_->listenSocket != INVALID_SOCKET) ::listen(impl_->listenSocket, 512);
    impl_->functions.SetBaseUrl(BaseUrl());
    return impl_->port;
}

void StandinServer::Listen() {
    impl_->server.listen_after_bind();
}

void StandinServer::Stop() {
    impl_->server.stop();
}

bool StandinServer::IsRunning() const {
    return impl_->server.is_running();
}

std::string StandinServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

} // namespace Backend
