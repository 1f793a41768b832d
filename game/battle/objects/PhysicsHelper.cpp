/*
 * Turns headings into velocities and back, blends and wraps angles, mirrors movement off walls and
 * forwards overlap queries to the physics engine. Degree variants convert and pass on to the
 * radian ones, and both CalcAngleByTwoPos overloads end in GetAngleFromVector2Float. Some
 * operations leave their working values in the shared s_TemptVec2 and s_TempMatrix, so a later
 * call overwrites what an earlier one left there.
 */
#include "game/battle/objects/PhysicsHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/BattleHelper.h"

namespace Game::Battle {

// Speed 10 at 90 degrees gives about (0, 10).
Engine::Vector2 PhysicsHelper::GetVelocityByAngle(float speedValue, float angle) {
    return GetVelocityByRadian(speedValue, angle * kDeg2Rad);
}

Engine::Vector2 PhysicsHelper::GetVelocityByRadian(float speedValue, float radian) {
    return {std::cos(radian) * speedValue, std::sin(radian) * speedValue};
}

void PhysicsHelper::SetVelocityByAngle(Engine::Rigidbody2D* rigidbody, float speed, float angle) {
    if (rigidbody) rigidbody->SetVelocity(GetVelocityByAngle(speed, angle));
}

void PhysicsHelper::SetVelocityByRadian(Engine::Rigidbody2D* rigidbody, float speed, float radian) {
    if (rigidbody) rigidbody->SetVelocity(GetVelocityByRadian(speed, radian));
}

Engine::Vector2 PhysicsHelper::GetRandomDir() {
    float r = Engine::Random::Range(0.0f, kTwoPi);
    return {std::cos(r), std::sin(r)};
}

Engine::Vector2 PhysicsHelper::GetVector2ByRadian(float radian) {
    s_TemptVec2 = {std::cos(radian), std::sin(radian)};
    return s_TemptVec2;
}

float PhysicsHelper::CalcAngleByTwoPos(Engine::Vector2 pos1, Engine::Vector2 pos2) {
    s_TemptVec2 = pos2 - pos1;
    return GetAngleFromVector2Float(s_TemptVec2);
}

// Drops z, so only the direction within the plane counts.
float PhysicsHelper::CalcAngleByTwoPos(Engine::Vector3 pos1, Engine::Vector3 pos2) {
    return CalcAngleByTwoPos(Engine::Vector2(pos1.x, pos1.y), Engine::Vector2(pos2.x, pos2.y));
}

float PhysicsHelper::GetAngleFromVector2Float(Engine::Vector2 dir) {
    Engine::Vector2 n = dir.Magnitude() > 0.00001f ? dir.Normalized() : Engine::Vector2{};
    if (n.x == 0 && n.y == 0) return 0;
    float a = std::atan2(n.y, n.x) * kRad2Deg;
    // atan2 gives −180 to 180, so the lower half is shifted up: (0, −1) yields −90 and becomes
    // 270.
    if (a < 0) a += 360;
    // atan2 rounding can land exactly on 360 for a heading a hair below the axis.
    return a >= 360 ? 0 : a;
}

float PhysicsHelper::CalcRadiansByTwoPos(Engine::Vector2 pos1, Engine::Vector2 pos2) {
    Engine::Vector2 d = pos2 - pos1;
    if (d.x == 0 && d.y == 0) return 0;
    return std::atan2(d.y, d.x);
}

// Adds at most one turn: −π/2 becomes 270, but radians below −2π stay negative and those above 2π
// exceed 360. Callers with unwrapped headings have to wrap the result themselves.
float PhysicsHelper::RadianToAngle(float radian) {
    float a = radian * kRad2Deg;
    return a < 0 ? a + 360 : a;
}

// Wraps the difference into one turn and takes the other way round when it exceeds half a turn. In
// degrees, from 350 to 10 the difference is 20, so a share of 0.5 gives 360; the result is not
// wrapped.
float PhysicsHelper::MathfLerpRadian(float src, float dst, float value) {
    float d = MathfLoop(dst - src, kTwoPi);
    if (d > kPi) d -= kTwoPi;
    return src + std::clamp(value, 0.0f, 1.0f) * d;
}

float PhysicsHelper::MathfLoop(float t, float length) {
    // The negated test also catches a NaN length, and a t that is not finite gives 0 instead of
    // spreading into headings.
    if (!(length > 0) || !std::isfinite(t)) return 0;
    // floor makes negative values wrap upwards: −1 with length 4 gives 3. The clamp catches
    // rounding just outside the range.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

int PhysicsHelper::Sign(float v) {
    if (v > 0.075f) return 1;
    if (v < -0.075f) return -1;
    return 0;
}

float PhysicsHelper::VelocityScale(float maxSpeed, Engine::Vector2 velocity) {
    float sq = velocity.SqrMagnitude();
    if (!(sq > 0)) return 1;
    // A ratio of squares, not of speeds: a limit of 5 against velocity (6, 8) gives 25 / 100 =
    // 0.25.
    return std::min(maxSpeed * maxSpeed / sq, 1.0f);
}

// The 0.01 margin keeps a body that slides along a wall from counting as moving into it. Unknown
// names give false.
bool PhysicsHelper::CheckIsEndCollisonWithWall(std::string_view objName, Engine::Vector2 v) {
    if (objName == BattleHelper::s_topWallName) return v.y > 0.01f;
    if (objName == BattleHelper::s_bottomWallName) return v.y < -0.01f;
    if (objName == BattleHelper::s_LeftWallName) return v.x < -0.01f;
    if (objName == BattleHelper::s_RightWallName) return v.x > 0.01f;
    return false;
}

// Walls are told apart by their object's name; other colliders change nothing. Top and bottom turn
// heading π/4 into 7π/4 and flip y, the side walls turn it into 3π/4 and flip x. Call it once per
// contact, since a second call mirrors the movement back.
std::pair<float, Engine::Vector2> PhysicsHelper::Rebound(const Engine::Collider2D* collider,
                                                         Engine::Vector2 speed, float radian) {
    if (!collider || !collider->GetSceneObject()) return {radian, speed};
    const std::string& name = collider->GetSceneObject()->name;
    if (name == BattleHelper::s_topWallName || name == BattleHelper::s_bottomWallName) {
        radian = kTwoPi - radian;
        speed.y = -speed.y;
    }
    if (name == BattleHelper::s_LeftWallName || name == BattleHelper::s_RightWallName) {
        // Can go below zero: 3π/2 becomes −π/2.
        radian = kPi - radian;
        speed.x = -speed.x;
    }
    return {radian, speed};
}

float PhysicsHelper::Rebound(const Engine::Collision2D& collision, Engine::Rigidbody2D* rigidbody,
                             float radian) {
    if (collision.contacts.empty() || !rigidbody) return radian;
    Engine::Vector2 n = collision.contacts.front().normal;
    Engine::Vector2 v = rigidbody->Velocity();
    // Exact comparisons: only a normal along an axis mirrors the movement, and a slanted one
    // leaves heading and velocity as they were.
    if (n.x == 0) {
        v.y = -v.y;
        radian = kTwoPi - radian;
    }
    if (n.y == 0) {
        v.x = -v.x;
        radian = kPi - radian;
    }
    rigidbody->SetVelocity(v);
    return radian;
}

std::vector<Engine::Collider2D*> PhysicsHelper::OverlapBoxAll(Engine::Vector2 point, Engine::Vector2 size,
                                                              float angle, int layerMask) {
    return Engine::Physics2D::OverlapBoxAll(point, size, angle, layerMask);
}

std::vector<Engine::Collider2D*> PhysicsHelper::OverlapCircleAll(Engine::Vector2 point, float radius,
                                                                 int layerMask) {
    return Engine::Physics2D::OverlapCircleAll(point, radius, layerMask);
}

Engine::Vector2 PhysicsHelper::PointToWorldSpace(Engine::Vector2 point, Engine::Vector2 heading,
                                                 Engine::Vector2 side, Engine::Vector2 position) {
    // The matrix is shared and still holds the previous call's result, so it is reset first. The
    // rotation comes before the translation so that the position is not rotated as well.
    s_TempMatrix.Identity();
    s_TempMatrix.Rotate(heading, side);
    s_TempMatrix.Translate(position.x, position.y);
    return s_TempMatrix.TransformVector(point);
}

} // namespace Game::Battle
