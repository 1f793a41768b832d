// Spawned objects through their controller: creation from the pool, placing, tracking, layers,
// damage share, casting from the object and the battle leave.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/objects/BattleComponent.h"
#include "tests/game/battle/objects/ObjectsFixture.h"

using namespace Game::Battle;
using ObjectsTest::FieldRole;
using ObjectsTest::ObjectsFixture;

namespace {

// Every debug message logged during a case is kept in debug, so a failure can be checked by its
// text. Live and Absorbable look for the exact pointer in the controller's two lists; a recycled
// object keeps its address, so they also work after Over.
class SpawnedObjectTest : public ObjectsFixture {
protected:
    void SetUp() override {
        ObjectsFixture::SetUp();
        // The message arrives as a view, so it is stored as a string of its own that outlasts the
        // call.
        BattleHelper::DebugLogHook = [this](std::string_view m) { debug.emplace_back(m); };
    }
    void TearDown() override {
        // The hook captures this. Left set, the next message logged after the case would be
        // written into a destroyed fixture.
        BattleHelper::DebugLogHook = nullptr;
        ObjectsFixture::TearDown();
    }
    bool Live(BattleGenerateObject* o) const {
        return std::find(ctrl->LiveObjects().begin(), ctrl->LiveObjects().end(), o) !=
               ctrl->LiveObjects().end();
    }
    bool Absorbable(BattleGenerateObject* o) const {
        auto& a = ctrl->AbsorbableObjects();
        return std::find(a.begin(), a.end(), o) != a.end();
    }
    std::vector<std::string> debug;
};

TEST_F(SpawnedObjectTest, AnObjectIsPlacedTrackedAndBuiltFromItsRow) {
    FieldRole* hero = MakeHero();
    BattleGenerateObject* b = Spawn(101, hero, {1, 2}, 30, 1.5f);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetPos(), Engine::Vector2(1, 2));
    EXPECT_NEAR(b->GetRotation(), 30, 1e-4f);
    EXPECT_TRUE(Live(b));
    EXPECT_FALSE(Absorbable(b));
    EXPECT_EQ(b->Components().size(), 2u);
    EXPECT_EQ(b->HurtPer, 1.5f);
    EXPECT_EQ(b->GetTransform()->Parent(), system->HighSceneParent()) << "Hierarchy 1: the high parent";
    EXPECT_NEAR(b->Speed().Magnitude(), 8, 1e-4f);
    // The share of 1.5 passed to Spawn applied to a base of 1000.
    EXPECT_EQ(b->CalculateDamage(), 1500);

    // Over recycles the object instead of destroying it, which is why b can still be compared
    // below.
    b->Over();
    EXPECT_FALSE(Live(b));
    // The pool hands the same scene object back with the components it kept.
    BattleComponent* first = b->Components()[0];
    BattleGenerateObject* again = Spawn(101, hero, {0, 0}, 0);
    EXPECT_EQ(again, b);
    EXPECT_EQ(again->Components()[0], first);
}

TEST_F(SpawnedObjectTest, ACoinIsAbsorbableUntilItIsOver) {
    BattleGenerateObject* coin = Spawn(ctrl->CoppersGenId(), nullptr, {0, 0}, 0, 0);
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(Live(coin));
    EXPECT_TRUE(Absorbable(coin));
    EXPECT_EQ(coin->GetTransform()->Parent(), system->lowSceneParent());
    coin->Over();
    EXPECT_FALSE(Live(coin));
    EXPECT_FALSE(Absorbable(coin));
}

// The row decides whether a bullet counts as a hero's or an enemy's, and a caster with a hero
// sheet on the enemy side swaps the two: row 105 gives EnemyCast for a plain enemy but PlayerCast
// for an opposing hero. IsEnemy is not swapped and stays the caster's side.
TEST_F(SpawnedObjectTest, ThePhysicsLayerFollowsTheRowAndTheCastersSide) {
    struct Case {
        const char* name;
        int32_t row;
        bool enemySide, heroSheet;
        const char* layer;
    } cases[] = {
        {"hero bullet", 101, false, true, "PlayerCast"},
        {"enemy bullet", 105, true, false, "EnemyCast"},
        {"an opposing hero's enemy bullet", 105, true, true, "PlayerCast"},
        {"an opposing hero's hero bullet", 101, true, true, "EnemyCast"},
        {"a coin", 10006, false, true, "IgnorePhysCol"},
    };
    // Each caster gets an id of its own, from 501 up.
    int32_t id = 500;
    for (const Case& c : cases) {
        FieldRole* caster =
            c.heroSheet ? MakeRole<HeroData>(c.enemySide, {0, 0}, ++id) : MakeRole(c.enemySide, {0, 0}, ++id);
        BattleGenerateObject* o = Spawn(c.row, caster, {0, 0}, 0);
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_EQ(o->GetSceneObject()->Layer(), Engine::LayerMask::NameToLayer(c.layer)) << c.name;
        EXPECT_EQ(o->IsEnemy, c.enemySide) << c.name;
        // Rows 101 and 105 both come up twice with different layers. Ending the object lets the
        // pool serve it again, so the layer has to be set at every spawn and not just when the
        // object is first built.
        o->Over();
    }
}

