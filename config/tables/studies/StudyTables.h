#pragma once
// Martial studies: the books, the slots a career opens, the study tiers with the per-quality looks
// and gains, the names of the book kinds and the level-up costs.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/records/Enums.h"
#include "config/records/Rewards.h"
#include "config/records/Role.h"
#include "config/tables/Rules.h"

namespace cfg {

enum class ExcellentLearnType : int32_t { ZF = 1, NG, ZQ, HD, JF, NZ, DF, QF, QG };
inline constexpr EnumMember<ExcellentLearnType> kExcellentLearnTypeMembers[] = {
    {ExcellentLearnType::ZF, "ZF"}, {ExcellentLearnType::NG, "NG"}, {ExcellentLearnType::ZQ, "ZQ"},
    {ExcellentLearnType::HD, "HD"}, {ExcellentLearnType::JF, "JF"}, {ExcellentLearnType::NZ, "NZ"},
    {ExcellentLearnType::DF, "DF"}, {ExcellentLearnType::QF, "QF"}, {ExcellentLearnType::QG, "QG"}};
constexpr std::span<const EnumMember<ExcellentLearnType>> EnumMembers(ExcellentLearnType) {
    return kExcellentLearnTypeMembers;
}

struct ExcellentLearnCfg final : Record<ExcellentLearnCfg> {
    static constexpr std::string_view TypeName = "ExcellentLearnCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0; // expected to equal ItemID
    ExcellentLearnType Type = ExcellentLearnType::ZF;
    int32_t ItemID = 0;
    RowRef<Items::ItemCfg> ItemID_Ref;
    Role::AddAttr BaseAttr; // per book level

    // What a book of that level gives of BaseAttr.Type.
    int64_t ValueAt(int32_t level) const { return static_cast<int64_t>(BaseAttr.Value) * level; }
    // The attribute source key of the book's kind.
    std::string SourceKey() const { return "juexue" + std::string(EnumName(Type)); }

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Type", Type);
        v.Ref("ItemID", ItemID, ItemID_Ref, "Items.Item");
        v("BaseAttr", BaseAttr);
    }
};

struct ExcellentLearnColumnUnLockCfg final : Record<ExcellentLearnColumnUnLockCfg> {
    static constexpr std::string_view TypeName = "ExcellentLearnColumnUnLockCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    int32_t UnLockJYChapter = 0; // the elite chapter to pass; not read for the first slot

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("UnLockJYChapter", UnLockJYChapter);
    }
};

// Keyed both as a study tier (0, 1, ...) and as a book quality.
struct ExcellentLearnGainCfg final : Record<ExcellentLearnGainCfg> {
    static constexpr std::string_view TypeName = "ExcellentLearnGainCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    TypeQuality Type = TypeQuality::N;
    item::Simple ExpSimple;                // as quality: returned on decomposition
    item::Simple ConsumRes;                // as tier: the cost of one study
    std::optional<item::Simple> RewardRes; // as tier: granted with every study
    float UpPre = 0;                       // as tier: chance 0..1 of the next tier
    std::vector<float> RankProbability;    // as tier: weight of quality i
    std::string SkeletonRes;
    std::string SkeletonName;
    std::string QualitySkeletonRes;
    std::string QualitySkeletonName;

    // The tier after a study whose draw in [0, 1] was `draw`: one up at or below UpPre (the last
    // tier stays), else back to 0.
    int32_t NextTier(int32_t tier, float draw, int32_t tierCount) const;

    template <class V> void Fields(V& v) {
        v("Type", Type);
        v("ExpSimple", ExpSimple);
        v("ConsumRes", ConsumRes);
        v("RewardRes", RewardRes);
        v("UpPre", UpPre);
        v("RankProbability", RankProbability);
        v("SkeletonRes", SkeletonRes);
        v("SkeletonName", SkeletonName);
        v("QualitySkeletonRes", QualitySkeletonRes);
        v("QualitySkeletonName", QualitySkeletonName);
    }
};

struct ExcellentLearnTypeDesCfg final : Record<ExcellentLearnTypeDesCfg> {
    // The row has a field of that name, so the id is spelled out.
    static constexpr int32_t TypeId = HashTypeName("ExcellentLearnTypeDesCfg");

