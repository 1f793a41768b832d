#include "support/backend/StandinServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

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

// One of the forms of a save upload: these alone may carry a large body.
bool IsSaveUpload(std::string_view path) {
    return path.rfind("/1.1/functions/UploadGameSave", 0) == 0;
}

// A request handed to a worker: its bytes were all read by the reading stage, so the stream
// serves them from memory and never waits on the socket for them. It ends where the stage framed
// the request, so the library can read no further than the stage did. The answer is gathered for
// the stage to send as the socket takes it: a worker never waits on a slow reader.
class BufferedStream final : public httplib::Stream {
public:
    BufferedStream(socket_t sock, const std::string& bytes, size_t end, std::string& out)
        : sock_(sock), bytes_(bytes), end_(end), out_(out) {}

    // The next `n` bytes where they lie, taken as read; none when fewer are left.
    std::optional<std::string_view> Take(size_t n) {
        if (end_ - pos_ < n) return std::nullopt;
        const std::string_view taken(bytes_.data() + pos_, n);
        pos_ += n;
        return taken;
    }

    bool is_readable() const override { return pos_ < end_; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        if (pos_ >= end_) return -1;
        const size_t n = std::min(size, end_ - pos_);
        std::memcpy(ptr, bytes_.data() + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        // The reading stage answers an expected continue itself, before the body comes.
        if (std::string_view(ptr, size) == kContinue) return static_cast<ssize_t>(size);
        out_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    socket_t socket() const override { return sock_; }

    static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

private:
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
    const std::string& bytes_;
    size_t end_;
    size_t pos_ = 0;
    std::string& out_;
};
thread_local BufferedStream* t_stream = nullptr;

// The request of a function body in the form clients send, {"jsonString":"..."}, as it lies
// between the quotes, escapes and all: found without copying it (a save upload's body is mostly
// its save). Any other body (other members) gives none, and the full reader answers it.
std::optional<std::string_view> QuotedJsonString(std::string_view b) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t i = 0;
    auto skip = [&] {
        while (i < b.size() && blank(b[i]))
            ++i;
    };
    auto expect = [&](std::string_view word) {
        skip();
        if (b.substr(i, word.size()) != word) return false;
        i += word.size();
        return true;
    };
    if (!expect("{") || !expect("\"jsonString\"") || !expect(":") || !expect("\"")) return std::nullopt;
    const size_t start = i;
    // The first quote after an even run of backslashes closes the text.
    for (;;) {
        const void* quote = std::memchr(b.data() + i, '"', b.size() - i);
        if (!quote) return std::nullopt;
        const size_t end = static_cast<size_t>(static_cast<const char*>(quote) - b.data());
        size_t slashes = 0;
        while (end - slashes > start && b[end - slashes - 1] == '\\')
            ++slashes;
        i = end + 1;
        if (slashes % 2 != 0) continue;
        if (!expect("}")) return std::nullopt;
        skip();
        if (i != b.size()) return std::nullopt;
        return b.substr(start, end - start);
    }
}

// That text unquoted, when it holds ASCII text and the short escapes only; any other (\u and
// the rest, other characters) gives none, and the full reader answers it.
std::optional<std::string> Unquote(std::string_view q) {
    std::string out;
    out.reserve(q.size());
    size_t i = 0;
    for (;;) {
        const size_t run = i;
        while (i < q.size() && q[i] != '\\') {
            const auto c = static_cast<unsigned char>(q[i]);
            if (c < 0x20 || c >= 0x80) return std::nullopt;
            ++i;
        }
        out.append(q.data() + run, i - run);
        if (i >= q.size()) return out;
        if (++i >= q.size()) return std::nullopt;
        switch (q[i]) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '/':
            out += '/';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        default:
            return std::nullopt;
        }
        ++i;
    }
}

// Runs each task on the thread that hands it over: the accepting thread only passes a new
// connection to the reading stage, which never blocks.
class InlineQueue final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

// A request head as the library reads it: the method, target and version of its first line, the
// path it routes by (the target's, decoded), and the fields with their values decoded as it takes
// them. The stage frames only a head the library reads alike; any other it refuses.
struct RequestHead {
    std::string method, target, version, path;
    std::vector<std::pair<std::string, std::string>> fields; // a field with no value is none to the library
    std::vector<std::string> emptyFields;                    // so those are named apart

