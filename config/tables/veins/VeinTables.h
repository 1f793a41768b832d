#pragma once
// Meridians: per-quality attribute ranges and secondary odds, the meridian level ladder, the
// public-region levels with their quality weights, the meridians themselves and the kind names.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/records/Rewards.h"
#include "config/records/Role.h"
#include "config/tables/Rules.h"
#include "config/tables/attrs/AttrTables.h"

namespace cfg {

enum class VeinType : int32_t { DuM = 1, ReM, CM, DaM, YaWM, YiWM, YaQM, YiQM };
inline constexpr EnumMember<VeinType> kVeinTypeMembers[] = {
    {VeinType::DuM, "DuM"},   {VeinType::ReM, "ReM"},   {VeinType::CM, "CM"},     {VeinType::DaM, "DaM"},
    {VeinType::YaWM, "YaWM"}, {VeinType::YiWM, "YiWM"}, {VeinType::YaQM, "YaQM"}, {VeinType::YiQM, "YiQM"}};
constexpr std::span<const EnumMember<VeinType>> EnumMembers(VeinType) {
    return kVeinTypeMembers;
}

enum class VeinQuality : int32_t { FP = 0, XP, ZhP, ShP, JiP, JueP, LP, WM, ZZ };
inline constexpr EnumMember<VeinQuality> kVeinQualityMembers[] = {
    {VeinQuality::FP, "FP"},   {VeinQuality::XP, "XP"},   {VeinQuality::ZhP, "ZhP"},
    {VeinQuality::ShP, "ShP"}, {VeinQuality::JiP, "JiP"}, {VeinQuality::JueP, "JueP"},
    {VeinQuality::LP, "LP"},   {VeinQuality::WM, "WM"},   {VeinQuality::ZZ, "ZZ"}};
constexpr std::span<const EnumMember<VeinQuality>> EnumMembers(VeinQuality) {
    return kVeinQualityMembers;
}

// The secondary attribute types a punch draws from, uniformly, repeats allowed.
inline constexpr Role::AttrType kVeinSecondaryPool[] = {
    Role::AttrType::Dodge,      Role::AttrType::AddHurtReductionP,
    Role::AttrType::MoveSpeedP, Role::AttrType::AddRangeAttackHurtP,
    Role::AttrType::CritRate,   Role::AttrType::CritHurtP,
    Role::AttrType::AttSpeedP};

struct VeinQualityTypeCfg final : Record<VeinQualityTypeCfg> {
    // The row has a field of that name, so the id is spelled out.
    static constexpr int32_t TypeId = HashTypeName("VeinQualityTypeCfg");

    cfg::VeinQuality VeinQuality = cfg::VeinQuality::FP;
    std::string TypeName;
    std::string TypeName_l10n_key;
    std::string ColorStr;
    std::vector<AttrTypeRange> AttrTypeRangeList; // secondary values, first entry of a type
    std::vector<AttrTypeRange> BaseAttrTypeRange; // one main attribute per entry
    float Rate1 = 0;                              // weights of one, two, three secondaries
    float Rate2 = 0;
    float Rate3 = 0;
    item::Simple DecomposeGetRes;

    // The range of a secondary attribute of that type, or null (its value is then 0).
    const AttrTypeRange* SecondaryRange(Role::AttrType type) const;
    // How many secondaries a punch rolls, 1 to 3, from a draw in [0, Rate1 + Rate2 + Rate3].
    int32_t SecondaryCount(float draw) const;

    template <class V> void Fields(V& v) {
        v("VeinQuality", VeinQuality);
        v.Text("TypeName", TypeName, TypeName_l10n_key);
        v("ColorStr", ColorStr);
        v("AttrTypeRangeList", AttrTypeRangeList);
        v("BaseAttrTypeRange", BaseAttrTypeRange);
        v("Rate1", Rate1);
        v("Rate2", Rate2);
        v("Rate3", Rate3);
        v("DecomposeGetRes", DecomposeGetRes);
    }
};

struct VeinLevelCfg final : Record<VeinLevelCfg> {
    static constexpr std::string_view TypeName = "VeinLevelCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int16_t Level = 0;
    int32_t NeedExpValue = 0; // total experience to pass this level

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("NeedExpValue", NeedExpValue);
    }
};

