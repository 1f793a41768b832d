#pragma once
// A text field's bridge to a mini-game platform's own keyboard: the keyboard's text goes into the
// field, and a confirmed text that fails the platform's sensitive-word check is replaced by
// "******". Here the keyboard itself and its pointer hooks do nothing; only the two text
// operations act. Templates create it as "ByteDanceInput" (RegisterLoader).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace Engine {
class InputField;
}

namespace Lumo::Components::Input {

class ByteDanceInput : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "ByteDanceInput";
    const char* TypeName() const override { return ClassName; }
    template <class V> void Fields(V& v) {
        v.Ref("input", input);
        v("confirmType", confirmType);
        v("maxInputLength", maxInputLength);
        v("multiple", multiple);
        v("confirmHold", confirmHold);
    }

    // (passed, message) for a text and the account's identity.
    using WordCheck =
        std::function<Engine::Task<std::pair<bool, std::string>>(std::string text, std::string authId)>;

    Engine::Ref<Engine::InputField> input; // the field; the same object's when not set
    std::string confirmType = "done";      // kept for the platform keyboard
    int32_t maxInputLength = 100;
    bool multiple = false;
    bool confirmHold = false;

    // The platform's check (PluginBridgeService::SensitiveWordCheck unless replaced; empty: every
    // text passes) and the account it checks for (empty: DefaultAuthId()).
    WordCheck sensitiveWordCheck;
    std::function<std::string()> authId;

    // The account of the login record; the loader, which keeps that record, sets it.
    static std::function<std::string()>& DefaultAuthId();

    ByteDanceInput();

    void Start() override;
    void OnKeyboardInput(const std::string& value);
    void OnKeyboardConfirm(const std::string& value);
    void OnKeyboardComplete(const std::string&) {}
    void RegisterKeyboardEvents() {}
    void UnregisterKeyboardEvents() {}
    void OnPointerClick() {}
    void OnPointerExit() {}

private:
    Engine::Task<void> Confirm(std::string value);
};

} // namespace Lumo::Components::Input
