/*
 * Pairs plain row structs with table classes that find the rows by key. A row's Fields template
 * names its columns and members once, so a reader, a writer or another visitor walks the same list
 * in the same order. The table classes receive their keys as member pointers: MapTable takes one,
 * IndexedListTable takes two and offers a lookup for each. RegisterEventTables then hands the
 * matching members of Tables to a registrar, and the runtime registry and the JSON importer both
 * go through that one list.
 */
#pragma once
// The first week's events (the seven-day login and the celebration's day tasks, milestones and gift
// bags) and the activity hall's wishing box, treasure exchange and recharge rewards.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/records/Rewards.h"
#include "config/tables/shop/ShopTables.h"
#include "config/tables/tasks/TaskTables.h"

namespace cfg {

namespace SevenLogins {

// The reward of one login day; Id is the day, from 1.
struct SevenLoginCfg final : Record<SevenLoginCfg> {
    static constexpr std::string_view TypeName = "SevenLogins.SevenLoginCfg";
    // Computed from TypeName, so editing the name changes the id as well.
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Name;
    std::string Name_l10n_key;
    // Owned by the row and null until a visitor fills it. The unique_ptr also means that a row can
    // be moved but not copied.
    std::unique_ptr<item::RandomRewardItem> RewardItem;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        // Text takes the string and its localization key together, under the single column name
        // "Name".
        v.Text("Name", Name, Name_l10n_key);
        v("RewardItem", RewardItem);
    }
};

// The key is the day itself, so day 3 is looked up as 3, with no offset.
class SevenLogin final : public MapTable<SevenLogin, SevenLoginCfg, &SevenLoginCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "SevenLogins.SevenLogin";
    using MapTable::MapTable;
};

} // namespace SevenLogins

// The day of a celebration task: value + 1.
enum class CelTaskType : int32_t { DayOne = 0, DayTwo, DayThree, DayFour, DayFive, DaySix, DaySeven };
// Pairs each value with the name used for it in config. The array is not derived from the enum, so
// a new day needs an entry here too.
inline constexpr EnumMember<CelTaskType> kCelTaskTypeMembers[] = {
    {CelTaskType::DayOne, "DayOne"},     {CelTaskType::DayTwo, "DayTwo"},
    {CelTaskType::DayThree, "DayThree"}, {CelTaskType::DayFour, "DayFour"},
    {CelTaskType::DayFive, "DayFive"},   {CelTaskType::DaySix, "DaySix"},
    {CelTaskType::DaySeven, "DaySeven"}};
// The argument has no name because only its type matters: it selects the overload, so generic code
// can get the names of an enum by passing a value of it. The span points at a constant with static
// storage and stays valid.
constexpr std::span<const EnumMember<CelTaskType>> EnumMembers(CelTaskType) {
    return kCelTaskTypeMembers;
}

// A task belongs to one day through Type: DayThree has the value 2 and so means day 3.
// TaskCondition tells what is counted, and the first entry of TargetValueAndReward gives the goal
// and its prize.
struct CelebrationTaskCfg final : Record<CelebrationTaskCfg> {
    static constexpr std::string_view TypeName = "CelebrationTaskCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    CelTaskType Type = CelTaskType::DayOne;
    std::string Desc;
    std::string Desc_l10n_key;
    Tasks::TaskConType TaskCondition = Tasks::TaskConType::Login;
    std::vector<Tasks::TargetAndReward> TargetValueAndReward; // only the first stage is used

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Type", Type);
        v.Text("Desc", Desc, Desc_l10n_key);
        v("TaskCondition", TaskCondition);
        v("TargetValueAndReward", TargetValueAndReward);
    }
};

// Keyed by Id alone. Collecting one day's tasks means walking the rows and comparing Type.
class CelebrationTask final : public MapTable<CelebrationTask, CelebrationTaskCfg, &CelebrationTaskCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "CelebrationTask";
    using MapTable::MapTable;
};

