/*
 * Pins down what the backend client puts on the wire and how it treats the answers. One group of
 * tests compares addresses, bodies, headers and signatures with exact text. Another feeds broken
 * answers and checks that they come back as failure records or as (false, 0), with a reason. The
 * production switch, the settings and the device clock are changed inside tests, and the fixture
 * sets them afresh for the next one. The last test covers the time-outs of function calls, server
 * time and save downloads.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include "framework/utils/MD5.h"
#include "tests/startup/backend/FakeBackend.h"
#include "tests/support/LogCapture.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;
using BackendTest::BackendFixture;
using BackendTest::FakeTransport;

namespace {

class RestClient : public BackendFixture {};

TEST_F(RestClient, CallSendsTheRequestTextAsAStringInsideTheBody) {
    transport->Result("QueryUser2", R"({"freezing":true,"source":"nature"})");
    QueryUserReq req;
    req.userId = 7;
    req.authId = "a\"b";
    auto resp = Run(CloudService::QueryUser2(req));
    EXPECT_TRUE(resp.IsSuccess());
    EXPECT_TRUE(resp.freezing);

    auto sent = transport->Requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, "https://prod.example/1.1/functions/QueryUser2");
    // The quote in authId is escaped twice: once as part of the record's own JSON, then again when
    // that JSON becomes a string in the body.
    EXPECT_EQ(sent.body,
              R"({"jsonString":"{\"userId\":7,\"authId\":\"a\\\"b\",\"unionId\":\"\",\"platform\":0}"})");
    Engine::WebHeaders expected{
        {"X-LC-Id", "prodappid000000000"}, {"X-LC-Prod", "1"}, {"Content-Type", "application/json"}};
    EXPECT_EQ(sent.headers, expected) << "plain headers, in this order, with no key or signature";
}

TEST_F(RestClient, EveryFailedCallBecomesAClientExceptionRecordAndIsLogged) {
    struct Case {
        const char* name;
        FakeTransport::Handler answer;
        const char* messagePart;
    };
    using R = Engine::WebResponse;
    // The row without a handler has to come first: a handler scripted by an earlier row would stay
    // in place and answer for it.
    const Case cases[] = {
        {"no connection", nullptr, "Cannot connect"},
        {"error status with a body",
         [](auto&) {
             // For an error status the message is the status line, a line break and the body, so
             // the server's own text is not lost.
             return R{Engine::WebRequestResult::ProtocolError, 500, "boom", {}, "HTTP/1.1 500"};
         },
         "HTTP/1.1 500\nboom"},
        {"not JSON", [](auto&) { return FakeTransport::Ok("<html>"); }, "parse error"},
        {"no result", [](auto&) { return FakeTransport::Ok(R"({"code":1})"); }, "no \"result\""},
        {"result is a number", [](auto&) { return FakeTransport::Ok(R"({"result":5})"); },
         "must be an object"},
        {"result text is not JSON", [](auto&) { return FakeTransport::Ok(R"({"result":"{"})"); },
         "parse error"},
        {"mistyped member", [](auto&) { return FakeTransport::Ok(R"({"result":"{\"userId\":\"seven\"}"})"); },
         "userId"},
    };
    TestSupport::ExpectLog("Cloud function CreateUser2 failed");
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answer) transport->On("/1.1/functions/CreateUser2", c.answer);
        auto resp = Run(CloudService::CreateUser2(AuthSource::TapTap, "open", "union"));
        EXPECT_EQ(resp.errorCode, ErrorCode::ClientException);
        EXPECT_NE(resp.errorMessage.find(c.messagePart), std::string::npos) << resp.errorMessage;
        // No half-read record gets out: the fields keep their defaults, also when userId itself
        // was mistyped.
        EXPECT_EQ(resp.userId, 0);
        EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Error, c.messagePart));
    }
}

// This form returns text in both cases, so a failure arrives as the JSON of a response record and
// the caller has to parse it to notice.
TEST_F(RestClient, TextFormGivesTheResultTextOrTheFailureRecord) {
    transport->Result("QueryPlayerTotalRecharge", R"({"isSuc":true,"money":30})");
    EXPECT_EQ(Run(TapTapService::CallFunc("QueryPlayerTotalRecharge", "{}")), R"({"isSuc":true,"money":30})");

    TestSupport::ExpectLog("Cloud function Missing failed");
    auto failed = FromJson<ResponseBase>(Run(TapTapService::CallFunc("Missing", "{}")));
    EXPECT_EQ(failed.errorCode, ErrorCode::ClientException);
    EXPECT_NE(failed.errorMessage.find("Cannot connect"), std::string::npos);
}

TEST_F(RestClient, AnswersSkipUnknownMembersAndKeepDefaultsForMissingOnes) {
    // A result that is an object rather than its text is read as that object.
    transport->On("/1.1/functions/QueryUser", [](auto&) {
        return FakeTransport::Ok(
            R"({"result":{"channel":7,"newMember":{"x":[1,2]},"createAtUnixTime":5000000000}})");
    });
    auto resp = Run(CloudService::QueryUser({}));
    EXPECT_EQ(resp.errorCode, ErrorCode::Success) << "no errorCode reads as Success";
    EXPECT_EQ(resp.channel, GameChannel::Channel_TapTap);
    // Larger than 32 bits can hold, so a narrower field would fail here.
    EXPECT_EQ(resp.createAtUnixTime, 5000000000);
    EXPECT_FALSE(resp.freezing);
    EXPECT_EQ(resp.authSource, AuthSource::Visitor);
}

TEST_F(RestClient, SignatureHashesTheDeviceClockInMillisecondsWithTheKey) {
    using Lumo::Utils::Security::MD5;
    // The hashed text is the time in milliseconds followed directly by the application key. The
    // same time is repeated after the comma.
    EXPECT_EQ(Run(TapTapService::GetSign(false)),
              MD5::GetHash("1700000000250prodkey", true) + ",1700000000250");
    // The master form appends a marker and hashes the time with nothing after it.
    EXPECT_EQ(Run(TapTapService::GetSign(true)),
              MD5::GetHash("1700000000250", true) + ",1700000000250,master")
        << "the client holds no master key";
    // Half a millisecond more: the fraction is kept in the text, in the hash and after the comma
    // alike.
    deviceSeconds = 1700000000.2505;
    EXPECT_EQ(TapTapService::TimestampText(1700000000250.5), "1700000000250.5");
    // Switching the environment also switches the key that goes into the hash.
    TapTapService::EnableProductionEnv(false);
    EXPECT_EQ(Run(TapTapService::GetSign(false)),
              MD5::GetHash("1700000000250.5testkey", true) + ",1700000000250.5");
}

// Two switches act independently. EnableProductionEnv picks the address and the application id,
// while the setting's EnableProduction decides the X-LC-Prod header. The first half has test
// address with header 1, the second production address with header 0.
TEST_F(RestClient, TheTestApplicationIsAddressedWhileProdFollowsTheSetting) {
    transport->Result("GetAllFunction", "{}");
    TapTapService::EnableProductionEnv(false);
    (void)Run(CloudService::GetAllFunction());
    auto sent = transport->Requests().back();
    EXPECT_EQ(sent.url, "https://test.example/1.1/functions/GetAllFunction");
    EXPECT_EQ(sent.headers.at(0).second, "testappid000000000");
    EXPECT_EQ(sent.headers.at(1).second, "1");
    // A call without parameters still sends an empty object as its text.
    EXPECT_EQ(sent.body, R"({"jsonString":"{}"})");

    // This is a copy, so the change takes effect only through Replace.
    auto s = Lumo::TapTapServiceSetting::Instance();
    s.EnableProduction = false;
    Lumo::TapTapServiceSetting::Replace(s);
    TapTapService::EnableProductionEnv(true);
    (void)Run(CloudService::GetAllFunction());
    sent = transport->Requests().back();
    EXPECT_EQ(sent.url, "https://prod.example/1.1/functions/GetAllFunction");
    EXPECT_EQ(sent.headers.at(1), (std::pair<std::string, std::string>{"X-LC-Prod", "0"}));
}

TEST_F(RestClient, ServerDateIsParsedWithItsZoneAndABadDateIsFalse) {
    std::string iso = R"({"iso":"2024-01-31T13:05:09.5Z","__type":"Date"})";
    // Captures iso by reference, so assigning a new text below changes the next answer without
    // scripting it again.
    transport->On("/1.1/date", [&](auto&) { return FakeTransport::Ok(iso); });
    auto [ok, seconds] = Run(TapTapService::GetServerUnixTime());
    EXPECT_TRUE(ok);
    // 13:05:09.5 UTC on that day, with the half second kept.
    EXPECT_DOUBLE_EQ(seconds, 1706706309.5);
    auto sent = transport->Requests().back();
    EXPECT_EQ(sent.method, "GET");
    ASSERT_EQ(sent.headers.size(), 2u) << "X-LC-Id and X-LC-Sign only";
    EXPECT_EQ(sent.headers[1].first, "X-LC-Sign");

    iso = R"({"iso":"yesterday"})";
    std::string why;
    // The optional pointer receives the reason, since the pair alone cannot tell a bad date from a
    // failed request.
    EXPECT_EQ(Run(TapTapService::GetServerUnixTime(&why)), (std::pair<bool, double>{false, 0}));
    EXPECT_NE(why.find("\"yesterday\" does not read"), std::string::npos) << why;

    // Failures of the exchange itself are (false, 0) too, so the caller's retry takes over.
    TestSupport::ExpectLog("Server time failed");
    // An object without iso, a text that is no JSON, and an iso that is a number.
    for (const char* answer : {R"({"time":1})", "<html>", R"({"iso":5})"}) {
        iso = answer;
        EXPECT_EQ(Run(TapTapService::GetServerUnixTime()), (std::pair<bool, double>{false, 0})) << answer;
    }
    transport->On("/1.1/date", [](auto&) {
        return Engine::WebResponse{
            Engine::WebRequestResult::ConnectionError, 0, "", {}, "Cannot resolve host"};
    });
    EXPECT_EQ(Run(TapTapService::GetServerUnixTime(&why)), (std::pair<bool, double>{false, 0}));
    EXPECT_EQ(why, "Cannot resolve host") << "the caller is told why";
}

TEST_F(RestClient, AdministrationQueriesEscapeTheirParametersAndSkipBlankOnes) {
    // The suffix holds the complete query, so this matches only if the empty order, the blank keys
    // and the empty filter are left out. Limit and skip are sent regardless.
    transport->On("/1.1/classes/Hero?limit=1000&skip=3", [](auto&) { return FakeTransport::Ok("{}"); });
    (void)Run(TapTapService::QueryObject("Hero", "", " ", "", 3));
    auto sent = transport->Requests().back();
    EXPECT_EQ(sent.url, "https://prod.example/1.1/classes/Hero?limit=1000&skip=3");
    ASSERT_EQ(sent.headers.size(), 4u);
    EXPECT_EQ(sent.headers[1].first, "X-LC-Sign");

    transport->On("where=%7B%22a%22%3A1%7D", [](auto&) { return FakeTransport::Ok("{}"); });
    (void)Run(TapTapService::QueryObject("Hero", "-createdAt", "a,b&c=1", R"({"a":1})", 0));
    // The ampersand and equals sign in the keys must be escaped, or c=1 would be read as a
    // parameter of its own.
    EXPECT_EQ(transport->Requests().back().url,
              "https://prod.example/1.1/classes/Hero?limit=1000&skip=0&order=-createdAt&keys=a%2Cb%26c%3D1"
              "&where=%7B%22a%22%3A1%7D");

    // Zeta comes before Alpha in the answer. A JSON object that sorts its members would return
    // them the other way round.
    transport->On("/1.1/schemas", [](auto&) { return FakeTransport::Ok(R"({"Zeta":{},"Alpha":{}})"); });
    EXPECT_EQ(Run(TapTapService::GetTables()), (std::vector<std::string>{"Zeta", "Alpha"}))
        << "in the answer's order";
}

} // namespace

namespace {

// No request to the backend waits for ever: each one carries the setting's time-outs, and one
// that runs out says the backend did not answer.
TEST_F(RestClient, EveryRequestIsBoundedByTheSettingAndATimeOutSaysNoAnswer) {
    struct Setting {
        double value, total;
    };
    // A time-out of 4 is used as given. Zero, a negative number and NaN are no usable limits and
    // are replaced by 10 seconds.
    for (const Setting& c : {Setting{4, 4}, Setting{0, 10}, Setting{-1, 10}, Setting{std::nan(""), 10}}) {
        SCOPED_TRACE(c.value);
        auto s = Lumo::TapTapServiceSetting::Instance();
        s.RequestTimeout = c.value;
        Lumo::TapTapServiceSetting::Replace(s);
        // The transport keeps requests from earlier rounds, so checks start from this index.
        const size_t before = transport->Requests().size();
        transport->Result("QueryUser2", "{}");
        transport->On("/1.1/date",
                      [](auto&) { return FakeTransport::Ok(R"({"iso":"2024-01-31T13:05:09Z"})"); });
        transport->On("/saves/7", [](auto&) { return FakeTransport::Ok("x"); });
        (void)Run(CloudService::QueryUser2({}));
        (void)Run(TapTapService::GetServerUnixTime());
        GetGameSaveInfoResp info;
        info.url = "https://prod.example/saves/7";
        (void)Run(CloudService::DownloadGameSaveV2(info));
        const auto sent = transport->Requests();
        // Three different paths are covered: a function call, the server time and a save download.
        ASSERT_EQ(sent.size(), before + 3);
        for (size_t i = before; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].timeoutSeconds, c.total) << sent[i].url;
            // Connecting may take half of the total: 2 of 4 seconds, or 5 of 10.
            EXPECT_EQ(sent[i].connectTimeoutSeconds, c.total / 2) << sent[i].url;
        }
    }

    // The last round left NaN in the setting, so the limit in force is 10 seconds, which the
    // message must name.
    transport->On("/1.1/functions/QueryUser2", [](auto& def) {
        Engine::WebResponse r{
            Engine::WebRequestResult::ConnectionError, 0, {}, {}, "no answer in time from " + def.url};
        r.timedOut = true;
        return r;
    });
    TestSupport::ExpectLog("Cloud function QueryUser2 failed");
    auto resp = Run(CloudService::QueryUser2({}));
    EXPECT_EQ(resp.errorCode, ErrorCode::ClientException);
    // The record has no time-out flag that is checked here. The caller recognises the case from
    // the message text, so its wording and DidNotAnswer have to change together.
    EXPECT_TRUE(TapTapService::DidNotAnswer(resp.errorMessage)) << resp.errorMessage;
    EXPECT_NE(resp.errorMessage.find("within 10 s"), std::string::npos) << resp.errorMessage;
}

} // namespace
