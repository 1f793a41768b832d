// The stand-in's HTTP side on loopback: what one client may hold of it, and the master key's
// signatures.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "tests/support/backend/InProcessStandin.h"
#include "tests/support/backend/RawConnection.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;
using BackendTest::InProcessStandin;
using BackendTest::RawConnection;

namespace {

std::string DateRequest() {
    return "GET /1.1/date HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// One address holds at most its limit: a connection past it closes the address's oldest idle one,
// or, with none idle, is refused; other addresses are served meanwhile.
TEST(StandinServer, OneClientHoldsOnlyItsShareOfConnections) {
    InProcessStandin standin;
    Backend::ServerLimits limits;
    limits.workers = 8;
    limits.connectionsPerClient = 3;
    limits.idleSeconds = 600; // the held connections stay for the whole test
    limits.requestBodySeconds = 600;
    limits.minBodyBytesPerSecond = 0;
    standin.StartServer(limits);
    const std::string body = TapTapService::FunctionBody(R"({"userId":1})");
    const std::string call = "POST /1.1/functions/QueryUser2 HTTP/1.1\r\nHost: x\r\nContent-Type: "
                             "application/json\r\nX-LC-Id: " +
                             standin.Settings().app.AppId +
                             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    for (const bool idle : {true, false}) {
        SCOPED_TRACE(idle ? "the held ones idle" : "the held ones part way through a body");
        // An address of its own each time: the last time's connections may not be gone yet.
        const char* from = idle ? "127.0.0.3" : "127.0.0.4";
        std::vector<std::unique_ptr<RawConnection>> held;
        for (int i = 0; i < 3; ++i) {
            held.push_back(std::make_unique<RawConnection>(standin.Port(), from));
            ASSERT_TRUE(held.back()->ok());
            if (!idle) {
                ASSERT_TRUE(held.back()->Send(call.substr(0, call.size() - 1)));
            }
        }
        // The bodies' room is taken as their bytes are read.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!idle && standin.Server().HeldBodyBytes() < 3 * (body.size() - 1) &&
               std::chrono::steady_clock::now() < guard)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Accepted in order: the fourth is looked at after the three.
        RawConnection fourth(standin.Port(), from);
        ASSERT_TRUE(fourth.Send(DateRequest()));
        EXPECT_EQ(fourth.Status(), idle ? 401 : 503);
        // Each held one finishes its request: answered, unless it was closed for the fourth.
        std::vector<int> statuses;
        for (auto& c : held) {
            c->Send(idle ? call : call.substr(call.size() - 1));
            statuses.push_back(c->Status());
        }
        const std::vector<int> want = idle ? std::vector<int>{0, 200, 200} : std::vector<int>{200, 200, 200};
        EXPECT_EQ(statuses, want);
        // Another address is served while the first holds all it may.
        RawConnection other(standin.Port(), "127.0.0.2");
        ASSERT_TRUE(other.ok());
        ASSERT_TRUE(other.Send(DateRequest()));
        EXPECT_EQ(other.Status(), 401);
    }
}

// Connections that send nothing, or a head that never ends, wait in the reading stage: far more
// of them than there are workers leave every worker free for complete requests.
TEST(StandinServer, IdleAndSlowConnectionsHoldNoWorker) {
    InProcessStandin standin;
    Backend::ServerLimits limits;
    limits.workers = 2;
    limits.idleSeconds = 600; // nothing is closed for waiting during the test
    limits.requestHeadSeconds = 600;
    standin.StartServer(limits);
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        for (int i = 0; i < 40; ++i) {
            slow.push_back(std::make_unique<RawConnection>(standin.Port(), from));
            ASSERT_TRUE(slow.back()->ok());
            // Every other one starts a head and stops: the rest send nothing at all.
            if (i % 2 == 0) {
                ASSERT_TRUE(slow.back()->Send("POST /1.1/functions/QueryUser2 HTTP/1.1\r\nHost: x\r\n"));
            }
        }
    // A body announced and not all sent holds no worker either.
    RawConnection partial(standin.Port(), "127.0.0.5");
    ASSERT_TRUE(partial.Send("POST /1.1/functions/QueryUser2 HTTP/1.1\r\nHost: x\r\nContent-Type: "
                             "application/json\r\nContent-Length: 100\r\n\r\n{\"jsonString\""));
    for (int i = 0; i < 3; ++i) {
        RawConnection normal(standin.Port());
        ASSERT_TRUE(normal.Send(DateRequest()));
        EXPECT_EQ(normal.Status(), 401) << "a complete request is answered at once, " << i;
    }
}

// Idle connections from a few dozen addresses, more than the waiting pool holds: the pool keeps
// its bound, each address keeps some, and calls from a fresh address or one of theirs are answered.
TEST(StandinServer, TheWaitingPoolIsSharedOutAmongAddresses) {
    InProcessStandin standin;
    Backend::ServerLimits limits;
    limits.maxReadingConnections = 40;
    limits.idleSeconds = 600;
    standin.StartServer(limits);
    constexpr int kAddresses = 10, kEach = 5;
    auto address = [](int a) { return "127.0.0." + std::to_string(10 + a); };
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int a = 0; a < kAddresses; ++a)
        for (int i = 0; i < kEach; ++i) {
            idle.push_back(std::make_unique<RawConnection>(standin.Port(), address(a).c_str()));
            ASSERT_TRUE(idle.back()->ok());
        }
    // Accepted in order: the first call is taken once every idle one has been let in or not.
    for (int i = 0; i < 18; ++i) {
        const std::string from = i % 2 == 0 ? "127.0.0.1" : address(i % kAddresses);
        RawConnection honest(standin.Port(), from.c_str());
        ASSERT_TRUE(honest.Send(DateRequest()));
        EXPECT_EQ(honest.Status(), 401) << "call " << i << " from " << from;
    }
    int open = 0;
    for (int a = 0; a < kAddresses; ++a) {
        int kept = 0;
        for (int i = 0; i < kEach; ++i) {
            auto& c = *idle[static_cast<size_t>(a * kEach + i)];
            kept += c.Send(DateRequest()) && c.Status() == 401;
        }
        EXPECT_GE(kept, 1) << address(a) << " keeps a share";
        open += kept;
    }
    EXPECT_LE(open, limits.maxReadingConnections);
}

