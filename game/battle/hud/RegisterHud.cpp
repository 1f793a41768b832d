/*
 * Registers the HUD's components and views with the engine and the UI framework, and opens and
 * closes the battle HUD through the view manager. Opening and closing both pick the view with the
 * same level-type lookup, so a caller must pass the same level type to each. Without a view
 * manager the open, close and close-all calls do nothing.
 */
#include "game/battle/hud/RegisterHud.h"

#include <typeindex>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/battle/hud/BattleUIView.h"
#include "game/battle/hud/DamageStatisticsView.h"
#include "game/battle/hud/RockerController.h"
#include "game/battle/hud/TeamItemBattleVariantShow.h"

namespace Game::Battle {

// Has to run before a battle opens its HUD, since views are opened by their registered type.
void RegisterHud() {
    Engine::ComponentRegistry::Register<TeamItemBattleVariantShow>("TeamItemBattleVariantShow");
    Engine::ComponentRegistry::Register<TeamHeroSkill>("TeamHeroSkill");
    Engine::ComponentRegistry::Register<RockerController>("RockerController");
    Lumo::UI::RegisterView<BattleUIView, BattleUIViewController>();
    Lumo::UI::RegisterView<DamageStatisticsView, DamageStatisticsViewController>();
}

void BattleHudViews::CloseAllViewButDeveloperPanel() {
    auto* manager = Lumo::UI::UIManager::Instance();
    if (!manager) return;
    // An open developer panel survives the start of a battle.
    std::vector<std::type_index> keep;
    // With no view registered under this name the keep list stays empty, so nothing is exempted
    // from closing.
    if (const Lumo::UI::UIViewRegistry::Entry* panel = Lumo::UI::UIViewRegistry::FindByName("GMView"))
        keep.push_back(panel->type);
    manager->CloseAllView(keep, true);
}

namespace {

constexpr const char* kHeroBattleHud = "KungFuBattleUIView";

// Null means "use BattleUIView": it is returned for other level types and also when no view is
// registered under the competition name.
const Lumo::UI::UIViewRegistry::Entry* HeroBattleHud(LevelType levelType) {
    return levelType == LevelType::HeroBattle ? Lumo::UI::UIViewRegistry::FindByName(kHeroBattleHud)
                                              : nullptr;
}

} // namespace

Engine::Task<> BattleHudViews::OpenHud(LevelType levelType) {
    auto* manager = Lumo::UI::UIManager::Instance();
    if (!manager) co_return;
    if (const Lumo::UI::UIViewRegistry::Entry* hud = HeroBattleHud(levelType)) {
        auto open = manager->OpenView(hud->type);
        co_await open;
        // Ends here so that the ordinary HUD is not opened on top of the competition one.
        co_return;
    }
    auto open = manager->OpenView<BattleUIView>();
    co_await open;
}

void BattleHudViews::CloseHud(LevelType levelType) {
    auto* manager = Lumo::UI::UIManager::Instance();
    if (!manager) return;
    if (const Lumo::UI::UIViewRegistry::Entry* hud = HeroBattleHud(levelType))
        manager->CloseView(hud->type);
    else
        manager->CloseView<BattleUIView>();
}

} // namespace Game::Battle
