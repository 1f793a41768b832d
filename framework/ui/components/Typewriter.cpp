/*
 * Types a text into a label one character at a time, with speed tags and rich text in the source.
 * SetText stores the full text without speed tags, clears the label and starts the Typing routine,
 * which grows the shown text and waits after each character. Both the end of Typing and SkipTyping
 * show the stored full text and then run the completion callback. The functions at the end do the
 * same for a plain label through a Typewriter on its object.
 */
#include "framework/ui/components/Typewriter.h"

#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/tasks/Waits.h"
#include "framework/extensions/SceneObjectExtension.h"

namespace Lumo::Core::UI::Components {

namespace {

// The markup is ASCII, so the text is walked by code point: a character is never cut in half.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length: 110 means two bytes, 1110 three,
        // 11110 four. Any other byte from 0x80 up counts as one character by itself.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // The mask keeps the lead byte's payload and each following byte adds six bits: E2 82 AC
        // becomes 0x20AC. The loop also stops at the end of the string, so a cut-off sequence
        // reads nothing beyond it.
        char32_t cp = n == 1 ? c : (c & (0x7F >> n));
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

// The reverse of Decode: the size of the code point decides between one and four bytes.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u32string U(const char* ascii) {
    std::u32string out;
    for (const char* p = ascii; *p; ++p)
        out.push_back(static_cast<char32_t>(*p));
    return out;
}

// i must not exceed text.size(), or compare throws. A remainder shorter than `what` simply does
// not match.
bool At(const std::u32string& text, size_t i, const std::u32string& what) {
    return text.compare(i, what.size(), what) == 0;
}

// A decimal number and nothing else.
bool ParseDecimal(const std::u32string& value, double& out) {
    std::string s = Encode(value);
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so reaching the terminator means that the
    // whole string was read: "0.1" passes, "0.1s" does not.
    return end && *end == '\0';
}

// Opening size and color tags carry a value and are matched separately in Typing; their closing
// tags are as plain as the others.
const char* const kRichTextTags[] = {"b", "i"};
const char* const kRichTextCloseTags[] = {"b", "i", "size", "color"};

} // namespace

void Typewriter::Init() {
    if (_text.IsNull()) _text = GetSceneObject()->GetComponent<Engine::Text>();
}

void Typewriter::Show(const std::string& text) {
    if (Engine::Text* label = _text.Get()) label->SetText(text);
}

// Drops each speed tag with its value: "Wait[speed=0.2] now" becomes "Wait now". Other bracket
// groups stay, and an unclosed speed tag drops the rest of the text.
std::string Typewriter::RemoveSpeedTag(const std::string& content) {
    std::u32string text = Decode(content), out;
    const std::u32string tag = U("[speed=");
    for (size_t i = 0; i < text.size(); ++i) {
        if (i + tag.size() <= text.size() && At(text, i, tag)) {
            size_t end = text.find(U']', i);
            if (end == std::u32string::npos) break;
            i = end;
            continue;
        }
        out.push_back(text[i]);
    }
    return Encode(out);
}

void Typewriter::SetText(const std::string& content, float speed, std::function<void()> onComplete) {
    Init();
    // Seconds per character. Zero or less keeps the previous default, and a new value also holds
    // for later texts.
    if (speed > 0) _defaultSpeed = speed;
    _onComplete = std::move(onComplete);
    _finalContent = RemoveSpeedTag(content);
    Show("");
    // The previous line must stop before the new one starts, or both would write to the label.
    _typingRoutine.Stop();
    _typingRoutine = {};
    std::string copy = content;
    // The routine's first step runs inside Start: a text that ends there calls back, and a line
    // the callback starts keeps its own handle, which this one must not overwrite.
    const uint64_t line = ++_line;
    Engine::RoutineHandle started = Engine::Routines::Start(this, [this, copy]() -> Engine::Task<> {
        auto typing = Typing(copy);
        co_await typing;
    });
    if (line == _line && started.IsRunning()) _typingRoutine = started;
}

