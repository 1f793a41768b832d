// The mall: who may pay (visitor, review mode, an account that cannot be checked), the cumulative
// charge in yuan and cents, and the grant with its hooks (order, a before hook appending, no
// rewards, a package missing from the table, a failing hook, an order granted once, an order
// whose delivery throws part-way and goes on from there).
#include <gtest/gtest.h>

#include "tests/game/features/payment/PaymentFixture.h"

namespace PaymentTest {
namespace {

using Game::Runtime::GetRewardEvent;
using Game::Runtime::Payments::OnBuyRewardEvent;

// Base of the mall tests. It records each announced total of the cumulative charge, so a test can
// check both the amount and how often it was sent.
class MallFront : public PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        Build();
        // The products must be loaded before any purchase, because the mall turns down what is not
        // on sale. Without them nothing below means anything, so the test stops here.
        ASSERT_TRUE(LoadProducts());
        // The handler holds its own share of the list, so the list stays alive for as long as the
        // handler does, whatever happens to the fixture's member.
        charges = std::make_shared<std::vector<int32_t>>();
        chargeEvents = architecture->RegisterEvent<Game::Runtime::CumulativeChargeEvent>(
            Lumo::Action<const Game::Runtime::CumulativeChargeEvent&>(
                [c = charges](const Game::Runtime::CumulativeChargeEvent& e) {
                    c->push_back(e.CumulativeCharge);
                }));
    }
    void TearDown() override {
        // Unregistered before the base class tears down what the registration belongs to.
        chargeEvents->Unregister();
        PaymentFixture::TearDown();
    }
    // Builds a delivery of 60 of item 1002. An empty order id stands for a grant that is no order,
    // and the mall treats the two differently: only an order is recorded as delivered, and a
    // failing hook stops only an order.
    static GetRewardEvent Reward(const std::string& packageId, std::string orderId = "") {
        GetRewardEvent e;
        e.PackageId = packageId;
        e.ProductId = "p" + packageId;
        e.RewardsInfos = {{1002, 60}};
        e.OrderId = std::move(orderId);
        return e;
    }

    std::shared_ptr<std::vector<int32_t>> charges;
    Lumo::Event::UnregisterPtr chargeEvents;
};

struct GateCase {
    const char* name;
    AuthSource account;
    bool reviewMode;
    bool queryFails;
    bool buys;
};

class Gate : public MallFront, public testing::WithParamInterface<GateCase> {};

TEST_P(Gate, OnlyABoundAccountOrAVisitorInReviewModePays) {
    const GateCase& c = GetParam();
    accountSource = c.account;
    Game::Runtime::StaticHelper::IsIOSCheck = c.reviewMode;
    // The refusal has to be in place before the purchase starts, since the account is queried as
    // its first step.
    if (c.queryFails)
        Serve<QueryUserResp>("QueryUser",
                             [](const std::string&) { return Refused<QueryUserResp>(ErrorCode::Fail); });
    // The expected message is announced before the call that logs it. The two texts tell an
    // account that was checked and turned down from one that could not be checked.
    if (!c.buys) TestSupport::ExpectLog(c.queryFails ? "cannot be checked" : "must be bound");
    MallSys().PayBuyProduct("648");
    // A fixed wait instead of waiting for a condition, because in the refused cases the point is
    // that no purchase follows.
    Engine::TestLoop::Frames(120);
    // The account is queried in every case, for a bound account and in review mode too.
    EXPECT_EQ(Calls("QueryUser"), 1);
    EXPECT_EQ(nlohmann::json::parse(LastCall("QueryUser")).value("userId", 0), kUser);
    EXPECT_EQ(Calls("BuyProduct2"), c.buys ? 1 : 0);
    EXPECT_EQ(Calls("GetAllPayTransaction"), c.buys ? 1 : 0) << "open orders resumed before paying";
}

