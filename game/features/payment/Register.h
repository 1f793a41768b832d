#pragma once
// The payments' part of the game: their saved records, their architecture rows and their steps in
// the game's start (the product list, the purchase flow's user, the recovery of open orders).
#include "engine/tasks/Task.h"
#include "startup/loader/GameArchitecture.h"

namespace Game::Runtime {

// Storage models and start-up steps (the screens register apart, RegisterPaymentViews); `headless`: nobody
// taps, so the product list's network alert retries by itself.
void RegisterPayments(bool headless = false);
// The start-up's product list: repeated until it loads; each failure shows the network alert,
// whose button tries again (a headless run taps it after a short wait).
Engine::Task<void> UpdateProductsUntilLoaded();
ArchitectureEntry MallModelEntry();
// Makes the mall what CommonServices::Mall() answers.
ArchitectureEntry MallSystemEntry();

} // namespace Game::Runtime
