/*
 * Pairs each hero view with the controller type it works on, and registers the list's grid adapter
 * as a component under its name. A further view of this feature needs its own line here.
 */
#include "game/features/growth/heroes/views/Register.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/growth/heroes/views/RoleTipsView.h"
#include "game/features/growth/heroes/views/RoleView.h"
#include "game/features/growth/heroes/views/UpGradeView.h"

namespace Game::Runtime {

void RegisterHeroViews() {
    Engine::ComponentRegistry::Register<RoleGridAdapter>("RoleGridAdapter");
    Lumo::UI::RegisterView<RoleView, RoleViewController>();
    Lumo::UI::RegisterView<RoleTipsView, RoleTipsViewController>();
    Lumo::UI::RegisterView<UpGradeView, UpGradeViewController>();
    Lumo::UI::RegisterView<UpGreadeSuccessView, UpGreadeSuccessViewController>();
}

} // namespace Game::Runtime