TEST_F(MallFront, AVisitorInReviewModeHasItsPaidOpenOrderGrantedWhenItPays) {
    accountSource = AuthSource::Visitor;
    Game::Runtime::StaticHelper::IsIOSCheck = true;
    // The server already holds an order that is paid but not complete, as after a session that
    // ended before its delivery.
    orders["paid-before"] = Order("paid-before", TransactionStatus::Pay);
    MallSys().PayBuyProduct("648");
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return Calls("BuyProduct2") == 1; }, 300));
    // The old order is granted while the new purchase runs on, so its completion is awaited
    // separately and given more frames.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] { return orders["paid-before"].status == TransactionStatus::Complete; }, 600));
    EXPECT_TRUE(Mall().IsDelivered("paid-before"));
    // A second purchase in the same session must go through without asking for open orders again.
    MallSys().PayBuyProduct("648");
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return Calls("BuyProduct2") == 2; }, 300));
    EXPECT_EQ(Calls("GetAllPayTransaction"), 1) << "once a session";
}

// Review mode lets a visitor pay but does not replace the check: when the query fails, the
// purchase is refused in review mode as well.
INSTANTIATE_TEST_SUITE_P(Accounts, Gate,
                         testing::Values(GateCase{"Bound", AuthSource::TapTap, false, false, true},
                                         GateCase{"BoundInReview", AuthSource::WeChat, true, false, true},
                                         GateCase{"Visitor", AuthSource::Visitor, false, false, false},
                                         GateCase{"VisitorInReview", AuthSource::Visitor, true, false, true},
                                         GateCase{"QueryFails", AuthSource::TapTap, false, true, false},
                                         GateCase{"QueryFailsInReview", AuthSource::TapTap, true, true,
                                                  false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MallFront, AProductNotOnSaleIsNotBought) {
    // With its payout entry gone, the product counts as not on sale.
    Payments().Payouts.erase(Payments().Payouts.begin());
    TestSupport::ExpectLog("is not on sale");
    MallSys().PayBuyProduct("648");
    Engine::TestLoop::Frames(30);
    // The refusal comes before the account is even queried, so such a tap costs no request.
    EXPECT_EQ(Calls("QueryUser"), 0);
    EXPECT_EQ(Calls("BuyProduct2"), 0);
}

TEST_F(MallFront, TheChargeGrowsByWholeYuanAndTheCentsAreKeptBeside) {
    MallSys().OnPurchaseSuccess(Reward("648"));
    MallSys().OnPurchaseSuccess(Reward("99"));
    // Each price is cut to whole yuan before it is added: 6.48 gives 6 and 0.99 gives 0, so the
    // total stays 6 although the cents come to 747, more than seven yuan.
    EXPECT_EQ(*charges, (std::vector<int32_t>{6, 6})) << "99 cents add no yuan and still announce the total";
    EXPECT_EQ(Mall().CumulativeCharge(), 6);
    EXPECT_EQ(Mall().CumulativeChargeCents(), 747);
    // A charge given in yuan is added to the cents as well: 10 yuan are 1000 cents, so 747 becomes
    // 1747.
    Mall().AfterBuyUseRMB(10);
    EXPECT_EQ(Mall().CumulativeChargeCents(), 1747);
}

TEST_F(MallFront, HooksRunInOrderAndABeforeHookMayAddRewards) {
    std::vector<std::string> order;
    MallSys().RegisterGetRewardEvent(
        [&](GetRewardEvent& e) {
            order.push_back("before1");
            // The before hook receives the event by reference, and what it appends is granted
            // along with the order's own rewards.
            e.RewardsInfos.push_back({1001, 5});
        },
        [&](const OnBuyRewardEvent&) { order.push_back("after1"); });
    std::vector<OnBuyRewardEvent> seen;
    // Either half of a hook pair may be null; the mall passes over the missing one.
    MallSys().RegisterGetRewardEvent(nullptr, [&](const OnBuyRewardEvent& e) {
        order.push_back("after2");
        seen.push_back(e);
    });
    MallSys().OnPurchaseSuccess(Reward("600"));
    EXPECT_EQ(order, (std::vector<std::string>{"before1", "after1", "after2"}));
    EXPECT_EQ(Count(1001), 5);
    EXPECT_EQ(Count(1002), 30 + 30) << "the order's own rewards; the package's VIP experience is 0";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].GetRewardEvent.PackageId, "600");
    // The after hooks see the final list: the order's 1002 and the 1001 added by the before hook.
    EXPECT_EQ(seen[0].GetRewardsInfos.size(), 2u);
}

