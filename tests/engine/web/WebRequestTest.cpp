/*
 * Sends real requests over the loopback and checks the body, headers, result kind and error text
 * that come back. The fixture runs an HTTP server on its own thread, and a second listener stands
 * in for a peer that accepts connections but never answers. Tests mostly send a request and then
 * run frames on the main thread until it is done. The response they read is a reference into the
 * request, so the handle has to stay alive meanwhile. The default time-out and the transport are
 * global, and the tests that change them put them back for those that follow.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <thread>

#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "engine/web/WebRequest.h"

using namespace Engine;

namespace {

// A loopback port whose connections are taken by the kernel and never answered.
class SilentListener {
public:
    // Listening without ever calling accept is enough: the kernel completes the handshake and
    // queues the connection, so a client connects and then waits for an answer in vain. The port
    // is left at zero in the address, which makes the system pick a free one.
    SilentListener() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The steps depend on each other, and the chain stops at the first that fails. The last
        // one reads back the port the system chose. The backlog of 16 leaves room for the six
        // requests that one test below has open at about the same time.
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd_, 16) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            ADD_FAILURE() << "no loopback listener";
        port_ = ntohs(addr.sin_port);
    }
    ~SilentListener() {
        // The descriptor is still negative if the socket could not be made, and then there is
        // nothing to close.
        if (fd_ >= 0) close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/1.1/date"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback server that echoes what it gets and can be slow on purpose.
class WebRequestTest : public testing::Test {
protected:
    void SetUp() override {
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Echo-Token", req.get_header_value("X-Token"));
            // Both values go into one header, so a single comparison with "12" shows that neither
            // was lost.
            res.set_header("X-Echo-Order",
                           req.get_header_value("X-First") + req.get_header_value("X-Second"));
            res.set_content(req.body, "application/octet-stream");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the 0.2 seconds the time-out test allows, so that request gives up
            // before the answer is sent.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            res.set_content("late", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // Content set as one string is sent with its length declared, so a client can know the
            // size before it reads the body.
            res.set_content(std::string(512 * 1024, 'x'), "application/octet-stream");
        });
        server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // Chunked content declares no length, and the provider never signals an end. It goes
            // on until a write fails, which happens once the client has closed the connection.
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'z');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Binding comes before the thread starts, so the port is known when a test builds its
        // address. Listening blocks until the server is stopped and therefore needs a thread of
        // its own; the loop below holds the test back until the server runs.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        World::Reset(); // joins request threads before the server goes
        // Stopping makes the listening call return, and only then can the join finish. Without the
        // join, destroying a thread that is still joinable would end the whole program.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Runs frames until the request is done, since completion is delivered from the main loop. The
    // result refers to data held by the request: keep the handle in a named variable for as long
    // as the response is read.
    const WebResponse& Wait(const WebRequest::Handle& r) {
        EXPECT_TRUE(TestLoop::FramesUntil([&] { return r->IsDone(); }));
        return r->Response();
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
};

TEST_F(WebRequestTest, HeadersAndBodyAreEchoed) {
    // The length is given because the text has a zero byte in the middle: 3 + 1 + 3 = 7. Without
    // it the string would end after "bin".
    std::string body("bin\0ary", 7);
    auto r = WebRequest::Send(
        {"POST", Url("/echo"), {{"X-Token", "abc"}, {"X-First", "1"}, {"X-Second", "2"}}, body, 5});
    bool called = false;
    r->OnCompleted([&](const WebResponse&) { called = true; });
    const WebResponse& resp = Wait(r);
    EXPECT_TRUE(called);
    ASSERT_TRUE(resp.Succeeded()) << resp.error;
    EXPECT_EQ(resp.responseCode, 200);
    EXPECT_EQ(resp.body, body);
    // Looked up in lower case on purpose: header names are matched without regard to case.
    EXPECT_EQ(resp.Header("x-echo-token"), "abc");
    EXPECT_EQ(resp.Header("X-Echo-Order"), "12");
    EXPECT_TRUE(resp.error.empty());
    bool late = false;
    r->OnCompleted([&](const WebResponse&) { late = true; });
    EXPECT_TRUE(late) << "a callback added after completion runs at once";
}

TEST_F(WebRequestTest, AResponseOverItsSizeLimitFailsTheRequestClearly) {
    EXPECT_GT(kDefaultMaxResponseBytes, 0u) << "every request has a limit unless it sets its own";
    // Whether the length is declared up front or the body never ends.
    for (const char* path : {"/big", "/endless"}) {
        SCOPED_TRACE(path);
        WebRequestDef def;
        def.url = Url(path);
        // 100 * 1024 is the 102400 in the expected message. The first path exceeds it by its
        // declared length, the second only while the body is being read.
        def.maxResponseBytes = 100 * 1024;
        auto request = WebRequest::Send(def);
        const WebResponse& resp = Wait(request);
        EXPECT_EQ(resp.result, WebRequestResult::DataProcessingError);
        EXPECT_NE(resp.error.find("larger than the limit of 102400 bytes"), std::string::npos) << resp.error;
        // What had arrived before the limit was passed is not handed out as a partial body.
        EXPECT_TRUE(resp.body.empty());
    }
    WebRequestDef fits;
    fits.url = Url("/big");
    // Exactly the size of the body: a response that reaches the limit without passing it is
    // accepted.
    fits.maxResponseBytes = 512 * 1024;
    auto fitting = WebRequest::Send(fits);
    const WebResponse& ok = Wait(fitting);
    ASSERT_TRUE(ok.Succeeded()) << ok.error;
    EXPECT_EQ(ok.body.size(), 512u * 1024);
}

TEST_F(WebRequestTest, TimeOutIsAConnectionErrorThatSaysSo) {
    SilentListener silent;
    struct Case {
        const char* name;
        std::string url;
    };
    for (const Case& c :
         {Case{"a slow answer", Url("/slow")}, Case{"a peer that never answers", silent.Url()}}) {
        SCOPED_TRACE(c.name);
        // Both peers take the connection, so what runs out is the 0.2 seconds for the answer: one
        // would reply after 0.7 seconds, the other never.
        WebRequestDef def{"GET", c.url, {}, {}, 0.2};
        def.connectTimeoutSeconds = 0.1;
        auto r = WebRequest::Send(def);
        const WebResponse& resp = Wait(r);
        EXPECT_TRUE(resp.IsConnectionError());
        EXPECT_TRUE(resp.timedOut);
        EXPECT_NE(resp.error.find("no answer in time from " + c.url), std::string::npos) << resp.error;
    }
    auto refusal = WebRequest::Get("http://127.0.0.1:1/");
    const WebResponse& refused = Wait(refusal);
    EXPECT_FALSE(refused.timedOut) << "a refusal is no time-out";
}

// No request waits for ever: one that sets no time-out of its own ends at the default, one that
// sets its own keeps it.
TEST_F(WebRequestTest, ARequestThatSetsNoTimeOutEndsAtTheDefault) {
    SilentListener silent;
    // Set before any request is made, and short enough that five requests to a silent peer end
    // quickly.
    WebRequest::SetDefaultTimeout(0.2);
    struct Case {
        const char* name;
        WebRequest::Handle request;
    };
    // Zero, a negative number and NaN all count as no time-out of its own. NaN needs its own case
    // because it compares false with everything, so a plain test for zero or less would let it
    // through.
    const Case cases[] = {
        {"Get", WebRequest::Get(silent.Url())},
        {"Post", WebRequest::Post(silent.Url(), "body")},
        {"a request of zero seconds", WebRequest::Send({"PUT", silent.Url(), {}, "body", 0})},
        {"a negative time-out", WebRequest::Send({"GET", silent.Url(), {}, {}, -1})},
        {"a time-out that is not a number",
         WebRequest::Send({"GET", silent.Url(), {}, {}, std::numeric_limits<double>::quiet_NaN()})},
    };
    // Ended at once: a frame waits for every answer.
    auto own = WebRequest::Send({"GET", silent.Url(), {}, {}, 120});
    own->Abort();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default is written into the request's own definition, where it can be read back.
        EXPECT_EQ(c.request->Def().timeoutSeconds, 0.2);
        const WebResponse& resp = Wait(c.request);
        EXPECT_TRUE(resp.IsConnectionError());
        EXPECT_TRUE(resp.timedOut) << resp.error;
        EXPECT_NE(resp.error.find("no answer in time from " + silent.Url()), std::string::npos) << resp.error;
    }
    // A valid time-out is left as it was given, and an aborted request does not report that its
    // time ran out.
    EXPECT_EQ(own->Def().timeoutSeconds, 120);
    EXPECT_FALSE(Wait(own).timedOut);
    // Zero brings back the built-in default; without this line the tests that follow would run
    // with 0.2 seconds.
    WebRequest::SetDefaultTimeout(0);
    EXPECT_EQ(WebRequest::DefaultTimeout(), kDefaultTimeoutSeconds);
}

// A quit must not wait for a peer that never answers: AbortAll, as a signal handler calls it
// while the main thread waits for the answer, ends what is in flight and nothing sent later.
TEST_F(WebRequestTest, AbortAllEndsWhatIsInFlightOnly) {
    SilentListener silent;
    // With 120 seconds to go, the wait below can end early only through the abort.
    auto waiting = WebRequest::Send({"GET", silent.Url(), {}, {}, 120});
    // The abort comes from another thread while this one is running frames, so the two may meet at
    // any stage of the request.
    std::thread signal([] { WebRequest::AbortAll(); });
    const WebResponse& resp = Wait(waiting);
    signal.join();
    EXPECT_TRUE(resp.IsConnectionError());
    EXPECT_FALSE(resp.timedOut);
    EXPECT_EQ(resp.error, "Request aborted");
    // The abort leaves no lasting state behind: a request sent afterwards goes through as usual.
    auto after = WebRequest::Post(Url("/echo"), "after");
    const WebResponse& later = Wait(after);
    ASSERT_TRUE(later.Succeeded()) << later.error;
    EXPECT_EQ(later.body, "after");
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionError) {
    // Nothing listens on port 1 of the loopback.
    auto r = WebRequest::Get("http://127.0.0.1:1/");
    const WebResponse& resp = Wait(r);
    EXPECT_TRUE(resp.IsConnectionError());
}

TEST_F(WebRequestTest, HttpErrorIsAProtocolError) {
    auto r = WebRequest::Get(Url("/missing"));
    const WebResponse& resp = Wait(r);
    EXPECT_EQ(resp.result, WebRequestResult::ProtocolError);
    EXPECT_EQ(resp.responseCode, 404);
    // The body of an error answer is kept, so a caller can still read what the server said.
    EXPECT_EQ(resp.Text(), "no");
}

TEST_F(WebRequestTest, ProgressReachesOneAndCompletionComesOnTheMainThread) {
    auto r = WebRequest::Get(Url("/big"));
    // A default thread id stands for no thread, so the comparison at the end also fails if the
    // callback never ran.
    std::thread::id where;
    r->OnCompleted([&](const WebResponse&) { where = std::this_thread::get_id(); });
    Wait(r);
    EXPECT_EQ(r->DownloadProgress(), 1.0f);
    EXPECT_EQ(r->Response().body.size(), 512u * 1024u);
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(WebRequestTest, FakeTransportAndEscaping) {
    struct Fake : WebTransport {
        WebResponse Perform(const WebRequestDef& def, Progress&) override {
            // Answers with the method and the address it was given, so the body shows what reached
            // the transport without any network.
            return {WebRequestResult::Success, 200, def.method + " " + def.url, {}, {}};
        }
    };
    WebRequest::SetTransport(std::make_shared<Fake>());
    auto r = WebRequest::Get("https://backend.invalid/1.1/date");
    const WebResponse& resp = Wait(r);
    // The transport is put back before the checks, so that a failing one cannot leave the fake in
    // place for later tests.
    WebRequest::SetTransport(nullptr);
    EXPECT_EQ(resp.body, "GET https://backend.invalid/1.1/date");
    // A space becomes a plus sign, and the other characters are escaped byte by byte: the Chinese
    // one is three bytes in UTF-8 and gives three escapes.
    EXPECT_EQ(WebRequest::EscapeURL("a b&c/中"), "a+b%26c%2F%E4%B8%AD");
}

TEST_F(WebRequestTest, AResetWakesWhatIsPending) {
    auto r = WebRequest::Get(Url("/slow"));
    TestLoop::Frames(1);
    // The server is still sleeping at this point. The reset has to complete the pending request as
    // a connection error, and the handle stays readable afterwards.
    World::Reset();
    EXPECT_TRUE(r->IsDone());
    EXPECT_TRUE(r->Response().IsConnectionError());
}

} // namespace
