/*
 * Keeps the player's bag: item counts in memory, their copy in the saved map, and the ledger
 * entries for each change. Init loads the saved counts and then makes sure flagged items exist, so
 * lookups by flag, observers and grants by flag need it to have run first. Grants enter through
 * AddItem, where a hook registered for the item's type can take over; costs pass through
 * UseItemInner or the exchange methods and end in AfterSpend, which saves or removes the item. The
 * shared state sits in one BagState, which holds raw pointers into the items it owns.
 */
#include "game/common/ItemHelper.h"

#include <algorithm>
#include <limits>

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/tables/tasks/TaskTables.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"
#include "game/common/Ledger.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

namespace {

constexpr int64_t kMaxCount = std::numeric_limits<int64_t>::max();

// The items map owns the Item objects; bags and flags only point at them. Whatever erases an item
// must therefore drop its pointers from both as well.
struct BagState {
    std::unordered_map<int32_t, std::unique_ptr<Item>> items;
    std::map<int32_t, std::vector<Item*>> bags;
    std::unordered_map<std::string, Item*> flags;
    std::unordered_map<int32_t, std::vector<const ItemCfg*>> typeCfgs;
    std::unique_ptr<ItemSaveData> defaultSave = std::make_unique<ItemSaveData>();
    // Declared after defaultSave because its initializer reads it. It is a borrowed pointer: a
    // save handed to Init must outlive its use here.
    ItemSaveData* save = defaultSave.get();
    std::unordered_map<int32_t, std::vector<ItemHelper::AddAction>> addHooks;
    std::unordered_map<int32_t, std::vector<ItemHelper::SaveAction>> saveHooks;
    std::unordered_map<int32_t, std::vector<ItemHelper::ShowAction>> showHooks;
    std::unordered_map<int32_t, ItemHelper::CountAction> countHooks;
};

// Built on first call, so code that runs during static start-up can register hooks before Init.
BagState& State() {
    static BagState state;
    return state;
}

const cfg::Items::Item* ItemTable() {
    cfg::Tables* tables = ConfigManager::Tables();
    return tables ? tables->Item : nullptr;
}

template <class A>
void RemoveHook(std::unordered_map<int32_t, std::vector<A>>& hooks, int32_t type, const A& cb) {
    // Removes one registration per call, the latest match: from [A, B, A], removing A leaves [A,
    // B]. A callback registered twice must be removed twice.
    auto it = hooks.find(type);
    if (it == hooks.end()) return;
    auto& list = it->second;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == cb) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // An emptied list is dropped, so the type counts as having no hook again.
    if (list.empty()) hooks.erase(it);
}

// Addition that stops at the limits of int64 instead of wrapping. Overflow needs both operands to
// have the same sign, so the sign of b alone tells which limit was passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMaxCount : std::numeric_limits<int64_t>::min();
    return sum;
}

// A grant that reached the bag or its type's hook (AddItem gives null for both a refused grant and
// a hooked one: a piece exchanged into a hero must still be spent).
bool GrantTo(int32_t id, int64_t num) {
    const ItemCfg* row = ItemHelper::GetItemCfg(id);
    // The same refusals as in AddItem, made here first so that a hooked type does not report
    // success for a grant that AddItem turned away.
    if (!row || num < 0) return false;
    auto& hooks = State().addHooks;
    auto it = hooks.find(row->Type);
    // Read before AddItem runs, since a hook may remove itself during the call and the answer
    // would then be lost.
    const bool hooked = it != hooks.end() && !it->second.empty();
    return ItemHelper::AddItem(id, num, nullptr, true) != nullptr || hooked;
}

} // namespace

// ---- Item ----------------------------------------------------------------------------------

void Item::Init(const ItemCfg& cfg, int64_t count) {
    // Keeps a pointer to the config row, so the row must outlive the item. The count is taken as
    // given, without applying MaxNum.
    Cfg = &cfg;
    ID = cfg.ID;
    LeftNum = count;
}

