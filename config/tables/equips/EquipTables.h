#pragma once
// Equipment: the pieces per slot and quality, secondary-attribute odds, attribute rows by type and
// quality, secondary levels, level caps and baptize costs, red stars, intensify costs and refunds,
// slot icons, set resonance and awakening.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/records/Enums.h"
#include "config/records/Rewards.h"
#include "config/records/Role.h"

namespace cfg {

// A red piece (UR and above) carries quality − 3 stars; below UR none.
constexpr int32_t RedStars(TypeQuality q) {
    return q >= TypeQuality::UR ? static_cast<int32_t>(q) - 3 : 0;
}

namespace Equipments {

struct EquipCfg final : Record<EquipCfg> {
    static constexpr std::string_view TypeName = "Equipments.EquipCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0; // an item id as well
    Items::EquipType Slot = Items::EquipType::Weapon;
    Role::AttrType MainAttrType = Role::AttrType::NU;
    std::vector<item::Simple> DecompositionReward;
    int32_t ItemID = 0;
    RowRef<Items::ItemCfg> ItemID_Ref;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Slot", Slot);
        v("MainAttrType", MainAttrType);
        v("DecompositionReward", DecompositionReward);
        v.Ref("ItemID", ItemID, ItemID_Ref, "Items.Item");
    }
};

struct EquipAttrRateCfg final : Record<EquipAttrRateCfg> {
    static constexpr std::string_view TypeName = "Equipments.EquipAttrRateCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    TypeQuality Quality = TypeQuality::N;
    float Rate0 = 0; // weights of zero to four secondary attributes
    float Rate1 = 0;
    float Rate2 = 0;
    float Rate3 = 0;
    float Rate4 = 0;

    float RateOf(int32_t count) const;
    // The smallest and largest count whose weight is not 0; (-1, -1) when every weight is 0.
    std::pair<int32_t, int32_t> CountRange() const;

    template <class V> void Fields(V& v) {
        v("Quality", Quality);
        v("Rate0", Rate0);
        v("Rate1", Rate1);
        v("Rate2", Rate2);
        v("Rate3", Rate3);
        v("Rate4", Rate4);
    }
};

struct EquipAttrCfg final : Record<EquipAttrCfg> {
    static constexpr std::string_view TypeName = "Equipments.EquipAttrCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Name;
    Role::AttrType AttrType = Role::AttrType::NU;
    TypeQuality EquipQuality = TypeQuality::N;
    float MainAttr = 0;
    float MainAttrIntensify = 0; // per final level
    float SecondaryAttrLower = 0;
    float SecondaryAttrUp = 0;
    float SecondaryAttrUpgradeValue = 0;
    int16_t SecondaryAttrQuality = 0; // starting secondary level

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("AttrType", AttrType);
        v("EquipQuality", EquipQuality);
        v("MainAttr", MainAttr);
        v("MainAttrIntensify", MainAttrIntensify);
        v("SecondaryAttrLower", SecondaryAttrLower);
        v("SecondaryAttrUp", SecondaryAttrUp);
        v("SecondaryAttrUpgradeValue", SecondaryAttrUpgradeValue);
        v("SecondaryAttrQuality", SecondaryAttrQuality);
    }
};

struct SecondaryAttrLevelCfg final : Record<SecondaryAttrLevelCfg> {
    static constexpr std::string_view TypeName = "Equipments.SecondaryAttrLevelCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int16_t Level = 0;
    std::string IconName;

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("IconName", IconName);
    }
};

struct EquipPromoteCfg final : Record<EquipPromoteCfg> {
    static constexpr std::string_view TypeName = "Equipments.EquipPromoteCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    TypeQuality Quality = TypeQuality::N;
    std::string Name;
    int32_t PromoteUpperLimit = 0; // intensify cap, also caps the final level
    std::vector<item::Simple> BaptizeCost;

    // One baptize: every count × (locked secondaries + 1).
    std::vector<item::Simple> BaptizeCostFor(int32_t locked) const;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Quality", Quality);
        v("Name", Name);
        v("PromoteUpperLimit", PromoteUpperLimit);
        v("BaptizeCost", BaptizeCost);
    }
};

struct RedStarRateCfg final : Record<RedStarRateCfg> {
    static constexpr std::string_view TypeName = "Equipments.RedStarRateCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Level = 0; // the star level; the piece becomes quality Level + 3
    float Rate = 0;
    int32_t SecondaryAttrNum = 0;
    int32_t PassChapterNum = 0;

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("Rate", Rate);
        v("SecondaryAttrNum", SecondaryAttrNum);
        v("PassChapterNum", PassChapterNum);
    }
};

struct EquipPromoteCostCfg final : Record<EquipPromoteCostCfg> {
    static constexpr std::string_view TypeName = "Equipments.EquipPromoteCostCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Level = 0;
    std::vector<item::Simple> CostItems;
    std::vector<item::Simple> DecompositionRewards; // everything invested from level 0

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("CostItems", CostItems);
        v("DecompositionRewards", DecompositionRewards);
    }
};

struct EquipTypeCfg final : Record<EquipTypeCfg> {
    static constexpr std::string_view TypeName = "Equipments.EquipTypeCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    Items::EquipType Type = Items::EquipType::Weapon;
    std::string Icon;

    template <class V> void Fields(V& v) {
        v("Type", Type);
        v("Icon", Icon);
    }
};

