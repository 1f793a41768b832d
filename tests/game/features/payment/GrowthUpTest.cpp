// The growth fund's rules: levels unlocking on progress, claims, the tiers offered in turn and
// bought through the mall's hook, the saved record across starts, and the home button's rule.
#include <gtest/gtest.h>

#include "game/features/home/HomeNeighbours.h"
#include "tests/game/features/payment/GrowthFundFixture.h"

namespace PayViewsTest {
namespace {

using cfg::GUOrderType;
// The two tracks keep their purchases and claims apart. In these tests ids 1 to 5 are levels of
// the main track, and 101 and 102 are levels of the elite track.
constexpr GUOrderType kMain = GUOrderType::HolyFireToken;
constexpr GUOrderType kElite = GUOrderType::EliteToken;
// A claimed reward goes back to kTip as well, so this state alone does not tell locked from
// claimed. Tests that need the difference also read NoPayItemIsGet or PayItemIsGet.
constexpr GuItemType kTip = GuItemType::CanShowTip;
constexpr GuItemType kGet = GuItemType::CanGetReward;

TEST_F(GrowthFundTest, PassingChaptersMakesTheReachedFreeRewardsClaimable) {
    StartFund(1);
    EXPECT_EQ(State(kMain, 1).NoPayItemType, kGet) << "a level at chapter 0 is reached from the start";
    EXPECT_EQ(State(kMain, 1).PayItemType, kTip) << "nothing bought: no paid reward, not even chapter 0's";
    EXPECT_EQ(State(kMain, 2).NoPayItemType, kTip);
    // Counting starts after StartFund, so events raised by the start itself are left out.
    auto canGet = Count<GrowthUpCanGetEvent>();

    // The highest chapter is the one being played, and the one below it is the last passed: 6 here
    // means 5 passed, which GetMaxPassChapter confirms below.
    Chapters().SetHighestChapter(6); // chapter 5 passed
    EXPECT_GE(*canGet, 1);
    struct Case {
        int32_t id;
        GuItemType free, paid;
    };
    // Levels 2 and 3 stand at chapters 3 and 5 and are reached with 5 passed. Levels 4 and 5 stand
    // at 8 and 12 and are not. The paid side stays at kTip in all four, because progress without a
    // purchase unlocks nothing there.
    for (const Case c :
         {Case{2, kGet, kTip}, Case{3, kGet, kTip}, Case{4, kTip, kTip}, Case{5, kTip, kTip}}) {
        EXPECT_EQ(State(kMain, c.id).NoPayItemType, c.free) << c.id;
        EXPECT_EQ(State(kMain, c.id).PayItemType, c.paid) << c.id;
    }
    EXPECT_TRUE(fund->IsHolyFireTokenCanGetReward(kMain));
    EXPECT_EQ(fund->GetMaxPassChapter(kMain), 5);
}

TEST_F(GrowthFundTest, AChapterZeroPaidRewardIsLockedUntilTheFundIsBought) {
    // An older save holds the chapter-0 level's paid reward as claimable.
    GrowthUpItem saved;
    saved.NoPayItemType = kGet;
    saved.PayItemType = kGet;
    // The record has to be filled before StartFund, since the start is what reads it and works the
    // states out again.
    record.GrowththUpItemDic.insert({1, saved});
    StartFund(1);
    EXPECT_EQ(State(kMain, 1).PayItemType, kTip);
    const cfg::GrowthUpCfg& level = Level(1);
    // An assertion that stops the test, because the lines below index the first paid item.
    ASSERT_FALSE(level.PayItems.empty());
    // The amount is compared with what was owned before the click, so the check does not depend on
    // what the bag holds after a start.
    const int64_t before = Owned(level.PayItems[0].Id);
    int tips = 0;
    ItemHelper::OpenItemTips =
        Lumo::Action<const ItemCfg*>(std::function<void(const ItemCfg*)>([&](const ItemCfg*) { ++tips; }));
    fund->OnClickPayItem(level, level.PayItems[0]);
    EXPECT_EQ(tips, 1) << "the click only shows the item";
    EXPECT_EQ(Owned(level.PayItems[0].Id), before) << "nothing granted";
    EXPECT_FALSE(State(kMain, 1).PayItemIsGet);
}

TEST_F(GrowthFundTest, AFreeClaimGrantsOnceAndAClickOnALockedPaidRewardOnlyShowsTips) {
    // With chapter 5 passed, level 2 at chapter 3 is reached: its free reward can be claimed,
    // while its paid one still waits for a purchase.
    StartFund(6);
    std::vector<int32_t> tips;
    ItemHelper::OpenItemTips = Lumo::Action<const ItemCfg*>(std::function<void(const ItemCfg*)>(
        [&](const ItemCfg* item) { tips.push_back(item ? item->ID : 0); }));
    auto refresh = Count<RefreshGrowthUpItemEvent>();
    auto home = Count<RefreshGiftRechargeEvent>();
    auto canGet = Count<GrowthUpCanGetEvent>();
    const cfg::GrowthUpCfg& level = Level(2);

    fund->OnClickNoPayItem(level, level.FreeItem[0]);
    EXPECT_EQ(Owned(1001), 30);
    EXPECT_TRUE(State(kMain, 2).NoPayItemIsGet);
    // Claiming takes the state back to kTip, which is why the second click below shows the item
    // instead of granting it again.
    EXPECT_EQ(State(kMain, 2).NoPayItemType, kTip);
    EXPECT_EQ(shownRewards.size(), 1u);
    EXPECT_EQ(*refresh, 1);
    EXPECT_EQ(*home, 1);
    // The event goes out on a claim too, not only when something new unlocks, so a listener must
    // look up the state again and not take it as good news.
    EXPECT_EQ(*canGet, 1);

    fund->OnClickNoPayItem(level, level.FreeItem[0]);
    // The second paid item is clicked on purpose: the tip must name the very item clicked, 1004,
    // and not the first of the list.
    fund->OnClickPayItem(level, level.PayItems[1]);
    EXPECT_EQ(Owned(1001), 30) << "claimed once";
    EXPECT_EQ(Owned(1004), 0) << "not bought";
    EXPECT_EQ(tips, (std::vector<int32_t>{1001, 1004}));
    // Still the one refresh from the claim. Neither click that only showed a tip changed any
    // state, so neither announced one.
    EXPECT_EQ(*refresh, 1);
}

TEST_F(GrowthFundTest, TiersAreOfferedInTurnAndABoughtTierUnlocksEveryReachedLevelItCovers) {
    StartFund(6);
    auto canGet = Count<GrowthUpCanGetEvent>();
    auto refresh = Count<RefreshGrowthUpItemEvent>();
    EXPECT_EQ(Offered(), 1002) << "nothing bought: the first tier";
    EXPECT_EQ(fund->GetActivePayValue("fund.1"), 68) << "68.99 yuan, the fraction dropped";

    // Deliver runs the fund's hook as the mall does after a purchase. The reward list is empty, so
    // any item owned later in this test comes from claims on the fund.
    mall->Deliver("fund.1", {});
    EXPECT_EQ(fundModel->UnlockBuyId, 1002);
    EXPECT_EQ(*canGet, 1);
    EXPECT_EQ(*refresh, 1);
    EXPECT_EQ(shownRewards.size(), 1u) << "the purchase shows what it granted";
    EXPECT_EQ(State(kMain, 2).PayItemType, kGet);
    EXPECT_EQ(State(kMain, 3).PayItemType, kGet);
    EXPECT_EQ(State(kMain, 4).PayItemType, kTip) << "covered but not reached";

    struct Step {
        int32_t highest;
        int32_t offered;
    };
    // The first tier covers chapters 1 to 10. The next one is offered as soon as chapter 10 is the
    // current chapter, without waiting for it to be passed: 9 offers nothing, 10 and 14 offer
    // 1003. The steps run on one fund, so progress is left at 14.
    for (const Step s : {Step{9, 0}, Step{10, 1003}, Step{14, 1003}}) {
        Chapters().SetHighestChapter(s.highest);
        EXPECT_EQ(Offered(), s.offered) << "current chapter " << s.highest;
    }
    // Chapter 13 is passed by now, so level 5 at chapter 12 is reached. Only the tier keeps its
    // paid reward locked, and the click below must grant nothing.
    EXPECT_EQ(State(kMain, 5).PayItemType, kTip) << "chapter 12 is beyond the first tier";
    const cfg::GrowthUpCfg& level = Level(5);
    fund->OnClickPayItem(level, level.PayItems[0]);
    EXPECT_EQ(Owned(1002), 0);

    mall->Deliver("fund.2", {});
    EXPECT_EQ(fundModel->UnlockBuyId, 1003);
    EXPECT_EQ(Offered(), 0) << "the last tier bought";
    // Only the highest bought id is stored, so owning 1003 has to imply everything 1002 covered.
    // Levels 2 to 4 would lock again if a tier unlocked just its own range.
    for (int32_t id : {2, 3, 4, 5})
        EXPECT_EQ(State(kMain, id).PayItemType, kGet) << id << ": the second tier keeps the first's levels";

    // One click on the first paid item grants 1200 of 1002 and also 12 of 1004, and the level has
    // a single PayItemIsGet flag for both.
    fund->OnClickPayItem(level, level.PayItems[0]);
    EXPECT_EQ(Owned(1002), 1200);
    EXPECT_EQ(Owned(1004), 12) << "either paid cell claims the level's whole list";
    EXPECT_TRUE(State(kMain, 5).PayItemIsGet);

    mall->Deliver("fund.1", {});
    EXPECT_EQ(fundModel->UnlockBuyId, 1003) << "a late delivery of the lower tier keeps the higher one";
    mall->Deliver("pass.30", {});
    EXPECT_EQ(fundModel->UnlockBuyId, 1003) << "another package is ignored";
    EXPECT_EQ(mall->HookCount(), 1u) << "one hook for every tier";
}

TEST_F(GrowthFundTest, AnEliteTierIsBoughtForTheEliteTrackOnly) {
    // The second argument sets the progress of the elite track. Main level 2 is reached as well,
    // so its paid reward staying locked below is due to the purchase being for the other track.
    StartFund(6, 3);
    auto eliteCanGet = Count<EliteTokenCanGetEvent>();
    mall->Deliver("fund.e1", {});
    EXPECT_EQ(fundModel->EliteTokenUnlockBuyId, 2001);
    EXPECT_EQ(fundModel->UnlockBuyId, 0);
    EXPECT_EQ(*eliteCanGet, 1);
    EXPECT_EQ(State(kElite, 101).PayItemType, kGet);
    EXPECT_EQ(State(kMain, 2).PayItemType, kTip);
    EXPECT_TRUE(fund->IsHolyFireTokenCanGetReward(kElite));
}

TEST_F(GrowthFundTest, TheLastConfiguredChapterMustReachTheNextTier) {
    // A game of ten chapters offers no tier for chapters 11 to 20.
    nlohmann::json chapters = nlohmann::json::array();
    for (int i = 1; i <= 10; ++i)
        chapters.push_back({{"ID", i}, {"ChapterID", i}, {"Level", 1}});
    // The shortened table goes in before StartFund. With the usual table, tier 1002 bought and
    // chapter 10 current would offer 1003, so the 0 below comes from the table alone.
    logic.pack.sources["chapter_chapterreward"] = chapters.dump();
    record.UnlockBuyId = 1002;
    // Marks the earlier scheme's purchase as already taken over, so the start leaves UnlockBuyId
    // as it was set here.
    record.IsNewFirstEnter = true;
    StartFund(10);
    EXPECT_EQ(Offered(), 0);
}

TEST_F(GrowthFundTest, TheEarlierSchemesPurchaseCountsAsTheFirstTierOnce) {
    record.IsActive = true;
    StartFund(6);
    EXPECT_EQ(fundModel->UnlockBuyId, 1002);
    EXPECT_TRUE(record.IsNewFirstEnter);
    EXPECT_TRUE(record.IsActive) << "read, never written";
    EXPECT_EQ(State(kMain, 2).PayItemType, kGet);

    // IsActive is still true at this second start. A takeover that looked at it alone would put
    // 1002 back over 1003; IsNewFirstEnter prevents that.
    record.UnlockBuyId = 1003;
    StartFund(6);
    EXPECT_EQ(fundModel->UnlockBuyId, 1003) << "taken over once only";
}

TEST_F(GrowthFundTest, ABoughtIdWithoutATierRowCountsAsNothingBought) {
    record.UnlockBuyId = 999;
    record.IsNewFirstEnter = true;
    StartFund(6);
    EXPECT_FALSE(fundModel->IsCanPayItemUnLock(kMain, Level(2)));
    EXPECT_FALSE(fundModel->IsCanPayItemUnLock(kMain, Level(1))) << "nor the chapter-0 level";
    // An id with no row is treated like no purchase at all, so the player is offered the first
    // tier again and is not left without an offer.
    EXPECT_EQ(Offered(), 1002);
}

TEST_F(GrowthFundTest, TheEliteTrackIsRebuiltFromItsClaimFlagsAtEachStart) {
    StartFund(1, 3);
    // The click methods are given a level but no track, so the model's current track has to be the
    // elite one before an elite level is claimed.
    fundModel->CurGUOrderType = kElite;
    const cfg::GrowthUpCfg& level = Level(101);
    fund->OnClickNoPayItem(level, level.FreeItem[0]);
    ASSERT_EQ(record.EliteTokenItemDic.size(), 1u) << "only levels with a claim are kept";
    EXPECT_TRUE(record.EliteTokenItemDic.at(101).NoPayItemIsGet);
    EXPECT_FALSE(record.EliteTokenItemDic.at(101).PayItemIsGet);

    // The purchase is written straight into the record between two starts, so the state of the
    // paid reward can only come from the rebuild.
    record.EliteTokenUnlockBuyId = 2001;
    StartFund(1, 3);
    EXPECT_EQ(fundModel->CurGUOrderType, kMain) << "a start shows the main track";
    EXPECT_TRUE(State(kElite, 101).NoPayItemIsGet);
    EXPECT_EQ(State(kElite, 101).NoPayItemType, kTip);
    EXPECT_EQ(State(kElite, 101).PayItemType, kGet) << "bought since";
    // Level 102 has no entry in the record. Its state is worked out from progress alone, so a
    // missing entry means unclaimed and not unreached.
    EXPECT_EQ(State(kElite, 102).NoPayItemType, kGet);
}

TEST_F(GrowthFundTest, TheHomeButtonNeedsPaymentsAndAnUnclaimedReward) {
    // Every main level is claimed on both sides, and of the elite track only 101, so one open
    // level is all that can keep the button.
    for (int32_t id : {1, 2, 3, 4, 5})
        record.GrowththUpItemDic[id] = GrowthUpItem{kTip, kTip, true, true};
    record.EliteTokenItemDic[101] = GrowthUpSaveItem{true, true};
    record.IsNewFirstEnter = true;
    StartFund(21, 3);
    StaticHelper::IsCanPay = true;
    EXPECT_TRUE(fund->IsNotGetAll()) << "elite level 102 is open";
    EXPECT_TRUE(HomeNeighbours::GrowthUpNotGetAll());
    // The unclaimed reward is still there; closing payments is enough to hide the button.
    StaticHelper::IsCanPay = false;
    EXPECT_FALSE(fund->IsNotGetAll());

    record.EliteTokenItemDic[102] = GrowthUpSaveItem{true, true};
    StartFund(21, 3);
    // Payments are switched on again so that the answer below comes from the claims and not from
    // the switch.
    StaticHelper::IsCanPay = true;
    EXPECT_FALSE(fund->IsNotGetAll()) << "everything claimed";
}

TEST_F(GrowthFundTest, ThePurchaseDialogListsTheTiersPaidRewardsMergedAndItsVipExperience) {
    StartFund(6);
    const cfg::GrowthUpBuyCfg& tier = *ConfigManager::Tables()->GrowthUpBuy->GetOrDefault(1002);
    std::vector<std::pair<int32_t, int64_t>> listed;
    for (const cfg::item::Simple& s : fund->CalAllPayGetRewardSimples(tier))
        listed.emplace_back(s.Id, s.Num);
    // The three levels' paid items are summed by id, giving one entry each for 1002 and 1004. The
    // tier's VIP experience, 68 of item 1006, comes last.
    EXPECT_EQ(listed, (std::vector<std::pair<int32_t, int64_t>>{{1002, 1605}, {1004, 11}, {1006, 68}}))
        << "levels at chapters 3, 5 and 8; the chapter-0 level is outside 1-10";
    // The table rows are shared by all callers. Summing into a row instead of a copy would raise
    // the amounts a level grants and grow the list at each opening.
    EXPECT_EQ(Level(3).PayItems[0].Num, 500) << "the rows are untouched";
}

TEST(GrowthUpProcess, TheBarFillsBetweenTwoLevels) {
    struct Case {
        int32_t passed, chapter, next;
        float fill;
    };
    // The fill is (passed - chapter) / (next - chapter). With 6 passed between 5 and 8 it is 1/3,
    // with 16 between 10 and 20 it is 0.6, and exactly on the level it is 0.
    for (const Case c : {Case{6, 5, 8, 1.f / 3}, Case{5, 5, 8, 0.f}, Case{16, 10, 20, 0.6f}})
        EXPECT_FLOAT_EQ(GrowthUpSystem::CalProcess(c.passed, c.chapter, c.next), c.fill) << c.passed;
}

} // namespace
} // namespace PayViewsTest
