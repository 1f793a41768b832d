#include "config/ConfigManager.h"

#include <filesystem>

#include "framework/base/Exceptions.h"

namespace Game::Runtime {

namespace {

struct State {
    std::vector<uint8_t> pack;
    cfg::ConfigData data;
    std::unique_ptr<cfg::Tables> tables;
};

State& S() {
    static State s;
    return s;
}

} // namespace

std::string ConfigManager::AssetKey() { return std::filesystem::path(ConfigPath()).stem().string(); }

cfg::Tables* ConfigManager::Tables() { return S().tables.get(); }

void ConfigManager::SetTables(std::unique_ptr<cfg::Tables> tables) { S().tables = std::move(tables); }

const cfg::ConfigData& ConfigManager::AllConfigData() { return S().data; }

void ConfigManager::InitFromPack(std::vector<uint8_t> pack) {
    State& s = S();
    s.tables.reset();
    s.data.clear();
    s.pack = std::move(pack);
    s.data = cfg::ParsePack(s.pack);
    s.tables = std::make_unique<cfg::Tables>();
    s.tables->Load(&ConfigManager::LoadByteBuf);
}

cfg::TableBuffer ConfigManager::LoadByteBuf(const std::string& file) {
    auto& data = S().data;
    auto it = data.find(file);
    if (it == data.end())
        throw Lumo::ArgumentNullError("config table file \"" + file + "\" is missing from the config pack");
    return cfg::TableBuffer(it->second, file);
}

void ConfigManager::Reset() {
    State& s = S();
    s.tables.reset();
    s.data.clear();
    s.pack.clear();
}

} // namespace Game::Runtime
