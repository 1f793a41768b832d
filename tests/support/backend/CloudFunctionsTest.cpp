// The stand-in's cloud functions called in process: what a request may leave out, who may write
// an account's data, and what the store keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>

#include "startup/backend/Base64.h"
#include "startup/backend/CloudService.h"
#include "support/backend/CloudFunctions.h"
#include "tests/support/TempDir.h"
#include "tests/support/backend/InProcessStandin.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;
using BackendTest::InProcessStandin;

namespace {

// A query for one account, the other fields left at their defaults.
QueryUserReq QueryOf(int32_t userId) {
    QueryUserReq req;
    req.userId = userId;
    return req;
}

// Upload and Info log in with the very id and identity they are given, so a test that passes a
// wrong pair gets both a wrong login and, for an upload, a wrong identity in the body.
class CloudFunctionsTest : public testing::Test {
protected:
    int32_t NewUser(AuthSource source, const std::string& authId) {
        CreateUserReq2 req;
        req.authSource = source;
        req.authId = authId;
        req.source = "nature";
        auto r = standin.Call<CreateUserResp2>("CreateUser2", req);
        EXPECT_TRUE(r.IsSuccess()) << r.errorMessage;
        return r.userId;
    }
    // Logged in as the account with the identity the upload names, as the game sends it.
    ResponseBase Upload(int32_t uid, const std::string& authId, const std::string& data, int32_t progress) {
        // The hash is computed from the data sent, so it matches in every upload made here and a
        // refusal has another cause: the account, its identity, the progress or the Base64 form.
        return standin.CallAs<ResponseBase>(
            {uid, authId}, "UploadGameSaveV3",
            UploadGameSaveReq3{uid, authId, CloudService::SaveHash(data), data, progress});
    }
    GetGameSaveInfoResp Info(int32_t uid, const std::string& authId) {
        return standin.CallAs<GetGameSaveInfoResp>({uid, authId}, "GetGameSaveInfoV2",
                                                   GetGameSaveInfoReq{uid});
    }
    InProcessStandin standin;
};

TEST_F(CloudFunctionsTest, RequestsReadAsTheClientReadsAnswersAndAStrangerIsNotFound) {
    int32_t visitor = NewUser(AuthSource::Visitor, "device-1");
    const std::string id = std::to_string(visitor);
    struct Case {
        const char* name;
        const char* function;
        std::string json;
        ErrorCode code;
    };
    // All rows are sent without a login. An id that no account has is answered NotFound even so,
    // while an existing account gives Fail from QueryUser, so existence is looked at before the
    // login. QueryUser2 does answer without one. A body without a user gives Fail, not NotFound.
    // The third row also creates the account of device-2, which the loop below uses as another
    // player's identity.
    const Case cases[] = {
        {"only userId, not logged in", "QueryUser", R"({"userId":)" + id + "}", ErrorCode::Fail},
        {"null texts", "QueryUser2", R"({"userId":)" + id + R"(,"authId":null,"unionId":null,"platform":1})",
         ErrorCode::Success},
        {"visitor with a null unionId", "CreateUser2",
         R"({"authSource":0,"authId":"device-2","unionId":null,"source":"nature"})", ErrorCode::Success},
        {"a visitor without its device's identity", "CreateUser2", "{}", ErrorCode::Fail},
        {"unknown user", "QueryUser", R"({"userId":999})", ErrorCode::NotFound},
        {"unknown user's save", "GetGameSaveInfoV2", R"({"userId":999})", ErrorCode::NotFound},
        {"unknown user's orders", "GetAllPayTransaction", R"({"userId":999})", ErrorCode::NotFound},
        {"unknown user's recharge", "QueryTotalRecharge", R"({"userId":999})", ErrorCode::NotFound},
        {"no user at all", "GetGameSaveInfoV2", "{}", ErrorCode::Fail},
    };
    for (auto& c : cases) {
        auto r = standin.Call<ResponseBase>(c.function, c.json);
        EXPECT_EQ(r.errorCode, c.code) << c.name << ": " << r.errorMessage;
    }
    auto user = standin.Call<QueryUserResp2>("QueryUser2", R"({"userId":)" + id + "}");
    EXPECT_EQ(user.authSource, AuthSource::Visitor);
    EXPECT_EQ(user.authId, "") << "the identity goes back only to whoever has it";
    // The body names first another account's identity and then the right one, and the answer is
    // the same for both: empty without a login, device-1 with it. What counts is the caller, not
    // the authId in the request.
    for (const char* authId : {"device-2", "device-1"}) {
        const std::string req = R"({"userId":)" + id + R"(,"authId":")" + authId + R"("})";
        EXPECT_EQ(standin.Call<QueryUserResp2>("QueryUser2", req).authId, "")
            << authId << ": naming the identity is no proof of it";
        EXPECT_EQ(standin.CallAs<QueryUserResp2>({visitor, "device-1"}, "QueryUser2", req).authId, "device-1")
            << authId;
        EXPECT_TRUE(standin.CallAs<QueryUserResp2>({visitor, "device-1"}, "QueryUser", req).IsSuccess());
    }

    // Types and enum values are still checked.
    for (const char* bad : {R"({"userId":"1"})", R"({"userId":1.5})", R"({"userId":1,"platform":77})", "[1]"})
        EXPECT_THROW(standin.Call<ResponseBase>("QueryUser2", bad), Backend::BadRequest) << bad;
}

TEST_F(CloudFunctionsTest, OnlyTheAccountsOwnIdentityWritesItsSave) {
    int32_t a = NewUser(AuthSource::TapTap, "open-a");
    int32_t b = NewUser(AuthSource::TapTap, "open-b");
    int32_t visitor = NewUser(AuthSource::Visitor, "device-v");
    struct Case {
        const char* name;
        int32_t uid;
        std::string authId;
        bool stored;
    };
    // The two accepted rows leave progress 3 behind, and all rows send the same data and progress,
    // so the identity is what decides between them.
    const Case cases[] = {
        {"another player's identity", b, "open-a", false},
        {"no identity for a login account", b, "", false},
        {"the account's identity", b, "open-b", true},
        {"a visitor without its device", visitor, "", false},
        {"a visitor with another device", visitor, "device-x", false},
        {"a visitor with its device", visitor, "device-v", true},
    };
    for (auto& c : cases) {
        auto r = Upload(c.uid, c.authId, "QUJD", 3);
        EXPECT_EQ(r.IsSuccess(), c.stored) << c.name << ": " << r.errorMessage;
    }
    // The first row showed A's identity while naming B; the upload must not have landed in A's
    // account instead. FileNotExist means the account is there but has no save.
    EXPECT_EQ(Info(a, "open-a").errorCode, ErrorCode::FileNotExist);
    // The forms without an identity reach no account that has one.
    UploadGameSaveReq legacy{b, CloudService::SaveHash("REVG"), "REVG", 9};
    // The login is right and progress 9 is above the stored 3, so neither explains the refusal:
    // this request has no field for the identity, and B has one.
    EXPECT_EQ(standin.CallAs<ResponseBase>({b, "open-b"}, "UploadGameSaveV2", legacy).errorCode,
              ErrorCode::Fail);
    EXPECT_EQ(Info(b, "open-b").progress, 3);
    EXPECT_EQ(Upload(a + 1000, "open-a", "QUJD", 3).errorCode, ErrorCode::NotFound);
}

TEST_F(CloudFunctionsTest, ABindTakesAVisitorOnceAndNeverMovesAnotherAccount) {
    int32_t a = NewUser(AuthSource::TapTap, "open-a");
    int32_t b = NewUser(AuthSource::TapTap, "open-b");
    int32_t visitor = NewUser(AuthSource::Visitor, "device-v");
    // Each call logged in as the account it names, with the identity that account holds now.
    auto bind = [&](int32_t uid, AuthSource source, const char* authId) {
        // The login with "?" proves nothing, but QueryUser2 tells an account's source to any
        // caller, and that is all that is read here. For the visitor it decides which identity is
        // current: device-v before the bind to WeChat, wx-v after it.
        auto held = standin.CallAs<QueryUserResp2>({uid, "?"}, "QueryUser2", QueryOf(uid));
        std::string identity = uid == a ? "open-a" : uid == b ? "open-b" : "device-v";
        if (uid == visitor && held.authSource == AuthSource::WeChat) identity = "wx-v";
        return standin.CallAs<BindUserAuthSourceResp>({uid, identity}, "BindUserAuthSource",
                                                      BindUserAuthSourceReq{uid, source, authId, ""});
    };
    // The refused binds leave B as it was, which the logins below confirm. The visitor's second
    // bind has to follow its first, because it is refused for being bound already.
    EXPECT_EQ(bind(b, AuthSource::TapTap, "open-a").errorCode, ErrorCode::Fail) << "A's identity is A's";
    EXPECT_EQ(bind(b, AuthSource::WeChat, "wx-attacker").errorCode, ErrorCode::Fail) << "B has its identity";
    EXPECT_TRUE(bind(b, AuthSource::TapTap, "open-b").IsSuccess()) << "binding what it has changes nothing";
    EXPECT_TRUE(bind(visitor, AuthSource::WeChat, "wx-v").IsSuccess());
    EXPECT_EQ(bind(visitor, AuthSource::TapTap, "open-x").errorCode, ErrorCode::Fail) << "bound now";

    // Logging in with each identity reaches its own account.
    auto login = [&](AuthSource source, const char* authId) {
        CreateUserReq2 req;
        req.authSource = source;
        req.authId = authId;
        return standin.Call<CreateUserResp2>("CreateUser2", req).userId;
    };
    EXPECT_EQ(login(AuthSource::TapTap, "open-a"), a);
    EXPECT_EQ(login(AuthSource::TapTap, "open-b"), b);
    EXPECT_EQ(login(AuthSource::WeChat, "wx-v"), visitor);
    // The refused bind left this identity without an account, so the login creates one. Its id is
    // larger than the visitor's, the last account made before it.
    EXPECT_EQ(login(AuthSource::WeChat, "wx-attacker") > visitor, true) << "a new account";
}

TEST_F(CloudFunctionsTest, AnUploadNeverReplacesACopyOfHigherProgress) {
    int32_t uid = NewUser(AuthSource::TapTap, "open-a");
    ASSERT_TRUE(Upload(uid, "open-a", "TkVX", 7).IsSuccess());
    // Progress alone decides, not the order of arrival: with 7 stored, 5 is refused and leaves
    // both progress and hash alone, an equal 7 replaces the copy, and so does 8.
    auto older = Upload(uid, "open-a", "T0xE", 5);
    EXPECT_EQ(older.errorCode, ErrorCode::Fail);
    auto info = Info(uid, "open-a");
    EXPECT_EQ(info.progress, 7);
    EXPECT_EQ(info.hash, CloudService::SaveHash("TkVX"));
    EXPECT_TRUE(Upload(uid, "open-a", "U0FNRQ==", 7).IsSuccess()) << "the same progress again";
    EXPECT_TRUE(Upload(uid, "open-a", "TkVYVA==", 8).IsSuccess());
    EXPECT_EQ(Info(uid, "open-a").progress, 8);
}

TEST_F(CloudFunctionsTest, SaveTextMustBeTheOneBase64FormOfItsBytes) {
    int32_t uid = NewUser(AuthSource::TapTap, "open-a");
    // Padding leaves bits that no byte uses, and they must be zero. Two characters before == hold
    // 12 bits for one byte, so the last four are spare: R is 17, binary 010001, and leaves 0001,
    // while Q is 16, binary 010000, and leaves 0000. That is why aR== is refused and aQ== passes,
    // though both give the same byte. Three characters before = have two spare bits.
    for (const char* text : {"aR==", "Zm9=", "Zm9vYh=="}) {
        auto r = Upload(uid, "open-a", text, 1);
        EXPECT_EQ(r.errorCode, ErrorCode::Fail) << text;
    }
    EXPECT_EQ(Info(uid, "open-a").errorCode, ErrorCode::FileNotExist);
    EXPECT_TRUE(Upload(uid, "open-a", "aQ==", 1).IsSuccess());
}

// An upload in the writer's own form is read in one pass; any other form is read by the full
// reader, with the same answers and refusals.
TEST_F(CloudFunctionsTest, AnUploadReadsAlikeInEveryForm) {
    const int32_t uid = NewUser(AuthSource::TapTap, "open-a");
    const std::string id = std::to_string(uid), hash = CloudService::SaveHash("QUJD");
    auto upload = [&](const std::string& json) {
        return standin.CallAs<ResponseBase>({uid, "open-a"}, "UploadGameSaveV3", json);
    };
    // The accepted uploads count their progress up from 1 to 4, so none of them can be refused as
    // older than the one before.
    const std::string members = R"("authId":"open-a","hash":")" + hash + R"(","data":"QUJD")";
    EXPECT_TRUE(upload(R"({"userId":)" + id + "," + members + R"(,"progress":1})").IsSuccess());
    EXPECT_TRUE(upload(" {\"progress\" : 2 , " + members + R"(, "userId":)" + id + "}\n").IsSuccess())
        << "blanks and another order";
    EXPECT_TRUE(upload(R"({"userId":)" + id + R"(,"authId":"open\u002da","hash":")" + hash +
                       R"(","data":"QUJD","progress":3})")
                    .IsSuccess())
        << "an escape";
    // In turn: a number given as text, a fraction, a leading zero, which JSON does not allow, and
    // a userId above 2147483647, the largest int32_t. Each carries progress 4, so the 3 read
    // afterwards shows that none was stored.
    for (const std::string& bad : {R"({"userId":)" + id + "," + members + R"(,"progress":"4"})",
                                   R"({"userId":)" + id + "," + members + R"(,"progress":4.5})",
                                   R"({"userId":)" + id + "," + members + R"(,"progress":04})",
                                   R"({"userId":99999999999,)" + members + R"(,"progress":4})"})
        EXPECT_THROW(upload(bad), Backend::BadRequest) << bad;
    EXPECT_EQ(Info(uid, "open-a").progress, 3);
    EXPECT_TRUE(upload(R"({"userId":)" + id + "," + members + R"(,"progress":4,"x":1})").IsSuccess())
        << "a member the request does not have is passed over";
    EXPECT_EQ(Info(uid, "open-a").progress, 4);
}

