#pragma once
// The first screen after the game start, chosen by the tutorial and the saved run: a new player
// goes straight into the scripted first battles with no screen and no music; anyone else gets
// the home music and CommonView, then the saved run resumed or the home screen.
#include <functional>

#include "engine/tasks/Task.h"
#include "framework/architecture/IArchitecture.h"

namespace Game::Runtime {

Engine::Task<void> OpenFirstScreen();
// The choice on a given architecture (the game's is GameArchitecture's).
Engine::Task<void> OpenFirstScreenOf(Lumo::Architecture::IArchitecture& architecture);
// Runs once the architecture is built, before the choice (a demo save's progress); empty: none.
void SetBeforeFirstScreen(std::function<void()> prepare);

} // namespace Game::Runtime
