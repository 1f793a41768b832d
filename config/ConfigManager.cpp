/*
 * Keeps one process-wide set of config bytes, an index of spans into those bytes, and the table
 * registry built from them. Init fetches the asset and hands a copy of its bytes to InitFromPack,
 * which parses the pack and lets the registry pull table files through LoadByteBuf. The registry
 * depends on the index and the index on the bytes, so they are filled in that order and torn down
 * in reverse.
 */
#include "config/ConfigManager.h"

#include <filesystem>

#include "config/tables/CommerceChecks.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "framework/base/Exceptions.h"
#include "framework/resources/ResManager.h"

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

std::string ConfigManager::AssetKey() {
    return std::filesystem::path(ConfigPath()).stem().string();
}

cfg::Tables* ConfigManager::Tables() {
    return S().tables.get();
}

// Replaces only the registry and destroys the previous one, so pointers obtained earlier from
// Tables() dangle.
void ConfigManager::SetTables(std::unique_ptr<cfg::Tables> tables) {
    S().tables = std::move(tables);
}

const cfg::ConfigData& ConfigManager::AllConfigData() {
    return S().data;
}

Engine::Task<> ConfigManager::Init() {
    auto load = Lumo::Manager::ResManager::LoadAssetAsync<Engine::TextAsset>(AssetKey());
    Engine::TextAsset* asset = co_await load;
    if (Engine::IsNull(asset))
        throw Lumo::NullReferenceError("the config pack \"" + AssetKey() + "\" cannot be loaded");
    // Our own copy: the tables read it in place, whatever later happens to the asset.
    auto bytes = asset->Bytes();
    InitFromPack({bytes.begin(), bytes.end()});
}

void ConfigManager::InitFromPack(std::vector<uint8_t> pack) {
    State& s = S();
    s.tables.reset();
    s.data.clear();
    // Spans in the old index point into the buffer this replaces, so they must already be gone by
    // now.
    s.pack = std::move(pack);
    // Parses the stored copy, since the move took the bytes out of the parameter and the spans
    // must outlive this call.
    s.data = cfg::ParsePack(s.pack);
    s.tables = std::make_unique<cfg::Tables>();
    s.tables->Load(&ConfigManager::LoadByteBuf);
    // The pack writer refuses these; a pack from elsewhere still loads, and the features guard.
    auto problems = cfg::CommerceDataProblems(*s.tables);
    if (!problems.empty()) {
        std::string text =
            "[ConfigManager] the config pack breaks " + std::to_string(problems.size()) + " data rule(s):";
        for (auto& problem : problems)
            text += "\n  " + problem;
        Engine::Log::Warning(text);
    }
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

namespace {
const Engine::ProcessReset kReset(&ConfigManager::Reset);
} // namespace

} // namespace Game::Runtime
