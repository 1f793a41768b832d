#pragma once

namespace Game::Runtime {

// The saved record of the martial studies and the shared quick-decomposition dialog.
void RegisterMartial();

} // namespace Game::Runtime
