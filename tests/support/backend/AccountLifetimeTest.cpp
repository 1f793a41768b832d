// Accounts and orders over time: a user id is given out once, an account's rows go with it, an
// order id never comes back for its account (also from a store that lost its last commits), and a
// bound identity is proven only by a caller that holds it.
#include <gtest/gtest.h>

#include <filesystem>

#include "startup/backend/CloudService.h"
#include "support/backend/CloudFunctions.h"
#include "tests/fixtures/payment/ShippedOrder.h"
#include "tests/support/TempDir.h"
#include "tests/support/backend/InProcessStandin.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;
using BackendTest::InProcessStandin;

namespace {

constexpr int64_t kStart = 1735689600; // 2025-01-01 00:00 UTC

int32_t NewAccount(InProcessStandin& on, const std::string& authId) {
    CreateUserReq2 req;
    req.authSource = AuthSource::TapTap;
    req.authId = authId;
    const auto r = on.Call<CreateUserResp2>("CreateUser2", req);
    EXPECT_TRUE(r.IsSuccess()) << r.errorMessage;
    return r.userId;
}

std::string Buy(InProcessStandin& on, const Backend::Caller& as) {
    auto r = on.CallAs<BuyProductResp>(as, "BuyProduct2",
                                       TestSupport::ShippedOrder(static_cast<int32_t>(as.userId)));
    EXPECT_TRUE(r.IsSuccess()) << r.errorMessage;
    return r.transactionInfo ? r.transactionInfo->id : std::string();
}

int64_t Count(InProcessStandin& on, const std::string& sql, int64_t userId) {
    auto st = on.Store().Prepare(sql);
    if (sql.find('?') != std::string::npos) st.Bind(1, userId);
    return st.Step() ? st.Int(0) : -1;
}

ResponseBase Delete(InProcessStandin& on, int32_t userId) {
    return on.Call<ResponseBase>("DeleteUser", DeleteUserReq{userId});
}

} // namespace

TEST(AccountLifetime, AnIdIsGivenOutOnceAndTheAccountsRowsGoWithIt) {
    InProcessStandin standin;
    const int32_t older = NewAccount(standin, "life-older");
    const int32_t newest = NewAccount(standin, "life-newest");
    ASSERT_GT(newest, older);
    // The newest account has a row in every table the competition keeps per account.
    const std::string id = std::to_string(newest), other = std::to_string(older);
    const std::string rows[] = {
        "INSERT INTO kf_records (userId, json) VALUES (" + id + ", '{}')",
        "INSERT INTO kf_revenged (recordId) SELECT id FROM kf_records WHERE userId = " + id,
        "INSERT INTO kf_results (userId, opponentId, timestamp, answer) VALUES (" + id + ", " + other +
            ", '1', '{}')",
        "INSERT INTO kf_fought (userId, opponentId, day) VALUES (" + id + ", " + other + ", 1)",
        "INSERT INTO kf_challenges (userId, day, count) VALUES (" + id + ", 1, 3)",
        "INSERT INTO kf_last_rank (userId, rank, settledAt) VALUES (" + id + ", 2, 1)",
        "INSERT INTO kf_served (userId, opponentId) VALUES (" + id + ", " + other + ")",
        "INSERT INTO kf_served (userId, opponentId) VALUES (" + other + ", " + id + ")",
    };
    for (const std::string& row : rows)
        standin.Store().Exec(row.c_str());
    Buy(standin, {newest, "life-newest"});
    const char* const perAccount[] = {
        "SELECT COUNT(*) FROM kf_records WHERE userId = ?",
        "SELECT COUNT(*) FROM kf_revenged",
        "SELECT COUNT(*) FROM kf_results WHERE userId = ?",
        "SELECT COUNT(*) FROM kf_fought WHERE userId = ?",
        "SELECT COUNT(*) FROM kf_challenges WHERE userId = ?",
        "SELECT COUNT(*) FROM kf_last_rank WHERE userId = ?",
        "SELECT COUNT(*) FROM kf_served WHERE userId = ?1 OR opponentId = ?1",
        "SELECT COUNT(*) FROM orders WHERE userId = ?",
    };
    for (const char* sql : perAccount)
        ASSERT_GT(Count(standin, sql, newest), 0) << sql;

    ASSERT_TRUE(Delete(standin, newest).IsSuccess());
    for (const char* sql : perAccount)
        EXPECT_EQ(Count(standin, sql, newest), 0) << "left behind by a deleted account: " << sql;
    // The next account gets an id nobody had, on this store and on one opened again over it.
    const int32_t next = NewAccount(standin, "life-next");
    EXPECT_GT(next, newest);
    ASSERT_TRUE(Delete(standin, next).IsSuccess());
    ASSERT_TRUE(Delete(standin, older).IsSuccess());
    EXPECT_GT(NewAccount(standin, "life-last"), next) << "an empty store still counts on";
}

