// Area-attack components: the multi-target damage rule, box and circle areas, push and pull, the
// cast on kill and the area's pulse.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/objects/RangeAttackComps.h"
#include "tests/game/battle/objects/ObjectsFixture.h"

using namespace Game::Battle;
using ObjectsTest::FieldRole;
using ObjectsTest::ObjectsFixture;

namespace {

// Places area attacks on the field and checks whom they hit, how hard and how often. Area builds
// an object with a BattleSize, creates the row's components and starts them; the test loop then
// lets the runs happen, and results are read from the roles' health, the recorded casts or the
// recorded pushes. Casters usually stand well away from the area so that only the enemies placed
// by the test matter. Bonuses on the caster's sheet are set before Area is called, because size
// and scale are already fixed when it returns.
class RangeAttackCompsTest : public ObjectsFixture {
protected:
    // An area object of `size` (BattleSize) with one entry.
    BattleGenerateObject* Area(const cfg::SkillGenerateObjectCfg& row, BattleRole* caster,
                               Engine::Vector2 pos, Engine::Vector2 size, float angle = 0) {
        Engine::SceneObject* o = Engine::SceneObject::Create("area");
        // The size must be on the object before InitComps, which is when the components take their
        // area from it.
        auto* s = o->AddComponent<BattleSize>();
        s->Size = size;
        auto* g = o->AddComponent<BattleGenerateObject>();
        g->SetCfg(&row);
        ctrl->CreateComps(g, row.Comps);
        g->Init(SkillData::Spawn(caster, nullptr, caster && caster->IsEnemy, pos, angle),
                caster->GetRoleData(), 1);
        g->SetPos(pos);
        g->SetRotation(angle);
        // Runs last, so the components start with the object already placed and turned.
        g->InitComps();
        return g;
    }
};

TEST_F(RangeAttackCompsTest, TheDamagePerColliderRisesOnlyAboveOne) {
    FieldRole* hero = MakeHero({0, 0}, 1000);
    // Both sheet bonuses are cleared so that only the row's 30 percent per collider affects the
    // result.
    hero->sheet->AddRangeAttackHurtP = 0;
    hero->sheet->AddRangeEachAttHurtP = 0;
    cfg::SkillGenerateObjectCfg row = Row({Entry("CircleRangeAttackComp", {100, 1, 0, 30})});
    BattleGenerateObject* o = Area(row, hero, {0, 0}, {2, 2});
    auto* area = o->GetComponent<CircleRangeAttackComp>();
    struct Case {
        int64_t n, want;
    } cases[] = {{0, 1000}, {1, 1000}, {3, 1000}, {4, 1200}, {10, 3000}};
    // The base is attack 1000, multiplied by the larger of 1 and n * 0.3: three colliders give 0.9
    // and stay at 1000, four give 1.2 and so 1200.
    for (const Case& c : cases)
        EXPECT_EQ(area->CalculateDamage(c.n), c.want) << c.n << " colliders";
}

TEST_F(RangeAttackCompsTest, ACircleHitsEveryEnemyInsideOnceARunAndAnEmptyRunStillCounts) {
    FieldRole* hero = MakeHero({0, -8}, 1000);
    FieldRole* in1 = MakeEnemy({0.5f, 0});
    FieldRole* in2 = MakeEnemy({-0.5f, 0.5f});
    FieldRole* out = MakeEnemy({4, 0});
    cfg::SkillGenerateObjectCfg row = Row({Entry("CircleRangeAttackComp", {500, 2, 0})});
    BattleGenerateObject* o = Area(row, hero, {0, 0}, {2, 2});
    auto* area = o->GetComponent<CircleRangeAttackComp>();
    // Both enemies inside count toward the factor, and each then takes the full amount; it is not
    // shared between them.
    int64_t each = area->CalculateDamage(2);
    Engine::TestLoop::Seconds(0.2);
    EXPECT_EQ(HP(in1), 100000 - each);
    EXPECT_EQ(HP(in2), 100000 - each);
    EXPECT_EQ(HP(out), 100000);
    EXPECT_EQ(area->CurTimes(), 1);

    // This spot has no enemy near it. The row allows two runs, and both are used up although
    // nothing is hit, after which the component stops.
    BattleGenerateObject* empty = Area(row, hero, {0, 8}, {2, 2});
    auto* none = empty->GetComponent<CircleRangeAttackComp>();
    Engine::TestLoop::Seconds(0.7);
    EXPECT_EQ(none->CurTimes(), 2);
    EXPECT_FALSE(none->IsRun());
}

TEST_F(RangeAttackCompsTest, ABoxDoesNotTurnWithItsObject) {
    FieldRole* hero = MakeHero({0, -8}, 1000);
    FieldRole* alongX = MakeEnemy({1.5f, 0}, 100000);
    FieldRole* alongY = MakeEnemy({0, 1.8f}, 100000);
    cfg::SkillGenerateObjectCfg row = Row({Entry("BoxRangeAttackComp", {100, 1, 0})});
    // Unturned, the box reaches 2 along x and 0.5 along y. Turned by 90 degrees it would miss the
    // enemy at x = 1.5 and hit the one at y = 1.8, so the two health checks tell the cases apart.
    Area(row, hero, {0, 0}, {4, 1}, 90);
    Engine::TestLoop::Seconds(0.2);
    EXPECT_LT(HP(alongX), 100000);
    EXPECT_EQ(HP(alongY), 100000);
}

TEST_F(RangeAttackCompsTest, TheAreaGrowsWithTheCastersRange) {
    FieldRole* hero = MakeHero({0, -8}, 1000);
    hero->sheet->AddAttackRangeP = 2;
    // The enemy's collider has radius 0.5 and so begins at 1.7: outside the plain radius of 1,
    // inside the doubled radius of 2.
    FieldRole* edge = MakeEnemy({2.2f, 0});
    cfg::SkillGenerateObjectCfg row = Row({Entry("CircleRangeAttackComp", {100, 1, 0})});
    BattleGenerateObject* o = Area(row, hero, {0, 0}, {2, 2});
    EXPECT_EQ(o->GetComponent<CircleRangeAttackComp>()->Radius(), 2.0f);
    EXPECT_EQ(o->GetTransform()->LocalScale(), Engine::Vector3(2, 2, 2));
    Engine::TestLoop::Seconds(0.2);
    EXPECT_LT(HP(edge), 100000);
}

TEST_F(RangeAttackCompsTest, EveryKillOfARunCastsWhereThatEnemyFell) {
    FieldRole* hero = MakeHero({0, -8}, 1000);
    FieldRole* weak1 = MakeEnemy({0.5f, 0}, 500);
    FieldRole* weak2 = MakeEnemy({-0.5f, 0}, 500);
    FieldRole* strong = MakeEnemy({0, 0.5f}, 100000);
    FieldRole* dodger = MakeEnemy({0, -0.5f}, 500);
    // This enemy is as weak as the first two, but a full dodge leaves it unhurt, so being inside
    // the area is not enough to trigger a cast.
    dodger->sheet->Dodge = 100;
    cfg::SkillGenerateObjectCfg row = Row({Entry("DieSkillCircleRangeAttackComp", {100, 1, 0, 0, 61})});
    Area(row, hero, {0, 0}, {2.4f, 2.4f});
    Engine::TestLoop::Seconds(0.2);
    // Stops the test on a wrong count, since the lines below index both entries. They also expect
    // the casts in the order in which the enemies were made.
    ASSERT_EQ(skills.roleCasts.size(), 2u);
    EXPECT_EQ(skills.roleCasts[0].skillId, 61);
    EXPECT_EQ(skills.roleCasts[0].data.Caster, hero);
    EXPECT_EQ(skills.roleCasts[0].data.Pos, weak1->GetPos());
    EXPECT_EQ(skills.roleCasts[1].data.Pos, weak2->GetPos());
    EXPECT_LT(HP(strong), 100000);
    EXPECT_EQ(HP(dodger), 500);
}

// Takes the place of the enemy physics component and records each push as force, then direction in
// radians. The other overrides are empty because the interface requires them and this test needs
// none of them.
class Pushed final : public Engine::Component, public IBattleComponent, public IApplyForce {
public:
    void Init(BattleRole*, const std::vector<int32_t>*) override {}
    void OnStart() override {}
    void OnEnd() override {}
    void OnUpdate() override {}
    void OnRecycle() override {}
    void OnDispose() override {}
    void SetApplyForce(float force, float radian) override { pushes.push_back({force, radian}); }
    std::vector<std::pair<float, float>> pushes;
};

TEST_F(RangeAttackCompsTest, PushAndPullMoveEnemiesOnlyAndDealNothing) {
    // The area finds the physics component through this registered name, so the recording class
    // must be registered under it before the areas run.
    BattleHelper::RegisterComponentClass<Pushed>("BattleEnemyPhyX");
    FieldRole* hero = MakeHero({0, -8}, 1000);
    FieldRole* enemy = MakeEnemy({1, 0});
    auto* phys = enemy->GetSceneObject()->AddComponent<Pushed>();
    // The fourth parameter is the force, 7; the fifth selects the direction, 1 for push and 2 for
    // pull.
    cfg::SkillGenerateObjectCfg push = Row({Entry("CircleRangeAttackPhysComp", {100, 1, 0, 7, 1})});
    cfg::SkillGenerateObjectCfg pull = Row({Entry("CircleRangeAttackPhysComp", {100, 1, 0, 7, 2})});
    Area(push, hero, {0, 0}, {4, 4});
    Area(pull, hero, {0, 0}, {4, 4});
    Engine::TestLoop::Seconds(0.2);
    ASSERT_EQ(phys->pushes.size(), 2u);
    EXPECT_EQ(phys->pushes[0].first, 7);
    EXPECT_NEAR(phys->pushes[0].second, 0, 1e-5f) << "away from the area";
    // The enemy stands on +x, so the pull points along -x. That heading can be pi or -pi, hence
    // the absolute value.
    EXPECT_NEAR(std::abs(phys->pushes[1].second), 3.1415927f, 1e-5f) << "toward it";
    EXPECT_EQ(HP(enemy), 100000);

    // An enemy-side area finds heroes, which have no enemy physics: nothing happens.
    FieldRole* foe = MakeEnemy({0, 6});
    // The hero stands inside the foe's area, so the unchanged push count comes from the absent
    // component and not from an empty area.
    MakeHero({0.5f, 6}, 1000);
    Area(push, foe, {0, 6}, {4, 4});
    Engine::TestLoop::Seconds(0.2);
    EXPECT_EQ(phys->pushes.size(), 2u);
}

TEST_F(RangeAttackCompsTest, ThePulsePopsTheSquareToTheAreaSize) {
    FieldRole* hero = MakeHero({0, -8}, 1000);
    hero->sheet->AddAttackRangeP = 1.5f;
    cfg::SkillGenerateObjectCfg row = Row({Entry("RangeAttEffComp")});
    BattleGenerateObject* bare = Area(row, hero, {0, 0}, {2, 2});
    Engine::TestLoop::Seconds(0.3); // no "Square": nothing at all

    // Built by hand instead of through Area, because the "Square" child must exist before
    // InitComps looks for it.
    Engine::SceneObject* o = Engine::SceneObject::Create("area");
    o->AddComponent<BattleSize>()->Size = {2, 4};
    Engine::SceneObject* square = Engine::SceneObject::Create("Square", o->GetTransform());
    auto* sprite = square->AddComponent<Engine::SpriteRenderer>();
    auto* g = o->AddComponent<BattleGenerateObject>();
    g->SetCfg(&row);
    ctrl->CreateComps(g, row.Comps);
    g->Init(SkillData::Spawn(hero, nullptr, false, {0, 0}, 0), hero->GetRoleData(), 1);
    g->InitComps();
    EXPECT_EQ(sprite->sortingOrder, SpriteSortOrder::LowEffectBG);
    EXPECT_EQ(sprite->DrawMode(), Engine::SpriteDrawMode::Sliced);
    // The range bonus goes into the sprite's size, (2, 4) * 1.5 = (3, 6), while the scale is left
    // free to run from 0 to 1 as the pulse.
    EXPECT_EQ(sprite->Size(), Engine::Vector2(3, 6));
    EXPECT_EQ(square->GetTransform()->LocalScale(), Engine::Vector3(0, 0, 0));
    Engine::TestLoop::Seconds(0.1);
    // A check partway through proves that the square grows over time; one at the end alone would
    // also pass if it jumped to full size.
    EXPECT_LT(square->GetTransform()->LocalScale().x, 1.0f);
    Engine::TestLoop::Seconds(0.3);
    EXPECT_NEAR(square->GetTransform()->LocalScale().x, 1, 1e-4f);
    EXPECT_TRUE(bare->InUse());
}

} // namespace
