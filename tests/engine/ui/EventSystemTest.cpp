// Pointer event sequences: hover enter and exit, press and click, drags with several pointers.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/ui/UITestInput.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace UITest {
namespace {

using Log = std::vector<std::string>;

// Only clicks: a press on it is never a drag.
class ClickOnly : public Behaviour, public IPointerClickHandler {
public:
    // The counter belongs to the test and is only borrowed, so it must stay alive as long as
    // clicks can arrive.
    explicit ClickOnly(int* clicks) : clicks_(clicks) {}
    void OnPointerClick(PointerEventData&) override { ++*clicks_; }

private:
    int* clicks_;
};

TEST_F(CanvasScene, MovesSendEnterAndExitAlongTheHierarchy) {
    SceneObject* panel = ui.Box("Panel", {0, 0, 600, 600});
    Image* a = ui.Image("A", {0, 0, 100, 100}, panel->GetTransform());
    Image* b = ui.Image("B", {200, 0, 100, 100}, panel->GetTransform());
    Record(panel);
    Record(a->GetSceneObject());
    Record(b->GetSceneObject());

    const int mouse = -1; // the mouse keeps hovering without a press
    UITestInput::PointerMove({50, 50}, mouse);
    // Enter goes from the hit object upwards. Panel draws nothing itself and is entered through
    // its child.
    EXPECT_EQ(log, (Log{"enter A", "enter Panel"}));
    log.clear();
    UITestInput::PointerMove({60, 60}, mouse);
    EXPECT_TRUE(log.empty()) << "no new notices while over the same object";
    // The pointer goes from A to B, both under Panel. Exits run up from A and stop at the first
    // parent shared with B, so Panel hears nothing.
    UITestInput::PointerMove({250, 50}, mouse);
    EXPECT_EQ(log, (Log{"exit A", "enter B"})) << "the common parent stays entered";
    log.clear();
    // Outside Panel's 600 x 600 as well, so the whole chain is left, child first.
    UITestInput::PointerMove({900, 900}, mouse);
    EXPECT_EQ(log, (Log{"exit B", "exit Panel"}));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(mouse));
}

TEST_F(CanvasScene, TouchEntersAtThePressAndExitsAtTheRelease) {
    Image* a = ui.Image("A", {0, 0, 100, 100});
    Record(a->GetSceneObject());
    // A finger cannot hover before it touches, so the enter notice arrives with the press, ahead
    // of the down.
    UITestInput::PointerDown({50, 50}, 3);
    EXPECT_EQ(log, (Log{"enter A", "down A", "init A"}));
    EXPECT_TRUE(eventSystem->IsPointerPressed(3));
    UITestInput::PointerUp({50, 50}, 3);
    // The click is sent before the exit, so a handler still sees itself as entered when it is
    // clicked.
    EXPECT_EQ(log, (Log{"enter A", "down A", "init A", "up A", "click A", "exit A"}));
    EXPECT_EQ(eventSystem->GetPointerData(3), nullptr) << "a lifted finger is forgotten";
}

TEST_F(CanvasScene, ReleaseOverAnotherObjectIsNoClick) {
    int clicksA = 0, clicksB = 0;
    Image* a = ui.Image("A", {0, 0, 100, 100});
    Image* b = ui.Image("B", {200, 0, 100, 100});
    a->GetSceneObject()->AddComponent<ClickOnly>(&clicksA);
    b->GetSceneObject()->AddComponent<ClickOnly>(&clicksB);

    UITestInput::PointerDown({50, 50});
    UITestInput::PointerUp({250, 50});
    // Checked as a sum, because neither the pressed object nor the one under the release may get a
    // click.
    EXPECT_EQ(clicksA + clicksB, 0);

    UITestInput::TapAt({50, 50});
    // A second tap one pixel away is still a full click of its own, so the count reaches 2.
    UITestInput::TapAt({51, 51});
    EXPECT_EQ(clicksA, 2);
}

TEST_F(CanvasScene, ClickGoesToTheNearestHandlerAboveTheHit) {
    int clicks = 0;
    SceneObject* button = ui.Box("Button", {0, 0, 300, 100});
    button->AddComponent<ClickOnly>(&clicks);
    ui.Image("Icon", {10, 10, 80, 80}, button->GetTransform());
    // TapAt returns the object that was hit, here the Icon, while the click travels up to the
    // handler on its parent.
    EXPECT_EQ(UITestInput::TapAt({50, 50})->name, "Icon");
    EXPECT_EQ(clicks, 1);
    // x 200 is inside the 300 wide Button but right of the Icon, which ends at 90. A plain box has
    // no graphic to hit, so the handler is never reached.
    EXPECT_EQ(UITestInput::TapAt({200, 50}), nullptr) << "the button itself draws nothing there";
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasScene, DoubleTapCountsClicks) {
    Image* a = ui.Image("A", {0, 0, 100, 100});
    Recorder* r = Record(a->GetSceneObject());
    const int mouse = -1;
    UITestInput::TapAt({50, 50}, mouse);
    UITestInput::TapAt({50, 50}, mouse);
    // The pause is long enough to end the run of clicks, so the next tap starts again at 1.
    TestLoop::Seconds(0.5);
    UITestInput::TapAt({50, 50}, mouse);
    std::vector<int> counts;
    // Only events of a live press that has not become a drag are kept, so hover notices add no
    // entries.
    for (auto& d : r->seen)
        if (d.eligibleForClick && !d.dragging && d.clickCount > 0 && d.pointerPress.Get())
            counts.push_back(d.clickCount);
    ASSERT_GE(counts.size(), 3u);
    EXPECT_EQ(r->seen.back().clickCount, 1);
    EXPECT_EQ(counts[counts.size() - 4], 2) << "the second tap's click";
}

