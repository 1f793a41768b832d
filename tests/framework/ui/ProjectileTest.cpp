// Launch speed, flight time and arc of a projectile; the arc line; the camera adjustment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/LineRenderer.h"
#include "framework/ui/tools/Projectile.h"
#include "framework/ui/tools/ProjectileArcRenderer.h"
#include "framework/ui/tools/ProjectileMath.h"
#include "tests/fixtures/ui/UIFixture.h"

namespace {

using Lumo::CustomComponent::CameraAdjustment;
using Lumo::CustomComponent::Projectile;
using Lumo::CustomComponent::ProjectileArcRenderer;
using Lumo::Tools::ProjectileMath;

// Checks the projectile formulas against hand-computed throws, then the components that use them,
// and finally a camera that adapts to the screen's shape. The angle constant is in radians, as the
// ProjectileMath functions tested first take it, while SetTargetWithAngle is given 45 in degrees.
// Both routes must arrive at the same speed and flight time for a target 10 units away.
constexpr float kDeg45 = 0.785398163f;

TEST(ProjectileMathTest, SpeedTimeAndArcOfAFlatThrow) {
    // On level ground the speed is sqrt(distance * gravity / sin(2 * angle)). At 45 degrees the
    // sine is 1, so this is sqrt(98.1), about 9.905. The flight then lasts 2 * 9.905 * 0.7071 /
    // 9.81, about 1.428 s.
    float speed = ProjectileMath::LaunchSpeed(10, 0, 9.81f, kDeg45);
    EXPECT_NEAR(speed, 9.905f, 1e-3);
    EXPECT_NEAR(ProjectileMath::TimeOfFlight(speed, kDeg45, 0, 9.81f), 1.428f, 1e-3);
    auto points = ProjectileMath::ProjectileArcPoints(20, speed, 10, 9.81f, kDeg45);
    // Twenty segments have 21 end points, so index 20 is the landing point and index 10 the top,
    // halfway at x = 5.
    ASSERT_EQ(points.size(), 21u);
    EXPECT_EQ(points.front().x, 0);
    EXPECT_EQ(points.front().y, 0);
    EXPECT_NEAR(points.back().x, 10, 1e-4);
    EXPECT_NEAR(points.back().y, 0, 1e-4);
    auto top = std::max_element(points.begin(), points.end(), [](auto a, auto b) { return a.y < b.y; });
    EXPECT_NEAR(top->x, 5, 1e-4);

    // From a height the throw needs less speed and flies longer than to its own height.
    float down = ProjectileMath::LaunchSpeed(10, 2, 9.81f, kDeg45);
    // With the extra height of 2 the speed falls to sqrt(9.81 * 100 / 12), about 9.04. At that
    // speed the fall to the lower ground takes about 1.56 s, against 1.30 s back to launch height.
    EXPECT_LT(down, speed);
    EXPECT_GT(ProjectileMath::TimeOfFlight(down, kDeg45, 2, 9.81f),
              ProjectileMath::TimeOfFlight(down, kDeg45, 0, 9.81f));
}

class ProjectileTest : public TestSupport::UITest {};

TEST_F(ProjectileTest, TheArcLineLiesInItsPlaneTowardsTheTarget) {
    auto* o = Engine::SceneObject::Create("Arc");
    auto* line = o->AddComponent<Engine::LineRenderer>();
    auto* arc = o->AddComponent<ProjectileArcRenderer>();
    float speed = 0, time = 0;
    ProjectileMath::SetTargetWithAngle({0, 0, 0}, {10, 0, 0}, 45, arc, speed, time);
    EXPECT_NEAR(speed, 9.905f, 1e-3);
    EXPECT_NEAR(time, 1.428f, 1e-3);
    ASSERT_EQ(line->PositionCount(), 21);
    // The target lies along world x, but the line's points run along z. They are relative to the
    // object, and turning its forward axis to x is what aims the arc.
    EXPECT_NEAR(line->GetPosition(20).z, 10, 1e-4) << "along the component's forward";
    EXPECT_GT(line->GetPosition(10).y, 0);
    Engine::Vector3 forward = o->GetTransform()->Forward();
    EXPECT_NEAR(forward.x, 1, 1e-4) << "turned towards the target";
}

TEST_F(ProjectileTest, ASimulatedProjectileMovesItselfAndAPhysicsOneDoesNot) {
    for (auto type : {Projectile::GravityType::Simulate, Projectile::GravityType::Physics}) {
        auto* targetObject = Engine::SceneObject::Create("Target");
        targetObject->GetTransform()->SetPosition({10, 0, 0});
        auto* o = Engine::SceneObject::Create("Stone");
        o->GetTransform()->SetEulerAngles({0, 0, 45});
        auto* p = o->AddComponent<Projectile>();
        p->is2D = true;
        p->gravityType = type;
        p->target = targetObject->GetTransform();
        Engine::TestLoop::Seconds(0.5);
        Engine::Vector3 at = o->GetTransform()->Position();
        if (type == Projectile::GravityType::Simulate) {
            // Half a second is well short of the 1.428 s flight computed above. The loose bounds
            // only ask that the stone is on its way and above the ground.
            EXPECT_GT(at.x, 2.0f);
            EXPECT_GT(at.y, 0.5f);
        } else {
            EXPECT_EQ(at, (Engine::Vector3{0, 0, 0})) << "the physics engine moves it, not the component";
        }
    }
}

TEST_F(ProjectileTest, ANarrowScreenWidensTheCamera) {
    struct Case {
        int width, height;
        float size;
    };
    // The reference height to width ratio is 1920 / 1080 = 1.778. A 1080 by 2400 screen has 2.222,
    // which is 1.25 times as much, so size 10 becomes 12.5. A 1440 by 1920 screen has 1.333, wider
    // than the reference, and keeps 10.
    for (Case c : {Case{1080, 2400, 12.5f}, Case{1440, 1920, 10}}) {
        Engine::Screen::SetResolution(c.width, c.height);
        auto* o = Engine::SceneObject::Create("Camera");
        auto* cam = o->AddComponent<Engine::Camera>();
        cam->orthographicSize = 10;
        auto* adjust = o->AddComponent<CameraAdjustment>();
        adjust->referenceResolution = {1080, 1920};
        Engine::TestLoop::Frames(1);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3);
    }
}

} // namespace