void Item::AddNum(int64_t delta) {
    int64_t sum = SaturatingAdd(LeftNum, delta);
    // A MaxNum below 1 means no cap. With 90 held, a delta of 20 and MaxNum 100, the sum of 110
    // becomes 100, so callers compare LeftNum before and after to learn what was really added.
    if (Cfg && Cfg->MaxNum >= 1 && sum > Cfg->MaxNum) sum = Cfg->MaxNum;
    if (sum < 0) sum = 0;
    SetLeftNum(sum);
}

bool Item::Use(int64_t num) {
    // Refuses the whole amount when the stack is short; there is no partial spend. Saving and
    // booking are left to the caller.
    if (num <= 0 || LeftNum < num) return false;
    AddNum(-num);
    return true;
}

void ItemHasEvent::SetLeftNum(int64_t count) {
    // An unchanged count triggers nothing, so a grant of 0 or one onto a full stack stays silent.
    if (count == LeftNum) return;
    // Stored before the trigger, so an observer that reads the item sees the new count.
    LeftNum = count;
    onValueChanged_.Trigger(count);
}

void ItemHasEvent::RegisterOnValueChanged(const Callback& cb) {
    onValueChanged_.Register(cb);
}

void ItemHasEvent::RegisterOnValueChangedWithInitValue(const Callback& cb) {
    if (!cb) return;
    onValueChanged_.Register(cb);
    // Brings the new observer up to date at once instead of leaving it waiting for the next
    // change.
    cb(LeftNum);
}

void ItemHasEvent::UnRegisterOnValueChanged(const Callback& cb) {
    if (!cb) return;
    onValueChanged_.Unregister(cb);
}

// ---- ItemSaveData --------------------------------------------------------------------------

void ItemSaveData::LoadData() {
    auto* stored = Lumo::Game::Storage::StorageManager::IsStarted()
                       ? Lumo::Game::Storage::StorageManager::GetStorageModel<ItemSaveData>()
                       : nullptr;
    // Points at the stored model's map when storage is running, so later edits change the data
    // that gets saved. Otherwise the object falls back to its own map.
    data_ = stored ? &stored->Data : &Data;
}

void ItemSaveData::SetData(int32_t id, int64_t count, bool isSave) {
    auto it = data_->find(id);
    // Updates existing entries only; an id that was not added first is ignored. AddData is the
    // counterpart and leaves an existing entry untouched.
    if (it == data_->end()) return;
    it.value() = count;
    if (isSave) SaveData(false);
}

void ItemSaveData::AddData(int32_t id, int64_t count, bool isSave) {
    if (data_->count(id)) return;
    data_->emplace(id, count);
    if (isSave) SaveData(false);
}

void ItemSaveData::RemoveData(int32_t id, bool isSave) {
    // Nothing erased means nothing changed, so no save is requested.
    if (!data_->erase(id)) return;
    if (isSave) SaveData(false);
}

void ItemSaveData::SaveData(bool uploadNow) {
    Lumo::Game::Storage::StorageManager::SaveData(uploadNow);
}

// ---- ItemHelper: set-up and lookup -----------------------------------------------------------

void ItemHelper::Init(ItemSaveData* itemSaveData) {
    BagState& s = State();
    // The pointer maps go before the items they point into. Hooks are not touched, so they survive
    // a second Init, while observers go with their items.
    s.flags.clear();
    s.bags.clear();
    s.items.clear();
    s.typeCfgs.clear();
    s.save = itemSaveData ? itemSaveData : s.defaultSave.get();
    s.save->LoadData();
    // Opened on the loaded counts before InitCfg can add entries of its own.
    Ledger::Open(s.save->Counts());
    if (const auto* table = ItemTable()) {
        for (const auto& [id, count] : s.save->Counts()) {
            const ItemCfg* row = table->GetOrDefault(id);
            if (!row) continue; // kept in the saved map, not loaded
            // Flagged items get the observable class, which is what GetItemHasEventByFlag later
            // casts to.
            std::unique_ptr<Item> item =
                row->Flag.empty() ? std::make_unique<Item>() : std::make_unique<ItemHasEvent>();
            item->Init(*row, count);
            Item* raw = item.get();
            s.items[id] = std::move(item);
            // A BagType of 0 or less keeps the item out of the bag lists; it can still be found by
            // id or flag.
            if (row->BagType > 0) s.bags[row->BagType].push_back(raw);
        }
    }
    // Has to follow the load loop: the flag map must point at the loaded items, and an item
    // created earlier would be replaced and freed by the loop.
    InitCfg();
}

