// The client against the real stand-in server, started on a free port.
#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/utils/AES.h"
#include "framework/utils/TimeUtil.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "tests/fixtures/content/ShippedContent.h"
#include "tests/fixtures/payment/ShippedOrder.h"
#include "tests/startup/backend/StandinProcess.h"
#include "tests/support/LogCapture.h"

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/web/WebRequest.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;
using BackendTest::StandinProcess;

namespace {

// One server process serves all tests of the suite, and they keep apart by making accounts of
// their own. The client's settings, function cache and caller identity are process-wide, so they
// are set up afresh before each test and dropped after it.
class Standin : public testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new StandinProcess();
        ASSERT_FALSE(server->url().empty()) << server->error();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        // Asked again for each test, with the pointer checked before it is followed, so a server
        // that failed to start gives a plain failure here.
        ASSERT_TRUE(server && !server->url().empty());
        // Order matters: the content path comes first and the old settings are dropped next, so
        // whatever is loaded from here on comes from the game's own files. The address is
        // overridden only after the unload and points the client at the local server.
        Engine::Application::SetContentPath(std::string(GAME_SOURCE_DIR) + "/content");
        Lumo::TapTapServiceSetting::Unload();
        CloudServiceSetting::Unload();
        Lumo::TapTapServiceSetting::OverrideURL(server->url());
        CloudService::ClearFunctionCache();
        // Calls go logged in as the account made last, as the game's go as its login.
        TapTapService::SetCallerSource([this] { return acting; });
    }
    void TearDown() override {
        // The source refers to this fixture, which gtest destroys after the test. It has to be
        // gone before then, or a later call would read a dead object.
        TapTapService::SetCallerSource(nullptr);
        Lumo::TapTapServiceSetting::Unload();
        CloudServiceSetting::Unload();
        CloudService::ClearFunctionCache();
        Engine::Application::SetContentPath("content");
    }
    // Turns an asynchronous call into a plain one by running frames of the test loop until the
    // task completes. EXPECT is used because gtest's ASSERT macros need a function returning void.
    template <class T> T Run(Engine::Task<T> task) {
        EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // Makes a visitor account and logs the fixture in as it. In a test that calls this twice,
    // later calls go as the newer account. The first call of a test goes without a login, since
    // acting starts out empty.
    int32_t NewVisitor() {
        auto user = Run(CloudService::CreateUser2(AuthSource::Visitor, "", ""));
        EXPECT_TRUE(user.IsSuccess()) << user.errorMessage;
        EXPECT_TRUE(user.isVisitor);
        EXPECT_GE(user.userId, 1000000000);
        acting = TapTapService::CallerIdentity{user.userId, CloudService::VisitorAuthId()};
        return user.userId;
    }
    // A raw call that bypasses the client, for bodies the client would never send.
    httplib::Result Post(const std::string& path, const std::string& body,
                         const std::string& appId = Lumo::TapTapServiceSetting::Instance().AppId,
                         const std::string& contentType = "application/json") {
        httplib::Client c(server->url());
        httplib::Headers h{{"X-LC-Id", appId}, {"X-LC-Prod", "1"}};
        return c.Post(path, h, body, contentType);
    }

    // Owned by the suite: made before its first test and deleted after its last.
    static StandinProcess* server;
    std::optional<TapTapService::CallerIdentity> acting;
};
StandinProcess* Standin::server = nullptr;

TEST_F(Standin, FirstLineNamesTheAddressAndTheDateIsSigned) {
    // rfind from position 0 finds the text only at the very start, so 0 means the line begins with
    // it. The port follows and differs from run to run.
    EXPECT_EQ(server->firstLine().rfind("listening on http://127.0.0.1:", 0), 0u);
    auto [ok, seconds] = Run(TapTapService::GetServerUnixTime());
    EXPECT_TRUE(ok);
    // This server got no start time, so it follows the machine's clock. The minute allows for a
    // slow answer.
    EXPECT_NEAR(seconds, Lumo::Utils::TimeUtil::DeviceUnixTime(), 60);

    httplib::Client c(server->url());
    // The application id is the right one, so the 401 comes from the signature.
    auto unsigned_ = c.Get("/1.1/date", {{"X-LC-Id", Lumo::TapTapServiceSetting::Instance().AppId},
                                         {"X-LC-Sign", "00000000000000000000000000000000,1"}});
    ASSERT_TRUE(unsigned_);
    EXPECT_EQ(unsigned_->status, 401);
}

