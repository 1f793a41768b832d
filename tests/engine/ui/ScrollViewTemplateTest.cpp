// Controls made from templates: a scroll view with a recycling list, a toggle group, a button,
// a slider and a layout, with their references by path; bad fields fail the template.
#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Loop.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/Register.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIControlsRegister.h"
#include "tests/engine/ui/CanvasFixture.h"
#include "tests/support/LogCapture.h"

#include <nlohmann/json.hpp>

namespace UITest {
namespace {

// A game adapter: its own component type, reading the list's fields through the list's Fields.
class TaskList : public RecyclingAdapter<int> {
public:
    // The same text is used to register the component and as "type" in the template.
    const char* TypeName() const override { return "TaskList"; }
    // Items in the order they were bound, which shows both how many cells were filled and that
    // they were filled from the top.
    std::vector<int> bound;

protected:
    void BindItem(ItemViewsHolder&, const int& item) override { bound.push_back(item); }
};

class ControlTemplate : public CanvasScene {
protected:
    void SetUp() override {
        CanvasScene::SetUp();
        // Templates create components by type name, so the names must be registered before one is
        // instantiated.
        RegisterUI();
        // A game's own adapter is not among the engine's controls and is registered separately.
        ComponentRegistry::Register<TaskList>("TaskList");
    }
};

// References are paths from the template's root, without the root's own name, and may point to an
// object that appears later in the text, such as the scroll view's content. Padding comes in two
// forms: an object naming some sides, or a list of four. Names in the tree are free text, "Scroll
// View" has a space. Several fields must also work together: the slider's value lies within its
// maxValue, and the input text breaks both its content type and its limit on purpose.
const char* const kTaskView = R"({
    "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
    "children": [
        {"name": "Tabs", "rectTransform": {"sizeDelta": [600, 100]}, "components": [
            {"type": "ToggleGroup"},
            {"type": "HorizontalLayoutGroup", "padding": {"left": 3}, "spacing": 8,
             "childAlignment": "MiddleCenter", "childForceExpandWidth": false}],
         "children": [
            {"name": "Daily", "components": [
                {"type": "Image"},
                {"type": "Toggle", "group": "Tabs", "isOn": true, "graphic": "Tabs/Daily/Mark"}],
             "children": [{"name": "Mark", "components": [{"type": "Image", "raycastTarget": false}]}]},
            {"name": "MainLine", "components": [
                {"type": "Image"},
                {"type": "Toggle", "group": "Tabs", "interactable": false}]}]},
        {"name": "BackBtn", "components": [
            {"type": "Image"},
            {"type": "Button", "targetGraphic": "BackBtn", "transition": "None"}]},
        {"name": "Music", "components": [
            {"type": "Image"},
            {"type": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 4, "direction": "BottomToTop",
             "fillRect": "Music/Fill"}],
         "children": [{"name": "Fill", "rectTransform": {}, "components": [{"type": "Image"}]}]},
        {"name": "Redeem", "components": [
            {"type": "Image"},
            {"type": "InputField", "contentType": "Alphanumeric", "characterLimit": 6, "text": "AB-12345",
             "textComponent": "Redeem/Text"}],
         "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
        {"name": "Scroll View", "rectTransform": {"sizeDelta": [400, 400]}, "components": [
            {"type": "ScrollRect", "content": "Scroll View/Viewport/Content", "viewport": "Scroll View/Viewport",
             "horizontal": false, "movementType": "Clamped", "decelerationRate": 0.2},
            {"type": "TaskList", "itemTemplate": "Scroll View/Item", "spacing": 10, "padding": [0, 0, 20, 0],
             "bufferLines": 0, "keepVelocityOnCountChange": true}],
         "children": [
            {"name": "Viewport", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "components": [{"type": "Image"}, {"type": "RectMask2D", "padding": {"bottom": 30}}],
             "children": [{"name": "Content", "rectTransform": {}}]},
            {"name": "Item", "active": false, "rectTransform": {"sizeDelta": [100, 90]},
             "components": [{"type": "Image"}]}]}
    ]})";

TEST_F(ControlTemplate, FieldsAndReferencesAreSet) {
    auto tpl = ObjectTemplate::Parse("TaskView", kTaskView);
    SceneObject* view = tpl->Instantiate(RootTransform());
    ASSERT_NE(view, nullptr);
    Transform* t = view->GetTransform();
    // Looks objects up by the same kind of path as the template uses, so each reference below can
    // be compared with the object it names.
    auto find = [&](const char* path) { return t->Find(path)->GetSceneObject(); };

    auto* daily = find("Tabs/Daily")->GetComponent<Toggle>();
    auto* mainLine = find("Tabs/MainLine")->GetComponent<Toggle>();
    auto* group = find("Tabs")->GetComponent<ToggleGroup>();
    // A path names an object, and the field decides which of its components is taken: "Tabs"
    // yields the ToggleGroup here, "BackBtn" below yields the Image for a graphic.
    EXPECT_EQ(daily->Group(), group);
    EXPECT_TRUE(daily->IsOn());
    EXPECT_EQ(daily->GetGraphic(), find("Tabs/Daily/Mark")->GetComponent<Image>());
    // Of the two toggles only this one is locked, and only the other is on, so a field set on the
    // wrong sibling would show.
    EXPECT_FALSE(mainLine->Interactable());
    auto* row = find("Tabs")->GetComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(row->Padding().left, 3);
    EXPECT_EQ(row->Spacing(), 8);
    EXPECT_EQ(row->ChildAlignment(), TextAnchor::MiddleCenter);

    auto* back = find("BackBtn")->GetComponent<Button>();
    EXPECT_EQ(back->TargetGraphic(), find("BackBtn")->GetComponent<Image>());
    EXPECT_EQ(back->transition, SelectableTransition::None);

    auto* music = find("Music")->GetComponent<Slider>();
    // 4 is kept because the range has been widened to 10 by the same component's fields.
    EXPECT_EQ(music->Value(), 4);
    EXPECT_EQ(music->GetDirection(), Slider::Direction::BottomToTop);
    // Filled from the bottom over the full width: 4 / 10 = 0.4 of the height.
    EXPECT_EQ(music->FillRect()->AnchorMax(), (Vector2{1, 0.4f}));

    auto* redeem = find("Redeem")->GetComponent<InputField>();
    // The dash is dropped first, leaving AB12345, and the limit of 6 then cuts the last digit.
    // Counting the dash towards the limit would have given AB123.
    EXPECT_EQ(redeem->GetText(), "AB1234") << "held to its content type and limit";
    // The text component shows the corrected text, not the one in the template.
    EXPECT_EQ(find("Redeem/Text")->GetComponent<Text>()->GetText(), "AB1234");

    auto* scroll = find("Scroll View")->GetComponent<ScrollRect>();
    // The content is declared further down in the same object's children, so the reference can be
    // resolved only once the children exist.
    EXPECT_EQ(scroll->Content(), find("Scroll View/Viewport/Content")->GetRectTransform());
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(scroll->decelerationRate, 0.2f);
    EXPECT_EQ(find("Scroll View/Viewport")->GetComponent<RectMask2D>()->padding.bottom, 30);

    auto* list = find("Scroll View")->GetComponent<TaskList>();
    // This reference is to an object itself, and to an inactive one: being switched off does not
    // hide it from the lookup.
    EXPECT_EQ(list->ItemTemplate(), find("Scroll View/Item"));
    // The list [0, 0, 20, 0] is read as left, right, top, bottom, so 20 is the top.
    EXPECT_EQ(list->padding.top, 20);
    EXPECT_TRUE(list->keepVelocityOnCountChange);
    TestLoop::Frames(1);
    list->SetItems({10, 11, 12, 13, 14, 15});
    // 400 high: items at 20..110, 120..210, 220..310, 320..410 from the top.
    EXPECT_EQ(list->bound, (std::vector<int>{10, 11, 12, 13}));
    Object::DestroyImmediate(view);
}

TEST_F(ControlTemplate, BadFieldsFailTheTemplate) {
    struct Case {
        // A component as it would stand in the template's list, with one bad field.
        const char* component;
        // Part of the message that must be logged. It names the field, the path or the accepted
        // form, so that an author can find the mistake.
        const char* error;
    } cases[] = {
        {R"({"type": "Button", "interactable": 1})", "\"interactable\" must be true or false"},
        {R"({"type": "Button", "targetGraphic": "Nowhere"})", "Nowhere"},
        {R"({"type": "Toggle", "group": "."})", "no component of the referenced type"},
        {R"({"type": "Slider", "direction": "Up"})", "\"direction\" must be one of"},
        {R"({"type": "ScrollRect", "movementType": 2})", "\"movementType\" must be one of"},
        {R"({"type": "GridLayoutGroup", "cellSize": "big"})", "\"cellSize\""},
        {R"({"type": "HorizontalLayoutGroup", "padding": [1, 2]})",
         "\"padding\" must be [left, right, top, bottom]"},
        {R"({"type": "RectMask2D", "padding": {"bottom": "x"}})",
         "\"padding\" must be [left, bottom, right, top]"},
        {R"({"type": "Dropdown", "options": ["a", 2]})", "\"options\" must be a list of texts"},
        {R"({"type": "Button", "colors": {"pressedColor": "#12"}})", "\"pressedColor\""},
    };
    // The cases cover a wrong JSON type, a path that leads nowhere, an object without the needed
    // component ("." is the root, which has no ToggleGroup here), unknown enum values, and lists
    // or objects with a bad element.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Announced anew in each round and before the failing call, because every case logs its
        // own failure.
        TestSupport::ExpectLog("Cannot instantiate template 'Bad'");
        // Puts the case behind a valid Image on the root, giving {"components": [{"type":
        // "Image"}, ...]}. The image shares the object with the control, and the case's field is
        // the only thing wrong.
        auto tpl = ObjectTemplate::Parse("Bad", std::string(R"({"components": [{"type": "Image"}, )") +
                                                    c.component + "]}");
        // One bad field fails the whole template: no half-built object is returned, though the
        // image was fine.
        EXPECT_EQ(tpl->Instantiate(RootTransform()), nullptr);
        // The general message above names the template; this one checks that the particular reason
        // is logged as an error too.
        EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error, c.error));
    }
}

} // namespace
} // namespace UITest
