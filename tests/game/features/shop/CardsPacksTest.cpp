// Cards and resource packs bought through the mall stand-in: the card ends and rewards, the
// seven-day ad-free card, doubling, the silver pack, other packages, failed payments and
// orders delivered twice.
#include <gtest/gtest.h>

#include "tests/game/features/shop/ShopFixture.h"

namespace ShopTest {
namespace {

class CardsPacksTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Build();
    }
    // The purchase day's midnight plus 30 days.
    static double ThirtyDaysFromMidnightOf(double unix) {
        // Dropping the time of day before adding the days gives purchases made on one day the same
        // end.
        return TimeUtil::DateTimeToUnixTime(
            TimeUtil::ToZeroOfTheDay(TimeUtil::ToLocalDateTime(unix)).AddDays(30));
    }
};

TEST_F(CardsPacksTest, MonthCardsBoughtAtTheStartAndTheEndOfADayEndTogether) {
    const double midnight = NextLocalMidnight(clock);
    // One minute after midnight and one minute before the next, nearly a whole day apart but on
    // the same date.
    for (const double at : {midnight + 60, midnight + 86400 - 60}) {
        SetNow(at);
        // While the card is held, the same call would take the daily reward, so the flag is
        // cleared to make the second call a purchase.
        Shop().IsHaveMonthCard = false;
        Rules().BuyMonthCard();
        EXPECT_TRUE(Shop().IsHaveMonthCard);
        EXPECT_DOUBLE_EQ(Shop().MonthCardEndTime, ThirtyDaysFromMidnightOf(midnight + 60)) << at - midnight;
    }
    // 10 at the start plus two times 300 makes 610.
    EXPECT_EQ(Shop().VipExp, 10 + 2 * 300) << "each purchase grants the package's VIP experience";
}

TEST_F(CardsPacksTest, TheCardRewardIsTakenOnceADayFromThePurchaseDayOn) {
    auto bought = CountEvents<SuccessBuyCardEvent>();
    // BuyMonthCard acts by state: the first press buys, the second takes today's reward, and the
    // third finds it taken. Only the first two send the event.
    Rules().BuyMonthCard();
    EXPECT_EQ(Count(kYuanBao), 0) << "the month card package itself gives only VIP experience";
    Rules().BuyMonthCard();
    EXPECT_EQ(Count(kYuanBao), 100) << "today's reward at once";
    EXPECT_TRUE(Shop().IsReceiveMonthCardTodayRewards());
    Rules().BuyMonthCard();
    EXPECT_EQ(Count(kYuanBao), 100) << "a second press does nothing";
    EXPECT_EQ(*bought, 2) << "the purchase and the reward";
    // The permanent card: its package's 500, then the daily 50.
    Rules().BuyPermanentCard();
    EXPECT_TRUE(Shop().IsHavePermanentCard);
    // 100 from the month card plus the package's 500; the next press adds the daily 50.
    EXPECT_EQ(Count(kYuanBao), 600);
    Rules().BuyPermanentCard();
    EXPECT_EQ(Count(kYuanBao), 650);
    // A day later one status update clears both cards' flags, so the rewards can be taken again.
    Advance(86400);
    EXPECT_TRUE(Shop().UpdateShopStatus());
    EXPECT_FALSE(Shop().IsReceiveMonthCardTodayRewards());
    EXPECT_FALSE(Shop().IsReceivePermanentCardRewards());
}

TEST_F(CardsPacksTest, TheDailyCheckEndsAMonthCardAndClearsTheNewDaysFlagTogether) {
    Rules().BuyMonthCard();
    Rules().BuyMonthCard();
    // Ten seconds past the end is also a new day, so a single update has both things to do.
    SetNow(Shop().MonthCardEndTime + 10);
    EXPECT_TRUE(Shop().UpdateShopStatus());
    EXPECT_FALSE(Shop().IsHaveMonthCard);
    EXPECT_FALSE(Shop().IsReceiveMonthCardTodayRewards());
}

