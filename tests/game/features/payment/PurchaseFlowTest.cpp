// The purchase flow on a fake backend: the product list, an order paid through WeChat Pay, the
// verification schedule, code 12, the recovery of open orders by status and one loop per order.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "startup/loader/Loader.h"
#include "tests/game/features/payment/PaymentFixture.h"

namespace PaymentTest {
namespace {

using Lumo::Game::IAP::ClientTransaction;

// Takes a purchase from the product list through the order, the host's pay answer, verification,
// reward and completion, and checks each stop on the way. The tests steer the backend through
// `orders`, `verifyAnswer` and replaced answers, then read call counts, reward events, item counts
// and the mall's delivery record. Build comes first in each of them. A bought order needs the list
// loaded, then StartPurchase, then HostAnswersWeChat to begin verification, while the recovery
// tests can put an order into `orders` directly and call RecoverUnfinishTransaction. Work runs
// over frames, so the checks follow a Drain, a FramesUntil or a fixed number of frames.
class PurchaseFlow : public PaymentFixture {};

TEST_F(PurchaseFlow, ProductsStayOnSaleInTheOrderReceivedAndAFailureKeepsTheList) {
    Build();
    ASSERT_TRUE(LoadProducts());
    ASSERT_EQ(Payments().Payouts.size(), 3u);
    // The first and last entries pin the received order, in which p648 stands before the cheaper
    // p600. The cost is in whole currency units, so 648 cents reads as 6.48.
    EXPECT_EQ(Payments().Payouts[0].productId, "p648");
    EXPECT_EQ(Payments().Payouts[2].productId, "p600");
    EXPECT_FLOAT_EQ(Payments().Payouts[0].cost, 6.48f);
    // Replaces the answer that the first load used, so the same request now fails. The three
    // products must survive this, since a failed refresh may not empty a list that is already on
    // sale.
    Serve<GetAllProductsResp>(
        "GetAllProducts", [](const std::string&) { return Refused<GetAllProductsResp>(ErrorCode::Fail); });
    TestSupport::ExpectLog("the product list is not available");
    EXPECT_FALSE(LoadProducts());
    EXPECT_EQ(Payments().Payouts.size(), 3u);
}

// A headless start asks again by the loader's retries; a list that never loads gives the start
// up, naming it, instead of waiting for the time cap.
class ProductListAtStart : public PurchaseFlow {
protected:
    // Runs the start's product step against a list that fails `failures` times.
    void Ask(int failures) {
        Build();
        // Set before the answer is installed, because the handler reads the counter on another
        // thread as soon as a request arrives.
        failuresLeft = failures;
        Serve<GetAllProductsResp>("GetAllProducts", [this](const std::string&) {
            // The test is made on the value before the decrement. With 2 failures the counter
            // reads 2, 1, 0, so two asks are refused and the third gets the list. It may go below
            // zero afterwards, which still counts as success.
            if (failuresLeft-- > 0) return Refused<GetAllProductsResp>(ErrorCode::Fail);
            GetAllProductsResp r;
            // A single product, so a Payouts size of 1 proves that the list came from this answer
            // and not from the fixture's three products.
            r.infos = std::vector<ProductInfo>{{"p648", "", "648", "", 648}};
            return r;
        });
        Lumo::Game::Loader::Services loader;
        // Turns on the loader's own retries with their default settings, so nobody has to press a
        // retry button.
        loader.autoRetry.emplace();
        // Only records the reason. The start's task does not complete after giving up, so this
        // text is the second way out of the wait below.
        loader.giveUp = [this](const std::string& why) { gaveUp = why; };
        Lumo::Game::Loader::SetServices(std::move(loader));
        TestSupport::ExpectLog("the product list is not available");
        Game::Runtime::RegisterPayments(true);
        const double began = Engine::Time::UnscaledTime();
        // The task is kept in a field because the tests ask after Ask has returned whether it
        // completed.
        start = Game::Runtime::UpdateProductsUntilLoaded();
        // Ends on either outcome. The cap of 1800 frames is 30 seconds at 60 frames a second, well
        // past the 10 seconds checked next, so a slow start fails on that limit and not on the
        // cap.
        Engine::TestLoop::FramesUntil([&] { return start.IsCompleted() || !gaveUp.empty(); }, 60 * 30);
        EXPECT_LT(Engine::Time::UnscaledTime() - began, 10) << "within the loader's retries";
    }
    std::atomic<int> failuresLeft{0}; // answered on the transport's thread
    std::string gaveUp;
    Engine::Task<void> start;
};

TEST_F(ProductListAtStart, AListThatFailsTwiceLoadsOnTheThirdAsk) {
    Ask(2);
    EXPECT_TRUE(start.IsCompleted());
    EXPECT_EQ(Calls("GetAllProducts"), 3);
    EXPECT_EQ(Payments().Payouts.size(), 1u);
    EXPECT_TRUE(gaveUp.empty());
}

TEST_F(ProductListAtStart, AListThatNeverLoadsGivesTheStartUp) {
    // More failures than the loader ever asks for, so no ask succeeds. The four calls are the
    // first ask and its three retries.
    Ask(1000);
    EXPECT_FALSE(start.IsCompleted());
    EXPECT_EQ(Calls("GetAllProducts"), 4);
    EXPECT_EQ(gaveUp, "the product list still cannot be loaded after 3 retries");
}

TEST_F(PurchaseFlow, APaidOrderIsVerifiedRewardedOnceTrackedAndCompleted) {
    Build();
    ASSERT_TRUE(LoadProducts());
    StartPurchase();
    // Takes the newest call to the host. Its argument count is asserted before the indexed reads,
    // which depend on position.
    auto args = HostCalls("wechatPay").back();
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(std::get<std::string>(args[2]), "order-1") << "the prepay id is the order";
    EXPECT_EQ(std::get<std::string>(args[6]), "WeChatSDKManager");
    EXPECT_EQ(std::get<std::string>(args[7]), "WeChatPayCallback");
    auto buy = FromJson<BuyProductReq2>(LastCall("BuyProduct2"));
    EXPECT_EQ(buy.cents, 648);
    EXPECT_EQ(buy.rewards, "1002,60");
    EXPECT_EQ(buy.channel, PayChannel::WeChatPay);
    EXPECT_EQ(buy.gameId, "wxtest");
    // extraInfo is JSON text inside the JSON request, so it is parsed a second time. Comparing the
    // parsed values keeps the order of the keys out of the check.
    EXPECT_EQ(nlohmann::json::parse(buy.extraInfo),
              (nlohmann::json{{"openId", "open-1"}, {"apiType", "app"}}));
    ASSERT_EQ(statusEvents.size(), 1u) << "the order's creation";
    // Until this answer the order only exists; the host's "0" is what sends it on to verification.
    HostAnswersWeChat("0");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].OrderId, "order-1");
    // The 60 comes from the order's reward text "1002,60". The 6 of item 1006 is not in that text
    // and is added by the package.
    EXPECT_EQ(Count(1002), 60);
    EXPECT_EQ(Count(1006), 6) << "the package's VIP experience";
    EXPECT_EQ(Calls("CompletePay"), 1);
    EXPECT_EQ(orders["order-1"].status, TransactionStatus::Complete);
    EXPECT_TRUE(Mall().IsDelivered("order-1"));
}