TEST_F(SpawnedObjectTest, AMissilesShareAndSpeedTakeTheTeamsAndTheCastersMultipliers) {
    HeroGlobalAttrCtrl team;
    team.MissileAddHurtPer = 1.5f;
    FieldRole* hero = MakeHero({0, 0}, 1000);
    hero->sheet->HeroGlobalAttrCtrl = &team;
    hero->sheet->AddMissileSpeedP = 2;
    BattleGenerateObject* m = Spawn(103, hero, {0, 0}, 0, 1.2f);
    ASSERT_NE(m, nullptr);
    // Base 1000, times the spawn's share 1.2, times the team's 1.5: the two multiply, they are not
    // added.
    EXPECT_EQ(m->CalculateDamage(), 1800);
    EXPECT_NEAR(m->Speed().Magnitude(), 20, 1e-3f) << "speed 10 doubled";
    // The caster's duration multiplier is changed after the spawn, so the live time has to be
    // worked out again by SetLiveTime; 4.5 is 3 seconds times 1.5.
    hero->sheet->DurationP = 1.5f;
    m->SetLiveTime();
    EXPECT_NEAR(m->LiveTime(), 4.5f, 1e-5f);
}

TEST_F(SpawnedObjectTest, AnObjectCastsFromWhereItIsOnItsSide) {
    FieldRole* enemy = MakeEnemy({3, 3});
    cfg::SkillGenerateObjectCfg row = Row({Entry("DirMoveComp", {0})});
    row.SkillID = 42;
    BattleGenerateObject* o = Flying(row, enemy, {1, 1}, 0, enemy, 1, false);
    int raised = 0;
    o->DeploySkillEvent().Register(Lumo::Action<>([&] { ++raised; }));
    // Moved away from its spawn point {1, 1}, so the casts below show that the position is read at
    // the moment of casting.
    o->SetPos({2, 5});
    o->DeploySkill(-1);
    o->DeploySkill(5);
    ASSERT_EQ(skills.casts.size(), 2u);
    EXPECT_EQ(skills.casts[0].skillId, 42) << "a negative id is the row's skill";
    EXPECT_EQ(skills.casts[1].skillId, 5);
    for (const ObjectsTest::Cast& c : skills.casts) {
        // The cast works on a changed copy of the context: the object stands in as caster with its
        // own position, while the target comes from the context it was spawned with.
        EXPECT_EQ(c.data.Caster, o);
        EXPECT_EQ(c.data.Pos, Engine::Vector2(2, 5));
        EXPECT_TRUE(c.data.IsEnemy);
        EXPECT_EQ(c.data.Target, enemy) << "the rest of the context is kept";
    }
    EXPECT_EQ(raised, 2);
    ASSERT_NE(o->SkillData(), nullptr);
    EXPECT_EQ(o->SkillData()->Caster, enemy) << "the object's own context is untouched";

    o->Over();
    EXPECT_EQ(o->SkillData(), nullptr) << "dropped on recycle";
    o->DeploySkill(5);
    EXPECT_EQ(skills.casts.size(), 2u) << "no context, no cast";
}

TEST_F(SpawnedObjectTest, LeavingTheBattleRecyclesEveryObjectWithoutItsOverEvent) {
    FieldRole* hero = MakeHero();
    std::vector<BattleGenerateObject*> made;
    int overs = 0;
    for (int i = 0; i < 3; ++i) {
        // Two bullets and one coin, so that both the live list and the absorbable list have
        // something to clear.
        made.push_back(Spawn(i == 2 ? ctrl->CoppersGenId() : 101, hero, {0, 0}, 0));
        made.back()->OverEvent().Register(Lumo::Action<>([&] { ++overs; }));
    }
    ctrl->OnLeave();
    EXPECT_TRUE(ctrl->LiveObjects().empty());
    EXPECT_TRUE(ctrl->AbsorbableObjects().empty());
    EXPECT_EQ(overs, 0);
    for (BattleGenerateObject* o : made)
        EXPECT_FALSE(o->InUse());
}

TEST_F(SpawnedObjectTest, CreationFailuresAreLoggedAndCreateNothing) {
    // A row that does not exist gives a null result and a log line, so callers have to check what
    // they get back.
    EXPECT_EQ(Spawn(4242, nullptr, {0, 0}, 0), nullptr);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "Can not find the cfg of id: 4242"), debug.end());
    EXPECT_TRUE(ctrl->LiveObjects().empty());
}

TEST_F(SpawnedObjectTest, PreloadingARowListsItsTemplatesAndSkills) {
    ctrl->AddPreLoadRes(4242); // no row: nothing
    ctrl->AddPreLoadRes(103);
    EXPECT_TRUE(skills.preloaded.empty()) << "row 103 names no skill and no skill-casting component";
}

} // namespace