TEST_F(Standin, SaveRoundTripWithItsHashAndAWrongHashChangesNothing) {
    int32_t uid = NewVisitor();
    auto none = Run(CloudService::GetGameSaveInfoV2(uid));
    // The account exists but has no save, which is a different answer from the NotFound given for
    // an unknown account at the end.
    EXPECT_EQ(none.errorCode, ErrorCode::FileNotExist);

    // Zero and bytes above 0x7f are no text, so the archive comes back equal only if each step on
    // the way treats it as binary.
    std::vector<uint8_t> archive{0x00, 0x01, 0xfe, 0xff, 'a', 'b', 'c'};
    // A visitor's identity is what it was created with: the device's, as the status check reads it.
    const std::string authId = CloudService::VisitorAuthId();
    ASSERT_EQ(Run(CloudService::QueryUser2({uid, authId, "", GamePlatform::Android})).authId, authId);
    EXPECT_EQ(Run(CloudService::QueryUser2({uid, "", "", GamePlatform::Android})).authId, authId)
        << "the identity goes back to the caller its headers prove, whatever the body names";
    auto up = Run(CloudService::UploadGameSaveV3(uid, authId, archive, 5));
    ASSERT_TRUE(up.IsSuccess()) << up.errorMessage;
    auto info = Run(CloudService::GetGameSaveInfoV2(uid));
    ASSERT_TRUE(info.IsSuccess()) << info.errorMessage;
    EXPECT_EQ(info.progress, 5);
    auto [down, bytes] = Run(CloudService::DownloadGameSaveV2(info));
    ASSERT_TRUE(down.IsSuccess()) << down.errorMessage;
    EXPECT_EQ(bytes, archive);

    // A request whose hash does not match its data is refused and the cloud copy stays.
    UploadGameSaveReq3 bad{uid, authId, CloudService::SaveHash("other"), "AAEC", 9};
    auto refused = FromJson<ResponseBase>(Run(TapTapService::CallFunc("UploadGameSaveV3", ToJson(bad))));
    EXPECT_EQ(refused.errorCode, ErrorCode::Fail);
    auto after = Run(CloudService::GetGameSaveInfoV2(uid));
    // Progress, hash and bytes are each compared, as a half-done update could change one and leave
    // the others.
    EXPECT_EQ(after.progress, 5);
    EXPECT_EQ(after.hash, info.hash);
    auto [again, same] = Run(CloudService::DownloadGameSaveV2(after));
    EXPECT_EQ(same, archive);

    // The login is still that of uid, while the id named belongs to no account made here.
    auto stranger = Run(CloudService::UploadGameSaveV3(uid + 100000, authId, archive, 1));
    EXPECT_EQ(stranger.errorCode, ErrorCode::NotFound) << "no such account";
}

TEST_F(Standin, ARedeemCodeIsAppliedOnceForEachPlayer) {
    int32_t uid = NewVisitor();
    auto first = Run(CloudService::ApplyRedeemCode(uid, "WELCOME2024", GameChannel::Channel_TapTap));
    ASSERT_TRUE(first.IsSuccess()) << first.errorMessage;
    auto rewards = CloudService::ParseRedeemRewards(first);
    ASSERT_TRUE(rewards);
    // Each pair is an item and its amount, in the order the server gave them.
    EXPECT_EQ(*rewards, (std::vector<RewardsInfo>{{1001, 10000}, {1002, 100}}));

    auto second = Run(CloudService::ApplyRedeemCode(uid, "WELCOME2024", GameChannel::Channel_TapTap));
    EXPECT_EQ(second.errorCode, ErrorCode::Fail);
    // A refused answer yields no rewards at all, so a caller that grants what it parses cannot
    // grant them twice.
    EXPECT_FALSE(CloudService::ParseRedeemRewards(second));
    auto unknown = Run(CloudService::ApplyRedeemCode(uid, "NOPE", GameChannel::Channel_TapTap));
    // An unknown code is told apart from one already used, which answers Fail.
    EXPECT_EQ(unknown.errorCode, ErrorCode::NotFound);

    auto used = Run(CloudService::GetUserRedeemCode({uid}));
    ASSERT_TRUE(used.codeUsed);
    // The repeated and the unknown code left no trace: the list holds the one successful use.
    EXPECT_EQ(*used.codeUsed, (std::vector<std::string>{"WELCOME2024"}));
    // NewVisitor runs first, as an argument, and switches the login. The code is therefore
    // redeemed by the new account in its own name.
    EXPECT_TRUE(
        Run(CloudService::ApplyRedeemCode(NewVisitor(), "WELCOME2024", GameChannel::None)).IsSuccess())
        << "another player may use it";
}

