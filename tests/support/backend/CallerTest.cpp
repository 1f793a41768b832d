// The functions that write or reveal one account act only for the account the call is logged in
// as, and the stand-in checks a display name again.
#include <gtest/gtest.h>

#include "startup/backend/GameRecords.h"
#include "tests/support/backend/InProcessStandin.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;
using BackendTest::InProcessStandin;
using Game::Service::Protocol::UpdatePlayerDataReq;

namespace {

class CallerTest : public testing::Test {
protected:
    int32_t NewUser(AuthSource source, const std::string& authId) {
        CreateUserReq2 req;
        req.authSource = source;
        req.authId = authId;
        auto r = standin.Call<CreateUserResp2>("CreateUser2", req);
        EXPECT_TRUE(r.IsSuccess()) << r.errorMessage;
        return r.userId;
    }
    std::string StoredName(int32_t uid) {
        return standin.Store().Read([&] {
            auto st = standin.Store().Prepare("SELECT name FROM profiles WHERE userId = ?");
            st.Bind(1, static_cast<int64_t>(uid));
            return st.Step() ? st.Text(0) : std::string("<none>");
        });
    }
    ResponseBase Update(const std::optional<Backend::Caller>& caller, int32_t uid, const std::string& name,
                        const std::string& icon = "90001") {
        UpdatePlayerDataReq req{uid, name, icon, 60001, true};
        if (!caller) return standin.Call<ResponseBase>("UpdatePlayerInfo", req);
        return standin.CallAs<ResponseBase>(*caller, "UpdatePlayerInfo", req);
    }
    InProcessStandin standin;
};

TEST_F(CallerTest, AProfileIsWrittenOnlyByTheAccountTheCallIsLoggedInAs) {
    const int32_t a = NewUser(AuthSource::Visitor, "device-a");
    const int32_t b = NewUser(AuthSource::TapTap, "open-b");
    struct Case {
        const char* name;
        std::optional<Backend::Caller> caller;
        int32_t uid;
        ErrorCode code;
    };
    const Case cases[] = {
        {"not logged in", std::nullopt, b, ErrorCode::Fail},
        {"logged in as A, naming B", Backend::Caller{a, "device-a"}, b, ErrorCode::Fail},
        {"B's id with A's identity", Backend::Caller{b, "device-a"}, b, ErrorCode::Fail},
        {"an unknown account", Backend::Caller{b + 100, "open-b"}, b + 100, ErrorCode::NotFound},
        {"B itself", Backend::Caller{b, "open-b"}, b, ErrorCode::Success},
    };
    for (const auto& c : cases) {
        auto r = Update(c.caller, c.uid, std::string("N") + std::to_string(static_cast<int>(c.code) + 5));
        EXPECT_EQ(r.errorCode, c.code) << c.name << ": " << r.errorMessage;
    }
    EXPECT_EQ(StoredName(b), "N5") << "only B's own call reached B";
    EXPECT_EQ(StoredName(a), "<none>");
    EXPECT_TRUE(Update(Backend::Caller{b, "open-b"}, b, "Again").IsSuccess()) << "a later upload replaces";
    EXPECT_EQ(StoredName(b), "Again");
}

TEST_F(CallerTest, TheStandinChecksANameAgain) {
    const int32_t a = NewUser(AuthSource::Visitor, "device-a");
    const Backend::Caller me{a, "device-a"};
    struct Case {
        const char* name;
        std::string text;
        std::string icon;
        bool stored;
    };
    const Case cases[] = {
        {"seven Chinese characters (14 units)", "一二三四五六七", "90001", true},
        {"eight Chinese characters", "一二三四五六七八", "90001", false},
        {"14 Latin letters", "abcdefghijklmn", "90001", true},
        {"15 Latin letters", "abcdefghijklmno", "90001", false},
        {"markup is only text", "<b>x</b>", "90001", true},
        {"empty", "", "90001", false},
        {"inner blank", "a b", "90001", false},
        {"ideographic blank", "a\u3000b", "90001", false},
        {"control character",
         "a\x01"
         "b",
         "90001", false},
        {"zero-width space", "a\u200Bb", "90001", false},
        {"an icon that is no id", "abc", "90001; DROP", false},
    };
    for (const auto& c : cases) {
        auto r = Update(me, a, c.text, c.icon);
        EXPECT_EQ(r.IsSuccess(), c.stored) << c.name << ": " << r.errorMessage;
        if (!c.stored) EXPECT_EQ(r.errorCode, ErrorCode::ValidationFailed) << c.name;
    }
    EXPECT_THROW(Update(me, a, "a\xE4\xB8"), Backend::BadRequest) << "half a character is no text";
}

TEST_F(CallerTest, AQueryAndABindActOnlyForTheCallersOwnAccount) {
    const int32_t a = NewUser(AuthSource::Visitor, "device-a");
    const int32_t b = NewUser(AuthSource::Visitor, "device-b");
    const Backend::Caller asA{a, "device-a"};
    EXPECT_TRUE(standin.CallAs<QueryUserResp>(asA, "QueryUser", QueryUserReq{a}).IsSuccess());
    EXPECT_EQ(standin.CallAs<QueryUserResp>(asA, "QueryUser", QueryUserReq{b}).errorCode, ErrorCode::Fail);
    EXPECT_EQ(standin.Call<QueryUserResp>("QueryUser", QueryUserReq{a}).errorCode, ErrorCode::Fail);

    auto bind = [&](const Backend::Caller& caller, int32_t uid, const char* authId) {
        return standin.CallAs<BindUserAuthSourceResp>(
            caller, "BindUserAuthSource", BindUserAuthSourceReq{uid, AuthSource::WeChat, authId, ""});
    };
    EXPECT_EQ(bind(asA, b, "wx-a").errorCode, ErrorCode::Fail) << "A cannot bind B";
    EXPECT_EQ(bind(asA, a, "wx-demo-bound-account").errorCode, ErrorCode::Fail)
        << "the seeded demo account holds that identity";
    EXPECT_TRUE(bind(asA, a, "wx-a").IsSuccess());
    auto mine = standin.CallAs<QueryUserResp>({a, "wx-a"}, "QueryUser", QueryUserReq{a});
    EXPECT_EQ(mine.authSource, AuthSource::WeChat);
    EXPECT_EQ(standin.CallAs<QueryUserResp>(asA, "QueryUser", QueryUserReq{a}).errorCode, ErrorCode::Fail)
        << "the device no longer proves the bound account";
    EXPECT_EQ(standin.CallAs<QueryUserResp>({b, "device-b"}, "QueryUser", QueryUserReq{b}).authSource,
              AuthSource::Visitor);
}

} // namespace
