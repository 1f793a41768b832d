#pragma once
// A text the player edits. A tap focuses the field; the keyboard's text then arrives through
// ProcessTextInput (a test or a window calls it), is checked against the content type and the
// character limit, and the value-changed listeners hear every change. Leaving the field (a newline
// in a single-line field, DeactivateInputField, disabling it) tells the end-edit listeners.
#include <string>
#include <string_view>

#include "engine/core/EnumMembers.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    template <class V> void Fields(V& v) {
        Selectable::Fields(v);
        v("contentType", contentType_, &InputField::SetContentType);
        v("characterLimit", characterLimit_, &InputField::SetCharacterLimit);
        v("multiLine", multiLine_, &InputField::SetMultiLine);
        v("readOnly", readOnly_, &InputField::SetReadOnly);
        v.Ref("textComponent", textComponent_, &InputField::SetTextComponent);
        v.Ref("placeholder", placeholder_, &InputField::SetPlaceholder);
        v("text", text_, &InputField::SetTextWithoutNotify);
        v.Copied(asteriskChar);
    }
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber, // digits, a leading minus
        DecimalNumber, // digits, one point, a leading minus
        Alphanumeric,  // ASCII letters and digits
        Name,          // letters (any non-ASCII character counts as one), spaces, apostrophes, hyphens
        EmailAddress,  // the characters of an address, one at sign
        Password,      // anything, shown as asterisks
        Pin,           // digits, shown as asterisks
    };
    static constexpr EnumMember<ContentType> kContentTypeNames[] = {
        {ContentType::Standard, "Standard"},
        {ContentType::Autocorrected, "Autocorrected"},
        {ContentType::IntegerNumber, "IntegerNumber"},
        {ContentType::DecimalNumber, "DecimalNumber"},
        {ContentType::Alphanumeric, "Alphanumeric"},
        {ContentType::Name, "Name"},
        {ContentType::EmailAddress, "EmailAddress"},
        {ContentType::Password, "Password"},
        {ContentType::Pin, "Pin"}};
    friend constexpr std::span<const EnumMember<ContentType>> EnumMembers(ContentType) {
        return kContentTypeNames;
    }

    InputField() = default;

    const std::string& GetText() const { return text_; }
    // Checked and cut like typed text.
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

    // Most characters the text may hold, counted in UTF-16 code units; 0 for no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType t);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool v);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    char asteriskChar = '*';

    // The label showing the text, and what is shown in its place while the text is empty.
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    // The player may change the text: active, interactable and not read-only.
    bool AcceptsInput() const;
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typed text for the focused field: characters are added at the end, "\b" deletes the last
    // one, a newline ends a single-line edit. Ignored while the field is not focused or does not
    // accept input.
    void ProcessTextInput(std::string_view typed);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string value, bool sendCallback);
    // `text` with `c` appended when the content type and the limit allow it.
    bool Append(std::string& text, char32_t c) const;
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool multiLine_ = false;
    bool readOnly_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

} // namespace Engine
