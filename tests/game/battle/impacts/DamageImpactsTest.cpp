/*
 * Checks the impacts that change HP and the hooks that make a hit critical or finish an elite,
 * driving them by hand. A test starts the battle with Heroes, builds an Impact from a class name
 * and parameters, aims it, runs Add, Update or Remove, then reads CurHP or calls the hook that was
 * installed. Score events travel through the global event system into the fixture's list. Heroes
 * has to come first, since it enters and starts the battle.
 */
#include <cstdlib>

#include "engine/core/Random.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "tests/game/battle/impacts/ImpactsFixture.h"

using namespace ImpactsTest;

namespace {

class DamageImpactsTest : public ImpactsFixture {
protected:
    void SetUp() override {
        ImpactsFixture::SetUp();
        Lumo::Event::TypeEventSystem::Global().Register<ScoreEffectEvent>(scoreListener);
    }
    // The listener captures this and the event system is global, so it is unregistered while the
    // fixture still exists. Resetting the random backend keeps one test's choice from reaching the
    // next.
    void TearDown() override {
        Lumo::Event::TypeEventSystem::Global().Unregister<ScoreEffectEvent>(scoreListener);
        Engine::Random::SetBackend(nullptr);
        ImpactsFixture::TearDown();
    }
    BattleTest::TestRole* Attacker(int64_t attack) {
        BattleTest::TestRole* role = Other("attacker", false);
        role->sheet->CurAttack = attack;
        return role;
    }
    std::vector<ScoreEffectEvent> scores;
    Lumo::Action<const ScoreEffectEvent&> scoreListener{
        [this](const ScoreEffectEvent& e) { scores.push_back(e); }};
};

TEST_F(DamageImpactsTest, DamagePassesItsShareOfAttackToEveryTargetAndOnlyImpactDamageRaisesHits) {
    Heroes(1);
    struct Case {
        const char* name;
        int hits;
    };
    for (Case c : {Case{"ImpactDamage", 2}, Case{"ImpactJustDamage", 0}}) {
        SCOPED_TRACE(c.name);
        BattleTest::TestRole* attacker = Attacker(1000);
        int hits = 0;
        Lumo::Action<DealDamageData*> onHit{[&](DealDamageData*) { ++hits; }};
        attacker->HitRoleEvent().Register(onHit);
        BattleRole* a = Other("a", true, 100000);
        BattleRole* b = Other("b", true, 100000);
        // 150 is a percentage of attack: 1000 * 150 / 100 = 1500 for each target, not split
        // between them. Add and Update each deal it once, giving 3000, and Remove deals nothing.
        Impact damage(c.name, {150});
        damage.Aim(attacker, {a, b});
        damage.Add();
        EXPECT_EQ(a->GetRoleData()->CurHP, 100000 - 1500) << "no defence: the formula's input is lost";
        EXPECT_EQ(b->GetRoleData()->CurHP, 100000 - 1500);
        damage.Update(1);
        EXPECT_EQ(a->GetRoleData()->CurHP, 100000 - 3000) << "damage again on update";
        damage.Remove();
        EXPECT_EQ(a->GetRoleData()->CurHP, 100000 - 3000);
        // c.hits counts one run over both targets, and there are two runs, so ImpactDamage gives 4
        // hit events and ImpactJustDamage 0 for the same loss of HP.
        EXPECT_EQ(hits, c.hits * 2);
        attacker->HitRoleEvent().Unregister(onHit);
    }
}

TEST_F(DamageImpactsTest, CoppersDamageCountsAtLeastOneCopper) {
    Heroes(1);
    BattleRole* target = Other("t", true, 100000);
    // No coppers were added, yet the damage is that of one copper: 200 * 10 / 100 = 20. Without
    // the lower bound of one it would be 0.
    Impact damage("ImpactCoppersDamage", {10});
    damage.Aim(Attacker(200), {target});
    damage.Add();
    EXPECT_EQ(target->GetRoleData()->CurHP, 100000 - 20);
}

TEST_F(DamageImpactsTest, AddHPPerHealsWithTheCastersMultiplierAndHurtsWithoutIt) {
    Heroes(1);
    struct Case {
        int32_t percent;
        int64_t change;
        PopupTextType style;
    };
    for (Case c : {Case{20, 900, PopupTextType::Recover}, Case{-10, -300, PopupTextType::Common}}) {
        SCOPED_TRACE(c.percent);
        BattleTest::TestRole* attacker = Attacker(100);
        attacker->sheet->AddRecoverP = 1.5f;
        BattleRole* target = Other("t", false, 3000);
        // This leaves 1000 of 3000 HP. The share is taken of the maximum: 20 % is 600, times 1.5
        // is 900, while -10 % is a plain -300. The event carries the size without the sign, so
        // only the style tells the two apart.
        target->GetRoleData()->AddHP(-2000);
        scores.clear();
        Impact heal("ImpactAddHPPer", {c.percent});
        heal.Aim(attacker, {target});
        heal.Add();
        EXPECT_EQ(target->GetRoleData()->CurHP, 1000 + c.change);
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0].PopupTextType, c.style);
        EXPECT_EQ(scores[0].Damage, std::abs(c.change));
    }
}

