/*
 * Maps the dialog shortcuts to open and close calls on the manager, keyed by view type. Alert,
 * message and wait views are named by their classes; the guide and setting views are looked up by
 * registered name on each call, so this code needs no knowledge of their classes and picks up a
 * later registration.
 */
#include "framework/ui/views/UIManagerExtension.h"

#include "engine/core/Log.h"
#include "framework/ui/UIViewRegistry.h"

namespace Lumo::Game::UI {

namespace {

// Takes the type and param by value, because a coroutine can outlive the call that made it and
// references could dangle. The manager is only borrowed and must still exist when the body uses
// it.
Engine::Task<> Open(Lumo::UI::UIManager* self, std::type_index type,
                    std::shared_ptr<Lumo::UI::UIViewParam> param) {
    auto open = self->OpenView(type, std::move(param));
    (void)co_await open;
}

// The view another module registered under `name`; logs when there is none.
const Lumo::UI::UIViewRegistry::Entry* Supplied(const char* name) {
    // The result may be null, so callers check it before reading the type.
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName(name);
    if (!entry) Engine::Log::Error(std::string(name) + " is not registered");
    return entry;
}

} // namespace

Engine::Task<> UIManagerExtension::ShowAlert(UIManager* self, std::shared_ptr<UIAlertViewParam> param) {
    return Open(self, typeid(UIAlertView), std::move(param));
}
void UIManagerExtension::CloseAlert(UIManager* self) {
    self->CloseView(typeid(UIAlertView));
}

Engine::Task<> UIManagerExtension::ShowMessage(UIManager* self, std::shared_ptr<UIMessageViewParam> param) {
    return Open(self, typeid(UIMessageView), std::move(param));
}
void UIManagerExtension::CloseMessage(UIManager* self) {
    self->CloseView(typeid(UIMessageView));
}

Engine::Task<> UIManagerExtension::ShowWait(UIManager* self, float duration) {
    // A new param for each call, so two waits do not share a duration.
    auto param = std::make_shared<UIWaitViewParam>();
    param->duration = duration;
    return Open(self, typeid(UIWaitView), std::move(param));
}
void UIManagerExtension::CloseWait(UIManager* self) {
    self->CloseView(typeid(UIWaitView));
}

Engine::Task<> UIManagerExtension::ShowGuide(UIManager* self, std::shared_ptr<UIGuideViewParam> param) {
    const auto* entry = Supplied("UIGuideView");
    // An unregistered view yields a completed task, so callers can await the result either way.
    if (!entry) return Engine::Task<>::Completed();
    return Open(self, entry->type, std::move(param));
}
// Closing what was never registered has nothing to close: no error.
void UIManagerExtension::CloseGuide(UIManager* self) {
    if (const auto* entry = Lumo::UI::UIViewRegistry::FindByName("UIGuideView")) self->CloseView(entry->type);
}

Engine::Task<> UIManagerExtension::ShowSetting(UIManager* self) {
    const auto* entry = Supplied("UISettingView");
    if (!entry) return Engine::Task<>::Completed();
    // Passes no param, unlike the guide.
    return Open(self, entry->type, nullptr);
}
void UIManagerExtension::CloseSetting(UIManager* self) {
    // Asks the registry directly, since going through Supplied would log an error for a view that
    // was never registered.
    if (const auto* entry = Lumo::UI::UIViewRegistry::FindByName("UISettingView"))
        self->CloseView(entry->type);
}

} // namespace Lumo::Game::UI
