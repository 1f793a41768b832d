/*
 * Makes the manuals known to the game: one call registers their storage model under its storage
 * type, then the grid's component classes and the two views, each paired with its controller.
 */
#include "game/features/equipment/manuals/Register.h"

#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/equipment/manuals/CheatsModelData.h"
#include "game/features/equipment/manuals/views/CheatsSkillTipsView.h"
#include "game/features/equipment/manuals/views/CheatsView.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterManuals() {
    Lumo::Game::Storage::RegisterStorageModel<CheatsModelData>(std::string(CheatsModelData::StorageType));
    RegisterManualViews();
}

void RegisterManualViews() {
    // These strings equal what each class's TypeName returns, so a rename has to change both
    // places.
    Engine::ComponentRegistry::Register<CheatsGridItemViewsHolder>("CheatsGridItemViewsHolder");
    Engine::ComponentRegistry::Register<CheatsGridAdapter>("CheatsGridAdapter");
    Lumo::UI::RegisterView<CheatsView, CheatsViewController>();
    Lumo::UI::RegisterView<CheatsSkillTipsView, CheatsSkillTipsViewController>();
}

} // namespace Game::Runtime