Engine::Task<> Typewriter::Typing(std::string source) {
    const std::u32string text = Decode(source);
    std::u32string current;
    const size_t length = text.size();
    // A local copy, so a speed tag changes only the rest of this line and not the default.
    double speed = _defaultSpeed;
    bool tagOpen = false;
    std::u32string tagName;
    for (size_t i = 0; i < length; ++i) {
        const char32_t c = text[i];
        if (c == U'[' && i + 6 < length && At(text, i, U("[speed="))) {
            size_t end = text.find(U']', i);
            size_t stop = end == std::u32string::npos ? length : end;
            double value = 0;
            // A value that does not parse gives 0.05 s rather than the default speed. An unclosed
            // tag takes in the rest of the text and ends the loop.
            speed = ParseDecimal(text.substr(i + 7, stop - (i + 7)), value) ? value : 0.05;
            i = end == std::u32string::npos ? length : end;
            continue;
        }
        if (c == U'[') {
            size_t end = text.find(U']', i + 1);
            size_t stop = end == std::u32string::npos ? length - 1 : end;
            // Any other bracket group is added whole and without a wait; it appears together with
            // the next typed character.
            current += text.substr(i, stop - i + 1);
            i = stop;
            continue;
        }
        bool found = false;
        for (const char* name : kRichTextTags) {
            std::u32string tag = U("<") + U(name) + U(">");
            if (i + std::char_traits<char>::length(name) + 1 < length && At(text, i, tag)) {
                current += tag;
                tagName = U(name);
                tagOpen = true;
                // Leaves i on the tag's last character, since the loop's own step moves past it.
                i += tag.size() - 1;
                found = true;
                break;
            }
        }
        // Eight characters of "<color=#" and six for the colour put the closing bracket at i + 14,
        // fifteen in all. The six are not checked for being hex digits.
        if (!found && c == U'<' && i + 14 < length && At(text, i, U("<color=#")) && text[i + 14] == U'>') {
            current += text.substr(i, 15);
            tagOpen = true;
            tagName = U("color");
            i += 14;
            found = true;
        }
        if (!found && i + 5 < length && At(text, i, U("<size="))) {
            size_t gt = text.find(U'>', i + 6);
            double value = 0;
            // A size without a closing bracket or a valid number is not taken as a tag, so its "<"
            // is typed like any other character.
            if (gt != std::u32string::npos && ParseDecimal(text.substr(i + 6, gt - (i + 6)), value)) {
                current += U("<size=") + text.substr(i + 6, gt - (i + 6)) + U(">");
                tagOpen = true;
                tagName = U("size");
                i = gt;
                found = true;
            }
        }
        bool closed = false;
        for (const char* name : kRichTextCloseTags) {
            std::u32string tag = U("</") + U(name) + U(">");
            if (i + std::char_traits<char>::length(name) + 2 < length && At(text, i, tag)) {
                current += tag;
                tagOpen = false;
                i += tag.size() - 1;
                closed = true;
                break;
            }
        }
        // Tags add no visible character, so they cause neither a display update nor a wait.
        if (closed || found) continue;
        current.push_back(c);
        _currentContent = Encode(current);
        // While a tag is open, a closing tag is added for display only: "<b>Hi</b>" shows
        // "<b>H</b>" and then "<b>Hi</b>".
        Show(tagOpen ? _currentContent + "</" + Encode(tagName) + ">" : _currentContent);
        co_await Engine::Delay(speed,
                               _ignoreTimeScale ? Engine::DelayType::Realtime : Engine::DelayType::Scaled);
    }
    _currentContent = Encode(current);
    // Cleared before the callback, which may call SetText and store the handle of a new line.
    _typingRoutine = {};
    // The whole text at the end, so a trailing bracket group or closing tag is shown too.
    Show(_finalContent);
    if (_onComplete) {
        // Runs a copy, because a SetText inside the callback replaces _onComplete while it is
        // being called.
        auto done = _onComplete;
        done();
    }
}

void Typewriter::SkipTyping() {
    // Stopped first, so that Typing can neither overwrite the full text nor reach its own
    // callback.
    _typingRoutine.Stop();
    _typingRoutine = {};
    Show(_finalContent);
    if (_onComplete) {
        auto done = _onComplete;
        done();
    }
}

namespace TypewriterExtension {

// Adds a Typewriter to the label's object when it has none; a null label is ignored and its
// callback does not run.
void SetTypingText(Engine::Text* label, const std::string& content, float speed,
                   std::function<void()> onComplete) {
    if (Engine::IsNull(label)) return;
    Extension::SceneObjectExtension::GetOrAddComponent<Typewriter>(label->GetSceneObject())
        ->SetText(content, speed, std::move(onComplete));
}

// Even this query adds a missing Typewriter. A null label counts as not skippable.
bool IsSkippable(Engine::Text* label) {
    if (Engine::IsNull(label)) return false;
    return Extension::SceneObjectExtension::GetOrAddComponent<Typewriter>(label->GetSceneObject())
        ->IsSkippable();
}

void SkipTyping(Engine::Text* label) {
    if (Engine::IsNull(label)) return;
    Extension::SceneObjectExtension::GetOrAddComponent<Typewriter>(label->GetSceneObject())->SkipTyping();
}

} // namespace TypewriterExtension

} // namespace Lumo::Core::UI::Components