TEST(StandinServer, ARequestHeadIsHeldToItsLineCountAndSize) {
    InProcessStandin standin;
    Backend::ServerLimits limits;
    limits.maxHeaderLines = 20;
    limits.maxHeadBytes = 4096;
    standin.StartServer(limits);
    struct Case {
        const char* name;
        std::string head;
        bool served;
    };
    std::string manyLines, longLine = "X-Long: " + std::string(5000, 'a') + "\r\n";
    for (int i = 0; i < 40; ++i)
        manyLines += "X-" + std::to_string(i) + ": 1\r\n";
    std::string fewLines;
    for (int i = 0; i < 10; ++i)
        fewLines += "X-" + std::to_string(i) + ": 1\r\n";
    const Case cases[] = {
        {"within the limits", fewLines, true},
        {"too many lines", manyLines, false},
        {"too many bytes", longLine, false},
    };
    for (auto& c : cases) {
        RawConnection conn(standin.Port());
        ASSERT_TRUE(conn.ok());
        conn.Send("GET /1.1/date HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.head + "\r\n");
        int status = conn.Status();
        if (c.served)
            EXPECT_EQ(status, 401) << c.name;
        else
            EXPECT_TRUE(status == 0 || status == 400) << c.name << ": " << status;
    }
}

TEST(StandinServer, BodiesAreSmallExceptForSaveUploads) {
    InProcessStandin standin;
    std::string url = standin.StartServer();
    httplib::Client client(url);
    httplib::Headers h{{"X-LC-Id", standin.Settings().app.AppId}, {"X-LC-Prod", "1"}};
    auto post = [&](const char* function, const std::string& json) {
        auto res = client.Post((std::string("/1.1/functions/") + function).c_str(), h,
                               TapTapService::FunctionBody(json), "application/json");
        return res ? res->status : 0;
    };
    const std::string padding(200 * 1024, ' ');
    EXPECT_EQ(post("QueryUser2", R"({"userId":1})" + padding), 413);
    CreateUserReq2 create;
    create.authId = "device";
    auto user = standin.Call<CreateUserResp2>("CreateUser2", create);
    std::string data(150 * 1024, 'A');
    h.emplace(TapTapService::kCallerUserHeader, std::to_string(user.userId));
    h.emplace(TapTapService::kCallerAuthHeader, "device");
    EXPECT_EQ(post("UploadGameSaveV3",
                   ToJson(UploadGameSaveReq3{user.userId, "device", CloudService::SaveHash(data), data, 1})),
              200);
    EXPECT_EQ(standin
                  .CallAs<GetGameSaveInfoResp>({user.userId, "device"}, "GetGameSaveInfoV2",
                                               GetGameSaveInfoReq{user.userId})
                  .progress,
              1);

    // Nesting is refused before a tree is built.
    std::string deep = std::string(5000, '[') + std::string(5000, ']');
    EXPECT_EQ(post("QueryUser2", R"({"userId":1,"x":)" + deep + "}"), 400);
    EXPECT_EQ(post("QueryUser2", R"({"userId":1})"), 200) << "and the server goes on";
}

// Requests a client sends together are each read with their own body: the next one starts where
// the announced length of the one before ends.
TEST(StandinServer, CallsSentTogetherAreEachAnsweredWithTheirOwnBody) {
    InProcessStandin standin;
    standin.StartServer();
    CreateUserReq2 create;
    create.authId = "device";
    const int32_t userId = standin.Call<CreateUserResp2>("CreateUser2", create).userId;
    auto call = [&](const std::string& json) {
        const std::string body = TapTapService::FunctionBody(json);
        // Logged in as the account: its identity comes back only to a caller that proves it.
        return "POST /1.1/functions/QueryUser2 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-LC-Id: " +
               standin.Settings().app.AppId + "\r\nX-LC-UId: " + std::to_string(userId) +
               "\r\nX-LC-UAuth: device\r\nX-LC-Prod: 1\r\nContent-Type: "
               "application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    RawConnection c(standin.Port());
    ASSERT_TRUE(c.ok());
    QueryUserReq query;
    query.userId = userId;
    query.authId = "device";
    const std::string ask = ToJson(query);
    ASSERT_TRUE(c.Send(call(ask) + call(R"({"userId":)") + call(ask) + DateRequest()));
    auto first = c.Answer();
    EXPECT_EQ(first.first, 200);
    EXPECT_NE(first.second.find("device"), std::string::npos) << first.second;
    EXPECT_EQ(c.Answer().first, 400);
    EXPECT_EQ(c.Answer(), first);
    EXPECT_EQ(c.Status(), 401);
}

// The body's usual form is read without a tree; every other form goes to the full reader, so both
// answer alike.
TEST(StandinServer, EveryFormOfAFunctionBodyIsReadAsJson) {
    InProcessStandin standin;
    std::string url = standin.StartServer();
    httplib::Client client(url);
    httplib::Headers h{{"X-LC-Id", standin.Settings().app.AppId}, {"X-LC-Prod", "1"}};
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"the usual form", R"({"jsonString":"{\"userId\":1,\"authId\":\"a\/b\"}"})", 200},
        {"blanks around", " {\n \"jsonString\" : \"{\\\"userId\\\":1}\" } \n", 200},
        {"a \\u escape", R"({"jsonString":"{\"userId\":1,\"authId\":\"\u00e9\"}"})", 200},
        {"raw UTF-8", "{\"jsonString\":\"{\\\"userId\\\":1,\\\"authId\\\":\\\"\u00e9\\\"}\"}", 200},
        {"a raw control character", "{\"jsonString\":\"{\x01}\"}", 400},
        {"text after the body", R"({"jsonString":"{}"} x)", 400},
        {"an unfinished string", R"({"jsonString":"{})", 400},
        {"a bad escape", R"({"jsonString":"\q"})", 400},
    };
    for (const Case& c : cases) {
        auto res = client.Post("/1.1/functions/QueryUser2", h, c.body, "application/json");
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name << ": " << res->body;
    }
}

