#pragma once
// Artifacts: the artifact rows, the price of each intensify level, the price and cap of each star
// and of each quench level, and the chapters that open the slots.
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
#include "config/tables/skills/SkillTables.h"

namespace cfg::Artifacts {

// Items below UR pay the first cost column, UR and above the second.
constexpr bool PaysURColumn(TypeQuality itemQuality) {
    return itemQuality >= TypeQuality::UR;
}

struct ArtifactIntensifyCfg;

struct ArtifactCfg final : Record<ArtifactCfg> {
    static constexpr std::string_view TypeName = "Artifacts.ArtifactCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0; // equals ItemID
    Role::AddAttr BaseAttr;
    int32_t IntensifyAddAttrPercent = 0; // percent of BaseAttr.Value per intensify level
    std::string BaseAttrDesc;
    std::string BaseAttrDesc_l10n_key;
    int32_t SkillPriority = 0;    // higher first among dressed artifacts
    std::vector<int32_t> SkillID; // the battle skill by star
    std::vector<RowRef<BattleSkillCfg>> SkillID_Ref;
    std::string SkillDesc;
    std::string SkillDesc_l10n_key;
    std::vector<std::string> SkillDescNumList;
    std::string AnimationAsset;
    int32_t ItemID = 0;
    RowRef<Items::ItemCfg> ItemID_Ref;

    // The battle skill at a star: entry star − 1, 0 outside the list.
    int32_t SkillAt(int32_t star) const;
    // BaseAttr.Value × (1 + IntensifyAddAttrPercent × level / 100).
    double AttrValueAt(int32_t level) const;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("BaseAttr", BaseAttr);
        v("IntensifyAddAttrPercent", IntensifyAddAttrPercent);
        v.Text("BaseAttrDesc", BaseAttrDesc, BaseAttrDesc_l10n_key);
        v("SkillPriority", SkillPriority);
        v.Ref("SkillID", SkillID, SkillID_Ref, "BattleSkill");
        v.Text("SkillDesc", SkillDesc, SkillDesc_l10n_key);
        v("SkillDescNumList", SkillDescNumList);
        v("AnimationAsset", AnimationAsset);
        v.Ref("ItemID", ItemID, ItemID_Ref, "Items.Item");
    }
};

struct ArtifactIntensifyCfg final : Record<ArtifactIntensifyCfg> {
    static constexpr std::string_view TypeName = "Artifacts.ArtifactIntensifyCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Level = 0; // the price of the step from Level − 1
    std::vector<item::Simple> IntensifyCost;
    std::vector<item::Simple> IntensifyCostUR;

    const std::vector<item::Simple>& CostFor(TypeQuality itemQuality) const {
        return PaysURColumn(itemQuality) ? IntensifyCostUR : IntensifyCost;
    }

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("IntensifyCost", IntensifyCost);
        v("IntensifyCostUR", IntensifyCostUR);
    }
};

// The star and quench rows share their form; only the key's name differs.
struct ArtifactPromoteStarCfg final : Record<ArtifactPromoteStarCfg> {
    static constexpr std::string_view TypeName = "Artifacts.ArtifactPromoteStarCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Star = 0;
    item::Simple Cost;
    item::Simple ComsumGoldUR;
    int32_t CostOrigin = 0; // spare copies the rise consumes
    int32_t IntensifyUplimit = 0;
    RowRef<ArtifactIntensifyCfg> IntensifyUplimit_Ref;

    const item::Simple& CostFor(TypeQuality itemQuality) const {
        return PaysURColumn(itemQuality) ? ComsumGoldUR : Cost;
    }

    template <class V> void Fields(V& v) {
        v("Star", Star);
        v("Cost", Cost);
        v("ComsumGoldUR", ComsumGoldUR);
        v("CostOrigin", CostOrigin);
        v.Ref("IntensifyUplimit", IntensifyUplimit, IntensifyUplimit_Ref, "Artifacts.ArtifactIntensify");
    }
};

