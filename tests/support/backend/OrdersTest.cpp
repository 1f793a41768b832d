// The stand-in's orders: the catalogue prices and rewards every order, a receipt from the payment
// platform's signed notification is the only proof of payment, one payment pays one order, each
// step moves an order forward once, and a refused call changes nothing.
#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "startup/backend/CloudService.h"
#include "support/backend/CloudFunctions.h"
#include "tests/fixtures/content/ShippedContent.h"
#include "tests/fixtures/payment/ShippedOrder.h"
#include "tests/support/backend/InProcessStandin.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;
using BackendTest::InProcessStandin;

namespace {

class Orders : public testing::Test {
protected:
    void SetUp() override {
        CreateUserReq2 req;
        req.authSource = AuthSource::TapTap;
        req.authId = "orders-test";
        user = standin.Call<CreateUserResp2>("CreateUser2", req).userId;
        ASSERT_GT(user, 0);
        me = {user, "orders-test"};
    }
    // A call logged in as the fixture's account.
    template <class Resp, class Req> Resp As(const char* name, const Req& req) {
        // Goes straight to the functions in this process, even while a server is running.
        return standin.CallAs<Resp>(me, name, req);
    }
    BuyProductReq2 Request() const { return TestSupport::ShippedOrder(user); }
    // Returns the new order's id, or an empty string when no order came back. It uses EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    std::string Buy() {
        auto r = As<BuyProductResp>("BuyProduct2", Request());
        EXPECT_TRUE(r.IsSuccess()) << r.errorMessage;
        return r.transactionInfo ? r.transactionInfo->id : std::string();
    }
    // An answer without a list counts as 0, the same as an empty list.
    size_t OrderCount() {
        auto all = As<GetAllPayTransactionResp>("GetAllPayTransaction", GetAllPayTransactionReq{user});
        return all.transactions ? all.transactions->size() : 0;
    }
    std::pair<int, std::string> Notify(const std::string& order, const std::string& payment,
                                       const std::string& result = "paid", const std::string& key = "") {
        // The signature covers this exact text, so the same string is both signed and delivered.
        // Serialising the request a second time would risk a mismatch.
        const std::string body = ToJson(PayNotifyReq{order, payment, result});
        return Functions().PayNotify(
            body, PayNotifySignature(key.empty() ? standin.Settings().payNotifyKey : key, body));
    }
    Backend::CloudFunctions& Functions() { return *functions; }
    // An order that the lookup does not return reads as Cancel. An expectation of any other status
    // therefore also proves that the order was found.
    TransactionStatus Status(const std::string& id) {
        auto r = As<GetUserPayTransactionResp>("GetUserPayTransaction", GetUserPayTransactionReq{user, id});
        return r.transactionInfo ? r.transactionInfo->status : TransactionStatus::Cancel;
    }

    // Must stay declared above `functions`, whose initialiser reaches into it; members are
    // initialised in declaration order.
    InProcessStandin standin;
    Backend::CloudFunctions* functions = &standin.Functions();
    int32_t user = 0;
    Backend::Caller me;
};

TEST_F(Orders, TheCatalogueComesFromTheGamesTablesAndAForgedOrderIsRefused) {
    auto products = As<GetAllProductsResp>("GetAllProducts", GetAllProductsReq{});
    ASSERT_TRUE(products.infos);
    EXPECT_EQ(products.infos->size(), TestSupport::ShippedTable("mall_product").size())
        << "the shipped products";
    struct Case {
        const char* name;
        // Changes one field of an otherwise valid order, so a refusal can only be due to that
        // field.
        std::function<void(BuyProductReq2&)> forge;
    };
    const Case cases[] = {
        {"price", [](BuyProductReq2& r) { r.cents = 1; }},
        {"reward text", [](BuyProductReq2& r) { r.rewards = "1002,999999"; }},
        {"extra reward", [](BuyProductReq2& r) { r.rewards = "1002,300|1001,5"; }},
        {"product of another package", [](BuyProductReq2& r) { r.productId = "com.demo.1002"; }},
        {"no product", [](BuyProductReq2& r) { r.productId.clear(); }},
        {"unknown package", [](BuyProductReq2& r) { r.packageId = "nope"; }},
    };
    for (const Case& c : cases) {
        // A fresh request for each case keeps one forgery from carrying over into the next.
        BuyProductReq2 req = Request();
        c.forge(req);
        auto r = As<BuyProductResp>("BuyProduct2", req);
        EXPECT_EQ(r.errorCode, ErrorCode::Fail) << c.name;
        EXPECT_FALSE(r.transactionInfo) << c.name;
    }
    EXPECT_EQ(OrderCount(), 0u) << "no order from any of them";
    // The same request without a forgery succeeds, which shows that the refusals above came from
    // the altered fields and not from the base order.
    auto good = As<BuyProductResp>("BuyProduct2", Request());
    ASSERT_TRUE(good.IsSuccess());
    // The extra info is JSON text whose prepayid must repeat the order id. With the key absent,
    // value() yields an empty string and the comparison fails instead of throwing.
    EXPECT_EQ(nlohmann::json::parse(good.extraInfo).value("prepayid", ""), good.transactionInfo->id);
}

