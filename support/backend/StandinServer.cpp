#include "support/backend/StandinServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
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

bool Poll(socket_t sock, short events, int ms) {
    pollfd p{sock, events, 0};
    int r;
    do {
        r = ::poll(&p, 1, ms);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

// One of the forms of a save upload: these alone may carry a large body.
bool IsSaveUpload(std::string_view path) {
    return path.rfind("/1.1/functions/UploadGameSave", 0) == 0;
}

// A request handed to a worker: its bytes were all read by the reading stage, so the stream
// serves them from memory and never waits on the socket for them; only answers go to the socket.
class BufferedStream final : public httplib::Stream {
public:
    BufferedStream(socket_t sock, std::string& bytes) : sock_(sock), bytes_(bytes) {}

    // What is left after the request (the start of the next one a client sent early).
    std::string Rest() const { return bytes_.substr(pos_); }
    // The next `n` bytes where they lie, taken as read; none when fewer are left.
    std::optional<std::string_view> Take(size_t n) {
        if (bytes_.size() - pos_ < n) return std::nullopt;
        const std::string_view taken(bytes_.data() + pos_, n);
        pos_ += n;
        return taken;
    }
    // The connection is closed after the answer in hand (a limit was met).
    void CloseAfterThis() { close_ = true; }
    bool MustClose() const { return close_; }

    bool is_readable() const override { return pos_ < bytes_.size(); }
    bool is_writable() const override { return Poll(sock_, POLLOUT, kWriteTimeoutMs); }
    ssize_t read(char* ptr, size_t size) override {
        if (pos_ >= bytes_.size()) return -1;
        const size_t n = std::min(size, bytes_.size() - pos_);
        std::memcpy(ptr, bytes_.data() + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }
    // The answer's parts (head, body) are gathered and sent together by Flush: one packet for a
    // small answer, not one per part.
    ssize_t write(const char* ptr, size_t size) override {
        if (failed_) return -1;
        out_.append(ptr, size);
        if (out_.size() >= kFlushBytes && !Flush()) return -1;
        return static_cast<ssize_t>(size);
    }
    bool Flush() {
        size_t sent = 0;
        while (sent < out_.size() && !failed_) {
            if (!is_writable()) {
                failed_ = true;
                break;
            }
            const ssize_t n = ::send(sock_, out_.data() + sent, out_.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            if (n <= 0) {
                failed_ = true;
                break;
            }
            sent += static_cast<size_t>(n);
        }
        out_.clear();
        return !failed_;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    static constexpr int kWriteTimeoutMs = 5000;
    static constexpr size_t kFlushBytes = 64 * 1024;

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
    std::string& bytes_;
    size_t pos_ = 0;
    bool close_ = false;
    std::string out_;
    bool failed_ = false;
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

// A request head as it was read: the method and target of its first line, and its fields.
struct RequestHead {
    std::string_view method, target;
    std::vector<std::pair<std::string_view, std::string_view>> fields;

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
        return n;
    }

    // The head's bytes up to and with its blank line.
    static RequestHead Parse(std::string_view head) {
        RequestHead h;
        const size_t lineEnd = head.find("\r\n");
        const std::string_view line = head.substr(0, lineEnd);
        const size_t sp = line.find(' ');
        if (sp != std::string_view::npos) {
            h.method = line.substr(0, sp);
            const std::string_view rest = line.substr(sp + 1);
            h.target = rest.substr(0, rest.find(' '));
        }
        size_t pos = lineEnd;
        while (pos != std::string_view::npos && pos + 2 < head.size()) {
            const size_t next = head.find("\r\n", pos + 2);
            const std::string_view field = head.substr(pos + 2, next - pos - 2);
            pos = next;
            const size_t colon = field.find(':');
            if (colon == std::string_view::npos) continue;
            std::string_view value = field.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
                value.remove_suffix(1);
            h.fields.emplace_back(field.substr(0, colon), value);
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

// The library's server with its connection handling replaced. Every connection waits in one
// epoll set between its requests and while its head or body comes; the workers share that wait.
// A worker woken by a connection reads what has arrived without blocking, holds the head to a
// size, a line count and a deadline, and goes back to the wait unless the request is now whole:
// only a whole request keeps a worker, for as long as it takes to answer it. A sweeper closes
// connections idle past the limit, late with their request, or whose body comes too slowly. So
// no idle or slow client holds a worker, a peer holds a bounded number of connections and body
// bytes, and all waiting connections and bodies together are bounded too.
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
        heldBodyBytes_ = 0;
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
        std::string bytes;                      // read and not yet answered
        size_t scanned = 0;                     // bytes of the head already searched for its end
        size_t lines = 0;                       // head lines seen
        size_t need = 0;                        // the whole request's size once its head is read, else 0
        size_t held = 0;                        // of the body budget, taken for this request's bytes
        bool busy = false;                      // a worker has it
        bool serving = false;                   // and answers a whole request
        bool peerDone = false;                  // the peer sends no more (it may still read)
        Refusal refusal{"400 Bad Request", {}}; // what a refused request is answered
        Clock::time_point until;                // the idle limit, or the head's or body's deadline
        // The body's rate is checked at `rateCheck`: by then it has grown past `rateMark`.
        Clock::time_point rateCheck;
        size_t rateMark = 0;
        bool Idle() const { return !busy && !serving && bytes.empty() && need == 0; }
    };
    struct Peer {
        int connections = 0;
        size_t bodyBytes = 0; // of the body budget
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
            } else if (peers_[peer].connections == 0) {
                peers_.erase(peer);
            }
        }
        if (refusal) {
            Answer(sock, "503 Service Unavailable", ErrorBody(503, refusal));
            ::close(sock);
            return false;
        }
        const int flags = ::fcntl(sock, F_GETFL, 0);
        ::fcntl(sock, F_SETFL, flags | O_NONBLOCK);
        Arm(sock, id, EPOLL_CTL_ADD);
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

    static void Answer(socket_t sock, const char* status, const std::string& body) {
        const std::string answer =
            std::string("HTTP/1.1 ") + status +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
        (void)::send(sock, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    void Arm(socket_t fd, uint32_t id, int op) {
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        ev.data.u64 = (static_cast<uint64_t>(id) << 32) | static_cast<uint32_t>(fd);
        ::epoll_ctl(epoll_, op, fd, &ev);
    }

    // Gives back what the connection's request held of the body budget; the caller holds mutex_.
    void ReleaseLocked(Connection& c) {
        if (c.held == 0) return;
        heldBodyBytes_ -= c.held;
        auto peer = peers_.find(c.peer);
        if (peer != peers_.end()) peer->second.bodyBytes -= c.held;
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
        if (peer != peers_.end() && --peer->second.connections == 0) peers_.erase(peer);
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        connections_.erase(it);
    }
    void Close(socket_t fd) {
        std::lock_guard lock(mutex_);
        CloseLocked(fd);
    }

    void WorkLoop() {
        epoll_event ev;
        while (running_ && svr_sock_ != INVALID_SOCKET) {
            if (::epoll_wait(epoll_, &ev, 1, 100) == 1) OnReadable(ev.data.u64);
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

    void OnReadable(uint64_t key) {
        const auto fd = static_cast<socket_t>(key & 0xffffffffu);
        const auto id = static_cast<uint32_t>(key >> 32);
        Connection* c = nullptr;
        {
            std::lock_guard lock(mutex_);
            auto it = connections_.find(fd);
            if (it == connections_.end() || it->second->id != id || it->second->busy) return;
            c = it->second.get();
            c->busy = true;
        }
        // This worker alone has the connection until it is armed again or closed.
        ReadAvailable(*c);
        for (;;) {
            const size_t needBefore = c->need;
            const Stage stage = Progress(*c);
            if (stage == Stage::Refused) {
                Answer(fd, c->refusal.status, c->refusal.body);
                return Close(fd);
            }
            if (stage == Stage::Waiting && needBefore == 0 && c->need != 0 && !c->peerDone) {
                // The head has just been let through: its body may have come with it.
                ReadAvailable(*c);
                continue;
            }
            if (stage == Stage::Waiting) {
                // A peer that sends no more cannot finish what it started.
                if (c->peerDone) return Close(fd);
                std::lock_guard lock(mutex_);
                c->busy = false;
                Arm(fd, id, EPOLL_CTL_MOD);
                return;
            }
            if (!Serve(*c)) return Close(fd);
            // Kept: what came of the next request is looked at again, and read once there is
            // room for it.
            if (!c->peerDone) ReadAvailable(*c);
        }
    }

    // Reads what has come without waiting: a head up to its limit, a body up to its announced
    // end (into the room made for it, so that its buffer holds no more than it was granted).
    void ReadAvailable(Connection& c) {
        char buf[16384];
        while (!c.peerDone) {
            size_t want = sizeof buf;
            if (c.need != 0) {
                if (c.bytes.size() >= c.need) return;
                want = std::min(want, c.need - c.bytes.size());
            } else if (c.bytes.size() > limits_.maxHeadBytes) {
                return;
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
                    return;
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            // Closed by the peer (a half close still reads the answer), or failed.
            c.peerDone = true;
        }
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
                if (c.bytes[i] != '\n') continue;
                if (++c.lines > limits_.maxHeaderLines + 1) return Refuse(c, "the request head is too large");
                if (i >= 3 && c.bytes.compare(i - 3, 4, "\r\n\r\n") == 0) {
                    end = i + 1;
                    break;
                }
            }
            c.scanned = i;
            if (end == std::string::npos)
                return c.bytes.size() > limits_.maxHeadBytes ? Refuse(c, "the request head is too large")
                                                             : Stage::Waiting;
            if (end > limits_.maxHeadBytes) return Refuse(c, "the request head is too large");
            const RequestHead head = RequestHead::Parse(std::string_view(c.bytes.data(), end));
            // Two lengths could be read two ways, and the bytes between taken for another request.
            if (head.Count("content-length") > 1) return Refuse(c, "a request has one Content-Length");
            const size_t length = BodyLength(head);
            // A body past its call's limit, or one without a length, is refused by the worker
            // before it would be read: the head alone goes.
            const size_t limit = IsSaveUpload(head.target) ? limits_.maxSaveBody : limits_.maxBody;
            if (length == kNoLength || length > limit) {
                c.need = end;
            } else {
                if (length > 0) {
                    if (headCheck_)
                        if (auto refusal = headCheck_(head)) {
                            c.refusal = std::move(*refusal);
                            return Stage::Refused;
                        }
                    if (!Hold(c, end + length)) {
                        c.refusal = {"503 Service Unavailable",
                                     ErrorBody(503, "too many request bodies are on their way; try again")};
                        return Stage::Refused;
                    }
                    c.bytes.reserve(end + length);
                }
                c.need = end + length;
            }
            const auto now = Clock::now();
            c.until = now + std::chrono::seconds(limits_.requestBodySeconds);
            c.rateCheck = now + std::chrono::seconds(limits_.bodyRateSeconds);
            c.rateMark = std::min(c.bytes.size(), c.need);
        }
        return c.bytes.size() >= c.need ? Stage::Complete : Stage::Waiting;
    }

    Stage Refuse(Connection& c, const char* why) {
        c.refusal = {"400 Bad Request", ErrorBody(400, why)};
        return Stage::Refused;
    }

    // Takes `bytes` of the body budget for the connection's request: within its peer's part and
    // the whole; false when either is spent.
    bool Hold(Connection& c, size_t bytes) {
        std::lock_guard lock(mutex_);
        Peer& p = peers_[c.peer];
        if (heldBodyBytes_ + bytes > limits_.maxBodyBytesInFlight ||
            p.bodyBytes + bytes > limits_.maxBodyBytesPerClient)
            return false;
        heldBodyBytes_ += bytes;
        p.bodyBytes += bytes;
        c.held = bytes;
        return true;
    }

    static constexpr size_t kNoLength = SIZE_MAX;
    // The announced Content-Length; kNoLength for a chunked body or an unreadable length, 0
    // without a body.
    static size_t BodyLength(const RequestHead& head) {
        if (head.Find("transfer-encoding")) return kNoLength;
        const auto value = head.Find("content-length");
        if (!value) return 0;
        size_t length = 0;
        auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), length);
        return ec != std::errc() || end != value->data() + value->size() ? kNoLength : length;
    }

    // Answers the whole request at the front of the connection's bytes; false when the
    // connection is to be closed.
    bool Serve(Connection& c) {
        {
            std::lock_guard lock(mutex_);
            c.serving = true;
            ++serving_;
        }
        BufferedStream stream(c.fd, c.bytes);
        t_stream = &stream;
        bool closed = false;
        bool ok = process_request(stream, false, closed, nullptr);
        t_stream = nullptr;
        const bool keep = ok && !closed && !stream.MustClose() && running_;
        // The request's bytes go before the answer does: once a client has its answer, what it
        // sent is no longer held.
        std::string rest = keep ? stream.Rest() : std::string();
        c.bytes = std::move(rest);
        {
            std::lock_guard lock(mutex_);
            ReleaseLocked(c);
        }
        if (ok) ok = stream.Flush();
        std::lock_guard lock(mutex_);
        c.serving = false;
        --serving_;
        if (!keep || !ok) return false;
        c.scanned = c.lines = c.need = 0;
        c.until = Clock::now() +
                  std::chrono::seconds(c.bytes.empty() ? limits_.idleSeconds : limits_.requestHeadSeconds);
        return true;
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
    size_t heldBodyBytes_ = 0; // of all connections' requests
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

    // Bodies are refused by their announced length before they are read.
    // The body's announced length: 0 without one, SIZE_MAX for one that is no number.
    static size_t AnnouncedLength(const httplib::Request& req) {
        if (!req.has_header("Content-Length")) return 0;
        const std::string text = req.get_header_value("Content-Length");
        size_t length = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
        return ec != std::errc() || end != text.data() + text.size() ? SIZE_MAX : length;
    }

    httplib::Server::HandlerResponse LimitBody(const httplib::Request& req, httplib::Response& res) {
        const size_t limit = IsSaveUpload(req.path) ? limits.maxSaveBody : limits.maxBody;
        const bool chunked = req.has_header("Transfer-Encoding");
        const size_t length = AnnouncedLength(req);
        // A body is read whole before a worker takes it: it needs its length.
        if (length <= limit && !chunked) return httplib::Server::HandlerResponse::Unhandled;
        // The body stays unread: the connection cannot carry another request.
        if (t_stream) t_stream->CloseAfterThis();
        res.set_header("Connection", "close");
        if (chunked)
            Error(res, 411, 411, "this call needs a Content-Length");
        else
            Error(res, 413, 413, "the body is larger than this call takes");
        return httplib::Server::HandlerResponse::Handled;
    }

    // A function call is refused by its head, when the head alone refuses it, before its body is
    // read (a save upload's may be large): an unknown application, a caller that is no user id,
    // an upload without a login.
    std::optional<Refusal> CheckHead(const RequestHead& head) const {
        if (head.target.rfind("/1.1/functions/", 0) != 0) return std::nullopt;
        auto field = [&](std::string_view name) { return std::string(head.Find(name).value_or("")); };
        if (!AppKey(field("X-LC-Id"))) return Refusal{"401 Unauthorized", ErrorBody(401, "Unauthorized.")};
        const std::string prod = field("X-LC-Prod");
        if (!prod.empty() && prod != "0" && prod != "1")
            return Refusal{"400 Bad Request", ErrorBody(400, "X-LC-Prod must be 0 or 1")};
        const std::string uid = field(TapTapService::kCallerUserHeader);
        if (!uid.empty() && !CallerId(uid))
            return Refusal{"400 Bad Request", ErrorBody(400, std::string(TapTapService::kCallerUserHeader) +
                                                                 " must be a user id")};
        if (IsSaveUpload(head.target) && (uid.empty() || field(TapTapService::kCallerAuthHeader).empty())) {
            // Answered as the upload itself refuses a call that is not logged in.
            Protocol::ResponseBase refused;
            refused.errorCode = Lumo::Service::ErrorCode::Fail;
            refused.errorMessage = "the call is not logged in";
            return Refusal{"200 OK",
                           Protocol::ToJson(Protocol::FunctionAnswerBody{Protocol::ToJson(refused)})};
        }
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
    s.set_pre_routing_handler([self](const auto& req, auto& res) { return self->LimitBody(req, res); });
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
