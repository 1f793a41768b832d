#pragma once
// Events of the tutorial's tip watches, on the architecture's bus.
namespace Game::Runtime {

// The hero tips popup closed (a guide step waits for it).
struct HeroTipOverEvent {};

} // namespace Game::Runtime
