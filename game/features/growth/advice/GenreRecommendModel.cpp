/*
 * Keeps one flag per recommendation id, in the storage manager's record once storage has started
 * and otherwise in a record of the model's own.
 */
#include "game/features/growth/advice/GenreRecommendModel.h"

#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

void GenreRecommendModel::OnInit() {
    using Lumo::Game::Storage::StorageManager;
    GenreRecommendData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<GenreRecommendData>() : nullptr;
    _genreRecommendData = stored ? stored : ownData_.get();
    _redDotShowDic = &_genreRecommendData->RedDotShowDic;
}

bool GenreRecommendModel::IsHaveShow(int32_t id) const {
    // An id without an entry counts as unseen, and looking it up adds none.
    auto it = _redDotShowDic->find(id);
    return it != _redDotShowDic->end() && it->second;
}

void GenreRecommendModel::AddValueInDic(int32_t id) {
    (*_redDotShowDic)[id] = true;
    Save();
}

void GenreRecommendModel::Save() {
    using Lumo::Game::Storage::StorageManager;
    if (StorageManager::IsStarted()) StorageManager::SaveData(false);
}

} // namespace Game::Runtime
