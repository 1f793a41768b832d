#pragma once
// Manuals: the manuals with their skills and base attributes, the manual skills with their effect
// kinds, and the level table with the lift and the cost per quality.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/records/Enums.h"
#include "config/records/Rewards.h"
#include "config/records/Role.h"

namespace cfg {

namespace Heros {
struct FettersCfg;
} // namespace Heros

namespace CheatsSkill {

struct ConTypeUpEquipAttr;
struct ConTypeSectShow;
struct ConTypeSwordManDamageIncrease;
struct ConTypeHangGold;
struct ConTypeThroughCustoms;

// What a manual skill does, stored as its type id and then the kind's fields.
class ConType : public ConfigRecord {
public:
    using KindTypes = KindList<ConTypeUpEquipAttr, ConTypeSectShow, ConTypeSwordManDamageIncrease,
                               ConTypeHangGold, ConTypeThroughCustoms>;
    template <class V> void Fields(V&) {}
};

// Adds to the main-attribute factor of every piece in one slot.
struct ConTypeUpEquipAttr final : Record<ConTypeUpEquipAttr, ConType> {
    static constexpr std::string_view TypeName = "CheatsSkill.ConTypeUpEquipAttr";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    Items::EquipType Type = Items::EquipType::Weapon;
    float LiftNum = 0;

    template <class V> void Fields(V& v) {
        ConType::Fields(v);
        v("Type", Type);
        v("LiftNum", LiftNum);
    }
};

// Adds to a career's weight in recruit offers.
struct ConTypeSectShow final : Record<ConTypeSectShow, ConType> {
    static constexpr std::string_view TypeName = "CheatsSkill.ConTypeSectShow";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    RowRef<Heros::FettersCfg> Id_Ref;
    float LiftNum = 0;

    template <class V> void Fields(V& v) {
        ConType::Fields(v);
        v.Ref("Id", Id, Id_Ref, "Heros.Fetters");
        v("LiftNum", LiftNum);
    }
};

// Adds to one hero's skill damage.
struct ConTypeSwordManDamageIncrease final : Record<ConTypeSwordManDamageIncrease, ConType> {
    static constexpr std::string_view TypeName = "CheatsSkill.ConTypeSwordManDamageIncrease";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0; // a hero id
    float LiftNum = 0;

    template <class V> void Fields(V& v) {
        ConType::Fields(v);
        v("Id", Id);
        v("LiftNum", LiftNum);
    }
};

// Adds to the idle income percent (GJSYP).
struct ConTypeHangGold final : Record<ConTypeHangGold, ConType> {
    static constexpr std::string_view TypeName = "CheatsSkill.ConTypeHangGold";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    float LiftNum = 0;

    template <class V> void Fields(V& v) {
        ConType::Fields(v);
        v("LiftNum", LiftNum);
    }
};

// Adds to the stage-clear income percent (CGSYP).
struct ConTypeThroughCustoms final : Record<ConTypeThroughCustoms, ConType> {
    static constexpr std::string_view TypeName = "CheatsSkill.ConTypeThroughCustoms";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    float LiftNum = 0;

    template <class V> void Fields(V& v) {
        ConType::Fields(v);
        v("LiftNum", LiftNum);
    }
};

} // namespace CheatsSkill

namespace Skill {

struct CheatSkillCfg final : Record<CheatSkillCfg> {
    static constexpr std::string_view TypeName = "Skill.CheatSkillCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    std::string Name;
    std::string Name_l10n_key;
    TypeQuality Type = TypeQuality::N;
    std::unique_ptr<CheatsSkill::ConType> CheatsSkillConType;
    int32_t SkillValue = 0;
    std::string Des;
    std::string Des_l10n_key;
    bool Value = false; // also works while its manual is owned but not in use
    std::string AltasName;
    std::string Icon;

    // Des with every "{}" replaced by SkillValue.
    std::string Describe() const;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v.Text("Name", Name, Name_l10n_key);
        v("Type", Type);
        v("CheatsSkillConType", CheatsSkillConType);
        v("SkillValue", SkillValue);
        v.Text("Des", Des, Des_l10n_key);
        v("Value", Value);
        v("AltasName", AltasName);
        v("Icon", Icon);
    }
};

class CheatSkill final : public MapTable<CheatSkill, CheatSkillCfg, &CheatSkillCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "Skill.CheatSkill";
    using MapTable::MapTable;
};

} // namespace Skill

