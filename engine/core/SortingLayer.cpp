/*
 * Keeps one shared, ordered list of layers in which an entry's place, not its id, decides draw
 * order; lookups scan it from the start.
 */
#include "engine/core/SortingLayer.h"

#include <algorithm>

namespace Engine {

namespace {
// Built on first use, so static initialisers elsewhere can call in before this file's own have
// run.
std::vector<SortingLayer::Entry>& L() {
    static std::vector<SortingLayer::Entry> layers{{0, "Default"}};
    return layers;
}
} // namespace

void SortingLayer::Add(int id, std::string name) {
    for (auto& e : L())
        if (e.id == id) {
            e.name = std::move(name);
            return;
        }
    L().push_back({id, std::move(name)});
}

int SortingLayer::NameToID(std::string_view name) {
    for (auto& e : L())
        if (e.name == name) return e.id;
    return kDefaultId;
}

std::string SortingLayer::IDToName(int id) {
    for (auto& e : L())
        if (e.id == id) return e.name;
    return {};
}

bool SortingLayer::IsValid(int id) {
    return std::any_of(L().begin(), L().end(), [id](const Entry& e) { return e.id == id; });
}

int SortingLayer::GetLayerValueFromID(int id) {
    auto& l = L();
    int defaultIndex = 0;
    for (int i = 0; i < static_cast<int>(l.size()); ++i)
        if (l[i].id == kDefaultId) defaultIndex = i;
    // With ids 7, 0, 100 in that order, Default sits at index 1, so 7 gives -1, 0 gives 0 and 100
    // gives 1.
    for (int i = 0; i < static_cast<int>(l.size()); ++i)
        if (l[i].id == id) return i - defaultIndex;
    return 0;
}

const std::vector<SortingLayer::Entry>& SortingLayer::Layers() {
    return L();
}

void SortingLayer::SetLayers(std::vector<Entry> layers) {
    L() = std::move(layers);
}

void SortingLayer::ResetToDefaults() {
    L() = {{0, "Default"}};
}

} // namespace Engine
