// The role animation components on roles with a small skeleton of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleScene.h"
#include "game/battle/team/BattleHeroPhyX.h"
#include "game/battle/visuals/RoleAnimCtrl.h"
#include "tests/fixtures/battle/BattleRoleFixture.h"

namespace {

using namespace Game::Battle;
using BattleTest::MakeRole;
using BattleTest::TestRole;

// Checks which animation the hero, enemy and boss animation components play, at what speed and
// facing which way. Each test builds a role, gives it a skeleton with Skeleton and only then adds
// the component, whose Init already acts on that skeleton. OnStart, OnEnd, OnUpdate and the role's
// events are then triggered by hand, and the result is read from track 0 of the skeleton's
// animation state. All skeletons of a test share one asset, which the fixture owns.
class RoleAnimTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterBattle();
        // Heroes are expected to play the "Fight_" names and enemies and bosses the plain ones, so
        // one asset serves both. The attack's 0.5 s is what the waits in the tests are measured
        // against.
        data = Engine::SkeletonDataAsset::FromJson({{"animations",
                                                     {{{"name", "Fight_idle2"}, {"duration", 1.0}},
                                                      {{"name", "Fight_move2"}, {"duration", 0.8}},
                                                      {{"name", "Fight_attack2"}, {"duration", 0.5}},
                                                      {{"name", "idle"}, {"duration", 1.0}},
                                                      {{"name", "move"}, {"duration", 0.8}},
                                                      {{"name", "attack"}, {"duration", 0.5}}}}},
                                                   "Role");
    }
    void TearDown() override { BattleHelper::ResetComponentClasses(); }

    // The skeleton on the role itself, or on its child "SkeletonAnimation".
    Engine::SkeletonAnimation* Skeleton(TestRole* role, bool onChild) {
        Engine::SceneObject* holder = role->GetSceneObject();
        // The hero tests keep the skeleton on the role; the boss and enemy tests put it on the
        // child.
        if (onChild) {
            holder = Engine::SceneObject::Create("SkeletonAnimation");
            holder->GetTransform()->SetParent(role->GetTransform(), false);
        }
        auto* skeleton = holder->AddComponent<Engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(data.get());
        skeleton->Initialize(true);
        return skeleton;
    }
    template <class T> T* Add(TestRole* role) {
        T* c = role->GetSceneObject()->AddComponent<T>();
        c->Init(role, nullptr);
        return c;
    }
    static std::string Playing(Engine::SkeletonAnimation* s) {
        Engine::TrackEntry* e = s->GetAnimationState()->GetCurrent(0);
        // A track with nothing on it reads as an empty name, so a failed check prints a difference
        // instead of crashing.
        return e ? e->AnimationName() : "";
    }
    // Raises the role's skill event directly, so no skill has to be set up to make the component
    // react.
    static void Cast(TestRole* role) { role->DeploySkillEvent().Trigger(role); }

    std::unique_ptr<Engine::SkeletonDataAsset> data;
};

TEST_F(RoleAnimTest, AHeroIdlesUntilTheStartMovesAndFollowsItsMoveSpeed) {
    TestRole* hero = MakeRole("hero", false);
    Engine::SkeletonAnimation* skeleton = Skeleton(hero, false);
    auto* anim = Add<HeroAnimCtrl>(hero);
    EXPECT_EQ(hero->GetAnimCtrl(), anim);
    EXPECT_EQ(Playing(skeleton), "Fight_idle2");
    EXPECT_EQ(skeleton->GetMeshRenderer()->sortingOrder, SpriteSortOrder::Hero);

    hero->sheet->MoveSpeed = 1.5f; // the reference is 3
    // The start reads the speed by itself, with no change event: 1.5 / 3 plays the move animation
    // at half speed.
    anim->OnStart();
    EXPECT_EQ(Playing(skeleton), "Fight_move2");
    EXPECT_FLOAT_EQ(skeleton->timeScale, 0.5f);
    hero->sheet->MoveSpeed = 6;
    // Writing the field tells nobody; the event makes the component read the speed again, now 6 /
    // 3 = 2.
    hero->sheet->MoveSpeedChangeEvent.Trigger();
    EXPECT_FLOAT_EQ(skeleton->timeScale, 2.0f);
    // Idling ignores the move speed: the time scale returns to 1 although the speed is still 6.
    anim->OnEnd();
    EXPECT_EQ(Playing(skeleton), "Fight_idle2");
    EXPECT_FLOAT_EQ(skeleton->timeScale, 1.0f);
}

