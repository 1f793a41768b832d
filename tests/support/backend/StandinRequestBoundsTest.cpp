// What the stand-in holds of requests still coming: a call its head refuses has its body never
// read, bodies on their way hold what they have sent within a budget and a floor on their rate,
// and each request is read one way only, as the HTTP library reads it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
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

struct Account {
    int32_t userId = 0;
    std::string authId;
};
Account MakeAccount(InProcessStandin& standin, const std::string& device) {
    CreateUserReq2 create;
    create.authId = device;
    return {standin.Call<CreateUserResp2>("CreateUser2", create).userId, device};
}
std::string LoggedIn(const InProcessStandin& standin, const Account& a) {
    return "X-LC-Id: " + standin.Settings().app.AppId + "\r\n" + TapTapService::kCallerUserHeader + ": " +
           std::to_string(a.userId) + "\r\n" + TapTapService::kCallerAuthHeader + ": " + a.authId + "\r\n";
}
// An upload of a save of about `bytes` of text for the account.
std::string UploadBody(const Account& a, size_t bytes, int progress) {
    const std::string data(bytes / 4 * 4, 'A');
    return TapTapService::FunctionBody(
        ToJson(UploadGameSaveReq3{a.userId, a.authId, CloudService::SaveHash(data), data, progress}));
}

