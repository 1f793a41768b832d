/*
 * Registers the storage types for chapter progress and for the run, and supplies the architecture
 * row that builds the run model. The row's factory asks the architecture for ChapterModle, so that
 * model has to be registered before this row runs.
 */
#include "game/features/prepare/Register.h"

#include <memory>
#include <string>

#include "framework/architecture/IArchitecture.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareModleData.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/ChapterModleData.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterCombatPrepare() {
    using Lumo::Game::Storage::RegisterStorageModel;
    RegisterStorageModel<ChapterModleData>(std::string(ChapterModleData::StorageType));
    RegisterStorageModel<CombatPrepareModleData>(std::string(CombatPrepareModleData::StorageType));
}

ArchitectureEntry CombatPrepareModleEntry() {
    return {ArchitectureEntry::Kind::Model, "CombatPrepareModle",
            [](Lumo::Architecture::IArchitecture& architecture) {
                auto model = std::make_shared<CombatPrepareModle>();
                // The link is set before RegisterModel, so the architecture receives a model that
                // already has its chapter progress.
                model->SetChapterModle(architecture.GetModel<ChapterModle>());
                architecture.RegisterModel(model);
            }};
}

} // namespace Game::Runtime
