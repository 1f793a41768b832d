#pragma once
// The pack writer's table of JSON encoders and reference checks, one pair per table. Each domain
// fills its part in its own translation unit (Import.cpp next to its tables, built on
// JsonDomainImport.h), so a table's JSON import is compiled with its domain only and nowhere but in
// the pack writer.
//
// A new domain: an Import.cpp defining `void ImportXTables(JsonEncoders&)` as the others do, its
// declaration below and its call in ImportAllTables (PackWriter.cpp).
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/ConfigRecord.h"
#include "config/Tables.h"
#include <nlohmann/json_fwd.hpp>

namespace cfg::detail {

class JsonEncoders {
public:
    using Encoder = std::vector<uint8_t> (*)(const nlohmann::ordered_json&);
    using RefCheck = void (*)(const ConfigTable&, const TableMap&);

    void Insert(std::string_view registryName, Encoder encode, RefCheck check) {
        encoders_.emplace(registryName, encode);
        checks_.emplace(registryName, check);
    }
    Encoder Find(std::string_view registryName) const {
        auto it = encoders_.find(registryName);
        return it == encoders_.end() ? nullptr : it->second;
    }
    RefCheck FindCheck(std::string_view registryName) const {
        auto it = checks_.find(registryName);
        return it == checks_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string_view, Encoder> encoders_;
    std::unordered_map<std::string_view, RefCheck> checks_;
};

void ImportItemTables(JsonEncoders& e);
void ImportConstantTables(JsonEncoders& e);
void ImportTextTables(JsonEncoders& e);
void ImportAttrTables(JsonEncoders& e);
void ImportSkillTables(JsonEncoders& e);
void ImportEnemyTables(JsonEncoders& e);
void ImportGenTables(JsonEncoders& e);
void ImportHeroTables(JsonEncoders& e);
void ImportChapterTables(JsonEncoders& e);
void ImportCheatsTables(JsonEncoders& e);
void ImportEquipTables(JsonEncoders& e);
void ImportRankTables(JsonEncoders& e);
void ImportArtifactTables(JsonEncoders& e);
void ImportDungeonTables(JsonEncoders& e);
void ImportStudyTables(JsonEncoders& e);
void ImportCustomTables(JsonEncoders& e);
void ImportVeinTables(JsonEncoders& e);
void ImportAutoTables(JsonEncoders& e);
void ImportEventTables(JsonEncoders& e);
void ImportGuideTables(JsonEncoders& e);
void ImportTaskTables(JsonEncoders& e);
void ImportPassTables(JsonEncoders& e);
void ImportGiftTables(JsonEncoders& e);
void ImportStoreTables(JsonEncoders& e);
void ImportMallTables(JsonEncoders& e);
void ImportShopTables(JsonEncoders& e);

} // namespace cfg::detail
