#pragma once

namespace Lumo::Components {

// Makes the scene utility components known to the engine by name, so templates can carry them.
// The application calls it once at start-up.
void RegisterComponents();

} // namespace Lumo::Components