    cfg::ExcellentLearnType ExcellentLearnType = cfg::ExcellentLearnType::ZF;
    std::string TypeName;
    std::string TypeName_l10n_key;
    std::string Des;
    std::string Des_l10n_key;

    // Des with every "X" replaced by the book's value.
    std::string Describe(int64_t value) const;

    template <class V> void Fields(V& v) {
        v("ExcellentLearnType", ExcellentLearnType);
        v.Text("TypeName", TypeName, TypeName_l10n_key);
        v.Text("Des", Des, Des_l10n_key);
    }
};

struct ExcellentLearnUpLevelCfg final : Record<ExcellentLearnUpLevelCfg> {
    static constexpr std::string_view TypeName = "ExcellentLearnUpLevelCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Level = 0; // the level this row's cost leads to
    item::Simple ComsumGoldN;
    item::Simple ComsumGoldR;
    item::Simple ComsumGoldSR;
    item::Simple ComsumGoldSSR;
    item::Simple ComsumGoldUR;

    // The cost column of a book quality; null above UR.
    const item::Simple* CostFor(TypeQuality q) const;

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("ComsumGoldN", ComsumGoldN);
        v("ComsumGoldR", ComsumGoldR);
        v("ComsumGoldSR", ComsumGoldSR);
        v("ComsumGoldSSR", ComsumGoldSSR);
        v("ComsumGoldUR", ComsumGoldUR);
    }
};

class ExcellentLearn final : public MapTable<ExcellentLearn, ExcellentLearnCfg, &ExcellentLearnCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "ExcellentLearn";
    using MapTable::MapTable;

    // The book a granted item makes: the first row in file order with that item, or null.
    const ExcellentLearnCfg* ForItem(int32_t itemId) const;
    // The books a study that drew this quality chooses from, uniformly: the rows whose item has
    // it, in file order. Empty: the study gains nothing and the tier stays.
    std::vector<const ExcellentLearnCfg*> OfQuality(TypeQuality q) const;
};

class ExcellentLearnColumnUnLock final
    : public MapTable<ExcellentLearnColumnUnLock, ExcellentLearnColumnUnLockCfg,
                      &ExcellentLearnColumnUnLockCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "ExcellentLearnColumnUnLock";
    using MapTable::MapTable;

    // Open slots of a career: the first always, then each row in order while the highest passed
    // elite chapter reaches its UnLockJYChapter.
    int32_t OpenSlots(int32_t highestPassedElite) const;
};

class ExcellentLearnGain final
    : public MapTable<ExcellentLearnGain, ExcellentLearnGainCfg, &ExcellentLearnGainCfg::Type> {
public:
    static constexpr std::string_view RegistryName = "ExcellentLearnGain";
    using MapTable::MapTable;
};

class ExcellentLearnTypeDes final : public MapTable<ExcellentLearnTypeDes, ExcellentLearnTypeDesCfg,
                                                    &ExcellentLearnTypeDesCfg::ExcellentLearnType> {
public:
    static constexpr std::string_view RegistryName = "ExcellentLearnTypeDes";
    using MapTable::MapTable;
};

class ExcellentLearnUpLevel final
    : public MapTable<ExcellentLearnUpLevel, ExcellentLearnUpLevelCfg, &ExcellentLearnUpLevelCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "ExcellentLearnUpLevel";
    using MapTable::MapTable;

    // The last row's level; 0 without rows.
    int32_t MaxLevel() const;
    // A book's refund: its quality's cost on every row in file order up to the first row above
    // its level.
    std::vector<item::Simple> DecomposeRefund(TypeQuality q, int32_t level) const;
};

template <class R> void RegisterStudyTables(R& r) {
    r.Add(&Tables::ExcellentLearn);
    r.Add(&Tables::ExcellentLearnColumnUnLock);
    r.Add(&Tables::ExcellentLearnGain);
    r.Add(&Tables::ExcellentLearnTypeDes);
    r.Add(&Tables::ExcellentLearnUpLevel);
}

} // namespace cfg