void ItemHelper::Shutdown() {
    BagState& s = State();
    s.flags.clear();
    s.bags.clear();
    s.items.clear();
    s.typeCfgs.clear();
    s.addHooks.clear();
    s.saveHooks.clear();
    s.showHooks.clear();
    s.countHooks.clear();
    // The active save may be the old default, which this assignment frees, so the pointer is set
    // again right after.
    s.defaultSave = std::make_unique<ItemSaveData>();
    s.save = s.defaultSave.get();
    OpenItemTips = {};
}

ItemSaveData& ItemHelper::SaveData() {
    return *State().save;
}

void ItemHelper::InitCfg() {
    BagState& s = State();
    s.flags.clear();
    const auto* table = ItemTable();
    if (!table) return;
    for (const ItemCfg* row : table->DataList()) {
        if (row->Flag.empty()) continue;
        if (s.flags.count(row->Flag)) {
            // Each flag names one item; a repeated one keeps the first row's item.
            Engine::Log::Warning("Item " + std::to_string(row->ID) + " repeats the flag \"" + row->Flag +
                                 "\"; the flag stays with the earlier item");
            continue;
        }
        Item* item = GetItem(row->ID);
        // Creates a missing flagged item with a count of 0, so flag lookups and observers have an
        // object before the first real grant.
        if (!item) item = AddItem(row->ID, 0, nullptr, true);
        // AddItem gives null for a hooked type, and such a flag then stays without an item.
        if (item) s.flags[row->Flag] = item;
    }
}

const ItemCfg* ItemHelper::GetItemCfg(int32_t id) {
    const auto* table = ItemTable();
    return table ? table->GetOrDefault(id) : nullptr;
}

Item* ItemHelper::GetItem(int32_t id) {
    auto& items = State().items;
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second.get();
}

Item* ItemHelper::GetItemByFlag(std::string_view flag) {
    auto& flags = State().flags;
    // The map is keyed by std::string and has no lookup by view, hence the temporary string.
    auto it = flags.find(std::string(flag));
    return it == flags.end() ? nullptr : it->second;
}

ItemHasEvent* ItemHelper::GetItemHasEventByFlag(std::string_view flag) {
    // Casting null is allowed, so an unknown flag simply gives null.
    return dynamic_cast<ItemHasEvent*>(GetItemByFlag(flag));
}

const ItemCfg* ItemHelper::GetItemCfgByFlag(std::string_view flag) {
    Item* item = GetItemByFlag(flag);
    return item ? item->Cfg : nullptr;
}

const std::vector<const ItemCfg*>& ItemHelper::GetItemCfgListByType(int32_t type) {
    // The table is scanned once per type and the result kept, an empty one included. The returned
    // reference stays valid while other types are added, until Init or Shutdown clears the cache.
    auto& cache = State().typeCfgs;
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    std::vector<const ItemCfg*> rows;
    if (const auto* table = ItemTable())
        for (const ItemCfg* row : table->DataList())
            if (row->Type == type) rows.push_back(row);
    return cache.emplace(type, std::move(rows)).first->second;
}

const std::vector<Item*>* ItemHelper::GetBag(int32_t bagType) {
    auto& bags = State().bags;
    auto it = bags.find(bagType);
    // Null means nothing has been put in this bag since Init; a bag that was emptied later gives
    // an empty list instead.
    return it == bags.end() ? nullptr : &it->second;
}