namespace Cheats {

struct SkillItem final : Record<SkillItem> {
    static constexpr std::string_view TypeName = "Cheats.SkillItem";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t SkillId = 0;
    RowRef<Skill::CheatSkillCfg> SkillId_Ref;
    int32_t UnlockLevel = 0;

    template <class V> void Fields(V& v) {
        v.Ref("SkillId", SkillId, SkillId_Ref, "Skill.CheatSkill");
        v("UnlockLevel", UnlockLevel);
    }
};

struct BaseAttrItem final : Record<BaseAttrItem> {
    static constexpr std::string_view TypeName = "Cheats.BaseAttrItem";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    Role::AttrType Type = Role::AttrType::NU;
    float Value = 0;

    template <class V> void Fields(V& v) {
        v("Type", Type);
        v("Value", Value);
    }
};

struct CheatsAttrCfg final : Record<CheatsAttrCfg> {
    static constexpr std::string_view TypeName = "Cheats.CheatsAttrCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0; // equals its item id
    std::string Name;
    TypeQuality Type = TypeQuality::N;
    std::vector<SkillItem> SkillItemList;
    std::vector<BaseAttrItem> BaseAttrList;
    int32_t ItemID = 0;
    RowRef<Items::ItemCfg> ItemID_Ref;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("Type", Type);
        v("SkillItemList", SkillItemList);
        v("BaseAttrList", BaseAttrList);
        v.Ref("ItemID", ItemID, ItemID_Ref, "Items.Item");
    }
};

struct CheatsUpLevelCfg final : Record<CheatsUpLevelCfg> {
    static constexpr std::string_view TypeName = "Cheats.CheatsUpLevelCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Level = 0;
    float LiftPercent = 0; // a fraction: base attributes count (1 + LiftPercent) times
    item::Simple ComsumGoldN;
    item::Simple ComsumGoldR;
    item::Simple ComsumGoldSR;
    item::Simple ComsumGoldSSR;

    // The cost of the next level for a manual of that item quality; id 0 and count 0 above SSR.
    item::Simple CostFor(TypeQuality q) const;

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("LiftPercent", LiftPercent);
        v("ComsumGoldN", ComsumGoldN);
        v("ComsumGoldR", ComsumGoldR);
        v("ComsumGoldSR", ComsumGoldSR);
        v("ComsumGoldSSR", ComsumGoldSSR);
    }
};

class CheatsAttr final : public MapTable<CheatsAttr, CheatsAttrCfg, &CheatsAttrCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "Cheats.CheatsAttr";
    using MapTable::MapTable;
};

class CheatsUpLevel final : public MapTable<CheatsUpLevel, CheatsUpLevelCfg, &CheatsUpLevelCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "Cheats.CheatsUpLevel";
    using MapTable::MapTable;

    // The highest level is the row count.
    bool IsTopLevel(int32_t level) const { return level >= static_cast<int32_t>(DataList().size()); }
    // Owned, at least `level` books, below the top and the item cost affordable.
    bool ReadyToLevelUp(bool owned, int64_t books, int32_t level, bool costAffordable) const {
        return owned && books >= level && !IsTopLevel(level) && costAffordable;
    }
};

// A manual skill counts when its manual is owned at the unlock level or above, and is the manual
// in use or the skill also works for manuals not in use.
inline bool SkillActive(bool owned, int32_t manualLevel, const SkillItem& item, bool inUse,
                        bool worksUnused) {
    return owned && manualLevel >= item.UnlockLevel && (inUse || worksUnused);
}

// A base attribute's amount: Value × (1 + lift of the level) × (1 + the rank's lift), and for a
// manual not in use × the rank's share for such manuals.
double BaseAttrAmount(float value, float levelLift, float rankUseLift, bool inUse, float rankNotUseShare);

} // namespace Cheats

template <class R> void RegisterCheatsTables(R& r) {
    r.Add(&Tables::CheatsAttr);
    r.Add(&Tables::CheatSkill);
    r.Add(&Tables::CheatsUpLevel);
}

} // namespace cfg
