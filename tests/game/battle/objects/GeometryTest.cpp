// Battle geometry: headings, the dead zone, the shorter turn, wall bounces and the affine matrix
// (the fire patterns are the configuration's, tested with their table).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/objects/C2DMatrix.h"
#include "game/battle/objects/PhysicsHelper.h"

using namespace Game::Battle;
using Engine::Vector2;

namespace {

// Checks the static helpers of PhysicsHelper and the C2DMatrix transform against values worked out
// by hand, without starting a battle. Some helpers take degrees and others radians, so each
// expected value is in the unit of the helper it tests. Only the rebound tests create scene
// objects, because those helpers read a collider's object name or change a body's velocity.
TEST(PhysicsHelperTest, HeadingsBetweenTwoPoints) {
    struct Case {
        Vector2 from, to;
        float degrees;
    } cases[] = {
        {{0, 0}, {1, 0}, 0},    {{0, 0}, {0, 1}, 90}, {{0, 0}, {-1, 0}, 180},
        {{0, 0}, {0, -1}, 270}, {{2, 3}, {2, 3}, 0},  {{1, 1}, {0, 0}, 225},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PhysicsHelper::CalcAngleByTwoPos(c.from, c.to), c.degrees, 1e-3f)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        // The near check alone would accept -0.0005 for a heading of 0, so the half-open range [0,
        // 360) is checked separately.
        float deg = PhysicsHelper::CalcAngleByTwoPos(c.from, c.to);
        EXPECT_GE(deg, 0.0f);
        EXPECT_LT(deg, 360.0f);
    }
    // Radians stay in (-pi, pi]: straight down is negative, not 3pi/2.
    EXPECT_NEAR(PhysicsHelper::CalcRadiansByTwoPos({0, 0}, {0, -1}), -1.5707964f, 1e-5f);
    EXPECT_EQ(PhysicsHelper::CalcRadiansByTwoPos({1, 1}, {1, 1}), 0.0f);
    // A negative heading gains a full turn in degrees: -90 becomes 270.
    EXPECT_NEAR(PhysicsHelper::RadianToAngle(-1.5707964f), 270, 1e-3f);
    EXPECT_EQ(PhysicsHelper::GetAngleFromVector2Float({0.000001f, 0}), 0.0f) << "shorter than the limit";
}

TEST(PhysicsHelperTest, VelocitiesFollowTheHeading) {
    Vector2 v = PhysicsHelper::GetVelocityByAngle(2, 90);
    EXPECT_NEAR(v.x, 0, 1e-5f);
    EXPECT_NEAR(v.y, 2, 1e-5f);
    v = PhysicsHelper::GetVelocityByRadian(3, 3.1415927f);
    EXPECT_NEAR(v.x, -3, 1e-5f);
    // The direction is random, so only its unit length can be checked.
    Vector2 d = PhysicsHelper::GetRandomDir();
    EXPECT_NEAR(d.Magnitude(), 1, 1e-5f);
}

TEST(PhysicsHelperTest, DeadZoneLoopAndScale) {
    // The limit itself still counts as zero on both sides: 0.075 gives 0, 0.08 gives 1.
    struct SignCase {
        float v;
        int want;
    } signs[] = {{0.07f, 0}, {0.075f, 0}, {0.08f, 1}, {-0.075f, 0}, {-0.08f, -1}, {0, 0}};
    for (const SignCase& c : signs)
        EXPECT_EQ(PhysicsHelper::Sign(c.v), c.want) << c.v;

    EXPECT_NEAR(PhysicsHelper::MathfLoop(7.5f, 2), 1.5f, 1e-5f);
    // A plain fmod would keep the sign and return -0.5; the loop gives -0.5 + 2 = 1.5.
    EXPECT_NEAR(PhysicsHelper::MathfLoop(-0.5f, 2), 1.5f, 1e-5f);
    EXPECT_EQ(PhysicsHelper::MathfLoop(3, 0), 0.0f) << "a zero length is defined, not NaN";

    // Speed 4 against 2 gives 0.25, not the plain ratio 0.5, so scaling the velocity by it does
    // not land on 2. At or below the given speed the scale stays 1.
    EXPECT_NEAR(PhysicsHelper::VelocityScale(2, {4, 0}), 0.25f, 1e-6f);
    EXPECT_EQ(PhysicsHelper::VelocityScale(2, {1, 0}), 1.0f);
    EXPECT_EQ(PhysicsHelper::VelocityScale(2, {0, 0}), 1.0f) << "a standing body is not divided by zero";
}

