// Card-pool draws: the guarantees, free draws, payment before drawing, merging and the task
// reports.
#include <gtest/gtest.h>

#include "game/features/shop/ShopCommands.h"
#include "tests/game/features/shop/ShopFixture.h"

namespace ShopTest {
namespace {

// Records what a draw announces: counters for the two success events, every failure event, and the
// rewards of the latest multi draw. The subscriptions are made after Build(), so events raised
// while building are not counted.
class DrawTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Build();
        results = CountEvents<SuccessMultipleLotteryEvent>();
        singles = CountEvents<SuccessSingleLotteryEvent>();
        registrations.push_back(
            architecture->RegisterEvent<FaildLotteryEvent>(Lumo::Action<const FaildLotteryEvent&>(
                [this](const FaildLotteryEvent& e) { failures.push_back(e); })));
        // Each event replaces the list, so after several draws lastRewards holds the last one
        // alone.
        registrations.push_back(architecture->RegisterEvent<SuccessMultipleLotteryEvent>(
            Lumo::Action<const SuccessMultipleLotteryEvent&>(
                [this](const SuccessMultipleLotteryEvent& e) { lastRewards = e.Rewards; })));
    }
    // MultipleLottery takes just the box. The number of draws is state kept in the rules, so it
    // has to be set first.
    void Multi(LotteryType type, cfg::CardPoolType box = cfg::CardPoolType::EquipPool) {
        Rules().SetLotteryStatus(static_cast<int32_t>(type));
        Rules().MultipleLottery(box);
    }

    std::shared_ptr<int> results, singles;
    std::vector<FaildLotteryEvent> failures;
    std::vector<ItemExtend> lastRewards;
};

// The draw sizes run in one loop on one shop. The thousand draw expects neither an SR nor an SSR,
// so the guarantees of the smaller sizes must not carry over to it.
TEST_F(DrawTest, TheGuaranteesOfTheMultiDraws) {
    struct Case {
        LotteryType type;
        int32_t draws;
        int64_t sr, ssr;
    };
    // Pool 11 draws only R swords: the guarantee alone brings the better ones.
    for (const Case c :
         {Case{LotteryType::TenLottery, 10, 1, 0}, Case{LotteryType::HunderdLottery, 100, 0, 2},
          Case{LotteryType::ThousandLottery, 1000, 0, 0}}) {
        SCOPED_TRACE(c.draws);
        // Exactly the price, one ticket per draw: a count of 0 afterwards shows that the full
        // price was taken.
        SetCount(kTicket, c.draws);
        Multi(c.type);
        EXPECT_EQ(Sum(lastRewards, kSwordSR), c.sr);
        EXPECT_EQ(Sum(lastRewards, kSwordSSR), c.ssr);
        // A guaranteed item takes the place of a drawn one and is not added on top: 10 draws give
        // 9 R and 1 SR, 100 give 98 R and 2 SSR.
        EXPECT_EQ(Sum(lastRewards, kSwordR), c.draws - c.sr - c.ssr);
        EXPECT_EQ(Count(kTicket), 0);
        ASSERT_FALSE(tasks.empty());
        // The reports pile up over the rounds, so the last one belongs to this round.
        EXPECT_EQ(tasks.back().ConType, 5);
        EXPECT_EQ(tasks.back().Value, c.draws);
    }
    EXPECT_EQ(*results, 3);
}

// The one ticket pays for the first draw and the second finds 0. The failure event carries the
// config of the missing item, here the ticket.
TEST_F(DrawTest, ASingleDrawHasNoGuaranteeAndAShortCostDrawsNothing) {
    SetCount(kTicket, 1);
    Rules().SingleLottery(cfg::CardPoolType::EquipPool, false);
    EXPECT_EQ(*singles, 1);
    EXPECT_EQ(Count(kSwordR), 1);
    EXPECT_EQ(Count(kTicket), 0);
    Rules().SingleLottery(cfg::CardPoolType::EquipPool, false);
    ASSERT_EQ(failures.size(), 1u);
    ASSERT_NE(failures[0].ItemCfg, nullptr);
    EXPECT_EQ(failures[0].ItemCfg->ID, kTicket);
    EXPECT_EQ(Count(kSwordR), 1) << "nothing drawn";
    EXPECT_EQ(*singles, 1);
}

