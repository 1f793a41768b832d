#pragma once
// The stores' part of the game's start-up: their save record, the store screen and their rows of
// the registration order.
#include "startup/loader/GameArchitecture.h"

namespace Game::Runtime {

void RegisterStores();

ArchitectureEntry StoreModelEntry();
ArchitectureEntry StoreSystemEntry();
// CommonResouceAchivedSystem, which also becomes the obtain-resource dialog's offers.
ArchitectureEntry CommonResouceAchivedSystemEntry();

} // namespace Game::Runtime
