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
// MainViewSystem; the home screen runs its one-second loop while it is open.
ArchitectureEntry MainViewSystemEntry();
// ShopSystem, which also becomes the obtain-resource popup's offers.
ArchitectureEntry ShopSystemEntry();

} // namespace Game::Runtime