std::optional<std::vector<Item*>> ItemHelper::GetItemListByType(int32_t type, int32_t bagType) {
    const auto* bag = GetBag(bagType);
    if (!bag) return std::nullopt;
    // A negative type stands for all types. The result is a copy, so the caller may spend or
    // remove items while walking it.
    if (type < 0) return *bag;
    std::vector<Item*> out;
    for (Item* item : *bag)
        if (item->Cfg->Type == type) out.push_back(item);
    return out;
}

std::optional<std::vector<Item*>>
ItemHelper::GetItemListByTypeAndChildName(int32_t type, std::string_view childSign, int32_t bagType) {
    const auto* bag = GetBag(bagType);
    if (!bag) return std::nullopt;
    std::vector<Item*> out;
    for (Item* item : *bag)
        if ((type < 0 || item->Cfg->Type == type) && item->Cfg->ChildSign == childSign) out.push_back(item);
    return out;
}

bool ItemHelper::IsEnough(int32_t id, int64_t num) {
    Item* item = GetItem(id);
    // An item that is not held fails even for a num of 0.
    return item && item->LeftNum >= num;
}

bool ItemHelper::IsEnough(std::string_view flag, int64_t num) {
    Item* item = GetItemByFlag(flag);
    return item && item->LeftNum >= num;
}

// ---- grants --------------------------------------------------------------------------------

Item* ItemHelper::AddItem(int32_t id, int64_t num, std::vector<ItemExtend>* itemExtendList, bool isSave) {
    // A negative amount is refused, not treated as a cost. Null is also returned for an unknown id
    // and for a hooked type, so it does not by itself mean the grant failed.
    if (num < 0) return nullptr;
    const ItemCfg* row = GetItemCfg(id);
    if (!row) return nullptr;
    BagState& s = State();
    // A hook takes the grant over completely: the bag and the saved map are left alone, and
    // filling itemExtendList becomes the hook's task.
    if (auto hooks = s.addHooks.find(row->Type); hooks != s.addHooks.end() && !hooks->second.empty()) {
        const auto list = hooks->second; // a hook may register or remove hooks
        auto counter = s.countHooks.find(row->Type);
        // Without a way to count what is held, the full requested amount is booked before the
        // hooks run.
        if (counter == s.countHooks.end() || !counter->second) {
            Ledger::RecordGranted(id, row->Name, num, LedgerCause::Reward);
            for (const AddAction& hook : list)
                hook(id, num, isSave, itemExtendList);
            return nullptr;
        }
        // Booked as made: a hook may cut a count, or make nothing.
        const CountAction count = counter->second;
        // Measured around the hooks so that the ledger gets the real change: a count going from 4
        // to 6 books 2, even if 5 were asked for.
        const int64_t before = count(id);
        for (const AddAction& hook : list)
            hook(id, num, isSave, itemExtendList);
        Ledger::RecordKept(id, row->Name, count(id) - before, LedgerCause::Reward);
        return nullptr;
    }
    Item* item = GetItem(id);
    if (item) {
        const int64_t before = item->LeftNum;
        item->AddNum(num);
        s.save->SetData(id, item->LeftNum, isSave);
        // Books the change after the cap, which may be less than num or 0.
        Ledger::Record(id, row->Name, item->LeftNum - before, LedgerCause::Reward);
    } else {
        std::unique_ptr<Item> made =
            row->Flag.empty() ? std::make_unique<Item>() : std::make_unique<ItemHasEvent>();
        // A first grant keeps the amount as given; MaxNum caps later grants.
        made->Init(*row, num);
        item = made.get();
        s.items[id] = std::move(made);
        s.save->AddData(id, num, isSave);
        if (row->BagType > 0) s.bags[row->BagType].push_back(item);
        Ledger::Record(id, row->Name, num, LedgerCause::Reward);
    }
    // Lists the amount asked for, not the amount left after the cap.
    if (itemExtendList) itemExtendList->push_back(ItemExtend{id, row, num, false});
    return item;
}