TEST_F(CloudFunctionsTest, AVersionTooLargeToPackIsRefused) {
    CreateOrUpdateVersionReq req;
    // info is an optional and has to be given a value before its fields are set. minVersion is an
    // ordinary one, so the refusal is due to the middle part of versionName.
    req.info.emplace();
    req.info->versionName = "1.1000000000000000.0";
    req.info->minVersion = "1.0.0";
    EXPECT_EQ(standin.Call<ResponseBase>("CreateOrUpdateVersion", req).errorCode, ErrorCode::Fail);
}

TEST(CloudFunctionsStore, TheWriteAheadLogIsCheckpointedWhileServing) {
    TestSupport::TempDir dir("standin-wal");
    const auto db = (dir / "standin.db").string();
    InProcessStandin standin(db);
    CreateUserReq2 create;
    create.authId = "device";
    int32_t uid = standin.Call<CreateUserResp2>("CreateUser2", create).userId;
    std::string data(8192, 'A');
    // Each upload reads the account first (a statement left unreset would pin the log).
    for (int i = 1; i <= 2000; ++i) {
        auto r = standin.CallAs<ResponseBase>(
            {uid, "device"}, "UploadGameSaveV3",
            UploadGameSaveReq3{uid, "device", CloudService::SaveHash(data), data, i});
        ASSERT_TRUE(r.IsSuccess()) << r.errorMessage;
    }
    // 2,000 commits of about 16 KB each would be 32 MB in an unchecked log.
    EXPECT_LT(std::filesystem::file_size(db + "-wal"), 8u << 20);
}

