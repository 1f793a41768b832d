/*
 * Registers the studies' saved record under its StorageType name and pairs the quick-decomposition
 * view with its controller, so that storage and the UI framework know both types.
 */
#include "game/features/growth/martial/Register.h"

#include <string>

#include "framework/ui/UIViewRegistry.h"
#include "game/features/growth/martial/ExcellentLearnModelData.h"
#include "game/features/growth/martial/views/RapidDecompositionView.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterMartial() {
    Lumo::Game::Storage::RegisterStorageModel<ExcellentLearnModelData>(
        std::string(ExcellentLearnModelData::StorageType));
    Lumo::UI::RegisterView<RapidDecompositionView, RapidDecompositionViewController>();
}

} // namespace Game::Runtime
