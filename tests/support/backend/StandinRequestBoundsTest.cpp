// What the stand-in holds of requests still coming: a call its head refuses has its body never
// read, bodies on their way are held to a budget and a floor on their rate, and each request is
// read one way only (a half close after it, two lengths in its head).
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

// A function call's request as a client sends it, with these header lines.
std::string Call(const std::string& function, const std::string& headers, const std::string& body) {
    return "POST /1.1/functions/" + function +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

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
        const std::string request = Call(c.function, c.headers, std::string(announced, ' '));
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

// Uploads that stop one byte short of their end hold room for their bodies: one address only its
// part, all together only the budget; past it they are refused before their bodies are read, while
// calls with room are answered and a finished upload gives its room back.
TEST(StandinRequestBounds, BodiesOnTheirWayAreHeldToTheBudget) {
    InProcessStandin standin;
    const Account account = MakeAccount(standin, "device");
    const std::string headers = LoggedIn(standin, account);
    const std::string request = Call("UploadGameSaveV3", headers, UploadBody(account, 100 * 1000, 1));
    const size_t size = request.size();
    Backend::ServerLimits limits;
    limits.maxSaveBody = 2 * size;
    limits.maxBodyBytesPerClient = 2 * size + size / 2; // two uploads from one address
    limits.maxBodyBytesInFlight = 4 * size + size / 2;  // four from all
    limits.requestBodySeconds = 600;
    limits.minBodyBytesPerSecond = 0; // only the budget closes anything here
    standin.StartServer(limits);
    auto& server = standin.Server();

    struct Upload {
        const char* from;
        bool held;
    };
    const Upload uploads[] = {
        {"127.0.0.2", true}, {"127.0.0.2", true}, {"127.0.0.2", false}, // past the address's part
        {"127.0.0.3", true}, {"127.0.0.3", true}, {"127.0.0.4", false}, // past the whole budget
    };
    std::vector<std::unique_ptr<RawConnection>> held;
    size_t holding = 0;
    for (const Upload& u : uploads) {
        auto conn = std::make_unique<RawConnection>(standin.Port(), u.from);
        ASSERT_TRUE(conn->Send(request.substr(0, size - 1)));
        if (u.held) {
            holding += size;
            ASSERT_TRUE(HoldsAtLeast(server, holding)) << u.from;
            held.push_back(std::move(conn));
        } else {
            EXPECT_EQ(conn->Answer().first, 503) << u.from;
            EXPECT_TRUE(conn->ClosedByServer()) << u.from;
        }
        EXPECT_LE(server.HeldBodyBytes(), limits.maxBodyBytesInFlight);
    }
    EXPECT_EQ(server.HeldBodyBytes(), holding);

    // A small call fits beside them, from an address holding its part too.
    RawConnection query(standin.Port(), "127.0.0.2");
    ASSERT_TRUE(query.Send(Call("QueryUser2", headers, TapTapService::FunctionBody(R"({"userId":1})"))));
    EXPECT_EQ(query.Answer().first, 200);

    // The last byte: answered, and the room is free again once it is.
    ASSERT_TRUE(held.front()->Send(request.substr(size - 1)));
    auto [status, body] = held.front()->Answer();
    ASSERT_EQ(status, 200);
    EXPECT_TRUE(FromJson<ResponseBase>(FromJson<FunctionAnswerBody>(body).result).IsSuccess()) << body;
    EXPECT_EQ(server.HeldBodyBytes(), holding - size);
    held.clear();
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server.HeldBodyBytes() != 0 && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(server.HeldBodyBytes(), 0u) << "closed connections hold nothing";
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
        Call("UploadGameSaveV3", LoggedIn(standin, account), UploadBody(account, 50000, 1));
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
        {"a call with a body, then a half close", Call("QueryUser2", app, query), true, {200}},
        {"two calls, then a half close", Call("QueryUser2", app, query) + date, true, {200, 401}},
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
