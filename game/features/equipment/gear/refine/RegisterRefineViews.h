#pragma once

namespace Game::Runtime {

// The promote, baptize, inherit, resonance and awakening views of a piece.
void RegisterRefineViews();

} // namespace Game::Runtime
