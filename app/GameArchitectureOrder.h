#pragma once
#include "startup/loader/GameArchitecture.h"

namespace App {

// The one order of the game's architecture: the ad utility, the models, then the systems.
Game::Runtime::ArchitectureOrder GameArchitectureOrder();

} // namespace App
