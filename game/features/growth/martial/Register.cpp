#include "game/features/growth/martial/Register.h"

#include <string>

#include "game/features/growth/martial/ExcellentLearnModelData.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterMartial() {
    Lumo::Game::Storage::RegisterStorageModel<ExcellentLearnModelData>(
        std::string(ExcellentLearnModelData::StorageType));
}

} // namespace Game::Runtime
