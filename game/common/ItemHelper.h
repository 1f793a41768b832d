#pragma once
// The bag: every count the player owns (currencies, materials, tokens, stamina), by item id or by
// flag text, and the one path of every grant and cost. Item types that a feature keeps as objects
// of its own register an add hook (and save and show hooks) for their type; a grant of such an
// item goes to the hook instead of the bag. Counts are saved as one id -> count map.
//
// Items are owned by the bag: a pointer from GetItem stays valid until that item is removed
// (spent to 0 in a bag, exchanged away, ClearBag) or Init/Shutdown runs. Flagged items are never
// removed, so pointers to them (the top bars hold them) live until the next Init.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>
#include <unordered_map>
#include <vector>

#include "config/items/ItemTables.h"
#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "framework/events/EasyEvent.h"
#include "game/common/ContentIds.h"

namespace Game::Runtime {

using cfg::Items::ItemCfg;

// One granted item as the reward displays show it.
struct ItemExtend {
    int32_t ID = 0;
    const ItemCfg* Cfg = nullptr;
    int64_t Num = 0;
    bool isFristReward = false;
    // ID is the instance id of one granted piece (its item is Cfg), not an item id.
    bool IsInstance = false;
};

// One owned counted item.
class Item {
public:
    virtual ~Item() = default;
    int32_t ID = 0;
    int64_t LeftNum = 0;
    const ItemCfg* Cfg = nullptr;

    virtual void SetLeftNum(int64_t count) { LeftNum = count; }
    virtual void Init(const ItemCfg& cfg, int64_t count);
    // Adds delta: a positive overflow stops at the largest count, a MaxNum >= 1 caps, and the
    // count never falls below 0.
    void AddNum(int64_t delta);
    // False (nothing changes) for num <= 0 or more than the count.
    bool Use(int64_t num);
};

// An item with a flag: its count changes can be observed.
class ItemHasEvent final : public Item {
public:
    using Callback = Lumo::Action<int64_t>;
    void SetLeftNum(int64_t count) override;
    void RegisterOnValueChanged(const Callback& cb);
    void RegisterOnValueChangedWithInitValue(const Callback& cb);
    void UnRegisterOnValueChanged(const Callback& cb);
    size_t ObserverCount() const { return onValueChanged_.Count(); }

private:
    Lumo::Event::EasyEvent<int64_t> onValueChanged_;
};

// The saved counts: an architecture model and the bag's storage model ("ItemSaveData").
class ItemSaveData : public Lumo::Architecture::AbstractModel {
public:
    static constexpr std::string_view StorageType = "ItemSaveData";
    using DataMap = tsl::ordered_map<int32_t, int64_t>;

    DataMap Data;

    // Shares the archived instance's map (its own when there is no archive yet).
    void LoadData();
    DataMap& Counts() { return *data_; }
    const DataMap& Counts() const { return *data_; }

    void SetData(int32_t id, int64_t count, bool isSave);
    void AddData(int32_t id, int64_t count, bool isSave);
    void RemoveData(int32_t id, bool isSave);
    // Asks the storage manager for a write.
    virtual void SaveData(bool uploadNow);

    template <class V> void Fields(V& v) { v("Data", Data); }

protected:
    void OnInit() override {}

private:
    DataMap* data_ = &Data;
};

class ItemHelper {
public:
    using AddAction = Lumo::Action<int32_t, int64_t, bool, std::vector<ItemExtend>*>;
    using SaveAction = Lumo::Action<>;
    using ShowAction = Lumo::Action<int32_t, int64_t>;

    // Start-up: loads the saved counts into the bag and creates every flagged item. Hooks stay.
    static void Init(ItemSaveData* itemSaveData);
    // Forgets everything, hooks included (the end of a game, tests).
    static void Shutdown();
    static ItemSaveData& SaveData();

    static const ItemCfg* GetItemCfg(int32_t id);
    static Item* GetItem(int32_t id);
    static Item* GetItemByFlag(std::string_view flag);
    static ItemHasEvent* GetItemHasEventByFlag(std::string_view flag);
    static const ItemCfg* GetItemCfgByFlag(std::string_view flag);
    static const std::vector<const ItemCfg*>& GetItemCfgListByType(int32_t type);
    // The bag's own live list, or null when the bag was never filled.
    static const std::vector<Item*>* GetBag(int32_t bagType);
    // None when the bag does not exist; every item of the bag for type < 0; else its items of that type.
    static std::optional<std::vector<Item*>> GetItemListByType(int32_t type, int32_t bagType);
    static std::optional<std::vector<Item*>>
    GetItemListByTypeAndChildName(int32_t type, std::string_view childSign, int32_t bagType);
    static bool IsEnough(int32_t id, int64_t num);
    static bool IsEnough(std::string_view flag, int64_t num);

