/*
 * Defines the rows and keyed tables of the paid packs, with a Fields template per row that lists
 * its columns for a visitor. The trigger of a gift pack is polymorphic: the row owns a GiftTouch,
 * and the derived kinds are listed in that base. An everyday gift also builds an index of its
 * child packs in the middle of being read, with pointers into its own vector, which is why such a
 * row cannot be copied. RegisterGiftTables passes the tables to a registrar.
 */
#pragma once
// Packs sold with money beyond the shop: the condition-triggered gift packs with their trigger
// family, the everyday gift with its child packs, the growth funds and the pushed cards.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <tsl/ordered_map.h>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/records/Rewards.h"
#include "config/tables/dungeons/DungeonTables.h"
#include "config/tables/mall/MallTables.h"
#include "config/tables/shop/ShopTables.h"

namespace cfg {

namespace Gift {

// Declared ahead so that GiftTouch can list its kinds, which in turn need GiftTouch complete as
// their base.
struct ChapterCondition;
struct SilverNotEnoughCondition;
struct EquipRedUpStart;
struct PassBossSpecifiedCustoms;
struct EliteChapterCondition;
struct FirstFailureInBattle;
struct JueXueResConSum;
struct ArtifactIntensify;

// The moment that offers a gift pack. Three kinds carry no fields.
class GiftTouch : public ConfigRecord {
public:
    using KindTypes =
        KindList<ChapterCondition, SilverNotEnoughCondition, EquipRedUpStart, PassBossSpecifiedCustoms,
                 EliteChapterCondition, FirstFailureInBattle, JueXueResConSum, ArtifactIntensify>;
    // Empty, yet each kind calls it before visiting its own columns. A field added here would
    // therefore come first in all of them.
    template <class V> void Fields(V&) {}
};

// The second argument of Record makes GiftTouch the base, so a GiftRewardCfg can own this kind
// through its pointer. A new kind follows the same pattern and also has to be entered in
// GiftTouch::KindTypes.
struct ChapterCondition final : Record<ChapterCondition, GiftTouch> {
    static constexpr std::string_view TypeName = "Gift.ChapterCondition";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t PassFixChapter = 0;

    template <class V> void Fields(V& v) {
        GiftTouch::Fields(v);
        v("PassFixChapter", PassFixChapter);
    }
};

// Carries no data: the type of the object is the whole condition.
struct SilverNotEnoughCondition final : Record<SilverNotEnoughCondition, GiftTouch> {
    static constexpr std::string_view TypeName = "Gift.SilverNotEnoughCondition";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    template <class V> void Fields(V& v) { GiftTouch::Fields(v); }
};

struct EquipRedUpStart final : Record<EquipRedUpStart, GiftTouch> {
    static constexpr std::string_view TypeName = "Gift.EquipRedUpStart";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t StartNum = 0;

    template <class V> void Fields(V& v) {
        GiftTouch::Fields(v);
        v("StartNum", StartNum);
    }
};

// The one trigger that refers to another table. DungeonId and its reference go through Ref
// together, while PassCustoms is a plain number.
struct PassBossSpecifiedCustoms final : Record<PassBossSpecifiedCustoms, GiftTouch> {
    static constexpr std::string_view TypeName = "Gift.PassBossSpecifiedCustoms";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t DungeonId = 0;
    RowRef<DungeonCfg> DungeonId_Ref;
    int32_t PassCustoms = 0;

    template <class V> void Fields(V& v) {
        GiftTouch::Fields(v);
        v.Ref("DungeonId", DungeonId, DungeonId_Ref, "Dungeon");
        v("PassCustoms", PassCustoms);
    }
};

// Has the same shape as ChapterCondition. The separate type keeps an elite chapter number from
// being taken for an ordinary one.
struct EliteChapterCondition final : Record<EliteChapterCondition, GiftTouch> {
    static constexpr std::string_view TypeName = "Gift.EliteChapterCondition";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t PassFixEliteChapter = 0;

    template <class V> void Fields(V& v) {
        GiftTouch::Fields(v);
        v("PassFixEliteChapter", PassFixEliteChapter);
    }
};

struct FirstFailureInBattle final : Record<FirstFailureInBattle, GiftTouch> {
    static constexpr std::string_view TypeName = "Gift.FirstFailureInBattle";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    template <class V> void Fields(V& v) { GiftTouch::Fields(v); }
};

struct JueXueResConSum final : Record<JueXueResConSum, GiftTouch> {
    static constexpr std::string_view TypeName = "Gift.JueXueResConSum";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ResNum = 0;