TEST_F(MallFront, NoRewardsAMissingRowAndAFailingHookStillGrant) {
    int afterRuns = 0;
    // These deliveries carry no order id, so a failing hook is logged and the grant goes on. With
    // an order id the same failure stops the delivery, as StoppedDelivery shows.
    MallSys().RegisterGetRewardEvent([](GetRewardEvent&) { throw std::runtime_error("broken feature"); },
                                     [](const OnBuyRewardEvent&) { throw std::runtime_error("broken too"); });
    MallSys().RegisterGetRewardEvent(nullptr, [&](const OnBuyRewardEvent&) { ++afterRuns; });
    TestSupport::ExpectLog("hook failed");
    GetRewardEvent none = Reward("648");
    none.RewardsInfos.clear();
    MallSys().OnPurchaseSuccess(none);
    EXPECT_EQ(Count(1006), 6) << "the VIP experience without rewards";
    EXPECT_EQ(Mall().CumulativeCharge(), 6);
    TestSupport::ExpectLog("is not in the MallItem table");
    MallSys().OnPurchaseSuccess(Reward("gone"));
    // The first delivery had its rewards cleared, so all 60 come from the package without a table
    // row.
    EXPECT_EQ(Count(1002), 60) << "the server's rewards of a package the table no longer has";
    // The second pair's hook ran for both deliveries, although the pair before it threw each time.
    EXPECT_EQ(afterRuns, 2);
}

TEST_F(MallFront, AnOrderIsGrantedOnce) {
    MallSys().OnPurchaseSuccess(Reward("648", "o1"));
    // Announced only after the first delivery, so the message has to come from the repeated one.
    TestSupport::ExpectLog("was granted before");
    MallSys().OnPurchaseSuccess(Reward("648", "o1"));
    EXPECT_EQ(Count(1002), 60);
    EXPECT_EQ(Mall().CumulativeCharge(), 6);
    EXPECT_TRUE(Mall().IsDelivered("o1"));
    // Same package and same rewards, but without an order id there is nothing to recognise it by,
    // so it is granted in full: 60 + 60.
    MallSys().OnPurchaseSuccess(Reward("648"));
    EXPECT_EQ(Count(1002), 120) << "a grant that is no order (a redeemed code) is not recorded";
}

// The points follow the order of a delivery: before hooks, then the items one by one, then the
// after hooks.
enum class ThrowAt { BeforeHook, SecondItem, FirstAfterHook, SecondAfterHook };

struct StoppedCase {
    const char* name;
    ThrowAt at;
    // This is 0 when the before hook throws, as nothing is granted until it has finished, and 60
    // at the later points, as item 1002 is the first one granted.
    int64_t yuanBaoKept; // in the bag after the throw
};

class StoppedDelivery : public MallFront, public testing::WithParamInterface<StoppedCase> {};

