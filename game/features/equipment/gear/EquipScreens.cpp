#include "game/features/equipment/gear/EquipScreens.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"

namespace Game::Runtime {
namespace {

std::shared_ptr<IEquipScreens>& Current() {
    static std::shared_ptr<IEquipScreens> screens = std::make_shared<StandInEquipScreens>();
    return screens;
}

std::string Describe(const Equip* equip) {
    if (!equip) return "none";
    return "piece " + std::to_string(equip->Id) + " #" + std::to_string(equip->OnlyId) + " quality " +
           std::to_string(equip->Quality) + " Lv." + std::to_string(equip->Level);
}

} // namespace

void StandInEquipScreens::OpenEquipTipsView(EquipTipsViewParam param) {
    auto* ui = Lumo::UI::UIManager::Instance();
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName("EquipTipsView");
    if (!ui || !entry) {
        Engine::Log::Info("EquipTipsView is not part of this build: " + Describe(param.Equip.get()));
        return;
    }
    ui->OpenView(entry->type, std::make_shared<EquipTipsViewParam>(std::move(param))).Forget();
}

void StandInEquipScreens::OpenEquipAwakeSelectView(EquipPtr equip) {
    Engine::Log::Info("EquipAwakeSelectView (screen not built yet): materials for " + Describe(equip.get()));
}

Engine::Task<> StandInEquipScreens::OpenEquipAwakeSuccessView(EquipPtr equip) {
    Engine::Log::Info("EquipAwakeSuccessView (screen not built yet): " + Describe(equip.get()) +
                      " awakened to " + std::to_string(equip ? equip->AwakenLevel : 0));
    auto next = Engine::NextFrame();
    co_await next;
}

void StandInEquipScreens::OpenResouceAchived(int32_t itemId) {
    Engine::Log::Info("get-more dialog (not built yet) for item " + std::to_string(itemId));
}

IEquipScreens& EquipScreens::Get() {
    return *Current();
}

void EquipScreens::Set(std::shared_ptr<IEquipScreens> screens) {
    Current() = screens ? std::move(screens) : std::make_shared<StandInEquipScreens>();
}

} // namespace Game::Runtime