TEST_F(RoleAnimTest, TwoQuickCastsPlayTheAttackOnceAndReturnToMovingOnce) {
    TestRole* hero = MakeRole("hero", false);
    hero->sheet->MoveSpeed = 3;
    Engine::SkeletonAnimation* skeleton = Skeleton(hero, false);
    auto* anim = Add<HeroAnimCtrl>(hero);
    anim->OnStart();
    Cast(hero);
    // The entry itself is kept, because a restarted attack would have the same name but a
    // different entry.
    Engine::TrackEntry* attack = skeleton->GetAnimationState()->GetCurrent(0);
    ASSERT_EQ(Playing(skeleton), "Fight_attack2");
    // 0.2 s is inside the 0.5 s attack, so the second cast arrives while the first still plays.
    Engine::TestLoop::Seconds(0.2f);
    Cast(hero);
    EXPECT_EQ(skeleton->GetAnimationState()->GetCurrent(0), attack) << "the second cast restarts nothing";
    int moveStarts = 0;
    // Added after both casts, the listener counts only returns to moving; a second return
    // scheduled by the second cast would make it 2.
    skeleton->GetAnimationState()->Start.Add(Engine::Action<Engine::TrackEntry*>([&](Engine::TrackEntry* e) {
        if (e->AnimationName() == "Fight_move2") ++moveStarts;
    }));
    // Long enough for the attack to end even if the second cast had begun it anew at 0.2 s.
    Engine::TestLoop::Seconds(1.0f);
    EXPECT_EQ(Playing(skeleton), "Fight_move2");
    EXPECT_EQ(moveStarts, 1);
    EXPECT_EQ(anim->CurAnim(), AnimState::Move);
}

TEST_F(RoleAnimTest, AHeroFacesTheWayItHeadsUnlessItMovesStraightUpOrDown) {
    TestRole* hero = MakeRole("hero", false);
    Engine::SkeletonAnimation* skeleton = Skeleton(hero, false);
    auto* phys = hero->GetSceneObject()->AddComponent<BattleHeroPhyX>();
    auto* anim = Add<HeroAnimCtrl>(hero);
    anim->OnStart();
    struct Case {
        float angle;
        bool left;
    };
    const float pi = 3.14159265f;
    // The order matters, since a steep angle keeps the facing of the case before it. The cosine is
    // 1 at 0 and turns the hero right, about 0 at pi / 2 and keeps right, -1 at pi and turns it
    // left, about 0 at -pi / 2 and keeps left, then 0.995 at 0.1 and turns it right again.
    const Case cases[] = {{0, false},    {pi / 2, false},        {pi, true}, {-pi / 2, true},
                          {0.1f, false}, {pi / 2 - 0.05f, false}}; // |cos| 0.05: too steep to turn
    for (const Case& c : cases) {
        phys->CurAngle = c.angle;
        anim->OnUpdate();
        EXPECT_EQ(anim->IsLeft(), c.left) << c.angle;
        // The sign runs against intuition: scaleX is 1 facing left and -1 facing right.
        EXPECT_FLOAT_EQ(skeleton->GetSkeleton()->scaleX, c.left ? 1.0f : -1.0f) << c.angle;
    }
}

TEST_F(RoleAnimTest, ABossAttacksOnceAndMovesOnAPlainEnemyNeverAttacks) {
    TestRole* boss = MakeRole<RoleData>("boss", true);
    Engine::SkeletonAnimation* bossSkeleton = Skeleton(boss, true);
    auto* bossAnim = Add<BossAnimCtrl>(boss);
    EXPECT_EQ(boss->GetAnimCtrl(), bossAnim);
    bossAnim->OnStart();
    EXPECT_EQ(Playing(bossSkeleton), "move");
    Cast(boss);
    EXPECT_EQ(Playing(bossSkeleton), "attack");
    // Just past the 0.5 s attack, after which the boss goes back to moving without another call.
    Engine::TestLoop::Seconds(0.6f);
    EXPECT_EQ(Playing(bossSkeleton), "move");

    TestRole* enemy = MakeRole<RoleData>("enemy", true);
    Engine::SkeletonAnimation* enemySkeleton = Skeleton(enemy, true);
    auto* enemyAnim = Add<EnemyAnimCtrl>(enemy);
    enemyAnim->OnStart();
    // The same event that makes the boss attack. The asset does hold an "attack" animation, so the
    // enemy keeps moving because of its component and not for want of data.
    Cast(enemy);
    EXPECT_EQ(Playing(enemySkeleton), "move");
    EXPECT_EQ(enemyAnim->CurAnim(), AnimState::Move);
}

} // namespace