TEST_F(PurchaseFlow, APriceThatDiffersFromTheListBuysNothing) {
    Build();
    ASSERT_TRUE(LoadProducts());
    TestSupport::ExpectLog("on sale");
    // The caller's 600 cents contradict the listed 648 for p648. The purchase has to stop before
    // the backend is asked, so neither an order nor a status event may appear.
    Payments().PurchaseOffer(kUser, "p648", "648", "1002,60", 600);
    // Calls cross to another thread, so a zero count proves something only after some frames have
    // passed.
    Engine::TestLoop::Frames(30);
    EXPECT_EQ(Calls("BuyProduct2"), 0);
    EXPECT_TRUE(statusEvents.empty());
}

// Waits run on real time: a paused game (time scale 0) verifies on the same schedule.
class Retries : public PurchaseFlow, public testing::WithParamInterface<float> {};

TEST_P(Retries, ElevenVerifyCallsWithTheScheduleBetweenThem) {
    Build();
    ASSERT_TRUE(LoadProducts());
    StartPurchase();
    // Every verification is refused from here on, which makes the loop run through its whole
    // schedule.
    verifyAnswer = ErrorCode::Fail;
    TestSupport::ExpectLog("not verified");
    Engine::Time::SetTimeScale(GetParam());
    HostAnswersWeChat("0");
    std::vector<double> at;
    // Waits for each call in turn and notes its time. The cap of 12000 frames is 200 seconds at 60
    // frames a second, which leaves room for the longest wait of 112 seconds.
    for (int n = 1; n <= 11; ++n) {
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return Calls("VerifyPay") >= n; }, 200 * 60)) << n;
        at.push_back(Engine::TimeNow(Engine::DelayType::Realtime));
    }
    // Ten waits lie between eleven calls, 463 seconds in total.
    const std::array<int, 10> waits{2, 5, 8, 16, 32, 48, 64, 80, 96, 112};
    // A call is seen on the frame its request reaches the transport, which may be the frame after
    // the one that sent it (the transport runs on another thread): one frame of slack each way.
    const double frame = Engine::TestLoop::FrameTime();
    for (size_t i = 0; i < waits.size(); ++i) {
        // The lower bound gives half a frame beyond the one frame of slack, for rounding. At 60
        // frames a second a wait of 2 seconds passes from 1.975 up to just under 3 seconds.
        EXPECT_GE(at[i + 1] - at[i], waits[i] - 1.5 * frame) << "after call " << i + 1;
        EXPECT_LT(at[i + 1] - at[i], waits[i] + 1.0) << "after call " << i + 1;
    }
    // More than twice the longest wait, so a further call on the same schedule would show up.
    Engine::TestLoop::Seconds(300);
    EXPECT_EQ(Calls("VerifyPay"), 11) << "no twelfth call";
    EXPECT_EQ(Calls("DoReward"), 0);
    // The time scale is shared by the whole process, so it is put back for the tests that follow.
    Engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, Retries, testing::Values(1.0f, 0.0f));

