/*
 * Registers two storage models under the type strings that the model types declare themselves, so
 * the name used here and the one in the type stay the same.
 */
#include "game/features/growth/heroes/Register.h"

#include <string>

#include "game/features/growth/heroes/HeroModelData.h"
#include "game/features/growth/heroes/UpGradeModelData.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterHeroes() {
    Lumo::Game::Storage::RegisterStorageModel<HeroModelData>(std::string(HeroModelData::StorageType));
    Lumo::Game::Storage::RegisterStorageModel<UpGradeModelData>(std::string(UpGradeModelData::StorageType));
}

} // namespace Game::Runtime