TEST_F(CanvasScene, DragSequenceWithTwoPointers) {
    Image* left = ui.Image("Left", {0, 0, 400, 400});
    Image* right = ui.Image("Right", {500, 0, 400, 400});
    Recorder* rl = Record(left->GetSceneObject());
    Recorder* rr = Record(right->GetSceneObject());
    // Set here so the expected sequences below do not depend on the default threshold.
    eventSystem->pixelDragThreshold = 10;

    // Two fingers at once: each drag stays with its own object and pointer id.
    eventSystem->InjectPointerDown(0, {100, 100});
    eventSystem->InjectPointerDown(1, {600, 100});
    // Both presses are injected before this frame runs, so the event system handles the two
    // pointers side by side and any state they shared would show up.
    TestLoop::Frames(1);
    for (int k = 1; k <= 4; ++k) {
        // The left pointer reaches x 105, 110, 115 and 120; the right one reaches y 110, 120, 130
        // and 140.
        eventSystem->InjectPointerMove(0, {100.0f + 5 * k, 100});
        eventSystem->InjectPointerMove(1, {600, 100.0f + 10 * k});
        TestLoop::Frames(1);
    }
    // Both fingers lift at their last position, so the release adds no movement.
    eventSystem->InjectPointerUp(0, {120, 100});
    eventSystem->InjectPointerUp(1, {600, 140});
    TestLoop::Frames(1);

    auto events = [&](const std::string& who) {
        Log out;
        // Keeps the notices of one object in their order and cuts the name off, so "begin Left"
        // becomes "begin". The order between the two objects is left open.
        for (auto& e : log)
            if (e.ends_with(" " + who)) out.push_back(e.substr(0, e.find(' ')));
        return out;
    };
    // Left moves 5 px a frame: the drag begins once it is 10 px from the press.
    EXPECT_EQ(events("Left"),
              (Log{"enter", "down", "init", "begin", "drag", "drag", "drag", "up", "end", "exit"}))
        << "a drag is no click";
    // Right moves 10 px in its first frame, which already meets the threshold, so it gets four
    // drags. Left needs two frames to get there and has three.
    EXPECT_EQ(events("Right"),
              (Log{"enter", "down", "init", "begin", "drag", "drag", "drag", "drag", "up", "end", "exit"}));

    for (auto* r : {rl, rr}) {
        int id = r == rl ? 0 : 1;
        for (auto& d : r->seen)
            EXPECT_EQ(d.pointerId, id);
        EXPECT_EQ(r->seen.front().pressEventCamera(), nullptr);
    }
    // The drag calls' deltas add up to the whole way; the press position stays where the finger
    // went down.
    Vector2 sum;
    // Right moves 4 x 10 px, so the sum is 40 only when each step is counted once.
    for (auto& d : rr->seen)
        if (d.dragging && !d.pointerDrag.IsNull() && d.delta.SqrMagnitude() > 0) sum += d.delta;
    EXPECT_EQ(rr->seen.back().pressPosition, (Vector2{600, 100}));
    EXPECT_FLOAT_EQ(sum.y, 40);
}

TEST_F(CanvasScene, DragWithoutThresholdBeginsOnTheFirstMove) {
    Image* a = ui.Image("A", {0, 0, 400, 400});
    struct NoThreshold : Behaviour, IInitializePotentialDragHandler, IDragHandler {
        // The flag is cleared in the notice sent at the press, before any move, so it is in force
        // when the first move is judged.
        void OnInitializePotentialDrag(PointerEventData& d) override { d.useDragThreshold = false; }
        void OnDrag(PointerEventData& d) override { moves.push_back(d.position); }
        std::vector<Vector2> moves;
    };
    auto* h = a->GetSceneObject()->AddComponent<NoThreshold>();
    // Three pixels in three steps: each step is 1 px, and the position after each one must be
    // reported.
    UITestInput::Drag({100, 100}, {103, 100}, 3);
    EXPECT_EQ(h->moves, (std::vector<Vector2>{{101, 100}, {102, 100}, {103, 100}}));
}

TEST_F(CanvasScene, DisablingTheEventSystemEndsPressesAndDrags) {
    Image* a = ui.Image("A", {0, 0, 400, 400});
    Record(a->GetSceneObject());
    UITestInput::PointerDown({100, 100});
    // Far enough to turn the press into a drag, so that disabling has a press, a drag and a hover
    // to end.
    UITestInput::PointerMove({200, 100});
    log.clear();
    eventSystem->SetEnabled(false);
    // The press ends without a click, and the notices arrive during SetEnabled itself, with no
    // frame in between.
    EXPECT_EQ(log, (Log{"up A", "end A", "exit A"}));
    EXPECT_EQ(EventSystem::Current(), nullptr);
}

TEST_F(CanvasScene, HandlerDestroyingItsObjectDuringTheClick) {
    Image* a = ui.Image("A", {0, 0, 100, 100});
    struct SelfDestroy : Behaviour, IPointerClickHandler {
        // The component is destroyed inside its own method, so nothing may touch its members after
        // this call.
        void OnPointerClick(PointerEventData&) override { Object::DestroyImmediate(GetSceneObject()); }
    };
    // Added before the recorder, because the order of the components decides which one gets the
    // click first.
    a->GetSceneObject()->AddComponent<SelfDestroy>();
    Record(a->GetSceneObject());
    UITestInput::TapAt({50, 50});
    // The recorder after the destroying handler is not called: it died with the object.
    EXPECT_EQ(log, (Log{"enter A", "down A", "init A", "up A"}));
    // The second tap has nothing left to hit. It must get by without the object that the first tap
    // pressed and destroyed.
    UITestInput::TapAt({50, 50});
}

} // namespace
} // namespace UITest
