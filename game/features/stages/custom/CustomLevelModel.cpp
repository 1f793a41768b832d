/*
 * Keeps the flag in the storage's record once storage has started, otherwise in the model's own,
 * so the model works either way.
 */
#include "game/features/stages/custom/CustomLevelModel.h"

#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

using Lumo::Game::Storage::StorageManager;

void CustomLevelModel::LoadData() {
    CustomLevelModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<CustomLevelModelData>() : nullptr;
    _data = stored ? stored : _ownData.get();
    IsCompleteCustomLevel = _data->IsCompleteCustomLevel;
}

void CustomLevelModel::SaveData() {
    // Copied first, so a direct change of the public field is saved too.
    _data->IsCompleteCustomLevel = IsCompleteCustomLevel;
    if (StorageManager::IsStarted()) StorageManager::SaveData(false);
}

void CustomLevelModel::SetCompleteCustomLevel(bool value) {
    IsCompleteCustomLevel = value;
    _data->IsCompleteCustomLevel = value;
}

} // namespace Game::Runtime
