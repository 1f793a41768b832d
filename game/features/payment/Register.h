#pragma once
// The payment feature's part of the game's start-up: the first-recharge save record and the
// payment screens.
namespace Game::Runtime {

void RegisterPayment();

} // namespace Game::Runtime