    template <class V> void Fields(V& v) {
        GiftTouch::Fields(v);
        v("ResNum", ResNum);
    }
};

// Has no number to compare, unlike JueXueResConSum, so code handling it can rely only on the kind.
struct ArtifactIntensify final : Record<ArtifactIntensify, GiftTouch> {
    static constexpr std::string_view TypeName = "Gift.ArtifactIntensify";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    template <class V> void Fields(V& v) { GiftTouch::Fields(v); }
};

} // namespace Gift

enum class GiftType : int32_t { DailyGift = 0, OnlyGift = 1 };
// These names have to be kept in step with the enum by hand, as nothing generates them.
inline constexpr EnumMember<GiftType> kGiftTypeMembers[] = {{GiftType::DailyGift, "DailyGift"},
                                                            {GiftType::OnlyGift, "OnlyGift"}};
constexpr std::span<const EnumMember<GiftType>> EnumMembers(GiftType) {
    return kGiftTypeMembers;
}

// An offer made when its trigger is met. The row can be moved but not copied, because it owns the
// trigger through a unique_ptr.
struct GiftRewardCfg final : Record<GiftRewardCfg> {
    static constexpr std::string_view TypeName = "GiftRewardCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Title;
    std::string Title_l10n_key;
    // Held by its base type, so code has to find out which kind it is before it can read fields
    // such as PassFixChapter.
    std::unique_ptr<Gift::GiftTouch> GiftTouchCondition; // always present
    // A duration and not an amount: with an idle income of 50 silver a minute, 120 stands for 6000
    // silver.
    int64_t Silver = 0;                                  // minutes of idle silver added to the pack
    int32_t TouchNum = 0;
    // The unit differs from that of Silver: one hour is 3600 here and 60 there.
    int32_t ContinuTime = 0; // seconds
    float DiscountRate = 0;
    bool IsShow = false;
    // Text, and the second key of GiftReward, so packs have to differ in it to be found
    // individually.
    std::string PackageId;
    std::string Desc;
    std::string Desc_l10n_key;
    GiftType TypeGift = GiftType::DailyGift;
    std::string BgIcon;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Text("Title", Title, Title_l10n_key);
        v("GiftTouchCondition", GiftTouchCondition);
        v("Silver", Silver);
        v("TouchNum", TouchNum);
        v("ContinuTime", ContinuTime);
        v("DiscountRate", DiscountRate);
        v("IsShow", IsShow);
        v("PackageId", PackageId);
        v.Text("Desc", Desc, Desc_l10n_key);
        v("TypeGift", TypeGift);
        v("BgIcon", BgIcon);
    }
};

// Reachable by Id and by PackageId, so code that knows only the package of a purchase can still
// find the pack.
class GiftReward final
    : public IndexedListTable<GiftReward, GiftRewardCfg, &GiftRewardCfg::Id, &GiftRewardCfg::PackageId> {
public:
    static constexpr std::string_view RegistryName = "GiftReward";
    using IndexedListTable::IndexedListTable;

    const GiftRewardCfg* GetById(int32_t id) const { return FindByFirst(id); }
    const GiftRewardCfg* GetByPackageId(std::string_view packageId) const { return FindBySecond(packageId); }
};

// One item of an everyday pack and how its granted count is found.
struct ChildGiftItem final : Record<ChildGiftItem> {
    static constexpr std::string_view TypeName = "ChildGiftItem";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    // GrantedCount recognises silver through the Flag of the referenced item. While that reference
    // is unset, a NeedChangeReward item counts as 0.
    item::Simple GiftContent;
    ShopResType SellType = ShopResType::Common;
    // Used by GrantedCount only in the silver case. For other kinds of item its value has no
    // effect on the count.
    int32_t Time = 0; // minutes of idle silver for a NeedChangeReward silver item

    // The count shown and granted: silver scaled by idle income for NeedChangeReward (0 for any
    // other item), else the item's Num. The player paid for the item, so Common and unknown kinds
    // grant Num too instead of nothing.
    int64_t GrantedCount(int64_t silverPerMinute) const;

    template <class V> void Fields(V& v) {
        v("GiftContent", GiftContent);
        v("SellType", SellType);
        v("Time", Time);
    }
};

