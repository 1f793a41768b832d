#include "framework/ui/UIViewRegistry.h"

#include <vector>

namespace Lumo::UI {

namespace {
std::vector<UIViewRegistry::Entry>& Entries() {
    static std::vector<UIViewRegistry::Entry> entries;
    return entries;
}
} // namespace

void UIViewRegistry::Add(Entry e) {
    for (Entry& existing : Entries())
        if (existing.type == e.type) {
            existing = std::move(e);
            return;
        }
    Entries().push_back(std::move(e));
}

const UIViewRegistry::Entry* UIViewRegistry::Find(std::type_index type) {
    for (const Entry& e : Entries())
        if (e.type == type) return &e;
    return nullptr;
}

const UIViewRegistry::Entry* UIViewRegistry::FindByName(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.info.Name == name) return &e;
    return nullptr;
}

} // namespace Lumo::UI
