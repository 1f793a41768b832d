#pragma once
// The equipment in the archive ("Game.Runtime.Model.EquipModelData"): the three slot schemes, the
// bag, the quick-decomposition ticks, the queue of freed unique ids and the counters. The pieces
// are shared objects: the model works on the very lists and pieces the archive writes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <tsl/ordered_map.h>
#include <vector>

namespace Game::Runtime {

// One attribute of a piece; values are table units (fractions for percentage types).
struct EquipAttr {
    int32_t Id = 0;   // the Equipments.EquipAttr row it was drawn from
    int32_t Type = 0; // a cfg::Role::AttrType
    float BaseValue = 0;
    float AdditionalValue = 0; // intensify growth (main) or secondary-level growth
    int16_t AttrQualityLevel = 0;
    bool IsLock = false; // baptize keeps it

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Type", Type);
        v("BaseValue", BaseValue);
        v("AdditionalValue", AdditionalValue);
        v("AttrQualityLevel", AttrQualityLevel);
        v("IsLock", IsLock);
    }
};

// One piece. Its row id is also its item id.
struct Equip {
    int32_t Id = 0;
    int32_t OnlyId = 0;    // unique, from 1; 0 on a preview piece
    int32_t EquipType = 0; // a cfg::Items::EquipType
    int32_t Quality = 0;   // a cfg::TypeQuality
    EquipAttr MainAttr;
    // Empty for a piece rolled without any; none on a preview piece.
    std::optional<std::vector<EquipAttr>> SecondaryAttrs;
    int32_t Level = 0;
    int32_t InheritAddLevel = 0;
    int16_t Star = 0; // red stars: Quality − 3 from UR up
    bool IsLock = false;
    int16_t AwakenLevel = 0;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("OnlyId", OnlyId);
        v("EquipType", EquipType);
        v("Quality", Quality);
        v("MainAttr", MainAttr);
        v("SecondaryAttrs", SecondaryAttrs);
        v("Level", Level);
        v("InheritAddLevel", InheritAddLevel);
        v("Star", Star);
        v("IsLock", IsLock);
        v("AwakenLevel", AwakenLevel);
    }
};

using EquipPtr = std::shared_ptr<Equip>;
// One scheme: slot (an EquipType value) to the piece worn there.
using EquipSlotMap = tsl::ordered_map<int32_t, EquipPtr>;

struct EquipModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.EquipModelData";

    std::vector<EquipSlotMap> EquipSlots;
    int16_t CurrSelectEquipScheme = 0;
    std::vector<EquipPtr> _package;
    tsl::ordered_map<int32_t, bool> _qualityCheckStatus;
    std::vector<int32_t> OnlyIds; // freed ids, oldest first
    int32_t _onlyId = 0;          // 0 until the first piece was made
    int16_t ResonanceLevel = 0;
    bool IsHaveReSetValue = false;

    template <class V> void Fields(V& v) {
        v("EquipSlots", EquipSlots);
        v("CurrSelectEquipScheme", CurrSelectEquipScheme);
        v("_package", _package);
        v("_qualityCheckStatus", _qualityCheckStatus);
        v("OnlyIds", OnlyIds);
        v("_onlyId", _onlyId);
        v("ResonanceLevel", ResonanceLevel);
        v("IsHaveReSetValue", IsHaveReSetValue);
    }
};

} // namespace Game::Runtime
