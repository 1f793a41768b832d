#pragma once
// The shop: privilege levels with the texts of their lines, the draw pools, the cards bought with
// money, the resource packs and the prices of the daily stamina purchases.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/records/Rewards.h"

namespace cfg {

enum class ShopResType : int32_t { Common = 0, NoDouAndNotChangeRe = 1, NeedChangeReward = 2 };
inline constexpr EnumMember<ShopResType> kShopResTypeMembers[] = {
    {ShopResType::Common, "Common"},
    {ShopResType::NoDouAndNotChangeRe, "NoDouAndNotChangeRe"},
    {ShopResType::NeedChangeReward, "NeedChangeReward"}};
constexpr std::span<const EnumMember<ShopResType>> EnumMembers(ShopResType) {
    return kShopResTypeMembers;
}

enum class ChannelType : int32_t { Common = 1, IOSCheck = 2 };
inline constexpr EnumMember<ChannelType> kChannelTypeMembers[] = {{ChannelType::Common, "Common"},
                                                                  {ChannelType::IOSCheck, "IOSCheck"}};
constexpr std::span<const EnumMember<ChannelType>> EnumMembers(ChannelType) {
    return kChannelTypeMembers;
}

// A draw from a pool of type t counts for the task condition t + 5.
enum class CardPoolType : int32_t { EquipPool = 0, HeroPool = 1, CheatsPool = 2 };
inline constexpr EnumMember<CardPoolType> kCardPoolTypeMembers[] = {{CardPoolType::EquipPool, "EquipPool"},
                                                                    {CardPoolType::HeroPool, "HeroPool"},
                                                                    {CardPoolType::CheatsPool, "CheatsPool"}};
constexpr std::span<const EnumMember<CardPoolType>> EnumMembers(CardPoolType) {
    return kCardPoolTypeMembers;
}

// A line template of the privilege page; "{0}" takes the line's value.
struct TQuanDescsCfg final : Record<TQuanDescsCfg> {
    static constexpr std::string_view TypeName = "TQuanDescsCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Content;
    std::string Content_l10n_key;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Text("Content", Content, Content_l10n_key);
    }
};

struct TeQuanDescItem final : Record<TeQuanDescItem> {
    static constexpr std::string_view TypeName = "TeQuanDescItem";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    RowRef<TQuanDescsCfg> Id_Ref;
    std::string Value; // never translated

    template <class V> void Fields(V& v) {
        v.Ref("Id", Id, Id_Ref, "TQuanDescs");
        v("Value", Value);
    }
};

namespace Shop {

struct CardPoolCfg final : Record<CardPoolCfg> {
    static constexpr std::string_view TypeName = "Shop.CardPoolCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    std::string Name;
    std::string Name_l10n_key;
    CardPoolType Type = CardPoolType::EquipPool;
    item::Simple SingleCost;
    item::Simple TenCost;
    item::Simple HundredCost;
    item::Simple ThousandCost;
    // The N, R, SR and SSR buckets in that order; Weight is a fraction of 1.
    std::vector<item::RewardInPools> ItemPools;
    std::string Icon;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v.Text("Name", Name, Name_l10n_key);
        v("Type", Type);
        v("SingleCost", SingleCost);
        v("TenCost", TenCost);
        v("HundredCost", HundredCost);
        v("ThousandCost", ThousandCost);
        v("ItemPools", ItemPools);
        v("Icon", Icon);
    }
};

struct TeQuanLevelCfg final : Record<TeQuanLevelCfg> {
    static constexpr std::string_view TypeName = "Shop.TeQuanLevelCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Level = 0;
    int32_t Exp = 0; // total VIP experience of the level
    int32_t GiftId = 0;
    int32_t TiLiBuyCount = 0;
    int32_t JueXueClickHeroCount = 0;
    int32_t JHL = 0;
    int32_t TL = 0;
    int32_t EquipPlaceNum = 0;
    int32_t GuaJiLimit = 0; // hours
    int32_t HeroPlace = 0;
    int32_t GuaJiTimes = 0;
    int32_t GuajIGain = 0;     // percent
    int32_t ChuanGuanGain = 0; // percent
    int32_t HeroBoxPool = 0;
    RowRef<CardPoolCfg> HeroBoxPool_Ref;
    std::string HeroBoxDecs;
    int32_t EquipBoxPool = 0;
    RowRef<CardPoolCfg> EquipBoxPool_Ref;
    std::string EquipBoxDecs;
    int32_t CheatBoxPool = 0;
    RowRef<CardPoolCfg> CheatBoxPool_Ref;
    std::string CheatBoxDecs;
    int32_t EquipPromoteAddRate = 0;
    std::vector<item::Simple> TeQuanLevelGift;
    int32_t TeQuanLevelGiftPrice = 0;
    int32_t TeQuanLevelGiftDiscount = 0;
    int32_t SilverPer = 0; // percent
    std::vector<TeQuanDescItem> NewContent;
    std::vector<TeQuanDescItem> CommonContent;

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("Exp", Exp);
        v("GiftId", GiftId);
        v("TiLiBuyCount", TiLiBuyCount);
        v("JueXueClickHeroCount", JueXueClickHeroCount);
        v("JHL", JHL);
        v("TL", TL);
        v("EquipPlaceNum", EquipPlaceNum);
        v("GuaJiLimit", GuaJiLimit);
        v("HeroPlace", HeroPlace);
        v("GuaJiTimes", GuaJiTimes);
        v("GuajIGain", GuajIGain);
        v("ChuanGuanGain", ChuanGuanGain);
        v.Ref("HeroBoxPool", HeroBoxPool, HeroBoxPool_Ref, "Shop.CardPool");
        v("HeroBoxDecs", HeroBoxDecs);
        v.Ref("EquipBoxPool", EquipBoxPool, EquipBoxPool_Ref, "Shop.CardPool");
        v("EquipBoxDecs", EquipBoxDecs);
        v.Ref("CheatBoxPool", CheatBoxPool, CheatBoxPool_Ref, "Shop.CardPool");
        v("CheatBoxDecs", CheatBoxDecs);
        v("EquipPromoteAddRate", EquipPromoteAddRate);
        v("TeQuanLevelGift", TeQuanLevelGift);
        v("TeQuanLevelGiftPrice", TeQuanLevelGiftPrice);
        v("TeQuanLevelGiftDiscount", TeQuanLevelGiftDiscount);
        v("SilverPer", SilverPer);
        v("NewContent", NewContent);
        v("CommonContent", CommonContent);
    }
};

