#pragma once
#include "startup/loader/GameArchitecture.h"

namespace Game::Runtime {

// The saved records of the run and of the main chapters, and the first screen of the game
// (CommonView, then a returning player's saved run).
void RegisterCombatPrepare();

// The run model's row of the architecture: it reads the main-chapter progress registered before it.
ArchitectureEntry CombatPrepareModleEntry();

} // namespace Game::Runtime