    static bool SameName(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t k = 0; k < a.size(); ++k)
            if (std::tolower(static_cast<unsigned char>(a[k])) !=
                std::tolower(static_cast<unsigned char>(b[k])))
                return false;
        return true;
    }
    // The first field of this name (in any case), or none.
    std::optional<std::string_view> Find(std::string_view name) const {
        for (auto& [n, v] : fields)
            if (SameName(n, name)) return v;
        return std::nullopt;
    }
    size_t Count(std::string_view name) const {
        size_t n = 0;
        for (auto& f : fields)
            n += SameName(f.first, name);
        for (auto& f : emptyFields)
            n += SameName(f, name);
        return n;
    }
    bool HasEmpty(std::string_view name) const {
        return std::any_of(emptyFields.begin(), emptyFields.end(),
                           [&](const std::string& f) { return SameName(f, name); });
    }
    // Methods whose requests the library reads a body of.
    bool TakesBody() const {
        return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" ||
               method == "PRI";
    }

    // The head's bytes up to and with its blank line, every line ending in CRLF; the reason it is
    // refused instead, when it is not one the library reads as this stage does.
    static std::optional<RequestHead> Parse(std::string_view head, const char** why) {
        static const std::set<std::string_view> kMethods{"GET",     "HEAD",    "POST",  "PUT",   "DELETE",
                                                         "CONNECT", "OPTIONS", "TRACE", "PATCH", "PRI"};
        RequestHead h;
        size_t lineEnd = head.find("\r\n");
        const std::string_view line = head.substr(0, lineEnd);
        // "METHOD TARGET VERSION", one space apart.
        const size_t sp1 = line.find(' '), sp2 = sp1 == line.npos ? line.npos : line.find(' ', sp1 + 1);
        if (sp2 == line.npos || line.find(' ', sp2 + 1) != line.npos)
            return (*why = "a bad request line"), std::nullopt;
        h.method = line.substr(0, sp1);
        h.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
        h.version = line.substr(sp2 + 1);
        const auto control = [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; };
        if (!kMethods.count(h.method) || (h.version != "HTTP/1.1" && h.version != "HTTP/1.0") ||
            h.target.empty() || h.target.front() != '/' ||
            std::any_of(h.target.begin(), h.target.end(), control) ||
            std::count(h.target.begin(), h.target.end(), '?') > 1 || h.target.find('#') != std::string::npos)
            return (*why = "a bad request line"), std::nullopt;
        h.path = httplib::detail::decode_url(h.target.substr(0, h.target.find('?')), false);
        while (lineEnd + 2 < head.size()) {
            const size_t next = head.find("\r\n", lineEnd + 2);
            std::string_view field = head.substr(lineEnd + 2, next - lineEnd - 2);
            lineEnd = next;
            if (field.empty()) break;
            const size_t colon = field.find(':');
            const std::string_view name = field.substr(0, colon);
            if (colon == field.npos || name.empty() || std::any_of(name.begin(), name.end(), control))
                return (*why = "a bad header line"), std::nullopt;
            std::string_view value = field.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
                value.remove_suffix(1);
            if (value.empty()) {
                h.emptyFields.emplace_back(name);
                continue;
            }
            // A length is its digits alone: no form of it two readers could take apart.
            if (SameName(name, "content-length") &&
                value.find_first_not_of("0123456789") != std::string_view::npos)
                return (*why = "Content-Length must be a number"), std::nullopt;
            h.fields.emplace_back(name, httplib::detail::decode_url(std::string(value), false));
        }
        return h;
    }
};

// What goes back instead of a call whose head alone refuses it; the connection is closed after.
struct Refusal {
    const char* status; // "401 Unauthorized"
    std::string body;
};
// Looks at a head whose body is still to come; a refusal keeps the body from being read.
using HeadCheck = std::function<std::optional<Refusal>(const RequestHead&)>;

std::string ErrorBody(int code, const std::string& why) {
    return nlohmann::json{{"code", code}, {"error", why}}.dump();
}

