// Dropdowns: options and caption, choosing by tap and from code, values kept inside the options.
#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace UITest {
namespace {

// Builds one dropdown with three options, so the valid values are 0 to 2, and keeps each value its
// listener receives.
class DropdownScene : public CanvasScene {
protected:
    void SetUp() override {
        // The base SetUp comes first, as the ui builder used below belongs to the canvas scene.
        CanvasScene::SetUp();
        Image* bg = ui.Image("Dropdown", {100, 100, 300, 60});
        dropdown = bg->GetSceneObject()->AddComponent<Dropdown>();
        caption = ui.Box("Label", {0, 0, 300, 60}, bg->GetTransform())->AddComponent<Text>();
        // The caption covers the whole background, so without this a tap would hit the text and
        // not the dropdown's own image.
        caption->SetRaycastTarget(false);
        dropdown->SetCaptionText(caption);
        dropdown->AddOptions(std::vector<std::string>{"Hero", "Item", "Level"});
        // Added after the options, so nothing that happens during setup ends up in values.
        dropdown->onValueChanged.AddListener([this](int v) { values.push_back(v); });
    }
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> values;
};

TEST_F(DropdownScene, TapOpensAndChoosingClosesAndNotifies) {
    EXPECT_EQ(caption->GetText(), "Hero");
    dropdown->ChooseOption(2);
    EXPECT_TRUE(values.empty()) << "nothing to choose from while closed";
    UITestInput::Tap(*dropdown->GetSceneObject());
    EXPECT_TRUE(dropdown->IsExpanded());
    dropdown->ChooseOption(2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->GetText(), "Level");
    // Choosing closed the list, so it must be opened again before the second choice can count.
    UITestInput::Tap(*dropdown->GetSceneObject());
    dropdown->ChooseOption(2);
    EXPECT_EQ(values, (std::vector<int>{2})) << "the same option again is no change";
}

TEST_F(DropdownScene, ValuesStayInsideTheOptions) {
    // With three options 9 is limited to the last index, 2. The value moves from 0 to 2, so the
    // listener hears 2 and not 9.
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(caption->GetText(), "Hero");
    dropdown->SetOptions({{"Only"}});
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->GetText(), "Only");
    // With no options left the value rests at 0 although no such option exists, and the caption is
    // blank.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->GetText(), "");
    // The single entry comes from SetValue(9). The silent setter, the new options and the clearing
    // added nothing.
    EXPECT_EQ(values, (std::vector<int>{2}));
}

TEST_F(DropdownScene, LockedDropdownDoesNotOpen) {
    dropdown->SetInteractable(false);
    UITestInput::Tap(*dropdown->GetSceneObject());
    EXPECT_FALSE(dropdown->IsExpanded());
}

} // namespace
} // namespace UITest
