/*
 * Checks impacts that act on an enemy's body: a push, a stun that ends, a headbutt and the damage
 * of a wall hit. The tests set up a hero first, then create enemies through the current
 * AllEnemyCtrl, aim an impact from a caster at its targets and add it. Results are read from the
 * enemy's physics component, its rigidbody or its HP, without running any frames.
 */
#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/BattleEnemyPhyX.h"
#include "tests/game/battle/impacts/ImpactsFixture.h"

using namespace ImpactsTest;

namespace {

class PushImpactsTest : public ImpactsFixture {
protected:
    BattleEnemy* Enemy(Engine::Vector2 at) {
        BattleEnemy* e =
            AllEnemyCtrl::Current()->CreateEnemy(AllEnemyCtrl::GetEnemyCfg(1), at.x, at.y, 0, true, false);
        // EXPECT is used because ASSERT cannot return from a method with a result. The callers
        // therefore check for null themselves before they use the enemy.
        EXPECT_NE(e, nullptr);
        if (e) e->SetPos(at);
        return e;
    }
    static BattleEnemyPhyX* Phys(BattleEnemy* e) {
        return e->GetSceneObject()->GetComponent<BattleEnemyPhyX>();
    }
};

TEST_F(PushImpactsTest, APushScalesWithKnockBackAlongTheAttackerToTargetLine) {
    Heroes(1);
    BattleTest::TestRole* attacker = Other("attacker", false);
    attacker->SetPos({0, 0});
    attacker->sheet->KnockBackP = 0.5f;
    BattleEnemy* right = Enemy({3, 0});
    BattleEnemy* onTop = Enemy({0, 0});
    ASSERT_TRUE(right && onTop);
    ASSERT_NE(Phys(right), nullptr);
    Engine::Rigidbody2D* body = Phys(right)->Rigidbody2D();
    Engine::Rigidbody2D* still = Phys(onTop)->Rigidbody2D();
    ASSERT_TRUE(body && still);
    // Starting from rest, velocity times mass after the push is exactly the impulse of that one
    // push: 10 x 1.5 = 15, whatever the body's mass.
    body->SetVelocity({0, 0});
    still->SetVelocity({0, 0});

    Impact push("ImpactPhysPush", {10});
    // The second target stands on the attacker, so the line between them has zero length and must
    // yield no velocity rather than an invalid one.
    push.Aim(attacker, {right, onTop, Hero(0)});
    push.Add();
    const Engine::Vector2 v = body->Velocity();
    EXPECT_NEAR(v.x * body->Mass(), 15, 1e-3) << "force 10 x (1 + 0.5)";
    EXPECT_NEAR(v.y, 0, 1e-5);
    EXPECT_NEAR(std::hypot(still->Velocity().x, still->Velocity().y), 0, 1e-6) << "no direction to push in";
}

TEST_F(PushImpactsTest, AStunnedEnemyReturnsToTheNormalStateWhenTheStunEnds) {
    Heroes(1);
    BattleEnemy* enemy = Enemy({3, 3});
    ASSERT_NE(enemy, nullptr);
    BattleEnemyPhyX* phys = Phys(enemy);
    ASSERT_NE(phys, nullptr);
    Impact stun("ImpactAddStateDizziness", {RoleState::Dizziness});
    stun.Aim(Hero(0), {enemy});
    stun.Add();
    // Set by hand after the stun was added, so the Normal state expected below can only come from
    // Remove.
    phys->SetState(EnemyPhyXState::Push);
    stun.Remove();
    EXPECT_EQ(phys->State(), EnemyPhyXState::Normal);
}

TEST_F(PushImpactsTest, AHeadbuttStartsOnTheFirstTargetAndTheWallHookIsInstalled) {
    Heroes(1);
    BattleEnemy* enemy = Enemy({3, 3});
    ASSERT_NE(enemy, nullptr);
    Phys(enemy)->SetState(EnemyPhyXState::Normal);
    Impact butt("ImpactHeadButting", {1500, 30});
    butt.Aim(Hero(0), {enemy});
    butt.Add();
    EXPECT_EQ(Phys(enemy)->State(), EnemyPhyXState::PrepareHeadButting);

    AllEnemyCtrl* enemies = AllEnemyCtrl::Current();
    Impact wall("ImpactCollisonWallDamage", {50});
    wall.Aim(Hero(0), {enemy});
    wall.Add();
    ASSERT_TRUE(enemies->CollisionWallAction);
    BattleTest::TestRole* pusher = Other("pusher", false);
    pusher->sheet->CurAttack = 400;
    const int64_t hp = enemy->GetRoleData()->CurHP;
    // Calling the installed action directly stands in for a body hitting a wall, so no flight has
    // to be simulated.
    enemies->CollisionWallAction(enemy, pusher);
    EXPECT_LT(enemy->GetRoleData()->CurHP, hp) << "the wall hit deals the pusher's damage";
}

} // namespace
