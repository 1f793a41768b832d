#pragma once
// The equipment's storage model, registered before the archive loads.

namespace Game::Runtime {

void RegisterGear();

} // namespace Game::Runtime
