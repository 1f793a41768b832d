#pragma once
// First recharge's events on the architecture bus.

namespace Game::Runtime {

// Whether the shown first-recharge tier can be claimed may have changed (the red dot listens).
struct FirstGiftCanGetEvent {};
// A gift, growth-fund or first-recharge state changed: the home screen checks its buttons again.
struct RefreshGiftRechargeEvent {};

} // namespace Game::Runtime
