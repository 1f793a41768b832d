/*
 * Loads the purchase counts and the reset moment from the archive, or from a record of its own
 * when storage is not started. Counts are changed directly in the record, while DataTimeRefresh is
 * a working copy that Save converts back.
 */
#include "game/features/stages/dungeons/DungeonStoreModel.h"

#include "framework/utils/TimeUtil.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::TimeUtil;

void DungeonStoreModel::OnInit() {
    DungeonStoreModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<DungeonStoreModelData>() : nullptr;
    _data = stored ? stored : _ownData.get();
    DataTimeRefresh = TimeUtil::UnixTimeToLocalDateTime(_data->DataTimeRefresh);
    // A new save holds 0, which is 31 December 1969 west of Greenwich.
    if (_data->DataTimeRefresh <= 0 ||
        TimeUtil::IsSameDay(DataTimeRefresh, Lumo::Utils::DateTime(1970, 1, 1))) {
        DataTimeRefresh = TimeUtil::LocalNow();
        Save();
    }
}

void DungeonStoreModel::Save() {
    _data->DataTimeRefresh = TimeUtil::DateTimeToUnixTime(DataTimeRefresh);
    if (StorageManager::IsStarted()) StorageManager::SaveData(true);
}

// Adds num to the count instead of replacing it: 2 bought and num 1 give 3. A good without an
// entry starts at 0.
void DungeonStoreModel::SetItemBuyCountDic(int32_t id, int32_t num) {
    _data->ItemBuyCountDic[id] += num;
    Save();
}

int32_t DungeonStoreModel::ThroughIdGetValue(int32_t id) const {
    auto it = _data->ItemBuyCountDic.find(id);
    return it == _data->ItemBuyCountDic.end() ? 0 : it->second;
}

} // namespace Game::Runtime
