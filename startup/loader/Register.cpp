#include "startup/loader/Register.h"

#include "engine/core/ComponentFields.h"
#include "engine/ui/InputField.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "startup/loader/GameStart.h"
#include "startup/loader/Loader.h"
#include "startup/storage/ByteDanceInput.h"

namespace Lumo::Game {

void RegisterLoader() {
    Engine::ComponentRegistry::Register<Loader>("Loader");
    Engine::ComponentRegistry::Register<::Game::Runtime::GameStart>("GameStart");
    Engine::ComponentRegistry::Register<Components::Input::ByteDanceInput>(
        Components::Input::ByteDanceInput::ClassName);
    // The platform's text check runs for the account that plays.
    Components::Input::ByteDanceInput::DefaultAuthId() = [] {
        const auto info = Loader::TryInfo();
        return info ? info->authId : std::string();
    };
    // The backend acts only for the account of the login record, proven by its identity (a
    // visitor's is the device's, as at its creation).
    Service::TapTapService::SetCallerSource([]() -> std::optional<Service::TapTapService::CallerIdentity> {
        const auto info = Loader::TryInfo();
        if (!info || !info->IsLogin()) return std::nullopt;
        std::string authId = info->authId;
        if (authId.empty() && info->authSource == Service::AuthSource::Visitor)
            authId = Service::CloudService::VisitorAuthId();
        return Service::TapTapService::CallerIdentity{info->userId, std::move(authId)};
    });
}

} // namespace Lumo::Game
