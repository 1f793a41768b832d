#pragma once
// The project's settings as the editor keeps them: layer names, sorting layers and which layers do
// not collide. Read from Application::ContentPath()/settings/ProjectSettings.json when the world
// starts (before the physics runs), so game code and templates use the names the content gives:
//   {"layers": {"Player": 8, ...},                       user layers 8..31 by name
//    "sortingLayers": [{"name": "Default", "id": 0}, ...], in draw order, lowest first
//    "ignoredLayerCollisions": [["PlayerCast", "Player"], ...]} pairs that pass through each other
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {

class ProjectSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProjectSettings {
public:
    // The file read by Load().
    static std::filesystem::path DefaultFile();
    // Applies the file to this world: layer names, sorting layers, and the pairs the physics
    // world takes when it starts. A missing file keeps the defaults; a malformed one throws
    // ProjectSettingsError naming the file and what is wrong, and changes nothing.
    static void Load();
    static void Load(const std::filesystem::path& file);
    // The layer pairs that do not collide, from the last load in this world.
    static const std::vector<std::pair<int, int>>& IgnoredLayerCollisions();
};

} // namespace Engine
