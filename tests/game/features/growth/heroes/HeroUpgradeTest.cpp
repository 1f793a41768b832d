// Upgrades: one level for one hero, and the one-key upgrade that pays one running total.
#include <gtest/gtest.h>

#include "game/features/growth/heroes/HeroCommands.h"
#include "tests/game/features/growth/heroes/HeroFixture.h"

namespace HeroTest {
namespace {

// The first ConType reports that an upgrade took place, the second the level a hero has reached.
constexpr int32_t kUpgradeRole = 9, kRoleAchieveLevel = 12;

// Going up from level L takes L spare copies and the level's cost, which for SSR is 100 × L silver
// in the levels tested here. The first upgrade therefore takes 1 of 3 copies and 100 of 150
// silver.
TEST_F(HeroFixture, ASingleUpgradeSpendsTheLevelsCopiesAndCostAndReportsIt) {
    Build();
    Hero& hero = Owned(kSSR, 1, 3);
    SetCount(kSilver, 150);
    architecture->SendCommand(HeroUpgradeCommand{kSSR});
    EXPECT_EQ(hero.Level, 2);
    EXPECT_EQ(hero.Num, 2);
    EXPECT_EQ(Count(kSilver), 50) << "SSR level 1 costs 100";
    EXPECT_EQ(Model().Data().Heroes.at(kSSR).Level, 2) << "saved";
    EXPECT_EQ(sent.refreshRole, 1);
    EXPECT_EQ(sent.successUpgrade, 1);
    EXPECT_EQ(sent.dataChange, 1);
    ASSERT_EQ(sent.passives.size(), 1u);
    // Index is the place in the hero's PassiveSkillList [2, 3, 4, 5], counted from 0, and not the
    // passive's Id.
    EXPECT_EQ(sent.passives[0].Index, 1) << "CritRate opens at level 2, second in the list";
    EXPECT_EQ(sent.passives[0].SkillId, 3);
    ASSERT_EQ(sent.tasks.size(), 2u);
    EXPECT_EQ(sent.tasks[0].ConType, kUpgradeRole);
    EXPECT_EQ(sent.tasks[0].Value, 1);
    EXPECT_EQ(sent.tasks[1].ConType, kRoleAchieveLevel);
    EXPECT_EQ(sent.tasks[1].Value, 2);
    EXPECT_TRUE(sent.tasks[1].IsJudgeMaxNum);
    EXPECT_TRUE(sent.tasks[1].IsSaveData);

    // Enough for the three upgrades that follow: 200 + 300 + 400 = 900. The 2 copies left cover
    // level 2 exactly, so the second call below fails for want of copies and not of silver.
    SetCount(kSilver, 1000);
    System().Upgrade(kSSR); // to 3: AttackP opens, first in the list
    System().Upgrade(kSSR); // refused: level 3 needs 3 copies, none are left
    ASSERT_EQ(sent.passives.size(), 2u);
    EXPECT_EQ(hero.Level, 3);
    EXPECT_EQ(sent.passives[1].Index, 0);
    EXPECT_EQ(sent.passives[1].SkillId, 2);
    hero.Num = 10;
    System().Upgrade(kSSR);
    ASSERT_EQ(sent.passives.size(), 3u);
    // Passives 4 and 5 open together at level 4, yet one event is sent, for the earlier place in
    // the list.
    EXPECT_EQ(sent.passives[2].Index, 2) << "the first of two passives opening at 4";
    System().Upgrade(kSSR); // to 5: none opens
    EXPECT_EQ(hero.Level, 5);
    EXPECT_EQ(sent.passives.size(), 3u);
}

// Each case fails on one condition and meets the others: 2 copies where level 3 needs 3, or 99
// silver where level 1 costs 100. A quality without a cost row is refused, not upgraded for free.
TEST_F(HeroFixture, AnUpgradeThatIsNotAllowedChangesNothing) {
    struct Case {
        const char* what;
        int32_t id;
        int16_t level;
        int32_t num;
        int64_t silver;
        bool owned;
    };
    const Case cases[] = {
        {"not owned", kSSR2, 1, 5, 1000, false},
        {"too few copies", kSSR, 3, 2, 1000, true},
        {"too few items", kSSR, 1, 5, 99, true},
        {"at the cap", kSSR, 6, 50, 10000, true},
        {"a quality without a cost", kUR, 1, 5, 10000, true},
    };
    for (const Case& c : cases) {
        Build();
        // Owned would grant the hero, so the case that must stay unowned takes the plain roster
        // entry and sets its copies by hand.
        Hero& hero = c.owned ? Owned(c.id, c.level, c.num) : H(c.id);
        if (!c.owned) {
            hero.Num = c.num;
        }
        SetCount(kSilver, c.silver);
        EXPECT_FALSE(System().CanUpgrade(&hero)) << c.what;
        // Upgrade is called although CanUpgrade said no, to show that it makes the checks itself.
        System().Upgrade(c.id);
        EXPECT_EQ(hero.Level, c.level) << c.what;
        EXPECT_EQ(hero.Num, c.num) << c.what;
        EXPECT_EQ(Count(kSilver), c.silver) << c.what;
        EXPECT_EQ(sent.refreshRole, 0) << c.what;
        EXPECT_TRUE(sent.tasks.empty()) << c.what;
    }
}

// The cap is 6, the number of levels in the cost table. The last step that can be paid for is from
// 5 to 6, and it costs 500.
TEST_F(HeroFixture, TheCapHoldsBothLimitChecks) {
    Build();
    Hero& hero = Owned(kSSR, 6, 0);
    EXPECT_TRUE(System().IsLevelUpLimit(&hero));
    EXPECT_TRUE(System().LevelIsUplimit(&hero));
    hero.SetNewLevel(5);
    EXPECT_FALSE(System().IsLevelUpLimit(&hero));
    EXPECT_FALSE(System().LevelIsUplimit(&hero));
    const cfg::item::Simple* cost = System().GetUpgradeCostByLevel(kSSR, 5);
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->Num, 500);
    const cfg::item::Simple* missing = nullptr;
    // The bag holds no silver in this test, so the check fails and hands back the cost entry that
    // could not be paid, the same pointer GetUpgradeCostItem returns.
    EXPECT_FALSE(System().CostIsEnough(&hero, &missing));
    EXPECT_EQ(missing, System().GetUpgradeCostItem(&hero)) << "the item to obtain";
}

// Seven copies and 700 silver pay for levels 3 and 4 to the last unit, so the run ends at 5 with
// nothing left over.
TEST_F(HeroFixture, OneKeyRaisesAHeroAsFarAsItsCopiesAndTheItemsGo) {
    Build();
    Hero& hero = Owned(kSSR, 3, 7);
    SetCount(kSilver, 300 + 400); // the costs of levels 3 and 4
    architecture->SendCommand(OneKeyUpgradeCommand{});
    EXPECT_EQ(hero.Level, 5);
    EXPECT_EQ(hero.Num, 0) << "3 + 4 copies";
    EXPECT_EQ(Count(kSilver), 0);
    EXPECT_EQ(Model().Data().Heroes.at(kSSR).Level, 5);
    // Two levels were gained, but the refresh is sent once, at the end of the run.
    EXPECT_EQ(sent.refreshRole, 1);
    EXPECT_EQ(sent.successUpgrade, 0);
    EXPECT_TRUE(sent.passives.empty()) << "a one-key upgrade sends no passive event";
    ASSERT_EQ(sent.tasks.size(), 2u);
    // The order is the reverse of a single upgrade: the level reached comes first, then the report
    // of the run. The level is the final 5, with no report for 4.
    EXPECT_EQ(sent.tasks[0].ConType, kRoleAchieveLevel);
    EXPECT_EQ(sent.tasks[0].Value, 5);
    EXPECT_EQ(sent.tasks[1].ConType, kUpgradeRole) << "once for the whole run";
    EXPECT_EQ(sent.dataChange, 1);
}

// Heroes are served from the best quality down, and what one has claimed is no longer there for
// the next. kSSR takes the 100 silver, so neither kSSR2 nor kR can be paid for.
TEST_F(HeroFixture, OneKeyWithItemsForOneLevelRaisesOnlyTheBestQualityHero) {
    Build();
    Hero& ssr = Owned(kSSR, 1, 5);
    Hero& ssr2 = Owned(kSSR2, 1, 5);
    Hero& r = Owned(kR, 1, 5);
    SetCount(kSilver, 100);
    System().OneKeyUpgrade();
    EXPECT_EQ(ssr.Level, 2) << "same quality: the lower id first";
    EXPECT_EQ(ssr.Num, 4);
    EXPECT_EQ(ssr2.Level, 1);
    EXPECT_EQ(r.Level, 1) << "20 silver would do, but the SSR took them";
    EXPECT_EQ(r.Num, 5);
    EXPECT_EQ(Count(kSilver), 0);
}

// The two heroes fail for different reasons: kSSR has the copies, but level 2 costs 200 silver and
// 150 are there; kR could pay its 20 silver but has no copies. With no level gained, no event may
// be sent either.
TEST_F(HeroFixture, OneKeyWithNothingAffordableSpendsAndSavesNothing) {
    Build();
    Hero& ssr = Owned(kSSR, 2, 5);
    Owned(kR, 1, 0); // no copies
    SetCount(kSilver, 150);
    System().OneKeyUpgrade();
    EXPECT_EQ(ssr.Level, 2);
    EXPECT_EQ(ssr.Num, 5);
    EXPECT_EQ(Count(kSilver), 150);
    EXPECT_EQ(sent.refreshRole, 0);
    EXPECT_TRUE(sent.tasks.empty());
    EXPECT_EQ(sent.dataChange, 0);
}

} // namespace
} // namespace HeroTest
