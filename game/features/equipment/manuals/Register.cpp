#include "game/features/equipment/manuals/Register.h"

#include <string>

#include "game/features/equipment/manuals/CheatsModelData.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterManuals() {
    Lumo::Game::Storage::RegisterStorageModel<CheatsModelData>(std::string(CheatsModelData::StorageType));
}

} // namespace Game::Runtime