TEST_F(CardsPacksTest, TwoSevenDayCardsRunFourteenDaysAndTheThresholdEndsThePurchases) {
    const DateTime start = TimeUtil::LocalNow();
    Rules().BuyFreeAd();
    Rules().BuyFreeAd();
    EXPECT_EQ(Shop().SevenDayFreeAdCount, 2);
    EXPECT_TRUE(Shop().IsHaveSevenDayFreeAdCard);
    // The second card is added to the end of the first, 7 plus 7 days. The tolerance of 0.001 days
    // is about 86 seconds.
    EXPECT_NEAR((Shop().SevenDayFreeAdEndTime - start).TotalDays(), 14, 0.001);
    Rules().BuyFreeAd();
    EXPECT_EQ(Shop().SevenDayFreeAdCount, 3);
    // The third card reached the threshold, so a further press must not even create an order.
    const size_t orders = pay->orders.size();
    Rules().BuyFreeAd();
    EXPECT_EQ(pay->orders.size(), orders) << "no payment past the threshold";
    // An ended card runs seven days from the next purchase's moment.
    Shop().SevenDayFreeAdCount = 0;
    // With an end three days ago, adding to the old end would leave 4 days; the 7 expected show
    // that it counts from now.
    Shop().SevenDayFreeAdEndTime = TimeUtil::LocalNow().AddDays(-3);
    Rules().BuyFreeAd();
    EXPECT_NEAR((Shop().SevenDayFreeAdEndTime - TimeUtil::LocalNow()).TotalDays(), 7, 0.001);
}

TEST_F(CardsPacksTest, TheAdFreeTimeText) {
    EXPECT_EQ(Rules().GetSevenDayFreeAdTime(), "0天0时0分");
    Shop().IsHaveSevenDayFreeAdCard = true;
    // The extra half second keeps the seconds from dropping to 3 if a moment passes or a fraction
    // is lost.
    Shop().SevenDayFreeAdEndTime = TimeUtil::LocalNow().AddSeconds(86400 + 2 * 3600 + 3 * 60 + 4 + 0.5);
    EXPECT_EQ(Rules().GetSevenDayFreeAdTime(), "1天2时3分4");
    // The flag is still set here, so the zero text comes from the end time having passed.
    Shop().SevenDayFreeAdEndTime = TimeUtil::LocalNow().AddSeconds(-1);
    EXPECT_EQ(Rules().GetSevenDayFreeAdTime(), "0天0时0分");
}

TEST_F(CardsPacksTest, PacksDoubleOnlyTheFirstCommonPurchase) {
    struct Case {
        int32_t pack;
        int64_t firstYuanBao, secondYuanBao;
    };
    // Pack 1 pays 60 and doubles the first time, 120 and then 60, while pack 3 pays 10 both times.
    for (const Case c : {Case{1, 120, 60}, Case{3, 10, 10}}) {
        SCOPED_TRACE(c.pack);
        SetCount(kYuanBao, 0);
        const int32_t vip = Shop().VipExp;
        Rules().BuyRes(c.pack);
        EXPECT_EQ(Count(kYuanBao), c.firstYuanBao);
        EXPECT_TRUE(Shop().AllShopRes()[c.pack].IsAlreadyBuy);
        Rules().BuyRes(c.pack);
        EXPECT_EQ(Count(kYuanBao), c.firstYuanBao + c.secondYuanBao);
        if (c.pack == 1) {
            // Two purchases at 60 each; a doubled first one would have made it 180.
            EXPECT_EQ(Shop().VipExp, vip + 120) << "VIP experience is never doubled";
        }
    }
}