// An upload in the body's usual form is read where it lies in the body; any other form, or a
// save text that is not Base64 as it lies there, goes to the full reader: both answer alike.
TEST(StandinServer, AnUploadAnswersAlikeInEveryFormOfItsBody) {
    InProcessStandin standin;
    std::string url = standin.StartServer();
    httplib::Client client(url);
    CreateUserReq2 create;
    create.authId = "device";
    const int32_t uid = standin.Call<CreateUserResp2>("CreateUser2", create).userId;
    httplib::Headers h{{"X-LC-Id", standin.Settings().app.AppId},
                       {"X-LC-Prod", "1"},
                       {TapTapService::kCallerUserHeader, std::to_string(uid)},
                       {TapTapService::kCallerAuthHeader, "device"}};
    const std::string id = std::to_string(uid);
    // The request with `data` written as given, hashed as the text it stands for.
    auto request = [&](const std::string& data, const std::string& text, const std::string& progress,
                       const std::string& blank = "") {
        return "{\"userId\":" + id + "," + blank + "\"authId\":\"device\"," + blank + "\"hash\":\"" +
               CloudService::SaveHash(text) + "\"," + blank + "\"data\":\"" + data + "\"," + blank +
               "\"progress\":" + progress + "}";
    };
    std::string rawTab = TapTapService::FunctionBody(request("QUJD", "QUJD", "8"));
    rawTab.replace(rawTab.find(",\\\"authId"), 1, ",\t");
    struct Case {
        const char* name;
        std::string body;
        int status;
        ErrorCode code;
    };
    const Case cases[] = {
        {"the usual form", TapTapService::FunctionBody(request("QUJD", "QUJD", "1")), 200,
         ErrorCode::Success},
        {"an escaped slash in the save", TapTapService::FunctionBody(request("QUJD\\/w==", "QUJD/w==", "2")),
         200, ErrorCode::Success},
        {"a \\u escape in the save", TapTapService::FunctionBody(request("\\u0051UJD", "QUJD", "3")), 200,
         ErrorCode::Success},
        {"spaces between members", TapTapService::FunctionBody(request("QUJD", "QUJD", "4", " ")), 200,
         ErrorCode::Success},
        {"new lines between members", TapTapService::FunctionBody(request("QUJD", "QUJD", "5", "\n")), 200,
         ErrorCode::Success},
        {"a leading zero", TapTapService::FunctionBody(request("QUJD", "QUJD", "06")), 400,
         ErrorCode::Success},
        {"a save that is not Base64", TapTapService::FunctionBody(request("QUJ", "QUJ", "7")), 200,
         ErrorCode::Fail},
        {"a save not of its hash", TapTapService::FunctionBody(request("QUJD", "QUJE", "7")), 200,
         ErrorCode::Fail},
        {"a raw tab in the text", rawTab, 400, ErrorCode::Success},
    };
    for (const Case& c : cases) {
        auto res = client.Post("/1.1/functions/UploadGameSaveV3", h, c.body, "application/json");
        ASSERT_TRUE(res) << c.name;
        ASSERT_EQ(res->status, c.status) << c.name << ": " << res->body;
        if (c.status != 200) continue;
        EXPECT_EQ(FromJson<ResponseBase>(FromJson<FunctionAnswerBody>(res->body).result).errorCode, c.code)
            << c.name << ": " << res->body;
    }
    const auto info =
        standin.CallAs<GetGameSaveInfoResp>({uid, "device"}, "GetGameSaveInfoV2", GetGameSaveInfoReq{uid});
    EXPECT_EQ(info.progress, 5);
    EXPECT_EQ(info.hash, CloudService::SaveHash("QUJD"));
}