// A gift bag of one celebration day, bought with items or, when IsNeedPay, with money through the
// card PackageId.
struct CelebrationGiftBag final : Record<CelebrationGiftBag> {
    static constexpr std::string_view TypeName = "CelebrationGiftBag";
    // A fixed number, so it stays the same when TypeName is edited, unlike the ids of the other
    // rows in this header.
    static constexpr int32_t TypeId = 523031391; // the listed id, not the hash of the name

    // An empty optional means that the row states no such price, which differs from a price with a
    // count of 0.
    std::optional<item::Simple> OldPriceSimple;
    std::vector<item::Simple> ItemList;
    std::optional<item::Simple> CurPriceSimple;
    bool IsNeedPay = false;
    // Optional because a bag bought with items needs no card.
    std::optional<int32_t> PackageId;
    // Not a column of its own: Fields passes it only as the companion of PackageId.
    RowRef<CardCfg> PackageId_Ref;
    std::optional<int32_t> OldPay; // whole currency units
    int32_t GiftBagId = 0;

    template <class V> void Fields(V& v) {
        v("OldPriceSimple", OldPriceSimple);
        v("ItemList", ItemList);
        v("CurPriceSimple", CurPriceSimple);
        v("IsNeedPay", IsNeedPay);
        // The last argument names the table that the id points into, the one holding CardCfg rows.
        v.Ref("PackageId", PackageId, PackageId_Ref, "Shop.Card");
        v("OldPay", OldPay);
        v("GiftBagId", GiftBagId);
    }
};

// The bags of day d are those of the row at position d - 1.
struct CelebrationGiftCfg final : Record<CelebrationGiftCfg> {
    static constexpr std::string_view TypeName = "CelebrationGiftCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Des;
    // The cfg:: qualifier is required. The member has the same name as its element type, and C++
    // does not let an unqualified name change its meaning inside a class.
    std::vector<cfg::CelebrationGiftBag> CelebrationGiftBag;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Des", Des);
        v("CelebrationGiftBag", CelebrationGiftBag);
    }
};

// Lookup goes by Id, while the day rule goes by position. Day 1 is therefore the row at position
// 0, whatever its Id is.
class CelebrationGift final : public MapTable<CelebrationGift, CelebrationGiftCfg, &CelebrationGiftCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "CelebrationGift";
    using MapTable::MapTable;
};

// A milestone: Rewardtem is the prize for reaching TargetFinishTaskNum finished tasks.
struct TaskNodeRewardCfg final : Record<TaskNodeRewardCfg> {
    static constexpr std::string_view TypeName = "TaskNodeRewardCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    int32_t TargetFinishTaskNum = 0;
    item::Simple Rewardtem;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("TargetFinishTaskNum", TargetFinishTaskNum);
        // The string is the column name that a visitor receives, so its spelling has to agree with
        // the data even if the member is renamed.
        v("Rewardtem", Rewardtem);
    }
};

// Keyed by Id, not by the number of tasks, so the milestone for a given count is found by
// comparing TargetFinishTaskNum.
class TaskNodeReward final : public MapTable<TaskNodeReward, TaskNodeRewardCfg, &TaskNodeRewardCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "TaskNodeReward";
    using MapTable::MapTable;
};

