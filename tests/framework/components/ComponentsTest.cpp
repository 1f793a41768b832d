#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/components/DontDestroy.h"
#include "framework/components/FPSDisplay.h"
#include "framework/components/Register.h"
#include "framework/components/SmoothThirdPersonCamera.h"
#include "tests/support/Matchers.h"

using namespace Engine;
using Lumo::Components::Common::DontDestroy;
using Lumo::Components::Common::FPSDisplay;
using Varnel::Components::Camera::SmoothThirdPersonCamera;

TEST(DontDestroyTest, KeepsItsObjectAcrossSceneChangesOnceAwake) {
    Ref<SceneObject> kept(SceneObject::Create("Kept"));
    kept->AddComponent<DontDestroy>();
    Ref<SceneObject> later(SceneObject::Create("Later"));
    later->SetActive(false);
    later->AddComponent<DontDestroy>();
    EXPECT_FALSE(later->IsPersistent()) << "it acts when it wakes, with its object";

    SceneManager::UnloadAllButPersistent();
    EXPECT_FALSE(kept.IsNull());
    EXPECT_TRUE(later.IsNull());
}

TEST(FPSDisplayTest, SmoothsEveryFrameAndShowsEveryThirdFrame) {
    auto* fps = SceneObject::Create("Stats")->AddComponent<FPSDisplay>();
    TestLoop::Frames(1);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_NEAR(fps->SmoothedDeltaTime(), 0.1f / 60, 1e-6f);
    EXPECT_EQ(fps->DisplayedText(), "1.7 ms (600 fps)");

    TestLoop::Frames(2);
    EXPECT_NEAR(fps->SmoothedDeltaTime(), (1 - 0.9f * 0.9f * 0.9f) / 60, 1e-6f);
    EXPECT_EQ(fps->DisplayedText(), "1.7 ms (600 fps)") << "frames 1 and 2 leave the text";

    TestLoop::Frames(1);
    EXPECT_EQ(fps->DisplayedText(), "5.7 ms (174 fps)");

    TestLoop::Frames(200);
    EXPECT_EQ(fps->DisplayedText(), "16.7 ms (60 fps)");
}

TEST(FPSDisplayTest, LeavesTheFrameRateAloneWhenAskedTo) {
    Time::SetTargetFrameRate(30);
    auto* fps = SceneObject::Create("Stats")->AddComponent<FPSDisplay>();
    fps->setTargetFPSTo60 = false;
    TestLoop::Frames(1);
    EXPECT_EQ(Time::TargetFrameRate(), 30);
}

namespace {
// Runs frames until `steps` more physics steps have run.
void PhysicsSteps(int steps) {
    double until = Time::FixedTime() + steps * Time::FixedDeltaTime() - 1e-6;
    ASSERT_TRUE(TestLoop::FramesUntil([&] { return Time::FixedTime() >= until; }));
}
} // namespace

TEST(SmoothThirdPersonCameraTest, MovesAShareOfTheWayEachStepAndLooksAtTheTarget) {
    struct Case {
        float speed;
        Vector3 afterOneStep;
    };
    // From (0,0,0) towards target (8,0,8) + offset (0,4,0).
    for (Case c : {Case{0.125f, {1, 0.5f, 1}}, Case{2.0f, {8, 4, 8}}, Case{-1.0f, {0, 0, 0}}}) {
        World::Reset();
        auto* target = SceneObject::Create("Hero")->GetTransform();
        target->SetPosition({8, 0, 8});
        auto* cam = SceneObject::Create("Camera")->AddComponent<SmoothThirdPersonCamera>();
        cam->Target = target;
        cam->CameraSpeed = c.speed;
        cam->CameraOffset = {0, 4, 0};
        PhysicsSteps(1);
        Transform* t = cam->GetTransform();
        EXPECT_THAT(t->Position(), TestSupport::VecNear(c.afterOneStep)) << "speed " << c.speed;
        Vector3 toTarget = (target->Position() - t->Position()).Normalized();
        EXPECT_NEAR(Vector3::Dot(t->Forward(), toTarget), 1.0f, 1e-4f) << "speed " << c.speed;
    }
}

TEST(SmoothThirdPersonCameraTest, StaysPutWithoutATarget) {
    auto* cam = SceneObject::Create("Camera")->AddComponent<SmoothThirdPersonCamera>();
    auto* target = SceneObject::Create("Hero");
    cam->Target = target->GetTransform();
    Object::DestroyImmediate(target);
    PhysicsSteps(2);
    EXPECT_THAT(cam->GetTransform()->Position(), TestSupport::VecNear({0, 0, 0}));
}

TEST(SceneComponentsTest, AreKnownByName) {
    Lumo::Components::RegisterComponents();
    for (const char* name : {"DontDestroy", "FPSDisplay", "SmoothThirdPersonCamera"}) {
        const auto* entry = ComponentRegistry::Find(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_STREQ(entry->create()->TypeName(), name);
    }
}

#include "engine/assets/ObjectTemplate.h"
#include "engine/ui/Register.h"

TEST(SceneComponentsTest, TemplatesSetTheirFieldsAndReferences) {
    Engine::RegisterUI();
    Lumo::Components::RegisterComponents();
    auto tpl = Engine::ObjectTemplate::Parse("Stats", R"({
        "name": "Stats",
        "components": [
            {"type": "FPSDisplay", "setTargetFPSTo60": false, "_text": "Label"},
            {"type": "SmoothThirdPersonCamera", "Target": "Leader", "CameraSpeed": 0.5, "CameraOffset": [0, 1, -10]}
        ],
        "children": [
            {"name": "Label", "rectTransform": {}, "components": [{"type": "Text"}]},
            {"name": "Leader"}
        ]
    })");
    ASSERT_NE(tpl, nullptr);
    SceneObject* o = tpl->Instantiate();
    ASSERT_NE(o, nullptr);
    auto* fps = o->GetComponent<FPSDisplay>();
    EXPECT_FALSE(fps->setTargetFPSTo60);
    EXPECT_EQ(fps->_text.Get(),
              o->GetTransform()->Find("Label")->GetSceneObject()->GetComponent<Engine::Text>());
    auto* cam = o->GetComponent<Varnel::Components::Camera::SmoothThirdPersonCamera>();
    EXPECT_EQ(cam->Target.Get(), o->GetTransform()->Find("Leader"));
    EXPECT_FLOAT_EQ(cam->CameraSpeed, 0.5f);
    EXPECT_EQ(cam->CameraOffset, (Vector3{0, 1, -10}));
}
