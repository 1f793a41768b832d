#pragma once
// Builds config packs for tests from JSON sources, starting from the smallest valid set: every
// registered table present and empty (one-row tables with all fields at their defaults).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/ConfigPack.h"
#include "config/PackWriter.h"
#include "config/Tables.h"

namespace ConfigTest {

struct PackFixture {
    // Every registered table: an empty list of rows, or the one row at its defaults.
    std::map<std::string, std::string> sources = [] {
        std::map<std::string, std::string> s;
        for (auto& b : cfg::Tables::Registry().Bindings())
            s[b.info->fileName] = b.info->mode == cfg::TableMode::One ? "{}" : "[]";
        return s;
    }();
    // Table files given as bytes win over sources.
    std::map<std::string, std::vector<uint8_t>> raw;

    std::vector<cfg::PackEntry> Entries() const {
        std::vector<cfg::PackEntry> entries;
        for (auto& [file, json] : sources)
            if (!raw.count(file)) entries.push_back({file, cfg::EncodeTableSource(file, json)});
        for (auto& [file, bytes] : raw)
            entries.push_back({file, bytes});
        return entries;
    }
    std::vector<uint8_t> Pack() const { return cfg::EncodePack(Entries()); }
    // Loads the pack into ConfigManager and returns its registry.
    cfg::Tables& Load() const {
        Game::Runtime::ConfigManager::InitFromPack(Pack());
        return *Game::Runtime::ConfigManager::Tables();
    }
};

// Forgets the loaded configuration after each case.
class ConfigFixture : public testing::Test {
protected:
    void TearDown() override { Game::Runtime::ConfigManager::Reset(); }
    PackFixture pack;
};

} // namespace ConfigTest
