/*
 * Drives the activity hall through its commands and purchases, then checks item counts, the model
 * and the events that reach the fixture. A case begins with Build(), acts through Send or Mall(),
 * and reads the outcome from Count, Model(), System() and lists such as draws and failures. Those
 * lists grow through a case, so a check either expects the running size or follows a clear. Cases
 * about days and time windows move the clock with SetNow or Advance before they act again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/features/activities/ActivityFixture.h"

namespace ActivityTest {
namespace {

class ActivitySystemTest : public ActivityFixture {
protected:
    // Adds up Num rather than counting entries, so entries of 2 and 1 for the same id give 3.
    static int64_t Drawn(const std::vector<ItemExtend>& rewards, int32_t id) {
        int64_t n = 0;
        for (const ItemExtend& r : rewards)
            if (r.ID == id) n += r.Num;
        return n;
    }
    // Takes the quality from the item table; an id without a row there adds nothing.
    static int64_t DrawnOfQuality(const std::vector<ItemExtend>& rewards, cfg::TypeQuality quality) {
        int64_t n = 0;
        for (const ItemExtend& r : rewards)
            if (const ItemCfg* c = ItemHelper::GetItemCfg(r.ID); c && c->Quality == quality) n += r.Num;
        return n;
    }
};

TEST_F(ActivitySystemTest, NoonStaminaIsGrantedOnceInsideItsWindow) {
    Build();
    SetCount(kTiLi, 0);
    Send<ReceiveNoonEnergyCommand>();
    EXPECT_EQ(Count(kTiLi), 0) << "10:00 is outside the window";
    SetNow(Local(2026, 12, 28, 12, 30));
    Send<ReceiveNoonEnergyCommand>();
    Send<ReceiveNoonEnergyCommand>(); // a double tap
    // One grant is 50, so a second tap that also paid would leave 100.
    EXPECT_EQ(Count(kTiLi), 50);
    EXPECT_EQ(stamina.size(), 1u);
    EXPECT_TRUE(Model().Data().IsReceivedNoonEnergy);
    // The clock still stands at 12:30, inside the window, so it is the received mark that closes
    // the claim.
    EXPECT_FALSE(Model().IsCanReceiveNoonEnergy());
}

// A fixed seed; every SSR result, guaranteed ones included, is the chosen target.
TEST_F(ActivitySystemTest, DrawsKeepTheirGuaranteeAndTurnEverySSRIntoTheTarget) {
    struct Case {
        LotteryType type;
        int32_t draws;
        cfg::TypeQuality guaranteed;
        // Least number of results of the guaranteed quality. For SR a better SSR result counts
        // too.
        int64_t atLeast;
    } cases[] = {{LotteryType::TenLottery, 10, cfg::TypeQuality::SR, 1},
                 {LotteryType::HunderdLottery, 100, cfg::TypeQuality::SSR, 2}};
    Build();
    // A built hall has kHeroSSR as its target. Moving it to kHeroSSR2 first means that any
    // kHeroSSR among the results would show a draw that ignored the choice.
    ReplaceSSRItemCommand target;
    target.Id = kHeroSSR2;
    Send(target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draws);
        // Each round expects exactly one draw event, so the event of the round before must go
        // first.
        draws.clear();
        // Enough for the hundred-draw as well, so neither round can fail on its price.
        SetCount(kHeroToken, 1000);
        SelectLotteryTypeCommand size;
        size.Type = c.type;
        Send(size);
        Send<WishingMutipleLotteryCommand>();
        ASSERT_EQ(draws.size(), 1u);
        int64_t total = 0;
        for (const ItemExtend& r : draws[0].Rewards)
            total += r.Num;
        // Compares the sum of Num, not the number of entries, so it holds even where equal results
        // share one entry.
        EXPECT_EQ(total, c.draws);
        EXPECT_EQ(Drawn(draws[0].Rewards, kHeroSSR), 0) << "no SSR but the target";
        // The SR guarantee is met by SR or anything better, hence the sum of both. The SSR
        // guarantee is met by the target alone, since the check above has ruled out the other SSR
        // hero.
        if (c.guaranteed == cfg::TypeQuality::SR)
            EXPECT_GE(DrawnOfQuality(draws[0].Rewards, cfg::TypeQuality::SR) +
                          DrawnOfQuality(draws[0].Rewards, cfg::TypeQuality::SSR),
                      c.atLeast);
        else
            EXPECT_GE(Drawn(draws[0].Rewards, kHeroSSR2), c.atLeast);
    }
    // A single paid draw: one result.
    draws.clear();
    // With a free draw left, the single command would go through the ad. At zero it takes the paid
    // path and answers at once. The size is still a hundred from the last round, yet one result is
    // expected.
    Model().CurrWishingBox().FreeNum = 0;
    Send<WishingSingleLotteryCommand>();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Rewards.size(), 1u);
    EXPECT_EQ(tasks.back().ConType, static_cast<int32_t>(cfg::Tasks::TaskConType::ExtractionRole));
    EXPECT_EQ(tasks.back().Value, 1);
}

TEST_F(ActivitySystemTest, TheFirstTenPriceHoldsUntilTheDaysDiscountedTenDrawIsUsed) {
    Build();
    SetCount(kHeroToken, 7); // the first-ten price is 8, the normal one 10
    Send<WishingMutipleLotteryCommand>();
    ASSERT_EQ(failures.size(), 1u);
    ASSERT_NE(failures[0].Item, nullptr);
    EXPECT_EQ(failures[0].Item->Num, 8);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(Count(kHeroToken), 7) << "nothing spent";
    // 18 is exactly the two prices together: 18 - 8 leaves 10, then 10 - 10 leaves 0, so each
    // balance below tells which price was taken.
    SetCount(kHeroToken, 18);
    Send<WishingMutipleLotteryCommand>();
    EXPECT_EQ(Count(kHeroToken), 10);
    // The discount is spent by the draw that was paid, not by the failed try before it; otherwise
    // this draw would have cost 10.
    EXPECT_EQ(Model().CurrWishingBox().UseYuanBaoTenLotteryNum, 0);
    Send<WishingMutipleLotteryCommand>();
    EXPECT_EQ(Count(kHeroToken), 0) << "then the normal price";
    EXPECT_EQ(draws.size(), 2u);
    // Nothing is left to spend, and the failure now names 10 instead of 8 because the discounted
    // draw is gone.
    Send<WishingMutipleLotteryCommand>();
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[1].Item->Num, 10);
}

// The ad's answer decides: paid out, the free draw is made once; closed early, nothing is drawn and
// the hall hears a failure without a cost; answered after a second tap, the second finds none left.
TEST_F(ActivitySystemTest, TheFreeDrawIsMadeOnceWhenTheAdPaysOut) {
    Build();
    ad->succeed = false;
    Send<WishingSingleLotteryCommand>();
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !failures.empty(); }, 60));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].Item, nullptr);
    // An ad closed early must leave the free draw in place, or the player would lose it for
    // nothing.
    EXPECT_EQ(Model().CurrWishingBox().FreeNum, 1);
    EXPECT_TRUE(draws.empty());

    ad->succeed = true;
    Send<WishingSingleLotteryCommand>();
    Send<WishingSingleLotteryCommand>(); // a second tap before the first ad answered
    // The list still holds the failure of the ad closed early, so a size of 2 means that the
    // second tap has been answered as well.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return failures.size() == 2; }, 60));
    EXPECT_EQ(draws.size(), 1u);
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_EQ(Model().CurrWishingBox().FreeNum, 0);
    EXPECT_FALSE(Model().IsCanReceiveFreeWishHerBox());
    // One ad closed early plus one for each of the two taps: the second tap still found a free
    // draw, as it is spent on the ad's answer and not on the tap.
    EXPECT_EQ(ad->shown, 3);
}

TEST_F(ActivitySystemTest, ChoosingTheCurrentTargetChangesNothing) {
    Build();
    ReplaceSSRItemCommand same;
    same.Id = kHeroSSR;
    Send(same);
    EXPECT_TRUE(targets.empty());
    ReplaceSSRItemCommand other;
    other.Id = kHeroSSR2;
    Send(other);
    EXPECT_EQ(targets.size(), 1u);
    EXPECT_EQ(Model().CurrWishingBox().TargetSSRId, kHeroSSR2);
}

// The n-th claim of a stage takes the n-th reward whatever the date; beyond the list nothing is
// granted and nothing is read past it.
TEST_F(ActivitySystemTest, LoginRewardsGoInClaimOrderAndStopAtTheEndOfTheList) {
    Build();
    SetCount(kCoin1, 0);
    // Running totals of the entries 10, 20, 30 and 40.
    const int64_t expected[] = {10, 30, 60, 100};
    for (int day = 0; day < 4; ++day) {
        SCOPED_TRACE(day);
        Send<ReceiveLoginRewardsCommand>();
        Send<ReceiveLoginRewardsCommand>(); // once a day
        EXPECT_EQ(Count(kCoin1), expected[day]);
        // 86400 seconds is one day. After the second claim two days pass, and the next claim must
        // still take the third entry: 30 + 30 = 60.
        Advance(day == 1 ? 2 * 86400 : 86400); // a day skipped after the second claim
        Poll();
    }
    EXPECT_EQ(logins.size(), 4u);
    EXPECT_EQ(logins.back().Rewards.at(0).Num, 40) << "the 4th claim takes the 4th entry";
    // A new day has begun, so it is the end of the list and not the daily limit that refuses this
    // claim.
    Send<ReceiveLoginRewardsCommand>();
    EXPECT_EQ(logins.size(), 4u);
    EXPECT_EQ(Count(kCoin1), 100);
    EXPECT_EQ(Model().CurrTreasureExchange().AlreadyReceiveRewardNum, 4);
    EXPECT_FALSE(Model().TreasureExchangheTodayRewardIsReceive());
}

TEST_F(ActivitySystemTest, AnExchangeStopsAtItsLimitAndNeedsItsPrice) {
    Build();
    SetCount(kCoin1, 120);
    TreasureExchangeCommand cmd;
    cmd.Id = 1;
    // Three tries give two exchanges: 120 - 2 * 50 leaves 20 coins, with 5 goods for each
    // exchange.
    for (int i = 0; i < 3; ++i)
        Send(cmd);
    EXPECT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(Count(kCoin1), 20);
    EXPECT_EQ(Count(kGoods), 10);
    EXPECT_EQ(Model().Data().ExchangeTreasures.at(1).AlreadyExchangeNum, 2);
    cmd.Id = 2;
    // The second good costs 20, so 19 is one coin short.
    SetCount(kCoin1, 19);
    Send(cmd);
    EXPECT_EQ(exchanges.size(), 2u) << "short of the price";
    EXPECT_EQ(Model().GetCurrTreasuresList().size(), 2u) << "only the current stage's goods";
}

// Tiers are in cents: 6.50 is reached at 6.50, though the whole-yuan total says 6.
TEST_F(ActivitySystemTest, AnAccumulativeTierIsReachedAtItsFullAmountAndClaimedOnce) {
    Build();
    SetCount(kYuanBao, 0);
    // 600 cents reach tier 1 but not tier 2. Adding 49 makes 649, one cent short of 650, while the
    // whole-yuan amount stays at 6.
    Mall().AfterBuyCents(600);
    EXPECT_TRUE(System().IsCanReceiveAccumulativeRewards(1));
    EXPECT_FALSE(System().IsCanReceiveAccumulativeRewards(2));
    Mall().AfterBuyCents(49);
    EXPECT_EQ(Model().CurrRechargeAmount(), 6);
    EXPECT_FALSE(System().IsCanReceiveAccumulativeRewards(2));
    Mall().AfterBuyCents(1);
    EXPECT_TRUE(System().IsCanReceiveAccumulativeRewards(2));
    ReceiveAccumulativeRechargeRewardCommand cmd;
    cmd.Id = 1;
    Send(cmd);
    // The second claim of the same tier must add nothing, so the count stays at one reward of 60.
    Send(cmd);
    EXPECT_EQ(Count(kYuanBao), 60);
    EXPECT_TRUE(System().HaveCanReceiveAccumulativeRewards()) << "tier 2 still waits";
    cmd.Id = 2;
    Send(cmd);
    EXPECT_FALSE(System().HaveCanReceiveAccumulativeRewards());
}

// A day with recharges counts once; claiming the last reward restarts the cycle at once, and a
// recharge later that day counts nothing.
TEST_F(ActivitySystemTest, SustainedDaysCountOnceADayAndTheCycleRestarts) {
    Build();
    SetCount(kYuanBao, 0);
    // Three purchases on one day raise the day count by one.
    for (int i = 0; i < 3; ++i)
        Mall().AfterBuyCents(600);
    EXPECT_EQ(Model().Data().SustainRechargeDays, 1);
    ReceiveSustainRechargeRewardsCommand cmd;
    cmd.Id = 2;
    Send(cmd);
    EXPECT_EQ(Count(kGoods), 0) << "day 2 not reached";
    // Two days forward leaves a day without a recharge in between.
    Advance(2 * 86400);
    Mall().AfterBuyCents(600);
    EXPECT_EQ(Model().Data().SustainRechargeDays, 2) << "days need not follow each other";
    EXPECT_TRUE(System().HaveCanReceiveSustainRewards());
    // Day 1's reward can still be claimed after day 2 is reached, and the repeated claim pays
    // nothing more than the first 50.
    cmd.Id = 1;
    Send(cmd);
    Send(cmd);
    EXPECT_EQ(Count(kYuanBao), 50);
    cmd.Id = 2;
    Send(cmd);
    EXPECT_EQ(Count(kGoods), 5);
    EXPECT_EQ(Model().Data().SustainRechargeDays, 0);
    // The restart clears the received marks along with the day count, so the first reward can be
    // earned again.
    EXPECT_FALSE(Model().Data().SustainRewards.at(1).IsReceived);
    // The clock has not moved since the recharge that counted as day 2, so this is still the same
    // day.
    Mall().AfterBuyCents(600);
    EXPECT_EQ(Model().Data().SustainRechargeDays, 0) << "the day was counted already";
}

} // namespace
} // namespace ActivityTest
