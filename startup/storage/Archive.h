#pragma once
// The save archive in memory: every storage model with its archive names, the save counter and
// the user who wrote it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "startup/storage/StorageModelRegistry.h"

namespace Lumo::Game::Storage {

struct ArchiveObject {
    std::shared_ptr<void> data; // the live model, of the class `model` describes
    std::string assembly;
    std::string type;
    const StorageModelType* model = nullptr;
};

struct ArchiveContainer {
    int32_t progress = 0; // raised before every write; decides which of two copies is newer
    int32_t userId = 0;
    std::vector<ArchiveObject> archiveObjects;
};

} // namespace Lumo::Game::Storage
