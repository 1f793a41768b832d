/*
 * Solves projectile motion in closed form. SetTargetWithAngle splits the offset into horizontal
 * distance and height, turns degrees into radians, and feeds the solved speed to the arc and the
 * flight time.
 */
#include "framework/ui/tools/ProjectileMath.h"

#include <cmath>

#include "framework/ui/tools/ProjectileArcRenderer.h"

namespace Lumo::Tools {

float ProjectileMath::LaunchSpeed(float distance, float yOffset, float gravity, float angle) {
    // Needs distance * sin + yOffset * cos above 0, meaning the target lies below the straight
    // launch line. Distance 10 on level ground at 45 degrees gives about 9.9.
    return distance * std::sqrt(gravity) * std::sqrt(1 / std::cos(angle)) /
           std::sqrt(2 * distance * std::sin(angle) + 2 * yOffset * std::cos(angle));
}

float ProjectileMath::TimeOfFlight(float speed, float angle, float yOffset, float gravity) {
    float vy = speed * std::sin(angle);
    // Takes the later root, the landing. Speed 9.9 at 45 degrees on level ground gives about 1.43
    // s.
    return (vy + std::sqrt(vy * vy + 2 * gravity * yOffset)) / gravity;
}

std::vector<Engine::Vector2> ProjectileMath::ProjectileArcPoints(int32_t iterations, float speed,
                                                                 float distance, float gravity, float angle) {
    // Needs at least one iteration, as the step divides by it; 20 over distance 10 give 21 points
    // 0.5 apart.
    std::vector<Engine::Vector2> points(static_cast<size_t>(iterations + 1));
    float step = distance / static_cast<float>(iterations);
    float vx = speed * std::cos(angle), vy = speed * std::sin(angle);
    for (int32_t i = 0; i <= iterations; ++i) {
        float x = step * static_cast<float>(i);
        float t = x / vx;
        points[static_cast<size_t>(i)] = Engine::Vector2{x, vy * t - 0.5f * gravity * t * t};
    }
    return points;
}

void ProjectileMath::SetTargetWithAngle(Engine::Vector3 startPoint, Engine::Vector3 targetPoint, float angle,
                                        CustomComponent::ProjectileArcRenderer* projectileArc,
                                        float& launchSpeed, float& timeOfFlight) {
    Engine::Vector3 d = targetPoint - startPoint;
    Engine::Vector3 h{d.x, 0, d.z};
    float distance = std::sqrt(h.x * h.x + h.z * h.z);
    float dy = d.y;
    float gravity = Gravity();
    float theta = angle * 0.0174532924f;
    // The sign flips because the helpers want the start's height above the target: a target 2
    // units higher passes -2.
    launchSpeed = LaunchSpeed(distance, -dy, gravity, theta);
    if (projectileArc) projectileArc->UpdateArc(launchSpeed, distance, gravity, theta, h, true);
    timeOfFlight = TimeOfFlight(launchSpeed, theta, -dy, gravity);
}

} // namespace Lumo::Tools
