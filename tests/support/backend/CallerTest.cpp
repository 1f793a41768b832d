// The functions that write or reveal one account act only for the account the call is logged in
// as, and the stand-in checks a display name again.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/utils/AES.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/GameRecords.h"
#include "tests/support/TempDir.h"
#include "tests/support/backend/InProcessStandin.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;
using BackendTest::InProcessStandin;
using Game::Service::Protocol::UpdatePlayerDataReq;
using Lumo::Utils::Security::AES;

namespace {

// A query for one account, the other fields left at their defaults.
QueryUserReq QueryOf(int32_t userId) {
    QueryUserReq req;
    req.userId = userId;
    return req;
}

class CallerTest : public testing::Test {
protected:
    // CreateUser2 needs no login: an identity not seen before gets a new account. The check is
    // EXPECT because ASSERT cannot be used in a function that returns a value, so after a failure
    // the test goes on with whatever id came back.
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
    // The caller is who is logged in and uid is whom the body names; they are separate so that a
    // case can make them disagree. Without a caller the request goes out with no login at all.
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
    // The caller's id and the body's uid differ only in the second row. In the fourth both are b +
    // 100, which no account has, so the refusal is NotFound and not Fail. B's own row stands last,
    // so its write is the one read back below.
    const Case cases[] = {
        {"not logged in", std::nullopt, b, ErrorCode::Fail},
        {"logged in as A, naming B", Backend::Caller{a, "device-a"}, b, ErrorCode::Fail},
        {"B's id with A's identity", Backend::Caller{b, "device-a"}, b, ErrorCode::Fail},
        {"an unknown account", Backend::Caller{b + 100, "open-b"}, b + 100, ErrorCode::NotFound},
        {"B itself", Backend::Caller{b, "open-b"}, b, ErrorCode::Success},
    };
    for (const auto& c : cases) {
        // The name carries the expected code, so the accepted row is the one that writes N5:
        // Success is 0 and 0 + 5 = 5, while the codes of the refused rows give other names.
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
    // Width is counted in units, 14 at most, a Chinese character taking two and a Latin letter
    // one: 7 x 2 = 14 is stored, 8 x 2 = 16 is refused. The control character's literal is split
    // because b is a hex digit: written together, \x01b would be the single escape 0x1B. The last
    // row has a good name, so its icon alone causes the refusal.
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
        if (!c.stored) {
            EXPECT_EQ(r.errorCode, ErrorCode::ValidationFailed) << c.name;
        }
    }
    // E4 B8 opens a three-byte UTF-8 sequence whose last byte is absent. Such a request throws
    // instead of being answered with an error code, so it cannot be a row of the table.
    EXPECT_THROW(Update(me, a, "a\xE4\xB8"), Backend::BadRequest) << "half a character is no text";
}

TEST_F(CallerTest, AQueryAndABindActOnlyForTheCallersOwnAccount) {
    const int32_t a = NewUser(AuthSource::Visitor, "device-a");
    const int32_t b = NewUser(AuthSource::Visitor, "device-b");
    const Backend::Caller asA{a, "device-a"};
    EXPECT_TRUE(standin.CallAs<QueryUserResp>(asA, "QueryUser", QueryOf(a)).IsSuccess());
    EXPECT_EQ(standin.CallAs<QueryUserResp>(asA, "QueryUser", QueryOf(b)).errorCode, ErrorCode::Fail);
    EXPECT_EQ(standin.Call<QueryUserResp>("QueryUser", QueryOf(a)).errorCode, ErrorCode::Fail);

    // authId is the identity to be bound, always as a WeChat one; the caller carries the identity
    // held so far, which is the proof.
    auto bind = [&](const Backend::Caller& caller, int32_t uid, const char* authId) {
        return standin.CallAs<BindUserAuthSourceResp>(
            caller, "BindUserAuthSource", BindUserAuthSourceReq{uid, AuthSource::WeChat, authId, ""});
    };
    // Both refused binds come before the good one: once A holds wx-a, the device in asA no longer
    // proves A, and these calls would be refused for that reason instead.
    EXPECT_EQ(bind(asA, b, "wx-a").errorCode, ErrorCode::Fail) << "A cannot bind B";
    EXPECT_EQ(bind(asA, a, "wx-demo-bound-account").errorCode, ErrorCode::Fail)
        << "the seeded demo account holds that identity";
    EXPECT_TRUE(bind(asA, a, "wx-a").IsSuccess());
    auto mine = standin.CallAs<QueryUserResp>({a, "wx-a"}, "QueryUser", QueryOf(a));
    EXPECT_EQ(mine.authSource, AuthSource::WeChat);
    EXPECT_EQ(standin.CallAs<QueryUserResp>(asA, "QueryUser", QueryOf(a)).errorCode, ErrorCode::Fail)
        << "the device no longer proves the bound account";
    EXPECT_EQ(standin.CallAs<QueryUserResp>({b, "device-b"}, "QueryUser", QueryOf(b)).authSource,
              AuthSource::Visitor);
}

// Writes of different callers committed in one group: each is checked as its own caller. The
// victim's profile writes from eight threads must all pass, and a bind of the victim's account
// sent at the same time with the attacker's login must never pass.
TEST(CallerUnderLoad, AWriteIsCheckedAsItsOwnCallerInsideAGroupCommit) {
    TestSupport::TempDir dir("caller-load");
    InProcessStandin standin((dir / "standin.db").string());
    auto create = [&](const char* device) {
        CreateUserReq2 req;
        req.authSource = AuthSource::Visitor;
        req.authId = device;
        return standin.Call<CreateUserResp2>("CreateUser2", req).userId;
    };
    const int32_t victim = create("victim-device"), thief = create("thief-device");
    constexpr int kWriters = 8, kEach = 60;
    std::atomic<int> refused{0}, bound{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    // 8 x 60 = 480 writes in all. w is captured by value because the loop changes it; the rest is
    // captured by reference and outlives the threads, which are joined before the test returns.
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                const UpdatePlayerDataReq req{victim, "V" + std::to_string(w), "90001", 60001, true};
                if (!standin.CallAs<ResponseBase>({victim, "victim-device"}, "UpdatePlayerInfo", req)
                         .IsSuccess())
                    ++refused;
            }
        });
    std::thread attacker([&] {
        while (!done) {
            const BindUserAuthSourceReq bind{victim, AuthSource::TapTap, "tt-thief", ""};
            if (standin.CallAs<BindUserAuthSourceResp>({thief, "thief-device"}, "BindUserAuthSource", bind)
                    .IsSuccess())
                ++bound;
        }
    });
    // The order matters: the writers are joined while the binds still go on, then done ends the
    // bind loop, then its thread is joined. Joining that thread before done is set would wait
    // forever.
    for (auto& t : threads)
        t.join();
    done = true;
    attacker.join();
    EXPECT_EQ(refused.load(), 0) << "the victim's own writes";
    EXPECT_EQ(bound.load(), 0) << "the attacker's binds of the victim";
    // Beyond the answers counted above, this asks the store who holds the thief's identity. If
    // nobody does, the login makes a new account; either way the id must not be the victim's.
    CreateUserReq2 login;
    login.authSource = AuthSource::TapTap;
    login.authId = "tt-thief";
    EXPECT_NE(standin.Call<CreateUserResp2>("CreateUser2", login).userId, victim)
        << "the thief's identity reaches no account of the victim";
}

