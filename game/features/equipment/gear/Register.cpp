#include "game/features/equipment/gear/Register.h"

#include <string>

#include "game/features/equipment/gear/EquipModelData.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterGear() {
    Lumo::Game::Storage::RegisterStorageModel<EquipModelData>(std::string(EquipModelData::StorageType));
}

} // namespace Game::Runtime