struct EquipResonanceCfg final : Record<EquipResonanceCfg> {
    static constexpr std::string_view TypeName = "Equipments.EquipResonanceCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Level = 0;
    int32_t NeedSecAttrNum = 0;
    int32_t NeedStarNum = 0;
    int32_t AdditionalAttrValue = 0; // percent on every piece's main attribute
    std::string AltalsName;
    std::string Icon;
    std::string QualityBg;

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("NeedSecAttrNum", NeedSecAttrNum);
        v("NeedStarNum", NeedStarNum);
        v("AdditionalAttrValue", AdditionalAttrValue);
        v("AltalsName", AltalsName);
        v("Icon", Icon);
        v("QualityBg", QualityBg);
    }
};

class Equip final : public MapTable<Equip, EquipCfg, &EquipCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "Equipments.Equip";
    using MapTable::MapTable;

    // The rows a grant of that item draws from, in file order.
    std::vector<const EquipCfg*> ForItem(int32_t itemId) const;
};

class EquipAttrRate final : public MapTable<EquipAttrRate, EquipAttrRateCfg, &EquipAttrRateCfg::Quality> {
public:
    static constexpr std::string_view RegistryName = "Equipments.EquipAttrRate";
    using MapTable::MapTable;
};

class EquipAttr final
    : public UnionKeyTable<EquipAttr, EquipAttrCfg, &EquipAttrCfg::AttrType, &EquipAttrCfg::EquipQuality> {
public:
    static constexpr std::string_view RegistryName = "Equipments.EquipAttr";
    using UnionKeyTable::UnionKeyTable;

    // Every row of a quality, in file order: the baptize candidates.
    std::vector<const EquipAttrCfg*> OfQuality(TypeQuality q) const;
};

class SecondaryAttrLevel final
    : public MapTable<SecondaryAttrLevel, SecondaryAttrLevelCfg, &SecondaryAttrLevelCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "Equipments.SecondaryAttrLevel";
    using MapTable::MapTable;

    // Levels run from 0 to the row count − 1.
    int32_t TopLevel() const { return static_cast<int32_t>(DataList().size()) - 1; }
};

class EquipPromote final : public MapTable<EquipPromote, EquipPromoteCfg, &EquipPromoteCfg::Quality> {
public:
    static constexpr std::string_view RegistryName = "Equipments.EquipPromote";
    using MapTable::MapTable;
};

class RedStarRate final : public MapTable<RedStarRate, RedStarRateCfg, &RedStarRateCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "Equipments.RedStarRate";
    using MapTable::MapTable;

    // Leading rows reached while highestChapter − 1 is at least their PassChapterNum.
    int32_t UnlockedCount(int32_t highestChapter) const;
    // The level-ups a red piece of that many stars spreads: SecondaryAttrNum of the first rows.
    int32_t SecondaryLevelUps(int32_t stars) const;
};

class EquipPromoteCost final
    : public MapTable<EquipPromoteCost, EquipPromoteCostCfg, &EquipPromoteCostCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "Equipments.EquipPromoteCost";
    using MapTable::MapTable;

    // The level refund of a decomposed piece; empty for a level without a row.
    std::vector<item::Simple> Refund(int32_t level) const;
};

class EquipType final : public MapTable<EquipType, EquipTypeCfg, &EquipTypeCfg::Type> {
public:
    static constexpr std::string_view RegistryName = "Equipments.EquipType";
    using MapTable::MapTable;
};

class EquipResonance final : public MapTable<EquipResonance, EquipResonanceCfg, &EquipResonanceCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "Equipments.EquipResonance";
    using MapTable::MapTable;

    // Levels run from 0 to the row count − 1.
    int32_t MaxLevel() const { return static_cast<int32_t>(DataList().size()) - 1; }
};

} // namespace Equipments

struct EquipAwakenCfg final : Record<EquipAwakenCfg> {
    static constexpr std::string_view TypeName = "EquipAwakenCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Level = 0; // from 1
    int32_t PassChapterNum = 0;
    item::Simple CostRes;
    int16_t CostEquipThreeAttr = 0;
    int16_t CostEquipFourAttr = 0;

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("PassChapterNum", PassChapterNum);
        v("CostRes", CostRes);
        v("CostEquipThreeAttr", CostEquipThreeAttr);
        v("CostEquipFourAttr", CostEquipFourAttr);
    }
};

class EquipAwaken final : public MapTable<EquipAwaken, EquipAwakenCfg, &EquipAwakenCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "EquipAwaken";
    using MapTable::MapTable;

    int32_t MaxLevel() const { return static_cast<int32_t>(DataList().size()); }
    // The costs of the rows in list order while their level is at most the piece's.
    std::vector<item::Simple> Refund(int32_t awakenLevel) const;
};

template <class R> void RegisterEquipTables(R& r) {
    r.Add(&Tables::Equip);
    r.Add(&Tables::EquipAttrRate);
    r.Add(&Tables::EquipAttr);
    r.Add(&Tables::SecondaryAttrLevel);
    r.Add(&Tables::EquipPromote);
    r.Add(&Tables::RedStarRate);
    r.Add(&Tables::EquipPromoteCost);
    r.Add(&Tables::EquipType);
    r.Add(&Tables::EquipResonance);
    r.Add(&Tables::EquipAwaken);
}

} // namespace cfg