TEST(AccountLifetime, ALateNotificationForADeletedAccountsOrderPaysNoOtherAccount) {
    InProcessStandin standin;
    NewAccount(standin, "life-first");
    const int32_t gone = NewAccount(standin, "life-gone");
    const std::string lost = Buy(standin, {gone, "life-gone"});
    ASSERT_TRUE(Delete(standin, gone).IsSuccess());
    const int32_t next = NewAccount(standin, "life-next");
    const std::string theirs = Buy(standin, {next, "life-next"});
    EXPECT_NE(theirs, lost);

    const std::string body = ToJson(PayNotifyReq{lost, "pay-late", "paid"});
    const auto [status, text] =
        standin.Functions().PayNotify(body, PayNotifySignature(standin.Settings().payNotifyKey, body));
    EXPECT_EQ(status, 404) << text;
    auto order = standin.CallAs<GetUserPayTransactionResp>({next, "life-next"}, "GetUserPayTransaction",
                                                           GetUserPayTransactionReq{next, theirs});
    ASSERT_TRUE(order.transactionInfo) << order.errorMessage;
    EXPECT_EQ(order.transactionInfo->status, TransactionStatus::Create)
        << "paid by another account's receipt";
}

// A store that lost its last commits, or was put back from a copy, counts fewer orders than the
// game has seen: the next order must not take the lost one's id.
TEST(AccountLifetime, AnOrderCountRolledBackDoesNotNameTheNextOrderAlike) {
    TestSupport::TempDir dir("order-ids");
    const std::string db = (dir / "backend.db").string(), copy = (dir / "copy.db").string();
    int32_t user = 0;
    {
        InProcessStandin first(db, kStart);
        user = NewAccount(first, "life-orders");
    }
    std::filesystem::copy_file(db, copy);
    std::string lost;
    {
        InProcessStandin later(db, kStart + 600);
        lost = Buy(later, {user, "life-orders"});
    }
    InProcessStandin restored(copy, kStart + 1200);
    ASSERT_EQ(Count(restored, "SELECT COUNT(*) FROM orders WHERE userId = ?", user), 0)
        << "the copy is older";
    const std::string next = Buy(restored, {user, "life-orders"});
    EXPECT_EQ(next.size(), 32u);
    EXPECT_NE(next, lost) << "the lost order's id came back";
}

