/*
 * Checks how owned artifacts are stored, counted, sorted and placed into slots. Copies arrive as
 * item grants through ItemHelper or straight from the fixture's Own; dressing mostly goes through
 * System(), and the results are read back from Model(), the slot map and the recorded events.
 * Build comes first in each test, because its argument sets the chapter progress that decides how
 * many slots are open. Events pile up during a test, so an exact comparison needs the log emptied
 * beforehand.
 */
#include <gtest/gtest.h>

#include "tests/game/features/growth/artifacts/ArtifactFixture.h"

namespace ArtifactTest {
namespace {

using ArtifactModelTest = ArtifactFixture;

// The first copy becomes the artifact itself at level 0 and star 1, and the rest are spares: 3
// granted gives Num 2. The list of shown items still carries the full 3. After dressing, 2 more
// copies must land on the dressed entry, 2 + 2 = 4, with its star and level untouched.
TEST_F(ArtifactModelTest, GrantsCountSpareCopiesDressedOrNot) {
    Build(2);
    std::vector<ItemExtend> shown;
    ItemHelper::AddItem(kUR, 3, &shown, true);
    const Artifact* a = Model().GetArtifactInDressedOrAlreadyHave(kUR);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Level, 0);
    EXPECT_EQ(a->Star, 1);
    EXPECT_EQ(a->Num, 2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].ID, kUR);
    EXPECT_EQ(shown[0].Num, 3);
    EXPECT_EQ(Count(kUR), 0) << "artifacts do not go into the bag";
    EXPECT_EQ(events, (std::vector<std::string>{"CanStarRise", "DataChange"}));

    System().DressOrTakeOffArtifact(kUR);
    ItemHelper::AddItem(kUR, 2);
    a = Model().GetDressedArtifactById(kUR);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Num, 4);
    EXPECT_EQ(a->Star, 1);
    EXPECT_EQ(a->Level, 0);
}

TEST_F(ArtifactModelTest, GrantsBelowOneCopyAreIgnoredAndCopiesSaturate) {
    Build();
    Model().AddArtifact(kUR, 0);
    EXPECT_FALSE(Model().IsHave(kUR)) << "no artifact with -1 copies";
    // One below the limit, so a grant of 2^40 exceeds 32 bits both as an amount and in the sum;
    // Num must stop at INT32_MAX and not wrap.
    Own(kUR, 0, 1, INT32_MAX - 1);
    ItemHelper::AddItem(kUR, int64_t{1} << 40);
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kUR)->Num, INT32_MAX);
}

TEST_F(ArtifactModelTest, UndressedArtifactsIterateByStarThenLevelThenId) {
    Build();
    // The arguments are id, level and star: star 4 puts 7 first in spite of its level 0, and the
    // tie at star 3, level 5 goes to the smaller id, 4 before 9.
    Own(9, 5, 3);
    Own(4, 5, 3);
    Own(7, 0, 4);
    EXPECT_EQ(UndressedIds(), (std::vector<int32_t>{7, 4, 9}));
}

TEST_F(ArtifactModelTest, TakingOffFreesOnlyItsSlotAndTheNextDressFillsIt) {
    Build(4); // chapters 1 to 3 passed: four slots
    ASSERT_EQ(Model().AlreadyUnlockSlotNum, 4);
    for (int32_t id : {kUR, kSSR, kSmall, 4, 9})
        Own(id);
    for (int32_t id : {kUR, kSSR, kSmall, 4})
        System().DressOrTakeOffArtifact(id);
    EXPECT_EQ(Slots(), (std::map<int32_t, int32_t>{{1, kUR}, {2, kSSR}, {3, kSmall}, {4, 4}}));
    events.clear();
    System().DressOrTakeOffArtifact(9);
    // Outcome also empties the event log, which is why the exact event list checked after the next
    // call holds no SlotFull.
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"SlotFull"}));
    EXPECT_TRUE(Model().GetAlreadyHaveArtifactById(9));

    System().DressOrTakeOffArtifact(kSSR);
    EXPECT_EQ(Slots(), (std::map<int32_t, int32_t>{{1, kUR}, {3, kSmall}, {4, 4}}));
    EXPECT_EQ(events, (std::vector<std::string>{"DressOrTakeOff", "DataChange", "CanStarRise"}));
    System().DressOrTakeOffArtifact(9);
    EXPECT_EQ(Slots(), (std::map<int32_t, int32_t>{{1, kUR}, {2, 9}, {3, kSmall}, {4, 4}}));
    EXPECT_FALSE(Model().GetAlreadyHaveArtifactById(9)) << "one artifact in one map";
}