TEST_F(PurchaseFlow, APaymentOfAnotherOrderEndsTheLoopWithNothingGranted) {
    Build();
    ASSERT_TRUE(LoadProducts());
    StartPurchase();
    // Unlike a plain Fail, this answer is final: the purchase is dropped by the provider and
    // nothing is granted.
    verifyAnswer = ErrorCode::PaymentAlreadyHandleInOtherTrans;
    TestSupport::ExpectLog("belongs to another order");
    HostAnswersWeChat("0");
    Engine::TestLoop::Frames(60);
    EXPECT_EQ(Calls("VerifyPay"), 1);
    EXPECT_EQ(Calls("DoReward"), 0);
    EXPECT_TRUE(rewards.empty());
    // Provider returns a more general type, and the held purchase is read through AppPayProvider.
    // The cast gives null for another kind of provider, hence the assertion before its use.
    auto* wechat = dynamic_cast<Lumo::Game::IAP::Internal::AppPayProvider*>(
        Payments().GetManager()->Provider(PayChannel::WeChatPay));
    ASSERT_NE(wechat, nullptr);
    EXPECT_EQ(wechat->Current(), nullptr) << "the provider dropped its purchase";
    EXPECT_EQ(Payments().Pending().size(), 1u) << "kept out of a second verification this run";
}

// One row of the recovery table: the status the backend lists, whether the ledger has the order,
// then the expected numbers of verify calls, reward calls, grants and completion calls.
struct RecoveryCase {
    const char* name;
    TransactionStatus status;
    bool delivered; // the ledger already holds the order
    int verify, doReward, grants, complete;
};