// Walks one order through Create, Pay, SendReward and Complete, repeating each step to show that a
// repeat neither fails nor moves the order again.
TEST_F(Orders, OnlyTheSignedReceiptPaysAndEachStepMovesForwardOnce) {
    const std::string id = Buy();
    auto unpaid = As<VerifyTransactionResp>("VerifyPay", VerifyTransactionReq{id, ""});
    EXPECT_EQ(unpaid.errorCode, ErrorCode::ValidationFailed);
    EXPECT_EQ(Status(id), TransactionStatus::Create) << "no receipt, no payment";
    EXPECT_EQ(Notify(id, "pay-1", "paid", "0123456789abcdef0123").first, 401) << "a wrong key";
    EXPECT_EQ(Status(id), TransactionStatus::Create);
    EXPECT_EQ(Notify(id, "pay-1").first, 200);
    // A repeated notification with the same order and payment is acknowledged with 200, while a
    // different payment id for that order conflicts with 409.
    EXPECT_EQ(Notify(id, "pay-1").first, 200) << "the same receipt again";
    EXPECT_EQ(Notify(id, "pay-2").first, 409) << "a second payment for one order";
    for (int i = 0; i < 2; ++i) {
        auto v = As<VerifyTransactionResp>("VerifyPay", VerifyTransactionReq{id, ""});
        ASSERT_TRUE(v.IsSuccess()) << i;
        EXPECT_EQ(v.transactionInfo->status, TransactionStatus::Pay) << "answered unchanged the second time";
    }
    for (int i = 0; i < 2; ++i) {
        auto d = As<DoRewardResp>("DoReward", DoRewardReq{id});
        ASSERT_TRUE(d.IsSuccess());
        EXPECT_EQ(d.transactionInfo->status, TransactionStatus::SendReward);
    }
    // Verifying would set Pay on a fresh order. On one already at SendReward it must answer with
    // the present status, because stepping back to Pay would let the reward be granted again.
    auto late = As<VerifyTransactionResp>("VerifyPay", VerifyTransactionReq{id, ""});
    EXPECT_EQ(late.transactionInfo->status, TransactionStatus::SendReward) << "past its step: unchanged";
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(As<CompletePayResp>("CompletePay", CompletePayReq{id}).transactionInfo->status,
                  TransactionStatus::Complete);
    // The same rule one step later: a reward call on a completed order succeeds but leaves it at
    // Complete.
    EXPECT_EQ(As<DoRewardResp>("DoReward", DoRewardReq{id}).transactionInfo->status,
              TransactionStatus::Complete);
    // Uses Call, not As, so no caller is passed, and asks under an id that is not the order's
    // owner.
    EXPECT_EQ(
        standin
            .Call<GetUserPayTransactionResp>("GetUserPayTransaction", GetUserPayTransactionReq{user + 1, id})
            .errorCode,
        ErrorCode::NotFound)
        << "another user does not see the order";
}

