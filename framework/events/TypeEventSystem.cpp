#include "framework/events/TypeEventSystem.h"

namespace Lumo::Event {

// Both live until the process ends; they are never destroyed, so no exit-time destructor can
// run listeners of objects that are already gone.
EventContainer& EventContainer::Global() {
    static auto* container = new EventContainer();
    return *container;
}

TypeEventSystem& TypeEventSystem::Global() {
    static auto* bus = new TypeEventSystem();
    return *bus;
}

} // namespace Lumo::Event