void ItemHelper::AddItemsMerged(const std::vector<std::pair<int32_t, int64_t>>& merged,
                                std::vector<ItemExtend>* itemExtendList) {
    BagState& s = State();
    // Save hooks are gathered without repeats, so one shared by several types or ids runs once per
    // batch.
    std::vector<SaveAction> saves;
    for (const auto& [id, total] : merged) {
        if (const ItemCfg* row = GetItemCfg(id)) {
            if (auto hooks = s.saveHooks.find(row->Type); hooks != s.saveHooks.end())
                for (const SaveAction& hook : hooks->second)
                    if (std::find(saves.begin(), saves.end(), hook) == saves.end()) saves.push_back(hook);
        }
        // Called with isSave false, so a batch of many items leads to a single save request at the
        // end instead of one per item.
        AddItem(id, total, itemExtendList, false);
    }
    // Run after the last grant, so each hook saves the finished state of its type.
    for (const SaveAction& hook : saves)
        hook();
    s.save->SaveData(false);
}

namespace {
// Adds up repeated ids and keeps the order of first appearance; index maps an id to its position
// in merged. For example (5, 10), (7, 1), (5, 3) gives (5, 13), (7, 1).
template <class Get> std::vector<std::pair<int32_t, int64_t>> Merge(size_t count, Get get) {
    std::vector<std::pair<int32_t, int64_t>> merged;
    std::unordered_map<int32_t, size_t> index;
    for (size_t i = 0; i < count; ++i) {
        auto [id, num] = get(i);
        auto [it, fresh] = index.emplace(id, merged.size());
        if (fresh)
            merged.emplace_back(id, num);
        else
            merged[it->second].second = SaturatingAdd(merged[it->second].second, num);
    }
    return merged;
}
} // namespace

void ItemHelper::AddItems(std::span<const cfg::IAddItemInfo* const> addItemList,
                          std::vector<ItemExtend>* itemExtendList) {
    std::vector<const cfg::IAddItemInfo*> present;
    // Null entries are skipped; a list of nothing else returns below without a save.
    for (const auto* info : addItemList)
        if (info) present.push_back(info);
    if (present.empty()) return;
    AddItemsMerged(Merge(present.size(),
                         [&](size_t i) {
                             return std::pair<int32_t, int64_t>{present[i]->GetId(), present[i]->GetNum()};
                         }),
                   itemExtendList);
}

void ItemHelper::AddItems(const std::vector<cfg::item::Simple>& addItemList,
                          std::vector<ItemExtend>* itemExtendList) {
    if (addItemList.empty()) return;
    AddItemsMerged(Merge(addItemList.size(),
                         [&](size_t i) {
                             return std::pair<int32_t, int64_t>{addItemList[i].Id, addItemList[i].Num};
                         }),
                   itemExtendList);
}

// Works on the existing item directly, so type hooks do not run and no ItemExtend is made. Null
// means that no item carries the flag.
Item* ItemHelper::AddItemByFlag(std::string_view flag, int64_t num) {
    Item* item = GetItemByFlag(flag);
    if (!item) return nullptr;
    const int64_t before = item->LeftNum;
    item->AddNum(num);
    State().save->SetData(item->ID, item->LeftNum, true);
    Ledger::Record(item->ID, item->Cfg->Name, item->LeftNum - before, LedgerCause::Reward);
    return item;
}

// ---- costs ---------------------------------------------------------------------------------

void ItemHelper::AfterSpend(Item* item) {
    // Flagged items are never removed: the flag table and the bars that observe them keep them.
    if (item->LeftNum != 0 || item->Cfg->BagType < 1 || !item->Cfg->Flag.empty())
        State().save->SetData(item->ID, item->LeftNum, true);
    else
        RemoveItem(item);
}

