/*
 * Keeps the field's text valid by passing its code points through Append, whether they were typed,
 * set by code or already there when a rule changed. Set rebuilds the text that way, refreshes the
 * label and then tells the value-changed listeners; ProcessTextInput calls it once per accepted
 * keystroke while the field has focus. The text is stored as UTF-8 but filtered, deleted and
 * masked by code point, and limited by UTF-16 units.
 */
#include "engine/ui/InputField.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// Code points of UTF-8 text; a malformed sequence gives U+FFFD for its first byte.
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 0x2)
                ok = false;
            else
                c = (c << 6) | (cb & 0x3F);
        }
        // Smallest code point allowed for each length, so overlong forms are refused: C0 80
        // decodes to 0, below 0x80. Index 0 is not read for a bad first byte, as ok is already
        // false then.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte only, so a good character right after a broken sequence survives: E2
            // 82 41 gives U+FFFD twice, then A.
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

void Encode(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int Utf16Units(std::string_view s) {
    int n = 0;
    for (char32_t c : Decode(s))
        n += c >= 0x10000 ? 2 : 1;
    return n;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool InputField::Append(std::string& text, char32_t c) const {
    if (c == '\n' || c == '\r') {
        // A carriage return is refused even in multi-line fields, so CR LF becomes one newline. A
        // newline let through here must still pass the content type below; Pin refuses it.
        if (!multiLine_ || c == '\r') return false;
    } else if (c < 0x20 || c == 0x7F) {
        return false;
    }
    switch (contentType_) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
        break;
    case ContentType::Pin:
        if (!IsDigit(c)) return false;
        break;
    case ContentType::IntegerNumber:
        if (!IsDigit(c) && !(c == '-' && text.empty())) return false;
        break;
    case ContentType::DecimalNumber:
        if (c == '.') {
            if (text.find('.') != std::string::npos) return false;
        } else if (!IsDigit(c) && !(c == '-' && text.empty())) {
            return false;
        }
        break;
    case ContentType::Alphanumeric:
        if (!IsDigit(c) && !IsAsciiLetter(c)) return false;
        break;
    case ContentType::Name:
        if (c < 0x80 && !IsAsciiLetter(c) && c != ' ' && c != '\'' && c != '-') return false;
        break;
    case ContentType::EmailAddress: {
        // The range check below comes before the cast to char; without it U+0121 would be cut to
        // 0x21 and pass as an exclamation mark.
        static constexpr std::string_view kSpecial = "!#$%&'*+-/=?^_`{|}~.";
        if (c == '@') {
            if (text.find('@') != std::string::npos) return false;
        } else if (!IsDigit(c) && !IsAsciiLetter(c) &&
                   !(c < 0x80 && kSpecial.find(static_cast<char>(c)) != kSpecial.npos)) {
            return false;
        }
        break;
    }
    }
    // The limit is tested on a copy, so a refusal leaves the text untouched. With a limit of 3 and
    // "ab" present, an emoji of two units is refused, yet a following "c" still fits.
    std::string next = text;
    Encode(next, c);
    if (characterLimit_ > 0 && Utf16Units(next) > characterLimit_) return false;
    text = std::move(next);
    return true;
}

void InputField::Set(std::string value, bool sendCallback) {
    std::string checked;
    for (char32_t c : Decode(value))
        Append(checked, c);
    // Equal text still refreshes the label, since a switch to Password changes only how the text
    // is shown.
    if (checked == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(checked);
    UpdateLabel();
    if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    limit = limit < 0 ? 0 : limit;
    if (characterLimit_ == limit) return;
    characterLimit_ = limit;
    Set(text_, true);
}

void InputField::SetContentType(ContentType t) {
    if (contentType_ == t) return;
    contentType_ = t;
    Set(text_, true);
}

void InputField::SetMultiLine(bool v) {
    if (multiLine_ == v) return;
    multiLine_ = v;
    Set(text_, true);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) {
        // One mask character per code point, not per byte, so a two-byte letter shows as one
        // asterisk.
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
            label->SetText(std::string(Decode(text_).size(), asteriskChar));
        else
            label->SetText(text_);
    }
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

bool InputField::AcceptsInput() const {
    return IsActive() && IsInteractable() && !readOnly_;
}

void InputField::ActivateInputField() {
    if (AcceptsInput()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the call, so a listener that deactivates the field again returns at once
    // instead of ending the edit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::ProcessTextInput(std::string_view typed) {
    // A listener called from Set may destroy the field; this reference lets the loop notice and
    // stop before it reads a member again.
    Ref<InputField> self(this);
    std::string text = text_;
    for (char32_t c : Decode(typed)) {
        // Checked for each character, because a listener may have ended the edit or made the field
        // read-only after the previous one.
        if (!focused_ || !AcceptsInput()) return;
        if (c == '\b') {
            auto cps = Decode(text);
            if (cps.empty()) continue;
            cps.pop_back();
            text.clear();
            for (char32_t k : cps)
                Encode(text, k);
        } else if (c == '\n' && !multiLine_) {
            DeactivateInputField();
            return;
        } else if (!Append(text, c)) {
            continue;
        }
        // Each keystroke is a change of its own; a listener may rewrite the text.
        Set(text, true);
        if (self.IsNull()) return;
        text = text_;
    }
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (!AcceptsPointer(eventData)) return;
    ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Listeners may be gone already when the whole world is torn down.
    if (World::Get().IsShuttingDown()) focused_ = false;
    // Ends a running edit and tells the end-edit listeners; with the focus already cleared by a
    // shutdown it returns without calling them.
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace Engine
