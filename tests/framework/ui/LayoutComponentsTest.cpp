// The safe-area adapter's anchors, the edge bars of the size fitter and the sorting of UIOrder.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ui/components/RectTransformSizeFitter.h"
#include "framework/ui/components/SafeAreaAdapter.h"
#include "framework/ui/components/UIOrder.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/support/Matchers.h"

namespace {

using namespace Lumo::Core::UI::Components;
using Engine::Rect;
using Engine::ScreenOrientation;
using Engine::Vector2;

class LayoutComponentsTest : public TestSupport::UITest {
protected:
    // Sets the options on the adapter before any case gives it a safe area, because the anchors
    // are computed from them. Without paddings the adapter keeps its own default.
    SafeAreaAdapter* MakeAdapter(bool autoPadding, std::optional<PerEdgeEvaluationModes> paddings = {}) {
        auto* o = Engine::SceneObject::Create("Safe");
        o->EnsureRectTransform();
        auto* a = o->AddComponent<SafeAreaAdapter>();
        a->autoPadding = autoPadding;
        if (paddings) a->paddings = paddings;
        return a;
    }
};

// Anchors are the safe area's edges divided by the screen size. An edge that is off, or that auto
// padding leaves out for the orientation, goes to the screen border instead, which is 0 or 1.
TEST_F(LayoutComponentsTest, TheSafeAreaBecomesAnchorsEdgeByEdge) {
    PerEdgeEvaluationModes leftOff;
    // The other three edges keep their default mode, so only the left anchor should ignore the
    // safe area.
    leftOff.left = EdgeEvaluationMode::Off;
    struct Case {
        const char* name;
        int width, height;
        ScreenOrientation orientation;
        bool autoPadding;
        std::optional<PerEdgeEvaluationModes> paddings;
        Rect safeArea;
        Vector2 min, max;
    };
    // A Rect here is x, y, width, height, so the far edges are sums. In the notched portrait the
    // top is 100 + 2000 = 2100 of 2340, and the bottom goes to 0 instead of 100/2340. In landscape
    // left the bottom is 40 and the top 40 + 1000 = 1040 of 1080. The last case shows that a safe
    // area wider than the screen is not clamped: 1200/1080 is more than 1.
    const Case cases[] = {
        {"full screen",
         1080,
         2340,
         ScreenOrientation::Portrait,
         false,
         {},
         {0, 0, 1080, 2340},
         {0, 0},
         {1, 1}},
        {"notched portrait, auto padding",
         1080,
         2340,
         ScreenOrientation::Portrait,
         true,
         {},
         {0, 100, 1080, 2000},
         {0, 0},
         {1, 2100.0f / 2340.0f}},
        {"upside down: the top goes to the border",
         1080,
         2340,
         ScreenOrientation::PortraitUpsideDown,
         true,
         {},
         {0, 100, 1080, 2000},
         {0, 100.0f / 2340.0f},
         {1, 1}},
        {"only left off in landscape",
         2340,
         1080,
         ScreenOrientation::LandscapeLeft,
         false,
         leftOff,
         {88, 0, 2100, 1080},
         {0, 0},
         {2188.0f / 2340.0f, 1}},
        {"landscape left, auto padding: the right edge goes to the border",
         2340,
         1080,
         ScreenOrientation::LandscapeLeft,
         true,
         {},
         {88, 40, 2164, 1000},
         {88.0f / 2340.0f, 40.0f / 1080.0f},
         {1, 1040.0f / 1080.0f}},
        {"landscape right, auto padding: the left edge goes to the border",
         2340,
         1080,
         ScreenOrientation::LandscapeRight,
         true,
         {},
         {88, 40, 2164, 1000},
         {0, 40.0f / 1080.0f},
         {2252.0f / 2340.0f, 1040.0f / 1080.0f}},
        {"beyond the screen",
         1080,
         2340,
         ScreenOrientation::Portrait,
         false,
         {},
         {0, 0, 1200, 2340},
         {0, 0},
         {1200.0f / 1080.0f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The resolution and the orientation go in before the safe area, because SetSafeArea
        // computes the anchors at once from both.
        Engine::Screen::SetResolution(c.width, c.height);
        Engine::Screen::SetOrientation(c.orientation);
        SafeAreaAdapter* a = MakeAdapter(c.autoPadding, c.paddings);
        a->SetSafeArea(c.safeArea);
        auto* rt = a->GetSceneObject()->GetRectTransform();
        EXPECT_NEAR(rt->AnchorMin().x, c.min.x, 1e-5);
        EXPECT_NEAR(rt->AnchorMin().y, c.min.y, 1e-5);
        EXPECT_NEAR(rt->AnchorMax().x, c.max.x, 1e-5);
        EXPECT_NEAR(rt->AnchorMax().y, c.max.y, 1e-5);
        // The safe area is static and shared by the adapters, so the value set through one object
        // can be read from the class.
        EXPECT_EQ(SafeAreaAdapter::SafeArea(), c.safeArea);
        // Removes the adapter before the next resolution is set, so that only one of them is alive
        // in each round.
        Engine::Object::DestroyImmediate(a->GetSceneObject());
    }
}

TEST_F(LayoutComponentsTest, OtherAdaptersFollowASharedSafeAreaAfterTheFrame) {
    Engine::Screen::SetResolution(1080, 2340);
    SafeAreaAdapter* first = MakeAdapter(false);
    SafeAreaAdapter* second = MakeAdapter(false);
    // The adapter that is called applies the area at once: the lower edge is 234 / 2340 = 0.1. The
    // other one still has its old anchor until a frame has passed.
    first->SetSafeArea(Rect{0, 234, 1080, 1872});
    EXPECT_NEAR(first->GetSceneObject()->GetRectTransform()->AnchorMin().y, 0.1, 1e-5);
    EXPECT_NEAR(second->GetSceneObject()->GetRectTransform()->AnchorMin().y, 0, 1e-5) << "not yet";
    Engine::TestLoop::Frames(1);
    EXPECT_NEAR(second->GetSceneObject()->GetRectTransform()->AnchorMin().y, 0.1, 1e-5);
}

TEST_F(LayoutComponentsTest, AnEdgeBarReachesUnderTheNotch) {
    Engine::Screen::SetResolution(1080, 2340);
    // The safe area ends at 2250 of 2340, which leaves 90 px at the top. The adapter is needed
    // only to set this shared value, which the fitter reads.
    MakeAdapter(false)->SetSafeArea(Rect{0, 0, 1080, 2250});
    auto* canvas = Engine::SceneObject::Create("Canvas");
    canvas->EnsureRectTransform()->SetSizeDelta({1080, 2340});
    auto* bar = Engine::SceneObject::Create("Bar", canvas->GetTransform());
    bar->EnsureRectTransform()->SetSizeDelta({1080, 120});
    auto* fitter = bar->AddComponent<RectTransformSizeFitter>();
    fitter->stretchMode = StretchMode::Top;
    fitter->target = canvas->GetRectTransform();
    // The fitter does its work over frames and not when its fields are set, so a few are run
    // before measuring.
    Engine::TestLoop::Frames(4);
    // 120 is the thickness the bar was given. The 90 px are added once, although several frames
    // ran: the result is 210 and does not grow with every frame.
    EXPECT_NEAR(bar->GetRectTransform()->GetRect().height, 120 + 90, 1e-3)
        << "lengthened by the unsafe 90 px";
    EXPECT_EQ(bar->GetRectTransform()->AnchorMin().y, 1);
}

TEST_F(LayoutComponentsTest, EachStretchModeCoversItsOwnUnsafeEdge) {
    // Unsafe: 30 px left, 50 right, 60 bottom, 80 top, so a mode reading another edge shows.
    Engine::Screen::SetResolution(1080, 2340);
    // The right and top margins follow from the sums: 1080 - (30 + 1000) = 50 and 2340 - (60 +
    // 2200) = 80. The four margins differ, so no two modes can give the same length by mistake.
    MakeAdapter(false)->SetSafeArea(Rect{30, 60, 1000, 2200});
    // The bar starts as thick as it is meant to be and as long as its parent.
    struct Case {
        StretchMode mode;
        Vector2 sizeDelta, anchorMin, anchorMax, pivot, size;
    };
    // A bar is stretched along its edge by the anchors, so a size delta of 0 there yields the
    // parent's full 1080 or 2340. The pivot lies on the bar's inner side, for Top at its lower
    // edge. Fullscreen ignores the margins and the starting size and takes the size of its target.
    const Case cases[] = {
        {StretchMode::Top, {0, 120}, {0, 1}, {1, 1}, {0.5f, 0}, {1080, 120 + 80}},
        {StretchMode::Bottom, {0, 120}, {0, 0}, {1, 0}, {0.5f, 1}, {1080, 120 + 60}},
        {StretchMode::Left, {100, 0}, {0, 0}, {0, 1}, {1, 0.5f}, {100 + 30, 2340}},
        {StretchMode::Right, {100, 0}, {1, 0}, {1, 1}, {0, 0.5f}, {100 + 50, 2340}},
        {StretchMode::Fullscreen, {100, 120}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {500, 300}},
    };
    auto* canvas = Engine::SceneObject::Create("Canvas");
    canvas->EnsureRectTransform()->SetSizeDelta({1080, 2340});
    // Smaller than the canvas, so that Fullscreen is seen to follow its target and not the parent
    // or the screen.
    auto* frame = Engine::SceneObject::Create("Frame", canvas->GetTransform());
    frame->EnsureRectTransform()->SetSizeDelta({500, 300});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto* bar = Engine::SceneObject::Create("Bar", canvas->GetTransform());
        bar->EnsureRectTransform()->SetSizeDelta(c.sizeDelta);
        auto* fitter = bar->AddComponent<RectTransformSizeFitter>();
        fitter->stretchMode = c.mode;
        fitter->target =
            c.mode == StretchMode::Fullscreen ? frame->GetRectTransform() : canvas->GetRectTransform();
        Engine::TestLoop::Frames(4);
        auto* rt = bar->GetRectTransform();
        EXPECT_THAT(rt->AnchorMin(), TestSupport::VecNear(c.anchorMin));
        EXPECT_THAT(rt->AnchorMax(), TestSupport::VecNear(c.anchorMax));
        EXPECT_THAT(rt->Pivot(), TestSupport::VecNear(c.pivot));
        // Compares the resulting size, anchors included, and not the size delta, which is only the
        // part added to the anchored span.
        EXPECT_THAT(rt->GetRect().size(), TestSupport::VecNear(c.size));
        Engine::Object::DestroyImmediate(bar);
    }
}

TEST_F(LayoutComponentsTest, UIOrderSortsTheCanvasAndEveryRendererBelowOnlyOnAChange) {
    // Registered before the name is used, so that the name can be turned into the ID 103 expected
    // below.
    Engine::SortingLayer::Add(103, "UIFloating");
    auto* o = Engine::SceneObject::Create("Effect");
    o->EnsureRectTransform();
    auto* child = Engine::SceneObject::Create("Sparks", o->GetTransform());
    // Switched off before UIOrder is added, so a search that covers active children only would
    // miss its renderer.
    child->SetActive(false);
    auto* renderer = child->AddComponent<Engine::SpriteRenderer>();
    auto* order = o->AddComponent<UIOrder>();
    order->SetSortingLayerName("UIFloating");
    order->SetSortingOrder(7);
    // The case adds no canvas itself; the one found here was put on the object by UIOrder.
    auto* canvas = o->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingLayerID(), 103);
    EXPECT_EQ(canvas->SortingOrder(), 7);
    EXPECT_EQ(renderer->sortingLayerID, 103) << "inactive renderers too";
    EXPECT_EQ(renderer->sortingOrder, 7);
    // Changes the renderer directly to leave a mark. Setting 7 again equals the stored order, so
    // nothing is written and the 1 stays; a renderer changed from outside is thus not put right by
    // repeating the same value.
    renderer->sortingOrder = 1;
    order->SetSortingOrder(7);
    EXPECT_EQ(renderer->sortingOrder, 1) << "an unchanged value touches nothing";
}

} // namespace
