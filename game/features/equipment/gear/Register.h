#pragma once
// The equipment's storage model, registered before the archive loads, and the equipment screens.

namespace Game::Runtime {

void RegisterGear();

} // namespace Game::Runtime