// The first draw uses up the free count of 1. The second finds 0 and must leave no trace: no item,
// no success event, no task report and no count of -1.
TEST_F(DrawTest, TwoQuickFreeDrawsGiveOne) {
    Rules().SingleLottery(cfg::CardPoolType::EquipPool, true);
    Rules().SingleLottery(cfg::CardPoolType::EquipPool, true);
    EXPECT_EQ(Count(kSwordR), 1);
    EXPECT_EQ(Shop().EquipFreeLotteryNum(), 0) << "never below 0";
    EXPECT_EQ(*singles, 1);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].ConType, 5);
    EXPECT_EQ(tasks[0].Value, 1);
    EXPECT_TRUE(tasks[0].IsSaveData);
    EXPECT_FALSE(tasks[0].IsJudgeMaxNum);
    EXPECT_EQ(Shop().HeroFreeLotteryNum(), 1) << "the other boxes keep theirs";
}

TEST_F(DrawTest, AMultiDrawPaysFirstAndReportsEvenWhenThePoolHoldsTheCostItem) {
    // The manual box draws tickets, its own cost item.
    SetCount(kTicket, 10);
    // The count goes 10 - 10 = 0 by the payment, then + 9 by the rewards. The tenth reward was
    // turned into the SR item, which is the one kJiangHuLing below.
    Multi(LotteryType::TenLottery, cfg::CardPoolType::CheatsPool);
    EXPECT_EQ(*results, 1) << "the result is announced";
    EXPECT_EQ(Count(kTicket), 9) << "paid 10, drew 10 back, one of them made the guaranteed SR";
    EXPECT_EQ(Count(kJiangHuLing), 1);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].ConType, 7);
    EXPECT_EQ(tasks[0].Value, 10);
}

// One ticket short of 100 refuses the whole draw. It is not cut down to the 99 that could be paid,
// and no task progress is reported.
TEST_F(DrawTest, AMultiDrawThatCannotPayDrawsNothingAndSaysSo) {
    SetCount(kTicket, 99);
    Multi(LotteryType::HunderdLottery);
    EXPECT_EQ(*results, 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(Count(kTicket), 99);
    EXPECT_EQ(Count(kSwordR), 0);
    EXPECT_TRUE(tasks.empty());
}

TEST_F(DrawTest, EqualItemsMergeAndTheHeroBoxReportsItsOwnTask) {
    SetCount(kTicket, 100);
    Multi(LotteryType::HunderdLottery, cfg::CardPoolType::HeroPool);
    ASSERT_EQ(lastRewards.size(), 1u) << "one entry for the hundred iron";
    // Merging adds the numbers up: a hundred rewards of 1 become one entry of 100, so no draw is
    // lost with its duplicate entry.
    EXPECT_EQ(lastRewards[0].Num, 100);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].ConType, 6);
    EXPECT_EQ(tasks[0].Value, 100);
    EXPECT_EQ(ShopSystem::GetTaskConTypeByPoolType(cfg::CardPoolType::CheatsPool), 7);
    // A pool value without a task of its own gives 0 and does not fall back to another box's task.
    EXPECT_EQ(ShopSystem::GetTaskConTypeByPoolType(static_cast<cfg::CardPoolType>(5)), 0);
}

TEST_F(DrawTest, TheRateTableListsEachPoolAtTheLowestLevelUsingIt) {
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    // Each pair is a level and a pool id: pool 11 from level 0, pool 12 from level 2. A level that
    // goes on using the pool before it gets no pair, so gaps between the levels are normal.
    EXPECT_EQ(Rules().GetAllCardPoolCfgByType(cfg::CardPoolType::EquipPool), (Pairs{{0, 11}, {2, 12}}));
    EXPECT_EQ(Rules().GetAllCardPoolCfgByType(cfg::CardPoolType::HeroPool), (Pairs{{0, 21}}));
    EXPECT_TRUE(Rules().GetAllCardPoolCfgByType(static_cast<cfg::CardPoolType>(9)).empty());
}

// The draw size outlives a single draw, so leaving the shop has to put it back to ten. Otherwise
// the next visit would begin with the size chosen last.
TEST_F(DrawTest, TheCommandsSetAndResetTheDrawSize) {
    ChangeLotteryTypeCommand change;
    change.Type = 2;
    architecture->SendCommand(std::move(change));
    EXPECT_EQ(Rules().GetLotteryType(), LotteryType::ThousandLottery);
    // Counting starts after the change command, so the 1 below stands for the reset alone.
    auto resets = CountEvents<LotteryTypeChangeEvent>();
    architecture->SendCommand(ExitShopCommand{});
    EXPECT_EQ(Rules().GetLotteryType(), LotteryType::TenLottery);
    EXPECT_EQ(*resets, 1);
}

} // namespace
} // namespace ShopTest