TEST_F(Standin, VersionNoticeSwitchesAndProducts) {
    // The version is process-wide. It is set back right after the call and before the checks, so a
    // failing one cannot leave 0.9.0 to later tests.
    Engine::Application::SetVersion("0.9.0");
    auto [update, forced, info] = Run(CloudService::CheckVersionUpdate());
    Engine::Application::SetVersion("1.0.0");
    EXPECT_TRUE(update);
    EXPECT_TRUE(forced);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->versionName, "1.0.0");
    // Now the running version equals the newest one, 1.0.0, so neither an update nor a forced one
    // is reported.
    auto [current, notForced, info2] = Run(CloudService::CheckVersionUpdate());
    EXPECT_FALSE(current);
    EXPECT_FALSE(notForced);

    auto notice = Run(CloudService::GetNotice(GameChannel::Channel_TapTap));
    ASSERT_TRUE(notice.IsSuccess());
    ASSERT_TRUE(notice.info) << "the notice for every channel";
    EXPECT_EQ(notice.info->title, "公告");

    EXPECT_TRUE(Run(CloudService::CanUnlockFunction(GameFunction::RedeemCode, false, false)));
    EXPECT_FALSE(Run(CloudService::CanUnlockFunction(GameFunction::AppStoreAudit, false, false)));
    EXPECT_TRUE(Run(CloudService::CanPay()));
    auto products = Run(CloudService::GetAllProducts({}));
    ASSERT_TRUE(products.infos);
    // Compared with the table itself rather than a fixed number, so adding a product to the
    // content does not break the test.
    EXPECT_EQ(products.infos->size(), TestSupport::ShippedTable("mall_product").size())
        << "the game's own product table";
}

TEST_F(Standin, AnOrderTakesItsPriceFromTheCatalogueAndMovesForwardOnly) {
    int32_t uid = NewVisitor();
    BuyProductReq2 buy = TestSupport::ShippedOrder(uid);
    // One cent and a far larger reward than the product gives. The order must be refused, not
    // quietly corrected.
    buy.cents = 1;
    buy.rewards = "1002,999999";
    // The failed call is expected to write to the log, so this is announced before it is made.
    TestSupport::ExpectLog("BuyProduct2");
    EXPECT_EQ(Run(CloudService::BuyProduct2(buy)).errorCode, ErrorCode::Fail) << "a forged price and rewards";
    // The figures the catalogue holds for this product. The same request passes once they agree.
    buy.cents = 3000;
    buy.rewards = "1002,300";
    auto order = Run(CloudService::BuyProduct2(buy));
    ASSERT_TRUE(order.IsSuccess()) << order.errorMessage;
    ASSERT_TRUE(order.transactionInfo);
    EXPECT_EQ(order.transactionInfo->cents, 3000);
    EXPECT_EQ(RewardsInfo::ListToString(*order.transactionInfo->rewards), "1002,300");
    std::string id = order.transactionInfo->id;

    // Steps cannot be skipped: an unpaid order gives no reward.
    EXPECT_EQ(Run(CloudService::DoReward({id})).errorCode, ErrorCode::Fail) << "not paid yet";
    EXPECT_EQ(Run(CloudService::VerifyPay({id, ""})).errorCode, ErrorCode::ValidationFailed) << "no receipt";
    // The payment platform's notification, signed with its key.
    const std::string body = ToJson(PayNotifyReq{id, "pay-e2e-1", "paid"});
    std::ifstream keyFile(std::string(GAME_SOURCE_DIR) + "/content/settings/PayNotifySetting.json");
    const std::string key = nlohmann::json::parse(keyFile).value("notifyKey", "");
    httplib::Client c(server->url());
    // The very string that was signed is the one posted, since the signature covers its exact
    // text.
    auto notified = c.Post(kPayNotifyPath, {{kPayNotifySignHeader, PayNotifySignature(key, body)}}, body,
                           "application/json");
    ASSERT_TRUE(notified);
    EXPECT_EQ(notified->status, 200);
    // The same call failed a moment ago. Only the notification came in between, and it takes the
    // place of a receipt.
    auto paid = Run(CloudService::VerifyPay({id, ""}));
    ASSERT_TRUE(paid.IsSuccess());
    EXPECT_EQ(paid.transactionInfo->status, TransactionStatus::Pay);
    EXPECT_EQ(Run(CloudService::VerifyPay({id, ""})).transactionInfo->status, TransactionStatus::Pay)
        << "a repeated call answers the order unchanged";
    // The two remaining steps: Pay to SendReward, then SendReward to Complete.
    EXPECT_EQ(Run(CloudService::DoReward({id})).transactionInfo->status, TransactionStatus::SendReward);
    EXPECT_EQ(Run(CloudService::CompletePay({id})).transactionInfo->status, TransactionStatus::Complete);
    auto mine = Run(CloudService::GetUserPayTransaction({uid, id}));
    EXPECT_TRUE(mine.IsSuccess());
    // The order exists but is asked for under another user's id, and the answer is the same as for
    // an order that does not exist.
    EXPECT_EQ(Run(CloudService::GetUserPayTransaction({uid + 1, id})).errorCode, ErrorCode::NotFound);
}

