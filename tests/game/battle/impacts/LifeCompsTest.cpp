// The skill-casting and end-of-life components of spawned objects, and the chain lightning bolt.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/objects/lifecycle/ChainLightning.h"
#include "game/battle/objects/lifecycle/LifeComps.h"
#include "tests/game/battle/objects/ObjectsFixture.h"

using namespace Game::Battle;
using ObjectsTest::FieldRole;
using ObjectsTest::ObjectsFixture;

namespace {

// Runs the components on 0.1 s frames, so the timing expectations below count in tenths of a
// second. Bolt stores the renderer it makes in `line`, which is overwritten by the next call:
// after a second bolt, expectations on `line` concern the new one only.
class LifeCompsTest : public ObjectsFixture {
protected:
    void SetUp() override {
        ObjectsFixture::SetUp();
        Engine::TestLoop::SetFrameTime(0.1);
    }
    void TearDown() override {
        // A test here slows the global time scale. Resetting it in the teardown keeps a test that
        // stops early on an ASSERT from passing the slow scale on to the next one.
        Engine::Time::SetTimeScale(1);
        Engine::TestLoop::SetFrameTime(0);
        ObjectsFixture::TearDown();
    }
    size_t CastsOf(int32_t skillId) const {
        return static_cast<size_t>(std::count_if(skills.casts.begin(), skills.casts.end(),
                                                 [&](auto& c) { return c.skillId == skillId; }));
    }
    // A bolt object with a line renderer and, when given, its material holder.
    BattleGenerateObject* Bolt(const cfg::SkillGenerateObjectCfg& boltRow, BattleRole* caster,
                               BattleRole* target, std::vector<std::string> materials = {},
                               float detail = 0.2f) {
        // The order matters. The renderer and the material holder are in place before the row's
        // components are created, and InitComps comes last, because the strike and the first line
        // are expected as soon as this method returns, with no frame run in between.
        Engine::SceneObject* o = Engine::SceneObject::Create("bolt");
        line = o->AddComponent<Engine::LineRenderer>();
        line->materialName = "own";
        if (!materials.empty()) o->AddComponent<ChainMateriaslComp>()->Materials = std::move(materials);
        auto* g = o->AddComponent<BattleGenerateObject>();
        g->SetCfg(&boltRow);
        ctrl->CreateComps(g, boltRow.Comps);
        // Detail has to be set before InitComps, which already draws the first line with it. A row
        // whose components include no bolt simply skips this.
        if (auto* bolt = g->GetComponent<ChainLightningComp>()) bolt->Detail = detail;
        g->Init(SkillData::Spawn(caster, target, false, caster->GetPos(), 0), caster->GetRoleData(), 1);
        g->InitComps();
        return g;
    }
    Engine::LineRenderer* line = nullptr;
};

TEST_F(LifeCompsTest, AnObjectEndedByAHitCastsWhereItEndedAndOneLeftWithTheBattleCastsNothing) {
    FieldRole* hero = MakeHero({0, -5});
    MakeEnemy({0, 0});
    cfg::SkillGenerateObjectCfg row = Row({Entry("NormalCollisionComp"), Entry("OverDeploySkillComp", {77})});
    BattleGenerateObject* bullet = Flying(row, hero, {0, -1}, 90);
    bullet->SetSpeed({0, 8});
    // Stops at the first cast and gives up after 30 frames, which is 3 s, so a bullet that misses
    // fails the test instead of hanging it.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return CastsOf(77) > 0; }, 30));
    EXPECT_EQ(CastsOf(77), 1u);
    EXPECT_NEAR(skills.casts.back().data.Pos.y, 0, 1.0f) << "cast from the hit point";

    cfg::SkillGenerateObjectCfg quiet = Row({Entry("OverDeploySkillComp", {78})});
    BattleGenerateObject* left = Flying(quiet, hero, {3, 3}, 0, nullptr, 1, false);
    ASSERT_NE(left, nullptr);
    left->Recycle(false); // the battle leave: recycled without ending
    // The event is raised by hand after the recycle. If the component had kept its handler, this
    // would cast skill 78.
    left->OverEvent().Trigger();
    EXPECT_EQ(CastsOf(78), 0u) << "no registration is left after the recycle";
}

TEST_F(LifeCompsTest, DeploySkillCompCastsInTheFirstFrameAndThenEveryInterval) {
    FieldRole* hero = MakeHero();
    // The entry reads as a 500 ms interval, -1 for no limit on the runs, no delay, and skill 66.
    // Casts fall due at 0, 0.5 and 1.0 s, so the first frame gives one and a little over a second
    // gives three; the fourth at 1.5 s is not reached.
    cfg::SkillGenerateObjectCfg row = Row({Entry("DeploySkillComp", {500, -1, 0, 66})});
    BattleGenerateObject* o = Flying(row, hero, {2, 2}, 0, nullptr, 1, false);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(CastsOf(66), 1u);
    Engine::TestLoop::Seconds(1.05);
    EXPECT_EQ(CastsOf(66), 3u);
    o->Over();
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(CastsOf(66), 3u) << "the end stops it";

    BattleComponent* prototype = ctrl->GetBattleComponent("DeploySkillComp");
    ASSERT_NE(prototype, nullptr);
    skills.preloaded.clear();
    // Three parameters carry the timing but no skill id, so this call must preload nothing. Only
    // the second call, with 66 in fourth place, leaves an entry.
    prototype->PreLoadRes({500, -1, 0});
    prototype->PreLoadRes({500, -1, 0, 66});
    EXPECT_EQ(skills.preloaded, std::vector<int32_t>{66});
}

TEST_F(LifeCompsTest, HasTargetImpactRunsTheRowsAttackImpactsOnTheCastsTarget) {
    FieldRole* hero = MakeHero();
    FieldRole* enemy = MakeEnemy({3, 0});
    // The 1 in second place limits the component to a single run, so this object adds nothing in
    // the later frames. The count can then stay at 1 in the second half only if the row without
    // attack impacts adds nothing either.
    cfg::SkillGenerateObjectCfg with = Row({Entry("HasTargetImpactComp", {1000, 1, 0})});
    with.AttImpacts = {9};
    Flying(with, hero, {0, 0}, 0, enemy, 1, false);
    Engine::TestLoop::Frames(1);
    ASSERT_EQ(skills.impacts.size(), 1u);
    EXPECT_EQ(skills.impacts[0], std::make_pair(9, static_cast<BattleRole*>(enemy)));

    cfg::SkillGenerateObjectCfg without = Row({Entry("HasTargetImpactComp", {1000, 1, 0})});
    Flying(without, hero, {0, 0}, 0, enemy, 1, false);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(skills.impacts.size(), 1u) << "no attack impacts: nothing";
}

TEST_F(LifeCompsTest, AnObjectsEndHitsEveryEnemyInsideItsCircle) {
    FieldRole* hero = MakeHero({0, -5}, 1000);
    FieldRole* inside = MakeEnemy({0.5f, 0});
    FieldRole* outside = MakeEnemy({4, 0});
    cfg::SkillGenerateObjectCfg row = Row({Entry("OverDealCollisionComp")});
    BattleGenerateObject* o = Flying(row, hero, {0, 0}, 0, nullptr, 2, false);
    auto* size = o->GetSceneObject()->AddComponent<BattleSize>();
    // The size is added before the end because the hit circle is taken from it when the object is
    // over. With 2 x 2, the enemy 0.5 away lies inside and the one 4 away lies outside.
    size->Size = {2, 2};
    Engine::TestLoop::Frames(1);
    o->Over();
    // The loss is the hero's 1000 times the 2 handed to Flying.
    EXPECT_EQ(HP(inside), 100000 - 2000);
    EXPECT_EQ(HP(outside), 100000);
}

TEST_F(LifeCompsTest, TheBoltStrikesOnceAndDrawsAFreshJaggedLineEachFrame) {
    FieldRole* hero = MakeHero({0, 0}, 500);
    FieldRole* enemy = MakeEnemy({4, 0});
    cfg::SkillGenerateObjectCfg row = Row({Entry("ChainLightningComp")});
    Bolt(row, hero, enemy, {"blue"});
    EXPECT_EQ(HP(enemy), 100000 - 500) << "one strike";
    EXPECT_EQ(line->sortingOrder, SpriteSortOrder::HighEffect);
    EXPECT_EQ(line->materialName, "own") << "one material keeps the renderer's own";
    // Four segments need five points. The first and the last sit exactly on the hero and the
    // enemy, so only the three between them can be jagged.
    ASSERT_EQ(line->PositionCount(), 5) << "4 segments with the defaults";
    EXPECT_EQ(line->GetPosition(0), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(line->GetPosition(4), Engine::Vector3(4, 0, 0));
    // Copied by value, since the next frame writes new points into the same renderer.
    const auto first = line->GetPositions();
    Engine::TestLoop::Frames(1);
    EXPECT_NE(line->GetPositions(), first) << "jagged anew";
    EXPECT_EQ(HP(enemy), 100000 - 500) << "no second strike";

    cfg::SkillGenerateObjectCfg straight = Row({Entry("ChainLightningComp")});
    // With two materials one of them replaces the renderer's own. Which one is left to chance, so
    // the check below accepts either name.
    Bolt(straight, hero, enemy, {"a", "b"}, 1.0f);
    EXPECT_EQ(line->PositionCount(), 2) << "Detail above Displacement: a straight line";
    EXPECT_TRUE(line->materialName == "a" || line->materialName == "b");
}

TEST_F(LifeCompsTest, TheBoltKeepsItsLastLineOnceTheTargetIsGoneOrTimeStands) {
    FieldRole* hero = MakeHero({0, 0}, 500);
    FieldRole* weak = MakeEnemy({4, 0}, 100);
    cfg::SkillGenerateObjectCfg row = Row({Entry("ChainLightningComp")});
    Bolt(row, hero, weak);
    // The flag is cleared by hand, so the test does not depend on how the strike itself ends the
    // role. From here on the bolt must stop redrawing, although its own object still gets frames.
    weak->IsAlive = false; // killed by the strike's aftermath
    const auto kept = line->GetPositions();
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(line->GetPositions(), kept);

    FieldRole* enemy = MakeEnemy({-4, 0});
    cfg::SkillGenerateObjectCfg second = Row({Entry("ChainLightningComp")});
    Bolt(second, hero, enemy);
    // A 0.1 s frame shrinks to 0.00005 s of scaled time, which the bolt treats as standing still.
    Engine::Time::SetTimeScale(0.0005f);
    Engine::TestLoop::Frames(1);
    // Taken after the slow frame and before time runs normally again. The two normal frames that
    // follow would redraw a jagged line if the bolt still knew its ends, so equality shows that it
    // does not resume.
    const auto frozen = line->GetPositions();
    Engine::Time::SetTimeScale(1);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(line->GetPositions(), frozen) << "a near-frozen frame made the bolt forget both ends";
}

} // namespace