// A throw anywhere in an order's delivery leaves it unmarked and uncounted; the next delivery of
// the order goes on from where it stopped: what was granted, and the hooks that finished, are
// not done again, and the before hook's extra is the one decided the first time.
TEST_P(StoppedDelivery, TheNextDeliveryGoesOnWhereItStoppedAndGrantsNothingTwice) {
    const StoppedCase& c = GetParam();
    // The hooks hold this by reference, so clearing it later repairs them in place without
    // registering them again.
    bool faulty = true;
    int beforeRuns = 0, firstAfter = 0, secondAfter = 0;
    std::vector<size_t> reported;
    MallSys().RegisterGetRewardEvent(
        [&](GetRewardEvent& e) {
            // Counted before the throw, so runs that failed are included. The after hooks count
            // behind their throw and so record only the runs that finished.
            ++beforeRuns;
            if (faulty && c.at == ThrowAt::BeforeHook) throw std::runtime_error("before hook broken");
            // The amount tells which run it came from: 5 from the first, 10 from the second.
            // Repeating a before hook that had already finished would show up as a different
            // amount of 1001.
            e.RewardsInfos.push_back({1001, 5 * beforeRuns});
        },
        [&](const OnBuyRewardEvent&) {
            if (faulty && c.at == ThrowAt::FirstAfterHook) throw std::runtime_error("first hook broken");
            ++firstAfter;
        });
    MallSys().RegisterGetRewardEvent(nullptr, [&](const OnBuyRewardEvent& e) {
        if (faulty && c.at == ThrowAt::SecondAfterHook) throw std::runtime_error("second hook broken");
        ++secondAfter;
        reported.push_back(e.GetRewardsInfos.size());
    });
    // Kept in a variable because the same action has to be handed over again to unregister it.
    const Game::Runtime::ItemHelper::AddAction failingSilver(
        [](int32_t, int64_t, bool, std::vector<Game::Runtime::ItemExtend>*) {
            throw std::runtime_error("the bag is broken");
        });
    if (c.at == ThrowAt::SecondItem) Game::Runtime::ItemHelper::RegisterItemTypeAddAction(97, failingSilver);
    TestSupport::ExpectLog("stays open");

    // For an order the failure reaches the caller, which is how it learns that the order has to be
    // delivered again.
    EXPECT_ANY_THROW(MallSys().OnPurchaseSuccess(Reward("648", "o1")));
    EXPECT_FALSE(Mall().IsDelivered("o1"));
    // The charge is counted only once the whole delivery is through. Counting it earlier would add
    // the price again on the next attempt.
    EXPECT_EQ(Mall().CumulativeCharge(), 0);
    EXPECT_TRUE(charges->empty()) << "not counted";
    EXPECT_EQ(Count(1002), c.yuanBaoKept);

    faulty = false;
    // Removed before the second delivery so that it can succeed, and so that the shared registry
    // does not carry the failing action into later tests.
    if (c.at == ThrowAt::SecondItem)
        Game::Runtime::ItemHelper::UnRegisterItemTypeAddAction(97, failingSilver);
    MallSys().OnPurchaseSuccess(Reward("648", "o1"));
    EXPECT_TRUE(Mall().IsDelivered("o1"));
    EXPECT_EQ(Mall().CumulativeCharge(), 6);
    EXPECT_EQ(Count(1002), 60);
    // Only a before hook that threw is run again. It then adds 5 * 2 = 10, while in the other
    // cases the 5 of the first run is kept.
    const int before = c.at == ThrowAt::BeforeHook ? 2 : 1;
    EXPECT_EQ(beforeRuns, before);
    EXPECT_EQ(Count(1001), 5 * before) << "the extra of the run that finished, once";
    EXPECT_EQ(Count(1006), 6);
    EXPECT_EQ(firstAfter, 1);
    EXPECT_EQ(secondAfter, 1);
    // The three are 1002, the extra 1001 and the VIP experience 1006. Items granted by the stopped
    // delivery are included, though the second one did not grant them again.
    EXPECT_EQ(reported, std::vector<size_t>{3}) << "the hooks see everything the order granted";

    // A third delivery, now that the order is marked, must neither grant anything nor run a hook.
    TestSupport::ExpectLog("was granted before");
    MallSys().OnPurchaseSuccess(Reward("648", "o1"));
    EXPECT_EQ(Count(1002), 60);
    EXPECT_EQ(firstAfter, 1);
}

INSTANTIATE_TEST_SUITE_P(Throws, StoppedDelivery,
                         testing::Values(StoppedCase{"BeforeHook", ThrowAt::BeforeHook, 0},
                                         StoppedCase{"SecondItem", ThrowAt::SecondItem, 60},
                                         StoppedCase{"FirstAfterHook", ThrowAt::FirstAfterHook, 60},
                                         StoppedCase{"SecondAfterHook", ThrowAt::SecondAfterHook, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace PaymentTest
