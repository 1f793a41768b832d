#include "framework/debug/Register.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/debug/MonoTracker.h"

namespace Lumo::Utils {

void RegisterDebug() {
    Engine::ComponentRegistry::Register<Tracker::MonoTracker>("MonoTracker");
}

} // namespace Lumo::Utils
