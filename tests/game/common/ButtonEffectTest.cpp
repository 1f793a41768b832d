/*
 * Presses and taps a simulated pointer on an image that carries both Button and ButtonEffect, then
 * checks its scale and its clicks. A frame runs after the components are added and before the
 * first input.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITestInput.h"
#include "game/common/ButtonEffect.h"
#include "tests/fixtures/ui/UIScene.h"

namespace CommonTest {
namespace {

TEST(ButtonEffectTest, PressShrinksAndReleaseRestoresAtOnceKeepingAMirror) {
    TestSupport::UIScene ui;
    Engine::Image* image = ui.Image("Btn", {100, 100, 200, 80});
    Engine::SceneObject* o = image->GetSceneObject();
    o->AddComponent<Engine::Button>();
    o->AddComponent<Game::Runtime::ButtonEffect>();
    // A negative x mirrors the button. The press has to multiply the existing scale, -1 * 0.95 =
    // -0.95; writing a plain 0.95 would flip the picture while it is held.
    o->GetTransform()->SetLocalScale(Engine::Vector3{-1, 1, 1});
    Engine::TestLoop::Frames(1);
    const Engine::Vector2 at = Engine::UITestInput::ScreenCenterOf(*o->GetRectTransform());
    Engine::UITestInput::PointerDown(at);
    Engine::TestLoop::Seconds(0.3);
    EXPECT_NEAR(o->GetTransform()->LocalScale().x, -0.95f, 1e-4f);
    EXPECT_NEAR(o->GetTransform()->LocalScale().y, 0.95f, 1e-4f);
    Engine::UITestInput::PointerUp(at);
    // No frame runs between PointerUp and these checks, so the scale must be restored inside the
    // release itself. An animated return would fail here.
    EXPECT_NEAR(o->GetTransform()->LocalScale().x, -1.0f, 1e-4f);
    EXPECT_NEAR(o->GetTransform()->LocalScale().y, 1.0f, 1e-4f);
}

// The press feedback must not flatten the button: a tap on it still clicks it.
TEST(ButtonEffectTest, TappedButtonStillClicks) {
    TestSupport::UIScene ui;
    Engine::Image* image = ui.Image("Btn", {100, 100, 200, 80});
    Engine::SceneObject* o = image->GetSceneObject();
    auto* button = o->AddComponent<Engine::Button>();
    o->AddComponent<Game::Runtime::ButtonEffect>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    Engine::TestLoop::Frames(1);
    ASSERT_TRUE(Engine::UITestInput::Tap(*o));
    EXPECT_EQ(clicks, 1);
    // Depth has to be back at 1 as well, not only the two visible axes.
    EXPECT_NEAR(o->GetTransform()->LocalScale().z, 1.0f, 1e-4f);
}

} // namespace
} // namespace CommonTest
