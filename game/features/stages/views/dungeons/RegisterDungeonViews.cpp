/*
 * Makes the boss dungeon screens known to the engine: first the components, each under a string
 * name, then the views, each paired with the controller that runs it. Nothing is opened or created
 * by this step itself.
 */
#include "game/features/stages/views/dungeons/RegisterDungeonViews.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/stages/views/dungeons/DungeonBattleFinalView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeCustomsView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeOrderView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeView.h"
#include "game/features/stages/views/dungeons/DungeonHeroRecruitView.h"
#include "game/features/stages/views/dungeons/DungeonTopShowHelper.h"

namespace Game::Runtime {

void RegisterDungeonViews() {
    using Engine::ComponentRegistry;
    // The string is a key of its own and has to stay letter for letter as it is used elsewhere,
    // odd spellings included; this one equals the component's TypeName.
    ComponentRegistry::Register<DungeonTopShowHelper>("DungeonTopShowHelper");
    ComponentRegistry::Register<DungeonChanllengeListAdapter>("DungeonChanllengeListAdapter");
    ComponentRegistry::Register<DungeonRoleGridAdapter>("DungeonRoleGridAdapter");
    // This widget registers through its own function instead of a direct call here.
    RegisterGrowthUpItemHelper();
    ComponentRegistry::Register<ChallengeOrderListAdapter>("ChallengeOrderListAdapter");

    // The type pair ties a view to its controller; the view type is also what callers name in
    // OpenView, as the dungeon card does for DungeonChallengeCustomsView.
    Lumo::UI::RegisterView<DungeonChallengeView, DungeonChallengeViewController>();
    Lumo::UI::RegisterView<DungeonChallengeCustomsView, DungeonChallengeCustomsViewController>();
    Lumo::UI::RegisterView<DungeonHeroRecruitView, DungeonHeroRecruitViewController>();
    Lumo::UI::RegisterView<DungeonBattleFinalView, DungeonBattleFinalViewController>();
    Lumo::UI::RegisterView<DungeonChallengeOrderView, DungeonChallengeOrderViewController>();
}

} // namespace Game::Runtime
