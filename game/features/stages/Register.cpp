/*
 * Connects the stage features to startup. RegisterStages ties each saved record type to its
 * storage key and names the first-screen function, while DungeonModelEntry returns a row whose
 * function builds the dungeon model later, when it is handed an architecture.
 */
#include "game/features/stages/Register.h"

#include <memory>
#include <string>

#include "framework/architecture/IArchitecture.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/stages/FirstScreen.h"
#include "game/features/stages/chapters/EliteChapterModelData.h"
#include "game/features/stages/custom/CustomLevelModel.h"
#include "game/features/stages/dungeons/DungeonData.h"
#include "game/features/stages/dungeons/DungeonModel.h"
#include "game/features/stages/dungeons/DungeonStoreModel.h"
#include "game/features/stages/sweep/SweepChallengeModelData.h"
#include "startup/loader/GameStart.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

// Only the function's address is passed on here, so registering opens no screen.
void RegisterStages() {
    using Lumo::Game::Storage::RegisterStorageModel;
    RegisterStorageModel<EliteChapterModelData>(std::string(EliteChapterModelData::StorageType));
    RegisterStorageModel<DungeonData>(std::string(DungeonData::StorageType));
    RegisterStorageModel<DungeonStoreModelData>(std::string(DungeonStoreModelData::StorageType));
    RegisterStorageModel<SweepChallengeModelData>(std::string(SweepChallengeModelData::StorageType));
    RegisterStorageModel<CustomLevelModelData>(std::string(CustomLevelModelData::StorageType));
    GameStart::SetFirstScreen(&OpenFirstScreen);
}

ArchitectureEntry DungeonModelEntry() {
    return {ArchitectureEntry::Kind::Model, "DungeonModel",
            [](Lumo::Architecture::IArchitecture& architecture) {
                auto model = std::make_shared<DungeonModel>();
                // The run model is looked up in the same architecture, so its row has to come
                // before this one. It is set ahead of RegisterModel so that no one can fetch the
                // dungeon model without it.
                model->SetCombatPrepareModle(architecture.GetModel<CombatPrepareModle>());
                architecture.RegisterModel(model);
            }};
}

} // namespace Game::Runtime
