#pragma once
// The manuals' storage model, registered before the archive loads.

namespace Game::Runtime {

void RegisterManuals();

} // namespace Game::Runtime
