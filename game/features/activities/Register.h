#pragma once
// The activity hall's part of the game: its saved record, its architecture rows and its screens.
#include "startup/loader/GameArchitecture.h"

namespace Game::Runtime {

// The storage model and the screens with their grids.
void RegisterActivities();
// The model takes the mall whose totals its recharge stages count.
ArchitectureEntry ActivityModelEntry();
ArchitectureEntry ActivitySystemEntry();

} // namespace Game::Runtime
