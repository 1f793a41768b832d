// Manual level-ups: one level with books and coins, the guards a stray call meets, the one-key
// run in display order, the skills a level-up opens, putting a manual in use and the average.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/features/equipment/manuals/CheatsCommands.h"
#include "tests/fixtures/manuals/ManualWorld.h"
#include "tests/support/LogCapture.h"

namespace ManualTest {
namespace {

using Kind = cfg::Tasks::TaskConType;
using TestSupport::LogCapture;

// The price in books is the present level: going from 3 to 4 takes 3 of the 5 books and leaves 2.
// The coins go from 100 to 10, as the row asks for 90.
TEST_F(ManualWorld, OneLevelUpPaysTheRowsCoinsAndTheLevelsBooks) {
    Build();
    auto sr = Owned(kSR, 3, 5);
    SetCount(kSilver, 100);
    ASSERT_EQ(System().GetUpLevelInfo(*sr), (std::pair<int32_t, int64_t>{kSilver, 90}))
        << "SR column of row 3";
    Model().SetShowPresentAttr(sr);
    // Drops what the set-up sent, so the list below holds the events of this one command.
    ClearSent();
    architecture->SendCommand(CheatsUpLevelCommand{sr});
    EXPECT_EQ(sr->Level, 4);
    EXPECT_EQ(sr->BookNum, 2);
    EXPECT_EQ(Count(kSilver), 10);
    EXPECT_EQ(Model().Data().RecordHaveCheats.at(kSR).Level, 4) << "saved";
    // The order is part of the check: listeners hear of the coming change before the level moves,
    // and the views refresh after it.
    EXPECT_EQ(sent, (std::vector<std::string>{"GoingToChange", "LevelChange", "CheckChange", "IsCanUpGrade",
                                              "RefreshView", "DataChange"}));
    EXPECT_EQ(System().PresentShowOldLevel(), 3);
    // Two task reports with different meanings: this one carries the level reached and is judged
    // by its maximum, the other counts one step and adds up.
    const auto reached = Tasks(Kind::CheatsAchieveLevel);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0].Value, 4);
    EXPECT_TRUE(reached[0].IsJudgeMaxNum && reached[0].IsSaveData);
    const auto steps = Tasks(Kind::UpgradeCheats);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].Value, 1);
    EXPECT_FALSE(steps[0].IsJudgeMaxNum);
}

// Each case breaks one condition and leaves the others met, such as 89 coins where 90 are needed
// or 2 books at level 3. A refusal must leave level, books and coins as they were and send
// nothing.
TEST_F(ManualWorld, AStrayLevelUpIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        int32_t id;
        bool owned;
        int32_t level, books;
        int64_t silver;
    };
    const Case cases[] = {
        {"not owned", kSR, false, 1, 5, 1000},
        {"fewer books than its level", kSR, true, 3, 2, 1000},
        {"at the top level", kSR, true, 10, 20, 10000},
        {"coins short by one", kSR, true, 3, 5, 89},
        {"a quality without a cost column", kUR, true, 1, 5, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        // The model has a record for a manual that is not owned too, so that case can be given
        // books and coins and still has to be refused.
        std::shared_ptr<CheatsAtr> record = c.owned ? Owned(c.id, c.level, c.books) : M(c.id);
        record->Level = c.level;
        record->BookNum = c.books;
        SetCount(kSilver, c.silver);
        ClearSent();
        EXPECT_FALSE(System().CanUpLevel(*record));
        // Called directly although the check above said no, since the level-up has to guard
        // itself.
        System().CheatsUpLevel(record);
        EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "is refused"));
        EXPECT_EQ(record->Level, c.level);
        EXPECT_EQ(record->BookNum, c.books);
        EXPECT_EQ(Count(kSilver), c.silver);
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(tasks.empty());
    }
}

// The order decides who gets the coins. The SSR goes first and takes 300 of the 350, paying 1 + 2
// books, so 7 of 10 remain. The SR then pays 30 and N pays 10 from the last 50.
TEST_F(ManualWorld, OneKeyRaisesManualsInDisplayOrderEachAsFarAsItGoes) {
    Build();
    auto ssr = Owned(kSSR, 1, 10);
    auto sr = Owned(kSR, 1, 10);
    auto n = Owned(kN, 1, 10);
    // Has plenty of books, so only its level can keep it out of the run.
    auto top = Owned(kSR2, 10, 100);
    // SSR 1 -> 2 -> 3 costs 100 + 200; SR 1 -> 2 costs 30; N 1 -> 2 costs 10; 10 are left over.
    SetCount(kSilver, 350);
    System().SetUseCheats(sr);
    Model().SetShowPresentAttr(n);
    ClearSent();
    System().OnOneKeyUpgrade();
    EXPECT_EQ(ssr->Level, 3);
    EXPECT_EQ(ssr->BookNum, 7);
    EXPECT_EQ(sr->Level, 2);
    EXPECT_EQ(n->Level, 2);
    EXPECT_EQ(top->Level, 10) << "the top level is never raised";
    EXPECT_EQ(Count(kSilver), 10);
    EXPECT_EQ(Tasks(Kind::UpgradeCheats).size(), 1u) << "one step for the whole run";
    std::vector<int32_t> reached;
    for (const auto& e : Tasks(Kind::CheatsAchieveLevel))
        reached.push_back(e.Value);
    // One report per level gained, in the order of the run: 2 and 3 for the SSR, then 2 for the SR
    // and 2 for N.
    EXPECT_EQ(reached, (std::vector<int32_t>{2, 3, 2, 2}));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "GoingToChange"), 0) << "none for the one-key run";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "RefreshView"), 1);
    // N was shown before the run, so this shows that the screen moved to the manual in use.
    EXPECT_EQ(Model().GetShowPresentAttr(), sr) << "raising the manual in use shows it";
    EXPECT_EQ(Model().GetCheatsUse(), sr);
    EXPECT_EQ(Order().front(), kSSR);
}

