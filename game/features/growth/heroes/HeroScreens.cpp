/*
 * Opens the hero details popup for any feature that asks, and only logs a line when there is no UI
 * manager or the view is not registered.
 */
#include "game/features/growth/heroes/HeroScreens.h"

#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/growth/heroes/views/RoleTipsView.h"

namespace Game::Runtime {

// The parameter is taken by value so that the coroutine owns it for as long as it is suspended.
Engine::Task<> HeroScreens::OpenRoleTipsView(RoleTipsViewParam param) {
    auto* ui = Lumo::UI::UIManager::Instance();
    // A world without the hero screens (logic tests, tools) shows nothing.
    if (!ui || !Lumo::UI::UIViewRegistry::Find(typeid(RoleTipsView))) {
        Engine::Log::Info(
            "RoleTipsView: the hero screens are not registered, the details popup is not shown");
        co_return;
    }
    auto open = ui->OpenView<RoleTipsView>(std::make_shared<RoleTipsViewParam>(std::move(param)));
    co_await open;
}

} // namespace Game::Runtime
