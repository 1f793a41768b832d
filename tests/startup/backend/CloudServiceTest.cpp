/*
 * Checks the typed calls of CloudService against a scripted transport: function gates, save
 * transfer, account creation, redeem codes, version policy and notices. A test scripts an answer
 * by function name, runs the call to its end, then checks both the returned record and the request
 * that the transport kept. The Cloud fixture unpacks those requests. Redeem builds on it with
 * signed and encrypted answers. The function list is cached between calls, so gate tests depend on
 * when that cache is cleared or replaced.
 */
#include <gtest/gtest.h>

#include "framework/utils/AES.h"
#include "framework/utils/MD5.h"
#include "framework/utils/SHA.h"
#include "tests/startup/backend/FakeBackend.h"
#include "tests/support/LogCapture.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;
using BackendTest::BackendFixture;
using BackendTest::FakeTransport;

namespace {

class Cloud : public BackendFixture {
protected:
    // The request record a function call carried.
    template <class Req> Req Sent(size_t index) {
        // The body is parsed twice, because the record travels as JSON text inside the jsonString
        // member. A missing index throws from at().
        auto body = transport->Requests().at(index).body;
        return FromJson<Req>(FromJson<FunctionCallBody>(body).jsonString);
    }
    // Counts requests that got no answer too, since the transport records a request before it
    // looks for a handler.
    size_t Calls() { return transport->Requests().size(); }
};

// ---- gates -------------------------------------------------------------------------------

TEST_F(Cloud, GatesFollowTheBlockListsOfTheCachedFunctionList) {
    struct Case {
        const char* name;
        const char* infos; // the "infos" of the answer
        GameFunction func;
        bool debug;
        bool open;
    };
    // Pay is gameFunc 2 and RedeemCode is 1. The fixture runs as channel 7 with version 1.0.1.
    // Channel 0 in an entry matches any channel, and an entry without a versionList matches any
    // version. A function missing from the list is closed, while one listed without a matching
    // block is open. The last row shows that the first entry for a function decides, even when a
    // later one would block it.
    const Case cases[] = {
        {"not listed", R"([])", GameFunction::Pay, false, false},
        {"empty block list", R"([{"gameFunc":2,"blacklist":[]}])", GameFunction::Pay, false, true},
        {"every channel, every version", R"([{"gameFunc":2,"blacklist":[{"channel":0}]}])", GameFunction::Pay,
         false, false},
        {"same entry in the debug list only", R"([{"gameFunc":2,"debugBlacklist":[{"channel":0}]}])",
         GameFunction::Pay, false, true},
        {"debug list asked for", R"([{"gameFunc":2,"debugBlacklist":[{"channel":0}]}])", GameFunction::Pay,
         true, false},
        {"this channel and version",
         R"([{"gameFunc":1,"blacklist":[{"channel":7,"versionList":["1.0.1"]}]}])", GameFunction::RedeemCode,
         false, false},
        {"another version", R"([{"gameFunc":1,"blacklist":[{"channel":7,"versionList":["1.0.2"]}]}])",
         GameFunction::RedeemCode, false, true},
        {"another channel", R"([{"gameFunc":1,"blacklist":[{"channel":2}]}])", GameFunction::RedeemCode,
         false, true},
        {"first matching entry", R"([{"gameFunc":1},{"gameFunc":1,"blacklist":[{"channel":0}]}])",
         GameFunction::RedeemCode, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the list fetched for the first row would answer for all the others.
        CloudService::ClearFunctionCache();
        transport->Result("GetAllFunction", std::string(R"({"infos":)") + c.infos + "}");
        EXPECT_EQ(Run(CloudService::CanUnlockFunction(c.func, c.debug, false)), c.open);
    }
}

// Nothing is scripted yet, so the first fetch cannot connect and the gate reads as closed.
TEST_F(Cloud, AGoodListIsKeptAndAFailedFetchIsFetchedAgain) {
    TestSupport::ExpectLog("Cloud function GetAllFunction failed");
    EXPECT_FALSE(Run(CloudService::CanUnlockFunction(GameFunction::Pay, false, false))) << "no connection";
    transport->Result("GetAllFunction", R"({"infos":[{"gameFunc":2},{"gameFunc":4}]})");
    // The same unforced question goes out again, which shows that a failed fetch does not count as
    // a cached list.
    EXPECT_TRUE(Run(CloudService::CanUnlockFunction(GameFunction::Pay, false, false)));
    size_t calls = Calls();
    // The failed fetch and the good one.
    EXPECT_EQ(calls, 2u);
    EXPECT_TRUE(Run(CloudService::CanPay())) << "Pay open, then AndroidPay open";
    EXPECT_EQ(Calls(), calls) << "a cached list asks nothing";

    // A forced fetch that fails replaces the good list.
    transport->On("/1.1/functions/GetAllFunction", [](auto&) {
        return Engine::WebResponse{Engine::WebRequestResult::ProtocolError, 502, "", {}, "HTTP/1.1 502"};
    });
    // The last argument forces a fetch although a good list is cached.
    EXPECT_FALSE(Run(CloudService::CanUnlockFunction(GameFunction::Pay, false, true)));
    // What stays cached after the failure is a record without a list, so the next question has to
    // fetch.
    EXPECT_FALSE(CloudService::AllFuncs().infos);
    transport->Result("GetAllFunction",
                      R"({"infos":[{"gameFunc":2,"blacklist":[{"channel":0}]},{"gameFunc":4}]})");
    // One fetch for the forced failure and one for this call make up the two extra requests
    // counted below.
    EXPECT_FALSE(Run(CloudService::CanPay()));
    EXPECT_EQ(Calls(), calls + 2) << "fetched again, and AndroidPay was not asked once Pay was closed";
}

// Here versionList holds user ids instead of versions. The id 123 is found under channel 2
// although the device is on channel 7. The channel 0 entry has no list and, unlike in the gates
// above, lets nobody through: 1234 is still refused. That also shows ids are compared whole, not
// by prefix.
TEST_F(Cloud, AdSkipLooksForTheUserIdOnAnyChannel) {
    transport->Result(
        "GetAllFunction",
        R"({"infos":[{"gameFunc":7,"blacklist":[{"channel":2,"versionList":["5","123"]},{"channel":0}]}]})");
    EXPECT_TRUE(Run(CloudService::CanSkipAd("123", false, false)));
    EXPECT_FALSE(Run(CloudService::CanSkipAd("1234", false, false)));
    // Asking for the debug list finds none in this entry, and a missing list means no skip.
    EXPECT_FALSE(Run(CloudService::CanSkipAd("123", true, false))) << "no debug list";
}

// ---- saves -------------------------------------------------------------------------------

TEST_F(Cloud, UploadRefusesAnInvalidUserAndHashesTheBase64Text) {
    // User id 0 is turned down before anything is sent, hence the count of zero requests.
    auto refused = Run(CloudService::UploadGameSaveV3(0, "", {1, 2, 3}, 4));
    EXPECT_EQ(refused.errorCode, ErrorCode::Fail);
    EXPECT_EQ(refused.errorMessage, "无效的用户 ID");
    EXPECT_EQ(Calls(), 0u);

    transport->Result("UploadGameSaveV3", "{}");
    // The bytes ff 00 10 become the four Base64 characters /wAQ, and the hash is taken over that
    // text rather than over the bytes.
    EXPECT_TRUE(Run(CloudService::UploadGameSaveV3(1, "open", {0xff, 0x00, 0x10}, 4)).IsSuccess());
    auto req = Sent<UploadGameSaveReq3>(0);
    EXPECT_EQ(req.userId, 1);
    EXPECT_EQ(req.authId, "open");
    EXPECT_EQ(req.data, "/wAQ");
    EXPECT_EQ(req.hash, Lumo::Utils::Security::MD5::GetHash("/wAQ", false));
    EXPECT_EQ(req.hash.size(), 32u);
    EXPECT_EQ(req.hash, CloudService::SaveHash("/wAQ"));
    // The case of the digits matters because the download compares hashes exactly.
    for (char c : req.hash)
        EXPECT_FALSE(std::islower(static_cast<unsigned char>(c)));
    EXPECT_EQ(req.progress, 4);
}

TEST_F(Cloud, DownloadChecksTheHashExactlyAndReportsProgressToTheEnd) {
    // A failed info record is passed through with its own code and message, and no download is
    // tried.
    GetGameSaveInfoResp none;
    none.errorCode = ErrorCode::FileNotExist;
    none.errorMessage = "no save";
    auto [absent, noBytes] = Run(CloudService::DownloadGameSaveV2(none));
    EXPECT_EQ(absent.errorCode, ErrorCode::FileNotExist);
    EXPECT_EQ(absent.errorMessage, "no save");
    EXPECT_EQ(Calls(), 0u);

    // The length is given because the data holds a zero byte, at which a plain literal would end
    // after one byte.
    transport->On("/save/1", [](auto&) { return FakeTransport::Ok(std::string("\xff\x00\x10", 3)); });
    GetGameSaveInfoResp info;
    info.url = "https://files.example/save/1";
    info.hash = CloudService::SaveHash("/wAQ");
    // Starts below any real progress, so the final 1 proves that the callback ran. The fake
    // transport reports no progress itself.
    float last = -1;
    auto [ok, bytes] = Run(CloudService::DownloadGameSaveV2(info, [&](float p) { last = p; }));
    EXPECT_TRUE(ok.IsSuccess());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xff, 0x00, 0x10}));
    EXPECT_EQ(last, 1.0f);

    // The same digits in lower case count as a mismatch.
    std::string lower = info.hash;
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    info.hash = lower;
    auto [mismatch, dropped] = Run(CloudService::DownloadGameSaveV2(info));
    EXPECT_EQ(mismatch.errorCode, ErrorCode::Fail);
    EXPECT_EQ(mismatch.errorMessage, "校验失败");
    // Bytes that fail the check are not handed to the caller.
    EXPECT_TRUE(dropped.empty());

    // No handler matches this address, so the transport answers that it cannot connect. That is
    // reported as Fail, not as the ClientException of a function call.
    info.url = "https://files.example/missing";
    auto [failed, none2] = Run(CloudService::DownloadGameSaveV2(info));
    EXPECT_EQ(failed.errorCode, ErrorCode::Fail);
    EXPECT_NE(failed.errorMessage.find("Cannot connect"), std::string::npos);
}