class Recovery : public PurchaseFlow, public testing::WithParamInterface<RecoveryCase> {};

TEST_P(Recovery, EachOpenOrderGoesOnFromItsStatus) {
    const RecoveryCase& c = GetParam();
    Build();
    orders["o1"] = Order("o1", c.status);
    // The order names no pay channel, so the Create row also shows that recovery can verify
    // without one.
    orders["o1"].channel = PayChannel::None;
    if (c.delivered) Mall().MarkDelivered("o1");
    if (c.delivered) TestSupport::ExpectLog("delivered before");
    Payments().RecoverUnfinishTransaction(kUser);
    // The backend sees the call before the game has its answer: wait for the answer itself, which
    // the lockstep frames hand over a fixed number of frames later, before waiting on the orders.
    Engine::TestLoop::Frames(10);
    ASSERT_EQ(Calls("GetAllPayTransaction"), 1);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Calls("VerifyPay"), c.verify);
    EXPECT_EQ(Calls("DoReward"), c.doReward);
    EXPECT_EQ(static_cast<int>(rewards.size()), c.grants);
    // Each grant brings 60 of item 1002, so a grant without items, or items without a reward
    // event, fails here.
    EXPECT_EQ(Count(1002), 60 * c.grants);
    EXPECT_EQ(Calls("CompletePay"), c.complete);
    // A grant must leave a delivery record and an earlier record must stay. A cancelled order ends
    // with neither.
    EXPECT_EQ(Mall().IsDelivered("o1"), c.grants > 0 || c.delivered);
}

// The later the status, the fewer steps remain: Create runs all four, Pay skips verification and
// SendReward skips the reward call too. The ledger then decides the grant: a delivered SendReward
// order only needs completing, while an undelivered Complete order is granted but not completed
// again.
INSTANTIATE_TEST_SUITE_P(
    Statuses, Recovery,
    testing::Values(RecoveryCase{"Create", TransactionStatus::Create, false, 1, 1, 1, 1},
                    RecoveryCase{"Pay", TransactionStatus::Pay, false, 0, 1, 1, 1},
                    RecoveryCase{"SendRewardNotDelivered", TransactionStatus::SendReward, false, 0, 0, 1, 1},
                    RecoveryCase{"SendRewardDelivered", TransactionStatus::SendReward, true, 0, 0, 0, 1},
                    // Completed by another copy of the account's archive, which the cloud did not keep.
                    RecoveryCase{"CompleteNotDelivered", TransactionStatus::Complete, false, 0, 0, 1, 0},
                    RecoveryCase{"CompleteDelivered", TransactionStatus::Complete, true, 0, 0, 0, 0},
                    RecoveryCase{"Cancel", TransactionStatus::Cancel, false, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurchaseFlow, ARepeatedPayResultAndTheRecoveryShareOneLoop) {
    Build();
    ASSERT_TRUE(LoadProducts());
    StartPurchase();
    verifyAnswer = ErrorCode::Fail;
    TestSupport::ExpectLog("not verified");
    HostAnswersWeChat("0");
    // After this first refusal the loop sleeps for 2 seconds. The repeated pay result and the
    // recovery below must both arrive within that pause.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return Calls("VerifyPay") == 1; }, 120));
    HostAnswersWeChat("0"); // the provider still holds the purchase: handed to verification again
    Payments().RecoverUnfinishTransaction(kUser);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return Calls("GetAllPayTransaction") == 1; }, 120));
    // The backend has seen the list request, but its answer still has to reach the game. These
    // frames also give a wrongly started second loop time to show itself.
    Engine::TestLoop::Frames(30);
    EXPECT_EQ(Payments().Pending().size(), 1u);
    // Changed before the first retry is due, so that retry succeeds and the total stays at two
    // calls.
    verifyAnswer = ErrorCode::Success;
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Calls("VerifyPay"), 2) << "one loop: its first call and its one retry";
    EXPECT_EQ(Calls("DoReward"), 1);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(PurchaseFlow, WithoutASavedGrantOnDiskTheOrderIsNotCompleted) {
    Build();
    // This ledger answers false for any order id, and its task reports false as well. The grant
    // still goes out, but without a confirmed save the order may not be closed.
    Payments().SetLedger(
        {[](const std::string&) { return false; }, []() -> Engine::Task<bool> { co_return false; }});
    orders["o1"] = Order("o1", TransactionStatus::Pay);
    TestSupport::ExpectLog("not saved yet");
    Payments().RecoverUnfinishTransaction(kUser);
    Engine::TestLoop::Frames(120);
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(Calls("CompletePay"), 0);
    // The reward call moved the order on from Pay. It stops here, a status from which a later
    // recovery can continue.
    EXPECT_EQ(orders["o1"].status, TransactionStatus::SendReward);
}

