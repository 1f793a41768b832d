#include "engine/core/ComponentRegistry.h"

#include <vector>

namespace Engine {

namespace {
std::vector<ComponentRegistry::Entry>& Entries() {
    static std::vector<ComponentRegistry::Entry> e;
    return e;
}
} // namespace

void ComponentRegistry::Add(Entry e) {
    for (auto& x : Entries())
        if (x.name == e.name || x.type == e.type) {
            x = std::move(e);
            return;
        }
    Entries().push_back(std::move(e));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    for (auto& x : Entries())
        if (x.name == name) return &x;
    return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
    for (auto& x : Entries())
        if (x.type == type) return &x;
    return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Clone(const Component& c) {
    const Entry* e = Find(typeid(c));
    if (!e || !e->clone) return nullptr;
    return e->clone(c);
}

} // namespace Engine
