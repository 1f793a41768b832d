#include "game/features/growth/heroes/Register.h"

#include <string>

#include "game/features/growth/heroes/HeroModelData.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterHeroes() {
    Lumo::Game::Storage::RegisterStorageModel<HeroModelData>(std::string(HeroModelData::StorageType));
}

} // namespace Game::Runtime