TEST(StandinServer, AMasterSignatureIsFreshAndGoodOnce) {
    InProcessStandin standin;
    std::string url = standin.StartServer();
    const auto& s = standin.Settings();
    auto call = [&](const std::string& stamp) {
        httplib::Client client(url);
        httplib::Headers h{{"X-LC-Id", s.app.AppId},
                           {"X-LC-Sign", TapTapService::Sign(stamp, s.masterKey, true)},
                           {"X-LC-Prod", "1"}};
        // An administration call: answered (NotFound) only when the signature holds.
        auto res = client.Post("/1.1/functions/DeleteNotice", h,
                               TapTapService::FunctionBody(R"({"objectId":"x"})"), "application/json");
        return res ? res->status : 0;
    };
    auto nowMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const std::string now = std::to_string(nowMs());
    EXPECT_EQ(call(now), 200);
    EXPECT_EQ(call(now), 401) << "a replay";
    EXPECT_EQ(call(std::to_string(nowMs() + 1) + ".5"), 200) << "a stamp with a fraction";
    struct Case {
        const char* name;
        std::string stamp;
    };
    const Case stale[] = {
        {"one", "1"},
        {"not a number", "x"},
        {"2023", "1700000000000"},
        {"ten minutes ahead", std::to_string(nowMs() + 600000)},
        {"ten minutes ago", std::to_string(nowMs() - 600000)},
        {"not finite", "inf"},
    };
    for (auto& c : stale)
        EXPECT_EQ(call(c.stamp), 401) << c.name;
}

} // namespace

