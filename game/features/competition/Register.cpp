#include "game/features/competition/Register.h"

#include <string>

#include "game/features/competition/KungFuCompetitionModelData.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterCompetition() {
    Lumo::Game::Storage::RegisterStorageModel<KungFuCompetitionModelData>(
        std::string(KungFuCompetitionModelData::StorageType));
}

} // namespace Game::Runtime
