#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/base/Exceptions.h"
#include "framework/utils/PositionConverter.h"
#include "tests/fixtures/ui/UIScene.h"
#include "tests/support/Matchers.h"

using namespace Engine;
using Lumo::Utils::Converter::PositionConverter;
using TestSupport::VecNear;

namespace {

Camera* MakeCamera(Vector3 position, bool orthographic) {
    SceneObject* o = SceneObject::Create("Camera");
    o->GetTransform()->SetPosition(position);
    auto* cam = o->AddComponent<Camera>();
    cam->orthographic = orthographic;
    cam->orthographicSize = 10.8f; // 2160 pixels over 21.6 world units: 100 pixels a unit
    cam->fieldOfView = 90;
    return cam;
}

// The default screen is 1080x2160, so its centre is (540, 1080).
TEST(PositionConverter, WorldAndScreenPointsThroughACamera) {
    struct Case {
        const char* name;
        Vector3 cameraPosition;
        bool orthographic;
        Vector3 world;
        Vector2 screen;
        float planeZ; // the world point's distance in front of the camera
    } cases[] = {
        {"orthographic at the origin", {0, 0, -10}, true, {1, 2, 0}, {640, 1280}, 10},
        {"orthographic, depth ignored", {0, 0, -10}, true, {1, 2, 5}, {640, 1280}, 15},
        {"orthographic, moved", {50, -20, -10}, true, {51, -18, 0}, {640, 1280}, 10},
        {"orthographic, lower left", {50, -20, -10}, true, {44.6f, -30.8f, 0}, {0, 0}, 10},
        // 90 degrees of view: at distance 4 the screen spans 8 units high and 4 wide.
        {"perspective", {0, 0, 0}, false, {1, 2, 4}, {810, 1620}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = MakeCamera(c.cameraPosition, c.orthographic);
        EXPECT_THAT(PositionConverter::WorldToScreenPoint(cam, c.world), VecNear(c.screen, 1e-3f));
        EXPECT_THAT(PositionConverter::ScreenToWorldPoint(cam, c.screen, c.planeZ), VecNear(c.world, 1e-3f));
    }
}

TEST(PositionConverter, WorldConversionsNeedACamera) {
    EXPECT_THROW(PositionConverter::WorldToScreenPoint(nullptr, {1, 2, 0}), Lumo::NullReferenceError);
    EXPECT_THROW(PositionConverter::ScreenToWorldPoint(nullptr, {1, 2}, 10), Lumo::NullReferenceError);
}

// An overlay canvas at scale factor 2 (540x1080 canvas units over the screen) and a camera canvas
// 100 units in front of an orthographic camera at (50, -20, -10), whose 2160 units are 21.6 world
// units, so one canvas unit is 0.01.
class PositionConverterUI : public testing::Test {
protected:
    void SetUp() override {
        overlay = SceneObject::Create("Overlay")->AddComponent<Canvas>();
        overlay->SetScaleFactor(2);
        // Its pivot is at screen (20, 40).
        layer = TestSupport::Place(SceneObject::Create("Layer", overlay->GetTransform()), {10, 20, 200, 100});

        uiCamera = MakeCamera({50, -20, -10}, true);
        cameraCanvas = SceneObject::Create("Views")->AddComponent<Canvas>();
        cameraCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        cameraCanvas->SetWorldCamera(uiCamera);
        cameraRect = cameraCanvas->GetSceneObject()->GetRectTransform();
    }

    Canvas* overlay = nullptr;
    RectTransform* layer = nullptr;
    Camera* uiCamera = nullptr;
    Canvas* cameraCanvas = nullptr;
    RectTransform* cameraRect = nullptr;
};

TEST_F(PositionConverterUI, OverlayPointsAreScreenPixels) {
    EXPECT_THAT(PositionConverter::UIToScreenPoint(nullptr, {120, 240, 7}),
                VecNear(Vector2{120, 240}, 1e-3f));
    EXPECT_THAT(PositionConverter::ScreenToUIPoint(nullptr, layer, {120, 240}),
                VecNear({120, 240, 0}, 1e-3f));
    // 100 and 200 pixels from the layer's pivot are 50 and 100 canvas units.
    EXPECT_THAT(PositionConverter::ScreenToUILocalPoint(nullptr, layer, {120, 240}),
                VecNear(Vector2{50, 100}, 1e-3f));
}

TEST_F(PositionConverterUI, CameraCanvasPointsGoThroughTheCamera) {
    // Screen (640, 1280) is 100 and 200 pixels from the centre: canvas units from the canvas's
    // centred pivot, and 1 and 2 world units from the camera's axis.
    EXPECT_THAT(PositionConverter::ScreenToUILocalPoint(uiCamera, cameraRect, {640, 1280}),
                VecNear(Vector2{100, 200}, 1e-3f));
    EXPECT_THAT(PositionConverter::ScreenToUIPoint(uiCamera, cameraRect, {640, 1280}),
                VecNear({51, -18, 90}, 1e-3f));
    EXPECT_THAT(PositionConverter::UIToScreenPoint(uiCamera, {51, -18, 90}),
                VecNear(Vector2{640, 1280}, 1e-3f));

    // A toast placed at its layer's local point shows under the screen point it came from.
    RectTransform* toastLayer = SceneObject::Create("Toasts", cameraRect)->EnsureRectTransform();
    toastLayer->SetAnchoredPosition({-300, 400});
    Vector2 p = PositionConverter::ScreenToUILocalPoint(uiCamera, toastLayer, {700, 900});
    EXPECT_THAT(p, VecNear(Vector2{460, -580}, 1e-3f));
    EXPECT_THAT(PositionConverter::UIToScreenPoint(uiCamera, toastLayer->TransformPoint(p)),
                VecNear(Vector2{700, 900}, 1e-3f));
}

TEST_F(PositionConverterUI, AMissedPlaneGivesTheZeroPoint) {
    // Seen edge-on, the rectangle's plane is never met by the screen ray.
    RectTransform* edgeOn = SceneObject::Create("EdgeOn", cameraRect)->EnsureRectTransform();
    edgeOn->SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(PositionConverter::ScreenToUIPoint(uiCamera, edgeOn, {640, 1280}), Vector3{});
    EXPECT_EQ(PositionConverter::ScreenToUILocalPoint(uiCamera, edgeOn, {640, 1280}), Vector2{});
}

TEST_F(PositionConverterUI, UIConversionsNeedARectangle) {
    EXPECT_THROW(PositionConverter::ScreenToUIPoint(uiCamera, nullptr, {1, 2}), Lumo::NullReferenceError);
    EXPECT_THROW(PositionConverter::ScreenToUILocalPoint(uiCamera, nullptr, {1, 2}),
                 Lumo::NullReferenceError);
}

} // namespace