// ---- accounts ----------------------------------------------------------------------------

TEST_F(Cloud, VisitorsWithoutAnIdSendTheDeviceIdentifier) {
    transport->Result("CreateUser2", R"({"userId":9,"isVisitor":true,"source":"nature"})");
    struct Case {
        AuthSource source;
        const char* authId;
        const char* device;
        const char* sent;
    };
    // The device identifier stands in for an empty id of a visitor. A given id is kept, two spaces
    // with the device id n/a go out as they are, and a WeChat login keeps its empty id.
    const Case cases[] = {
        {AuthSource::Visitor, "", "dev-1", "dev-1"},
        {AuthSource::Visitor, "  ", "n/a", "  "},
        {AuthSource::Visitor, "given", "dev-1", "given"},
        {AuthSource::WeChat, "", "dev-1", ""},
    };
    size_t i = 0;
    for (auto& c : cases) {
        device->deviceId = c.device;
        auto resp = Run(CloudService::CreateUser2(c.source, c.authId, ""));
        EXPECT_EQ(resp.userId, 9);
        // Each row sends exactly one request, so the row index is also the request index.
        auto req = Sent<CreateUserReq2>(i++);
        EXPECT_EQ(req.authId, c.sent);
        EXPECT_EQ(req.platform, GamePlatform::Android);
        EXPECT_EQ(req.channel, GameChannel::Channel_TapTap);
        EXPECT_EQ(req.source, "nature");
    }
}