// A whole answer that closes its connection.
std::string ClosingAnswer(const char* status, const std::string& body) {
    return std::string("HTTP/1.1 ") + status +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The library's server with its connection handling replaced. Every connection waits in one
// epoll set between its requests, while its head or body comes, and while its answer goes out.
// A worker woken by a connection reads what has arrived without blocking, holds the head to a
// size, a line count and a deadline, answers at most one whole request, sends what the socket
// takes of the answer, and hands the connection back to the wait: one request per turn, so no
// client's pipeline or slow reading holds a worker, and an address holds no more workers at once
// than its share. A sweeper closes connections idle past the limit, late with their request or
// answer, or whose body comes too slowly. A body holds room in the body budget as its bytes
// come, never for what it only announces, so what a client holds is what it has sent.
class GuardedServer final : public httplib::Server {
public:
    explicit GuardedServer(const ServerLimits& limits) : limits_(limits) {
        new_task_queue = [] { return new InlineQueue; };
    }
    ~GuardedServer() override { StopStage(); }

    void SetHeadCheck(HeadCheck check) { headCheck_ = std::move(check); }

    // The workers and the sweeper run from here until StopStage.
    void StartStage() {
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        running_ = true;
        for (int i = 0; i < limits_.workers; ++i)
            workers_.emplace_back([this] { WorkLoop(); });
        sweeper_ = std::thread([this] { SweepLoop(); });
    }
    void StopStage() {
        if (!running_.exchange(false)) return;
        for (auto& w : workers_)
            w.join();
        workers_.clear();
        sweeper_.join();
        std::lock_guard lock(mutex_);
        for (auto& [fd, c] : connections_)
            ::close(fd);
        connections_.clear();
        peers_.clear();
        heldBodyBytes_ = heldLargeBytes_ = 0;
        activePeers_ = 0;
        ::close(epoll_);
    }

    size_t HeldBodyBytes() {
        std::lock_guard lock(mutex_);
        return heldBodyBytes_;
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Connection {
        socket_t fd = INVALID_SOCKET;
        uint32_t id = 0; // tells a connection from a later one on the same descriptor
        std::string peer;
        std::string bytes;    // read and not yet answered
        size_t scanned = 0;   // bytes of the head already searched for its end
        size_t lineStart = 0; // where the head's line being read starts
        size_t lines = 0;     // head lines seen
        size_t need = 0;      // the whole request's size once its head is read, else 0
        size_t bodyStart = 0; // where its body starts
        size_t held = 0;      // of the body budget, taken for this request's body
        bool large = false;   // the body is past what any call but an upload takes
        bool expectContinue = false;
        bool busy = false;     // a worker has it
        bool serving = false;  // and answers a whole request
        bool peerDone = false; // the peer sends no more (it may still read)
        std::string out;       // the answer, sent from `sent` on as the socket takes it
        size_t sent = 0;
        bool closeAfterOut = false; // the connection goes once the answer is sent
        bool draining = false;      // the answer is sent: what still comes is read and dropped
        size_t drained = 0;
        Refusal refusal{"400 Bad Request", {}}; // what a refused request is answered
        Clock::time_point until; // the idle limit, or the head's, body's, answer's or drain's deadline
        // The body's rate is checked at `rateCheck`: by then it has grown past `rateMark`.
        Clock::time_point rateCheck;
        size_t rateMark = 0;
        bool Idle() const {
            return !busy && !serving && bytes.empty() && need == 0 && out.empty() && !draining;
        }
    };
    struct Peer {
        int connections = 0;
        size_t bodyBytes = 0;          // of the budget for large bodies
        int working = 0;               // its connections a worker has now
        std::deque<uint64_t> deferred; // its connections that wait for a worker of its share
        bool Active() const { return working > 0 || !deferred.empty(); }
    };

    // The accepting thread: admitted, the connection waits for its first request.
    bool process_and_close_socket(socket_t sock) override {
        const std::string peer = PeerAddress(sock);
        const char* refusal = nullptr;
        uint32_t id = 0;
        {
            std::lock_guard lock(mutex_);
            Peer& p = peers_[peer];
            if (!running_)
                refusal = "the server is stopping";
            else if (!MakeRoomLocked(peer, p))
                refusal = p.connections >= limits_.connectionsPerClient
                              ? "too many connections from you"
                              : "too many connections wait for their request";
            if (!refusal) {
                ++peers_[peer].connections;
                auto c = std::make_unique<Connection>();
                c->fd = sock;
                c->id = id = ++nextId_;
                c->peer = peer;
                c->until = Clock::now() + std::chrono::seconds(limits_.idleSeconds);
                connections_[sock] = std::move(c);
            } else {
                ForgetIfDoneLocked(peer);
            }
        }
        if (refusal) {
            const std::string answer = ClosingAnswer("503 Service Unavailable", ErrorBody(503, refusal));
            (void)::send(sock, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(sock);
            return false;
        }
        const int flags = ::fcntl(sock, F_GETFL, 0);
        ::fcntl(sock, F_SETFL, flags | O_NONBLOCK);
        Arm(sock, id, EPOLL_CTL_ADD, EPOLLIN);
        return true;
    }

    // The waiting pool is shared out as it fills: a peer may hold a share of what is still free
    // (and never more than its own limit), so a few addresses cannot take it all. A peer at its
    // share, or a full pool, makes room by closing the oldest idle connection of a peer past its
    // share (the newcomer's own first): an idle connection costs its client only a new one, a
    // refused one its call. False when there is none to close. The caller holds mutex_.
    bool MakeRoomLocked(const std::string& peer, const Peer& p) {
        const int max = limits_.maxReadingConnections;
        const int waiting = static_cast<int>(connections_.size()) - serving_;
        const int share =
            std::min(limits_.connectionsPerClient, std::max(kMinShare, (max - waiting) / kShareOfFree));
        const bool ownFull = p.connections >= share;
        if (!ownFull && waiting < max) return true;
        Connection* victim = nullptr;
        for (auto& [fd, c] : connections_) {
            if (!c->Idle() || (victim && victim->until <= c->until)) continue;
            if (ownFull ? c->peer == peer : peers_[c->peer].connections > share) victim = c.get();
        }
        if (!victim) return false;
        CloseLocked(victim->fd);
        return true;
    }
    static constexpr int kMinShare = 2;
    static constexpr int kShareOfFree = 8;

    // Workers an address may hold at once: all of them while it alone has work, an even part of
    // them among the addresses that have. The caller holds mutex_.
    int WorkerShareLocked(const Peer& p) const {
        const int active = activePeers_ + (p.Active() ? 0 : 1);
        return std::max(1, limits_.workers / std::max(1, active));
    }
    // Changes a peer's work and keeps the count of peers with work; the caller holds mutex_.
    template <class F> void ChangeWorkLocked(Peer& p, F&& change) {
        const bool before = p.Active();
        change();
        activePeers_ += static_cast<int>(p.Active()) - static_cast<int>(before);
    }
    void ForgetIfDoneLocked(const std::string& peer) {
        auto it = peers_.find(peer);
        if (it != peers_.end() && it->second.connections == 0 && !it->second.Active()) peers_.erase(it);
    }

    static uint64_t Key(socket_t fd, uint32_t id) {
        return (static_cast<uint64_t>(id) << 32) | static_cast<uint32_t>(fd);
    }
    void Arm(socket_t fd, uint32_t id, int op, uint32_t events) {
        epoll_event ev{};
        ev.events = events | EPOLLONESHOT | ((events & EPOLLIN) ? EPOLLRDHUP : 0u);
        ev.data.u64 = Key(fd, id);
        ::epoll_ctl(epoll_, op, fd, &ev);
    }

    // Gives back what the connection's request held of the body budget; the caller holds mutex_.
    void ReleaseLocked(Connection& c) {
        if (c.held == 0) return;
        heldBodyBytes_ -= c.held;
        if (c.large) {
            heldLargeBytes_ -= c.held;
            auto peer = peers_.find(c.peer);
            if (peer != peers_.end()) peer->second.bodyBytes -= c.held;
        }
        c.held = 0;
    }

    // Closes a connection; the caller holds mutex_.
    void CloseLocked(socket_t fd) {
        auto it = connections_.find(fd);
        if (it == connections_.end()) return;
        Connection& c = *it->second;
        if (c.serving) --serving_;
        ReleaseLocked(c);
        auto peer = peers_.find(c.peer);
        if (peer != peers_.end()) {
            Peer& p = peer->second;
            const uint64_t key = Key(fd, c.id);
            ChangeWorkLocked(p, [&] { std::erase(p.deferred, key); });
            --p.connections;
        }
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        const std::string name = c.peer;
        connections_.erase(it);
        ForgetIfDoneLocked(name);
    }

    void WorkLoop() {
        epoll_event ev;
        while (running_ && svr_sock_ != INVALID_SOCKET) {
            if (::epoll_wait(epoll_, &ev, 1, 100) == 1) OnEvent(ev.data.u64);
        }
    }

    // Closes the waiting connections whose idle limit or deadline has passed, and those whose
    // body comes more slowly than the floor.
    void SweepLoop() {
        const auto window = std::chrono::seconds(limits_.bodyRateSeconds);
        const size_t floor = limits_.minBodyBytesPerSecond * static_cast<size_t>(limits_.bodyRateSeconds);
        while (running_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const auto now = Clock::now();
            std::lock_guard lock(mutex_);
            std::vector<socket_t> late;
            for (auto& [fd, c] : connections_) {
                if (c->busy) continue;
                if (now >= c->until) {
                    late.push_back(fd);
                } else if (c->need != 0 && now >= c->rateCheck) {
                    // A whole window to bring the floor's bytes, or the rest of the body.
                    if (c->bytes.size() < std::min(c->need, c->rateMark + floor)) late.push_back(fd);
                    c->rateMark = c->bytes.size();
                    c->rateCheck = now + window;
                }
            }
            for (socket_t fd : late)
                CloseLocked(fd);
        }
    }

    // What a connection waits for after its turn.
    enum class Next { Read, Write, Again, Close };

    void OnEvent(uint64_t key) {
        const auto fd = static_cast<socket_t>(key & 0xffffffffu);
        const auto id = static_cast<uint32_t>(key >> 32);
        Connection* c = nullptr;
        {
            std::lock_guard lock(mutex_);
            auto it = connections_.find(fd);
            if (it == connections_.end() || it->second->id != id || it->second->busy) return;
            c = it->second.get();
            Peer& p = peers_[c->peer];
            // Past its share, the connection waits (out of the wait set) for one of its own
            // address's turns to end.
            if (p.working >= WorkerShareLocked(p)) {
                ChangeWorkLocked(p, [&] { p.deferred.push_back(key); });
                return;
            }
            c->busy = true;
            ChangeWorkLocked(p, [&] { ++p.working; });
        }
        // This worker alone has the connection until it is armed again or closed.
        const Next next = Turn(*c);
        std::lock_guard lock(mutex_);
        c->busy = false;
        const std::string peer = c->peer;
        Peer& p = peers_[peer];
        ChangeWorkLocked(p, [&] { --p.working; });
        switch (next) {
        case Next::Close:
            CloseLocked(fd);
            break;
        case Next::Read:
            Arm(fd, id, EPOLL_CTL_MOD, EPOLLIN);
            break;
        case Next::Write:
            // No more is read until the answer is out: a client that reads slowly sends slowly.
            Arm(fd, id, EPOLL_CTL_MOD, EPOLLOUT);
            break;
        case Next::Again:
            // Back of the line: armed to fire at once, after what already waits.
            Arm(fd, id, EPOLL_CTL_MOD, EPOLLIN | EPOLLOUT);
            break;
        }
        ResumeOneLocked(peer);
    }

    // A connection of the address that waited for a worker gets its turn; the caller holds mutex_.
    void ResumeOneLocked(const std::string& peer) {
        auto it = peers_.find(peer);
        if (it == peers_.end()) return;
        Peer& p = it->second;
        while (!p.deferred.empty() && p.working < WorkerShareLocked(p)) {
            const uint64_t key = p.deferred.front();
            ChangeWorkLocked(p, [&] { p.deferred.pop_front(); });
            const auto fd = static_cast<socket_t>(key & 0xffffffffu);
            auto c = connections_.find(fd);
            if (c == connections_.end() || c->second->id != static_cast<uint32_t>(key >> 32)) continue;
            Arm(fd, c->second->id, EPOLL_CTL_MOD, EPOLLIN | EPOLLOUT);
            break;
        }
        ForgetIfDoneLocked(peer);
    }

    // One turn of a connection: its answer sent on, what came read, and at most one whole
    // request answered.
    Next Turn(Connection& c) {
        if (c.draining) return Drain(c);
        if (!c.out.empty()) {
            const Next sent = SendOut(c);
            if (sent != Next::Again) return sent;
        }
        if (!ReadAvailable(c)) return Refused(c);
        for (;;) {
            const size_t needBefore = c.need;
            const Stage stage = Progress(c);
            if (stage == Stage::Refused) return Refused(c);
            if (stage == Stage::Waiting && needBefore == 0 && c.need != 0) {
                // The head has just been let through: its body is asked for, and may have come.
                if (c.expectContinue)
                    (void)::send(c.fd, BufferedStream::kContinue.data(), BufferedStream::kContinue.size(),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
                if (!ReadAvailable(c)) return Refused(c);
                continue;
            }
            // A peer that sends no more cannot finish what it started.
            if (stage == Stage::Waiting) return c.peerDone ? Next::Close : Next::Read;
            if (!Serve(c)) c.closeAfterOut = true;
            const Next sent = SendOut(c);
            if (sent != Next::Again) return sent;
            // What came of the next request waits for the connection's next turn.
            return c.bytes.empty() && !c.peerDone ? Next::Read : Next::Again;
        }
    }

    // Sends what the socket takes of the answer: Again once it is all sent and the connection
    // goes on, Write while some is left.
    Next SendOut(Connection& c) {
        const size_t before = c.sent;
        while (c.sent < c.out.size()) {
            const ssize_t n =
                ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // The answer's deadline runs from the last bytes the client took.
                if (c.sent != before || before == 0)
                    c.until = Clock::now() + std::chrono::seconds(limits_.requestHeadSeconds);
                return Next::Write;
            }
            if (n <= 0) return Next::Close;
            c.sent += static_cast<size_t>(n);
        }
        if (c.out.capacity() > kKeptOutBytes)
            std::string().swap(c.out);
        else
            c.out.clear();
        c.sent = 0;
        if (c.closeAfterOut) return StartDrain(c);
        c.until = Clock::now() +
                  std::chrono::seconds(c.bytes.empty() ? limits_.idleSeconds : limits_.requestHeadSeconds);
        return Next::Again;
    }
    static constexpr size_t kKeptOutBytes = 64 * 1024;

    // A refused request is answered and its connection closed, its body never read as requests.
    Next Refused(Connection& c) {
        {
            std::lock_guard lock(mutex_);
            ReleaseLocked(c);
        }
        c.out = ClosingAnswer(c.refusal.status, c.refusal.body);
        c.sent = 0;
        c.bytes.clear();
        c.need = 0;
        c.closeAfterOut = true;
        return SendOut(c);
    }

    // The answer is sent and nothing more will be: what the client still sends is read and
    // dropped for a short while, so that the close does not reset the answer away before the
    // client reads it.
    Next StartDrain(Connection& c) {
        ::shutdown(c.fd, SHUT_WR);
        c.draining = true;
        c.drained = 0;
        c.until = Clock::now() + std::chrono::milliseconds(kDrainMs);
        return Drain(c);
    }
    Next Drain(Connection& c) {
        char buf[16384];
        for (size_t turn = 0; turn < kDrainTurnBytes;) {
            const ssize_t got = ::recv(c.fd, buf, sizeof buf, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Next::Read;
            if (got <= 0) return Next::Close;
            turn += static_cast<size_t>(got);
            c.drained += static_cast<size_t>(got);
            if (c.drained > limits_.maxSaveBody + limits_.maxHeadBytes) return Next::Close;
        }
        return Next::Again;
    }
    static constexpr int kDrainMs = 1000;
    static constexpr size_t kDrainTurnBytes = 256 * 1024;

    // Reads what has come without waiting: a head up to its limit, a body up to its announced
    // end, each of its bytes within the room it holds of the budget. False when the budget has no
    // room for the body's next bytes.
    bool ReadAvailable(Connection& c) {
        char buf[16384];
        while (!c.peerDone) {
            size_t want = sizeof buf;
            if (c.need != 0) {
                if (c.bytes.size() >= c.need) return true;
                want = std::min(want, c.need - c.bytes.size());
                if (!Hold(c, c.bytes.size() + want - c.bodyStart)) return false;
            } else if (c.bytes.size() > limits_.maxHeadBytes) {
                return true;
            }
            const ssize_t got = ::recv(c.fd, buf, want, 0);
            if (got > 0) {
                // The first bytes of a request: its head must be complete by the deadline.
                if (c.bytes.empty() && c.need == 0)
                    c.until = Clock::now() + std::chrono::seconds(limits_.requestHeadSeconds);
                c.bytes.append(buf, static_cast<size_t>(got));
                // A head just completed decides how much more of the body may be read.
                if (c.need == 0 &&
                    c.bytes.find("\r\n\r\n", c.scanned >= 3 ? c.scanned - 3 : 0) != std::string::npos)
                    return true;
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            // Closed by the peer (a half close still reads the answer), or failed.
            c.peerDone = true;
        }
        return true;
    }

    enum class Stage { Waiting, Complete, Refused };
    // Where the connection's request stands: its head checked against the limits as it comes,
    // then its body counted by the announced length.
    Stage Progress(Connection& c) {
        if (c.need == 0) {
            if (c.bytes.empty()) return Stage::Waiting;
            size_t i = c.scanned;
            size_t end = std::string::npos;
            for (; i < c.bytes.size(); ++i) {
                const char ch = c.bytes[i];
                if (ch == '\0') return Refuse(c, "400 Bad Request", "a request head holds no NUL byte");
                if (ch != '\n') continue;
                // The library would read a bare line feed as no end of line, or as one.
                if (i == 0 || c.bytes[i - 1] != '\r')
                    return Refuse(c, "400 Bad Request", "a request's lines end in CRLF");
                const size_t line = i + 1 - c.lineStart;
                c.lineStart = i + 1;
                if (line > kMaxLine) return LineTooLong(c);
                if (++c.lines > limits_.maxHeaderLines + 1)
                    return Refuse(c, "400 Bad Request", "the request head is too large");
                if (line == 2) {
                    if (c.lines == 1) return Refuse(c, "400 Bad Request", "a bad request line");
                    end = i + 1;
                    break;
                }
            }
            c.scanned = i;
            if (end == std::string::npos) {
                if (c.bytes.size() - c.lineStart > kMaxLine) return LineTooLong(c);
                return c.bytes.size() > limits_.maxHeadBytes
                           ? Refuse(c, "400 Bad Request", "the request head is too large")
                           : Stage::Waiting;
            }
            if (end > limits_.maxHeadBytes)
                return Refuse(c, "400 Bad Request", "the request head is too large");
            const char* why = nullptr;
            const auto parsed = RequestHead::Parse(std::string_view(c.bytes.data(), end), &why);
            if (!parsed) return Refuse(c, "400 Bad Request", why);
            const RequestHead& head = *parsed;
            // Two lengths could be read two ways, and the bytes between taken for another request;
            // an empty one is none to the library, and what follows would be a request.
            if (head.Count("content-length") > 1)
                return Refuse(c, "400 Bad Request", "a request has one Content-Length");
            if (head.HasEmpty("content-length") || head.HasEmpty("transfer-encoding"))
                return Refuse(c, "400 Bad Request", "an empty Content-Length or Transfer-Encoding");
            if (head.Count("transfer-encoding") != 0)
                return Refuse(c, "411 Length Required", "this call needs a Content-Length");
            size_t length = 0;
            if (const auto value = head.Find("content-length")) {
                auto [last, ec] = std::from_chars(value->data(), value->data() + value->size(), length);
                if (ec != std::errc() || last != value->data() + value->size()) length = SIZE_MAX;
            }
            if (length > 0 && !head.TakesBody())
                return Refuse(c, "400 Bad Request", "this request takes no body");
            const size_t limit = IsSaveUpload(head.path) ? limits_.maxSaveBody : limits_.maxBody;
            if (length > limit)
                return Refuse(c, "413 Payload Too Large", "the body is larger than this call takes");
            c.bodyStart = end;
            c.need = end + length;
            c.large = length > limits_.maxBody;
            if (length > 0) {
                if (headCheck_)
                    if (auto refusal = headCheck_(head)) {
                        c.refusal = std::move(*refusal);
                        return Stage::Refused;
                    }
                // What came of the body with its head.
                if (!Hold(c, std::min(c.bytes.size(), c.need) - end)) return Stage::Refused;
                const auto expect = head.Find("expect");
                c.expectContinue =
                    expect && RequestHead::SameName(*expect, "100-continue") && c.bytes.size() < c.need;
            }
            const auto now = Clock::now();
            c.until = now + std::chrono::seconds(limits_.requestBodySeconds);
            c.rateCheck = now + std::chrono::seconds(limits_.bodyRateSeconds);
            c.rateMark = std::min(c.bytes.size(), c.need);
        }
        return c.bytes.size() >= c.need ? Stage::Complete : Stage::Waiting;
    }
    // The longest request or header line the library reads, with its line end.
    static constexpr size_t kMaxLine = 8192;

    Stage LineTooLong(Connection& c) {
        return c.lines == 0 ? Refuse(c, "414 URI Too Long", "the request line is too long")
                            : Refuse(c, "431 Request Header Fields Too Large", "a header line is too long");
    }
    Stage Refuse(Connection& c, const char* status, const char* why) {
        c.refusal = {status, ErrorBody(std::atoi(status), why)};
        return Stage::Refused;
    }

    // Holds room for the first `bytes` of the request's body, in steps: large bodies within their
    // address's part and what the budget keeps beside the room for small ones, every body within
    // the whole. False, with the refusal set, when there is none.
    bool Hold(Connection& c, size_t bytes) {
        if (bytes <= c.held) return true;
        const size_t length = c.need - c.bodyStart;
        const size_t target = std::min(length, (bytes + kHoldStep - 1) / kHoldStep * kHoldStep);
        const size_t more = target - c.held;
        std::lock_guard lock(mutex_);
        Peer& p = peers_[c.peer];
        const size_t all = limits_.maxBodyBytesInFlight;
        const size_t forLarge = all - std::min(all, limits_.smallBodyBytesKept);
        if (heldBodyBytes_ + more > all ||
            (c.large &&
             (heldLargeBytes_ + more > forLarge || p.bodyBytes + more > limits_.maxBodyBytesPerClient))) {
            c.refusal = {"503 Service Unavailable",
                         ErrorBody(503, "too many request bodies are on their way; try again")};
            return false;
        }
        heldBodyBytes_ += more;
        if (c.large) {
            heldLargeBytes_ += more;
            p.bodyBytes += more;
        }
        c.held = target;
        return true;
    }
    static constexpr size_t kHoldStep = 64 * 1024;

    // Answers the whole request at the front of the connection's bytes into its answer; false
    // when the connection is to be closed after it.
    bool Serve(Connection& c) {
        {
            std::lock_guard lock(mutex_);
            c.serving = true;
            ++serving_;
        }
        BufferedStream stream(c.fd, c.bytes, c.need, c.out);
        t_stream = &stream;
        bool closed = false;
        const bool ok = process_request(stream, false, closed, nullptr);
        t_stream = nullptr;
        const bool keep = ok && !closed && running_;
        // The request's bytes go before the answer does: once a client has its answer, what it
        // sent is no longer held. What follows it is the next request, as the stage framed it.
        c.bytes = keep ? c.bytes.substr(c.need) : std::string();
        std::lock_guard lock(mutex_);
        ReleaseLocked(c);
        c.serving = false;
        --serving_;
        c.scanned = c.lineStart = c.lines = c.need = c.bodyStart = 0;
        c.large = c.expectContinue = false;
        return keep;
    }

    const ServerLimits& limits_;
    HeadCheck headCheck_;
    std::atomic<bool> running_{false};
    int epoll_ = -1;
    std::vector<std::thread> workers_;
    std::thread sweeper_;
    std::mutex mutex_;
    std::unordered_map<socket_t, std::unique_ptr<Connection>> connections_;
    std::map<std::string, Peer> peers_;
    size_t heldBodyBytes_ = 0;  // of all connections' requests
    size_t heldLargeBytes_ = 0; // of those, by bodies past what a small call takes
    int activePeers_ = 0;       // peers with a worker, or a connection waiting for one
    uint32_t nextId_ = 0;
    int serving_ = 0; // connections whose request a worker answers
};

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

    // The body's announced length: 0 without one, SIZE_MAX for one that is no number.
    static size_t AnnouncedLength(const httplib::Request& req) {
        if (!req.has_header("Content-Length")) return 0;
        const std::string text = req.get_header_value("Content-Length");
        size_t length = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
        return ec != std::errc() || end != text.data() + text.size() ? SIZE_MAX : length;
    }

    // A function call is refused by its head, when the head alone refuses it, before its body is
    // read (a save upload's may be large): an unknown application, a caller that is no user id,
    // an upload whose login does not prove its account.
    std::optional<Refusal> CheckHead(const RequestHead& head) {
        if (head.path.rfind("/1.1/functions/", 0) != 0) return std::nullopt;
        auto field = [&](std::string_view name) { return std::string(head.Find(name).value_or("")); };
        if (!AppKey(field("X-LC-Id"))) return Refusal{"401 Unauthorized", ErrorBody(401, "Unauthorized.")};
        const std::string prod = field("X-LC-Prod");
        if (!prod.empty() && prod != "0" && prod != "1")
            return Refusal{"400 Bad Request", ErrorBody(400, "X-LC-Prod must be 0 or 1")};
        const std::string uid = field(TapTapService::kCallerUserHeader);
        const auto id = CallerId(uid);
        if (!uid.empty() && !id)
            return Refusal{"400 Bad Request", ErrorBody(400, std::string(TapTapService::kCallerUserHeader) +
                                                                 " must be a user id")};
        if (!IsSaveUpload(head.path)) return std::nullopt;
        // Answered as the upload itself refuses a call that is not logged in as its account.
        auto refused = [](const char* why) {
            Protocol::ResponseBase r;
            r.errorCode = Lumo::Service::ErrorCode::Fail;
            r.errorMessage = why;
            return Refusal{"200 OK", Protocol::ToJson(Protocol::FunctionAnswerBody{Protocol::ToJson(r)})};
        };
        const std::string auth = field(TapTapService::kCallerAuthHeader);
        if (!id || auth.empty()) return refused("the call is not logged in");
        // Checked against the account before any of the body is held.
        if (!functions.ProvesCaller(Caller{*id, auth}))
            return refused("the login does not prove the account");
        return std::nullopt;
    }

    // The user id a caller header names, or none.
    static std::optional<int64_t> CallerId(const std::string& text) {
        int64_t id = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (ec != std::errc() || end != text.data() + text.size() || id < 1) return std::nullopt;
        return id;
    }

    // A function call's body. A worker has read it whole (its length was checked before), so it
    // is taken where it lies in what was read rather than copied out in the library's pieces.
    static std::string_view Body(const httplib::Request& req, const httplib::ContentReader& read,
                                 std::string& copy) {
        if (t_stream)
            if (auto body = t_stream->Take(AnnouncedLength(req))) return *body;
        read([&](const char* data, size_t n) {
            copy.append(data, n);
            return true;
        });
        return copy;
    }

    void Function(const httplib::Request& req, std::string_view requestBody, httplib::Response& res) {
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
        const std::optional<std::string_view> quoted = QuotedJsonString(requestBody);
        std::optional<Caller> caller;
        bool badCaller = false;
        const std::string uid = req.get_header_value(TapTapService::kCallerUserHeader);
        if (!uid.empty()) {
            const auto id = CallerId(uid);
            badCaller = !id;
            if (id) caller = Caller{*id, req.get_header_value(TapTapService::kCallerAuthHeader)};
        }
        // Runs the call and answers it; false when it did not run.
        auto answer = [&](auto&& invoke) {
            try {
                std::optional<std::string> result = invoke();
                if (!result) return false;
                res.set_content(Protocol::ToJson(Protocol::FunctionAnswerBody{std::move(*result)}),
                                "application/json");
            } catch (const BadRequest& e) {
                Error(res, 400, 141, e.what());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "backend-standin: %s failed: %s\n", name.c_str(), e.what());
                Error(res, 500, 1, "internal error");
            }
            return true;
        };
        // A request the function reads as it lies in the body is not unquoted first; a body it
        // reads so is one the full reader takes too, with the same request.
        if (quoted && !badCaller && answer([&] { return functions.InvokeQuoted(name, *quoted, caller); }))
            return;
        Protocol::FunctionCallBody body;
        if (auto plain = quoted ? Unquote(*quoted) : std::nullopt) {
            body.jsonString = std::move(*plain);
        } else {
            try {
                body = Protocol::FromJson<Protocol::FunctionCallBody>(requestBody, true);
            } catch (const Protocol::WireFormatError& e) {
                return Error(res, 400, 107, std::string("Malformed body: ") + e.what());
            }
        }
        if (badCaller)
            return Error(res, 400, 400, std::string(TapTapService::kCallerUserHeader) + " must be a user id");
        answer([&] { return std::optional<std::string>(functions.Invoke(name, body.jsonString, caller)); });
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
    s.set_payload_max_length(impl_->limits.maxSaveBody);
    s.SetHeadCheck([self](const RequestHead& head) { return self->CheckHead(head); });
    // Answers are small: waiting to fill a packet only adds the peer's delayed acknowledgement.
    s.set_tcp_nodelay(true);
    s.set_socket_options([self](socket_t sock) {
        httplib::default_socket_options(sock);
        self->listenSocket = sock;
    });
    s.set_keep_alive_max_count(100000);
    s.Post(R"(/1\.1/functions/([A-Za-z0-9_]{1,64}))",
           [self](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
               std::string copy;
               self->Function(req, Impl::Body(req, read, copy), res);
           });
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
    impl_->server.StartStage();
    impl_->server.listen_after_bind();
    impl_->server.StopStage();
}

void StandinServer::Stop() {
    impl_->server.stop();
}

bool StandinServer::IsRunning() const {
    return impl_->server.is_running();
}

size_t StandinServer::HeldBodyBytes() const {
    return impl_->server.HeldBodyBytes();
}

std::string StandinServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

} // namespace Backend
