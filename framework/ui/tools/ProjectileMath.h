#pragma once
// The launch speed that carries a projectile from a start point to a target at a launch angle,
// its time of flight and the points of its arc. Gravity is a positive length (world units/s²).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Lumo::CustomComponent {
class ProjectileArcRenderer;
}

namespace Lumo::Tools {

class ProjectileMath {
public:
    // The length of the world's gravity (the 3D default; the game has no 3D physics).
    static float Gravity() { return 9.81f; }

    // `angle` in degrees; draws the arc on `projectileArc` when given.
    static void SetTargetWithAngle(Engine::Vector3 startPoint, Engine::Vector3 targetPoint, float angle,
                                   CustomComponent::ProjectileArcRenderer* projectileArc, float& launchSpeed,
                                   float& timeOfFlight);
    // `yOffset`: the start's height above the target; `angle` in radians.
    static float LaunchSpeed(float distance, float yOffset, float gravity, float angle);
    static float TimeOfFlight(float speed, float angle, float yOffset, float gravity);
    // iterations + 1 points from (0, 0) to x = distance.
    static std::vector<Engine::Vector2> ProjectileArcPoints(int32_t iterations, float speed, float distance,
                                                            float gravity, float angle);
};

} // namespace Lumo::Tools