// The game's bound identities are random; whoever knows only an account's user id learns nothing
// of its identity from the stand-in and cannot act for it with a guess.
TEST(AccountLifetime, AGuessedIdentityIsNeitherConfirmedNorTaken) {
    InProcessStandin standin;
    CreateUserReq2 visitor;
    visitor.authSource = AuthSource::Visitor;
    visitor.authId = "device-life";
    const int32_t uid = standin.Call<CreateUserResp2>("CreateUser2", visitor).userId;
    const std::string secret = "buy-demo-3f0c5e8e4b7d4a51a2c39d0e6f1b7a28";
    ASSERT_TRUE(
        standin
            .CallAs<BindUserAuthSourceResp>({uid, "device-life"}, "BindUserAuthSource",
                                            BindUserAuthSourceReq{uid, AuthSource::TapTap, secret, ""})
            .IsSuccess());
    const std::string guess = "buy-demo-" + std::to_string(uid);
    struct Case {
        const char* name;
        std::optional<Backend::Caller> caller;
        std::string named; // the identity the body names
        std::string answered;
    };
    const Case cases[] = {
        {"no login, a guess", std::nullopt, guess, ""},
        {"no login, the identity itself", std::nullopt, secret, ""},
        {"logged in with the guess", Backend::Caller{uid, guess}, secret, ""},
        {"logged in as another account", Backend::Caller{uid + 1, secret}, secret, ""},
        {"logged in with the identity", Backend::Caller{uid, secret}, "", secret},
    };
    for (const Case& c : cases) {
        QueryUserReq q;
        q.userId = uid;
        q.authId = c.named;
        const auto r = c.caller ? standin.CallAs<QueryUserResp2>(*c.caller, "QueryUser2", q)
                                : standin.Call<QueryUserResp2>("QueryUser2", q);
        ASSERT_TRUE(r.IsSuccess()) << c.name << ": " << r.errorMessage;
        EXPECT_EQ(r.authId, c.answered) << c.name;
    }
    // A caller with the guess reaches none of the account's own data.
    const Backend::Caller stranger{uid, guess};
    EXPECT_EQ(
        standin
            .CallAs<GetAllPayTransactionResp>(stranger, "GetAllPayTransaction", GetAllPayTransactionReq{uid})
            .errorCode,
        ErrorCode::Fail);
    EXPECT_FALSE(
        standin.CallAs<BuyProductResp>(stranger, "BuyProduct2", TestSupport::ShippedOrder(uid)).IsSuccess());
    EXPECT_TRUE(standin.CallAs<BuyProductResp>({uid, secret}, "BuyProduct2", TestSupport::ShippedOrder(uid))
                    .IsSuccess());
}

// A deleted account's save leaves the save folder with it, in a store on disk and in one in
// memory alike, while another account's stays.
TEST(AccountLifetime, ADeletedAccountsSaveBytesLeaveTheSaveFolderAtOnce) {
    TestSupport::TempDir dir("delete-save");
    for (const std::string& db : {(dir / "backend.db").string(), std::string(":memory:")}) {
        InProcessStandin standin(db, kStart);
        const int32_t gone = NewAccount(standin, "life-gone"), kept = NewAccount(standin, "life-kept");
        const std::string goneArchive = "[\"the deleted account's archive\"]";
        ASSERT_TRUE(standin.UploadSave({gone, "life-gone"}, goneArchive, 1).IsSuccess());
        ASSERT_TRUE(
            standin.UploadSave({kept, "life-kept"}, "[\"the kept account's archive\"]", 1).IsSuccess());
        const std::filesystem::path folder = standin.Store().FilePath() + ".saves";
        auto holding = [&] {
            uintmax_t bytes = 0;
            for (const auto& f : std::filesystem::recursive_directory_iterator(folder))
                if (f.is_regular_file() &&
                    f.path().filename().string().find_first_not_of("0123456789") == std::string::npos)
                    bytes += f.file_size();
            return bytes;
        };
        const uintmax_t both = holding();
        const auto keptSave = standin.Functions().StoredSave(kept);
        ASSERT_TRUE(keptSave);

        ASSERT_TRUE(Delete(standin, gone).IsSuccess());
        EXPECT_EQ(holding(), keptSave->size()) << db << ": of " << both << " bytes";
        EXPECT_EQ(standin.Functions().StoredSave(kept), keptSave) << db;
        // Its slot takes a later save whole.
        const int32_t next = NewAccount(standin, "life-next");
        ASSERT_TRUE(standin.UploadSave({next, "life-next"}, goneArchive, 1).IsSuccess());
        EXPECT_TRUE(standin.Functions().StoredSave(next)) << db;
    }
}
