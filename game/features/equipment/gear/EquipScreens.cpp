/*
 * Opens the equipment's popups by looking up registered views by name, behind a replaceable
 * IEquipScreens object. Callers reach it through EquipScreens::Get(), and Set or a process reset
 * swaps the shared instance. A view that is not registered is logged and skipped, so the game
 * logic runs on without it.
 */
#include "game/features/equipment/gear/EquipScreens.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/tasks/Waits.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/shop/CommonResouceAchivedSystem.h"

namespace Game::Runtime {
namespace {

// Returns the pointer by reference so that Set and the reset can replace it. Being a local static
// it is built on first use, whatever the order of static initialisation.
std::shared_ptr<IEquipScreens>& Current() {
    static std::shared_ptr<IEquipScreens> screens = std::make_shared<RegisteredEquipScreens>();
    return screens;
}

std::string Describe(const Equip* equip) {
    if (!equip) return "none";
    return "piece " + std::to_string(equip->Id) + " #" + std::to_string(equip->OnlyId) + " quality " +
           std::to_string(equip->Quality) + " Lv." + std::to_string(equip->Level);
}

// The awakening views by name: they belong to the refining views, which this logic does not
// include; a build without them logs and goes on.
Engine::Task<> OpenAwakeView(const char* name, std::shared_ptr<Lumo::UI::UIViewParam> param) {
    // The manager and the registered entry are both needed; without either the task completes at
    // once, so a caller awaiting it does not hang.
    auto* ui = Lumo::UI::UIManager::Instance();
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName(name);
    if (!ui || !entry) {
        Engine::Log::Info(std::string(name) + " is not part of this build; nothing opens");
        co_return;
    }
    auto open = ui->OpenView(entry->type, std::move(param));
    co_await open;
}

} // namespace

void RegisteredEquipScreens::OpenEquipTipsView(EquipTipsViewParam param) {
    auto* ui = Lumo::UI::UIManager::Instance();
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName("EquipTipsView");
    if (!ui || !entry) {
        Engine::Log::Info("EquipTipsView is not part of this build: " + Describe(param.Equip.get()));
        return;
    }
    // The parameter is moved into shared ownership, so the view can outlive this call, which does
    // not wait.
    ui->OpenView(entry->type, std::make_shared<EquipTipsViewParam>(std::move(param))).Forget();
}

void RegisteredEquipScreens::OpenEquipAwakeSelectView(EquipPtr equip) {
    OpenAwakeView("EquipAwakeSelectView", std::make_shared<EquipAwakeSelectViewParam>(std::move(equip)))
        .Forget();
}

Engine::Task<> RegisteredEquipScreens::OpenEquipAwakeSuccessView(EquipPtr equip) {
    auto open = OpenAwakeView("EquipAwakeSuccessView",
                              std::make_shared<EquipAwakeSuccessViewParam>(std::move(equip)));
    co_await open;
}

void RegisteredEquipScreens::OpenResouceAchived(int32_t itemId) {
    OpenResouceAchivedOf(itemId);
}

IEquipScreens& EquipScreens::Get() {
    return *Current();
}

void EquipScreens::Set(std::shared_ptr<IEquipScreens> screens) {
    // A reference obtained from Get() earlier may dangle after this, so callers should fetch it
    // anew each time.
    Current() = screens ? std::move(screens) : std::make_shared<RegisteredEquipScreens>();
}

namespace {
// Puts the registered views back on a process reset, so a replacement does not carry over.
const Engine::ProcessReset kReset([] { Current() = std::make_shared<RegisteredEquipScreens>(); });
} // namespace

} // namespace Game::Runtime
