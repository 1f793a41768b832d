#pragma once
// The meridian screens.

namespace Game::Runtime {

void RegisterMeridians();

} // namespace Game::Runtime
