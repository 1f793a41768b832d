/*
 * Describes the hero rows and the keyed tables that hold them. Each row struct lists its fields
 * once in a Fields template, and a visitor passed to it receives the name and the member, so one
 * listing serves different visitors. Ids that point at other tables travel with a reference slot
 * and the target table's registry name. Small lookups on the rows and tables turn a star, count,
 * quality or experience into an entry. RegisterHeroTables hands the tables to a registry or an
 * importer, so a new table has to be added there too.
 */
#pragma once
// The heroes and what sits beside them: bonds and careers, star multipliers, level-up costs and
// growth, passive skills, quality visuals, line-up recommendations, skins, skin levels and portrait
// frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/records/Enums.h"
#include "config/records/Rewards.h"
#include "config/records/Role.h"
#include "config/tables/gens/GenTables.h"
#include "config/tables/skills/SkillTables.h"

namespace cfg {

// The values start at 1, so a zero-initialised number matches no member.
enum class SexType : int32_t { Male = 1, Female = 2 };
// Pairs values with their names by hand; a new enumerator stays out of EnumMembers until it gets
// an entry here as well.
inline constexpr EnumMember<SexType> kSexTypeMembers[] = {{SexType::Male, "Male"},
                                                          {SexType::Female, "Female"}};
// The unnamed argument only selects the overload by its type; its value is ignored. The span
// points at the constant array above, so it stays valid for the whole run.
constexpr std::span<const EnumMember<SexType>> EnumMembers(SexType) {
    return kSexTypeMembers;
}

// Tells career bonds from role bonds within the one Fetters table, since heroes refer to both
// kinds by ids of that table.
enum class FetterType : int32_t { CareerFetter = 1, RoleFetter = 2 };
inline constexpr EnumMember<FetterType> kFetterTypeMembers[] = {{FetterType::CareerFetter, "CareerFetter"},
                                                                {FetterType::RoleFetter, "RoleFetter"}};
constexpr std::span<const EnumMember<FetterType>> EnumMembers(FetterType) {
    return kFetterTypeMembers;
}

// Decides how many UIRes entries a skin needs before it has a picture: one for SpriteHead, two for
// SkeletonHeadTail.
enum class SkinType : int32_t { SpriteHead = 1, SkeletonHeadTail = 2 };
inline constexpr EnumMember<SkinType> kSkinTypeMembers[] = {{SkinType::SpriteHead, "SpriteHead"},
                                                            {SkinType::SkeletonHeadTail, "SkeletonHeadTail"}};
constexpr std::span<const EnumMember<SkinType>> EnumMembers(SkinType) {
    return kSkinTypeMembers;
}

namespace Heros {

// HeroCfg holds references to these rows before they are defined, and FettersCfg and
// HeroPassiveSkillCfg follow further down.
struct HeroPassiveSkillCfg;
struct FettersCfg;

// One hero, keyed by ID in the Hero table. The skill, bond and item ids are plain numbers, with a
// matching _Ref member beside them for the row meant. The lookups below read the number lists
// only, so they work without the references.
struct HeroCfg final : Record<HeroCfg> {
    static constexpr std::string_view TypeName = "Heros.HeroCfg";
    // Derived from TypeName at compile time, so renaming the type string changes the id too.
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0; // equals ItemID
    std::string ResName;
    float SkillCoolTime = 0;
    // With entries 101, 102, 103, star 2 gives 102 and star 4 gives 0.
    std::vector<int32_t> SkillList; // the battle skill by star
    std::vector<RowRef<BattleSkillCfg>> SkillList_Ref;
    std::vector<int32_t> PassiveSkillList;
    std::vector<RowRef<HeroPassiveSkillCfg>> PassiveSkillList_Ref;
    SexType Sex = SexType::Male;
    TypeQuality HeroRank = TypeQuality::N;
    // HoldsFetter searches this list and Careers alike, so a bond id in either one counts, and an
    // id in both still gives a single yes.
    std::vector<int32_t> HeroFetter; // role bonds
    std::vector<RowRef<FettersCfg>> HeroFetter_Ref;
    std::vector<int32_t> Careers;
    std::vector<RowRef<FettersCfg>> Careers_Ref;
    std::string SkilEffect;
    std::string SkilEffect_l10n_key;
    float AttackSpeed = 0;
    int32_t BaseAttack = 0;
    int32_t BaseDef = 0;
    int32_t BaseHP = 0;
    std::string ThreeStarEffect;
    std::string ThreeStarEffect_l10n_key;
    float ShadowOffset = 0;
    int32_t ItemID = 0;
    RowRef<Items::ItemCfg> ItemID_Ref;

