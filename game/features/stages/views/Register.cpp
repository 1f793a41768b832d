/*
 * Makes the stage widgets and views known to the engine and the view framework, then installs the
 * object that opens the screens.
 */
#include "game/features/stages/views/Register.h"

#include <memory>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/stages/StageServices.h"
#include "game/features/stages/views/CustomLevelView.h"
#include "game/features/stages/views/DungeonStoreView.h"
#include "game/features/stages/views/EliteChapterPassGainView.h"
#include "game/features/stages/views/EliteSelectEffectView.h"
#include "game/features/stages/views/MainDungeonView.h"
#include "game/features/stages/views/StageScreens.h"
#include "game/features/stages/views/SweepChallengeView.h"

namespace Game::Runtime {

void RegisterStageViews() {
    using Engine::ComponentRegistry;
    // Widgets are registered under a string name. For EliteSelectItem this is the same string its
    // TypeName returns, so a rename has to change both.
    ComponentRegistry::Register<SweepRewardListAdapter>("SweepRewardListAdapter");
    ComponentRegistry::Register<DungeonStoreShowHelper>("DungeonStoreShowHelper");
    ComponentRegistry::Register<DungeonStoreGridAdapter>("DungeonStoreGridAdapter");
    ComponentRegistry::Register<EliteSelectItem>("EliteSelectItem");
    ComponentRegistry::Register<EliteChapterPassGainViewListitemShow>("EliteChapterPassGainViewListitemShow");
    ComponentRegistry::Register<EliteChapterPassGainViewListAdapter>("EliteChapterPassGainViewListAdapter");

    // Each view is registered together with its controller class; for views built on UIViewOf this
    // has to be the controller named in that base.
    Lumo::UI::RegisterView<CustomLevelView, CustomLevelViewController>();
    Lumo::UI::RegisterView<MainDungeonView, MainDungeonViewController>();
    Lumo::UI::RegisterView<SweepChallengeView, SweepChallengeViewcController>();
    Lumo::UI::RegisterView<DungeonStoreView, DungeonStoreViewController>();
    Lumo::UI::RegisterView<EliteSelectEffectView, EliteSelectEffectViewController>();
    Lumo::UI::RegisterView<EliteChapterPassGainView, EliteChapterPassGainViewController>();

    // Comes last, so that whoever gets the screens from StageServices finds the views they open
    // already registered.
    StageServices::SetScreens(std::make_shared<StageScreens>());
}

} // namespace Game::Runtime