TEST_F(Orders, APaymentOfAnotherOrderIsCodeTwelveAndACancelEndsAnUnpaidOrder) {
    const std::string first = Buy(), second = Buy();
    ASSERT_EQ(Notify(first, "pay-1").first, 200);
    EXPECT_EQ(Notify(second, "pay-1").first, 409) << "one payment pays one order";
    // Naming the payment explicitly does not help: "pay-1" already belongs to the first order, and
    // this case has its own error code, apart from the one for a missing receipt.
    auto reused = As<VerifyTransactionResp>("VerifyPay", VerifyTransactionReq{second, "pay-1"});
    EXPECT_EQ(reused.errorCode, ErrorCode::PaymentAlreadyHandleInOtherTrans);
    EXPECT_EQ(Status(second), TransactionStatus::Create);
    // Rewarding needs a paid order; from Create it is an error, not an unchanged answer.
    EXPECT_EQ(As<DoRewardResp>("DoReward", DoRewardReq{second}).errorCode, ErrorCode::Fail);
    EXPECT_EQ(Notify(second, "pay-9", "cancel").first, 200);
    EXPECT_EQ(Status(second), TransactionStatus::Cancel);
    EXPECT_EQ(Notify(second, "pay-9").first, 409) << "a cancelled order takes no payment";
    // The first order has a receipt but was never verified, so the receipt alone is enough to
    // block a cancel.
    EXPECT_EQ(Notify(first, "pay-1", "cancel").first, 409) << "a paid order is not cancelled";
}

// Another logged-in player may neither list, buy for, nor move the fixture account's order; the
// order is then delivered to its owner as if nobody had tried.
TEST_F(Orders, AnOrderIsSeenAndMovedOnlyByItsOwnAccount) {
    CreateUserReq2 other;
    other.authSource = AuthSource::TapTap;
    other.authId = "orders-thief";
    const int32_t thiefId = standin.Call<CreateUserResp2>("CreateUser2", other).userId;
    // A properly registered account with its own matching login, so the refusals below are about
    // ownership and not about a bad login.
    const Backend::Caller thief{thiefId, "orders-thief"};
    const std::string id = Buy();
    ASSERT_EQ(Notify(id, "pay-1").first, 200);
    ASSERT_TRUE(As<VerifyTransactionResp>("VerifyPay", VerifyTransactionReq{id, ""}).IsSuccess());
    ASSERT_TRUE(As<DoRewardResp>("DoReward", DoRewardReq{id}).IsSuccess()); // at SendReward now

    // Reads just the shared base of the answer, so one helper serves functions with different
    // response types.
    auto code = [&](const char* name, const std::string& json) {
        return FromJson<ResponseBase>(Functions().Invoke(name, json, thief)).errorCode;
    };
    struct Case {
        const char* name;
        const char* function;
        std::string json;
    };
    // Some requests carry a user id and others just the order id, so checking the id in the
    // request is not enough. In the third case that id matches the caller, yet the order is still
    // someone else's. CompletePay matters most here, being the next step for an order at
    // SendReward.
    const Case cases[] = {
        {"list the player's orders", "GetAllPayTransaction", ToJson(GetAllPayTransactionReq{user})},
        {"read the player's order", "GetUserPayTransaction", ToJson(GetUserPayTransactionReq{user, id})},
        {"read it under the thief's own id", "GetUserPayTransaction",
         ToJson(GetUserPayTransactionReq{thiefId, id})},
        {"buy for the player", "BuyProduct2", ToJson(Request())},
        {"verify the player's order", "VerifyPay", ToJson(VerifyTransactionReq{id, ""})},
        {"reward the player's order", "DoReward", ToJson(DoRewardReq{id})},
        {"complete the player's order", "CompletePay", ToJson(CompletePayReq{id})},
        {"the player's recharge total", "QueryTotalRecharge",
         ToJson(QueryTotalRechargeReq{user, 0, 2000000000})},
    };
    // Accepts any error code, since the functions may refuse in different ways.
    for (const Case& c : cases)
        EXPECT_NE(code(c.function, c.json), ErrorCode::Success) << c.name;
    // An error code alone does not show that the answer is empty, so the list itself is checked
    // too.
    auto all = FromJson<GetAllPayTransactionResp>(
        Functions().Invoke("GetAllPayTransaction", ToJson(GetAllPayTransactionReq{user}), thief));
    EXPECT_FALSE(all.transactions) << "no order is shown in a refusal";
    EXPECT_EQ(Status(id), TransactionStatus::SendReward) << "the owner's recovery still grants it";
    EXPECT_EQ(OrderCount(), 1u);
    EXPECT_EQ(As<CompletePayResp>("CompletePay", CompletePayReq{id}).transactionInfo->status,
              TransactionStatus::Complete);
    // The total covers the owner's single order; the refused purchase made in the owner's name has
    // added nothing.
    EXPECT_EQ(
        As<QueryTotalRechargeResp>("QueryTotalRecharge", QueryTotalRechargeReq{user, 0, 2000000000}).amount,
        3000);
}