TEST(StandinServer, APushCardIsWrittenOnlyWithTheMasterKey) {
    InProcessStandin standin;
    std::string url = standin.StartServer();
    const auto& s = standin.Settings();
    PushCardCfgReq card;
    card.id = 7;
    card.type = 1;
    card.cardId = 1001;
    card.rewardDataList = R"({"RewardDataList":[{"reward_index":1,"reward_count":[100,200]}]})";
    card.startTime = 1700000000;
    card.endTime = 1700086400;
    int64_t sent = 0; // a master signature is good once: each call a stamp of its own
    auto post = [&](bool master, const std::string& json) {
        const std::string stamp = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count() +
                                                 ++sent);
        httplib::Client client(url);
        httplib::Headers h{
            {"X-LC-Id", s.app.AppId},
            {"X-LC-Sign", TapTapService::Sign(stamp, master ? s.masterKey : s.app.AppKey, master)},
            {"X-LC-Prod", "1"}};
        return client.Post("/1.1/functions/CreateOrUpdatePushCardCfgData", h,
                           TapTapService::FunctionBody(json), "application/json");
    };
    auto stored = [&] {
        auto st = standin.Store().Prepare("SELECT COUNT(*) FROM push_cards");
        return st.Step() ? st.Int(0) : -1;
    };
    auto client = post(false, ToJson(card));
    ASSERT_TRUE(client);
    EXPECT_EQ(client->status, 401) << "a game client's signature";
    EXPECT_EQ(stored(), 0);

    auto admin = post(true, ToJson(card));
    ASSERT_TRUE(admin);
    ASSERT_EQ(admin->status, 200);
    EXPECT_TRUE(FromJson<ResponseBase>(FromJson<FunctionAnswerBody>(admin->body).result).IsSuccess());
    EXPECT_EQ(stored(), 1);

    // A schedule that is no schedule changes nothing; an empty one is the text null.
    card.rewardDataList = "[1,2]";
    auto bad = post(true, ToJson(card));
    ASSERT_TRUE(bad);
    EXPECT_EQ(FromJson<ResponseBase>(FromJson<FunctionAnswerBody>(bad->body).result).errorCode,
              ErrorCode::Fail);
    card.id = 8;
    card.rewardDataList = "null";
    auto empty = post(true, ToJson(card));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(FromJson<ResponseBase>(FromJson<FunctionAnswerBody>(empty->body).result).IsSuccess());
    EXPECT_EQ(stored(), 2);
}
