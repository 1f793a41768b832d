#pragma once
// The storage models of the hero roster and the cultivation rank, registered before the archive loads.

namespace Game::Runtime {

void RegisterHeroes();

} // namespace Game::Runtime
