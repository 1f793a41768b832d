/*
 * Makes the refining screens known to the engine by name and type: first the two scene components,
 * then the views, each paired with its controller. The view headers are included because the
 * templates need the complete types.
 */
#include "game/features/equipment/gear/refine/RegisterRefineViews.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/equipment/gear/refine/EquipAwakeViews.h"
#include "game/features/equipment/gear/refine/EquipBaptizeView.h"
#include "game/features/equipment/gear/refine/EquipInheritView.h"
#include "game/features/equipment/gear/refine/EquipPromotionView.h"
#include "game/features/equipment/gear/refine/EquipResonanceViews.h"

namespace Game::Runtime {

// Has to run before one of these screens is opened or a scene object carrying one of the two
// components is built.
void RegisterRefineViews() {
    using Engine::ComponentRegistry;
    // These two are plain components and not views, so they go to the component registry under an
    // explicit string name.
    ComponentRegistry::Register<EquipSelectViewsHolder>("EquipSelectViewsHolder");
    ComponentRegistry::Register<EquipAwakeSelectGridAdapter>("EquipAwakeSelectGridAdapter");

    // Each call pairs a view with the controller type it is written against; for the views
    // declared through UIViewOf that must be the same type as its template argument.
    Lumo::UI::RegisterView<EquipPromotionView, EquipPromotionViewController>();
    Lumo::UI::RegisterView<EquipBaptizeView, EquipBaptizeViewController>();
    Lumo::UI::RegisterView<EquipInheritView, EquipInheritViewController>();
    Lumo::UI::RegisterView<EquipResonanceView, EquipResonanceViewController>();
    Lumo::UI::RegisterView<ResonanceUpgradeSuccessView, ResonanceUpgradeSuccessViewController>();
    Lumo::UI::RegisterView<EquipAwakeView, EquipAwakeViewController>();
    Lumo::UI::RegisterView<EquipAwakeSelectView, EquipAwakeSelectViewController>();
    Lumo::UI::RegisterView<EquipAwakeSuccessView, EquipAwakeSuccessViewController>();
}

} // namespace Game::Runtime
