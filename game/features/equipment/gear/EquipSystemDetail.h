#pragma once
// Table lookups and small sums shared by the equipment system's sources.
#include <cstdint>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/items/ItemTables.h"
#include "config/tables/equips/EquipTables.h"
#include "config/tables/tasks/TaskTables.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"
#include "game/common/TaskProgress.h"
#include "game/features/equipment/gear/EquipModelData.h"
#include "game/features/equipment/gear/EquipNumbers.h"

namespace Game::Runtime::EquipDetail {

inline const cfg::Tables* T() {
    return ConfigManager::Tables();
}

inline const cfg::Equipments::EquipCfg* EquipRow(int32_t id) {
    const cfg::Tables* t = T();
    return t && t->Equip ? t->Equip->GetOrDefault(id) : nullptr;
}

// The quality of a piece made from that item; N without a row.
inline cfg::TypeQuality ItemQuality(int32_t itemId) {
    const cfg::Tables* t = T();
    const cfg::Items::ItemCfg* item = t && t->Item ? t->Item->GetOrDefault(itemId) : nullptr;
    return item ? item->Quality : cfg::TypeQuality::N;
}

inline const cfg::Equipments::EquipAttrCfg* AttrRow(int32_t type, int32_t quality) {
    const cfg::Tables* t = T();
    return t && t->EquipAttr ? t->EquipAttr->Get(static_cast<cfg::Role::AttrType>(type),
                                                 static_cast<cfg::TypeQuality>(quality))
                             : nullptr;
}

inline const cfg::Equipments::EquipAttrCfg* MainRow(const Equip& equip) {
    return AttrRow(equip.MainAttr.Type, equip.Quality);
}

// The level cap of a quality; 0 without a row.
inline int32_t LevelCap(int32_t quality) {
    const cfg::Tables* t = T();
    const cfg::Equipments::EquipPromoteCfg* row =
        t && t->EquipPromote ? t->EquipPromote->GetOrDefault(static_cast<cfg::TypeQuality>(quality))
                             : nullptr;
    return row ? row->PromoteUpperLimit : 0;
}

inline int32_t ResonancePercent(int32_t level) {
    const cfg::Tables* t = T();
    const cfg::Equipments::EquipResonanceCfg* row =
        t && t->EquipResonance ? t->EquipResonance->GetOrDefault(level) : nullptr;
    return row ? row->AdditionalAttrValue : 0;
}

// An attribute's value in hundredths, cut toward zero.
inline int64_t Hundredths(const EquipAttr& attr) {
    return EquipNumbers::Truncate((attr.BaseValue + attr.AdditionalValue) * 100.0f);
}

// S: the MainAttrP secondaries in hundredths, each cut before it is added.
inline int32_t MainAttrPSum(const Equip& equip) {
    int32_t s = 0;
    if (equip.SecondaryAttrs)
        for (const EquipAttr& attr : *equip.SecondaryAttrs)
            if (attr.Type == static_cast<int32_t>(cfg::Role::AttrType::MainAttrP))
                s += static_cast<int32_t>(Hundredths(attr));
    return s;
}

inline int64_t SecondaryHundredthsOfType(const Equip& equip, cfg::Role::AttrType type) {
    int64_t sum = 0;
    if (equip.SecondaryAttrs)
        for (const EquipAttr& attr : *equip.SecondaryAttrs)
            if (attr.Type == static_cast<int32_t>(type)) sum += Hundredths(attr);
    return sum;
}

// The positive entries of a price, in its order.
template <class Map> std::vector<cfg::item::Simple> ToList(const Map& costs) {
    std::vector<cfg::item::Simple> list;
    for (const auto& [id, num] : costs)
        if (num > 0) list.emplace_back(id, num);
    return list;
}

} // namespace Game::Runtime::EquipDetail
