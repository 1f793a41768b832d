#pragma once

namespace Lumo::Game {

// The loader's and the game entry's components, by the names the scenes use.
void RegisterLoader();

} // namespace Lumo::Game