TEST_F(PurchaseFlow, TwoOverlappingPurchasesAreBothVerifiedAndGranted) {
    Build();
    ASSERT_TRUE(LoadProducts());
    StartPurchase();
    // A second purchase before the first one's answer: the first goes to verification as paid.
    StartPurchase("600", 600, "1002,30");
    // No host answer has been given yet, so the first order completes only because the second
    // purchase pushed it into verification.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] { return orders["order-1"].status == TransactionStatus::Complete; }, 600));
    // The first loop must be over before the provider is read, since its clean-up is the step that
    // could wrongly clear the second purchase.
    ASSERT_TRUE(Drain()) << "the first order's loop has ended";
    auto* wechat = dynamic_cast<Lumo::Game::IAP::Internal::AppPayProvider*>(
        Payments().GetManager()->Provider(PayChannel::WeChatPay));
    ASSERT_NE(wechat, nullptr);
    ASSERT_NE(wechat->Current(), nullptr) << "the first order's end keeps the second purchase";
    EXPECT_EQ(wechat->Current()->transactionId, "order-2");
    HostAnswersWeChat("0");
    ASSERT_TRUE(Drain());
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(orders["order-2"].status, TransactionStatus::Complete);
    // 60 from the first order and 30 from the second.
    EXPECT_EQ(Count(1002), 90);
    EXPECT_EQ(wechat->Current(), nullptr);
}

TEST_F(PurchaseFlow, AGrantThatThrowsLeavesTheOrderOpenUncountedForTheNextStart) {
    Build();
    ASSERT_TRUE(LoadProducts());
    // Kept in a named variable because the same action is handed over again to unregister it.
    const Game::Runtime::ItemHelper::AddAction failing(
        [](int32_t, int64_t, bool, std::vector<Game::Runtime::ItemExtend>*) {
            throw std::runtime_error("the bag is broken");
        });
    Game::Runtime::ItemHelper::RegisterItemTypeAddAction(98, failing);
    TestSupport::ExpectLog("the bag is broken");
    StartPurchase();
    HostAnswersWeChat("0");
    // The backend reaches this status through the reward call, before the game has handed out the
    // items. The 60 frames after it let the grant throw and let any wrong completion call arrive.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] { return orders["order-1"].status == TransactionStatus::SendReward; }, 600));
    Engine::TestLoop::Frames(60);
    EXPECT_EQ(Calls("CompletePay"), 0);
    EXPECT_EQ(orders["order-1"].status, TransactionStatus::SendReward);
    EXPECT_FALSE(Mall().IsDelivered("order-1")) << "not recorded as delivered";
    EXPECT_EQ(Mall().CumulativeCharge(), 0) << "not counted";
    EXPECT_EQ(Payments().Pending().size(), 1u) << "not tried again this run";

    // The next start, with the bag working again, grants it once.
    Game::Runtime::ItemHelper::UnRegisterItemTypeAddAction(98, failing);
    // Initialize stands for the next start. The order stayed pending for the rest of the earlier
    // run, and the same recovery call now takes it up.
    Payments().Initialize(std::to_string(kUser), "open-1");
    Payments().RecoverUnfinishTransaction(kUser);
    Engine::TestLoop::Frames(10);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(orders["order-1"].status, TransactionStatus::Complete);
    EXPECT_TRUE(Mall().IsDelivered("order-1"));
    // The order of 648 cents counts as 6, and only once, although its grant was attempted twice.
    EXPECT_EQ(Mall().CumulativeCharge(), 6);
    EXPECT_EQ(Count(1002), 60);
}

