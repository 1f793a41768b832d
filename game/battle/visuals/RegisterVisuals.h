#pragma once

namespace Game::Battle {

// The battle's looks: effect behaviours known to templates, and the role and spawned-object
// components of the looks under their registry names.
void RegisterVisuals();

} // namespace Game::Battle
