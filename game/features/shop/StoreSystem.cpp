/*
 * Sells the goods of the three stores and renews the treasure offer. StoreModel's map of row id to
 * bought flag is the record of the offer; _treasureStoreList holds the matching table rows in the
 * same order, and RefreshList rebuilds both together. A purchase checks the price, takes it, and
 * only then grants the goods, shows them and has the store redrawn. ClickRefresh and
 * RunTimedRefresh replace an existing offer, by payment and by time of day.
 */
#include "game/features/shop/StoreSystem.h"

#include <algorithm>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/RandomHelper.h"
#include "game/common/RandomSystem.h"
#include "game/common/StaticHelper.h"
#include "game/features/home/profile/PlayerSystem.h"
#include "game/features/shop/CommonResouceAchivedSystem.h"
#include "game/features/shop/ShopServices.h"
#include "game/features/shop/StoreModel.h"

namespace Game::Runtime {
namespace {

using Lumo::Utils::DateTime;
using Lumo::Utils::DateTimeKind;
using Lumo::Utils::TimeUtil;

const cfg::Tables* T() {
    return ConfigManager::Tables();
}
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}

template <class Row, class Table> std::vector<const Row*> AllRows(const Table* table) {
    if (!table) return {};
    const auto& rows = table->DataList();
    return std::vector<const Row*>(rows.begin(), rows.end());
}

// The search goes on behind the inserted value, so a value that contains the token is not replaced
// again. The token must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, const std::string& token, const std::string& value) {
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

} // namespace

void StoreSystem::OnInit() {
    _storeModel = GetModel<StoreModel>();
}

std::vector<const cfg::TianXiaStoreCfg*> StoreSystem::TianXiaStore() const {
    const cfg::Tables* t = T();
    return AllRows<cfg::TianXiaStoreCfg>(t ? t->TianXiaStore : nullptr);
}

std::vector<const cfg::SkinStoreCfg*> StoreSystem::SkinStore() const {
    const cfg::Tables* t = T();
    return AllRows<cfg::SkinStoreCfg>(t ? t->SkinStore : nullptr);
}

// Draws an offer when none is saved; otherwise fills the list from the saved ids if it is still
// empty. The caller gets a reference to the member, so a later RefreshList changes what it sees.
const std::vector<const cfg::TreasurePlaceCfg*>& StoreSystem::TreasureStore() {
    if (!_storeModel) return _treasureStoreList;
    if (_storeModel->GetItemsBuy().empty()) {
        RefreshList();
    } else if (_treasureStoreList.empty()) {
        // The saved offer after a start, in its order; a row gone from the table is left out.
        const cfg::Tables* t = T();
        for (const auto& [id, bought] : _storeModel->GetItemsBuy())
            if (const cfg::TreasurePlaceCfg* row =
                    t && t->TreasurePlace ? t->TreasurePlace->GetOrDefault(id) : nullptr)
                _treasureStoreList.push_back(row);
    }
    return _treasureStoreList;
}

// Builds the next offer line by line: each StoreColumn row draws up to EveryLineCount goods of its
// type, by weight, from the candidates earlier lines left. Candidates must be gathered before the
// map is cleared, since the map is what names the previous offer. The time of the last timed
// refresh is left alone, so a manual refresh does not put off a timed one.
void StoreSystem::RefreshList() {
    if (!_storeModel) return;
    const cfg::Tables* t = T();
    _treasurePlaceCfgMap.clear();
    std::vector<const cfg::TreasurePlaceCfg*> candidates;
    if (t && t->TreasurePlace)
        for (const cfg::TreasurePlaceCfg* row : t->TreasurePlace->DataList())
            // The whole previous offer, bought or not, stays out of the next one.
            if (!_storeModel->GetItemsBuy().contains(row->Id)) {
                _treasurePlaceCfgMap[row->Id] = row;
                candidates.push_back(row);
            }
    _treasureStoreList.clear();
    _storeModel->ClearItemBuy();
    if (t && t->StoreColumn)
        for (const cfg::StoreColumnCfg* line : t->StoreColumn->DataList()) {
            std::vector<WeightObject<const cfg::TreasurePlaceCfg*>> pool;
            for (const cfg::TreasurePlaceCfg* row : candidates)
                if (row->Type == line->NeedType) pool.push_back({row, 0, static_cast<float>(row->Weight)});
            if (static_cast<int>(pool.size()) < EveryLineCount)
                Engine::Log::Warning("stores: treasure line " + std::to_string(line->Id) + " has " +
                                     std::to_string(pool.size()) + " candidates of its type, fewer than " +
                                     std::to_string(EveryLineCount) + "; it shows what there is");
            for (const cfg::TreasurePlaceCfg* pick : RandomHelper::SampleWeightSize(pool, EveryLineCount)) {
                _treasureStoreList.push_back(pick);
                // Keeps a good from appearing in two lines of one offer. The pick has to be found,
                // as erase needs a valid element; that holds while the sampler returns each row at
                // most once.
                candidates.erase(std::find(candidates.begin(), candidates.end(), pick));
                _storeModel->SetItemsBuy(pick->Id, false);
            }
        }
    _storeModel->SaveData();
}