TEST_F(Standin, AdministrationNeedsTheMasterKey) {
    TestSupport::ExpectLog("Cloud function CreateOrUpdateNotice failed");
    NoticeInfo info{GameChannel::None, "x", "y", ""};
    // Sent through the game client's ordinary route, without the master key. The refusal has to
    // name that key, so that it is not mistaken for some other failure.
    auto refused = FromJson<ResponseBase>(
        Run(TapTapService::CallFunc("CreateOrUpdateNotice", ToJson(CreateOrUpdateNoticeReq{info}))));
    EXPECT_EQ(refused.errorCode, ErrorCode::ClientException);
    EXPECT_NE(refused.errorMessage.find("master key"), std::string::npos);

    // Signed with the master key of the server's settings (an administration tool's request).
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/settings/BackendMasterSetting.json");
    std::string master = nlohmann::json::parse(in).at("masterKey").get<std::string>();
    httplib::Client c(server->url());
    // Each request signs a stamp of now of its own: a signature is good once.
    auto headers = [&](int64_t offsetMs) {
        std::string ts = TapTapService::TimestampText(Lumo::Utils::TimeUtil::DeviceUnixTime() * 1000.0 +
                                                      static_cast<double>(offsetMs));
        return httplib::Headers{{"X-LC-Id", Lumo::TapTapServiceSetting::Instance().AppId},
                                {"X-LC-Sign", TapTapService::Sign(ts, master, true)},
                                {"X-LC-Prod", "1"}};
    };
    auto h = headers(0);
    GetAllGiftPackReq none;
    auto ok = c.Post("/1.1/functions/GetAllGiftPack", h, TapTapService::FunctionBody(ToJson(none)),
                     "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    auto bad = c.Post("/1.1/functions/DeleteNotice", headers(1),
                      TapTapService::FunctionBody(R"({"objectId":"nope"})"), "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 200);
    // Errors come on two levels. Status 200 says the call was accepted, and the function's own
    // answer, a JSON text inside the body's result, says that no such notice exists.
    EXPECT_EQ(FromJson<ResponseBase>(FromJson<FunctionAnswerBody>(bad->body).result).errorCode,
              ErrorCode::NotFound);
}

TEST_F(Standin, MalformedCallsAreAnsweredWithErrorsAndTheServerKeepsServing) {
    int32_t uid = NewVisitor();
    auto body = [](const std::string& json) { return TapTapService::FunctionBody(json); };
    struct Case {
        const char* name;
        std::string path, body;
        int status;
    };
    // The first four rows break the outer body. The next five have a sound body around a request
    // that cannot be read, and the last names a function that does not exist. Each is a 4xx
    // status, so none may surface as a server error.
    const Case cases[] = {
        {"body not JSON", "/1.1/functions/QueryUser2", "{not json", 400},
        {"body not UTF-8", "/1.1/functions/QueryUser2", "{\"jsonString\":\"\xff\xfe\"}", 400},
        {"no jsonString", "/1.1/functions/QueryUser2", R"({"x":"{}"})", 400},
        {"jsonString not a string", "/1.1/functions/QueryUser2", R"({"jsonString":{"userId":1}})", 400},
        {"request not JSON", "/1.1/functions/QueryUser2", body("userId=1"), 400},
        {"null number", "/1.1/functions/GetGameSaveInfoV2", body(R"({"userId":null})"), 400},
        {"mistyped member", "/1.1/functions/GetGameSaveInfoV2", body(R"({"userId":"1"})"), 400},
        {"unknown enum", "/1.1/functions/GetNotice", body(R"({"channel":77})"), 400},
        {"redeem not cipher text", "/1.1/functions/ApplyRedeemCode", body(R"({"userId":1})"), 400},
        {"unknown function", "/1.1/functions/NoSuchFunction", body("{}"), 404},
    };
    for (auto& c : cases) {
        // Requests go one after another to the same process, so a case that brought it down would
        // fail the next one for want of an answer.
        auto res = Post(c.path, c.body);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name << ": " << res->body;
    }
    // The hash is made from the same text and so matches. The data itself is no Base64, and this
    // refusal is read from the function's result.
    auto notBase64 =
        Post("/1.1/functions/UploadGameSaveV3",
             body(ToJson(UploadGameSaveReq3{uid, "", CloudService::SaveHash("@@@@"), "@@@@", 3})));
    ASSERT_TRUE(notBase64);
    EXPECT_EQ(FromJson<ResponseBase>(FromJson<FunctionAnswerBody>(notBase64->body).result).errorCode,
              ErrorCode::Fail);
    // A good request under an unknown application id. The next one has the right id and differs
    // only in its content type, which gives 415 in place of 401.
    auto stranger = Post("/1.1/functions/GetAllFunction", body("{}"), "unknownapp");
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->status, 401);
    auto wrongType = Post("/1.1/functions/GetAllFunction", body("{}"),
                          Lumo::TapTapServiceSetting::Instance().AppId, "text/plain");
    ASSERT_TRUE(wrongType);
    EXPECT_EQ(wrongType->status, 415);

    // Nothing was stored by the refused calls, and the server still answers.
    EXPECT_EQ(Run(CloudService::GetGameSaveInfoV2(uid)).errorCode, ErrorCode::FileNotExist);
    EXPECT_TRUE(Run(CloudService::QueryUser2({uid, "", "", GamePlatform::Android})).IsSuccess());
}

