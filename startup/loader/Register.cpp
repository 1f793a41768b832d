#include "startup/loader/Register.h"

#include "engine/core/ComponentFields.h"
#include "engine/ui/InputField.h"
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
}

} // namespace Lumo::Game
