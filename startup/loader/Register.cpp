#include "startup/loader/Register.h"

#include "engine/core/ComponentFields.h"
#include "startup/loader/GameStart.h"
#include "startup/loader/Loader.h"

namespace Lumo::Game {

void RegisterLoader() {
    Engine::ComponentRegistry::Register<Loader>("Loader");
    Engine::ComponentRegistry::Register<::Game::Runtime::GameStart>("GameStart");
}

} // namespace Lumo::Game