struct ArtifactQuenChingCfg final : Record<ArtifactQuenChingCfg> {
    static constexpr std::string_view TypeName = "Artifacts.ArtifactQuenChingCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t UpLevel = 0;
    item::Simple Cost;
    item::Simple ComsumGoldUR;
    int32_t CostOrigin = 0;
    int32_t IntensifyUplimit = 0;
    RowRef<ArtifactIntensifyCfg> IntensifyUplimit_Ref;

    const item::Simple& CostFor(TypeQuality itemQuality) const {
        return PaysURColumn(itemQuality) ? ComsumGoldUR : Cost;
    }

    template <class V> void Fields(V& v) {
        v("UpLevel", UpLevel);
        v("Cost", Cost);
        v("ComsumGoldUR", ComsumGoldUR);
        v("CostOrigin", CostOrigin);
        v.Ref("IntensifyUplimit", IntensifyUplimit, IntensifyUplimit_Ref, "Artifacts.ArtifactIntensify");
    }
};

struct UnlockArtifactSlotCfg final : Record<UnlockArtifactSlotCfg> {
    static constexpr std::string_view TypeName = "Artifacts.UnlockArtifactSlotCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Num = 0; // the slot's position, from 1
    int32_t UnlockChapter = 0;

    template <class V> void Fields(V& v) {
        v("Num", Num);
        v("UnlockChapter", UnlockChapter);
    }
};

class Artifact final : public MapTable<Artifact, ArtifactCfg, &ArtifactCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "Artifacts.Artifact";
    using MapTable::MapTable;
};

class ArtifactIntensify final
    : public MapTable<ArtifactIntensify, ArtifactIntensifyCfg, &ArtifactIntensifyCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "Artifacts.ArtifactIntensify";
    using MapTable::MapTable;
};

class ArtifactPromoteStar final
    : public MapTable<ArtifactPromoteStar, ArtifactPromoteStarCfg, &ArtifactPromoteStarCfg::Star> {
public:
    static constexpr std::string_view RegistryName = "Artifacts.ArtifactPromoteStar";
    using MapTable::MapTable;

    // The highest star is the row count.
    bool IsFullStar(int32_t star) const { return star >= static_cast<int32_t>(DataList().size()); }
};

class ArtifactQuenChing final
    : public MapTable<ArtifactQuenChing, ArtifactQuenChingCfg, &ArtifactQuenChingCfg::UpLevel> {
public:
    static constexpr std::string_view RegistryName = "Artifacts.ArtifactQuenChing";
    using MapTable::MapTable;

    bool IsFullQuenChing(int32_t level) const { return level >= static_cast<int32_t>(DataList().size()); }
};

class UnlockArtifactSlot final
    : public MapTable<UnlockArtifactSlot, UnlockArtifactSlotCfg, &UnlockArtifactSlotCfg::Num> {
public:
    static constexpr std::string_view RegistryName = "Artifacts.UnlockArtifactSlot";
    using MapTable::MapTable;

    // The unlocked count after a walk from the row at position `unlocked`: each row whose chapter
    // is at most highestChapter − 1 unlocks up to its Num; the first row not reached ends it.
    int32_t UnlockedSlots(int32_t unlocked, int32_t highestChapter) const;
};

// The intensify cap of an artifact: its quench row's while quenched, else its star row's; an
// artifact not owned has the star-1 cap. 0 when the row is missing.
int32_t IntensifyCap(const ArtifactPromoteStar& stars, const ArtifactQuenChing& quench, bool owned,
                     int32_t star, int32_t quenchLevel);

} // namespace cfg::Artifacts

namespace cfg {

template <class R> void RegisterArtifactTables(R& r) {
    r.Add(&Tables::Artifact);
    r.Add(&Tables::ArtifactIntensify);
    r.Add(&Tables::ArtifactPromoteStar);
    r.Add(&Tables::UnlockArtifactSlot);
    r.Add(&Tables::ArtifactQuenChing);
}

} // namespace cfg