bool ItemHelper::UseItemInner(Item* item, int64_t num) {
    if (!item || num <= 0 || item->LeftNum < num) return false;
    // Read before the spend because AfterSpend may remove the item and free it.
    const bool isYuanBao = item->Cfg->Flag == ItemFlag::YuanBao;
    const int64_t before = item->LeftNum;
    item->Use(num);
    Ledger::Record(item->ID, item->Cfg->Name, item->LeftNum - before, LedgerCause::Cost);
    AfterSpend(item);
    if (isYuanBao) {
        RecordTaskProgressEvent e;
        e.ConType = static_cast<int32_t>(cfg::Tasks::TaskConType::ConsumYuanBao);
        // The event carries a 32-bit value, so a larger spend is reported as the int32 maximum
        // instead of wrapping.
        e.Value = static_cast<int32_t>(std::min<int64_t>(num, std::numeric_limits<int32_t>::max()));
        e.IsJudgeMaxNum = false;
        e.IsSaveData = true;
        // Sent last, when the count is already reduced and saved, so handlers see the bag after
        // the cost.
        Lumo::Event::TypeEventSystem::Global().Send(e);
    }
    return true;
}

bool ItemHelper::UseItem(int32_t id, int64_t num) {
    return UseItemInner(GetItem(id), num);
}

bool ItemHelper::UseItem(std::string_view flag, int64_t num) {
    return UseItemInner(GetItemByFlag(flag), num);
}

bool ItemHelper::ResetItem(std::string_view flag) {
    Item* item = GetItemByFlag(flag);
    if (!item || item->LeftNum == 0) return false;
    // Spends the whole stack as an ordinary cost, with the same booking and task progress.
    return UseItemInner(item, item->LeftNum);
}

Item* ItemHelper::BuyItem(int32_t id, int32_t num) {
    const ItemCfg* row = GetItemCfg(id);
    if (!row || num <= 0 || row->BuyPrice.Id <= 0 || row->BuyPrice.Num <= 0) return nullptr;
    // The price is per unit.
    int64_t price = 0;
    // Four units at 30 each cost 120; a total beyond int64 refuses the purchase.
    if (__builtin_mul_overflow(row->BuyPrice.Num, static_cast<int64_t>(num), &price)) return nullptr;
    if (!IsEnough(row->BuyPrice.Id, price)) return nullptr;
    // Lives to the end of the function, so it spans both the grant and the payment.
    Ledger::Cause cause(LedgerCause::Purchase, row->Name);
    // The grant comes before the payment, so a refused one costs nothing. The price was already
    // checked above.
    Item* item = AddItem(id, num, nullptr, true);
    if (!item) return nullptr;
    UseItem(row->BuyPrice.Id, price);
    return item;
}

bool ItemHelper::ExChangeItem(int32_t id, int32_t num) {
    Item* item = GetItem(id);
    if (!item || item->LeftNum < num) return false;
    const ItemCfg* row = item->Cfg;
    // Only full multiples are exchanged. With a ratio of 10 and num 25, times is 2: 20 units are
    // spent, 5 stay, and an ExChange.Num of 3 yields 6. A ratio of 0 gives 0 times and is refused
    // without dividing.
    const int64_t times = row->ExChangeRadio == 0 ? 0 : num / row->ExChangeRadio;
    if (times <= 0) return false;
    int64_t gain = 0;
    if (__builtin_mul_overflow(row->ExChange.Num, times, &gain)) return false;
    Ledger::Cause cause(LedgerCause::Exchange, row->Name);
    // Granted before the cost is taken, so a refusal leaves the stack whole.
    if (!GrantTo(row->ExChange.Id, gain)) return false;
    // Taken after the grant, so that a change the grant made to this same item is not booked as
    // part of the cost.
    const int64_t before = item->LeftNum;
    item->AddNum(-(static_cast<int64_t>(row->ExChangeRadio) * times));
    Ledger::Record(item->ID, row->Name, item->LeftNum - before, LedgerCause::Exchange);
    AfterSpend(item);
    return true;
}

