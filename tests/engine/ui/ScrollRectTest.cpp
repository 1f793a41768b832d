// Scroll rects: normalised positions, dragging through the event system, inertia, the elastic
// and clamped edges, and the viewport mask vetoing taps outside it.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITestInput.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace UITest {
namespace {

// A 400 x 400 view at (100, 100) over a 400 x 1000 content hanging from the viewport's top.
class ScrollScene : public CanvasScene {
protected:
    void SetUp() override {
        CanvasScene::SetUp();
        view = ui.Box("Scroll", {100, 100, 400, 400});
        scroll = view->AddComponent<ScrollRect>();
        SceneObject* viewport = SceneObject::Create("Viewport", view->GetTransform());
        Stretch(viewport);
        viewport->AddComponent<Image>(); // takes the drags that start between items
        viewport->AddComponent<RectMask2D>();
        content = SceneObject::Create("Content", viewport->GetTransform())->EnsureRectTransform();
        // Anchored along the viewport's top edge with the pivot on it, the content's y is simply
        // the distance scrolled. A size delta of 0 across makes it as wide as the view.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        scroll->SetContent(content);
        scroll->SetViewport(viewport->GetRectTransform());
        scroll->horizontal = false;
        eventSystem->pixelDragThreshold = 10;
        // The scroll rect has already run a frame when a test begins, so a test sees only the
        // changes it makes itself.
        TestLoop::Frames(1);
    }
    // 0 with the content's top showing, 600 at the end: 1000 of content less 400 of view.
    float ContentY() const { return content->AnchoredPosition().y; }

    SceneObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollScene, NormalisedPositionMapsTheHiddenLength) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "the content's top shows";
    struct Case {
        // The normalised position counts from the bottom: contentY = (1 - normalized) x 600, so
        // 0.25 gives 450.
        float normalized, contentY;
    } cases[] = {{0, 600}, {0.5f, 300}, {0.25f, 450}, {1, 0}};
    for (auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(ContentY(), c.contentY, 1e-3) << c.normalized;
        // Reads the position back, so setter and getter must use the same mapping.
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalized, 1e-5);
    }
    // With no hidden width there is nothing to divide by; the position is then 0.
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0) << "content as wide as the view";
}

TEST_F(ScrollScene, MovingTheContentTellsTheListeners) {
    std::vector<Vector2> seen;
    // Listeners get the normalised position of both axes, not pixels.
    scroll->onValueChanged.AddListener([&](Vector2 v) { seen.push_back(v); });
    TestLoop::Frames(2);
    EXPECT_TRUE(seen.empty()) << "nothing moved";
    scroll->SetVerticalNormalizedPosition(0.5f);
    TestLoop::Frames(1);
    // Exactly one notice for one move, the frame after it included.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].y, 0.5f, 1e-5);
}

TEST_F(ScrollScene, DragMovesTheContentAndInertiaCarriesOn) {
    // Content that stays inside its edges coasts freely; Clamped keeps a spring out of the
    // numbers.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Up 200 px in 10 moves of 20: the drag begins at the first move, so 180 px are dragged.
    UITestInput::PointerDown({300, 200});
    for (int k = 1; k <= 10; ++k)
        UITestInput::PointerMove({300, 200.0f + 20 * k});
    EXPECT_NEAR(ContentY(), 180, 1e-3);
    UITestInput::PointerUp({300, 400});
    EXPECT_GT(scroll->Velocity().y, 0) << "released while moving";
    TestLoop::Frames(5);
    float coasted = ContentY();
    // More than 10 px beyond the 180 dragged, which only the speed left at release can add.
    EXPECT_GT(coasted, 190);
    scroll->StopMovement();
    TestLoop::Frames(5);
    // Compared exactly: after StopMovement not even a small drift is allowed.
    EXPECT_EQ(ContentY(), coasted);
    TestLoop::Seconds(5);
    EXPECT_EQ(scroll->Velocity(), Vector2{});
}

TEST_F(ScrollScene, InertiaSlowsDownAndStops) {
    // Speed is given directly, without a drag, so the slowing down can be seen alone.
    scroll->SetVelocity({0, 1000});
    TestLoop::Frames(1);
    float v1 = scroll->Velocity().y;
    EXPECT_LT(v1, 1000);
    TestLoop::Seconds(1);
    EXPECT_LT(scroll->Velocity().y, v1 * 0.2f) << "most of the speed is gone after a second";
    TestLoop::Seconds(5);
    // Compared with exactly 0: the decay has to end, not just approach zero for ever.
    EXPECT_EQ(scroll->Velocity().y, 0);
    EXPECT_LE(ContentY(), 600 + 1e-3) << "clamped at the end by the spring";
}

TEST_F(ScrollScene, EdgesHoldTheContentInsideTheView) {
    struct Case {
        ScrollRect::MovementType type;
        const char* what;
    } cases[] = {{ScrollRect::MovementType::Elastic, "elastic"},
                 {ScrollRect::MovementType::Clamped, "clamped"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->movementType = c.type;
        // Without inertia the release adds no coasting, so any movement after it comes from the
        // edge handling alone.
        scroll->inertia = false;
        // Both cases share one scene; the second must not start from what the first left behind.
        content->SetAnchoredPosition({0, 0});
        // Pull down past the top by 200.
        UITestInput::PointerDown({300, 400});
        // Ten moves of 20, the first of which starts the drag, ask for 180 px past the top.
        for (int k = 1; k <= 10; ++k)
            UITestInput::PointerMove({300, 400.0f - 20 * k});
        float pulled = ContentY();
        if (c.type == ScrollRect::MovementType::Clamped)
            EXPECT_EQ(pulled, 0);
        else
            EXPECT_TRUE(pulled < 0 && pulled > -180) << "rubber band: " << pulled;
        UITestInput::PointerUp({300, 200});
        TestLoop::Seconds(2);
        // The spring closes in on the edge gradually, hence half a pixel of tolerance after two
        // seconds.
        EXPECT_NEAR(ContentY(), 0, 0.5) << "back at the top";
    }
}

TEST_F(ScrollScene, ItemsOutsideTheViewportCannotBeTapped) {
    int clicks = 0;
    Image* item = ui.Image("Item", {0, 0, 200, 100}, content);
    RectTransform* rt = item->GetRectTransform();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    // The item spans 450..550 from the content's top, and the view ends at 400. Moving the content
    // up by 300 brings it to 150..250.
    rt->SetAnchoredPosition({0, -450}); // below the view's bottom edge
    item->GetSceneObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    EXPECT_FALSE(UITestInput::Tap(*item->GetSceneObject()));
    scroll->SetVerticalNormalizedPosition(0.5f); // content up 300: the item shows
    EXPECT_TRUE(UITestInput::Tap(*item->GetSceneObject()));
    // One click for two taps: the tap outside the viewport did not reach the button.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollScene, HorizontalScrollingOfAWideContent) {
    scroll->horizontal = true;
    scroll->vertical = false;
    // The same content turned sideways: held to the viewport's left edge at full height, 1200
    // wide, which leaves 800 hidden.
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1200, 0});
    content->SetAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    scroll->SetHorizontalNormalizedPosition(1);
    // Position 0 is the left edge, and 1 moves the content left by all 800. A quarter of the way
    // is -200.
    EXPECT_NEAR(content->AnchoredPosition().x, -800, 1e-3);
    scroll->SetHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->AnchoredPosition().x, -200, 1e-3);
}

} // namespace
} // namespace UITest
