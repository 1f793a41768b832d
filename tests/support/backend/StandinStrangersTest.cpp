// What strangers can hold of the stand-in: uploads that announce much and send little hold only
// what they sent, a client that reads its pipelined answers slowly holds no worker, and every
// request is framed as the HTTP library reads it, or refused and its connection closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/WireFormat.h"
#include "tests/support/backend/InProcessStandin.h"
#include "tests/support/backend/RawConnection.h"

namespace BackendTest {
namespace {

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;

const std::string kDate = "GET /1.1/date HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class StandinStrangers : public ::testing::Test {
protected:
    Backend::Caller NewAccount(const std::string& device) {
        CreateUserReq2 create;
        create.authId = device;
        return {standin.Call<CreateUserResp2>("CreateUser2", create).userId, device};
    }
    std::string App() const { return "X-LC-Id: " + standin.Settings().app.AppId + "\r\n"; }
    std::string LoggedIn(const Backend::Caller& a) const {
        return App() + TapTapService::kCallerUserHeader + ": " + std::to_string(a.userId) + "\r\n" +
               TapTapService::kCallerAuthHeader + ": " + a.authId + "\r\n";
    }
    // Honest small calls, one connection each from the honest address: how many are answered.
    int HonestCallsAnswered(int calls) {
        int answered = 0;
        for (int i = 0; i < calls; ++i) {
            RawConnection honest(standin.Port());
            honest.Send(FunctionCall("GetAllFunction", App(), TapTapService::FunctionBody("{}")));
            answered += honest.Answer().first == 200;
        }
        return answered;
    }

