#pragma once
// Purchases with money: the store products with their prices in cents, the packages they sell and
// the first-recharge tiers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/records/Rewards.h"

namespace cfg {

// A first-recharge tier, claimable once the cumulative recharge reaches RechargeNum.
struct RechargeCfg final : Record<RechargeCfg> {
    static constexpr std::string_view TypeName = "RechargeCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::vector<item::Simple> GiftItem;
    int32_t RechargeNum = 0; // whole currency units
    std::string AltasName;
    std::string Icon;
    std::string HeroIcon;
    std::string AniName;
    std::string Des;
    std::string Des_l10n_key;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("GiftItem", GiftItem);
        v("RechargeNum", RechargeNum);
        v("AltasName", AltasName);
        v("Icon", Icon);
        v("HeroIcon", HeroIcon);
        v("AniName", AniName);
        v.Text("Des", Des, Des_l10n_key);
    }
};

class Recharge final : public MapTable<Recharge, RechargeCfg, &RechargeCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "Recharge";
    using MapTable::MapTable;
};

namespace Mall {

struct ProductCfg final : Record<ProductCfg> {
    static constexpr std::string_view TypeName = "Mall.ProductCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    std::string ID;
    std::string Name;
    std::string Desc;
    int32_t Cents = 0; // the price; kept in cents, only labels divide by 100
    std::string ThirdPartyId;

    // The price label's whole units.
    int32_t DisplayUnits() const { return Cents / 100; }

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Name", Name);
        v("Desc", Desc);
        v("Cents", Cents);
        v("ThirdPartyId", ThirdPartyId);
    }
};

class Product final : public MapTable<Product, ProductCfg, &ProductCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "Mall.Product";
    using MapTable::MapTable;
};

} // namespace Mall

// A package bought with money: what it gives, its VIP experience and the product that sells it.
struct MallItemCfg final : Record<MallItemCfg> {
    static constexpr std::string_view TypeName = "MallItemCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    std::string PackageId;
    std::vector<item::Simple> GiftContent;
    item::Simple VipExp; // granted only when its count is above 0
    std::string ProductId;
    RowRef<Mall::ProductCfg> ProductId_Ref;
    std::string Desc;

    template <class V> void Fields(V& v) {
        v("PackageId", PackageId);
        v("GiftContent", GiftContent);
        v("VipExp", VipExp);
        v.Ref("ProductId", ProductId, ProductId_Ref, "Mall.Product");
        v("Desc", Desc);
    }
};

namespace Mall {

class MallItem final : public MapTable<MallItem, MallItemCfg, &MallItemCfg::PackageId> {
public:
    static constexpr std::string_view RegistryName = "Mall.MallItem";
    using MapTable::MapTable;
};

} // namespace Mall

template <class R> void RegisterMallTables(R& r) {
    r.Add(&Tables::Recharge);
    r.Add(&Tables::Product);
    r.Add(&Tables::MallItem);
}

} // namespace cfg