// On a store in a file, a save's bytes are kept in a slot file beside it, not in its record.
class SavesInFiles : public testing::Test {
protected:
    std::unique_ptr<InProcessStandin> Open() { return std::make_unique<InProcessStandin>(db); }
    static ResponseBase Upload(InProcessStandin& s, int32_t uid, const std::string& data, int32_t progress) {
        return s.CallAs<ResponseBase>(
            {uid, "open-a"}, "UploadGameSaveV3",
            UploadGameSaveReq3{uid, "open-a", CloudService::SaveHash(data), data, progress});
    }
    // The stored bytes, as a download of the account's save gives them.
    static std::optional<std::string> Download(InProcessStandin& s, int32_t uid) {
        auto info =
            s.CallAs<GetGameSaveInfoResp>({uid, "open-a"}, "GetGameSaveInfoV2", GetGameSaveInfoReq{uid});
        if (!info.IsSuccess()) return std::nullopt;
        return s.Functions().Download(info.url.substr(info.url.rfind('/') + 1));
    }
    static int32_t NewUser(InProcessStandin& s) {
        CreateUserReq2 req;
        req.authSource = AuthSource::TapTap;
        req.authId = "open-a";
        req.source = "nature";
        return s.Call<CreateUserResp2>("CreateUser2", req).userId;
    }
    // Uploads carry Base64 text while a download gives the bytes, so tests keep the raw bytes and
    // encode them just for the upload.
    static std::string Text(const std::string& bytes) {
        return Base64::Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    }
    // dir has to stay above db, whose initializer uses it: members are initialized in the order of
    // their declaration.
    TestSupport::TempDir dir{"standin-saves"};
    std::string db = (dir / "standin.db").string();
};

