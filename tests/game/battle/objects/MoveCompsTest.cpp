// Movement components: straight flight, spiral growth, homing without repeats, curves, waves and
// following a role.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/battle/objects/MoveComps.h"
#include "tests/game/battle/objects/ObjectsFixture.h"

using namespace Game::Battle;
using ObjectsTest::FieldRole;
using ObjectsTest::ObjectsFixture;

namespace {

// Flies single objects built from rows written in the test and checks where their movement
// components take them. Each test makes its roles first, then an object through Mover, which
// creates and initialises the row's components before it returns, so targets and start values can
// be read before a frame runs. The test loop then advances time, and position, speed or component
// state is compared with hand-worked numbers. The object keeps a pointer to its row, so the row
// must stay alive as long as the object is in use.
class MoveCompsTest : public ObjectsFixture {
protected:
    void TearDown() override {
        // The random backend is set through a static call, not held by the fixture, so it is
        // cleared here even when a test ends early.
        Engine::Random::SetBackend(nullptr);
        ObjectsFixture::TearDown();
    }
    // An object without a body: the components move its local position.
    BattleGenerateObject* Mover(const cfg::SkillGenerateObjectCfg& row, BattleRole* caster,
                                Engine::Vector2 pos, float angle, BattleRole* target = nullptr) {
        return Flying(row, caster, pos, angle, target, 1, false);
    }
    template <class T> static T* Comp(BattleGenerateObject* o) { return o->GetComponent<T>(); }
};

TEST_F(MoveCompsTest, StraightFlightMovesAlongTheRotation) {
    FieldRole* hero = MakeHero();
    cfg::SkillGenerateObjectCfg row = Row({Entry("DirMoveComp", {4})});
    BattleGenerateObject* o = Mover(row, hero, {1, 0}, 90);
    Engine::TestLoop::Seconds(0.5);
    EXPECT_NEAR(o->GetPos().x, 1, 1e-3f);
    // 4 units a second for 0.5 s along +y is 2; the wide tolerance allows for the time being cut
    // into whole frames.
    EXPECT_NEAR(o->GetPos().y, 2, 0.1f);
}

TEST_F(MoveCompsTest, TheSpiralsTurnGrowsPerSecondButTurnsPerFrame) {
    // A fixed step makes the growth in one frame an exact number to compare with.
    Engine::TestLoop::SetFrameTime(1.0 / 60);
    FieldRole* hero = MakeHero();
    cfg::SkillGenerateObjectCfg row = Row({Entry("OrbitMoveComp", {3, 2, 6, 4})});
    BattleGenerateObject* o = Mover(row, hero, {0, 0}, 0);
    auto* orbit = Comp<OrbitMoveComp>(o);
    Engine::TestLoop::Frames(1);
    // The growth is scaled by time, 4/60 in this frame, but the resulting turn of 2.067 is added
    // whole, not multiplied by the frame time. The spiral's shape therefore depends on the frame
    // rate.
    EXPECT_NEAR(orbit->CurAngle, 2 + 4.0f / 60, 1e-3f);
    Engine::TestLoop::Frames(60);
    // 61 frames at 4 a second add about 4 to the starting 2.
    EXPECT_NEAR(orbit->CurOrbitSpeed, 6, 0.1f);
    EXPECT_NEAR(o->Speed().Magnitude(), 3, 1e-3f);
    Engine::TestLoop::SetFrameTime(0);
}

TEST_F(MoveCompsTest, HomingNeverTracksTheSameEnemyTwiceInAFlight) {
    FieldRole* hero = MakeHero({0, 0});
    FieldRole* near = MakeEnemy({0, 3});
    FieldRole* other = MakeEnemy({4, 4});
    // Speed 0 keeps the object at the origin, so the distances that decide the nearest enemy do
    // not change during the test.
    cfg::SkillGenerateObjectCfg row = Row({Entry("TrackMoveComp", {0, 50})});
    BattleGenerateObject* o = Mover(row, hero, {0, 0}, 0);
    auto* track = Comp<TrackMoveComp>(o);
    EXPECT_EQ(track->Target(), near);
    // The target's end event picks the next target inside the call; no frame runs between this
    // line and the check.
    near->OverEvent().Trigger();
    EXPECT_EQ(track->Target(), other) << "the nearest one not tracked before";
    other->OverEvent().Trigger();
    EXPECT_EQ(track->Target(), nullptr) << "no eligible enemy: straight on";
    EXPECT_EQ(track->ExcludeList(), (std::vector<int32_t>{near->Id, other->Id}));
    // A new enemy is found at the next try, 0.5 to 1 s later.
    FieldRole* late = MakeEnemy({-3, 0});
    // 0.45 s is below the shortest wait of 0.5 s, and 0.45 + 0.6 = 1.05 s is beyond the longest,
    // so both checks hold whatever delay was drawn.
    Engine::TestLoop::Seconds(0.45);
    EXPECT_EQ(track->Target(), nullptr);
    Engine::TestLoop::Seconds(0.6);
    EXPECT_EQ(track->Target(), late);
    // Ending the flight clears the memory of tracked enemies, so the next flight may track them
    // again.
    o->Over();
    EXPECT_TRUE(track->ExcludeList().empty());
    late->OverEvent().Trigger(); // no registration is left on the role
}

TEST_F(MoveCompsTest, HomingTurnsByItsShareTowardTheTarget) {
    FieldRole* hero = MakeHero({0, 0});
    MakeEnemy({0, 5});
    cfg::SkillGenerateObjectCfg row = Row({Entry("TrackMoveComp", {2, 50})});
    BattleGenerateObject* o = Mover(row, hero, {0, 0}, 0);
    // Exactly one frame: a share of 50 turns 0 halfway to 90, and another frame would turn it
    // further.
    Engine::TestLoop::Frames(1);
    // Half of the quarter turn toward the enemy straight above.
    EXPECT_NEAR(o->GetRotation(), 45, 0.5f);
    EXPECT_NEAR(o->Speed().Magnitude(), 2, 1e-3f);
}

TEST_F(MoveCompsTest, RandomHomingRefusesTheSameEnemyTwiceInARow) {
    FieldRole* hero = MakeHero({0, 0});
    FieldRole* only = MakeEnemy({0, 3});
    cfg::SkillGenerateObjectCfg row = Row({Entry("TrackRandomEnemyMoveComp", {1, 10})});
    BattleGenerateObject* o = Mover(row, hero, {0, 0}, 0);
    auto* track = Comp<TrackRandomEnemyMoveComp>(o);
    EXPECT_EQ(track->Target(), only);
    // With a single enemy each pick can only return it, so the outcome does not depend on the
    // random draw. The last enemy must be remembered even after Target() has become null, or the
    // later picks would accept it again.
    track->ChangeTrackTarget();
    EXPECT_EQ(track->Target(), nullptr);
    Engine::TestLoop::Seconds(2.5);
    EXPECT_EQ(track->Target(), nullptr) << "every later pick of the same enemy is refused";
}

TEST_F(MoveCompsTest, ACurveWithoutATargetIsStraightAndAZeroLengthCurveSwitchesAtOnce) {
    FieldRole* hero = MakeHero({0, 0});
    cfg::SkillGenerateObjectCfg row = Row({Entry("BezierMoveComp", {4})});
    BattleGenerateObject* noTarget = Mover(row, hero, {0, 0}, 90);
    Engine::TestLoop::Seconds(0.5);
    EXPECT_NEAR(noTarget->GetPos().x, 0, 1e-3f);
    EXPECT_NEAR(noTarget->GetPos().y, 2, 0.1f);

    FieldRole* onTop = MakeEnemy({3, 3});
    // Start and target coincide, so the path has no length and a step measured against it would
    // divide by zero. The object instead flies on at angle 0: 3 + 4 * 0.5 = 5.
    BattleGenerateObject* zero = Mover(row, hero, {3, 3}, 0, onTop);
    Engine::TestLoop::Seconds(0.5);
    EXPECT_NEAR(zero->GetPos().x, 5, 0.1f) << "straight along its rotation";
    EXPECT_NEAR(zero->GetPos().y, 3, 1e-3f);
}

TEST_F(MoveCompsTest, ACurveReachesWhereTheTargetStoodThenGoesStraightOn) {
    FieldRole* hero = MakeHero({0, 0});
    FieldRole* target = MakeEnemy({0, 4});
    cfg::SkillGenerateObjectCfg row = Row({Entry("BezierMoveComp", {4})});
    BattleGenerateObject* o = Mover(row, hero, {0, 0}, 0, target);
    target->SetPos({5, 5}); // the curve does not follow
    float nearest = 100;
    // The object passes through the end point without stopping, so the distance is sampled after
    // each frame; one check after the loop would miss the moment of arrival.
    for (int i = 0; i < 75; ++i) {
        Engine::TestLoop::Frames(1);
        nearest = std::min(nearest, Engine::Vector2::Distance(o->GetPos(), {0, 4}));
    }
    EXPECT_LT(nearest, 0.2f) << "the curve ends where the target stood at the cast";
    Engine::TestLoop::Seconds(0.5);
    EXPECT_GT(Engine::Vector2::Distance(o->GetPos(), {0, 4}), 1.0f) << "and goes on straight";
}

TEST_F(MoveCompsTest, AWaveGoesToTheSideItsDrawSays) {
    FieldRole* hero = MakeHero();
    cfg::SkillGenerateObjectCfg row = Row({Entry("SinMoveComp", {2})});
    struct Case {
        double sideRoll;
        float dirY;
    } cases[] = {{0.505, -1}, {0.515, 1}}; // a = 50: one way; a = 51: the other
    for (const Case& c : cases) {
        // The scripted draws must be in place before Mover, because the side is chosen while the
        // components initialise.
        Engine::Random::SetBackend(
            std::make_shared<Engine::ScriptedRandom>(std::initializer_list<double>{c.sideRoll, 0.9}));
        BattleGenerateObject* o = Mover(row, hero, {0, 0}, 0);
        // The script holds just two values, so it is removed before anything else can draw from
        // it.
        Engine::Random::SetBackend(nullptr);
        auto* wave = Comp<SinMoveComp>(o);
        // The heading is +x, so the wave's side direction is straight up or straight down.
        EXPECT_NEAR(wave->Dir().y, c.dirY, 1e-5f) << c.sideRoll;
        EXPECT_EQ(wave->Offset(), 2.0f);
        o->Over();
        Engine::Object::Destroy(o->GetSceneObject());
    }
}

TEST_F(MoveCompsTest, FollowingARoleEndsWithItAndWithoutATargetStaysPut) {
    FieldRole* hero = MakeHero({1, 1});
    cfg::SkillGenerateObjectCfg row = Row({Entry("FollowParentMoveComp")});
    BattleGenerateObject* alone = Mover(row, hero, {2, 2}, 0);
    BattleGenerateObject* follower = Mover(row, hero, {2, 2}, 0, hero);
    hero->SetPos({-1, 3});
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(alone->GetPos(), Engine::Vector2(2, 2));
    EXPECT_EQ(follower->GetPos(), Engine::Vector2(-1, 3));
    int overs = 0;
    follower->OverEvent().Register(Lumo::Action<>([&] { ++overs; }));
    // The role's end finishes the follower within the call, without waiting for a frame.
    hero->RealOverEvent().Trigger();
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(follower->InUse());
    EXPECT_TRUE(alone->InUse());
    hero->RealOverEvent().Trigger();
    EXPECT_EQ(overs, 1) << "the registration went with the object";
}

TEST_F(MoveCompsTest, CirclingARoleEasesOntoItsRing) {
    HeroGlobalAttrCtrl team;
    team.MonkAddMoveSpeed = 2;
    FieldRole* hero = MakeHero({0, 0});
    // The team bonus has to be on the sheet before the object is made, since AngleSpeed is checked
    // before a frame runs.
    hero->sheet->HeroGlobalAttrCtrl = &team;
    cfg::SkillGenerateObjectCfg row = Row({Entry("FollowParentCircleMoveComp", {2, 3})});
    BattleGenerateObject* o = Mover(row, hero, {0, 0}, 0, hero);
    auto* circle = Comp<FollowParentCircleMoveComp>(o);
    EXPECT_NEAR(Engine::Vector2::Distance(o->GetPos(), {0, 0}), 2, 1e-4f) << "placed on the ring at once";
    EXPECT_EQ(circle->AngleSpeed, 6) << "3 rad/s doubled by the team";
    Engine::TestLoop::Seconds(1);
    // At 6 rad/s the object has made almost a full circle, so only its distance from the hero is
    // checked, loosely because it eases toward the ring.
    EXPECT_NEAR(Engine::Vector2::Distance(o->GetPos(), {0, 0}), 2, 0.3f);
}

} // namespace