// Previews the yield of ExChangeItem with the same rounding and changes nothing. It gives 0 where
// too few are held, no full multiple fits or the product overflows.
int64_t ItemHelper::GetExChangeNum(int32_t id, int32_t num) {
    Item* item = GetItem(id);
    if (!item || item->LeftNum < num) return 0;
    const int64_t times = item->Cfg->ExChangeRadio == 0 ? 0 : num / item->Cfg->ExChangeRadio;
    int64_t gain = 0;
    if (times <= 0 || __builtin_mul_overflow(item->Cfg->ExChange.Num, times, &gain)) return 0;
    return gain;
}

bool ItemHelper::ExChangeItem2(int32_t id, int32_t num) {
    Item* item = GetItem(id);
    if (!item || num <= 0 || item->LeftNum < num) return false;
    int64_t gain = 0;
    // This exchange has no ratio: each unit yields ExChange2.Num, so 4 units at 5 give 20, and all
    // num units are spent.
    if (__builtin_mul_overflow(static_cast<int64_t>(num), item->Cfg->ExChange2.Num, &gain)) return false;
    Ledger::Cause cause(LedgerCause::Exchange, item->Cfg->Name);
    if (!GrantTo(item->Cfg->ExChange2.Id, gain)) return false;
    const int64_t before = item->LeftNum;
    item->AddNum(-static_cast<int64_t>(num));
    Ledger::Record(item->ID, item->Cfg->Name, item->LeftNum - before, LedgerCause::Exchange);
    // May free the item when the stack reaches 0, so nothing reads it afterwards.
    AfterSpend(item);
    return true;
}

int64_t ItemHelper::GetExChangeNum2(int32_t id, int64_t num) {
    Item* item = GetItem(id);
    if (!item || item->LeftNum < num) return 0;
    int64_t gain = 0;
    if (__builtin_mul_overflow(num, item->Cfg->ExChange2.Num, &gain)) return 0;
    return gain;
}

void ItemHelper::RemoveItem(Item* item) {
    if (!item) return;
    BagState& s = State();
    const int32_t id = item->ID;
    // Books whatever is still held as a cost; after a spend that used up the stack this is 0.
    Ledger::Record(id, item->Cfg->Name, -item->LeftNum, LedgerCause::Cost);
    if (item->Cfg->BagType > 0) {
        auto bag = s.bags.find(item->Cfg->BagType);
        if (bag != s.bags.end()) std::erase(bag->second, item);
    }
    for (auto it = s.flags.begin(); it != s.flags.end();)
        it = it->second == item ? s.flags.erase(it) : std::next(it);
    s.save->RemoveData(id, true);
    // Frees the item, so it comes last, after the bag, the flags and the saved map have let go of
    // it. The caller's pointer is invalid from here on.
    s.items.erase(id);
}

void ItemHelper::ClearBag(int32_t bagType) {
    BagState& s = State();
    auto bag = s.bags.find(bagType);
    if (bag == s.bags.end() || bag->second.empty()) return;
    std::vector<Item*> kept;
    Ledger::Cause cause(LedgerCause::Cost, "bag cleared");
    for (Item* item : bag->second) {
        Ledger::Record(item->ID, item->Cfg->Name, -item->LeftNum, LedgerCause::Cost);
        if (!item->Cfg->Flag.empty()) {
            // A flagged item stays (at 0) so its flag keeps naming it; a clear tells no observer.
            item->LeftNum = 0;
            s.save->SetData(item->ID, 0, false);
            kept.push_back(item);
            continue;
        }
        s.save->RemoveData(item->ID, false);
        s.items.erase(item->ID);
    }
    // Replaces the old list, which still holds pointers to the items freed in the loop.
    bag->second = std::move(kept);
    s.save->SaveData(false);
}

// ---- observers and hooks ---------------------------------------------------------------------