TEST_F(SavesInFiles, TheLatestSaveIsServedFromItsSlotAndSurvivesAReopening) {
    auto standin = Open();
    const int32_t uid = NewUser(*standin);
    std::string latest;
    for (int i = 1; i <= 20; ++i) {
        // The lengths go up and down, 248 bytes at i = 4 and then 100 at i = 5, so bytes left over
        // from a longer save would show in the download. The letter changes with each upload.
        latest = std::string(static_cast<size_t>(100 + 37 * (i % 5)), static_cast<char>('a' + i));
        ASSERT_TRUE(Upload(*standin, uid, Text(latest), i).IsSuccess()) << i;
        ASSERT_EQ(Download(*standin, uid), latest) << i;
    }
    // A refused upload's bytes never reach the stored save.
    EXPECT_FALSE(Upload(*standin, uid, Text("older"), 3).IsSuccess());
    EXPECT_EQ(Download(*standin, uid), latest);
    auto row = standin->Store().Read([&] {
        auto st = standin->Store().Prepare("SELECT length(data), file FROM saves WHERE userId = ?");
        st.Bind(1, uid);
        EXPECT_TRUE(st.Step());
        return std::pair(st.Int(0), st.IsNull(1));
    });
    EXPECT_EQ(row, std::pair(int64_t{0}, false)) << "the record holds no bytes and names a slot";
    standin.reset();
    standin = Open();
    EXPECT_EQ(Download(*standin, uid), latest);
    ASSERT_TRUE(Upload(*standin, uid, Text("after"), 21).IsSuccess());
    EXPECT_EQ(Download(*standin, uid), "after");
}

