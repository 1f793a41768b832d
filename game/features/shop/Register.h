#pragma once
// The shop and idle-income feature's part of the game's start-up: its save archive records and
// its rows of the registration order.
#include "startup/loader/GameArchitecture.h"

namespace Game::Runtime {

void RegisterShop();

// ShopModel, which also becomes the common layer's privilege source.
ArchitectureEntry ShopModelEntry();
// MainViewModel, reading the privilege level of the ShopModel registered before it.
ArchitectureEntry MainViewModelEntry();
// MainViewSystem, running its one-second loop from start-up while the home screen is not built.
ArchitectureEntry MainViewSystemEntry();
// ShopSystem, which also becomes the obtain-resource popup's offers.
ArchitectureEntry ShopSystemEntry();

} // namespace Game::Runtime
