#pragma once
// The home feature's part of the game's start-up: the tasks' save archive record.
namespace Game::Runtime {

void RegisterHome();

} // namespace Game::Runtime
