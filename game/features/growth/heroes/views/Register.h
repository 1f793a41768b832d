#pragma once
// The hero screens: the hero list, the hero details popup and the cultivation rank screens.

namespace Game::Runtime {

void RegisterHeroViews();

} // namespace Game::Runtime