namespace Activity {

// Shared by the treasure exchange and the accumulative recharge. Values start at 0, so Stage2 is
// 1, and code that shows a stage number has to add 1.
enum class StageType : int32_t { Stage1 = 0, Stage2 = 1 };
inline constexpr EnumMember<StageType> kStageTypeMembers[] = {{StageType::Stage1, "Stage1"},
                                                              {StageType::Stage2, "Stage2"}};
constexpr std::span<const EnumMember<StageType>> EnumMembers(StageType) {
    return kStageTypeMembers;
}

// Each size of draw has a cost column of its own, so ten draws need not cost ten times a single
// one.
struct WishingTreasureBoxCfg final : Record<WishingTreasureBoxCfg> {
    static constexpr std::string_view TypeName = "Activity.WishingTreasureBoxCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Name;
    std::string Name_l10n_key;
    CardPoolType Type = CardPoolType::HeroPool;
    item::Simple SingleLotteryCost;
    item::Simple TenLotteryCost;
    item::Simple HandredLotteryCost;
    // Kept apart from TenLotteryCost so that the first ten-draw can have its own price.
    item::Simple FirstTenLotteryCost;
    int32_t Time = 0; // days
    std::string BoxSkeletonAssetName;
    std::string BoxAniName;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Text("Name", Name, Name_l10n_key);
        v("Type", Type);
        v("SingleLotteryCost", SingleLotteryCost);
        v("TenLotteryCost", TenLotteryCost);
        v("HandredLotteryCost", HandredLotteryCost);
        v("FirstTenLotteryCost", FirstTenLotteryCost);
        v("Time", Time);
        v("BoxSkeletonAssetName", BoxSkeletonAssetName);
        v("BoxAniName", BoxAniName);
    }
};

// The two member pointers give two lookups, by Id and by pool type. The lookup by type yields a
// single row, so two boxes with the same Type could not both be reached through it.
class WishingTreasureBox final
    : public IndexedListTable<WishingTreasureBox, WishingTreasureBoxCfg, &WishingTreasureBoxCfg::Id,
                              &WishingTreasureBoxCfg::Type> {
public:
    static constexpr std::string_view RegistryName = "Activity.WishingTreasureBox";
    using IndexedListTable::IndexedListTable;

    // First and second refer to the order of the member pointers in the base's arguments. Swapping
    // those would break both of these wrappers.
    const WishingTreasureBoxCfg* GetById(int32_t id) const { return FindByFirst(id); }
    const WishingTreasureBoxCfg* GetByType(CardPoolType type) const { return FindBySecond(type); }
};

struct TreasureExchangeCfg final : Record<TreasureExchangeCfg> {
    static constexpr std::string_view TypeName = "Activity.TreasureExchangeCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    // Nothing here ties the length of this list to Time, so an index taken from a day has to be
    // checked against the size. Day 3 reads entry 2.
    std::vector<item::Simple> DailyRewards; // entry k is the stage's day k + 1
    int32_t Time = 0;                       // days
    StageType Stage = StageType::Stage1;
    int32_t ExchangeTreasureCost = 0; // the item that pays for the stage's goods
    // Goes through the same Ref call as the id, which gives callers the item's row without a
    // lookup of their own.
    RowRef<Items::ItemCfg> ExchangeTreasureCost_Ref;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("DailyRewards", DailyRewards);
        v("Time", Time);
        v("Stage", Stage);
        v.Ref("ExchangeTreasureCost", ExchangeTreasureCost, ExchangeTreasureCost_Ref, "Items.Item");
    }
};

// Stage acts as a second key here: one row describes a whole stage. The goods of that stage are
// separate TreasureExchangeItemCfg rows.
class TreasureExchange final
    : public IndexedListTable<TreasureExchange, TreasureExchangeCfg, &TreasureExchangeCfg::Id,
                              &TreasureExchangeCfg::Stage> {
public:
    static constexpr std::string_view RegistryName = "Activity.TreasureExchange";
    using IndexedListTable::IndexedListTable;

    const TreasureExchangeCfg* GetById(int32_t id) const { return FindByFirst(id); }
    const TreasureExchangeCfg* GetByStage(StageType stage) const { return FindBySecond(stage); }
};

// One offer of the exchange: ExchangeCost is given for ExchangeItem. It belongs to the
// TreasureExchangeCfg row with an equal Stage, a link by value and not through a RowRef.
struct TreasureExchangeItemCfg final : Record<TreasureExchangeItemCfg> {
    static constexpr std::string_view TypeName = "Activity.TreasureExchangeItemCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    item::Simple ExchangeCost;
    item::Simple ExchangeItem;
    int32_t ExchangeNum = 0; // per stage
    StageType Stage = StageType::Stage1;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("ExchangeCost", ExchangeCost);
        v("ExchangeItem", ExchangeItem);
        v("ExchangeNum", ExchangeNum);
        v("Stage", Stage);
    }
};

