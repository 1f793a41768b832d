/*
 * Keeps the registered views in one table behind an accessor, so that adding, both lookups and the
 * process reset all work on the same table.
 */
#include "framework/ui/UIViewRegistry.h"

#include "engine/core/NamedRegistry.h"
#include "engine/core/ProcessReset.h"

namespace Lumo::UI {

namespace {
std::unique_ptr<Engine::NamedRegistry<UIViewRegistry::Entry>>& Slot() {
    // Built on first use, so registrations that run during static initialisation find the table
    // whatever their order.
    static auto entries = std::make_unique<Engine::NamedRegistry<UIViewRegistry::Entry>>("view");
    return entries;
}
Engine::NamedRegistry<UIViewRegistry::Entry>& Entries() {
    return *Slot();
}
// Each case registers its modules again.
const Engine::ProcessReset kReset([] {
    Slot() = std::make_unique<Engine::NamedRegistry<UIViewRegistry::Entry>>("view");
});
} // namespace

void UIViewRegistry::Add(Entry e) {
    Entries().Add(std::move(e));
}

const UIViewRegistry::Entry* UIViewRegistry::Find(std::type_index type) {
    return Entries().Find(type);
}

const UIViewRegistry::Entry* UIViewRegistry::FindByName(std::string_view name) {
    return Entries().Find(name);
}

} // namespace Lumo::UI
