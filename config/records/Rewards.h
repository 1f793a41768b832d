#pragma once
// Records shared by the tables of every feature: item and count, the polymorphic random reward and
// its kinds, pool entries, ranges, two-level ids, times of day and the idle-chest stages.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "config/ConfigRecord.h"

namespace cfg {

namespace Items {
struct ItemCfg;
struct RandomItemPoolCfg;
} // namespace Items

// The configuration side of an item grant.
class IAddItemInfo {
public:
    virtual ~IAddItemInfo() = default;
    virtual int32_t GetId() const = 0;
    virtual int64_t GetNum() const = 0;
};

namespace item {

struct Simple final : Record<Simple>, IAddItemInfo {
    static constexpr std::string_view TypeName = "item.Simple";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    Simple() = default;
    Simple(int32_t id, int64_t num) : Id(id), Num(num) {}

    int32_t Id = 0;
    RowRef<Items::ItemCfg> Id_Ref;
    int64_t Num = 0;

    int32_t GetId() const override { return Id; }
    int64_t GetNum() const override { return Num; }

    template <class V> void Fields(V& v) {
        v.Ref("Id", Id, Id_Ref, "Items.Item");
        v("Num", Num);
    }
};

struct RewardInPools;
struct RewardInTable;

} // namespace item

namespace Chapter {
struct GuaJiGain;
struct GuaJiGainRelayActivity;
} // namespace Chapter

namespace item {

// A reward of one of the kinds below, stored as its type id and then the kind's fields.
class RandomRewardItem : public ConfigRecord {
public:
    using KindTypes =
        KindList<RewardInPools, RewardInTable, Chapter::GuaJiGain, Chapter::GuaJiGainRelayActivity>;
    template <class V> void Fields(V&) {}
};

} // namespace item

struct RewardPool final : Record<RewardPool> {
    static constexpr std::string_view TypeName = "RewardPool";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    RowRef<Items::RandomItemPoolCfg> ID_Ref;
    int32_t Num = 0;  // carried with the entry; the reward roll does not read it
    float Weight = 0; // among the pool rewards of one list

    template <class V> void Fields(V& v) {
        v.Ref("ID", ID, ID_Ref, "Items.RandomItemPool");
        v("Num", Num);
        v("Weight", Weight);
    }
};

struct PoolItem final : Record<PoolItem> {
    static constexpr std::string_view TypeName = "PoolItem";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    RowRef<Items::ItemCfg> ID_Ref;
    float Weight = 0;

    template <class V> void Fields(V& v) {
        v.Ref("ID", ID, ID_Ref, "Items.Item");
        v("Weight", Weight);
    }
};

namespace item {

struct RewardInPools final : Record<RewardInPools, RandomRewardItem> {
    static constexpr std::string_view TypeName = "item.RewardInPools";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    RewardPool Pools;

    template <class V> void Fields(V& v) {
        RandomRewardItem::Fields(v);
        v("Pools", Pools);
    }
};

struct RewardInTable final : Record<RewardInTable, RandomRewardItem> {
    static constexpr std::string_view TypeName = "item.RewardInTable";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    Simple Item;

    template <class V> void Fields(V& v) {
        RandomRewardItem::Fields(v);
        v("Item", Item);
    }
};

// Uniformly from Min to Max, both included.
struct RondomRange final : Record<RondomRange> {
    static constexpr std::string_view TypeName = "item.RondomRange";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    RowRef<Items::ItemCfg> Id_Ref;
    int32_t Min = 0;
    int32_t Max = 0;

    template <class V> void Fields(V& v) {
        v.Ref("Id", Id, Id_Ref, "Items.Item");
        v("Min", Min);
        v("Max", Max);
    }
};

struct RondomRangeProb final : Record<RondomRangeProb> {
    static constexpr std::string_view TypeName = "item.RondomRangeProb";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    RowRef<Items::ItemCfg> Id_Ref;
    int64_t Num = 0;
    float Probability = 0; // 0 to 1

    template <class V> void Fields(V& v) {
        v.Ref("Id", Id, Id_Ref, "Items.Item");
        v("Num", Num);
        v("Probability", Probability);
    }
};

} // namespace item

namespace Chapter {

// An idle-income item with its probability.
struct GuaJiGain final : Record<GuaJiGain, item::RandomRewardItem> {
    static constexpr std::string_view TypeName = "Chapter.GuaJiGain";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    item::Simple Item;
    float Probability = 0;

    template <class V> void Fields(V& v) {
        RandomRewardItem::Fields(v);
        v("Item", Item);
        v("Probability", Probability);
    }
};

// An idle-income count with its probability.
struct GuaJiGainRelayActivity final : Record<GuaJiGainRelayActivity, item::RandomRewardItem> {
    static constexpr std::string_view TypeName = "Chapter.GuaJiGainRelayActivity";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Num = 0;
    float Probability = 0;

    template <class V> void Fields(V& v) {
        RandomRewardItem::Fields(v);
        v("Num", Num);
        v("Probability", Probability);
    }
};

} // namespace Chapter

// An integer range, open above when Max is absent.
struct RangeValue final : Record<RangeValue> {
    static constexpr std::string_view TypeName = "RangeValue";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Min = 0;
    std::optional<int32_t> Max;

    template <class V> void Fields(V& v) {
        v("Min", Min);
        v("Max", Max);
    }
};

// A two-level target, such as a dungeon and one of its difficulties.
struct ConnectId final : Record<ConnectId> {
    static constexpr std::string_view TypeName = "ConnectId";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    ConnectId() = default;
    ConnectId(int32_t parentId, int32_t childId) : ParentId(parentId), ChildId(childId) {}

    int32_t ParentId = 0;
    int32_t ChildId = 0;

    template <class V> void Fields(V& v) {
        v("ParentId", ParentId);
        v("ChildId", ChildId);
    }
};

// A time of day on the 24-hour clock.
struct RefreshTimeItem final : Record<RefreshTimeItem> {
    static constexpr std::string_view TypeName = "RefreshTimeItem";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;

    template <class V> void Fields(V& v) {
        v("Hour", Hour);
        v("Minute", Minute);
        v("Second", Second);
    }
};

// A window within a day.
struct TimeBucket final : Record<TimeBucket> {
    static constexpr std::string_view TypeName = "TimeBucket";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    RefreshTimeItem BeginTime;
    RefreshTimeItem EndTime;

    template <class V> void Fields(V& v) {
        v("BeginTime", BeginTime);
        v("EndTime", EndTime);
    }
};

// From `Time` minutes of idle time on, the chest shows the animation `Resouce`.
struct GuaJiGainBoxResouce final : Record<GuaJiGainBoxResouce> {
    static constexpr std::string_view TypeName = "GuaJiGainBoxResouce";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Time = 0; // minutes
    std::string Resouce;

    template <class V> void Fields(V& v) {
        v("Time", Time);
        v("Resouce", Resouce);
    }
};

} // namespace cfg
