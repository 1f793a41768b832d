#pragma once

namespace Game::Runtime {

// The martial-studies screens, their grid and tab components, and the book popup the show hook opens.
void RegisterMartialViews();

} // namespace Game::Runtime
