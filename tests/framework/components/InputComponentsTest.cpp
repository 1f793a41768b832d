#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/components/FreeCamera.h"
#include "framework/components/MouseFinger.h"

using namespace Engine;
using Lumo::Components::Camera::FreeCamera;
using Lumo::Components::Input::MouseFinger;
using Lumo::Components::Input::MouseFingerEvent;

namespace {

struct Recorder {
    std::vector<std::string> log;
    void Begin(const MouseFingerEvent& e) { log.push_back("begin" + std::to_string(e.index)); }
    void Move(const MouseFingerEvent& e) { log.push_back("move" + std::to_string(e.index)); }
    void End(const MouseFingerEvent& e) { log.push_back("end" + std::to_string(e.index)); }
};

TEST(MouseFinger, MouseAndTouchesShareTheEvents) {
    auto* finger = SceneObject::Create("input")->AddComponent<MouseFinger>();
    Recorder r;
    finger->onInputBegin.Add(Bind(&r, &Recorder::Begin));
    finger->onInputMove.Add(Bind(&r, &Recorder::Move));
    finger->onInputEnd.Add(Bind(&r, &Recorder::End));
    Input::SetMouseButton(1, true);
    TestLoop::Frames(2);
    Input::SetMouseButton(1, false);
    TestLoop::Frames(1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin1", "move1", "move1", "end1"}));

    r.log.clear();
    Input::SetTouches({{7, {1, 1}, {}, TouchPhase::Began, 0, 1},
                       {8, {2, 2}, {}, TouchPhase::Canceled, 0, 1},
                       {9, {3, 3}, {}, TouchPhase::Ended, 0, 1}});
    TestLoop::Frames(1);
    // The index is the place in the touch list; a cancelled touch raises nothing.
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin0", "move0", "end2"}));
}

TEST(FreeCamera, LooksWithTheMouseAndFliesWithTheKeys) {
    TestLoop::SetFrameTime(0.1);
    auto* cam = SceneObject::Create("cam")->AddComponent<FreeCamera>();
    Input::SetMousePosition({0, 0});
    TestLoop::Frames(1);
    Input::SetMouseButton(1, true);
    Input::SetMousePosition({10, 5}); // Mouse X 1, Mouse Y 0.5
    TestLoop::Frames(1);
    EXPECT_FLOAT_EQ(cam->Yaw(), 2);
    EXPECT_FLOAT_EQ(cam->Pitch(), -1);
    Input::SetMouseButton(1, false);
    cam->GetTransform()->SetRotation(Quaternion::Identity());
    Input::SetKey(KeyCode::E, true);
    TestLoop::Frames(1);
    // Up at 1 x 5 units per second for a tenth of a second.
    EXPECT_NEAR(cam->GetTransform()->Position().y, 0.5f, 1e-4);
    TestLoop::SetFrameTime(0);
}

} // namespace

#include "engine/ui/Canvas.h"
#include "framework/components/FPSDisplay.h"

namespace {

using Lumo::Components::Common::FPSDisplay;

TEST(FPSDisplayLabel, MadeOnTheOnlyCanvasEvenInWorldSpaceAndShowsTheReadout) {
    auto* canvasObject = SceneObject::Create("World");
    canvasObject->EnsureRectTransform();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    auto* fps = SceneObject::Create("fps")->AddComponent<FPSDisplay>();
    TestLoop::Frames(4);
    ASSERT_FALSE(fps->_text.IsNull());
    Text* label = fps->_text.Get();
    EXPECT_EQ(label->GetTransform()->Parent(), canvasObject->GetTransform());
    EXPECT_EQ(label->GetSceneObject()->name, "FPSDisplay");
    EXPECT_EQ(label->Alignment(), TextAnchor::UpperCenter);
    EXPECT_EQ(label->FontSize(), 15);
    EXPECT_FALSE(label->RaycastTarget());
    EXPECT_EQ(label->GetText(), fps->DisplayedText());
    EXPECT_FALSE(label->GetText().empty());
}

TEST(FPSDisplayLabel, PrefersAScreenCanvasAndNeedsNone) {
    auto* none = SceneObject::Create("fps")->AddComponent<FPSDisplay>();
    TestLoop::Frames(4);
    EXPECT_TRUE(none->_text.IsNull()) << "no canvas: no label and no error";

    auto* world = SceneObject::Create("World");
    world->EnsureRectTransform();
    world->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    auto* screen = SceneObject::Create("Screen");
    screen->EnsureRectTransform();
    screen->AddComponent<Canvas>();
    auto* fps = SceneObject::Create("fps2")->AddComponent<FPSDisplay>();
    TestLoop::Frames(1);
    ASSERT_FALSE(fps->_text.IsNull());
    EXPECT_EQ(fps->_text->GetTransform()->Parent(), screen->GetTransform());
}

} // namespace