// Unlike TreasureExchange this has no lookup by Stage, because several goods can share a stage.
// They are gathered by walking the rows.
class TreasureExchangeItem final
    : public MapTable<TreasureExchangeItem, TreasureExchangeItemCfg, &TreasureExchangeItemCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "Activity.TreasureExchangeItem";
    using MapTable::MapTable;
};

struct AccumulativeRechargeRewardsCfg final : Record<AccumulativeRechargeRewardsCfg> {
    static constexpr std::string_view TypeName = "Activity.AccumulativeRechargeRewardsCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    // Not the unit of CelebrationGiftBag::OldPay: a sum of 6 whole units is 600 here and 6 there,
    // so one has to be converted before the two are compared.
    int32_t Amount = 0; // cents
    // The two lists correspond to the two StageType values. A third stage would need another
    // member and another line in Fields.
    std::vector<item::Simple> StageRewards1;
    std::vector<item::Simple> StageRewards2;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Amount", Amount);
        v("StageRewards1", StageRewards1);
        v("StageRewards2", StageRewards2);
    }
};

class AccumulativeRechargeRewards final
    : public MapTable<AccumulativeRechargeRewards, AccumulativeRechargeRewardsCfg,
                      &AccumulativeRechargeRewardsCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "Activity.AccumulativeRechargeRewards";
    using MapTable::MapTable;
};

// Holds only how long a stage lasts. The amounts and prizes are in AccumulativeRechargeRewardsCfg,
// which has no field pointing back to this row.
struct AccumulativeRechargeCfg final : Record<AccumulativeRechargeCfg> {
    static constexpr std::string_view TypeName = "Activity.AccumulativeRechargeCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    StageType Stage = StageType::Stage1;
    int32_t Time = 0; // days

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Stage", Stage);
        v("Time", Time);
    }
};

// Indexed by Stage as well as Id, so the duration of a stage is found directly from the StageType
// value.
class AccumulativeRecharge final
    : public IndexedListTable<AccumulativeRecharge, AccumulativeRechargeCfg, &AccumulativeRechargeCfg::Id,
                              &AccumulativeRechargeCfg::Stage> {
public:
    static constexpr std::string_view RegistryName = "Activity.AccumulativeRecharge";
    using IndexedListTable::IndexedListTable;

    const AccumulativeRechargeCfg* GetById(int32_t id) const { return FindByFirst(id); }
    const AccumulativeRechargeCfg* GetByStage(StageType stage) const { return FindBySecond(stage); }
};

struct SustainRechargeCfg final : Record<SustainRechargeCfg> {
    static constexpr std::string_view TypeName = "Activity.SustainRechargeCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    // Counts days and not money, so the size of a recharge has no column in this row.
    int32_t Day = 0; // days with a recharge
    std::vector<item::Simple> Rewards;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Day", Day);
        v("Rewards", Rewards);
    }
};

// Keyed by Id. The row for a number of recharge days is found by comparing Day.
class SustainRecharge final : public MapTable<SustainRecharge, SustainRechargeCfg, &SustainRechargeCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "Activity.SustainRecharge";
    using MapTable::MapTable;
};

} // namespace Activity

// R needs only an Add that accepts a pointer to a member of Tables. The body is in the header
// because two source files instantiate it, one for TableRegistry and one for JsonDomainImporter. A
// table left out of this list is missing from both.
template <class R> void RegisterEventTables(R& r) {
    r.Add(&Tables::SevenLogin);
    r.Add(&Tables::CelebrationTask);
    r.Add(&Tables::CelebrationGift);
    r.Add(&Tables::TaskNodeReward);
    r.Add(&Tables::WishingTreasureBox);
    r.Add(&Tables::TreasureExchange);
    r.Add(&Tables::TreasureExchangeItem);
    r.Add(&Tables::AccumulativeRechargeRewards);
    r.Add(&Tables::AccumulativeRecharge);
    r.Add(&Tables::SustainRecharge);
}

} // namespace cfg