// A save's info and the redeem functions name their account in the body: another logged-in player
// reads no save, redeems nothing for the owner and lists none of the owner's codes, and the owner's
// own redeem then still passes.
TEST_F(CallerTest, ASaveAndARedeemActOnlyForTheCallersOwnAccount) {
    standin.Functions().Clock().StartAt(1741150000); // within the seeded code's validity
    const int32_t owner = NewUser(AuthSource::Visitor, "device-owner");
    const int32_t thief = NewUser(AuthSource::Visitor, "device-thief");
    const Backend::Caller asOwner{owner, "device-owner"}, asThief{thief, "device-thief"};
    const std::string data = "QUJD";
    ASSERT_TRUE(standin
                    .CallAs<ResponseBase>(
                        asOwner, "UploadGameSaveV3",
                        UploadGameSaveReq3{owner, "device-owner", CloudService::SaveHash(data), data, 4})
                    .IsSuccess());
    const std::string& key = standin.Settings().redeemSecret;
    // Signs the request for the uid it names and encrypts it with the same secret, so the thief's
    // request for the owner carries a matching signature and is refused for its login. Invoke is
    // called directly because the answer is cipher text too and must be decrypted before it is
    // parsed.
    auto redeem = [&](const Backend::Caller& caller, int32_t uid) {
        ApplyRedeemCodeReq req;
        req.userId = uid;
        req.code = "WELCOME2024";
        req.channel = GameChannel::Channel_TapTap;
        req.timestamp = "1741150000";
        req.sig = CloudService::RedeemSign(
            CloudService::RedeemRequestSignText(uid, req.code, req.channel, req.timestamp, key));
        const std::string answer =
            standin.Functions().Invoke("ApplyRedeemCode", AES::Encrypt(ToJson(req), key, key), caller);
        return FromJson<ApplyRedeemCodeResp>(AES::Decrypt(answer, key, key));
    };

    for (const char* name : {"GetGameSaveInfo", "GetGameSaveInfoV2"}) {
        auto theirs = standin.CallAs<GetGameSaveInfoResp>(asThief, name, GetGameSaveInfoReq{owner});
        EXPECT_EQ(theirs.errorCode, ErrorCode::Fail) << name;
        EXPECT_TRUE(theirs.url.empty()) << name << ": no download address in a refusal";
        EXPECT_EQ(standin.CallAs<GetGameSaveInfoResp>(asOwner, name, GetGameSaveInfoReq{owner}).progress, 4)
            << name;
    }
    // Tried before the owner redeems, so that a code used up by the refused request would show as
    // a failure of the owner's own redeem below.
    EXPECT_EQ(redeem(asThief, owner).errorCode, ErrorCode::Fail) << "a redeem for the owner";
    auto codes =
        standin.CallAs<GetUserRedeemCodeResp>(asThief, "GetUserRedeemCode", GetUserRedeemCodeReq{owner});
    EXPECT_EQ(codes.errorCode, ErrorCode::Fail);
    EXPECT_FALSE(codes.codeUsed) << "no list in a refusal";

    EXPECT_TRUE(redeem(asOwner, owner).IsSuccess()) << "the owner's code was not taken";
    auto mine =
        standin.CallAs<GetUserRedeemCodeResp>(asOwner, "GetUserRedeemCode", GetUserRedeemCodeReq{owner});
    // codeUsed is an optional that a refusal leaves unset, so the test must stop here rather than
    // dereference it.
    ASSERT_TRUE(mine.codeUsed);
    EXPECT_EQ(*mine.codeUsed, std::vector<std::string>{"WELCOME2024"});
    // The same code passes for a second account after the owner used it: use is kept by account.
    EXPECT_TRUE(redeem(asThief, thief).IsSuccess()) << "the other player's own redeem";
}

TEST_F(CallerTest, AVisitorIsNeverMadeWithoutAnIdentity) {
    CreateUserReq2 req;
    req.authSource = AuthSource::Visitor;
    EXPECT_EQ(standin.Call<CreateUserResp2>("CreateUser2", req).errorCode, ErrorCode::Fail);
    // An account stored without one (an older store) is proven by no login, so nobody binds it.
    standin.Store().Transaction([&] {
        standin.Store()
            .Prepare("INSERT INTO users (userId, authSource, authId, unionId, channel, platform, source, "
                     "createAt) "
                     "VALUES (1999999999, 0, '', '', 0, 0, 'nature', 0)")
            .Run();
    });
    const BindUserAuthSourceReq bind{1999999999, AuthSource::TapTap, "tt-anyone", ""};
    // The caller's empty identity equals the stored one, so comparing the two would not be enough
    // to refuse this login; an empty identity has to be turned down in itself.
    EXPECT_EQ(standin.CallAs<BindUserAuthSourceResp>({1999999999, ""}, "BindUserAuthSource", bind).errorCode,
              ErrorCode::Fail);
}

} // namespace
