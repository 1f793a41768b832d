/*
 * Registers the widgets under their names, pairs the views with their controllers, and then
 * installs PrepareScreens as the object through which the run opens its screens. The three steps
 * build on each other: a view's controller refers to the widgets, and PrepareScreens opens the
 * views. It has to run before the first of these screens is requested.
 */
#include "game/features/prepare/views/Register.h"

#include <memory>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/prepare/views/CareerTipsView.h"
#include "game/features/prepare/views/CombatPrepareTeamView.h"
#include "game/features/prepare/views/GenRefreshView.h"
#include "game/features/prepare/views/GenView.h"
#include "game/features/prepare/views/HeroRecruitItemHelper.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/prepare/views/NewGenShowView.h"
#include "game/features/prepare/views/PrepareScreens.h"
#include "game/features/prepare/views/UIAlertDeathView.h"
#include "game/features/stages/views/ChapterPassGainView.h"

namespace Game::Runtime {

void RegisterPrepareViews() {
    using Engine::ComponentRegistry;
    // Each string repeats its class name letter for letter, and lookups by name depend on it. Odd
    // spellings such as HeroRecruiTeamItemListAdapter or My_DargComponent therefore cannot be
    // changed on one side alone.
    ComponentRegistry::Register<ItemCareerShow>("ItemCareerShow");
    ComponentRegistry::Register<ItemTeamHeroShow>("ItemTeamHeroShow");
    ComponentRegistry::Register<ItemHeroShow>("ItemHeroShow");
    ComponentRegistry::Register<HeroRecruiTeamItemListAdapter>("HeroRecruiTeamItemListAdapter");
    ComponentRegistry::Register<HeroRecruitViewCareerListAdapter>("HeroRecruitViewCareerListAdapter");
    ComponentRegistry::Register<HeroRecruitItemHelper>("HeroRecruitItemHelper");
    ComponentRegistry::Register<ItemGenShowInRefreshView>("ItemGenShowInRefreshView");
    ComponentRegistry::Register<RefreshGenListAdapter>("RefreshGenListAdapter");
    ComponentRegistry::Register<GenGridItemShow>("GenGridItemShow");
    ComponentRegistry::Register<GenGridItemBattleUIShow>("GenGridItemBattleUIShow");
    ComponentRegistry::Register<GenViewItemDecController>("GenViewItemDecController");
    ComponentRegistry::Register<GenItemGridAdapter>("GenItemGridAdapter");
    ComponentRegistry::Register<GenManualGridAdapter>("GenManualGridAdapter");
    ComponentRegistry::Register<CareerHeroShow>("CareerHeroShow");
    ComponentRegistry::Register<CarrerHerosGridAdapter>("CarrerHerosGridAdapter");
    ComponentRegistry::Register<CareerCorreclationGridAdapter>("CareerCorreclationGridAdapter");
    // Matches the adapter's TypeName. Its row holder, NewGenShowItem, gets no entry here: it is an
    // ItemViewsHolder that picks up its widgets in CollectViews.
    ComponentRegistry::Register<NewGenShowListAdapter>("NewGenShowListAdapter");
    ComponentRegistry::Register<My_DargComponent>("My_DargComponent");
    ComponentRegistry::Register<My_DargEnd>("My_DargEnd");
    ComponentRegistry::Register<TeamItemController>("TeamItemController");
    // These two belong to the stages feature, as does ChapterPassGainView below, yet they are
    // registered here along with the run's own widgets.
    ComponentRegistry::Register<ChapterPassGainViewListitemShow>("ChapterPassGainViewListitemShow");
    ComponentRegistry::Register<ChapterPassGainViewListAdapter>("ChapterPassGainViewListAdapter");

    // The second type must be the controller the view was declared with in UIViewOf, as
    // NewGenShowView is with NewGenShowViewController. A new view needs its line here before
    // PrepareScreens or anything else can open it.
    Lumo::UI::RegisterView<UIAlertDeathView, UIAlertDeathViewController>();
    Lumo::UI::RegisterView<HeroRecruitView, HeroRecruitViewController>();
    Lumo::UI::RegisterView<GenRefreshView, GenRefreshViewController>();
    Lumo::UI::RegisterView<GenView, GenViewController>();
    Lumo::UI::RegisterView<GenManualView, GenManualViewController>();
    Lumo::UI::RegisterView<GenTipsView, GenTipsViewController>();
    Lumo::UI::RegisterView<CareerCorrelationView, CareerCorrelationViewController>();
    // The controller's name breaks the pattern of the others: it is CareerTipsController, without
    // View.
    Lumo::UI::RegisterView<CareerTipsView, CareerTipsController>();
    Lumo::UI::RegisterView<NewGenShowView, NewGenShowViewController>();
    Lumo::UI::RegisterView<GuideFetterView, GuideFetterViewController>();
    Lumo::UI::RegisterView<CombatPrepareTeamView, CombatPrepareTeamViewController>();
    Lumo::UI::RegisterView<ChapterPassGainView, ChapterPassGainViewController>();

    // Installed last, so that by the time the run can ask for a screen, the views above are
    // already registered.
    PrepareServices::SetScreens(std::make_shared<PrepareScreens>());
}

} // namespace Game::Runtime