// A hook of a paid package that throws after the items were granted: the order stays open,
// unmarked and uncounted; the next start runs the hook again and grants the items not again.
TEST_F(PurchaseFlow, AHookThatThrowsLeavesTheOrderOpenAndTheNextStartGrantsTheRestOnce) {
    Build();
    ASSERT_TRUE(LoadProducts());
    bool broken = true;
    int unlocked = 0;
    MallSys().RegisterGetRewardEvent(nullptr, [&](const Game::Runtime::Payments::OnBuyRewardEvent& e) {
        // Rewards of other packages pass by untouched, so only the tested package can throw or be
        // counted.
        if (e.GetRewardEvent.PackageId != "648") return;
        if (broken) throw std::runtime_error("the fund is broken");
        ++unlocked;
    });
    TestSupport::ExpectLog("the fund is broken");
    StartPurchase();
    HostAnswersWeChat("0");
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] { return orders["order-1"].status == TransactionStatus::SendReward; }, 600));
    Engine::TestLoop::Frames(60);
    EXPECT_EQ(Calls("CompletePay"), 0);
    EXPECT_FALSE(Mall().IsDelivered("order-1"));
    EXPECT_EQ(Mall().CumulativeCharge(), 0);
    EXPECT_EQ(Count(1002), 60) << "granted before the hook threw";
    EXPECT_EQ(unlocked, 0);

    // The hook holds this flag by reference, so the registered hook works from now on without
    // being registered again.
    broken = false;
    Payments().Initialize(std::to_string(kUser), "open-1");
    Payments().RecoverUnfinishTransaction(kUser);
    Engine::TestLoop::Frames(10);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(orders["order-1"].status, TransactionStatus::Complete);
    EXPECT_TRUE(Mall().IsDelivered("order-1"));
    EXPECT_EQ(Mall().CumulativeCharge(), 6);
    // The count stays at 60 across both runs, so the second one skips the items and still runs the
    // hook, which raises `unlocked` to 1.
    EXPECT_EQ(Count(1002), 60) << "not granted twice";
    EXPECT_EQ(Count(1006), 6);
    EXPECT_EQ(unlocked, 1);
}

TEST_F(PurchaseFlow, TheRecoveryLeavesFinishedOrdersAloneAndKeepsTheCurrentPurchase) {
    Build();
    ASSERT_TRUE(LoadProducts());
    StartPurchase();
    // Finished orders the backend still lists, the completed one delivered in this archive.
    orders["old-complete"] = Order("old-complete", TransactionStatus::Complete);
    orders["old-cancel"] = Order("old-cancel", TransactionStatus::Cancel);
    // Without this record the completed order would be granted again, as the CompleteNotDelivered
    // row of the recovery table expects, and the reward count below would be 2.
    Mall().MarkDelivered("old-complete");
    Payments().RecoverUnfinishTransaction(kUser);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return Calls("GetAllPayTransaction") == 1; }, 120));
    Engine::TestLoop::Frames(30);
    // The absence of this log line shows that the finished order was not sent through completion
    // once more.
    EXPECT_FALSE(TestSupport::LogCapture::Contains(Engine::LogLevel::Info, "order old-complete complete"));
    auto* wechat = dynamic_cast<Lumo::Game::IAP::Internal::AppPayProvider*>(
        Payments().GetManager()->Provider(PayChannel::WeChatPay));
    // The pay answer below finds its order through the purchase the provider holds, so recovery
    // must not have cleared it.
    ASSERT_NE(wechat->Current(), nullptr);
    HostAnswersWeChat("0");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(orders["order-1"].status, TransactionStatus::Complete);
}

} // namespace
} // namespace PaymentTest
