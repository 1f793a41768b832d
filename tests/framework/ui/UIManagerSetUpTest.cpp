// What the view manager builds of the scene when it is first reached.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/SortingLayer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UISetting.h"
#include "framework/ui/components/SafeAreaAdapter.h"
#include "tests/fixtures/ui/UIFixture.h"

namespace {

using Lumo::UI::UIManager;

// Reaches the view manager once and checks the scene objects it sets up: the UI camera, the event
// system, the root canvas with its scaler and raycaster, the safe area and the toast root inside
// it. The checks follow the links between these objects, such as the canvas rendering through that
// very camera, and the render mode is switched only after the initial state has been checked.
class UIManagerSetUpTest : public TestSupport::UITest {};

TEST_F(UIManagerSetUpTest, TheManagerBuildsTheCameraEventSystemRootCanvasAndSafeArea) {
    UIManager* m = Manager();
    const int ui = Engine::LayerMask::NameToLayer("UI");
    ASSERT_NE(m->UICamera, nullptr);
    EXPECT_EQ(m->UICamera->GetSceneObject()->name, "UICamera");
    EXPECT_EQ(m->UICamera->clearFlags, Engine::CameraClearFlags::Depth);
    // The culling mask has one bit for each layer. Exactly one bit is set, so this camera draws
    // the UI layer and nothing else.
    EXPECT_EQ(m->UICamera->cullingMask, 1 << ui);
    EXPECT_TRUE(m->UICamera->orthographic);
    EXPECT_EQ(m->UICamera->depth, 100);
    EXPECT_FLOAT_EQ(m->UICamera->orthographicSize,
                    Lumo::UI::UISetting::Instance()->referenceOrthographicSize);
    ASSERT_NE(m->UIEventSystem, nullptr);
    EXPECT_EQ(Engine::EventSystem::Current(), m->UIEventSystem);

    ASSERT_NE(m->UIRoot, nullptr);
    EXPECT_EQ(m->UIRoot->Layer(), ui);
    EXPECT_EQ(m->UIRootCanvas->GetRenderMode(), Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(m->UIRootCanvas->WorldCamera(), m->UICamera);
    // The root canvas sits on one of the ten sorting layers, 100 to 109, whose existence is
    // checked below.
    EXPECT_EQ(m->UIRootCanvas->SortingLayerID(), 101);
    auto* scaler = m->UIRoot->GetComponent<Engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->screenMatchMode, Engine::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_EQ(scaler->referenceResolution, (Engine::Vector2{1080, 2160}));
    EXPECT_NE(m->UIRoot->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    for (int id = 100; id <= 109; ++id)
        EXPECT_TRUE(Engine::SortingLayer::IsValid(id)) << id;

    ASSERT_NE(m->SafeAreaRT, nullptr);
    EXPECT_EQ(m->SafeAreaRT->GetSceneObject()->name, "SafeArea");
    EXPECT_EQ(m->SafeAreaRT->Parent(), m->UIRoot->GetTransform());
    auto* adapter =
        m->SafeAreaRT->GetSceneObject()->GetComponent<Lumo::Core::UI::Components::SafeAreaAdapter>();
    ASSERT_NE(adapter, nullptr);
    EXPECT_TRUE(adapter->autoPadding);
    // The toast root exists before any toast is shown, and it lies inside the safe area, so toasts
    // keep to the same padding as views.
    Engine::Transform* toasts = m->SafeAreaRT->Find("UIToast");
    ASSERT_NE(toasts, nullptr);
    EXPECT_EQ(toasts->GetSceneObject()->Layer(), ui);

    EXPECT_EQ(m->UIOrder, 0) << "the counter of sorting orders starts at 0";
    // This changes the mode checked above, so it has to come after those checks. The switch acts
    // on the existing canvas, and the manager stays the same object.
    m->SwitchCanvasRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(m->UIRootCanvas->GetRenderMode(), Engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(UIManager::Instance(), m) << "one manager";
}

} // namespace
