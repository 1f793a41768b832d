#include "framework/ui/UIViewRegistry.h"

#include "engine/core/NamedRegistry.h"

namespace Lumo::UI {

namespace {
Engine::NamedRegistry<UIViewRegistry::Entry>& Entries() {
    static Engine::NamedRegistry<UIViewRegistry::Entry> entries("view");
    return entries;
}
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
