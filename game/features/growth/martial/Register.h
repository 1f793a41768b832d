#pragma once

namespace Game::Runtime {

// The saved record of the martial studies.
void RegisterMartial();

} // namespace Game::Runtime