    InProcessStandin standin;
};

// Ten uploads from five addresses, each of its own account and announcing the largest save,
// send half a megabyte and stop: together they announce more than the whole budget, and hold
// what they sent (16 MB each would be more than the budget). Every honest call is answered beside them.
TEST_F(StandinStrangers, UploadsThatAnnounceMuchAndSendLittleLeaveHonestCallsAnswered) {
    Backend::ServerLimits limits;
    limits.requestBodySeconds = 600;
    limits.minBodyBytesPerSecond = 0; // they stay for the whole test
    standin.StartServer(limits);
    constexpr size_t kSent = 512 * 1024;
    std::vector<std::unique_ptr<RawConnection>> strangers;
    for (int i = 0; i < 10; ++i) {
        const Backend::Caller account = NewAccount("stranger-" + std::to_string(i));
        const std::string from = "127.0.0." + std::to_string(2 + i % 5);
        strangers.push_back(std::make_unique<RawConnection>(standin.Port(), from.c_str()));
        const std::string head = "POST /1.1/functions/UploadGameSaveV3 HTTP/1.1\r\nHost: x\r\nContent-Type: "
                                 "application/json\r\n" +
                                 LoggedIn(account) + "Content-Length: " + std::to_string(limits.maxSaveBody) +
                                 "\r\n\r\n";
        ASSERT_TRUE(strangers.back()->Send(head + std::string(kSent, ' ')));
    }
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (standin.Server().HeldBodyBytes() < 10 * kSent && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Each holds what it sent, and at most a step of 64 KB ahead of it.
    EXPECT_LE(standin.Server().HeldBodyBytes(), 10 * (kSent + 64 * 1024));

    EXPECT_EQ(HonestCallsAnswered(20), 20);
}

// One worker, and a client that pipelines downloads of a large save and reads none of them: its
// answers wait in the wait set, not in the worker, so another client is answered meanwhile, and
// the slow one still gets every answer whole once it reads.
TEST_F(StandinStrangers, AClientReadingPipelinedAnswersSlowlyHoldsNoWorker) {
    Backend::ServerLimits limits;
    limits.workers = 1;
    standin.StartServer(limits);
    const Backend::Caller account = NewAccount("slow-reader");
    const std::string data(1 << 20, 'A');
    {
        RawConnection upload(standin.Port());
        upload.Send(FunctionCall("UploadGameSaveV3", LoggedIn(account),
                                 TapTapService::FunctionBody(ToJson(
                                     UploadGameSaveReq3{static_cast<int32_t>(account.userId), account.authId,
                                                        CloudService::SaveHash(data), data, 1}))));
        ASSERT_EQ(upload.Answer().first, 200);
    }
    const auto info = standin.CallAs<GetGameSaveInfoResp>(
        account, "GetGameSaveInfo", GetGameSaveInfoReq{static_cast<int32_t>(account.userId)});
    ASSERT_TRUE(info.IsSuccess()) << info.errorMessage;
    const std::string path = info.url.substr(info.url.find("/saves/"));
    constexpr int kDownloads = 16; // far more than the sockets between them hold
    std::string pipeline;
    for (int i = 0; i < kDownloads; ++i)
        pipeline += "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    RawConnection slow(standin.Port(), "127.0.0.2", 4096);
    ASSERT_TRUE(slow.Send(pipeline));

    RawConnection other(standin.Port());
    ASSERT_TRUE(other.Send(kDate));
    EXPECT_EQ(other.Answer().first, 401) << "answered while the slow client reads nothing";

    int whole = 0;
    for (int i = 0; i < kDownloads; ++i) {
        auto [status, body] = slow.Answer();
        whole += status == 200 && body.size() == data.size() / 4 * 3;
    }
    EXPECT_EQ(whole, kDownloads);
}

// Requests the library would frame otherwise than the reading stage, or that are refused before
// their body, are answered at once and their connections closed: what follows them is never read
// as a request of its own. A body past its call's limit sent whole still gets its refusal.
TEST_F(StandinStrangers, ARequestEitherSideWouldReadOtherwiseIsAnsweredAndClosed) {
    standin.StartServer();
    const std::string query = TapTapService::FunctionBody(R"({"userId":1})");
    auto post = [&](const std::string& target, const std::string& fields) {
        return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
               App() + fields + "\r\n";
    };
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    };
    const Case cases[] = {
        {"a percent-encoded length", post("/1.1/functions/QueryUser2", "Content-Length: %31%39\r\n") + query,
         400},
        {"a bare line feed before the length",
         post("/1.1/functions/QueryUser2", "X-Note: a\nContent-Length: 0\r\n") + kDate, 400},
        {"bare line feeds only", "GET /1.1/date HTTP/1.1\nHost: 127.0.0.1\n\n", 400},
        {"a percent-encoded upload without a login",
         post("/1.1/functions/%55ploadGameSaveV3", "Content-Length: 1000000\r\n") + std::string(100, ' '),
         200},
        {"a header line over 8 KB",
         "GET /1.1/date HTTP/1.1\r\nX-Long: " + std::string(9000, 'a') + "\r\n\r\n" + kDate, 431},
        {"a target over 8 KB", "GET /1.1/date?" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n" + kDate, 414},
        {"a NUL byte", std::string("GET /1.1/date HTTP/1.1\r\nHost: a\0b\r\n\r\n", 37) + kDate, 400},
        {"a GET with a body hiding a request",
         "GET /1.1/date HTTP/1.1\r\nContent-Length: " + std::to_string(kDate.size()) + "\r\n\r\n" + kDate,
         400},
        {"an empty length hiding a request", post("/1.1/functions/QueryUser2", "Content-Length:\r\n") + kDate,
         400},
        {"an empty transfer coding",
         post("/1.1/functions/QueryUser2", "Transfer-Encoding: \r\nContent-Length: 0\r\n") + kDate, 400},
        {"a chunked body",
         post("/1.1/functions/QueryUser2", "Transfer-Encoding: chunked\r\n") + "0\r\n\r\n" + kDate, 411},
        {"two spaces in the request line", "GET  /1.1/date HTTP/1.1\r\n\r\n" + kDate, 400},
        {"a body past its call's limit, sent whole",
         post("/1.1/functions/QueryUser2", "Content-Length: 1000000\r\n") + std::string(1000000, ' ') + kDate,
         413},
    };
    for (const Case& c : cases) {
        RawConnection conn(standin.Port());
        ASSERT_TRUE(conn.Send(c.bytes)) << c.name;
        auto [status, body] = conn.Answer();
        EXPECT_EQ(status, c.status) << c.name << ": " << body;
        if (status == 200) {
            EXPECT_EQ(FromJson<ResponseBase>(FromJson<FunctionAnswerBody>(body).result).errorCode,
                      ErrorCode::Fail)
                << c.name;
        }
        EXPECT_TRUE(conn.ClosedByServer()) << c.name;
    }
    EXPECT_EQ(standin.Server().HeldBodyBytes(), 0u);
}

// A client that waits for leave to send its body has it before the body, and one answer after.
TEST_F(StandinStrangers, AnExpectedContinueIsAnsweredBeforeTheBody) {
    standin.StartServer();
    const std::string body = TapTapService::FunctionBody(R"({"userId":1})");
    const std::string request = FunctionCall("QueryUser2", App() + "Expect: 100-continue\r\n", body);
    RawConnection conn(standin.Port());
    ASSERT_TRUE(conn.Send(request.substr(0, request.size() - body.size())));
    EXPECT_EQ(conn.Answer().first, 100);
    ASSERT_TRUE(conn.Send(body));
    EXPECT_EQ(conn.Answer().first, 200);
    ASSERT_TRUE(conn.Send(kDate));
    EXPECT_EQ(conn.Answer().first, 401) << "the connection goes on";
}

} // namespace
} // namespace BackendTest