// Starts its own processes on a database file, since the suite's shared server must keep running.
// The first run creates an account and ends on SIGTERM. The second opens the same file, finds the
// account and ends on SIGINT.
TEST(StandinProcessTest, StopsCleanlyOnSignalsAndKeepsItsDatabase) {
    std::string db = testing::TempDir() + "standin-test.db";
    // Removes what an interrupted earlier run may have left, so the first process starts without a
    // database.
    std::remove(db.c_str());
    // Declared outside the loop because it carries the account's id from the first process to the
    // second.
    int32_t uid = 0;
    for (int sig : {SIGTERM, SIGINT}) {
        StandinProcess p(db);
        ASSERT_FALSE(p.url().empty()) << p.error();
        httplib::Client c(p.url());
        // Read straight from the file, as this test has no fixture to prepare the client's
        // settings.
        auto id = Lumo::TapTapServiceSetting::ReadFile(
                      std::string(GAME_SOURCE_DIR) + "/content/settings/TapTapServiceSetting.json", nullptr)
                      ->AppId;
        httplib::Headers h{{"X-LC-Id", id}, {"X-LC-Prod", "1"}};
        if (sig == SIGTERM) {
            CreateUserReq2 req;
            req.authId = "restart-device";
            req.source = "nature";
            auto res = c.Post("/1.1/functions/CreateUser2", h, TapTapService::FunctionBody(ToJson(req)),
                              "application/json");
            ASSERT_TRUE(res);
            uid = FromJson<CreateUserResp2>(FromJson<FunctionAnswerBody>(res->body).result).userId;
        } else {
            QueryUserReq q{uid, "", "", GamePlatform::Android};
            auto res = c.Post("/1.1/functions/QueryUser2", h, TapTapService::FunctionBody(ToJson(q)),
                              "application/json");
            ASSERT_TRUE(res);
            EXPECT_TRUE(FromJson<QueryUserResp2>(FromJson<FunctionAnswerBody>(res->body).result).IsSuccess())
                << "the account outlived the restart";
        }
        // Exit status 0 on either signal shows that the process ended in its own way instead of
        // being killed. Stopping it here also frees the file for the next round.
        EXPECT_EQ(p.Stop(sig), 0);
    }
    std::remove(db.c_str());
}

} // namespace