void StoreSystem::TianXiaClickBuy(const cfg::TianXiaStoreCfg& row) {
    if (!ItemHelper::IsEnough(row.Consum.Id, row.Consum.Num)) {
        ShowViewAndToast(row.Consum.Id);
        return;
    }
    // Checked before payment, so that the player is not charged for a good that cannot be rolled.
    RandomSystem* random = GetSystem<RandomSystem>();
    if (!random || !row.RewardItem) {
        Engine::Log::Warning("stores: TianXia good " + std::to_string(row.Id) +
                             " has nothing to roll; not sold");
        return;
    }
    if (!ItemHelper::UseItem(row.Consum.Id, row.Consum.Num)) return;
    const cfg::item::RandomRewardItem* rewards[] = {row.RewardItem.get()};
    std::vector<ItemExtend> list = random->AddRandomItem(rewards, 1, 0, 3, 0, 3, -1);
    Engine::Log::Info("stores: TianXia good " + std::to_string(row.Id) + " bought, " +
                      std::to_string(list.size()) + " rewards");
    SendEvent(Store::OpenRewardItemViewEvent{std::move(list)});
    SendEvent(RefreshStoreViewEvent{});
}

bool StoreSystem::TreasuresStoreClickBuy(const cfg::TreasurePlaceCfg& row) {
    if (!_storeModel) return false;
    auto& offer = _storeModel->GetItemsBuy();
    const auto entry = offer.find(row.Id);
    // Only a row of the current offer still marked false can be sold, so a click on a good from a
    // replaced offer takes no payment.
    if (entry == offer.end() || entry->second) {
        Engine::Log::Info("stores: treasure good " + std::to_string(row.Id) +
                          (entry == offer.end() ? " is not on offer" : " was bought from this offer") +
                          "; not sold");
        return false;
    }
    if (!ItemHelper::IsEnough(row.ConsumGoldId, row.Price)) {
        ShowViewAndToast(row.ConsumGoldId);
        return false;
    }
    if (!ItemHelper::UseItem(row.ConsumGoldId, row.Price)) return false;
    // Marked and saved before the item is added, so another call for this row is refused from here
    // on.
    _storeModel->SetItemsBuy(row.Id, true);
    _storeModel->SaveData();
    std::vector<ItemExtend> list;
    ItemHelper::AddItem(row.ItmeId, 1, &list, true);
    Engine::Log::Info("stores: treasure good " + std::to_string(row.Id) + " bought");
    ShopServices::OpenRewardItemView(std::move(list));
    SendEvent(RefreshStoreViewEvent{});
    return true;
}

bool StoreSystem::IsSkinOwned(int32_t skinId) const {
    const auto* player = GetSystem<GameLogic::Player::PlayerSystem>();
    return player && player->IsHaveSkikn(skinId);
}

// Unlike the treasure store, this one keeps no bought flag: ownership itself is the limit. ItmeId
// serves as the skin id in that test and as the item id when granting.
bool StoreSystem::SkinStoreClickBuy(const cfg::SkinStoreCfg& row) {
    if (IsSkinOwned(row.ItmeId)) {
        Engine::Log::Info("stores: skin " + std::to_string(row.ItmeId) + " is owned; not sold again");
        return false;
    }
    if (!ItemHelper::IsEnough(row.Consum.Id, row.Consum.Num)) {
        ShowViewAndToast(row.Consum.Id);
        return false;
    }
    if (!ItemHelper::UseItem(row.Consum.Id, row.Consum.Num)) return false;
    std::vector<ItemExtend> list;
    ItemHelper::AddItem(row.ItmeId, 1, &list, true);
    Engine::Log::Info("stores: skin " + std::to_string(row.ItmeId) + " bought");
    ShopServices::OpenRewardItemView(std::move(list));
    SendEvent(RefreshStoreViewEvent{});
    return true;
}

