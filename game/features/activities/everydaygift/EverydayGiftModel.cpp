/*
 * Keeps the day's list of bought child packs and picks the gift on offer. The list lives in the
 * stored record, or in a private one while storage has not started, and the reset and queries work
 * through the same pointer. LastLoginTime is a working copy that SaveData writes back into the
 * record.
 */
#include "game/features/activities/everydaygift/EverydayGiftModel.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/tables/gifts/GiftTables.h"
#include "framework/utils/TimeUtil.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::TimeUtil;

void EverydayGiftModel::OnInit() {
    EverydyGiftModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<EverydyGiftModelData>() : nullptr;
    _modelData = stored ? stored : _own.get();
    // UseData sets CurrGiftId, so it has to run before the gift row is looked up below.
    UseData();
    const cfg::Tables* t = ConfigManager::Tables();
    GiftCfg = t && t->EverydayGift ? t->EverydayGift->GetOrDefault(CurrGiftId) : nullptr;
}

void EverydayGiftModel::UseData() {
    // A fresh record holds 0, which starts the offer day now and saves it at once.
    if (_modelData->LastLoginTime > 1) {
        LastLoginTime = _modelData->LastLoginTime;
    } else {
        LastLoginTime = GetNowTime();
        SaveData();
    }
    const cfg::Tables* t = ConfigManager::Tables();
    CurrGiftId = t && t->EverydayGift && !t->EverydayGift->DataList().empty()
                     ? t->EverydayGift->DataList().front()->Id
                     : 0;
    NotSameDay();
}

double EverydayGiftModel::GetNowTime() {
    return TimeUtil::DateTimeToUnixTime(TimeUtil::LocalNow());
}

void EverydayGiftModel::NotSameDay() {
    if (TimeUtil::IsSameDay(TimeUtil::LocalNow(), TimeUtil::ToLocalDateTime(LastLoginTime))) return;
    // The new time is set before SaveData, which copies it into the record. Otherwise the next
    // check would find the old day and clear the list again.
    LastLoginTime = GetNowTime();
    _modelData->AlreadyBuyChildGift.clear();
    SaveData();
    SendEvent(EverydayGiftRefreshEvent{});
}

void EverydayGiftModel::SaveData() {
    _modelData->LastLoginTime = LastLoginTime;
    if (StorageManager::IsStarted()) StorageManager::SaveData(true);
}

bool EverydayGiftModel::IsBought(int32_t childId) const {
    const auto& bought = AlreadyBuyChildGift();
    return std::find(bought.begin(), bought.end(), childId) != bought.end();
}

bool EverydayGiftModel::HasChildLeft() const {
    // With 6 child packs, 5 bought ids give true and 6 give false.
    return GiftCfg && AlreadyBuyChildGift().size() < GiftCfg->ChildGiftContent.size();
}

} // namespace Game::Runtime
