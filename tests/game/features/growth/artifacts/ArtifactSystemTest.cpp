/*
 * Drives the growth actions on artifacts: intensify, star rise, quench, the red dot, the gift
 * report and the summed bonus. A test sets up stock with SetCount and Own, calls System(), then
 * compares bag counts, the model and the outcome events. Star rise and quench are asynchronous:
 * they check the cost, open a popup, check again and only then pay and change the artifact.
 * Setting screens->hold keeps the popup pending until OpenAll, which lets a test act in between.
 * Outcome() hands over the events so far and starts afresh, so its calls must follow the order of
 * the actions.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "tests/game/features/growth/artifacts/ArtifactFixture.h"
#include "tests/support/LogCapture.h"

namespace ArtifactTest {
namespace {

using ArtifactSystemTest = ArtifactFixture;

// The price row is the one of the level being reached, so going from 4 to 5 reads row 5. It costs
// kSSR 5 debris (100 to 95) and kUR 10 debris plus 100 silver (95 to 85, 1000 to 900).
TEST_F(ArtifactSystemTest, OrdinaryArtifactsPayTheFirstColumnAndURTheSecond) {
    Build();
    Own(kSSR, 4, 2); // cap 10
    Own(kUR, 4, 2);
    SetCount(kDebris, 100);
    SetCount(kSilver, 1000);
    System().ArtifactIntensify(kSSR);
    EXPECT_EQ(Count(kDebris), 95) << "row 5's ordinary price";
    EXPECT_EQ(Count(kSilver), 1000);
    System().ArtifactIntensify(kUR);
    EXPECT_EQ(Count(kDebris), 85) << "row 5's UR price";
    EXPECT_EQ(Count(kSilver), 900);
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Level, 5);
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kUR)->Level, 5);
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"IntensifySuccess", "IntensifySuccess"}));

    // One silver short of the 100 needed while debris is plentiful: the whole cost has to be
    // checked before any part of it is taken.
    SetCount(kSilver, 99);
    System().ArtifactIntensify(kUR);
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"IntensifyFailed"}));
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kUR)->Level, 5);
    EXPECT_EQ(Count(kDebris), 85) << "nothing of a cost short in one part is spent";
}

// One artifact sitting at its level cap, with the outcome expected from a further intensify; an
// empty outcome means that the press is silently ignored.
struct CapCase {
    const char* name;
    int32_t level;
    int16_t star;
    int32_t quench;
    std::vector<std::string> outcome;
};

TEST_F(ArtifactSystemTest, AtTheLevelCapTheRefusalSaysWhetherTheStarCanStillRise) {
    const std::vector<CapCase> cases = {
        {"level 12 at star 3 of 5", 12, 3, 0, {"StarCap"}},
        {"level 14 at star 5 of 5", 14, 5, 0, {"QuenchCap"}},
        {"level 15 at the table's end", 15, 5, 2, {}},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        SetCount(kDebris, 1000);
        Own(kSSR, c.level, c.star);
        // Each call adds one quench, so the count in the case is the number of calls.
        for (int i = 0; i < c.quench; ++i)
            Model().SetArtifactQuenChingValue(kSSR);
        // Drops what the setup recorded, leaving only the events of the intensify under test.
        events.clear();
        System().ArtifactIntensify(kSSR);
        EXPECT_EQ(Outcome(), c.outcome);
        EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Level, c.level);
        EXPECT_EQ(Count(kDebris), 1000);
    }
}

TEST_F(ArtifactSystemTest, ANewHighestLevelFeedsTheTaskAndTheInitialTaskCountsDressedArtifacts) {
    Build(2);
    SetCount(kDebris, 1000);
    // The task is fed only by a level above the best of all owned artifacts: kSSR going 11 to 12
    // merely equals kSmall's 12, and 13 is the first new record.
    Own(kSSR, 11, 5);
    Own(kSmall, 12, 5);
    System().ArtifactIntensify(kSSR); // to 12: another one is there already
    EXPECT_TRUE(tasks.empty());
    System().ArtifactIntensify(kSSR); // to 13
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].ConType, 22);
    EXPECT_EQ(tasks[0].Value, 13);
    EXPECT_TRUE(tasks[0].IsJudgeMaxNum);
    EXPECT_TRUE(tasks[0].IsSaveData);

    tasks.clear();
    System().DressOrTakeOffArtifact(kSSR);
    System().InitArtifactTask();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].Value, 13) << "the dressed artifact is the best one";
}

TEST_F(ArtifactSystemTest, AStarRiseOneCopyShortFailsAndChangesNothing) {
    Build();
    SetCount(kDebris, 1000);
    // Debris is ample, so the single missing copy is the only reason to fail.
    Own(kSSR, 0, 2, 1); // star 3 needs two copies
    System().ArtifactStarRise(ArtifactUpType::StartUp, kSSR);
    // Runs two frames before the checks, so that a change applied late would be caught as well.
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"RiseFailed"}));
    EXPECT_TRUE(screens->log.empty());
    const Artifact* a = Model().GetArtifactInDressedOrAlreadyHave(kSSR);
    EXPECT_EQ(a->Star, 2);
    EXPECT_EQ(a->Num, 1);
    EXPECT_EQ(Count(kDebris), 1000);
}

// Star 2 to 3 costs 2 copies and 30 debris: 5 becomes 3 and 1000 becomes 970. The popup text
// compares the current star with the next one, so it has to be read while the star is still 2 (8 %
// now, 12 % next); raising the star first would show the wrong pair.
TEST_F(ArtifactSystemTest, AStarRiseAppliesAfterThePopupOpenedWhichShowsTheStateBefore) {
    Build();
    SetCount(kDebris, 1000);
    Own(kSSR, 3, 2, 5);
    std::pair<std::string, std::string> shown;
    screens->hold = true;
    // Runs when the popup is requested, before OpenAll lets the rise continue.
    screens->onOpen = [&] { shown = System().GetStarSuccessAttrStr(kSSR); };
    System().ArtifactUP(ArtifactUpType::StartUp, kSSR);
    EXPECT_EQ(screens->log, (std::vector<std::string>{"ArtifactStarRiseSuccessView star 50002"}));
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Star, 2) << "unchanged until the popup opened";
    EXPECT_EQ(shown.first, "当前：<color=#ffffff>治疗<color=#52FF8B>8</color>%</color>");
    EXPECT_EQ(shown.second, "下一星：<color=#ffffff>治疗<color=#52FF8B>12</color>%</color>");
    screens->OpenAll();
    const Artifact* a = Model().GetArtifactInDressedOrAlreadyHave(kSSR);
    EXPECT_EQ(a->Star, 3);
    EXPECT_EQ(a->Num, 3);
    EXPECT_EQ(a->Level, 3);
    EXPECT_EQ(Count(kDebris), 970);
    EXPECT_EQ(System().GetMaxLevelLimit(kSSR), 12);
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"RiseSuccess"}));
}

TEST_F(ArtifactSystemTest, AQuenchRaisesTheCapPastTheFullStar) {
    Build();
    SetCount(kDebris, 100);
    // Star 5 caps the level at 14, and each quench can lift that: the first one costs 1 copy and 5
    // debris and moves the cap to 15, which makes the last intensify possible.
    Own(kSSR, 14, 5, 1);
    EXPECT_EQ(System().GetMaxLevelLimit(kSSR), 14);
    EXPECT_TRUE(System().IsCanQuenChing(kSSR));
    System().ArtifactUP(ArtifactUpType::QuenChing, kSSR);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(Model().GetArtifactQuenChingValue(kSSR), 1);
    EXPECT_EQ(System().GetMaxLevelLimit(kSSR), 15);
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Num, 0);
    EXPECT_EQ(Count(kDebris), 95);
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"RiseSuccess"}));
    System().ArtifactIntensify(kSSR);
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Level, 15);
}

// A second press while the popup opens, or a spend meanwhile, gives no free star, no negative
// copies, no star or quench beyond the tables.
TEST_F(ArtifactSystemTest, PressesDuringThePopupAreRefusedAndAStateChangedMeanwhileFails) {
    Build();
    SetCount(kDebris, 1000);
    Own(kSSR, 0, 4, 4); // star 5 needs four copies
    screens->hold = true;
    System().ArtifactStarRise(ArtifactUpType::StartUp, kSSR);
    System().ArtifactStarRise(ArtifactUpType::StartUp, kSSR);
    System().ArtifactQuenChingUp(ArtifactUpType::QuenChing, kSSR);
    EXPECT_EQ(screens->log.size(), 1u) << "one popup";
    screens->OpenAll();
    const Artifact* a = Model().GetArtifactInDressedOrAlreadyHave(kSSR);
    EXPECT_EQ(a->Star, 5);
    EXPECT_EQ(a->Num, 0);
    EXPECT_EQ(Count(kDebris), 950);
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"RiseSuccess"}));

    // The cost is spent elsewhere while the popup opens: the rise fails and the popup goes.
    Own(kUR, 0, 1, 1);
    SetCount(kDebris, 40);
    screens->log.clear();
    System().ArtifactStarRise(ArtifactUpType::StartUp, kUR);
    ASSERT_EQ(screens->pending.size(), 1u) << "the first checks passed";
    // Takes the debris after the first check has passed. The second check, made once the popup is
    // open, must notice this, keep star and copies as they are, and close the popup again.
    ItemHelper::UseItem(kDebris, 40);
    screens->OpenAll();
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kUR)->Star, 1);
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kUR)->Num, 1);
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"RiseFailed"}));
    EXPECT_EQ(screens->log, (std::vector<std::string>{"ArtifactStarRiseSuccessView star 50001",
                                                      "close ArtifactStarRiseSuccessView"}));

    // Two quench presses at one below the full quench count give one quench.
    Model().SetArtifactQuenChingValue(kSSR);
    // The rise to star 5 used up all four copies, so these 3 are the whole stock; a single quench
    // leaves 2, and its price takes debris from 100 to 94.
    ItemHelper::AddItem(kSSR, 3);
    SetCount(kDebris, 100);
    System().ArtifactQuenChingUp(ArtifactUpType::QuenChing, kSSR);
    System().ArtifactQuenChingUp(ArtifactUpType::QuenChing, kSSR);
    screens->OpenAll();
    EXPECT_EQ(Model().GetArtifactQuenChingValue(kSSR), 2);
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Num, 2);
    EXPECT_EQ(Count(kDebris), 94);
    System().ArtifactQuenChingUp(ArtifactUpType::QuenChing, kSSR);
    EXPECT_EQ(screens->pending.size(), 0u) << "at the full quench nothing happens";
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"RiseSuccess"}));
}

// One way to open the popup, with the star the artifact needs for it: a quench requires the full
// star 5, a star rise can start from 1.
struct PopupCase {
    const char* name;
    ArtifactUpType type;
    int16_t star;
};

// Runs both kinds of raise against both ways an open can end badly, four runs in all. The artifact
// is marked busy while its popup is pending, and that mark has to go on cancellation and on
// failure too, or each later press would be refused.
TEST_F(ArtifactSystemTest, APopupThatNeverOpensChangesNothingAndLeavesTheArtifactFree) {
    const PopupCase cases[] = {{"star rise", ArtifactUpType::StartUp, 1},
                               {"quench", ArtifactUpType::QuenChing, 5}};
    for (const PopupCase& c : cases) {
        for (bool fails : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fails ? ", the open fails" : ", the open is cancelled"));
            Build();
            SetCount(kDebris, 100);
            Own(kSSR, 0, c.star, 1);
            screens->hold = true;
            System().ArtifactUP(c.type, kSSR);
            ASSERT_EQ(screens->pending.size(), 1u);
            if (fails) {
                // Has to be announced before the exception is set, because the waiting rise
                // resumes and logs it from there.
                TestSupport::ExpectLog("no view"); // the detached rise reports the failed open
                screens->pending.front().SetException(std::make_exception_ptr(std::runtime_error("no view")));
            } else {
                screens->pending.front().SetCanceled();
            }
            // The finished open must leave the list, so that OpenAll below completes only the new
            // request.
            screens->pending.clear();
            const Artifact* a = Model().GetArtifactInDressedOrAlreadyHave(kSSR);
            EXPECT_EQ(a->Star, c.star);
            EXPECT_EQ(a->Num, 1) << "the copies are kept";
            EXPECT_EQ(Model().GetArtifactQuenChingValue(kSSR), 0);
            EXPECT_EQ(Count(kDebris), 100) << "the price is kept";
            System().ArtifactUP(c.type, kSSR);
            screens->OpenAll();
            EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Num, 0)
                << "a later request goes through";
            EXPECT_EQ(Outcome(), (std::vector<std::string>{"RiseSuccess"}));
        }
    }
}

TEST_F(ArtifactSystemTest, AQuenchWhoseCopiesGoWhileThePopupOpensIsRefusedAndThePopupCloses) {
    Build();
    SetCount(kDebris, 100);
    Own(kSSR, 0, 5, 1);
    screens->hold = true;
    System().ArtifactUP(ArtifactUpType::QuenChing, kSSR);
    ASSERT_EQ(screens->pending.size(), 1u);
    EXPECT_EQ(Count(kDebris), 100) << "nothing is paid before the popup has opened";
    // Empties the copies behind the system's back, through the model's own entry, while debris
    // stays sufficient; the second check must therefore cover copies and not just the bag.
    Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Num = 0;
    screens->OpenAll();
    EXPECT_EQ(Model().GetArtifactQuenChingValue(kSSR), 0);
    EXPECT_EQ(Count(kDebris), 100);
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"RiseFailed"}));
    EXPECT_EQ(screens->log, (std::vector<std::string>{"ArtifactStarRiseSuccessView quench 50002",
                                                      "close ArtifactStarRiseSuccessView"}));
}

// The dot has two sources: a free slot together with an undressed artifact, or a dressed artifact
// that can rise or quench. The steps switch them on one at a time.
TEST_F(ArtifactSystemTest, TheRedDot) {
    Build(2); // two slots
    EXPECT_FALSE(System().HaveCanStarRiseArtifact()) << "no artifact";
    Own(kSSR, 0, 1, 1);
    EXPECT_TRUE(System().HaveCanStarRiseArtifact())
        << "a free slot and an undressed artifact, nothing to raise";
    System().DressOrTakeOffArtifact(kSSR);
    EXPECT_FALSE(System().HaveCanStarRiseArtifact()) << "the star-2 cost is not owned";
    SetCount(kDebris, 20);
    EXPECT_TRUE(System().HaveCanStarRiseArtifact()) << "the dressed artifact can rise";
    SetCount(kDebris, 0);
    // Dressing this one fills the second slot, which rules out the free-slot reason for the checks
    // that follow.
    Own(kUR, 0, 5, 1);
    System().DressOrTakeOffArtifact(kUR);
    EXPECT_FALSE(System().HaveCanStarRiseArtifact());
    SetCount(kDebris, 7);
    EXPECT_TRUE(System().HaveCanStarRiseArtifact()) << "a full star counts when it can quench";
}

// An intensify sets a flag and a shown gift clears it. If the trigger declines, the flag stays, so
// the same streak can still report later; several intensifies before one ShowGift count as one.
TEST_F(ArtifactSystemTest, TheGiftIsReportedOncePerIntensifyStreak) {
    Build();
    SetCount(kDebris, 100);
    Own(kSSR);
    System().ShowGift();
    EXPECT_EQ(Outcome(), (std::vector<std::string>{})) << "no intensify yet";
    System().ArtifactIntensify(kSSR);
    Outcome();
    System().ShowGift();
    EXPECT_EQ(Outcome(), (std::vector<std::string>{})) << "the gift pack would not show";
    gift->show = true;
    System().ShowGift();
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"Gift8"})) << "the flag was kept for a later call";
    System().ShowGift();
    EXPECT_EQ(Outcome(), (std::vector<std::string>{}));
    System().ArtifactIntensify(kSSR);
    System().ArtifactIntensify(kSSR);
    Outcome();
    System().ShowGift();
    System().ShowGift();
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"Gift8"}));

    // The gift packs start after the artifacts: the trigger of that moment is the one asked.
    System().ArtifactIntensify(kSSR);
    Outcome();
    // Swapped in after the system was built and used: ShowGift must ask the trigger set at that
    // moment, not one it kept from earlier.
    gift = std::make_shared<SwitchGiftTrigger>();
    ArtifactServices::SetGiftTrigger(gift);
    System().ShowGift();
    EXPECT_EQ(Outcome(), (std::vector<std::string>{})) << "the new trigger shows no pack";
    gift->show = true;
    System().ShowGift();
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"Gift8"}));
}

TEST_F(ArtifactSystemTest, TheBonusTotalIsSinglePrecisionAndIgnoresDressing) {
    Build(2);
    // Level 2 at 25 % a level gives 10 × (1 + 2 × 0.25) = 15.
    Own(kUR, 2); // AttackP 10, 25 % a level
    EXPECT_EQ(System().GetAllArtifactAttrValueByType(cfg::Role::AttrType::AttackP), 15.0f);
    System().DressOrTakeOffArtifact(kUR);
    EXPECT_EQ(System().GetAllArtifactAttrValueByType(cfg::Role::AttrType::AttackP), 15.0f) << "dressed";
    EXPECT_EQ(System().GetAllArtifactAttrValueByType(cfg::Role::AttrType::HPP), 0.0f);

    Own(kSmall, 1); // AttackP 3 at 10 %: 1.1f × 3 is not 3.3
    const float small = (1.0f + static_cast<float>(10) / 100.0f) * 3.0f;
    // The sum is compared exactly, and float addition can depend on order, so the expected value
    // is added up in the same order as the system does it.
    EXPECT_EQ(System().GetAllArtifactAttrValueByType(cfg::Role::AttrType::AttackP), 0.0f + small + 15.0f)
        << "undressed first, then dressed";
    EXPECT_NE(small, static_cast<float>(1.1 * 3.0)) << "the case tells single from double precision";
}

TEST_F(ArtifactSystemTest, TheCommandsAScreenSendsReachTheSystem) {
    Build(2);
    SetCount(kDebris, 100);
    Own(kSSR, 0, 1, 1);
    DressOrTakeOffArtifactCommand dress;
    dress.Id = kSSR;
    architecture->SendCommand(dress);
    EXPECT_TRUE(Model().ArtifactIsDressed(kSSR));
    ArtifactgIntensifyCommand intensify;
    intensify.Id = kSSR;
    architecture->SendCommand(intensify);
    EXPECT_EQ(Model().GetDressedArtifactById(kSSR)->Level, 1);
    // Only the id is set, so the command's default type must be the star rise. The popup is not
    // held here, and the rise is complete when SendCommand returns.
    ArtifactStarRiseCommand rise;
    rise.Id = kSSR;
    architecture->SendCommand(rise);
    EXPECT_EQ(Model().GetDressedArtifactById(kSSR)->Star, 2);
}

} // namespace
} // namespace ArtifactTest
