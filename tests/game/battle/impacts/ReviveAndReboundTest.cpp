/*
 * Exercises two impacts that hook into events: one brings a dying hero back by chance, the other
 * gathers the damage heroes take and throws half of it at the enemies. Both must hook in only once
 * however often they are added, and let go on Remove. The revive is tried first through the team's
 * die hooks alone and then through a real loss of HP, while the rebound is stepped by hand through
 * UpdateSelf.
 */
#include "engine/core/Loop.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/skills/impacts/EventImpacts.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "tests/game/battle/impacts/ImpactsFixture.h"

using namespace ImpactsTest;

namespace {

class ReviveAndReboundTest : public ImpactsFixture {};

TEST_F(ReviveAndReboundTest, AHeroSavedByOneOfSeveralReviveHooksDoesNotDie) {
    Heroes(2);
    BattleRole* hero = Hero(0);
    struct Case {
        const char* name;
        std::vector<int32_t> chances; // in registration order
        bool saved;
    };
    // Chances of 100 and 0 leave nothing to luck. Trying the sure hook both first and last shows
    // that a failing hook neither blocks a later save nor undoes an earlier one.
    const Case cases[] = {
        {"the first saves", {100, 0}, true},
        {"the last saves", {0, 100}, true},
        {"none saves", {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<Impact>> hooks;
        for (int32_t chance : c.chances) {
            // The last argument gives the hooks separate keys, R0 and then R1, because size() is
            // read before push_back adds the element.
            hooks.push_back(std::make_unique<Impact>("ImpactRoleDieEvent", std::vector<int32_t>{chance},
                                                     AT::Attack, 0, "R" + std::to_string(hooks.size())));
            hooks.back()->Aim(hero, {hero});
            hooks.back()->Add();
            hooks.back()->Add(); // applied again: still one hook
        }
        EXPECT_EQ(team->RunHeroDieHooks(hero), c.saved);
        if (c.saved) {
            EXPECT_EQ(hero->GetRoleData()->CurHP, hero->GetRoleData()->MaxHP);
        }
        for (auto& h : hooks)
            h->Remove();
        EXPECT_FALSE(team->RunHeroDieHooks(hero)) << "removal unregisters";
    }

    // Through a real lethal loss: the hero stays in the chain at full HP.
    Impact revive("ImpactRoleDieEvent", {100}, AT::Attack, 0, "Real");
    // Added after the hook that saves, so a result taken from the last hook alone would let the
    // hero die.
    Impact never("ImpactRoleDieEvent", {0}, AT::Attack, 0, "Never");
    for (Impact* i : {&revive, &never}) {
        i->Aim(hero, {hero});
        i->Add();
    }
    // Twice the maximum is lethal whatever HP the hero has left. The two frames after it give the
    // death a chance to be carried out before the hero is checked.
    hero->GetRoleData()->AddHP(-hero->GetRoleData()->MaxHP * 2);
    Engine::TestLoop::Frames(2);
    EXPECT_TRUE(hero->IsAlive);
    EXPECT_EQ(hero->GetRoleData()->CurHP, hero->GetRoleData()->MaxHP);
    EXPECT_EQ(team->BattleHeroList().size(), 2u);
    revive.Remove();
    never.Remove();
}

TEST_F(ReviveAndReboundTest, TheReboundThrowsHalfTheTakenDamageAtEveryLivingEnemyEveryEleventhStep) {
    Heroes(2);
    AllEnemyCtrl* enemies = AllEnemyCtrl::Current();
    ASSERT_NE(enemies, nullptr);
    const cfg::EnemyCfg* row = AllEnemyCtrl::GetEnemyCfg(1);
    ASSERT_NE(row, nullptr);
    BattleEnemy* a = enemies->CreateEnemy(row, 5, 5, 0, true, false);
    BattleEnemy* b = enemies->CreateEnemy(row, -5, 5, 0, true, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const int64_t hpA = a->GetRoleData()->CurHP, hpB = b->GetRoleData()->CurHP;

    Impact rebound("ImpactRoleRegisterBeHitEventRebound", {50});
    auto* impact = static_cast<ImpactRoleRegisterBeHitEventRebound*>(rebound.impact.get());
    rebound.Aim(Hero(0), {Hero(0), Hero(1)});
    rebound.Add();
    rebound.Add();
    Hero(0)->GetRoleData()->AddHP(-300);
    Hero(1)->GetRoleData()->AddHP(-100);
    Hero(1)->GetRoleData()->AddHP(50); // healing adds nothing
    // HP changes are summed with their sign: -300 - 100 = -400, with the +50 left out. Had the
    // second Add registered again, the sum would be -800.
    EXPECT_EQ(impact->TotalDamage(), -400) << "registered once per role";

    for (int step = 0; step < 10; ++step)
        impact->UpdateSelf();
    EXPECT_EQ(a->GetRoleData()->CurHP, hpA) << "ten counted steps first";
    impact->UpdateSelf();
    // The eleventh step throws 50% of 400 = 200, and both enemies lose the full amount; it is not
    // shared between them. The sum then returns to 0, so the same damage is not thrown twice.
    EXPECT_EQ(a->GetRoleData()->CurHP, hpA - 200);
    EXPECT_EQ(b->GetRoleData()->CurHP, hpB - 200);
    EXPECT_EQ(impact->TotalDamage(), 0);

    rebound.Remove();
    Hero(0)->GetRoleData()->AddHP(-100);
    EXPECT_EQ(impact->TotalDamage(), 0) << "no longer listening";
}

} // namespace
