#pragma once
// Shared battle geometry: headings in degrees counter-clockwise from +x (a heading θ points along
// (cos θ, sin θ)), velocities from headings, wall bounces and overlap queries on layer masks.
// The work vector and matrix are shared statics: main thread only.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/objects/C2DMatrix.h"

namespace Engine {
class Collider2D;
class Rigidbody2D;
struct Collision2D;
} // namespace Engine

namespace Game::Battle {

class PhysicsHelper {
public:
    static constexpr float kDeg2Rad = 0.017453292f;
    static constexpr float kRad2Deg = 57.29578f;
    static constexpr float kTwoPi = 6.2831855f;
    static constexpr float kPi = 3.1415927f;

    // The last direction computed by the angle operations.
    static inline Engine::Vector2 s_TemptVec2;
    static inline C2DMatrix s_TempMatrix;

    static Engine::Vector2 GetVelocityByAngle(float speedValue, float angle);
    static Engine::Vector2 GetVelocityByRadian(float speedValue, float radian);
    static void SetVelocityByAngle(Engine::Rigidbody2D* rigidbody, float speed, float angle);
    static void SetVelocityByRadian(Engine::Rigidbody2D* rigidbody, float speed, float radian);
    // A unit vector at a uniform heading in [0, 2π], from the battle's random source.
    static Engine::Vector2 GetRandomDir();
    static Engine::Vector2 GetVector2ByRadian(float radian);
    // Degrees in [0, 360) from pos1 towards pos2; 0 when they coincide.
    static float CalcAngleByTwoPos(Engine::Vector2 pos1, Engine::Vector2 pos2);
    static float CalcAngleByTwoPos(Engine::Vector3 pos1, Engine::Vector3 pos2);
    // Degrees in [0, 360); a direction no longer than 0.00001 gives 0.
    static float GetAngleFromVector2Float(Engine::Vector2 dir);
    // Radians in (−π, π].
    static float CalcRadiansByTwoPos(Engine::Vector2 pos1, Engine::Vector2 pos2);
    static float RadianToAngle(float radian);
    // src + clamp(value, 0, 1) × the shorter signed way from src to dst.
    static float MathfLerpRadian(float src, float dst, float value);
    // t wrapped into [0, length]; 0 for a length that is not above 0.
    static float MathfLoop(float t, float length);
    // 1, −1 or 0 with a dead zone of 0.075.
    static int Sign(float v);
    // min(maxSpeed² / |velocity|², 1); 1 for a zero velocity.
    static float VelocityScale(float maxSpeed, Engine::Vector2 velocity);
    // True when the velocity points into the wall of that name.
    static bool CheckIsEndCollisonWithWall(std::string_view objName, Engine::Vector2 velocity);
    // Mirrors heading and speed off the wall the collider belongs to: (new radian, new speed).
    static std::pair<float, Engine::Vector2> Rebound(const Engine::Collider2D* collider,
                                                     Engine::Vector2 speed, float radian);
    // Mirrors off the first contact's normal and sets the body's velocity; no contact: unchanged.
    static float Rebound(const Engine::Collision2D& collision, Engine::Rigidbody2D* rigidbody, float radian);
    static std::vector<Engine::Collider2D*> OverlapBoxAll(Engine::Vector2 point, Engine::Vector2 size,
                                                          float angle, int layerMask);
    static std::vector<Engine::Collider2D*> OverlapCircleAll(Engine::Vector2 point, float radius,
                                                             int layerMask);
    // Local coordinates along a heading and its side vector to field coordinates.
    static Engine::Vector2 PointToWorldSpace(Engine::Vector2 point, Engine::Vector2 heading,
                                             Engine::Vector2 side, Engine::Vector2 position);
};

} // namespace Game::Battle
