#pragma once
// Owns the config pack and the table registry for the life of the process. Every system reads
// configuration through ConfigManager::Tables() once the pack is loaded.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigPack.h"
#include "config/TableBuffer.h"
#include "config/Tables.h"
#include "engine/tasks/Task.h"

namespace Game::Runtime {

class ConfigManager {
public:
    // The pack among the content; its file name without extension is the asset key.
    static std::string_view ConfigPath() { return "config/AllConfigData.bytes"; }
    static std::string AssetKey();

    // Null until the load creates the registry.
    static cfg::Tables* Tables();
    static void SetTables(std::unique_ptr<cfg::Tables> tables);
    static const cfg::ConfigData& AllConfigData();

    // Start-up: loads the pack under AssetKey() through the asset front end, then InitFromPack.
    // Fails with the first error; a pack that cannot be loaded is a NullReferenceError naming the
    // key. The loaded asset stays loaded.
    static Engine::Task<> Init();

    // Keeps the pack, parses it, creates the registry (visible at once through Tables()) and loads
    // and resolves every table. Raises the first error; the registry then holds the tables built
    // before it, unresolved.
    static void InitFromPack(std::vector<uint8_t> pack);

    // The table files of a pack; the spans point into `pack`.
    static cfg::ConfigData LoadConfigData(std::span<const uint8_t> pack) { return cfg::ParsePack(pack); }
    // A buffer over a table file of the loaded pack; raises naming the file when the pack lacks it.
    static cfg::TableBuffer LoadByteBuf(const std::string& file);

    // Forgets the pack and the registry (tests).
    static void Reset();
};

} // namespace Game::Runtime
