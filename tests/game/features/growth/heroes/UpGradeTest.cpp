// The cultivation rank: the eight condition kinds with their lines, whether the next rank is
// reached, the rank-up and its refusal, and the red-dot event on chapter changes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/tables/ranks/RankTables.h"
#include "tests/fixtures/manuals/ManualWorld.h"
#include "tests/support/LogCapture.h"

namespace ManualTest {
namespace {

namespace U = cfg::UpGrade;
using TestSupport::LogCapture;

// A condition kind the rank does not know.
struct OddCondition final : cfg::Record<OddCondition, U::UpGradeConType> {
    // The id is hashed from the name, so this test-only name gives the kind an id of its own to be
    // looked up by.
    static constexpr std::string_view TypeName = "Test.OddCondition";
    static constexpr int32_t TypeId = cfg::HashTypeName(TypeName);
    int32_t Position() const override { return 2; }
    int32_t Target() const override { return 0; }
    template <class V> void Fields(V&) {}
};

class UpGradeTest : public ManualWorld {
protected:
    // Takes consecutive ids from 30001, so n = 2 gives heroes 30001 and 30002. GetHero is
    // dereferenced unchecked, so each id in the range must be one that AddHero can really add.
    // Level 1 leaves the heroes counting just towards ownership conditions.
    void OwnHeroes(int n, int16_t level) {
        for (int i = 0; i < n; ++i) {
            Heroes().AddHero(30001 + i, 1, true);
            Heroes().GetHero(30001 + i)->SetNewLevel(level);
        }
    }
};

template <class C> std::unique_ptr<U::UpGradeConType> Make(C c) {
    return std::make_unique<C>(std::move(c));
}

TEST_F(UpGradeTest, EachConditionKindCountsItsOwnThingAndWritesItsLine) {
    Build();
    OwnHeroes(2, 10);
    Heroes().AddHero(30003, 1, true); // a third hero at level 1
    Chapters().SetHighestChapter(4);  // chapter 3 passed
    // Two manuals, one of which reaches level 3: the level condition below therefore counts 1 of
    // 1, while the ownership condition counts 2 of 3.
    Owned(kSR, 3, 0);
    Owned(kN, 1, 0);
    // Equipment counts through the seam: the argument each kind passes picks the answer.
    CheatsEquipTerms::SetForTests({{},
                                   {},
                                   [](int32_t quality) { return quality == 2 ? 2 : 0; },
                                   [](int32_t stars) { return stars == 3 ? 1 : 0; },
                                   [](int32_t level) { return level == 5 ? 4 : 0; }});
    // The seam answers 2 for argument 2 and 0 for anything else, so the line can read 2/2 just
    // when SR is passed on as 2.
    U::WearEquipmentByQuality byQuality;
    byQuality.Type = cfg::TypeQuality::SR;
    byQuality.EquipNum = 2;
    // Three stars yield 1 piece where 2 are wanted, which covers the unmet side of an equipment
    // count.
    U::WearEquipmentByStartLevel byStars;
    byStars.StartLevel = 3;
    byStars.EquipNum = 2;
    U::AcquireSwordman heroes;
    heroes.SwordManNum = 5;
    // Of the three owned heroes two are at level 10 and 30003 is at level 1, hence 2/3. The plain
    // ownership condition above counts all three, hence 3/5.
    U::SwordmanLevelUp heroLevels;
    heroLevels.SwordManNum = 3;
    heroLevels.LevelValue = 10;
    // The progress here is a chapter number, not a tally: with chapter 4 as the highest, the last
    // one passed is 3, and the line reads 3/3.
    U::PassChapter chapter;
    chapter.ChapterId = 3;
    U::CheatsLevelUp manualLevels;
    manualLevels.CheatsNum = 1;
    manualLevels.LevelValue = 3;
    U::EquipmentLevelUp pieceLevels;
    pieceLevels.EquipNum = 4;
    pieceLevels.LevelValue = 5;
    U::AcquireCheats manuals;
    manuals.CheatsNum = 3;
    // The table holds pointers to the local conditions above, so they have to stay alive until the
    // loop is done. Each row pairs the exact line with the verdict, and met and unmet results are
    // mixed so that a constant answer would fail.
    const std::pair<const U::UpGradeConType*, std::pair<std::string, bool>> cases[] = {
        {&byQuality, {"穿戴稀有及以上品质装备2件(2/2)", true}},
        {&byStars, {"穿戴3星及以上红色装备2件(1/2)", false}},
        {&heroes, {"拥有5名侠客(3/5)", false}},
        {&heroLevels, {"3名侠客达到10级(2/3)", false}},
        {&chapter, {"通关第3章(3/3)", true}},
        {&manualLevels, {"1本秘籍达到3级(1/1)", true}},
        {&pieceLevels, {"4件装备强化到5级(4/4)", true}},
        {&manuals, {"拥有3本秘籍(2/3)", false}},
    };
    for (const auto& [condition, expected] : cases)
        EXPECT_EQ(RankSystem().CheackUpGradeConditionInfo(condition), expected) << expected.first;
}

TEST_F(UpGradeTest, AMissingOrUnknownConditionShowsNothingAndIsNotMet) {
    Build();
    // A valid object of an unhandled kind, as opposed to the null pointer below. Both must end in
    // the same empty line and false.
    OddCondition odd;
    EXPECT_EQ(RankSystem().CheackUpGradeConditionInfo(&odd), (std::pair<std::string, bool>{"", false}));
    EXPECT_EQ(RankSystem().CheackUpGradeConditionInfo(nullptr), (std::pair<std::string, bool>{"", false}));
}

TEST_F(UpGradeTest, TheNextRankIsReachedWhenEveryConditionOfItsRowHolds) {
    Build();
    EXPECT_EQ(Rank().CurLevelId, 1);
    // Five heroes at level 1 and highest chapter 4 together satisfy the row of rank 2.
    OwnHeroes(5, 1);
    Chapters().SetHighestChapter(4);
    EXPECT_TRUE(RankSystem().IsCanUpGrade());
    // Lowering just the chapter flips the answer while the heroes still suffice, so one failed
    // condition is enough, and the answer is worked out anew on each call.
    Chapters().SetHighestChapter(3); // only chapter 2 passed
    EXPECT_FALSE(RankSystem().IsCanUpGrade());
}

TEST_F(UpGradeTest, ARankUpRaisesTheRankByOneAndReportsIt) {
    Build();
    OwnHeroes(5, 1);
    Chapters().SetHighestChapter(4);
    // Setting the chapter sends IsCanUpGrade by itself, so the log is emptied here. What is left
    // afterwards comes from the rank-up alone.
    ClearSent();
    RankSystem().LevelUpConfirm();
    EXPECT_EQ(Rank().CurLevelId, 2);
    EXPECT_EQ(Rank().Data().Id, 2) << "saved";
    EXPECT_EQ(sent, (std::vector<std::string>{"IsCanUpGrade"}));
    const auto reached = Tasks(cfg::Tasks::TaskConType::UpGradeAchieveLevel);
    ASSERT_EQ(reached.size(), 1u);
    // The task carries the rank reached, 2, and not the step of 1.
    EXPECT_EQ(reached[0].Value, 2);
    EXPECT_TRUE(reached[0].IsJudgeMaxNum && reached[0].IsSaveData);
}

TEST_F(UpGradeTest, ARankUpWhoseConditionsDoNotHoldIsRefused) {
    Build();
    // One hero fewer than the five that let the rank-up through, with the same chapter, so the
    // hero count alone causes the refusal.
    OwnHeroes(4, 1);
    Chapters().SetHighestChapter(4);
    ClearSent();
    RankSystem().LevelUpConfirm();
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "a rank-up from rank 1"));
    EXPECT_EQ(Rank().CurLevelId, 1);
    EXPECT_TRUE(sent.empty());
    // A refused rank-up must leave no trace: no event and no task of any kind.
    EXPECT_TRUE(tasks.empty());
}

TEST_F(UpGradeTest, TheLastRankIsNeverReachableAgain) {
    Build();
    Owned(kSR, 1, 0); // the last rank's own condition holds
    // The rank is set directly, without going through the conditions. Rank 3 has no row after it,
    // so the met condition must not count as a way up.
    Rank().SetId(3);
    EXPECT_FALSE(RankSystem().IsCanUpGrade());
    RankSystem().LevelUpConfirm();
    EXPECT_EQ(Rank().CurLevelId, 3);
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "a rank-up from rank 3"));
}

TEST_F(UpGradeTest, EveryChapterChangeAsksTheRedDotAgain) {
    Build();
    ClearSent();
    // One call changes the chapter and the other the level. The whole list is compared, so a
    // missing or a doubled event fails the test.
    Chapters().SetHighestChapter(2);
    Chapters().SetHighestLevel(5);
    EXPECT_EQ(sent, (std::vector<std::string>{"IsCanUpGrade", "IsCanUpGrade"}));
}

} // namespace
} // namespace ManualTest
