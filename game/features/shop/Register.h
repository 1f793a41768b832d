#pragma once
// The shop and idle-income feature's part of the game's start-up: its save archive records.
namespace Game::Runtime {

void RegisterShop();

} // namespace Game::Runtime
