#pragma once
// The hero roster's storage model, registered before the archive loads.

namespace Game::Runtime {

void RegisterHeroes();

} // namespace Game::Runtime
