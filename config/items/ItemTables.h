/*
 * Describes the rows of three item tables and registers those tables. Each row type names its
 * fields once in Fields, and a visitor passed in walks that list in the order written. The table
 * classes key their rows by the member given to MapTable, and RegisterItemTables hands them to
 * whichever registrar instantiates it. Random pools refer back to the item table through Ref.
 */
#pragma once
// The item tables: every item, the weighted item pools, and the per-pool weights by quality.
#include <cstdint>
#include <string>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/records/Enums.h"
#include "config/records/Rewards.h"

namespace cfg::Items {

struct ItemCfg final : Record<ItemCfg> {
    static constexpr std::string_view TypeName = "Items.ItemCfg";
    // Derived from the name, so renaming the type changes its id as well.
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    std::string Name;
    std::string Name_l10n_key;
    std::string Flag; // empty, or the unique name by which code addresses the item
    cfg::JumpType JumpType = cfg::JumpType::JumpToNU;
    // Kept as a plain int, unlike ItemDropPoolCfg::PoolType, so comparing it with an ItemType
    // needs a cast.
    int32_t Type = 0;    // a cfg::ItemType value
    int32_t BagType = 0; // below 1: in no bag
    std::string ChildSign;
    item::Simple BuyPrice;
    item::Simple ExChange;     // every ExChangeRadio units become ExChange.Num of ExChange.Id
    int32_t ExChangeRadio = 0; // 0: no conversion
    item::Simple ExChange2;    // each unit becomes ExChange2.Num of ExChange2.Id
    std::string AltasName;
    std::string Icon;
    TypeQuality Quality = TypeQuality::N;
    int32_t MaxNum = 0; // 0 or less: no limit
    std::string ResAltasName;
    std::string ResIcon;
    std::string Desc;
    std::string Desc_l10n_key;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        // One call passes the text with its translation key, so the key has no call of its own.
        v.Text("Name", Name, Name_l10n_key);
        v("Flag", Flag);
        v("JumpType", JumpType);
        v("Type", Type);
        v("BagType", BagType);
        v("ChildSign", ChildSign);
        v("BuyPrice", BuyPrice);
        v("ExChange", ExChange);
        v("ExChangeRadio", ExChangeRadio);
        v("ExChange2", ExChange2);
        v("AltasName", AltasName);
        v("Icon", Icon);
        v("Quality", Quality);
        v("MaxNum", MaxNum);
        v("ResAltasName", ResAltasName);
        v("ResIcon", ResIcon);
        v.Text("Desc", Desc, Desc_l10n_key);
    }
};

struct RandomItemPoolCfg final : Record<RandomItemPoolCfg> {
    static constexpr std::string_view TypeName = "Items.RandomItemPoolCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    std::string Name; // the designer's label, never translated
    std::vector<PoolItem> ItemPools;
    int32_t ItemID = 0;
    RowRef<ItemCfg> ItemID_Ref;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Name", Name);
        v("ItemPools", ItemPools);
        // The target table is named by string, which must match Item::RegistryName; renaming one
        // means changing the other.
        v.Ref("ItemID", ItemID, ItemID_Ref, "Items.Item");
    }
};

struct ItemDropPoolCfg final : Record<ItemDropPoolCfg> {
    static constexpr std::string_view TypeName = "Items.ItemDropPoolCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t PoolID = 0;
    ItemType PoolType = ItemType::All;
    ConfigMap<TypeQuality, int32_t> RankProbability; // weight of each quality

    template <class V> void Fields(V& v) {
        v("PoolID", PoolID);
        v("PoolType", PoolType);
        v("RankProbability", RankProbability);
    }
};

class Item final : public MapTable<Item, ItemCfg, &ItemCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "Items.Item";
    using MapTable::MapTable;
};

class RandomItemPool final : public MapTable<RandomItemPool, RandomItemPoolCfg, &RandomItemPoolCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "Items.RandomItemPool";
    using MapTable::MapTable;
};

// Keyed by PoolID, where the two tables above use ID.
class ItemDropPool final : public MapTable<ItemDropPool, ItemDropPoolCfg, &ItemDropPoolCfg::PoolID> {
public:
    static constexpr std::string_view RegistryName = "Items.ItemDropPool";
    using MapTable::MapTable;
};

} // namespace cfg::Items

namespace cfg {

// R needs an Add that takes a pointer to a member of Tables. ItemTables.cpp uses it with
// TableRegistry and Import.cpp with JsonDomainImporter, so a table added here reaches both.
template <class R> void RegisterItemTables(R& r) {
    r.Add(&Tables::Item);
    r.Add(&Tables::RandomItemPool);
    r.Add(&Tables::ItemDropPool);
}

} // namespace cfg
