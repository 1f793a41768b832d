/*
 * Checks chapter progress, first-pass gifts and the mop-up through the model behind Chapters() and
 * the flow behind Flow(). Tests place the highest chapter and level by hand, call the flow, then
 * read item counts and the rewards recorded by the screens. The expectations lean on a
 * configuration of two chapters, with level rows 1 to 3 in the first and 4 and 5 in the second.
 * The last test replaces that configuration and therefore starts from the plain RunFixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tests/fixtures/run/RunFixture.h"

namespace RunTest {
namespace {

// Builds the run in SetUp with the default configuration. A test that changes the configuration
// cannot use this class, because Build() has already run when its body starts.
class ChapterProgressTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Build();
    }
};

TEST_F(ChapterProgressTest, ANewSaveStandsAtChapterOneLevelOne) {
    ChapterModle& c = Chapters();
    EXPECT_EQ(c.HighestChapter(), 1);
    EXPECT_EQ(c.HighestLevel(), 1);
    EXPECT_EQ(c.CurrentChapter(), 1);
    // Highest chapter 1 means that chapter 1 is open, not that it is passed, so the highest passed
    // chapter is 0.
    EXPECT_EQ(c.GetPassHighestChapter(), 0);
    EXPECT_EQ(c.GetCurChapterMaxLevel(), 3);
    EXPECT_EQ(c.GetHeightestLevelID(), 1);
    EXPECT_TRUE(c.IsHasPassGainCanAchived()) << "level 1's pass reward is claimable at once";
    EXPECT_EQ(c.GetMaxChapter(), 2);
    EXPECT_FALSE(c.IsOverMaxChapter());
}

TEST_F(ChapterProgressTest, LevelRowsAndChapterEnds) {
    ChapterModle& c = Chapters();
    struct Case {
        int32_t id, chapter;
        bool end;
    };
    // Ids run on across chapters, so 3 and 5 are the ends of chapters 1 and 2. Id 9 lies beyond
    // the last row and still counts as an end.
    for (const Case& k : {Case{1, 1, false}, Case{2, 1, false}, Case{3, 1, true}, Case{4, 2, false},
                          Case{5, 2, true}, Case{9, 2, true}})
        EXPECT_EQ(c.CheckIsChapterEnd(k.id, k.chapter), k.end) << k.id;
    // Levels count from 1 within a chapter: the three rows of chapter 1 plus level 2 give row 5.
    EXPECT_EQ(c.GetChapterCfgByChapterAndLevel(2, 2)->ID, 5);
    EXPECT_EQ(c.GetChapterCfgByChapterAndLevel(7, 1)->ID, 5)
        << "a missing main level falls back to the last row";
    // The fallback does not cover this chapter number: 7 yields the last row but 10001 yields
    // null, so a caller must be ready for null.
    EXPECT_EQ(c.GetChapterCfgByChapterAndLevel(10001, 1), nullptr);
    c.SetCurChapter(2);
    EXPECT_EQ(c.GetCurChapterMaxLevel(), 2);
}

TEST_F(ChapterProgressTest, EveryChapterPassed) {
    ChapterModle& c = Chapters();
    // A fully passed game stands one above the last chapter, 3 of 2. The stored value stays 3,
    // which IsOverMaxChapter() needs, while CurrentChapter() reads as 2.
    c.SetHighestChapter(3);
    c.SetCurrentChapter(3);
    EXPECT_TRUE(c.IsOverMaxChapter());
    EXPECT_EQ(c.CurrentChapter(), 2) << "reads clamp to the last chapter";
    EXPECT_EQ(c.GetHeightestLevelID(), 5);
    EXPECT_EQ(c.GetMaxHeroPlace(), 5) << "past the last unlock row the team keeps the last row's places";
    EXPECT_EQ(Prepare().GetMaxHeroPlace(), 5);
}

TEST_F(ChapterProgressTest, PassRewardClaims) {
    ChapterModle& c = Chapters();
    ASSERT_EQ(c.PassReWardCfgList.size(), 3u); // rows 1, 3 and 4 carry gifts
    struct Case {
        int32_t chapter, level;
        std::vector<int32_t> claimed;
        bool can;
    };
    // Gifts count up to and including the highest level. Row 3 is chapter 1, level 3, so {1, 3,
    // {1}} can still claim it. Row 4 is chapter 2, level 1, so {2, 1, {1, 3}} has one left and {2,
    // 1, {1, 3, 4}} has none.
    const Case cases[] = {
        {1, 1, {}, true},  {1, 1, {1}, false}, // row 3 lies above the highest level
        {1, 3, {1}, true}, {2, 1, {1, 3}, true}, {2, 1, {1, 3, 4}, false},
    };
    for (const Case& k : cases) {
        c.SetHighestChapter(k.chapter);
        c.SetHighestLevel(k.level);
        // The claims live in the model and carry over from case to case, so they are emptied
        // before the case's own are set.
        c.PassReWardIsAchivedList().clear();
        for (int32_t id : k.claimed)
            c.PassReWardIsAchivedList()[id] = true;
        EXPECT_EQ(Flow().CheckCanGetPassReward(), k.can) << k.chapter << "/" << k.level;
    }
    // The last case left chapter 2, level 1 with all three gifts claimed. Clearing the flags makes
    // them claimable together in one call.
    c.PassReWardIsAchivedList().clear();
    SetCount(kJHL, 0);
    Flow().GetAllCanGetPassReward(); // rows 1, 3 and 4 with h = 4
    ASSERT_EQ(screens->finalRewards.size(), 1u);
    const auto& merged = screens->finalRewards[0];
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[1].ID, kJHL);
    EXPECT_EQ(merged[1].Num, 4) << "rows 3 and 4 merged";
    EXPECT_EQ(Count(kJHL), 4);
    EXPECT_TRUE(c.IsClaimed(1) && c.IsClaimed(3) && c.IsClaimed(4));
    // The list has three gift rows, so index 2 still points inside it when nothing is left to
    // claim.
    EXPECT_EQ(c.GetNextPassRewardItemIdex(), 2) << "every reward claimed: the last index";
    Flow().GetAllCanGetPassReward();
    EXPECT_EQ(Count(kJHL), 4) << "nothing is granted twice";
}

// A one-time gift is marked claimed only once it was granted: a grant that fails leaves it to claim.
TEST_F(ChapterProgressTest, AFirstPassGiftIsClaimedOnlyOnceItWasGranted) {
    constexpr int32_t kYuanBaoType = 98; // row 1's gift
    struct Case {
        const char* name;
        std::function<void()> claim;
    };
    // Two routes lead to the same gift, and both must set the claimed flag after the grant rather
    // than before it.
    const Case cases[] = {
        {"the end of a run",
         [this] {
             Run().CurChapter = 1;
             Run().CurLevel = 1;
             Flow().ChapterOver(false);
         }},
        {"claiming every pass reward", [this] { Flow().GetAllCanGetPassReward(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chapters().PassReWardIsAchivedList().clear();
        // Throwing from the item type's handler makes the grant itself fail. The handler is kept
        // in a variable so that registering and unregistering name the same one.
        const ItemHelper::AddAction failing(
            [](int32_t, int64_t, bool, std::vector<ItemExtend>*) { throw std::runtime_error("no room"); });
        ItemHelper::RegisterItemTypeAddAction(kYuanBaoType, failing);
        EXPECT_THROW(c.claim(), std::runtime_error);
        ItemHelper::UnRegisterItemTypeAddAction(kYuanBaoType, failing);
        EXPECT_FALSE(Chapters().IsClaimed(1));
        // Starting again from 0 makes the 50 below the amount of exactly one grant.
        SetCount(1002, 0);
        c.claim();
        EXPECT_TRUE(Chapters().IsClaimed(1));
        EXPECT_EQ(Count(1002), 50);
    }
}

TEST_F(ChapterProgressTest, LevelGainsAndTheMopUp) {
    // The calls add to one list. Silver merges into a single entry, 100 + 200 = 300, while the two
    // swords stay separate entries of 1. Level 99 adds nothing.
    std::vector<cfg::item::Simple> list;
    Flow().GetOneLevelGain(3, list); // two pieces of equipment
    Flow().GetOneLevelGain(1, list); // silver 100
    Flow().GetOneLevelGain(2, list); // silver 200, merged
    Flow().GetOneLevelGain(99, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Id, kSword);
    EXPECT_EQ(list[0].Num, 1);
    EXPECT_EQ(list[1].Id, kSword);
    EXPECT_EQ(list[2].Num, 300);

    SetCount(kTiLi, 10);
    Flow().ChapterSlapReward();
    EXPECT_EQ(Count(kTiLi), 10) << "no chapter passed: no mop-up";
    Chapters().SetHighestChapter(2);
    // Doubling makes the scaling visible: chapter 1 pays 100 + 200 = 300 silver unscaled and 600
    // scaled.
    PrepareServices::Neighbours().ScaleSilver = [](int64_t n) { return n * 2; };
    SetCount(kSilver, 0);
    Flow().ChapterSlapReward();
    EXPECT_EQ(Count(kTiLi), 5);
    EXPECT_EQ(Count(kSilver), 600) << "chapter 1's gains, silver scaled";
    EXPECT_EQ(Count(kSword), 2);
    EXPECT_FALSE(Chapters().IsClaimed(1)) << "a mop-up claims no gift";
}

TEST_F(ChapterProgressTest, ASavedHighestLevelAboveItsChapterIsLowered) {
    // Writes past the setters, as a stored record could hold it. Chapter 2 has two levels, so
    // loading brings level 9 down to 2.
    Chapters().Data().HighestChapter = 2;
    Chapters().Data().HighestLevel = 9;
    static_cast<Lumo::Architecture::IModel&>(Chapters()).Init(); // loads again
    EXPECT_EQ(Chapters().HighestChapter(), 2);
    EXPECT_EQ(Chapters().HighestLevel(), 2);
    EXPECT_EQ(Chapters().CurrentChapter(), 2);
}

// A chapter won below the frontier moves the chosen chapter on; the frontier's highest level
// must not take the finished chapter's level count.
TEST_F(ChapterProgressTest, WinningBelowTheFrontierLeavesItsHighestLevel) {
    // The frontier is chapter 2, level 1, while chapter 1 is the one played. Its three wins end
    // the run, and taking its level count would put the highest level at 3, above chapter 2's two
    // levels.
    Chapters().SetHighestChapter(2);
    Chapters().SetHighestLevel(1);
    Chapters().SetCurChapter(1);
    SetCount(kTiLi, 5);
    Flow().Enter();
    for (int i = 0; i < 3; ++i) {
        Prepare().EnterBattle();
        Result(LevelResult::Win);
    }
    EXPECT_FALSE(Run().IsBattling);
    EXPECT_EQ(Chapters().CurrentChapter(), 2);
    EXPECT_EQ(Chapters().HighestChapter(), 2);
    EXPECT_EQ(Chapters().HighestLevel(), 1);
}

TEST_F(ChapterProgressTest, HomeButtonsOpenByTheHighestChapter) {
    // A button without a row reads as unlocked.
    EXPECT_FALSE(Flow().CheckMainViewBtnIsLock(1)) << "no such button row";
    EXPECT_EQ(Flow().GetLevelTitle(), "1/3");
}

} // namespace
} // namespace RunTest

namespace RunTest {
namespace {

// A configuration without a main-chapter row: the progress answers without a last row instead
// of reading through a missing one.
TEST_F(RunFixture, WithoutMainChapterRowsTheProgressStaysSafe) {
    // The table has to be emptied before Build(), so that the models are set up without its rows.
    pack.sources["chapter_chapterreward"] = "[]";
    Build();
    ChapterModle& c = Chapters();
    EXPECT_EQ(c.MaxChapterCfg, nullptr);
    // Without a last row the maximum is 0, yet IsOverMaxChapter() stays false although a new save
    // stands at chapter 1.
    EXPECT_EQ(c.GetMaxChapter(), 0);
    EXPECT_EQ(c.GetCurChapterMaxLevel(), 0);
    EXPECT_FALSE(c.IsOverMaxChapter());
    EXPECT_TRUE(c.CheckIsChapterEnd(1, 1));
    EXPECT_EQ(c.GetHeightestLevelID(), 1);
    EXPECT_EQ(c.GetChapterCfgByChapterAndLevel(1, 1), nullptr);
    EXPECT_FALSE(Flow().CheckCanGetPassReward());
}

} // namespace
} // namespace RunTest