struct PubicRegionLevelCfg final : Record<PubicRegionLevelCfg> {
    static constexpr std::string_view TypeName = "PubicRegionLevelCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int16_t Level = 0;
    int32_t NeedPunchHoleNum = 0;
    item::Simple UpLevelConsumRes;
    int16_t UpLevelNeedTime = 0;
    std::vector<int32_t> VeinGainProList; // weight of VeinQuality i

    // The quality index a punch draws: r in [1, sum] picks the entry it falls in; -1 when the
    // weights hold nothing to draw.
    int32_t DrawQuality(const RollInt& roll) const;

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("NeedPunchHoleNum", NeedPunchHoleNum);
        v("UpLevelConsumRes", UpLevelConsumRes);
        v("UpLevelNeedTime", UpLevelNeedTime);
        v("VeinGainProList", VeinGainProList);
    }
};

struct VeinCfg final : Record<VeinCfg> {
    static constexpr std::string_view TypeName = "VeinCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    int32_t VeinType = 0;    // a cfg::VeinType value
    int32_t VeinQuality = 0; // a cfg::VeinQuality value
    std::string Icon;
    std::string AltasName;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("VeinType", VeinType);
        v("VeinQuality", VeinQuality);
        v("Icon", Icon);
        v("AltasName", AltasName);
    }
};

struct VeinTypeNameCfg final : Record<VeinTypeNameCfg> {
    // The row has a field of that name, so the id is spelled out.
    static constexpr int32_t TypeId = HashTypeName("VeinTypeNameCfg");

    cfg::VeinType VeinType = cfg::VeinType::DuM;
    std::string TypeName;
    std::string TypeName_l10n_key;

    template <class V> void Fields(V& v) {
        v("VeinType", VeinType);
        v.Text("TypeName", TypeName, TypeName_l10n_key);
    }
};

class VeinQualityType final
    : public MapTable<VeinQualityType, VeinQualityTypeCfg, &VeinQualityTypeCfg::VeinQuality> {
public:
    static constexpr std::string_view RegistryName = "VeinQualityType";
    using MapTable::MapTable;
};

class VeinLevel final : public MapTable<VeinLevel, VeinLevelCfg, &VeinLevelCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "VeinLevel";
    using MapTable::MapTable;

    // From 1, one up for every row passed in file order; the walk stops at the last row or at the
    // first row whose threshold is above the experience.
    int32_t LevelFor(int64_t totalExp) const;
};

class PubicRegionLevel final
    : public MapTable<PubicRegionLevel, PubicRegionLevelCfg, &PubicRegionLevelCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "PubicRegionLevel";
    using MapTable::MapTable;
};

class Vein final : public MapTable<Vein, VeinCfg, &VeinCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "Vein";
    using MapTable::MapTable;

    // The meridians of a quality, in file order: the pool a punch draws from.
    std::vector<const VeinCfg*> OfQuality(int32_t quality) const;
};

class VeinTypeName final : public MapTable<VeinTypeName, VeinTypeNameCfg, &VeinTypeNameCfg::VeinType> {
public:
    static constexpr std::string_view RegistryName = "VeinTypeName";
    using MapTable::MapTable;
};

template <class R> void RegisterVeinTables(R& r) {
    r.Add(&Tables::VeinQualityType);
    r.Add(&Tables::VeinLevel);
    r.Add(&Tables::PubicRegionLevel);
    r.Add(&Tables::Vein);
    r.Add(&Tables::VeinTypeName);
}

} // namespace cfg
