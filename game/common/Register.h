#pragma once
// The one entry point of the common module: its component types, views and storage model by
// name. Its models
// and systems join the architecture through their rows of the program's order table; the bag's
// row is ItemSaveDataEntry, which hands the registered model to ItemHelper at once.
#include "engine/tasks/Task.h"
#include "startup/loader/GameArchitecture.h"

namespace Game::Runtime {

void RegisterCommon();
ArchitectureEntry ItemSaveDataEntry();
// Opens CommonView and logs its tab bar and currency bar.
Engine::Task<void> OpenCommonView();

} // namespace Game::Runtime