void ItemHelper::RegisterOnValueChanged(std::string_view flag, const ItemHasEvent::Callback& cb) {
    // An unknown flag is ignored without notice. The observer lives on the item itself, so it must
    // be registered after Init and again whenever Init rebuilds the bag.
    if (auto* item = GetItemHasEventByFlag(flag)) item->RegisterOnValueChanged(cb);
}

void ItemHelper::RegisterOnValueChangedWithInitValue(std::string_view flag,
                                                     const ItemHasEvent::Callback& cb) {
    if (auto* item = GetItemHasEventByFlag(flag)) item->RegisterOnValueChangedWithInitValue(cb);
}

void ItemHelper::UnRegisterOnValueChanged(std::string_view flag, const ItemHasEvent::Callback& cb) {
    if (auto* item = GetItemHasEventByFlag(flag)) item->UnRegisterOnValueChanged(cb);
}

void ItemHelper::RegisterItemTypeAddAction(int32_t type, const AddAction& cb) {
    State().addHooks[type].push_back(cb);
}
void ItemHelper::RegisterItemTypeSaveAction(int32_t type, const SaveAction& cb) {
    State().saveHooks[type].push_back(cb);
}
void ItemHelper::RegisterItemTypeShowAction(int32_t type, const ShowAction& cb) {
    State().showHooks[type].push_back(cb);
}
void ItemHelper::RegisterItemTypeCountAction(int32_t type, CountAction count) {
    // One counter per type: a later registration replaces the earlier one, unlike the other hooks,
    // which add up.
    State().countHooks[type] = std::move(count);
}
void ItemHelper::UnRegisterItemTypeCountAction(int32_t type) {
    State().countHooks.erase(type);
}
void ItemHelper::BookKept(int32_t id, int64_t delta) {
    // Lets the owner of a hooked type book changes made outside AddItem. The sign of delta picks
    // the cause, and an id without a row is booked with an empty name.
    const ItemCfg* row = GetItemCfg(id);
    Ledger::RecordKept(id, row ? std::string_view(row->Name) : std::string_view(), delta,
                       delta < 0 ? LedgerCause::Cost : LedgerCause::Reward);
}
void ItemHelper::UnRegisterItemTypeAddAction(int32_t type, const AddAction& cb) {
    RemoveHook(State().addHooks, type, cb);
}
void ItemHelper::UnRegisterItemTypeSaveAction(int32_t type, const SaveAction& cb) {
    RemoveHook(State().saveHooks, type, cb);
}
void ItemHelper::UnRegisterItemTypeShowAction(int32_t type, const ShowAction& cb) {
    RemoveHook(State().showHooks, type, cb);
}

// ---- display -------------------------------------------------------------------------------

void ItemHelper::ShowItem(int32_t id, int32_t type, int64_t num) {
    BagState& s = State();
    // The caller's type picks the hooks; it is not checked against the row of id. Any hook for it
    // replaces the default tips.
    if (auto hooks = s.showHooks.find(type); hooks != s.showHooks.end() && !hooks->second.empty()) {
        // Copied because a hook may change the registrations while the loop runs.
        const auto list = hooks->second;
        for (const ShowAction& hook : list)
            hook(id, num);
        return;
    }
    ShowItem(GetItemCfg(id), num);
}

void ItemHelper::ShowItem(const ItemCfg* cfg, int64_t) {
    // Does nothing until a handler is set, and again after Shutdown clears it.
    if (cfg && OpenItemTips) OpenItemTips(cfg);
}

void ItemHelper::ShowTips(const ItemCfg* cfg) {
    if (!cfg) return;
    // Goes through the type's show hooks with a count of 1 instead of opening the tips directly.
    ShowItem(cfg->ID, cfg->Type, 1);
}

namespace {
// Constructed during static start-up, which is fine before any Init because State builds itself on
// first use.
const Engine::ProcessReset kReset(&ItemHelper::Shutdown);
} // namespace

} // namespace Game::Runtime