TEST_F(ManualWorld, OneKeyWithNothingToRaiseSavesAndSendsNothing) {
    Build();
    Owned(kSR, 2, 1); // fewer books than its level
    SetCount(kSilver, 10000);
    // Emptied on purpose: a save would fill the records again, so finding them empty at the end
    // proves that none took place.
    Model().Data().RecordHaveCheats.clear();
    ClearSent();
    System().OnOneKeyUpgrade();
    EXPECT_EQ(M(kSR)->Level, 2);
    EXPECT_EQ(Count(kSilver), 10000);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(tasks.empty());
    EXPECT_TRUE(Model().Data().RecordHaveCheats.empty()) << "not saved";
}

// The numbers are skill indexes from 0. At level 4 the skills 0 and 1 are open, and level 5 opens
// index 2, which gives (true, 1, 2). Level 6 opens none, so the last open index stays 2 and the
// new one is -1.
TEST_F(ManualWorld, TheSkillsOpenedAreThoseBetweenTheLevelBeforeTheOperationAndAfterIt) {
    Build();
    auto ssr = Owned(kSSR, 4, 20); // skills open at 1, 4, 5 and 10
    SetCount(kSilver, 10000);
    Model().SetShowPresentAttr(ssr);
    System().CheatsUpLevel(ssr);
    EXPECT_EQ(System().GetCanLockSkillInfo(*ssr), std::make_tuple(true, 1, 2)) << "4 to 5";
    // A second operation starts from level 5, so the skill opened by the first one is not reported
    // again.
    System().CheatsUpLevel(ssr);
    EXPECT_EQ(System().GetCanLockSkillInfo(*ssr), std::make_tuple(false, 2, -1)) << "5 to 6";
}

TEST_F(ManualWorld, PuttingAManualInUseTellsTheEquipmentBeforeAndAfter) {
    Build();
    auto sr = Owned(kSR, 1, 0);
    ClearSent();
    architecture->SendCommand(ChangeIdCommand{sr});
    EXPECT_EQ(Model().GetCheatsUse(), sr);
    EXPECT_EQ(Model().GetShowPresentAttr(), sr);
    EXPECT_EQ(sent, (std::vector<std::string>{"GoingToChange", "CheckChange", "CanSetUse"}));
    ASSERT_TRUE(Model().Data().CheatsUse.has_value());
    EXPECT_EQ(Model().Data().CheatsUse->Id, kSR);
    // The manual shown is now the one in use, so there is nothing left to put in use.
    EXPECT_FALSE(System().IsCanSetUseCheats());

    ClearSent();
    // A manual that is not owned is refused with a warning, and the one in use stays without any
    // event.
    System().SetUseCheats(M(kN));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "manual 20003 is not owned"));
    EXPECT_EQ(Model().GetCheatsUse(), sr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ManualWorld, TheScreenOpensOnTheManualInUseAndShowsTheEquipmentChange) {
    Build();
    int shown = 0;
    // Counts how often the equipment change is shown. The counter starts before the manual is put
    // in use, so the 1 at the end covers both calls.
    CheatsEquipTerms::SetForTests({[] { return true; }, [&] { ++shown; }, {}, {}, {}});
    auto sr = Owned(kSR, 1, 0);
    System().SetUseCheats(sr);
    // Moves the screen to another manual first, so the command has something to bring back.
    Model().SetShowPresentAttr(M(kN));
    architecture->SendCommand(InitPresentAttrCommand{});
    EXPECT_EQ(Model().GetShowPresentAttr(), sr);
    EXPECT_EQ(shown, 1);
}

// The digits after the first decimal are cut, not rounded: 3, 4 and 4 average 3.67 and give 3.6.
// With no manual owned the result is 0.
TEST_F(ManualWorld, TheAverageLevelKeepsOneDecimalCutTowardZero) {
    struct Case {
        std::vector<int32_t> levels;
        float average;
    };
    const Case cases[] = {
        {{}, 0.0f}, {{3}, 3.0f}, {{3, 3, 4}, 3.3f}, {{3, 4, 4}, 3.6f}, {{1, 2, 3, 4}, 2.5f}};
    const int32_t ids[] = {kSR, kSR2, kN, kSSR};
    for (const Case& c : cases) {
        // Each case needs a new world, or manuals owned in the case before would count in its
        // average.
        Build();
        for (size_t i = 0; i < c.levels.size(); ++i)
            Owned(ids[i], c.levels[i], 0);
        EXPECT_FLOAT_EQ(System().GetAlreadyHaveCheatsAveLevel(), c.average) << c.levels.size();
    }
}

} // namespace
} // namespace ManualTest
