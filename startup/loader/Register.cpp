/*
 * Registers the loader's components and its login view, and tells the text input and the TapTap
 * service which account is playing. Both get a function that reads the stored login record when
 * called, so a login made after registration is seen without registering again.
 */
#include "startup/loader/Register.h"

#include "engine/core/ComponentFields.h"
#include "engine/ui/InputField.h"
#include "framework/ui/UIViewRegistry.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "startup/loader/GameStart.h"
#include "startup/loader/Loader.h"
#include "startup/loader/LoaderLoginView.h"
#include "startup/storage/ByteDanceInput.h"

namespace Lumo::Game {

std::optional<Service::TapTapService::CallerIdentity> LoginCaller() {
    const auto info = Loader::TryInfo();
    // A record whose userId is 0 or below is no login and gives no caller, just like a missing
    // record.
    if (!info || !info->IsLogin()) return std::nullopt;
    std::string authId = info->authId;
    // A visitor's record holds an empty authId, so the id comes from CloudService; other sources
    // keep theirs even when empty.
    if (authId.empty() && info->authSource == Service::AuthSource::Visitor)
        authId = Service::CloudService::VisitorAuthId();
    return Service::TapTapService::CallerIdentity{info->userId, std::move(authId)};
}

void RegisterLoader() {
    Engine::ComponentRegistry::Register<Loader>("Loader");
    Engine::ComponentRegistry::Register<::Game::Runtime::GameStart>("GameStart");
    UI::RegisterView<LoaderLoginView, LoaderLoginViewController>();
    Engine::ComponentRegistry::Register<Components::Input::ByteDanceInput>(
        Components::Input::ByteDanceInput::ClassName);
    // The platform's text check runs for the account that plays.
    Components::Input::ByteDanceInput::DefaultAuthId() = [] {
        const auto info = Loader::TryInfo();
        return info ? info->authId : std::string();
    };
    Service::TapTapService::SetCallerSource(LoginCaller);
}

} // namespace Lumo::Game