TEST(PhysicsHelperTest, LerpRadianTakesTheShorterWay) {
    struct Case {
        float src, dst, t, want;
    } cases[] = {
        {0.1f, 6.2f, 0.5f, 0.1f - 0.0915853f}, // backwards across 0
        {0, 1, 0.5f, 0.5f},
        {0, 1, 2, 1},  // share clamped to 1
        {0, 1, -1, 0}, // and to 0
        {6.2f, 0.1f, 1, 6.2f + 0.1831853f},
    };
    // From 0.1 to 6.2 the direct turn is 6.1, more than pi, so the way back of 6.1 - 2pi = -0.183
    // is taken. The last case ends at 6.383, which shows that the result is not wrapped into one
    // turn.
    for (const Case& c : cases)
        EXPECT_NEAR(PhysicsHelper::MathfLerpRadian(c.src, c.dst, c.t), c.want, 1e-4f)
            << c.src << " -> " << c.dst << " by " << c.t;
}

TEST(PhysicsHelperTest, MovingIntoAWallIsToldByItsName) {
    struct Case {
        const char* wall;
        Vector2 v;
        bool into;
    } cases[] = {
        {"Top", {0, 0.02f}, true},     {"Top", {0, 0.01f}, false},  {"Top", {0, -1}, false},
        {"Bottom", {0, -0.02f}, true}, {"Bottom", {0, 1}, false},   {"Left", {-0.02f, 0}, true},
        {"Left", {1, 0}, false},       {"Right", {0.02f, 0}, true}, {"Right", {-1, 0}, false},
        {"Wall", {5, 5}, false},
    };
    // Only the speed toward the named wall counts, and it must exceed a small limit: 0.02 is into
    // the wall, 0.01 is not. An unknown name gives false at any speed.
    for (const Case& c : cases)
        EXPECT_EQ(PhysicsHelper::CheckIsEndCollisonWithWall(c.wall, c.v), c.into)
            << c.wall << " " << c.v.x << "," << c.v.y;
}

TEST(PhysicsHelperTest, ReboundOffANamedWallMirrorsHeadingAndSpeed) {
    auto wall = [](const char* name) {
        return Engine::SceneObject::Create(name)->AddComponent<Engine::BoxCollider2D>();
    };
    // A horizontal wall maps heading r to 2pi - r and flips y; a side wall maps it to pi - r and
    // flips x. Heading and velocity are mirrored independently, so they need not agree on input.
    auto [r1, v1] = PhysicsHelper::Rebound(wall("Top"), {1, 2}, 1.0f);
    EXPECT_NEAR(r1, PhysicsHelper::kTwoPi - 1.0f, 1e-5f);
    EXPECT_EQ(v1, Vector2(1, -2));
    auto [r2, v2] = PhysicsHelper::Rebound(wall("Left"), {-1, 2}, 2.5f);
    EXPECT_NEAR(r2, PhysicsHelper::kPi - 2.5f, 1e-5f);
    EXPECT_EQ(v2, Vector2(1, 2));
    // A name that is no wall returns both values untouched, hence the exact comparison.
    auto [r3, v3] = PhysicsHelper::Rebound(wall("Rock"), {1, 2}, 0.5f);
    EXPECT_EQ(r3, 0.5f);
    EXPECT_EQ(v3, Vector2(1, 2));
}

TEST(PhysicsHelperTest, ReboundOffAContactNormal) {
    auto* body = Engine::SceneObject::Create("ball")->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({3, 4});
    Engine::Collision2D hit;
    EXPECT_EQ(PhysicsHelper::Rebound(hit, body, 0.9f), 0.9f) << "no contact: unchanged";
    EXPECT_EQ(body->Velocity(), Vector2(3, 4));

    Engine::ContactPoint2D contact;
    contact.normal = {0, -1};
    hit.contacts.push_back(contact);
    // Unlike the wall overload, this one returns only the heading and writes the mirrored velocity
    // into the body itself.
    EXPECT_NEAR(PhysicsHelper::Rebound(hit, body, 0.9f), PhysicsHelper::kTwoPi - 0.9f, 1e-5f);
    EXPECT_EQ(body->Velocity(), Vector2(3, -4)) << "only the vertical speed reverses";
}

TEST(C2DMatrixTest, LocalOffsetsAlongAHeadingToFieldCoordinates) {
    C2DMatrix m;
    EXPECT_EQ(m.TransformVector({1, 1}), Vector2(0, 0)) << "all zero when made";
    m.Identity();
    m.Scale(2, 3);
    // Order matters: scaling first gives (1*2 + 1, 1*3 - 1) = (3, 2), while translating first
    // would give (4, 0).
    m.Translate(1, -1);
    EXPECT_EQ(m.TransformVector({1, 1}), Vector2(3, 2));
    m.Reset();
    EXPECT_EQ(m._33, 0.0f);

    // Heading +y, side -x: one unit ahead and one to the side, from (10, 0).
    Vector2 p = PhysicsHelper::PointToWorldSpace({1, 1}, {0, 1}, {-1, 0}, {10, 0});
    // (10, 0) plus one heading (0, 1) plus one side (-1, 0) is (9, 1).
    EXPECT_NEAR(p.x, 9, 1e-5f);
    EXPECT_NEAR(p.y, 1, 1e-5f);
}

} // namespace