// ---- redeem codes ------------------------------------------------------------------------

class Redeem : public Cloud {
protected:
    // Must equal the text the fixture installs in CloudServiceSetting, or the client could neither
    // read these answers nor match their signatures.
    const std::string secret = "0123456789abcdef";
    using AES = Lumo::Utils::Security::AES;
    // Answers with the record, signed over `signedTimestamp`, as cipher text.
    void Answer(ApplyRedeemCodeResp resp, const std::string& signedTimestamp) {
        // The signature is made over a copy, so the record that is sent keeps its own timestamp.
        // Passing the same timestamp gives a matching signature, and passing another gives one
        // that must be rejected.
        ApplyRedeemCodeResp forSign = resp;
        forSign.timestamp = signedTimestamp;
        resp.sig = CloudService::RedeemSign(CloudService::RedeemAnswerSignText(forSign, secret));
        transport->Result("ApplyRedeemCode", AES::Encrypt(ToJson(resp), secret, secret));
    }
};

TEST_F(Redeem, RequestIsSignedAndSentAsCipherText) {
    ApplyRedeemCodeResp ok;
    ok.id = 3;
    ok.rewards = "1001,5|1002,100";
    ok.timestamp = "1700000001";
    Answer(ok, ok.timestamp);
    auto resp = Run(CloudService::ApplyRedeemCode(12, "ABC", GameChannel::Channel_TapTap));
    EXPECT_TRUE(resp.IsSuccess()) << resp.errorMessage;
    // The bar separates rewards and the comma splits id from amount, so this text holds two.
    EXPECT_EQ(CloudService::ParseRedeemRewards(resp)->size(), 2u);

    // The jsonString is cipher text here, so Sent cannot parse it and it has to be decrypted
    // first.
    auto cipher = FromJson<FunctionCallBody>(transport->Requests().at(0).body).jsonString;
    auto req = FromJson<ApplyRedeemCodeReq>(AES::Decrypt(cipher, secret, secret));
    // The fixture's clock stands at 1700000000.25 and the fraction is dropped.
    EXPECT_EQ(req.timestamp, "1700000000") << "whole device seconds";
    // The signed text is the user id 12, the code ABC, the channel's name, the timestamp and the
    // secret, joined in that order without separators.
    EXPECT_EQ(req.sig,
              Lumo::Utils::Security::SHA::GetSHA1Hash("12ABCChannel_TapTap1700000000" + secret, true));
    EXPECT_EQ(req.sig.size(), 40u);
}