    // The battle skill at a star: entry star − 1, 0 below star 1 or beyond the list.
    int32_t SkillAt(int32_t star) const;
    // Whether the hero counts toward a bond: among its careers, or its role bonds.
    bool HoldsFetter(int32_t fetterId) const;

    // The strings are the names the visitor sees, separate from the C++ member names. Renaming a
    // member leaves them alone; changing a string changes the name under which the value is
    // visited.
    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("ResName", ResName);
        v("SkillCoolTime", SkillCoolTime);
        v.Ref("SkillList", SkillList, SkillList_Ref, "BattleSkill");
        // The last argument is the registry name of the target table, here the same text as
        // HeroPassiveSkill::RegistryName; the two have to change together.
        v.Ref("PassiveSkillList", PassiveSkillList, PassiveSkillList_Ref, "Heros.HeroPassiveSkill");
        v("Sex", Sex);
        v("HeroRank", HeroRank);
        v.Ref("HeroFetter", HeroFetter, HeroFetter_Ref, "Heros.Fetters");
        // Careers and role bonds both point into Heros.Fetters; the row's Type separates them, not
        // the table.
        v.Ref("Careers", Careers, Careers_Ref, "Heros.Fetters");
        // Text hands over the string together with the member for its localisation key, so the key
        // has no entry of its own in this list.
        v.Text("SkilEffect", SkilEffect, SkilEffect_l10n_key);
        v("AttackSpeed", AttackSpeed);
        v("BaseAttack", BaseAttack);
        v("BaseDef", BaseDef);
        v("BaseHP", BaseHP);
        v.Text("ThreeStarEffect", ThreeStarEffect, ThreeStarEffect_l10n_key);
        v("ShadowOffset", ShadowOffset);
        v.Ref("ItemID", ItemID, ItemID_Ref, "Items.Item");
    }
};

// A bond and its levels. LevelFor turns a hero count into a level and SkillAt turns that level
// into a skill, so FettersInvokeNum and Skills run in parallel. With counts 2, 4 and skills 501,
// 502, three heroes reach level 1 and skill 501, while one hero stays at level 0 and gets skill 0.
struct FettersCfg final : Record<FettersCfg> {
    static constexpr std::string_view TypeName = "Heros.FettersCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    std::string CareerName;
    std::string CareerName_l10n_key;
    FetterType Type = FetterType::CareerFetter;
    // The order matters: LevelFor stops at the first count that is too high. Counts 4, 2 would
    // give 3 heroes level 0, although the second entry is within reach.
    std::vector<int32_t> FettersInvokeNum; // ascending hero counts that open the levels
    // A list shorter than FettersInvokeNum leaves the upper levels without a skill, since SkillAt
    // gives 0 past its end.
    std::vector<int32_t> Skills;           // the battle skill per level
    std::vector<RowRef<BattleSkillCfg>> Skills_Ref;
    std::string Dec;
    std::string Dec_l10n_key;
    std::vector<std::vector<std::string>> DecNum;
    std::string AltasName;
    std::string Icon;
    std::string LockIcon;
    // A single skill kept apart from the per-level list; SkillAt does not return it.
    int32_t KungFuSkill = 0;
    RowRef<BattleSkillCfg> KungFuSkill_Ref;

    // The bond's level for a number of heroes holding it: the leading entries at most that number.
    int32_t LevelFor(int32_t heroCount) const;
    // The skill of a level from 1; 0 at level 0 or beyond the list.
    int32_t SkillAt(int32_t level) const;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v.Text("CareerName", CareerName, CareerName_l10n_key);
        v("Type", Type);
        v("FettersInvokeNum", FettersInvokeNum);
        v.Ref("Skills", Skills, Skills_Ref, "BattleSkill");
        v.Text("Dec", Dec, Dec_l10n_key);
        v("DecNum", DecNum);
        v("AltasName", AltasName);
        v("Icon", Icon);
        v("LockIcon", LockIcon);
        v.Ref("KungFuSkill", KungFuSkill, KungFuSkill_Ref, "BattleSkill");
    }
};

