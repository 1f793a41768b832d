#pragma once
// The home feature's part of the game's start-up: the save archive records of the tasks, the task
// hints, the tutorial guide and the newcomer prompts, the home screen's views, the guide overlay and
// the newcomer popup, and the tutorial's start.
namespace Game::Runtime {

void RegisterHome();

} // namespace Game::Runtime
