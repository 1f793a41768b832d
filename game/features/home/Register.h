#pragma once
// The home feature's part of the game's start-up: the save archive records of the tasks and the
// task hints, and the home screen's views.
namespace Game::Runtime {

void RegisterHome();

} // namespace Game::Runtime