    // Grants: null for a negative amount, an unknown id or a hooked type.
    static Item* AddItem(int32_t id, int64_t num, std::vector<ItemExtend>* itemExtendList = nullptr,
                         bool isSave = true);
    // Merges ids first (order of first appearance), runs each save hook once, asks for one save.
    static void AddItems(std::span<const cfg::IAddItemInfo* const> addItemList,
                         std::vector<ItemExtend>* itemExtendList);
    static void AddItems(const std::vector<cfg::item::Simple>& addItemList,
                         std::vector<ItemExtend>* itemExtendList);
    static Item* AddItemByFlag(std::string_view flag, int64_t num);

    // Costs: false and nothing changed when not covered.
    static bool UseItem(int32_t id, int64_t num);
    static bool UseItem(std::string_view flag, int64_t num);
    static bool ResetItem(std::string_view flag);
    static Item* BuyItem(int32_t id, int32_t num);
    static bool SellItem(int32_t id, int32_t num) { return ExChangeItem(id, num); }
    static bool ExChangeItem(int32_t id, int32_t num);
    static int64_t GetExChangeNum(int32_t id, int32_t num);
    static bool ExChangeItem2(int32_t id, int32_t num);
    static int64_t GetExChangeNum2(int32_t id, int64_t num);
    static void RemoveItem(Item* item);
    static void ClearBag(int32_t bagType);

    static void RegisterOnValueChanged(std::string_view flag, const ItemHasEvent::Callback& cb);
    static void RegisterOnValueChangedWithInitValue(std::string_view flag, const ItemHasEvent::Callback& cb);
    static void UnRegisterOnValueChanged(std::string_view flag, const ItemHasEvent::Callback& cb);

    static void RegisterItemTypeAddAction(int32_t type, const AddAction& cb);
    static void RegisterItemTypeSaveAction(int32_t type, const SaveAction& cb);
    static void RegisterItemTypeShowAction(int32_t type, const ShowAction& cb);
    static void UnRegisterItemTypeAddAction(int32_t type, const AddAction& cb);
    static void UnRegisterItemTypeSaveAction(int32_t type, const SaveAction& cb);
    static void UnRegisterItemTypeShowAction(int32_t type, const ShowAction& cb);
    // How many of an item id its type's feature holds: a grant to that type is booked as what its
    // hooks made (one count per type; a second registration replaces the first).
    using CountAction = std::function<int64_t(int32_t id)>;
    static void RegisterItemTypeCountAction(int32_t type, CountAction count);
    static void UnRegisterItemTypeCountAction(int32_t type);
    // A change of a count a feature keeps (pieces, books, copies) made outside a grant, a spend
    // above all: booked under the current cause (a cost or a reward by its sign).
    static void BookKept(int32_t id, int64_t delta);

    // Display: a type's show hook, else the item tips popup.
    static void ShowItem(int32_t id, int32_t type, int64_t num);
    static void ShowItem(const ItemCfg* cfg, int64_t num);
    static void ShowItem(int32_t id, int64_t num) { ShowItem(GetItemCfg(id), num); }
    static void ShowTips(const ItemCfg* cfg);
    static void ShowTips(int32_t id) { ShowTips(GetItemCfg(id)); }

    // Display of one granted piece by its instance id, through the show hook its item type's
    // feature sets while it lives; a type without one shows its item row.
    static inline std::map<int32_t, std::function<void(int32_t)>> ShowInstanceHooks;
    static void ShowGranted(const ItemExtend& entry, int32_t type) {
        auto hook = ShowInstanceHooks.find(type);
        if (entry.IsInstance && hook != ShowInstanceHooks.end() && hook->second)
            hook->second(entry.ID);
        else if (entry.IsInstance)
            ShowItem(entry.Cfg, entry.Num);
        else
            ShowItem(entry.ID, type, entry.Num);
    }

    // How ShowItem opens the tips popup; the views module sets it when it registers.
    static inline Lumo::Action<const ItemCfg*> OpenItemTips;

private:
    static void InitCfg();
    static void AddItemsMerged(const std::vector<std::pair<int32_t, int64_t>>& merged,
                               std::vector<ItemExtend>* itemExtendList);
    static bool UseItemInner(Item* item, int64_t num);
    static void AfterSpend(Item* item);
};

} // namespace Game::Runtime
