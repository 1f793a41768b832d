/*
 * Reads the rank number from storage, corrects it where needed and writes it back. OnInit picks
 * the record to work on, UseData copies its Id into CurLevelId, and SetId changes that copy and
 * lets SaveData bring the record up to date.
 */
#include "game/features/growth/heroes/UpGradeModel.h"

#include <string>

#include "config/ConfigManager.h"
#include "config/tables/ranks/RankTables.h"
#include "engine/core/Log.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

void UpGradeModel::OnInit() {
    using Lumo::Game::Storage::StorageManager;
    UpGradeModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<UpGradeModelData>() : nullptr;
    // The model's own record steps in when storage has not started or holds none, so data_ is not
    // null from here on.
    data_ = stored ? stored : ownData_.get();
    UseData();
}

void UpGradeModel::UseData() {
    CurLevelId = data_->Id;
    if (CurLevelId == 0) {
        CurLevelId = s_MinLevelId;
        SaveData();
        return;
    }
    // An edited archive: the rank is held within the table's ranks.
    const cfg::Tables* t = ConfigManager::Tables();
    const auto* rows = t && t->UpGrad ? &t->UpGrad->DataList() : nullptr;
    // The last row counts as the highest rank, so the table must be in ascending order.
    const int32_t last = rows && !rows->empty() ? rows->back()->Level : s_MinLevelId;
    if (CurLevelId < s_MinLevelId || CurLevelId > last) {
        Engine::Log::Warning("UpGradeModel: the saved rank " + std::to_string(CurLevelId) + " is outside " +
                             std::to_string(s_MinLevelId) + ".." + std::to_string(last) +
                             "; it is held within them");
        // With ranks 1 to 10, a saved 14 becomes 10 and a saved -2 becomes 1.
        CurLevelId = CurLevelId < s_MinLevelId ? s_MinLevelId : last;
    }
}

void UpGradeModel::SetId(int32_t id) {
    CurLevelId = id;
    SaveData();
}

void UpGradeModel::SaveData() {
    data_->Id = CurLevelId;
    if (Lumo::Game::Storage::StorageManager::IsStarted())
        Lumo::Game::Storage::StorageManager::SaveData(false);
}

} // namespace Game::Runtime
