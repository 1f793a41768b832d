/*
 * Loads the stores' saved record into working values and writes them back. OnInit chooses the
 * record, UseData parses the dates and copies the counters out, and SaveData copies the same
 * values in again before storing. The offer map is not copied: edits reach the record at once but
 * are stored only by the next SaveData.
 */
#include "game/features/shop/StoreModel.h"

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "engine/core/Log.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/SavedDate.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

// A date that does not read counts as never set: the goods and the day start anew, nothing else.
DateTime Parsed(const std::string& text, std::string_view field) {
    DateTime dt;
    ReadSavedDate(text, dt, "stores", field, "it counts as a new day and the rest is kept");
    return dt;
}

} // namespace

void StoreModel::OnInit() {
    StoreModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<StoreModelData>() : nullptr;
    // Without storage, or without a stored record, the model works on its own one, so this pointer
    // is never null.
    storeModelData = stored ? stored : _ownData.get();
    UseData();
}

void StoreModel::UseData() {
    _itemsBuy = &storeModelData->ItemBuy;
    _dataTimeRefresh = Parsed(storeModelData->DataTimeRefresh, "goods refresh");
    _enterDateTime = Parsed(storeModelData->EnterDateTime, "day of entry");
    WatchAdNumJiangHuLing = storeModelData->WatchAdNumJiangHuLing;
    ShouDongRefreshRemainNum = storeModelData->ShouDongRefreshRemainNum;
    // Must come last: a new day makes it save, and SaveData writes every working value, so one not
    // yet loaded would overwrite the record.
    ResetDailyIfNewDay();
}

bool StoreModel::ResetDailyIfNewDay() {
    const DateTime now = TimeUtil::LocalNow();
    if (TimeUtil::IsSameDay(_enterDateTime, now)) return false;
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::VerticalDefine* v = t && t->Vertical ? &t->Vertical->Data() : nullptr;
    // Both counters are set, not added to, so what was left from the previous day lapses; without
    // the table they become 0.
    WatchAdNumJiangHuLing = v ? v->WatchAdNumBuyStoreJiangHuLing : 0;
    ShouDongRefreshRemainNum = v ? v->RefreshNum : 0;
    _enterDateTime = now;
    Engine::Log::Info("stores: a new day, " + std::to_string(WatchAdNumJiangHuLing) +
                      " JiangHuLing ads and " + std::to_string(ShouDongRefreshRemainNum) +
                      " manual refreshes");
    SaveData();
    return true;
}

void StoreModel::SaveData() {
    storeModelData->DataTimeRefresh = TimeUtil::ToISO8601String(_dataTimeRefresh);
    storeModelData->EnterDateTime = TimeUtil::ToISO8601String(_enterDateTime);
    storeModelData->WatchAdNumJiangHuLing = WatchAdNumJiangHuLing;
    storeModelData->ShouDongRefreshRemainNum = ShouDongRefreshRemainNum;
    if (StorageManager::IsStarted()) StorageManager::SaveData(true);
}

} // namespace Game::Runtime