// One child pack of an everyday gift. Its ChildId has to be unique only within the parent row, as
// each row builds an index of its own.
struct EverydayGiftContent final : Record<EverydayGiftContent> {
    static constexpr std::string_view TypeName = "EverydayGiftContent";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ChildId = 0;
    std::string PackageId;
    std::string ProductId;
    RowRef<Mall::ProductCfg> ProductId_Ref;
    std::string Name;
    std::string Name_l10n_key;
    std::vector<ChildGiftItem> ChildGift;

    template <class V> void Fields(V& v) {
        v("ChildId", ChildId);
        v("PackageId", PackageId);
        v.Ref("ProductId", ProductId, ProductId_Ref, "Mall.Product");
        v.Text("Name", Name, Name_l10n_key);
        v("ChildGift", ChildGift);
    }
};

struct EverydayGiftCfg final : Record<EverydayGiftCfg> {
    static constexpr std::string_view TypeName = "EverydayGiftCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    // Has to be spelled out, because declaring the copy constructor below removes the implicit
    // default one.
    EverydayGiftCfg() = default;
    // A copied index would still point into the source row's vector. Deleting the copy operations
    // also leaves the row without implicit moves, so it stays where it was created.
    EverydayGiftCfg(const EverydayGiftCfg&) = delete;
    EverydayGiftCfg& operator=(const EverydayGiftCfg&) = delete;

    int32_t Id = 0;
    std::string PackageId;
    std::string ProductId;
    RowRef<Mall::ProductCfg> ProductId_Ref;
    // The index holds addresses of these elements. Once it is built, adding or removing entries
    // could leave its pointers dangling.
    std::vector<EverydayGiftContent> ChildGiftContent;
    std::vector<ChildGiftItem> PackageContent;
    // Child pack by ChildId, in file order; built as the row is read.
    tsl::ordered_map<int32_t, const EverydayGiftContent*> ChildGiftContent_Index;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("PackageId", PackageId);
        v.Ref("ProductId", ProductId, ProductId_Ref, "Mall.Product");
        v("ChildGiftContent", ChildGiftContent);
        // The position matters: the index is built from the list read on the line before, and
        // running earlier would miss those entries. Only ReadVisitor triggers it. With if
        // constexpr the call is dropped for other visitors, which leave the index as it is.
        if constexpr (std::is_same_v<V, ReadVisitor>) IndexChildren();
        v("PackageContent", PackageContent);
    }

private:
    // A repeated ChildId fails the load.
    void IndexChildren();
};

// Finds the parent gift by Id. From there a child pack is reached through the row's own
// ChildGiftContent_Index.
class EverydayGift final : public MapTable<EverydayGift, EverydayGiftCfg, &EverydayGiftCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "EverydayGift";
    using MapTable::MapTable;
};

struct EverydayGiftRewardCfg final : Record<EverydayGiftRewardCfg> {
    static constexpr std::string_view TypeName = "EverydayGiftRewardCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    std::string PackageId; // a child pack's package
    std::vector<item::Simple> GiftContent;
    item::Simple VipExp;
    std::string Desc;
    // Plain text without a RowRef, unlike the ProductId of the two rows above, so the product row
    // is not reachable from here directly.
    std::string ProductId;

    template <class V> void Fields(V& v) {
        v("PackageId", PackageId);
        v("GiftContent", GiftContent);
        v("VipExp", VipExp);
        v("Desc", Desc);
        v("ProductId", ProductId);
    }
};

// The key is text, and the rows have no numeric id. Passing the PackageId of a child pack gives
// the matching reward row.
class EverydayGiftReward final
    : public MapTable<EverydayGiftReward, EverydayGiftRewardCfg, &EverydayGiftRewardCfg::PackageId> {
public:
    static constexpr std::string_view RegistryName = "EverydayGiftReward";
    using MapTable::MapTable;
};

// The two growth-fund tracks.
enum class GUOrderType : int32_t { HolyFireToken = 1, EliteToken = 2 };
// The values start at 1, so 0 is not a member, and a zero-filled number cast to this type would
// have no name here.
inline constexpr EnumMember<GUOrderType> kGUOrderTypeMembers[] = {
    {GUOrderType::HolyFireToken, "HolyFireToken"}, {GUOrderType::EliteToken, "EliteToken"}};
constexpr std::span<const EnumMember<GUOrderType>> EnumMembers(GUOrderType) {
    return kGUOrderTypeMembers;
}