// A slot whose bytes are not what its record says (a power loss before they reached the disk) is
// not served.
TEST_F(SavesInFiles, ASlotThatDoesNotHoldItsRecordsSaveIsNotServed) {
    auto standin = Open();
    const int32_t uid = NewUser(*standin);
    ASSERT_TRUE(Upload(*standin, uid, Text("the real save"), 1).IsSuccess());
    const int64_t slot = standin->Store().Read([&] {
        auto st = standin->Store().Prepare("SELECT file FROM saves WHERE userId = ?");
        st.Bind(1, uid);
        EXPECT_TRUE(st.Step());
        return st.Int(0);
    });
    const char hex[] = "0123456789abcdef";
    // The folder is the slot number's lowest byte as two hex digits, the file name the whole
    // number in decimal: slot 300 is 0x12c, so its file is 2c/300.
    const std::string folder{hex[(slot >> 4) & 15], hex[slot & 15]};
    // Cuts the file to 12 bytes where the record's save has 13. The stream is a temporary, closed
    // at the end of the statement, so the bytes are in the file before the download reads it.
    std::ofstream(dir / "standin.db.saves" / folder / std::to_string(slot),
                  std::ios::binary | std::ios::trunc)
        << "the real sav";
    EXPECT_EQ(Download(*standin, uid), std::nullopt);
}

// A store made before save files keeps serving the bytes its records hold; new uploads go to slots.
TEST_F(SavesInFiles, AStoreWithSavesInItsRecordsKeepsServingThem) {
    int32_t uid = 0;
    {
        auto standin = Open();
        uid = NewUser(*standin);
        ASSERT_TRUE(Upload(*standin, uid, Text("kept"), 1).IsSuccess());
        standin->Store().Transaction([&] {
            auto& store = standin->Store();
            // Turns the row into the older form: bytes in data, no slot, and then no file column
            // at all. The cast stores the bound text as a blob. No WHERE is needed, since the
            // store holds one save. Opening this store again has to cope with the column's
            // absence.
            store.Prepare("UPDATE saves SET data = CAST(? AS BLOB), file = NULL")
                .Bind(1, std::string("from before"))
                .Run();
            store.Exec("ALTER TABLE saves DROP COLUMN file");
        });
    }
    auto standin = Open();
    EXPECT_EQ(Download(*standin, uid), "from before");
    ASSERT_TRUE(Upload(*standin, uid, Text("new"), 2).IsSuccess());
    EXPECT_EQ(Download(*standin, uid), "new");
}

TEST(CloudFunctionsSettings, ABrokenSecretFileIsNamedWithoutItsContent) {
    TestSupport::TempDir dir("standin-settings");
    const std::string src = std::string(GAME_SOURCE_DIR) + "/content/settings/";
    for (const char* f : {"TapTapServiceSetting.json", "CloudServiceSetting.json"})
        std::filesystem::copy_file(src + f, dir / f);
    // The value has no quotes, so the JSON breaks on the second line. The other two settings files
    // are copied whole, which leaves this one as the reason for the failure.
    dir.Write("BackendMasterSetting.json", "{\n  \"masterKey\": TopSecretMasterKey0123456789\n}\n");
    std::string error;
    EXPECT_FALSE(Backend::StandinSettings::Read(dir.Path().string(), &error));
    EXPECT_NE(error.find("BackendMasterSetting.json: not JSON at line 2, column"), std::string::npos)
        << error;
    // Looks for the start of the value, so that a message quoting even a part of it fails the
    // test.
    EXPECT_EQ(error.find("TopSecret"), std::string::npos) << error;
}

} // namespace