// One account's history names its orders alike on a fresh stand-in, so a replayed session saves the
// same delivered orders; each order of it, and each account's, has an id of its own.
TEST_F(Orders, OneHistoryNamesItsOrdersAlikeAndEachOrderHasItsOwnId) {
    // Two stand-ins whose clocks start at one instant replay one history.
    constexpr int64_t kStart = 1735689600; // 2025-01-01 00:00 UTC
    InProcessStandin one(":memory:", kStart), fresh(":memory:", kStart);
    CreateUserReq2 req;
    req.authSource = AuthSource::TapTap;
    req.authId = "orders-test";
    const int32_t first = one.Call<CreateUserResp2>("CreateUser2", req).userId;
    const int32_t again = fresh.Call<CreateUserResp2>("CreateUser2", req).userId;
    ASSERT_EQ(again, first) << "a fresh stand-in numbers its first account alike";
    const Backend::Caller as{first, "orders-test"};
    // Takes the request by value and replaces its user id, because Request() fills in the
    // fixture's account, which is not the buyer here.
    auto buy = [&](InProcessStandin& on, const Backend::Caller& caller, BuyProductReq2 r) {
        r.userId = static_cast<int32_t>(caller.userId);
        auto resp = on.CallAs<BuyProductResp>(caller, "BuyProduct2", r);
        EXPECT_TRUE(resp.IsSuccess()) << resp.errorMessage;
        return resp.transactionInfo ? resp.transactionInfo->id : std::string();
    };
    // The declarators run left to right, so the first order is bought before the second. The
    // replay on `fresh` below must keep that order for the ids to match.
    const std::string firstOrder = buy(one, as, Request()), secondOrder = buy(one, as, Request());
    EXPECT_NE(firstOrder, secondOrder);
    EXPECT_EQ(firstOrder.size(), 32u);
    EXPECT_EQ(buy(fresh, as, Request()), firstOrder);
    EXPECT_EQ(buy(fresh, as, Request()), secondOrder);
    req.authId = "orders-other";
    const int32_t otherId = one.Call<CreateUserResp2>("CreateUser2", req).userId;
    const std::string theirs = buy(one, Backend::Caller{otherId, "orders-other"}, Request());
    EXPECT_NE(theirs, firstOrder);
    EXPECT_NE(theirs, secondOrder);
}

// An order still unpaid after the timeout is cancelled: no later payment or verification moves it.
TEST_F(Orders, AnUnpaidOrderIsCancelledAfterTheTimeout) {
    Functions().Clock().StartAt(1750000000);
    const std::string unpaid = Buy(), paid = Buy();
    ASSERT_EQ(Notify(paid, "pay-1").first, 200);
    // One second short of the timeout the order is still open; at exactly the timeout it is
    // cancelled, so the limit itself counts as expired.
    Functions().Clock().StartAt(1750000000 + Backend::CloudFunctions::kOrderTimeoutSeconds - 1);
    EXPECT_EQ(Status(unpaid), TransactionStatus::Create) << "not yet";
    Functions().Clock().StartAt(1750000000 + Backend::CloudFunctions::kOrderTimeoutSeconds);
    // No call but the lookups comes between the clock change and this answer, so reading an order
    // is enough to see it cancelled.
    EXPECT_EQ(Status(unpaid), TransactionStatus::Cancel);
    auto listed = As<GetAllPayTransactionResp>("GetAllPayTransaction", GetAllPayTransactionReq{user});
    ASSERT_TRUE(listed.transactions);
    // A cancelled order stays in the history. The unpaid one was bought first and is listed first.
    ASSERT_EQ(listed.transactions->size(), 2u);
    EXPECT_EQ(listed.transactions->at(0).status, TransactionStatus::Cancel);
    // A timed-out order answers Fail, unlike an open order without a receipt, which answers
    // ValidationFailed and can still be paid.
    EXPECT_EQ(As<VerifyTransactionResp>("VerifyPay", VerifyTransactionReq{unpaid, ""}).errorCode,
              ErrorCode::Fail);
    EXPECT_EQ(Notify(unpaid, "pay-2").first, 409) << "a payment after the timeout is refused";
    EXPECT_EQ(Status(unpaid), TransactionStatus::Cancel);
    // This order's receipt arrived in time but nothing had verified it until now; the timeout
    // applies to orders without a receipt.
    auto late = As<VerifyTransactionResp>("VerifyPay", VerifyTransactionReq{paid, ""});
    ASSERT_TRUE(late.IsSuccess()) << "a paid order is verified however late: " << late.errorMessage;
    EXPECT_EQ(late.transactionInfo->status, TransactionStatus::Pay);
}

