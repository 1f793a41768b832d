/*
 * Fills the DeveloperEntries table with handlers that are looked up and run later by key.
 * Registration has to come before OpenPanelAfterHome, which checks for the panel's entry once, at
 * its start, and runs it after the wait.
 */
#include "tools/gm/RegisterDeveloperTools.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/ViewKit.h"
#include "game/features/payment/MallSystem.h"
#include "tools/gm/DeveloperEntries.h"
#include "tools/gm/GMView.h"

namespace Tools {

void RegisterDeveloperTools(bool developerBuild) {
    // Two gates apply: a build with NDEBUG defined registers nothing even when the flag is true.
    if (!developerBuild) return;
#ifndef NDEBUG
    Lumo::UI::RegisterView<GM::GMView, GM::GMViewController>();
    DeveloperEntries::Register(DeveloperEntries::kGMView, [](const std::vector<std::string>&) {
        // The manager is fetched when the entry runs, so registration may come before it exists;
        // with none, the call does nothing.
        if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<GM::GMView>().Forget();
    });
    // args: product id, package id.
    DeveloperEntries::Register(DeveloperEntries::kBuyProductInGame, [](const std::vector<std::string>& args) {
        auto* a = Game::Runtime::ViewKit::Architecture();
        auto* mall = a ? a->GetSystem<Game::Runtime::MallSystem>() : nullptr;
        // The size test guards args[0] and args[1]: a lone product id ends here with the warning.
        if (!mall || args.size() < 2) {
            Engine::Log::Warning(
                "developer tools: the product grant needs the mall, a product and a package");
            return;
        }
        mall->BuyProductInGame(args[0], {}, args[1]);
    });
#endif
}

Engine::Task<> OpenPanelAfterHome() {
    if (!DeveloperEntries::Find(DeveloperEntries::kGMView)) {
        Engine::Log::Warning("gm: this build has no GM panel");
        co_return;
    }
    auto home = Engine::WaitUntil([] {
        auto* ui = Lumo::UI::UIManager::Instance();
        const Lumo::UI::UIViewRegistry::Entry* main = Lumo::UI::UIViewRegistry::FindByName("MainView");
        // A missing manager or unregistered MainView just keeps the wait going; there is no
        // timeout.
        return ui && main && ui->GetSingletonView(main->type) != nullptr;
    });
    co_await home;
    Engine::Log::Info("gm: the home screen is up; opening GMView");
    DeveloperEntries::Run(DeveloperEntries::kGMView);
}

} // namespace Tools