// Heads that refuse the call are answered as soon as they are read: the body they announce (far
// more than is ever sent here) is not waited for, and the connection goes.
TEST(StandinRequestBounds, ACallItsHeadRefusesIsAnsweredBeforeItsBody) {
    InProcessStandin standin;
    standin.StartServer();
    const std::string app = "X-LC-Id: " + standin.Settings().app.AppId + "\r\n";
    const std::string caller = std::string(TapTapService::kCallerUserHeader) + ": 1\r\n" +
                               TapTapService::kCallerAuthHeader + ": device\r\n";
    struct Case {
        const char* name;
        std::string function, headers;
        int status;
    };
    const Case cases[] = {
        {"no application", "UploadGameSaveV3", caller, 401},
        {"an unknown application", "UploadGameSaveV3", "X-LC-Id: nobody\r\n" + caller, 401},
        {"an unknown application, a small call", "QueryUser2", "X-LC-Id: nobody\r\n", 401},
        {"a bad X-LC-Prod", "UploadGameSaveV3", app + "X-LC-Prod: 7\r\n" + caller, 400},
        {"a caller that is no user id", "UploadGameSaveV3",
         app + TapTapService::kCallerUserHeader + ": me\r\n" + TapTapService::kCallerAuthHeader +
             ": device\r\n",
         400},
        {"an upload without a login", "UploadGameSaveV3", app, 200},
        {"an upload without the login's identity", "UploadGameSave",
         app + TapTapService::kCallerUserHeader + ": 1\r\n", 200},
    };
    for (const Case& c : cases) {
        RawConnection conn(standin.Port());
        ASSERT_TRUE(conn.ok());
        // Far more than is sent, and within what the call takes.
        const size_t announced = c.function.starts_with("Upload") ? 1 << 20 : 10000;
        const std::string request = FunctionCall(c.function, c.headers, std::string(announced, ' '));
        // The head and a little of the body.
        ASSERT_TRUE(conn.Send(request.substr(0, request.find("\r\n\r\n") + 4 + 100)));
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

// Waits until the server holds at least `bytes` for bodies (a guard against a hang only).
bool HoldsAtLeast(Backend::StandinServer& server, size_t bytes) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server.HeldBodyBytes() < bytes) {
        if (std::chrono::steady_clock::now() > guard) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// An upload's head with its login, announcing `length` bytes of body.
std::string UploadHead(const std::string& headers, size_t length) {
    return "POST /1.1/functions/UploadGameSaveV3 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
           "application/json\r\n" +
           headers + "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

// Uploads announcing far more than the whole budget hold room only for what they have sent, in
// steps of 64 KB: one address's large bodies only its part, all large bodies only what the budget
// keeps beside small ones; the upload whose next bytes pass either is answered 503 while its body
// still comes, and closed. A small call is served beside them, an upload whose login does not
// prove its account holds nothing, and closed connections give their room back.
TEST(StandinRequestBounds, BodiesHoldWhatHasComeNotWhatTheyAnnounce) {
    InProcessStandin standin;
    const Account account = MakeAccount(standin, "device");
    const std::string headers = LoggedIn(standin, account);
    constexpr size_t kStep = 64 * 1024;
    constexpr size_t kSent = 100 * 1000; // two steps
    Backend::ServerLimits limits;
    limits.maxSaveBody = 4 << 20;
    limits.maxBodyBytesPerClient = 5 * kStep;                            // two uploads of one address
    limits.maxBodyBytesInFlight = 1 << 20;                               // of which
    limits.smallBodyBytesKept = limits.maxBodyBytesInFlight - 8 * kStep; // four uploads in all
    limits.requestBodySeconds = 600;
    limits.minBodyBytesPerSecond = 0; // only the budget closes anything here
    standin.StartServer(limits);
    auto& server = standin.Server();
    const std::string head = UploadHead(headers, limits.maxSaveBody - 1);
    const std::string someBody(kSent, ' ');

    struct Upload {
        const char* from;
        bool held;
    };
    const Upload uploads[] = {
        {"127.0.0.2", true}, {"127.0.0.2", true}, {"127.0.0.2", false}, // past the address's part
        {"127.0.0.3", true}, {"127.0.0.3", true}, {"127.0.0.4", false}, // past the large bodies' part
    };
    std::vector<std::unique_ptr<RawConnection>> held;
    size_t holding = 0;
    for (const Upload& u : uploads) {
        auto conn = std::make_unique<RawConnection>(standin.Port(), u.from);
        ASSERT_TRUE(conn->Send(head + someBody));
        if (u.held) {
            holding += 2 * kStep;
            ASSERT_TRUE(HoldsAtLeast(server, holding)) << u.from;
            held.push_back(std::move(conn));
        } else {
            EXPECT_EQ(conn->Answer().first, 503) << u.from;
            EXPECT_TRUE(conn->ClosedByServer()) << u.from;
        }
    }
    EXPECT_EQ(server.HeldBodyBytes(), holding);

    // A small call is served beside them, from an address holding its part too.
    RawConnection query(standin.Port(), "127.0.0.2");
    ASSERT_TRUE(
        query.Send(FunctionCall("QueryUser2", headers, TapTapService::FunctionBody(R"({"userId":1})"))));
    EXPECT_EQ(query.Answer().first, 200);

    // A login of another account proves nothing: refused before any of its body is held.
    const Account other = MakeAccount(standin, "other-device");
    RawConnection stranger(standin.Port(), "127.0.0.5");
    ASSERT_TRUE(stranger.Send(
        UploadHead(LoggedIn(standin, {other.userId, "device"}), limits.maxSaveBody - 1) + someBody));
    auto [status, body] = stranger.Answer();
    ASSERT_EQ(status, 200);
    EXPECT_EQ(FromJson<ResponseBase>(FromJson<FunctionAnswerBody>(body).result).errorCode, ErrorCode::Fail);
    EXPECT_TRUE(stranger.ClosedByServer());
    EXPECT_EQ(server.HeldBodyBytes(), holding);

    held.clear();
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server.HeldBodyBytes() != 0 && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(server.HeldBodyBytes(), 0u) << "closed connections hold nothing";
    // A whole upload is answered, and gives its room back.
    RawConnection whole(standin.Port(), "127.0.0.2");
    ASSERT_TRUE(whole.Send(FunctionCall("UploadGameSaveV3", headers, UploadBody(account, 300 * 1000, 1))));
    auto [wholeStatus, wholeBody] = whole.Answer();
    ASSERT_EQ(wholeStatus, 200);
    EXPECT_TRUE(FromJson<ResponseBase>(FromJson<FunctionAnswerBody>(wholeBody).result).IsSuccess())
        << wholeBody;
    EXPECT_EQ(server.HeldBodyBytes(), 0u);
}

// A body that stops coming is dropped by the floor on its rate, long before its deadline.
TEST(StandinRequestBounds, ABodyThatComesTooSlowlyIsDropped) {
    InProcessStandin standin;
    Backend::ServerLimits limits;
    limits.requestBodySeconds = 600;
    limits.minBodyBytesPerSecond = 1000;
    limits.bodyRateSeconds = 1;
    standin.StartServer(limits);
    const Account account = MakeAccount(standin, "device");
    const std::string request =
        FunctionCall("UploadGameSaveV3", LoggedIn(standin, account), UploadBody(account, 50000, 1));
    RawConnection slow(standin.Port());
    ASSERT_TRUE(slow.Send(request.substr(0, request.find("\r\n\r\n") + 4 + 10)));
    EXPECT_TRUE(slow.ClosedByServer());
    EXPECT_EQ(standin.Server().HeldBodyBytes(), 0u);
}

// A request followed by a half close is answered; a head with two lengths is refused whole, so
// that nothing after it is taken for a request of its own.
TEST(StandinRequestBounds, ARequestIsReadOneWayOnly) {
    InProcessStandin standin;
    standin.StartServer();
    const std::string app = "X-LC-Id: " + standin.Settings().app.AppId + "\r\n";
    const std::string query = TapTapService::FunctionBody(R"({"userId":1})");
    const std::string date = "GET /1.1/date HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    auto twoLengths = [&](const std::string& first, const std::string& second, const std::string& body) {
        return "POST /1.1/functions/QueryUser2 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
               "application/json\r\n" +
               app + "Content-Length: " + first + "\r\ncontent-length: " + second + "\r\n\r\n" + body;
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool halfClose;
        std::vector<int> statuses; // the answers, in order, before the connection closes
    };
    const Case cases[] = {
        {"a head, then a half close", date, true, {401}},
        {"a call with a body, then a half close", FunctionCall("QueryUser2", app, query), true, {200}},
        {"two calls, then a half close", FunctionCall("QueryUser2", app, query) + date, true, {200, 401}},
        {"two equal lengths",
         twoLengths(std::to_string(query.size()), std::to_string(query.size()), query),
         false,
         {400}},
        {"two lengths, the second hiding a request",
         twoLengths(std::to_string(query.size()), "0", query + date),
         false,
         {400}},
        {"two lengths, the first hiding a request",
         twoLengths("0", std::to_string(date.size()), date),
         false,
         {400}},
    };
    for (const Case& c : cases) {
        RawConnection conn(standin.Port());
        ASSERT_TRUE(conn.Send(c.bytes));
        if (c.halfClose) conn.EndSending();
        for (int want : c.statuses)
            EXPECT_EQ(conn.Answer().first, want) << c.name;
        EXPECT_TRUE(conn.ClosedByServer()) << c.name;
    }
}

} // namespace
} // namespace BackendTest
