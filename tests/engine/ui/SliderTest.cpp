// Sliders: values kept in range, fill and handle following the value, presses and drags along
// each direction.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/UITestInput.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace UITest {
namespace {

// A 400 x 40 slider at (100, 100); the fill and the handle each sit in an area over the whole rect.
class SliderScene : public CanvasScene {
protected:
    void SetUp() override {
        CanvasScene::SetUp();
        // The background image covers the whole slider and takes presses beside the handle.
        Image* bg = ui.Image("Slider", {100, 100, 400, 40});
        slider = bg->GetSceneObject()->AddComponent<Slider>();
        SceneObject* fillArea = SceneObject::Create("Fill Area", bg->GetTransform());
        Stretch(fillArea);
        Image* fill = ui.Image("Fill", {0, 0, 0, 0}, fillArea->GetTransform());
        // Stretched without offsets, so the fill's edges lie exactly on the anchors that the
        // slider moves.
        Stretch(fill->GetSceneObject());
        // The fill lets presses through to the background.
        fill->SetRaycastTarget(false);
        SceneObject* handleArea = SceneObject::Create("Handle Slide Area", bg->GetTransform());
        Stretch(handleArea);
        Image* handle = ui.Image("Handle", {0, 0, 20, 20}, handleArea->GetTransform());
        handle->GetRectTransform()->SetPivot({0.5f, 0.5f});
        handle->GetRectTransform()->SetAnchoredPosition({0, 0});
        // 20 wide around its centre, and no height of its own: the anchors span the area from
        // bottom to top and give it the full 40.
        handle->GetRectTransform()->SetSizeDelta({20, 0});
        slider->SetFillRect(fill->GetRectTransform());
        slider->SetHandleRect(handle->GetRectTransform());
        // Attached last, so nothing the set-up does to the slider is recorded in values.
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderScene, ValueStaysInRangeAndNoticesOnlyChanges) {
    slider->SetMaxValue(10);
    slider->SetValue(4);
    // The same value again gives no notice.
    slider->SetValue(4);
    slider->SetValue(25);
    slider->SetValue(-3);
    slider->SetValueWithoutNotify(7);
    // 25 is held to 10 and -3 to 0, and the listener hears the corrected values. The silent 7 is
    // missing here but shows in the next check as 7 / 10.
    EXPECT_EQ(values, (std::vector<float>{4, 10, 0}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.7f);

    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->Value(), 3);
    // The value 3 no longer fits, so it drops to 2, and listeners are told as for any other
    // change.
    slider->SetMaxValue(2);
    EXPECT_EQ(slider->Value(), 2) << "a lower maximum takes the value with it";
    EXPECT_EQ(values.back(), 2);
}

TEST_F(SliderScene, FillAndHandleFollowTheValue) {
    slider->SetValue(0.25f);
    EXPECT_EQ(slider->FillRect()->AnchorMin(), (Vector2{0, 0}));
    // The range is 0 to 1 here, so the value is also the fraction: the fill spans 0..0.25 of the
    // width.
    EXPECT_EQ(slider->FillRect()->AnchorMax(), (Vector2{0.25f, 1}));
    // Both anchors of the handle share one x, the value's, so it moves without being stretched.
    EXPECT_EQ(slider->HandleRect()->AnchorMin(), (Vector2{0.25f, 0}));
    EXPECT_EQ(slider->HandleRect()->AnchorMax(), (Vector2{0.25f, 1}));
    slider->SetDirection(Slider::Direction::RightToLeft);
    // Mirrored: the fill keeps to the right edge and starts at 1 - 0.25 = 0.75, where the handle
    // sits too.
    EXPECT_EQ(slider->FillRect()->AnchorMin(), (Vector2{0.75f, 0}));
    EXPECT_EQ(slider->FillRect()->AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(slider->HandleRect()->AnchorMin(), (Vector2{0.75f, 0}));
}

TEST_F(SliderScene, PressSetsTheValueUnderTheFinger) {
    struct Case {
        Slider::Direction direction;
        float x;
        float expected;
    } cases[] = {
        {Slider::Direction::LeftToRight, 220, 0.3f},
        {Slider::Direction::RightToLeft, 220, 0.7f},
        {Slider::Direction::LeftToRight, 60, 0}, // off the slider: nothing is hit
    };
    for (auto& c : cases) {
        // Each case starts from 0, and the miss in the last one is recognised by the value still
        // being 0.
        slider->SetValueWithoutNotify(0);
        slider->SetDirection(c.direction);
        UITestInput::TapAt({c.x, 120});
        EXPECT_NEAR(slider->Value(), c.expected, 1e-5) << c.x;
    }
}

TEST_F(SliderScene, DraggingTheHandleKeepsItUnderTheFinger) {
    slider->SetValue(0.5f); // handle centre at x 300
    // Drops the notice for 0.5, so the count at the end covers the drag alone.
    values.clear();
    // Pressed 6 px right of the handle's centre: the value does not jump, then follows the drag.
    UITestInput::PointerDown({306, 120});
    // The handle spans 290..310, so the press lands on it and its 6 px offset is kept. On the
    // background the same press would have set (306 - 100) / 400 = 0.515.
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    UITestInput::PointerMove({346, 120});
    // The finger at 346 less the offset puts the centre at 340: (340 - 100) / 400 = 0.6.
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-5);
    UITestInput::PointerMove({900, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 1) << "past the end";
    UITestInput::PointerUp({900, 120});
    // One notice for 0.6 and one for 1; neither the press nor the release changes the value.
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(SliderScene, LockedSliderIgnoresTheFinger) {
    slider->SetInteractable(false);
    // Unlocked, the press at 120 would already set 0.05 and the drag would take the value close to
    // 1.
    UITestInput::Drag({120, 120}, {480, 120}, 5);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_TRUE(values.empty());
}

} // namespace
} // namespace UITest
