#pragma once

namespace Game::Battle {

// The enemy side's component types, by name, for templates, copies and configuration rows.
void RegisterEnemies();

} // namespace Game::Battle
