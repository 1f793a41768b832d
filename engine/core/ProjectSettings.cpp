/*
 * Reads the project's JSON settings, checks them in full and then applies them. Load turns the
 * file into text and JSON, and Parse turns that into a plain Parsed value or throws; only
 * afterwards are the layer names, sorting layers and ignored pairs handed on. The pairs are kept
 * in a service of the current World, where IgnoredLayerCollisions finds them, so a World must be
 * available for both calls.
 */
#include "engine/core/ProjectSettings.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SortingLayer.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

using nlohmann::json;

// Layers 0..7 are the engine's own.
constexpr int kFirstUserLayer = 8;

class SettingsState final : public WorldService {
public:
    std::vector<std::pair<int, int>> ignored;
};

// Holds the checked result until everything has passed, so that an error halfway through applies
// nothing.
struct Parsed {
    std::array<std::string, 32> layers;
    std::vector<SortingLayer::Entry> sorting;
    std::vector<std::pair<int, int>> ignored;
};

Parsed Parse(const json& j, const std::string& where) {
    // Builds the error and leaves the throw to the caller; each message starts with the file name.
    auto bad = [&](const std::string& what) { return ProjectSettingsError(where + ": " + what); };
    if (!j.is_object()) throw bad("the settings must be a JSON object");
    Parsed p;
    // The engine's names are filled in first, so a user layer cannot reuse one and the collision
    // pairs can refer to them.
    for (int i = 0; i < kFirstUserLayer; ++i)
        p.layers[static_cast<size_t>(i)] = LayerMask::LayerToName(i);
    // Unknown members are refused so that a misspelt key fails loudly instead of being ignored.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "layers" && it.key() != "sortingLayers" && it.key() != "ignoredLayerCollisions")
            throw bad("unknown member \"" + it.key() + "\"");

    if (auto l = j.find("layers"); l != j.end()) {
        if (!l->is_object()) throw bad("\"layers\" must map layer names to numbers");
        for (auto it = l->begin(); it != l->end(); ++it) {
            const std::string& name = it.key();
            if (name.empty()) throw bad("a layer needs a name");
            if (!it->is_number_integer() || *it < kFirstUserLayer || *it > 31)
                throw bad("layer \"" + name + "\" must be a number from 8 to 31 (0 to 7 are the engine's)");
            // The range check above keeps this index inside the 32 slots. A filled slot means two
            // names share a number: {"A": 8, "B": 8} fails on the second.
            auto& slot = p.layers[it->get<size_t>()];
            if (!slot.empty()) throw bad("layer " + std::to_string(it->get<int>()) + " is named twice");
            for (auto& other : p.layers)
                if (other == name) throw bad("the layer name \"" + name + "\" is taken");
            slot = name;
        }
    }
    // Takes a number from 0 to 31 or a layer name, and returns the number. Names are looked up in
    // the slots filled above, so \"layers\" has to be read before the pairs. A number need not
    // belong to a named layer.
    auto layerOf = [&](const json& v) {
        if (v.is_number_integer() && v >= 0 && v <= 31) return v.get<int>();
        if (v.is_string())
            for (int i = 0; i < 32; ++i)
                if (!p.layers[static_cast<size_t>(i)].empty() && p.layers[static_cast<size_t>(i)] == v)
                    return i;
        throw bad("unknown layer " + v.dump() + " in \"ignoredLayerCollisions\"");
    };

    if (auto s = j.find("sortingLayers"); s != j.end()) {
        if (!s->is_array()) throw bad("\"sortingLayers\" must be an array");
        std::set<int> ids;
        std::set<std::string> names;
        for (const json& e : *s) {
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("id") ||
                !e["id"].is_number_integer())
                throw bad("each sorting layer is {\"name\": text, \"id\": number}");
            SortingLayer::Entry entry{e["id"].get<int>(), e["name"].get<std::string>()};
            if (!ids.insert(entry.id).second)
                throw bad("sorting layer id " + std::to_string(entry.id) + " is used twice");
            if (!names.insert(entry.name).second)
                throw bad("sorting layer \"" + entry.name + "\" is listed twice");
            p.sorting.push_back(std::move(entry));
        }
        if (!ids.count(SortingLayer::kDefaultId) || !names.count("Default"))
            throw bad("the sorting layers must keep \"Default\" with id 0");
    }

    if (auto c = j.find("ignoredLayerCollisions"); c != j.end()) {
        if (!c->is_array()) throw bad("\"ignoredLayerCollisions\" must be an array of layer pairs");
        for (const json& pair : *c) {
            if (!pair.is_array() || pair.size() != 2)
                throw bad("each entry of \"ignoredLayerCollisions\" is a pair of layers");
            p.ignored.emplace_back(layerOf(pair[0]), layerOf(pair[1]));
        }
    }
    return p;
}

} // namespace

std::filesystem::path ProjectSettings::DefaultFile() {
    return Application::ContentPath() / "settings" / "ProjectSettings.json";
}

void ProjectSettings::Load() {
    Load(DefaultFile());
}

void ProjectSettings::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // A failed existence check counts as a missing file too, and settings from an earlier load
    // stay as they are.
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ProjectSettingsError(file.string() + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    json j;
    try {
        j = json::parse(ss.str());
    } catch (const std::exception& e) {
        // Rethrown as the one error type callers expect, with the file name added.
        throw ProjectSettingsError(file.string() + ": " + e.what());
    }
    Parsed p = Parse(j, file.string());
    // All user slots are passed on, the unlisted ones with an empty name.
    for (int i = kFirstUserLayer; i < 32; ++i)
        LayerMask::SetLayerName(i, p.layers[static_cast<size_t>(i)]);
    // Empty only when the file has no "sortingLayers", since Parse rejects an empty array; the
    // current sorting layers then stay.
    if (!p.sorting.empty()) SortingLayer::SetLayers(std::move(p.sorting));
    // Assigned even when the file lists no pairs, which clears those of an earlier load.
    World::Get().Service<SettingsState>().ignored = std::move(p.ignored);
}

// Returns a reference to the stored list, so a later Load changes what the caller sees and
// invalidates its iterators.
const std::vector<std::pair<int, int>>& ProjectSettings::IgnoredLayerCollisions() {
    return World::Get().Service<SettingsState>().ignored;
}

} // namespace Engine