class TeQuanLevel final : public MapTable<TeQuanLevel, TeQuanLevelCfg, &TeQuanLevelCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "Shop.TeQuanLevel";
    using MapTable::MapTable;

    // The level of `vipExp`: walking the rows in file order, the level of the last row before the
    // first whose Exp exceeds it. Below the first row's Exp the level stays `current`.
    int32_t LevelForExp(int64_t vipExp, int32_t current) const;
};

class CardPool final : public MapTable<CardPool, CardPoolCfg, &CardPoolCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "Shop.CardPool";
    using MapTable::MapTable;
};

} // namespace Shop

// A card or pass bought with money.
struct CardCfg final : Record<CardCfg> {
    static constexpr std::string_view TypeName = "CardCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    // Rows the shop uses by id.
    static constexpr int32_t kMonthCard = 1001, kPermanentCard = 1002, kSevenDayFreeAdCard = 10032;

    int32_t Id = 0;
    std::string Name;
    std::vector<item::Simple> DailyRewards;
    std::string PackageId; // the Mall.MallItem package that buys the card
    std::string Desc;
    std::string Desc_l10n_key;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("DailyRewards", DailyRewards);
        v("PackageId", PackageId);
        v.Text("Desc", Desc, Desc_l10n_key);
    }
};

// A resource pack bought with money.
struct ShopResCfg final : Record<ShopResCfg> {
    static constexpr std::string_view TypeName = "ShopResCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string AltalsName;
    std::string PackageId;
    std::string Icon;
    std::string Desc;
    cfg::ShopResType ShopResType = cfg::ShopResType::Common;
    ChannelType ShowChannel = ChannelType::Common;

    // Common packs are always listed, IOSCheck packs only in store-review mode, others never.
    bool IsListed(bool storeReview) const {
        return ShowChannel == ChannelType::Common || (ShowChannel == ChannelType::IOSCheck && storeReview);
    }

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("AltalsName", AltalsName);
        v("PackageId", PackageId);
        v("Icon", Icon);
        v("Desc", Desc);
        v("ShopResType", ShopResType);
        v("ShowChannel", ShowChannel);
    }
};

namespace Shop {

class Card final : public MapTable<Card, CardCfg, &CardCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "Shop.Card";
    using MapTable::MapTable;
};

class ShopRes final : public IndexedListTable<ShopRes, ShopResCfg, &ShopResCfg::Id, &ShopResCfg::PackageId> {
public:
    static constexpr std::string_view RegistryName = "Shop.ShopRes";
    using IndexedListTable::IndexedListTable;

    const ShopResCfg* GetById(int32_t id) const { return FindByFirst(id); }
    const ShopResCfg* GetByPackageId(std::string_view packageId) const { return FindBySecond(packageId); }
};

} // namespace Shop

// The price of one stamina purchase; Id is the purchase's number within the day, from 1.
struct ShopTiLiCfg final : Record<ShopTiLiCfg> {
    static constexpr std::string_view TypeName = "ShopTiLiCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    item::Simple ConSumRes;
    item::Simple Rewards;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("ConSumRes", ConSumRes);
        v("Rewards", Rewards);
    }
};

class ShopTiLi final : public MapTable<ShopTiLi, ShopTiLiCfg, &ShopTiLiCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "ShopTiLi";
    using MapTable::MapTable;

    // The row of today's next purchase: min(row count, tiLiBuyCount - left + 1), so the last row's
    // price repeats. Null when that row is missing.
    const ShopTiLiCfg* NextPurchase(int32_t tiLiBuyCount, int32_t left) const;
};

class TQuanDescs final : public MapTable<TQuanDescs, TQuanDescsCfg, &TQuanDescsCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "TQuanDescs";
    using MapTable::MapTable;
};

template <class R> void RegisterShopTables(R& r) {
    r.Add(&Tables::TeQuanLevel);
    r.Add(&Tables::CardPool);
    r.Add(&Tables::Card);
    r.Add(&Tables::ShopRes);
    r.Add(&Tables::ShopTiLi);
    r.Add(&Tables::TQuanDescs);
}

} // namespace cfg
