/*
 * Makes the martial-study screens known to the engine and the UI framework: components are
 * registered by name, and views are paired with their controller types. The last step hands
 * MartialServices the MartialScreens object, through which other code can reach these screens.
 */
#include "game/features/growth/martial/views/Register.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/growth/martial/MartialServices.h"
#include "game/features/growth/martial/views/ExcellentLearnBottomView.h"
#include "game/features/growth/martial/views/ExcellentLearnEquipView.h"
#include "game/features/growth/martial/views/ExcellentLearnStoreView.h"
#include "game/features/growth/martial/views/ExcellentLearnView.h"
#include "game/features/growth/martial/views/JueXueTipsView.h"

namespace Game::Runtime {

void RegisterMartialViews() {
    // Each string repeats its class name and is the key the component is registered under, so
    // renaming a class does not change the key by itself.
    Engine::ComponentRegistry::Register<ELBottomController>("ELBottomController");
    Engine::ComponentRegistry::Register<ELEquipGridAdapter>("ELEquipGridAdapter");
    Engine::ComponentRegistry::Register<ELCareerListAdapter>("ELCareerListAdapter");
    Engine::ComponentRegistry::Register<ExcellentLearnStoreGridAdapter>("ExcellentLearnStoreGridAdapter");
    Lumo::UI::RegisterView<ExcellentLearnBottomView, ExcellentLearnBottomViewController>();
    Lumo::UI::RegisterView<ExcellentLearnView, ExcellentLearnViewController>();
    Lumo::UI::RegisterView<ExcellentLearnEquipView, ExcellentLearnEquipViewController>();
    Lumo::UI::RegisterView<ExcellentLearnAdditionView, ExcellentLearnAdditionViewController>();
    Lumo::UI::RegisterView<ExcellentLearnDecompositionView, ExcellentLearnDecompositionViewController>();
    Lumo::UI::RegisterView<ExcellentLearnStoreView, ExcellentLearnStoreViewController>();
    Lumo::UI::RegisterView<JueXueTipsView, JueXueTipsViewController>();
    // Done after the registrations, so the views are already known when the services receive the
    // object that opens them.
    MartialServices::SetScreens(std::make_shared<MartialScreens>());
}

} // namespace Game::Runtime
