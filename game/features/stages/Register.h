#pragma once
#include "startup/loader/GameArchitecture.h"

namespace Game::Runtime {

// The saved records of the elite chapters, the dungeons, the sweep, the custom levels and the
// dungeon store, and the game start's choice of the first screen.
void RegisterStages();

// The dungeon model's row of the architecture: its teams follow the run model registered before it.
ArchitectureEntry DungeonModelEntry();

} // namespace Game::Runtime
