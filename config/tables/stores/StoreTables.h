/*
 * Defines the goods of several stores and, for each row type, a table keyed by Id. A row lists its
 * members once in Fields, and ids of items, skins or dungeons go through v.Ref with the name of
 * the table they belong to. StoreColumn and TreasurePlace work as a pair, joined by item type and
 * not by a reference. DungeonStore is the one table with a lookup of its own. RegisterStoreTables
 * passes them all to the registry or to the JSON importer.
 */
#pragma once
// The stores bought with items: the TianXia store's rolled goods, the treasure store's lines and
// their candidates, the boss dungeons' weekly goods, the skin store and the martial-studies store.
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
#include "config/tables/dungeons/DungeonTables.h"
#include "config/tables/heros/HeroTables.h"

namespace cfg {

struct TianXiaStoreCfg final : Record<TianXiaStoreCfg> {
    static constexpr std::string_view TypeName = "TianXiaStoreCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Name;
    // Null until a record is read into it, and owned by the row, which therefore cannot be copied.
    // The cost in Consum is held by value and so always exists.
    std::unique_ptr<item::RandomRewardItem> RewardItem; // rolled once per purchase
    item::Simple Consum;
    TypeQuality Quality = TypeQuality::N;
    std::string AltalName;
    std::string Icon;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("RewardItem", RewardItem);
        v("Consum", Consum);
        v("Quality", Quality);
        v("AltalName", AltalName);
        v("Icon", Icon);
    }
};

class TianXiaStore final : public MapTable<TianXiaStore, TianXiaStoreCfg, &TianXiaStoreCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "TianXiaStore";
    using MapTable::MapTable;
};

// A line of the treasure store, filled with candidates of its item type.
struct StoreColumnCfg final : Record<StoreColumnCfg> {
    static constexpr std::string_view TypeName = "StoreColumnCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    // Matched against TreasurePlaceCfg::Type. Both fields start as All, so a row that leaves its
    // type out is not tied to a particular one by default.
    ItemType NeedType = ItemType::All;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("NeedType", NeedType);
    }
};

class StoreColumn final : public MapTable<StoreColumn, StoreColumnCfg, &StoreColumnCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "StoreColumn";
    using MapTable::MapTable;
};

// A candidate good of the treasure store: one piece of ItmeId for Price of ConsumGoldId.
struct TreasurePlaceCfg final : Record<TreasurePlaceCfg> {
    static constexpr std::string_view TypeName = "TreasurePlaceCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Name;
    int32_t ItmeId = 0;
    RowRef<Items::ItemCfg> ItmeId_Ref;
    ItemType Type = ItemType::All;
    // The price is split over two fields: this one names the item paid with and Price says how
    // many. A Price of 50 takes 50 of that item for a single piece.
    int32_t ConsumGoldId = 0;
    RowRef<Items::ItemCfg> ConsumGoldId_Ref;
    int32_t Price = 0;
    int32_t Weight = 0;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v.Ref("ItmeId", ItmeId, ItmeId_Ref, "Items.Item");
        v("Type", Type);
        v.Ref("ConsumGoldId", ConsumGoldId, ConsumGoldId_Ref, "Items.Item");
        v("Price", Price);
        v("Weight", Weight);
    }
};

class TreasurePlace final : public MapTable<TreasurePlace, TreasurePlaceCfg, &TreasurePlaceCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "TreasurePlace";
    using MapTable::MapTable;
};

// A good of a boss dungeon's store, exchanged up to ExchangeCount times a week.
struct DungeonStoreCfg final : Record<DungeonStoreCfg> {
    static constexpr std::string_view TypeName = "DungeonStoreCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    // Not the key: several goods can carry the same DungeonId, each under its own Id. That is why
    // DungeonStore::OfDungeon returns a list.
    int32_t DungeonId = 0;
    RowRef<DungeonCfg> DungeonId_Ref;
    item::Simple RewardSimple;
    int32_t ExchangeCount = 0;
    item::Simple ExchangeSimple;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Ref("DungeonId", DungeonId, DungeonId_Ref, "Dungeon");
        v("RewardSimple", RewardSimple);
        v("ExchangeCount", ExchangeCount);
        v("ExchangeSimple", ExchangeSimple);
    }
};

class DungeonStore final : public MapTable<DungeonStore, DungeonStoreCfg, &DungeonStoreCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "DungeonStore";
    using MapTable::MapTable;

    // A dungeon's goods, in file order.
    std::vector<const DungeonStoreCfg*> OfDungeon(int32_t dungeonId) const;
};

// A skin for sale; the skin's item shares its id.
struct SkinStoreCfg final : Record<SkinStoreCfg> {
    static constexpr std::string_view TypeName = "SkinStoreCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Name;
    int32_t ItmeId = 0;
    // Refers to the skin table, while the fields of the same name in the treasure and
    // martial-studies stores refer to Items.Item. The RowRef type and the table name in v.Ref have
    // to agree on this.
    RowRef<Individuation::SkinCfg> ItmeId_Ref;
    item::Simple Consum;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v.Ref("ItmeId", ItmeId, ItmeId_Ref, "Individuation.Skin");
        v("Consum", Consum);
    }
};

class SkinStore final : public MapTable<SkinStore, SkinStoreCfg, &SkinStoreCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "SkinStore";
    using MapTable::MapTable;
};

// Has the same members as SkinStoreCfg, but its ItmeId is an ordinary item. The two stay separate
// types because their references lead to different tables.
struct ExcellentLearnStoreCfg final : Record<ExcellentLearnStoreCfg> {
    static constexpr std::string_view TypeName = "ExcellentLearnStoreCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Name;
    int32_t ItmeId = 0;
    RowRef<Items::ItemCfg> ItmeId_Ref;
    item::Simple Consum;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v.Ref("ItmeId", ItmeId, ItmeId_Ref, "Items.Item");
        v("Consum", Consum);
    }
};

class ExcellentLearnStore final
    : public MapTable<ExcellentLearnStore, ExcellentLearnStoreCfg, &ExcellentLearnStoreCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "ExcellentLearnStore";
    using MapTable::MapTable;
};

// Instantiated for TableRegistry and for JsonDomainImporter, so both see the same stores. A new
// store table has to be added here to be registered and imported.
template <class R> void RegisterStoreTables(R& r) {
    r.Add(&Tables::TianXiaStore);
    r.Add(&Tables::StoreColumn);
    r.Add(&Tables::TreasurePlace);
    r.Add(&Tables::DungeonStore);
    r.Add(&Tables::SkinStore);
    r.Add(&Tables::ExcellentLearnStore);
}

} // namespace cfg