// The stat multipliers of one star level. The neutral value is 1 and not the default 0: a
// multiplier of 1.5 turns an attack of 200 into 300, while 0 would leave nothing.
struct AttrEffectCfg final : Record<AttrEffectCfg> {
    static constexpr std::string_view TypeName = "Heros.AttrEffectCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Star = 0;
    float AttackPercent = 0; // multipliers used as they stand
    float DefPercent = 0;
    float HpPercent = 0;

    template <class V> void Fields(V& v) {
        v("Star", Star);
        v("AttackPercent", AttackPercent);
        v("DefPercent", DefPercent);
        v("HpPercent", HpPercent);
    }
};

// One level's prices, with a column per quality from N to SSR. CostFor returns a pointer to the
// column inside this row, so it must not outlive the row, and callers have to check it for null
// before reading a price.
struct HeroUpgradeCostCfg final : Record<HeroUpgradeCostCfg> {
    static constexpr std::string_view TypeName = "Heros.HeroUpgradeCostCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Level = 0; // the price of the next level
    item::Simple QualityNCost;
    item::Simple QualityRCost;
    item::Simple QualitySRCost;
    item::Simple QualitySSRCost;

    // The column of an item quality; null above SSR, which has no price.
    const item::Simple* CostFor(TypeQuality quality) const;

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("QualityNCost", QualityNCost);
        v("QualityRCost", QualityRCost);
        v("QualitySRCost", QualitySRCost);
        v("QualitySSRCost", QualitySSRCost);
    }
};

struct UpgradeGrowingRateCfg final : Record<UpgradeGrowingRateCfg> {
    static constexpr std::string_view TypeName = "Heros.UpgradeGrowingRateCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    TypeQuality Quality = TypeQuality::N;
    // A rate of 0.1 at level 5 gives × 1.5. The growth is linear on the base value and does not
    // compound from level to level.
    float GrowingRate = 0; // per level: × (1 + GrowingRate × level)

    template <class V> void Fields(V& v) {
        v("Quality", Quality);
        v("GrowingRate", GrowingRate);
    }
};

// A passive skill that a hero lists by id in PassiveSkillList.
struct HeroPassiveSkillCfg final : Record<HeroPassiveSkillCfg> {
    static constexpr std::string_view TypeName = "Heros.HeroPassiveSkillCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    int32_t UnlockCondition = 0; // the hero level from which it works
    Role::AddAttr EffectAttr;
    // Visited as a plain string and not through Text, so it carries no localisation key.
    std::string Desc; // replaced at start by the description made from EffectAttr

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("UnlockCondition", UnlockCondition);
        v("EffectAttr", EffectAttr);
        v("Desc", Desc);
    }
};

// The member pointer in the base's arguments makes ID the key of a row. The tables below follow
// the same pattern, with the inherited constructors and a registry name that references use to
// find them.
class Hero final : public MapTable<Hero, HeroCfg, &HeroCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "Heros.Hero";
    using MapTable::MapTable;
};
class Fetters final : public MapTable<Fetters, FettersCfg, &FettersCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "Heros.Fetters";
    using MapTable::MapTable;
};
// Keyed by star, so a lookup takes the star itself and not a position in the list.
class AttrEffect final : public MapTable<AttrEffect, AttrEffectCfg, &AttrEffectCfg::Star> {
public:
    static constexpr std::string_view RegistryName = "Heros.AttrEffect";
    using MapTable::MapTable;
};
// Keyed by level. MaxLevel counts rows and does not read their Level, so it matches the highest
// level only while the levels run from 1 without gaps: rows 1 to 60 give 60. An empty table gives
// 0.
class HeroUpgradeCost final
    : public MapTable<HeroUpgradeCost, HeroUpgradeCostCfg, &HeroUpgradeCostCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "Heros.HeroUpgradeCost";
    using MapTable::MapTable;
    // The highest hero level: the row count.
    int32_t MaxLevel() const { return static_cast<int32_t>(DataList().size()); }
};
// Keyed by quality, so heroes of the same quality share one growth rate.
class UpgradeGrowingRate final
    : public MapTable<UpgradeGrowingRate, UpgradeGrowingRateCfg, &UpgradeGrowingRateCfg::Quality> {
public:
    static constexpr std::string_view RegistryName = "Heros.UpgradeGrowingRate";
    using MapTable::MapTable;
};
class HeroPassiveSkill final
    : public MapTable<HeroPassiveSkill, HeroPassiveSkillCfg, &HeroPassiveSkillCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "Heros.HeroPassiveSkill";
    using MapTable::MapTable;
};

} // namespace Heros

