#include "game/features/growth/artifacts/Register.h"

#include <string>

#include "game/features/growth/artifacts/ArtifactModelData.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterArtifacts() {
    Lumo::Game::Storage::RegisterStorageModel<ArtifactModelData>(std::string(ArtifactModelData::StorageType));
}

} // namespace Game::Runtime
