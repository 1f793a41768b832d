#include "game/features/home/Register.h"

#include <string>

#include "game/features/home/TaskModelData.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterHome() {
    Lumo::Game::Storage::RegisterStorageModel<TaskModelData>(std::string(TaskModelData::StorageType));
}

} // namespace Game::Runtime
