/*
 * Buys the daily child packs and the all-in-one pack and checks the grants, the list of bought
 * children, the events and the saved record. A purchase ends in an event from which the gift
 * system marks the child as bought, so cases run a few frames between a command and its checks.
 * That list then governs the rest: it refuses a second purchase, withdraws the all-in-one and is
 * emptied when the day changes.
 */
#include <gtest/gtest.h>

#include "tests/game/features/activities/offers/HomeOffersFixture.h"

namespace HomeOffersTest {
namespace {

class EverydayGiftTest : public HomeOffersFixture {
protected:
    void BuyChild(int32_t id) {
        BuyChildGiftCommand c;
        c.childId = id;
        Send(std::move(c));
    }
};

TEST_F(EverydayGiftTest, AFreshRecordSavesItsDayAtOnceAndKeepsItsNames) {
    Build();
    EXPECT_NEAR(Record<EverydyGiftModelData>().LastLoginTime, kMonday10, 60);
    EXPECT_TRUE(Gift().AlreadyBuyChildGift().empty());
    // These names are what the archive on disk holds, so renaming one would cut the record off
    // from archives already written.
    EXPECT_EQ(Keys(Record<EverydyGiftModelData>()),
              (std::vector<std::string>{"LastLoginTime", "AlreadyBuyChildGift"}));
    EXPECT_TRUE(HomeNeighbours::EverydayGiftLeftToday());
}

TEST_F(EverydayGiftTest, AChildBoughtThroughTheMallIsMarkedAndWithdrawsTheAllInOne) {
    Build();
    SetCount(kToken, 0);
    SetCount(kVip, 0);
    BuyChild(1);
    Engine::TestLoop::Frames(2);
    // Idle silver is 0 without the idle income; the Common entry grants its configured count.
    EXPECT_EQ(CountOf(kToken), 7);
    // The VIP experience comes from the reward row of package 4002, not from the child's own
    // entries.
    EXPECT_EQ(CountOf(kVip), 60);
    EXPECT_EQ(Gift().AlreadyBuyChildGift(), std::vector<int32_t>{1});
    EXPECT_EQ(giftBuys, 1);
    ASSERT_EQ(shown.size(), 1u);
    BuyChild(1);               // bought today: nothing
    Send(BuyAllGiftCommand{}); // something bought today: nothing
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(shown.size(), 1u);
    BuyChild(2);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ((Gift().AlreadyBuyChildGift()), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(HomeNeighbours::EverydayGiftLeftToday()) << "all bought: the home button hides";
    // Marks kept only in memory would be lost here and let the player buy again on the same day.
    Restart();
    EXPECT_EQ((Gift().AlreadyBuyChildGift()), (std::vector<int32_t>{1, 2}));
}

TEST_F(EverydayGiftTest, TheAllInOneMarksEveryChildWhileNothingWasBought) {
    Build();
    SetCount(kIngot, 0);
    Send(BuyAllGiftCommand{});
    Engine::TestLoop::Frames(2);
    // The 90 come from the all-in-one's own content; the children's entries are not added up.
    EXPECT_EQ(CountOf(kIngot), 90);
    EXPECT_EQ((Gift().AlreadyBuyChildGift()), (std::vector<int32_t>{1, 2}));
}

TEST_F(EverydayGiftTest, MidnightEmptiesTheListWithinFiveSeconds) {
    Build();
    BuyChild(2);
    Engine::TestLoop::Frames(2);
    // Running 5.5 seconds from here covers a five-second check and still ends before midnight, so
    // no reset may come.
    SetNow(Local(2026, 12, 28, 23, 59, 50));
    Engine::TestLoop::Seconds(5.5);
    EXPECT_EQ(giftResets, 0);
    SetNow(Local(2026, 12, 29, 0, 0, 1));
    Engine::TestLoop::Seconds(5.5);
    EXPECT_EQ(giftResets, 1);
    EXPECT_TRUE(Gift().AlreadyBuyChildGift().empty());
    EXPECT_TRUE(Record<EverydyGiftModelData>().AlreadyBuyChildGift.empty());
    EXPECT_NEAR(Record<EverydyGiftModelData>().LastLoginTime, Local(2026, 12, 29, 0, 0, 1), 60);
}

TEST_F(EverydayGiftTest, APurchaseGrantingNothingStillMarksTheChild) {
    Build();
    // Handed straight to the system without any rewards: the mark must be set, while no purchase
    // event or popup follows.
    Payments::OnBuyRewardEvent e;
    e.GetRewardEvent.PackageId = "4003";
    GiftSystem().OnBuyResEvent(e);
    EXPECT_EQ(Gift().AlreadyBuyChildGift(), std::vector<int32_t>{2});
    EXPECT_EQ(giftBuys, 0);
    EXPECT_TRUE(shown.empty());
    e.GetRewardEvent.PackageId = "9001"; // another feature's package
    GiftSystem().OnBuyResEvent(e);
    EXPECT_EQ(Gift().AlreadyBuyChildGift(), std::vector<int32_t>{2});
}

// The counts are the commerce tables' rule: silver scaled by idle minutes, other items as set.
TEST_F(EverydayGiftTest, EntryCountsFollowTheirSellType) {
    Build();
    const auto& child = *Gift().GiftCfg->ChildGiftContent_Index.at(1);
    // 25 a minute over the entry's Time of 60 gives 1500.
    EXPECT_EQ(child.ChildGift[0].GrantedCount(25), 25 * 60);
    EXPECT_EQ(child.ChildGift[1].GrantedCount(25), 7) << "Common grants its count";
    // Same sell type and Time as the silver entry, but with ingots, so only the item decides the
    // result.
    cfg::ChildGiftItem ingots;
    ingots.GiftContent.Id = kIngot;
    ingots.SellType = cfg::ShopResType::NeedChangeReward;
    ingots.Time = 60;
    EXPECT_EQ(ingots.GrantedCount(25), 0) << "only silver scales";
}

} // namespace
} // namespace HomeOffersTest
