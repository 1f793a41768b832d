/*
 * Enters the gear feature's storage model, two list components and three views in their
 * registries, all from one call.
 */
#include "game/features/equipment/gear/Register.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/equipment/gear/EquipModelData.h"
#include "game/features/equipment/gear/views/DecompositionView.h"
#include "game/features/equipment/gear/views/EquipTipsView.h"
#include "game/features/equipment/gear/views/EquipView.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterGear() {
    Lumo::Game::Storage::RegisterStorageModel<EquipModelData>(std::string(EquipModelData::StorageType));
    // The component keys are plain strings, so renaming a class leaves its key as written here,
    // and whatever looks it up by that text must change with it.
    Engine::ComponentRegistry::Register<EquipGridItemViewsHolder>("EquipGridItemViewsHolder");
    Engine::ComponentRegistry::Register<EquipGridAdapter>("EquipGridAdapter");
    Lumo::UI::RegisterView<EquipView, EquipViewController>();
    Lumo::UI::RegisterView<EquipTipsView, EquipTipsViewController>();
    Lumo::UI::RegisterView<DecompositionView, DecompositionViewController>();
}

} // namespace Game::Runtime