TEST_F(ArtifactModelTest, DressingAnArtifactNotOwnedOrAlreadyDressedDoesNothing) {
    Build(3);
    Own(kUR);
    System().DressOrTakeOffArtifact(kUR);
    events.clear();
    System().DressOrTakeOffArtifact(kSSR); // never granted
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Slots(), (std::map<int32_t, int32_t>{{1, kUR}}));
    Model().DressArtifact(kUR); // already dressed: no second slot
    Model().DressArtifact(kSSR);
    EXPECT_EQ(Slots(), (std::map<int32_t, int32_t>{{1, kUR}}));
    EXPECT_TRUE(Model().GetAlreadyHaveArtifactList().empty());
}

struct SlotCase {
    int32_t highestChapter;
    int32_t slots;
};

TEST_F(ArtifactModelTest, SlotsUnlockWithChaptersPassedAndStopAtTheFirstRowNotReached) {
    // Rows open at chapters passed 0, 1, 3, 2: the fourth opens only with the third.
    for (const SlotCase c : {SlotCase{1, 1}, SlotCase{2, 2}, SlotCase{3, 2}, SlotCase{4, 4}}) {
        SCOPED_TRACE("highest chapter " + std::to_string(c.highestChapter));
        // With highest chapter 3, two chapters are passed: the rows for 0 and 1 open, the row for
        // 3 ends the scan, and the last row stays shut although its 2 is reached.
        Build(c.highestChapter);
        EXPECT_EQ(Model().AlreadyUnlockSlotNum, c.slots);
    }
    Build(1);
    Chapters().SetHighestChapter(3);
    EXPECT_EQ(Model().AlreadyUnlockSlotNum, 2) << "raised as the chapter progress moves";
    Chapters().SetHighestChapter(1);
    EXPECT_EQ(Model().AlreadyUnlockSlotNum, 2) << "slots never lock again while the game runs";
}

TEST_F(ArtifactModelTest, DressedSkillsAreNoneForNothingDressedElseOnePerArtifactByPriority) {
    Build(3);
    EXPECT_EQ(Model().GetDressedArtifactSkills(), std::nullopt) << "none, not an empty list";
    EXPECT_EQ(PrepareServices::Neighbours().DressedArtifactSkills(), std::nullopt);
    Own(kUR, 0, 3);
    System().DressOrTakeOffArtifact(kUR);
    EXPECT_EQ(Model().GetDressedArtifactSkills(), (std::vector<int32_t>{2003})) << "the star-3 skill";
    // Dressed second but listed first below, so the order cannot come from the slots.
    Own(kSSR, 0, 2);
    System().DressOrTakeOffArtifact(kSSR);
    EXPECT_EQ(Model().GetDressedArtifactSkills(), (std::vector<int32_t>{2007, 2003})) << "priority 3 first";
    // What the run and the stages read.
    EXPECT_EQ(PrepareServices::Neighbours().DressedArtifactSkills(), (std::vector<int32_t>{2007, 2003}));
    EXPECT_EQ(PrepareServices::Neighbours().ArtifactSkills(kSmall), (std::vector<int32_t>{2011}));
    EXPECT_EQ(StageServices::ArtifactName(kUR), "倚天剑");
    EXPECT_EQ(StageServices::ArtifactName(12345), "");
}

TEST_F(ArtifactModelTest, TheShowHookOpensTheTipsView) {
    Build();
    ItemHelper::ShowItem(kUR, static_cast<int32_t>(cfg::ItemType::Artifact), 1);
    EXPECT_EQ(screens->log, (std::vector<std::string>{"ArtifactTipsView 50001"}));
}

} // namespace
} // namespace ArtifactTest
