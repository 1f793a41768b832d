#pragma once
// Sorting layers order what is drawn: by layer value first, then by order within the layer.
// Layers have a name and an id; the UI uses ids 100 to 109.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayer {
public:
    struct Entry {
        int id;
        std::string name;
    };
    static constexpr int kDefaultId = 0;

    // Appends a layer above the existing ones; an existing id keeps its place and takes the name.
    static void Add(int id, std::string name);
    static int NameToID(std::string_view name); // 0 (Default) when unknown
    static std::string IDToName(int id);        // empty when unknown
    static bool IsValid(int id);
    // Position in draw order, lowest first; Default is 0 and unknown ids count as Default.
    static int GetLayerValueFromID(int id);
    static const std::vector<Entry>& Layers();
    // Replaces the layers, in draw order (the project settings do this); Default must be there.
    static void SetLayers(std::vector<Entry> layers);
    // Back to the one Default layer (a fresh world does this).
    static void ResetToDefaults();
};

} // namespace Engine