enum class PushCardType : int32_t { DayLogin = 0, MonthCard = 1, ForeverCard = 2 };
inline constexpr EnumMember<PushCardType> kPushCardTypeMembers[] = {
    {PushCardType::DayLogin, "DayLogin"},
    {PushCardType::MonthCard, "MonthCard"},
    {PushCardType::ForeverCard, "ForeverCard"}};
constexpr std::span<const EnumMember<PushCardType>> EnumMembers(PushCardType) {
    return kPushCardTypeMembers;
}

// One step of a track, with separate lists for the free and the paid rewards. Either list may be
// empty or hold several items.
struct GrowthUpCfg final : Record<GrowthUpCfg> {
    static constexpr std::string_view TypeName = "GrowthUpCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    GUOrderType OrderType = GUOrderType::HolyFireToken;
    int32_t ChapterLevel = 0; // the chapter that unlocks the row
    std::vector<item::Simple> FreeItem;
    std::vector<item::Simple> PayItems;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("OrderType", OrderType);
        v("ChapterLevel", ChapterLevel);
        v("FreeItem", FreeItem);
        v("PayItems", PayItems);
    }
};

// Both tracks share this table and its ID key, so IDs must not repeat across them. The steps of
// one track are selected by OrderType.
class GrowthUp final : public MapTable<GrowthUp, GrowthUpCfg, &GrowthUpCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "GrowthUp";
    using MapTable::MapTable;
};

// A purchasable stage of a growth-fund track.
struct GrowthUpBuyCfg final : Record<GrowthUpBuyCfg> {
    static constexpr std::string_view TypeName = "GrowthUpBuyCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string PackageId;
    std::string ProductId;
    // Forms a chapter range with MaxUnLockChapter. The two are independent columns, and nothing in
    // the row enforces their order.
    int32_t MinUnLockChapter = 0;
    int32_t MaxUnLockChapter = 0;
    std::vector<item::Simple> GiftContent;
    item::Simple VipExp;
    std::string Desc;
    // Links the stage to the GrowthUpCfg rows of the same track by equal value, with no reference
    // to follow.
    GUOrderType OrderType = GUOrderType::HolyFireToken;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("PackageId", PackageId);
        v("ProductId", ProductId);
        v("MinUnLockChapter", MinUnLockChapter);
        v("MaxUnLockChapter", MaxUnLockChapter);
        v("GiftContent", GiftContent);
        v("VipExp", VipExp);
        v("Desc", Desc);
        v("OrderType", OrderType);
    }
};

class GrowthUpBuy final : public MapTable<GrowthUpBuy, GrowthUpBuyCfg, &GrowthUpBuyCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "GrowthUpBuy";
    using MapTable::MapTable;
};

// Has no table or key of its own: it occurs as an element of PushCardDataList and lives as long as
// the row that holds it.
struct PushCardData final : Record<PushCardData> {
    static constexpr std::string_view TypeName = "PushCardData";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t RewardIndex = 0;
    std::vector<int32_t> RewardCountList;

    template <class V> void Fields(V& v) {
        v("RewardIndex", RewardIndex);
        v("RewardCountList", RewardCountList);
    }
};

struct PushCardCfg final : Record<PushCardCfg> {
    static constexpr std::string_view TypeName = "PushCardCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    PushCardType Type = PushCardType::DayLogin;
    // A bare number with no RowRef beside it, so reading the row does not connect it to another
    // table.
    int32_t CardId = 0;
    std::vector<PushCardData> PushCardDataList;
    // 64 bits wide, as is EndTime, unlike the int32_t durations in this header.
    int64_t StartTime = 0;
    int64_t EndTime = 0;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Type", Type);
        v("CardId", CardId);
        v("PushCardDataList", PushCardDataList);
        v("StartTime", StartTime);
        v("EndTime", EndTime);
    }
};

class PushCard final : public MapTable<PushCard, PushCardCfg, &PushCardCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "PushCard";
    using MapTable::MapTable;
};

// Each table appears here once, as a pointer to its member in Tables. GiftTables.cpp instantiates
// the template for TableRegistry. A new table in this header needs a line here to be registered.
template <class R> void RegisterGiftTables(R& r) {
    r.Add(&Tables::GiftReward);
    r.Add(&Tables::GrowthUp);
    r.Add(&Tables::GrowthUpBuy);
    r.Add(&Tables::EverydayGift);
    r.Add(&Tables::EverydayGiftReward);
    r.Add(&Tables::PushCard);
}

} // namespace cfg
