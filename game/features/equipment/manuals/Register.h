#pragma once
// The manuals' storage model, registered before the archive loads, and their screens.

namespace Game::Runtime {

void RegisterManuals();
// The manual screen and the skill tips (RegisterManuals registers them too).
void RegisterManualViews();

} // namespace Game::Runtime
