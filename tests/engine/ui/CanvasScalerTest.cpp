// The canvas scaler's expand mode on several screens, and the root canvas it keeps sized.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Loop.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/fixtures/ui/UIScene.h"

namespace UITest {
namespace {

using namespace Engine;

struct ScreenCase {
    int width, height;
    float scale;        // with reference 1080 x 2160, expand
    Vector2 canvasSize; // the root rect: the screen over the scale
};

class ScalerExpand : public ::testing::TestWithParam<ScreenCase> {};

// Expand takes the smaller of width / 1080 and height / 2160, so the canvas is never smaller than
// the reference on either axis. For 1440 x 3200 the ratios are 1.333 and 1.481; the smaller gives
// 1080 x 2400 units.
TEST_P(ScalerExpand, SizesTheRootCanvas) {
    const ScreenCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    TestSupport::UIScene ui(false);
    Canvas* canvas = ui.canvas;
    auto* scaler = canvas->GetSceneObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    // The scaler applies its settings during a frame, so the canvas is read only after one has
    // run.
    TestLoop::Frames(1);

    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5);
    auto* rt = canvas->GetSceneObject()->GetRectTransform();
    EXPECT_NEAR(rt->GetRect().width, c.canvasSize.x, 1e-2);
    EXPECT_NEAR(rt->GetRect().height, c.canvasSize.y, 1e-2);
    // The whole reference area stays on the screen.
    EXPECT_GE(rt->GetRect().width + 1e-2, 1080);
    EXPECT_GE(rt->GetRect().height + 1e-2, 2160);
    // Overlay canvas units map to pixels by the scale; the centre is the screen's.
    EXPECT_NEAR(rt->Position().x, c.width / 2.0f, 1e-3);
    EXPECT_NEAR(rt->LossyScale().x, c.scale, 1e-5);
}

// The cases cover the reference size, the same shape at half size, a shorter screen and a taller
// one, and landscape. In landscape the height decides: 1080 / 2160 = 0.5, and 2160 / 0.5 = 4320
// units of width.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerExpand,
                         ::testing::Values(ScreenCase{1080, 2160, 1, {1080, 2160}},
                                           ScreenCase{540, 1080, 0.5f, {1080, 2160}},
                                           ScreenCase{1080, 1920, 1920 / 2160.0f, {1215, 2160}},
                                           ScreenCase{1440, 3200, 1440 / 1080.0f, {1080, 2400}},
                                           ScreenCase{2160, 1080, 0.5f, {4320, 2160}}));

TEST(CanvasScaler, FollowsAScreenChangeInTheNextFrame) {
    TestSupport::UIScene ui(false);
    Canvas* canvas = ui.canvas;
    auto* scaler = canvas->GetSceneObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    TestLoop::Frames(1);
    // Both sides are twice the reference, so the scale becomes 2 without touching the scaler
    // again.
    Screen::SetResolution(2160, 4320);
    TestLoop::Frames(1);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);

    // Matching width only ignores the height.
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    // Zero puts all the weight on the width: 540 / 1080 = 0.5.
    scaler->matchWidthOrHeight = 0;
    Screen::SetResolution(540, 2160);
    TestLoop::Frames(1);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    // A width of 0 would give a scale of 0, and the canvas size is the screen divided by the
    // scale. The result is 1 instead, although the canvas itself stands at 0.5.
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({0, 100}), 1) << "an empty screen leaves the scale alone";
}

TEST(CanvasScaler, CameraCanvasFillsTheOrthographicView) {
    auto* cam = SceneObject::Create("UICamera")->AddComponent<Camera>();
    cam->orthographicSize = 10.8f;
    TestSupport::UIScene ui(false);
    Canvas* canvas = ui.canvas;
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(100);
    auto* scaler = canvas->GetSceneObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    Screen::SetResolution(540, 1080);
    TestLoop::Frames(1);

    // Corners run from bottom left to top left to top right, so 0 to 1 is the height and 1 to 2
    // the width.
    auto corners = canvas->GetSceneObject()->GetRectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[1].y - corners[0].y, 21.6f, 1e-4) << "twice the orthographic size";
    EXPECT_NEAR(corners[0].z, 100, 1e-4) << "on the plane in front of the camera";
    EXPECT_NEAR(corners[2].x - corners[1].x, 10.8f, 1e-4);
}

} // namespace
} // namespace UITest
