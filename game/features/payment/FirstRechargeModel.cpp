#include "game/features/payment/FirstRechargeModel.h"

#include "config/ConfigManager.h"
#include "config/tables/mall/MallTables.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

using Lumo::Game::Storage::StorageManager;

void FirstRechargeModel::OnInit() {
    FirstRechargeModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<FirstRechargeModelData>() : nullptr;
    _firstRechargeModelData = stored ? stored : _ownData.get();
    _itemsGet = _firstRechargeModelData->ItemsGet;
    if (!_itemsGet.empty()) return;
    // A new player: every tier of the table, none taken.
    const cfg::Tables* t = ConfigManager::Tables();
    if (t && t->Recharge)
        for (const cfg::RechargeCfg* row : t->Recharge->DataList())
            _itemsGet.insert({row->Id, false});
    SaveData();
}

void FirstRechargeModel::SetItemsGet(int32_t id, bool isGet) {
    _itemsGet[id] = isGet;
}

bool FirstRechargeModel::IsTaken(int32_t id) const {
    auto it = _itemsGet.find(id);
    return it != _itemsGet.end() && it->second;
}

void FirstRechargeModel::SaveData() {
    _firstRechargeModelData->ItemsGet = _itemsGet;
    if (StorageManager::IsStarted()) StorageManager::SaveData(true);
}

} // namespace Game::Runtime
