/*
 * Sets the two newcomer flags and asks for a save at once, working on the stored record or on a
 * default one.
 */
#include "game/features/home/newcomer/NewComerHeroModel.h"

#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

using Lumo::Game::Storage::StorageManager;

void NewComerHeroModel::OnInit() {
    // Without stored data the pointer stays on _own, so the getters and setters need no null
    // check.
    if (StorageManager::IsStarted())
        if (auto* stored = StorageManager::GetStorageModel<NewComerHeroModelData>())
            newComerHeroModelData = stored;
}

void NewComerHeroModel::EnterBattleView() {
    newComerHeroModelData->HaveBeenToBattle = true;
    SaveData();
}

void NewComerHeroModel::EnterHeroRecruitView() {
    newComerHeroModelData->HaveBeenToHero = true;
    SaveData();
}

void NewComerHeroModel::SaveData() {
    StorageManager::SaveData(false);
}

} // namespace Game::Runtime