TEST_F(Orders, BadNotificationsAndBodiesGetErrorsWhileTheServerServesOn) {
    const std::string url = standin.StartServer();
    httplib::Client c(url);
    const std::string id = Buy();
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // Each body is signed with the right key, so it passes the signature check and the status
    // reflects its content: 400 for a body that cannot be used, 404 for a well-formed one naming
    // no known order.
    const Case cases[] = {
        {"not JSON", "{paid", 400},
        {"no payment", ToJson(PayNotifyReq{id, "", "paid"}), 400},
        {"unknown result", ToJson(PayNotifyReq{id, "p", "refund"}), 400},
        {"wrong type", R"({"transactionId":1,"paymentId":"p","result":"paid"})", 400},
        {"unknown order", ToJson(PayNotifyReq{"nope", "p", "paid"}), 404},
    };
    for (const Case& k : cases) {
        httplib::Headers h{
            {kPayNotifySignHeader, PayNotifySignature(standin.Settings().payNotifyKey, k.body)}};
        auto r = c.Post(kPayNotifyPath, h, k.body, "application/json");
        // The client's result is empty when no response arrived, so it must be tested before the
        // status is read.
        ASSERT_TRUE(r) << k.name;
        EXPECT_EQ(r->status, k.status) << k.name;
    }
    // A valid body for a real order, but without the signature header: refused with 401, as with a
    // wrong key.
    auto unsigned_ = c.Post(kPayNotifyPath, ToJson(PayNotifyReq{id, "p", "paid"}), "application/json");
    ASSERT_TRUE(unsigned_);
    EXPECT_EQ(unsigned_->status, 401);
    EXPECT_EQ(Status(id), TransactionStatus::Create) << "nothing was recorded";
    // The outer JSON is valid and carries the request as a string inside it. Only that inner text
    // is wrong, with a word where `cents` needs a number.
    auto badCall = c.Post("/1.1/functions/BuyProduct2", {{"X-LC-Id", standin.Settings().app.AppId}},
                          R"({"jsonString":"{\"cents\":\"many\"}"})", "application/json");
    ASSERT_TRUE(badCall);
    EXPECT_EQ(badCall->status, 400);
    // Had one of the refused notifications for this order stored its payment "p", this different
    // payment would get 409.
    EXPECT_EQ(Notify(id, "pay-1").first, 200) << "and it still serves";
}

// The answer type has fields for both tokens, but they must reach the client empty while the
// openid is filled in. An empty login code is refused.
TEST_F(Orders, WeChatLoginDataKeepsTheTokens) {
    auto r = As<WeChatSdkDataResp>("GetWeChatSdkData", WeChatSdkDataReq{"code-1"});
    ASSERT_TRUE(r.IsSuccess());
    EXPECT_FALSE(r.openid.empty());
    EXPECT_TRUE(r.access_token.empty());
    EXPECT_TRUE(r.refresh_token.empty());
    EXPECT_EQ(As<WeChatSdkDataResp>("GetWeChatSdkData", WeChatSdkDataReq{""}).errorCode,
              ErrorCode::ValidationFailed);
}

} // namespace
