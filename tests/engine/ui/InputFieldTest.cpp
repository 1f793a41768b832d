// Input fields: focus by tap, typed text checked by content type and limit, listeners that
// rewrite the text, end of editing, the label and the placeholder.
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace UITest {
namespace {

// A field with its label and placeholder. Two lists keep what the listeners hear: changes gets the
// text after each change, ends gets the text when an edit is over.
class InputScene : public CanvasScene {
protected:
    void SetUp() override {
        CanvasScene::SetUp();
        Image* bg = ui.Image("InputField", {100, 100, 400, 60});
        field = bg->GetSceneObject()->AddComponent<InputField>();
        label = ui.Box("Text", {0, 0, 400, 60}, bg->GetTransform())->AddComponent<Text>();
        // Label and placeholder both cover the whole field, so they are kept out of hit tests and
        // the tap reaches the field itself.
        label->SetRaycastTarget(false);
        placeholder = ui.Box("Placeholder", {0, 0, 400, 60}, bg->GetTransform())->AddComponent<Text>();
        placeholder->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    }

    InputField* field = nullptr;
    Text *label = nullptr, *placeholder = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputScene, TapFocusesAndTypingChangesTheText) {
    // Typed text counts only while the field has focus, so it is dropped here.
    field->ProcessTextInput("ignored");
    EXPECT_EQ(field->GetText(), "") << "not focused yet";
    EXPECT_TRUE(placeholder->Enabled());
    ASSERT_TRUE(UITestInput::Tap(*field->GetSceneObject()));
    EXPECT_TRUE(field->IsFocused());
    // Characters are handled one at a time, each with its own notice. The backspace removes the b,
    // so the text runs through a, ab, a and ac.
    field->ProcessTextInput("ab\bc");
    EXPECT_EQ(field->GetText(), "ac");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "a", "ac"}));
    EXPECT_EQ(label->GetText(), "ac");
    EXPECT_FALSE(placeholder->Enabled());
    // The newline ends the edit before the z is reached, so the z is dropped along with it.
    field->ProcessTextInput("\nz");
    EXPECT_FALSE(field->IsFocused()) << "a newline ends a single-line edit";
    EXPECT_EQ(ends, (std::vector<std::string>{"ac"}));
    EXPECT_EQ(field->GetText(), "ac");
}

// A refused character is skipped and the rest still goes in. From "-12-3a4" the leading minus
// stays while the second minus and the a are left out; from "3.1.4x" just the first point is kept.
TEST_F(InputScene, ContentTypesAndTheLimitFilterText) {
    struct Case {
        InputField::ContentType type;
        // 0 means no limit.
        int limit;
        const char* input;
        const char* expected;
    } cases[] = {
        {InputField::ContentType::Standard, 0, "Hi there!", "Hi there!"},
        {InputField::ContentType::Standard, 4, "abcdef", "abcd"},
        {InputField::ContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "3.1.4x", "3.14"},
        {InputField::ContentType::Alphanumeric, 0, "a-b_c 1", "abc1"},
        {InputField::ContentType::Pin, 0, "12ab34", "1234"},
        {InputField::ContentType::Name, 0, "Li Wei 3", "Li Wei "},
        {InputField::ContentType::EmailAddress, 0, "a b@c@d.e", "ab@cd.e"},
        // The limit counts UTF-16 units: a character outside the basic plane takes two.
        {InputField::ContentType::Standard, 3, "侠😀客", "侠😀"},
        {InputField::ContentType::Standard, 2, "ab\tc", "ab"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.input);
        // Starts each case from empty text, as the typed input is added to what is there. The
        // silent setter keeps this out of the listeners.
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        // Without focus the typed input below would be ignored.
        field->ActivateInputField();
        field->ProcessTextInput(c.input);
        EXPECT_EQ(field->GetText(), c.expected);
        // Replaces the whole text instead of adding to it, so the same input must give the same
        // result a second time.
        field->SetText(c.input);
        EXPECT_EQ(field->GetText(), c.expected) << "text set from code is held to the same rules";
    }
}

TEST_F(InputScene, PasswordsShowAsterisks) {
    field->SetContentType(InputField::ContentType::Password);
    // Two Chinese characters and two digits take 8 bytes in UTF-8 but show as four asterisks: one
    // for each character, not each byte. The stored text stays readable to code.
    field->SetText("密码12");
    EXPECT_EQ(field->GetText(), "密码12");
    EXPECT_EQ(label->GetText(), "****");
}

TEST_F(InputScene, ListenerMayRewriteTheText) {
    // A name field that keeps the first four characters.
    field->onValueChanged.AddListener([this](const std::string& s) {
        // SetText is called from inside the field's own notice. A nested notice finds 4 characters
        // and stops there, so this cannot go round forever. After "abcde" is cut to "abcd", the f
        // that follows must build on the shortened text and is cut in turn.
        if (s.size() > 4) field->SetText(s.substr(0, 4));
    });
    field->ActivateInputField();
    field->ProcessTextInput("abcdef");
    EXPECT_EQ(field->GetText(), "abcd");
    EXPECT_EQ(label->GetText(), "abcd");
}

TEST_F(InputScene, ReadOnlyOrLockedFieldsTakeNoInput) {
    field->SetReadOnly(true);
    EXPECT_FALSE(field->AcceptsInput());
    UITestInput::Tap(*field->GetSceneObject());
    EXPECT_FALSE(field->IsFocused());
    field->SetReadOnly(false);
    field->ActivateInputField();
    // Locked in the middle of an edit: having had focus is not enough, and the typed x must be
    // refused.
    field->SetInteractable(false);
    field->ProcessTextInput("x");
    EXPECT_EQ(field->GetText(), "");
    field->SetText("from code");
    EXPECT_EQ(field->GetText(), "from code") << "code may still set the text";
}

TEST_F(InputScene, DisablingEndsTheEdit) {
    field->ActivateInputField();
    field->ProcessTextInput("abc");
    // Hiding the object ends the edit as a newline would: focus goes and the text so far is
    // reported.
    field->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
    // The edit is already over, so this must not report it a second time.
    field->DeactivateInputField();
    EXPECT_EQ(ends.size(), 1u) << "only a focused field ends an edit";
}

} // namespace
} // namespace UITest