TEST_F(CardsPacksTest, TheSilverPackPaysTheIdleRateWhateverThePackageLists) {
    Rules().BuyRes(2);
    EXPECT_EQ(Idle().GetCurGJSYWithoutBuff(), 1500);
    // 1500 times 120, worked out from the idle rate and not read from the package's list.
    EXPECT_EQ(Count(kSilver), 180'000);
    EXPECT_EQ(Count(kYuanBao), 1) << "the other rewards as configured";
}

TEST_F(CardsPacksTest, OtherPackagesPassEveryHookUntouched) {
    // Goes straight to the mall with a package that is not the shop's: its own reward arrives, but
    // no card, pack mark or popup follows.
    mall->PayBuyProduct("other.pkg");
    EXPECT_EQ(Count(kYuanBao), 1);
    EXPECT_FALSE(Shop().IsHaveMonthCard);
    EXPECT_FALSE(Shop().IsHavePermanentCard);
    EXPECT_EQ(Shop().SevenDayFreeAdCount, 0);
    for (const auto& [id, entry] : Shop().AllShopRes())
        EXPECT_FALSE(entry.IsAlreadyBuy) << id;
    EXPECT_TRUE(popups.empty());
}

TEST_F(CardsPacksTest, AFailedOrCancelledPaymentCallsNoHook) {
    // One result for each of the two purchases below, so both ways a payment can end without
    // success are covered.
    pay->codes = {Engine::PayCode::Canceled, Engine::PayCode::Failed};
    Rules().BuyRes(1);
    Rules().BuyMonthCard();
    EXPECT_EQ(Count(kYuanBao), 0);
    EXPECT_FALSE(Shop().AllShopRes()[1].IsAlreadyBuy);
    EXPECT_FALSE(Shop().IsHaveMonthCard);
    EXPECT_EQ(Shop().VipExp, 10);
}

// The stand-in keeps its orders for the session only; the mall's own ledger, which a restart
// keeps, is the payment system's.
TEST_F(CardsPacksTest, AnOrderDeliveredAgainGrantsNothing) {
    GetRewardEvent e;
    e.PackageId = "res.plain";
    e.RewardsInfos = {{kYuanBao, 10}};
    // The order id is what marks a repeat: the second delivery of the same event returns false and
    // the count stays at 10.
    e.OrderId = "order-1";
    EXPECT_TRUE(mall->Deliver(e));
    EXPECT_FALSE(mall->Deliver(e));
    EXPECT_EQ(Count(kYuanBao), 10);
}

TEST_F(CardsPacksTest, APackBoughtInStoreReviewModeAndDeliveredAfterItDoublesAndIsMarked) {
    StaticHelper::IsIOSCheck = true;
    GetRewardEvent e;
    e.PackageId = "res.review";
    e.RewardsInfos = {{kYuanBao, 20}};
    e.OrderId = "review-1";
    // The mode is a static flag, so turning it off here also keeps it from reaching other tests.
    StaticHelper::IsIOSCheck = false; // recovered after the mode ended
    EXPECT_TRUE(mall->Deliver(e));
    // The 20 listed in the event are doubled as a first purchase.
    EXPECT_EQ(Count(kYuanBao), 40);
    EXPECT_TRUE(Shop().AllShopRes()[4].IsAlreadyBuy);
}

TEST_F(CardsPacksTest, APacksPopupTellsThePageOnceItCloses) {
    std::vector<SuccessBuyResEvent> bought;
    // Kept in the fixture's registrations; the handler writes to the local list, which must
    // outlive each event sent.
    registrations.push_back(architecture->RegisterEvent<SuccessBuyResEvent>(
        Lumo::Action<const SuccessBuyResEvent&>([&](const SuccessBuyResEvent& e) { bought.push_back(e); })));
    Rules().BuyRes(1);
    ASSERT_EQ(popups.size(), 1u);
    // The popup shows the doubled amount as one sum, 2 times 60.
    EXPECT_EQ(Sum(popups[0], kYuanBao), 120);
    EXPECT_TRUE(bought.empty()) << "not before the close";
    // The close is run by hand, which shows that this step and not the purchase sends the event to
    // the page.
    closeActions[0]();
    ASSERT_EQ(bought.size(), 1u);
    ASSERT_NE(bought[0].ShopResData, nullptr);
    EXPECT_EQ(bought[0].ShopResData->Id, 1);
    EXPECT_TRUE(bought[0].ShopResData->IsAlreadyBuy);
}

} // namespace
} // namespace ShopTest