TEST_F(Redeem, AnswersAreCheckedUnlessTheyReportAnError) {
    ApplyRedeemCodeResp ok;
    ok.id = 3;
    ok.rewards = "1001,5";
    ok.timestamp = "1700000001";
    // Sent with a timestamp ending in 1 but signed over one ending in 2, so the recomputed
    // signature differs.
    Answer(ok, "1700000002");
    auto tampered = Run(CloudService::ApplyRedeemCode(12, "ABC", GameChannel::Channel_TapTap));
    EXPECT_EQ(tampered.errorCode, ErrorCode::Fail);
    EXPECT_EQ(tampered.errorMessage, "校验失败");
    EXPECT_TRUE(tampered.rewards.empty());
    // A failed record yields no reward list at all, as opposed to an empty one.
    EXPECT_FALSE(CloudService::ParseRedeemRewards(tampered));

    ApplyRedeemCodeResp used;
    used.errorCode = ErrorCode::NotFound;
    used.errorMessage = "used";
    // Sent without a signature, bypassing Answer. An error record is accepted unsigned, and its
    // code and message reach the caller unchanged.
    transport->Result("ApplyRedeemCode", AES::Encrypt(ToJson(used), secret, secret));
    auto refused = Run(CloudService::ApplyRedeemCode(12, "ABC", GameChannel::Channel_TapTap));
    EXPECT_EQ(refused.errorCode, ErrorCode::NotFound);
    EXPECT_EQ(refused.errorMessage, "used");

    // A transport failure answers with the client's plain record, which is no cipher text.
    TestSupport::ExpectLog("Cloud function ApplyRedeemCode failed");
    transport->On("/1.1/functions/ApplyRedeemCode", [](auto&) {
        return Engine::WebResponse{
            Engine::WebRequestResult::ConnectionError, 0, "", {}, "Timeout was reached"};
    });
    auto lost = Run(CloudService::ApplyRedeemCode(12, "ABC", GameChannel::Channel_TapTap));
    EXPECT_EQ(lost.errorCode, ErrorCode::ClientException);
    EXPECT_EQ(lost.errorMessage, "Timeout was reached");
}