TEST_F(DamageImpactsTest, LowestHeroHealsTheHeroWithTheLowestShareOrTheFirstAtFullHP) {
    Heroes(3);
    // The impact holds a pointer to heal.targets and rewrites that list in place, so the Hero(2)
    // passed to Aim is replaced by the hero it picks.
    Impact heal("ImpactAddHPPerLowestHero", {10});
    heal.Aim(Hero(0), {Hero(2)});
    heal.Add();
    EXPECT_EQ(heal.targets, std::vector<BattleRole*>{Hero(0)}) << "full HP: the first hero";

    RoleData* second = Hero(1)->GetRoleData();
    second->AddHP(-second->MaxHP / 2);
    const int64_t before = second->CurHP;
    heal.Update(1);
    EXPECT_EQ(heal.targets, std::vector<BattleRole*>{Hero(1)});
    EXPECT_EQ(second->CurHP, before + second->MaxHP / 10);

    // Hero(1) still has the lowest share here, so an unchanged list shows that no search was made
    // for a target outside the team.
    BattleRole* stranger = Other("stranger", false);
    heal.Aim(Hero(0), {stranger});
    heal.Add();
    EXPECT_EQ(heal.targets, std::vector<BattleRole*>{stranger}) << "not a hero: the targets stay";
}

TEST_F(DamageImpactsTest, TheCritHookTurnsHitsOfNonEnemiesCriticalOnly) {
    Heroes(1);
    Impact crit("ImpactExtraCritAction", {100, 2});
    crit.Aim(Hero(0), {Hero(0)});
    crit.Add();
    auto& hook = system->CalcateHurtSpeAction;
    ASSERT_TRUE(hook);

    BattleTest::TestRole* hero = Attacker(100);
    hero->sheet->CritHurtP2 = 0.5f;
    CalcateHurtInfo info;
    hook(info, *hero->sheet);
    EXPECT_TRUE(info.IsCrit);
    // The row's second parameter, 2, plus the hitter's own CritHurtP2 of 0.5.
    EXPECT_FLOAT_EQ(info.CritAdd, 2.5f);

    BattleTest::TestRole* enemy = Other("enemy", true);
    // A fresh info is needed, because the first one already has IsCrit set.
    CalcateHurtInfo enemyHit;
    hook(enemyHit, *enemy->sheet);
    EXPECT_FALSE(enemyHit.IsCrit) << "an enemy's hit never becomes critical";
}

TEST_F(DamageImpactsTest, TheEliteHookFinishesAnEliteBelowTheShare) {
    Heroes(1);
    AllEnemyCtrl* enemies = AllEnemyCtrl::Current();
    ASSERT_NE(enemies, nullptr);
    Impact elite("ImpactEliteKillLowerHPPer", {10});
    elite.Aim(Hero(0), {Hero(0)});
    elite.Add();
    ASSERT_TRUE(enemies->EliteHPChangeAction);

    BattleRole* role = Other("elite", true, 1000);
    int overs = 0;
    Lumo::Action<> onOver{[&] { ++overs; }};
    role->OverEvent().Register(onOver);
    // 100 of 1000 HP is exactly the row's 10 % and the comparison is strict; the next loss leaves
    // 90, or 9 %, which ends the role.
    role->GetRoleData()->AddHP(-900);
    enemies->EliteHPChangeAction(role);
    EXPECT_EQ(overs, 0) << "10 % left is not below 10 %";
    role->GetRoleData()->AddHP(-10);
    enemies->EliteHPChangeAction(role);
    EXPECT_EQ(overs, 1);
    role->OverEvent().Unregister(onOver);
}

TEST_F(DamageImpactsTest, ShortParametersAndMissingPiecesDoNothing) {
    Heroes(1);
    BattleRole* target = Other("t", true, 1000);
    for (const char* name :
         {"ImpactDamage", "ImpactJustDamage", "ImpactCoppersDamage", "ImpactAddHPPer", "ImpactPhysPush",
          "ImpactCollisonWallDamage", "ImpactExtraCritAction", "ImpactEliteKillLowerHPPer",
          "ImpactHeadButting", "ImpactCollisonWallPhysPush"}) {
        SCOPED_TRACE(name);
        Impact impact(name, {});
        impact.Aim(Attacker(1000), {target});
        impact.Add();
        impact.Update(1);
        EXPECT_EQ(target->GetRoleData()->CurHP, 1000);
    }
    EXPECT_FALSE(system->CalcateHurtSpeAction);
    for (const char* name : {"ImpactDamage", "ImpactCoppersDamage", "ImpactAddHPPer",
                             "ImpactAddHPPerLowestHero", "ImpactPhysPush", "ImpactHeadButting"}) {
        SCOPED_TRACE(name);
        // Aim is never called here, so the impact runs with no attacker and no target list. The
        // parameters are long enough to get past the length check, and the test passes by
        // completing the runs.
        Impact noTargets(name, {50, 50});
        noTargets.Add();
        noTargets.Update(1);
    }
}

} // namespace
