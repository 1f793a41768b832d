#pragma once
// Types a text into a UI label one character at a time. Markup: "[speed=x]" sets the seconds per
// character from there on (never shown); any other "[...]" group shows in one piece with the next
// typed character; "<b>", "<i>", "<color=#xxxxxx>", "<size=n>" and their closing tags are taken
// whole without a wait, and the most recently opened tag is closed in the label while typing. A
// skip shows the whole text at once; the completion callback follows either way.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routines.h"
#include "engine/ui/Text.h"

namespace Lumo::Core::UI::Components {

class Typewriter : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "Typewriter";
    const char* TypeName() const override { return ClassName; }

    template <class V> void Fields(V& v) {
        v("_defaultSpeed", _defaultSpeed);
        v("_ignoreTimeScale", _ignoreTimeScale);
        v.Ref("_text", _text);
    }

    bool IsSkippable() const { return _typingRoutine.IsRunning(); }
    bool IgnoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool value) { _ignoreTimeScale = value; }
    float DefaultSpeed() const { return _defaultSpeed; }

    // Starts typing; a speed above 0 becomes the new default. A typing under way stops without
    // its callback.
    void SetText(const std::string& content, float speed = -1, std::function<void()> onComplete = nullptr);
    // Shows the whole text and calls the callback, also when no typing was running.
    void SkipTyping();
    // The typing routine itself.
    Engine::Task<> Typing(std::string text);

protected:
    void Awake() override { Init(); }

private:
    void Init();
    static std::string RemoveSpeedTag(const std::string& content);
    void Show(const std::string& text);

    float _defaultSpeed = 0.05f; // seconds per character
    bool _ignoreTimeScale = true;
    Engine::Ref<Engine::Text> _text;
    std::string _currentContent;
    std::string _finalContent;
    Engine::RoutineHandle _typingRoutine;
    uint64_t _line = 0; // counts SetText calls
    std::function<void()> _onComplete;
};

// Drives the typewriter of a label, adding one when the label has none.
namespace TypewriterExtension {
void SetTypingText(Engine::Text* label, const std::string& content, float speed = 0.05f,
                   std::function<void()> onComplete = nullptr);
bool IsSkippable(Engine::Text* label);
void SkipTyping(Engine::Text* label);
} // namespace TypewriterExtension

} // namespace Lumo::Core::UI::Components