// ---- versions and notices ----------------------------------------------------------------

TEST_F(Cloud, VersionNumbers) {
    TestSupport::ExpectLog("版本号必须是三段");
    struct Case {
        const char* text;
        int64_t number;
    };
    // The number is first * 100000000 + second * 10000 + third, so 1.2.3 gives 100000000 + 20000 +
    // 3. Comparison is numeric, which puts 1.0.10 above 1.0.9. A second part of 10000 carries
    // over: 1.10000.0 equals 2.0.0. Results that do not fit in 64 signed bits give 0, even when
    // only the final sum overflows, as in the last row.
    const Case cases[] = {{"1.2.3", 100020003},
                          {"1.0.10", 100000010},
                          {"1.0.9", 100000009},
                          {"1.2", 0},
                          {"1.2.3.4", 0},
                          {"", 0},
                          {"   ", 0},
                          {"1.10000.0", 200000000},
                          // Parts too large for the packed number are no version.
                          {"1.1000000000000000.0", 0},
                          {"92233720369.0.0", 0},
                          {"0.0.9223372036854775807", 9223372036854775807},
                          {"92233720368.54775.807", 0}};
    for (auto& c : cases)
        EXPECT_EQ(CloudService::ParseVersion(c.text), c.number) << c.text;
    EXPECT_FALSE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "1.2.3"));
}

TEST_F(Cloud, VersionCheckFromThePolicyOfTheChannel) {
    struct Case {
        const char* result;
        bool update, forced, info;
    };
    // The running version is 1.0.1. An update is offered when versionName is higher. It is forced
    // when the running version is below minVersion or named in forceUpdateList, and the third row
    // shows forced without any newer version. An answer with an error code loses its info, so
    // 9.0.0 is ignored.
    const Case cases[] = {
        {R"({"info":{"versionName":"1.0.2","minVersion":"1.0.0"}})", true, false, true},
        {R"({"info":{"versionName":"1.0.2","minVersion":"1.0.2"}})", true, true, true},
        {R"({"info":{"versionName":"1.0.1","minVersion":"1.0.0","forceUpdateList":["1.0.1"]}})", false, true,
         true},
        {R"({"errorCode":-2,"info":{"versionName":"9.0.0"}})", false, false, false},
        {R"({})", false, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.result);
        transport->Result("GetVersion", c.result);
        auto [update, forced, info] = Run(CloudService::CheckVersionUpdate());
        EXPECT_EQ(update, c.update);
        EXPECT_EQ(forced, c.forced);
        EXPECT_EQ(info.has_value(), c.info);
    }
    auto req = Sent<GetVersionReq>(0);
    EXPECT_EQ(req.channel, GameChannel::Channel_TapTap);
    EXPECT_EQ(req.platform, GamePlatform::Android);
}

TEST_F(Cloud, NoticeAsksForTheChannelOfTheMoment) {
    transport->Result("GetNotice", R"({"info":{"channel":2,"title":"T","content":"C"}})");
    // Changed after SetUp and given as a number instead of a name. The request must follow it, so
    // the channel is read when the call is made.
    device->channel = "2";
    auto resp = Run(CloudService::GetNotice());
    // Stops the test here, since the next line dereferences info.
    ASSERT_TRUE(resp.info);
    EXPECT_EQ(resp.info->title, "T");
    EXPECT_EQ(Sent<GetNoticeReq>(0).channel, GameChannel::Channel_WeChat);
}

} // namespace
