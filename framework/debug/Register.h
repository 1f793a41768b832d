#pragma once

namespace Lumo::Utils {

// Makes the module's components known to the engine by name, so copies of tracked objects can be
// made. The application calls it once at start-up.
void RegisterDebug();

} // namespace Lumo::Utils