void StoreSystem::ShowViewAndToast(int32_t itemId) {
    if (auto* obtain = GetSystem<CommonResouceAchivedSystem>()) obtain->OpenResouceAchived(itemId);
    const ItemCfg* item = ItemHelper::GetItemCfg(itemId);
    if (!item) {
        Engine::Log::Warning("stores: the price's item " + std::to_string(itemId) + " has no row; no toast");
        return;
    }
    SendEvent(ShowGoldToastEvent{item->Name + "不足"});
}

bool StoreSystem::ClickRefresh(int32_t itemId) {
    const cfg::VerticalDefine* v = V();
    const int32_t cost = v ? v->JiangHuLingConsumNum : 0;
    // Checked before anything is drawn or paid.
    if (!_storeModel || _storeModel->ShouDongRefreshRemainNum <= 0 || !ItemHelper::IsEnough(itemId, cost)) {
        Engine::Log::Info("stores: manual refresh refused (none left today or not enough to pay)");
        return false;
    }
    RefreshList();
    ItemHelper::UseItem(itemId, cost);
    _storeModel->SetShouDongRefreshRemainNum();
    // RefreshList has saved already, but before the counter went down; without this second save
    // the used refresh could come back after a restart.
    _storeModel->SaveData();
    SendEvent(RefreshStoreViewEvent{});
    return true;
}

std::string StoreSystem::GetTimeDetail() const {
    const cfg::VerticalDefine* v = V();
    if (!v || v->RefreshTime.size() < 3) {
        Engine::Log::Warning("stores: the refresh-times text needs three refresh times, the table has " +
                             std::to_string(v ? v->RefreshTime.size() : 0));
        return "";
    }
    std::string text = StaticHelper::Text(cfg::CodeI18NCfg::StoreRefreshTimeDetail_Index);
    // The inserted values are numbers, so a later pass for another letter cannot hit them. Minutes
    // are not shown, nor are refresh times after the third.
    text = ReplaceAll(text, "X", std::to_string(v->RefreshTime[0].Hour));
    text = ReplaceAll(text, "Y", std::to_string(v->RefreshTime[1].Hour));
    return ReplaceAll(text, "Z", std::to_string(v->RefreshTime[2].Hour));
}

// Renews the offer at most once per call, when one of today's refresh times has passed since the
// last timed refresh. With times 8:00, 12:00 and 20:00, a last refresh yesterday and now 13:00,
// the 8:00 entry triggers it and 13:00 is recorded; the next call finds 8:00 and 12:00 covered and
// 20:00 still ahead. The result tells of the offer only: a daily reset alone gives false.
bool StoreSystem::RunTimedRefresh() {
    if (!_storeModel) return false;
    _storeModel->ResetDailyIfNewDay();
    const cfg::VerticalDefine* v = V();
    if (!v) return false;
    const DateTime now = TimeUtil::LocalNow();
    for (const cfg::RefreshTimeItem& at : v->RefreshTime) {
        if (at.Hour < 0 || at.Hour > 23 || at.Minute < 0 || at.Minute > 59 || at.Second < 0 ||
            at.Second > 59) {
            Engine::Log::Warning("stores: a refresh time " + std::to_string(at.Hour) + ":" +
                                 std::to_string(at.Minute) + ":" + std::to_string(at.Second) +
                                 " is not a time of day; skipped");
            continue;
        }
        const DateTime moment(now.Year(), now.Month(), now.Day(), at.Hour, at.Minute, at.Second, 0,
                              DateTimeKind::Local);
        if (now >= moment && _storeModel->DataTimeRefresh() < moment) {
            Engine::Log::Info("stores: the treasure offer is renewed at the refresh time " +
                              std::to_string(at.Hour) + ":" + std::to_string(at.Minute));
            RefreshList();
            SendEvent(RefreshStoreViewEvent{});
            // Recording now rather than the moment also covers the other times already passed
            // today. RefreshList saved before this was set, hence the further save.
            _storeModel->SetDataTimeRefresh(now);
            _storeModel->SaveData();
            return true;
        }
    }
    return false;
}

} // namespace Game::Runtime