// The visuals of one quality as strings: picture keys, a name and a colour.
struct RankToResCfg final : Record<RankToResCfg> {
    static constexpr std::string_view TypeName = "RankToResCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    TypeQuality Rank = TypeQuality::N;
    std::string RankKey;
    std::string RankBgKey;
    std::string RankButtomKey;
    std::string CubeBgKye; // the square cell background in the atlas "Icon"
    std::string HeroBuKey;
    std::string RankUpgrade;
    std::string QualityName;
    std::string QualityColor;

    template <class V> void Fields(V& v) {
        v("Rank", Rank);
        v("RankKey", RankKey);
        v("RankBgKey", RankBgKey);
        v("RankButtomKey", RankButtomKey);
        // The spelling of this string is the field name a visitor sees, so correcting it here
        // alone would no longer match data written with the old one.
        v("CubeBgKye", CubeBgKye);
        v("HeroBuKey", HeroBuKey);
        v("RankUpgrade", RankUpgrade);
        v("QualityName", QualityName);
        v("QualityColor", QualityColor);
    }
};

struct HeroRefreshProbabilityCfg final : Record<HeroRefreshProbabilityCfg> {
    static constexpr std::string_view TypeName = "HeroRefreshProbabilityCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Level = 0;
    // Read as a plain list; neither its length nor its sum is checked in this row.
    std::vector<int32_t> RankProbability;

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("RankProbability", RankProbability);
    }
};

// A recommended line-up: heroes and gems by id, with a translated name and description and an icon
// in an atlas.
struct GenreRecommendCfg final : Record<GenreRecommendCfg> {
    static constexpr std::string_view TypeName = "GenreRecommendCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Name;
    std::string Name_l10n_key;
    std::string Desc;
    std::string Desc_l10n_key;
    std::vector<int32_t> Heros;
    // The member Heros above does not hide the namespace here, because a name before :: is looked
    // up among namespaces and types only.
    std::vector<RowRef<Heros::HeroCfg>> Heros_Ref;
    std::vector<int32_t> Gems;
    std::vector<RowRef<GenItemCfg>> Gems_Ref;
    std::string GenreAtlas;
    std::string GenreIcon;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Text("Name", Name, Name_l10n_key);
        v.Text("Desc", Desc, Desc_l10n_key);
        v.Ref("Heros", Heros, Heros_Ref, "Heros.Hero");
        v.Ref("Gems", Gems, Gems_Ref, "GenConfig");
        v("GenreAtlas", GenreAtlas);
        v("GenreIcon", GenreIcon);
    }
};

class RankToRes final : public MapTable<RankToRes, RankToResCfg, &RankToResCfg::Rank> {
public:
    static constexpr std::string_view RegistryName = "RankToRes";
    using MapTable::MapTable;
};
class HeroRefreshProbability final
    : public MapTable<HeroRefreshProbability, HeroRefreshProbabilityCfg, &HeroRefreshProbabilityCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "HeroRefreshProbability";
    using MapTable::MapTable;
};
class GenreRecommend final : public MapTable<GenreRecommend, GenreRecommendCfg, &GenreRecommendCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "GenreRecommend";
    using MapTable::MapTable;
};

namespace Individuation {

// A skin's pictures, battle templates, animations and spacing. The lists may be shorter than
// expected, so the helpers test the size before they rely on an entry; code that indexes the lists
// directly has to do the same.
struct SkinCfg final : Record<SkinCfg> {
    static constexpr std::string_view TypeName = "Individuation.SkinCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0; // equals ItemID
    int32_t Exp = 0;
    SkinType Type = SkinType::SpriteHead;
    // A SpriteHead skin shows with one entry; a SkeletonHeadTail skin with one entry still counts
    // as having no picture.
    std::vector<std::string> UIRes;
    std::vector<float> UIResXOffsets;
    std::vector<std::string> Templates;  // head first, then tails
    std::vector<std::string> Animations; // idle, move
    std::vector<float> Offsets;          // ahead of the leader, behind the last hero
    int32_t ItemID = 0;
    RowRef<Items::ItemCfg> ItemID_Ref;

