#include "framework/events/TypeEventSystem.h"
#include "engine/core/ProcessReset.h"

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

namespace {
const Engine::ProcessReset kReset([] {
    TypeEventSystem::Global() = TypeEventSystem();
    EventContainer::Global() = EventContainer();
});
} // namespace

} // namespace Lumo::Event
