/*
 * Puts text from an outside keyboard into an input field and masks it when a text check refuses
 * it. Typing sets the field at once; confirming starts a task that asks the replaceable check and
 * touches the field again only on refusal.
 */
#include "startup/storage/ByteDanceInput.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "startup/platform/PluginBridgeService.h"

namespace Lumo::Components::Input {

ByteDanceInput::ByteDanceInput() : sensitiveWordCheck(&PluginBridgeService::SensitiveWordCheck) {}

std::function<std::string()>& ByteDanceInput::DefaultAuthId() {
    static std::function<std::string()> authId;
    return authId;
}

void ByteDanceInput::Start() {
    // A field assigned beforehand is kept; otherwise the one on the same object is used.
    if (input.IsNull()) input = GetComponent<Engine::InputField>();
}

void ByteDanceInput::OnKeyboardInput(const std::string& value) {
    Engine::InputField* field = input.Get();
    if (field && field->IsInteractable() && !field->ReadOnly()) field->SetText(value);
}

void ByteDanceInput::OnKeyboardConfirm(const std::string& value) {
    Confirm(value).Forget();
}

Engine::Task<void> ByteDanceInput::Confirm(std::string value) {
    if (!sensitiveWordCheck) co_return;
    // Runs as a routine of this object: it ends with it.
    Engine::Ref<ByteDanceInput> self = this;
    // The object's own id source wins over the shared default; with neither set, the check gets an
    // empty id.
    const auto& account = authId ? authId : DefaultAuthId();
    auto check = sensitiveWordCheck(std::move(value), account ? account() : std::string());
    const auto [passed, message] = co_await check;
    // The object may have been destroyed during the wait, so self is tested before the member
    // input is read.
    if (passed || self.IsNull()) co_return;
    if (Engine::InputField* field = input.Get()) field->SetText("******");
}

} // namespace Lumo::Components::Input