    // Whether the interface has a picture to show: one sprite, or a head and a tail skeleton.
    bool HasUIPicture() const { return Type == SkinType::SpriteHead ? !UIRes.empty() : UIRes.size() >= 2; }
    // The distance of the head (entry 0) or the tails (entry 1); 0 when missing.
    float HeadOffset() const { return Offsets.empty() ? 0 : Offsets[0]; }
    // Needs two entries: with only 0.8 in the list, HeadOffset gives 0.8 and this gives 0.
    float TailOffset() const { return Offsets.size() < 2 ? 0 : Offsets[1]; }
    // Battle objects get idle and move names only from two or more entries.
    bool HasBattleAnimations() const { return Animations.size() >= 2; }

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Exp", Exp);
        v("Type", Type);
        v("UIRes", UIRes);
        v("UIResXOffsets", UIResXOffsets);
        v("Templates", Templates);
        v("Animations", Animations);
        v("Offsets", Offsets);
        v.Ref("ItemID", ItemID, ItemID_Ref, "Items.Item");
    }
};

struct SkinLevelCfg final : Record<SkinLevelCfg> {
    static constexpr std::string_view TypeName = "Individuation.SkinLevelCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Level = 0;
    // A running total, compared with the whole summed experience and not with the step from the
    // previous level.
    int32_t Exp = 0;
    // Whole numbers, so 5 stands for 5 percent, unlike the star multipliers in AttrEffectCfg.
    int32_t Attack = 0; // percent bonuses of all heroes
    int32_t Def = 0;
    int32_t Hp = 0;

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("Exp", Exp);
        v("Attack", Attack);
        v("Def", Def);
        v("Hp", Hp);
    }
};

// The portrait frame of one quality: an atlas and the icon within it.
struct HeadPortraitCfg final : Record<HeadPortraitCfg> {
    static constexpr std::string_view TypeName = "Individuation.HeadPortraitCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    TypeQuality Quality = TypeQuality::N;
    std::string AtlasName;
    std::string Icon;

    template <class V> void Fields(V& v) {
        v("Quality", Quality);
        v("AtlasName", AtlasName);
        v("Icon", Icon);
    }
};

class HeadPortrait final : public MapTable<HeadPortrait, HeadPortraitCfg, &HeadPortraitCfg::Quality> {
public:
    static constexpr std::string_view RegistryName = "Individuation.HeadPortrait";
    using MapTable::MapTable;
};
class Skin final : public MapTable<Skin, SkinCfg, &SkinCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "Individuation.Skin";
    using MapTable::MapTable;
};
// The rows need ascending Exp, since LevelFor ends at the first threshold not reached and ignores
// whatever follows.
class SkinLevel final : public MapTable<SkinLevel, SkinLevelCfg, &SkinLevelCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "Individuation.SkinLevel";
    using MapTable::MapTable;

    // The collection level of summed experience: the Level of the last row, in file order, whose
    // Exp is reached, stopping at the first that is not; 0 when the first is not.
    int32_t LevelFor(int64_t exp) const;
    // Takes levels as counted from 0, so 11 rows put the cap at level 10. The cast comes before
    // the subtraction, so an empty table gives -1 rather than wrapping around, and level 0 already
    // counts as capped.
    bool IsAtCap(int32_t level) const { return level >= static_cast<int32_t>(DataList().size()) - 1; }
};

} // namespace Individuation

// Runs with TableRegistry and with the JSON importer, so both see the same set of tables. The
// order does not follow the references between tables: Hero comes before HeroPassiveSkill,
// although its rows refer to it.
template <class R> void RegisterHeroTables(R& r) {
    r.Add(&Tables::Fetters);
    r.Add(&Tables::Hero);
    r.Add(&Tables::AttrEffect);
    r.Add(&Tables::HeroUpgradeCost);
    r.Add(&Tables::UpgradeGrowingRate);
    r.Add(&Tables::HeroPassiveSkill);
    r.Add(&Tables::RankToRes);
    r.Add(&Tables::HeroRefreshProbability);
    r.Add(&Tables::HeadPortrait);
    r.Add(&Tables::Skin);
    r.Add(&Tables::SkinLevel);
    r.Add(&Tables::GenreRecommend);
}

} // namespace cfg
