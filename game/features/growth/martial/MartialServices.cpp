/*
 * Holds one process-wide record of the screens object and the neighbour callbacks, and answers the
 * martial studies through it. The default screens pass toasts, dialogs and rewards on to the
 * common ones. A neighbour query whose callback is not set answers none or false, so its callers
 * need no check of their own.
 */
#include "game/features/growth/martial/MartialServices.h"

#include <string>

#include "engine/core/ProcessReset.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {
namespace {

struct State {
    // Never null, because SetScreens turns a null argument into a new default object; Screens()
    // relies on this when it dereferences.
    std::shared_ptr<IMartialScreens> screens = std::make_shared<IMartialScreens>();
    MartialNeighbours neighbours;
};
State& S() {
    // Built on the first call, so static initialisers in other files can use it whatever their
    // order.
    static State s;
    return s;
}

} // namespace

Engine::Task<> IMartialScreens::OpenJueXueTipsView(std::shared_ptr<JueXueTipsViewParam>) {
    return Engine::Task<>::Completed();
}

void IMartialScreens::ShowToast(const std::string& text) {
    StaticHelper::ShowToast(text);
}

void IMartialScreens::OpenAlert(std::shared_ptr<Lumo::Game::UI::UIAlertViewParam> param) {
    if (auto* ui = Lumo::UI::UIManager::Instance())
        Lumo::Game::UI::UIManagerExtension::ShowAlert(ui, std::move(param)).Forget();
}

void IMartialScreens::OpenRewards(const std::vector<ItemExtend>& rewards) {
    if (rewards.empty()) return;
    if (auto& show = CommonServices::ShowRewardItems()) show(rewards);
}

IMartialScreens& MartialServices::Screens() {
    // The reference is not an owner: SetScreens and Reset drop the record's share of the object.
    return *S().screens;
}
void MartialServices::SetScreens(std::shared_ptr<IMartialScreens> screens) {
    S().screens = screens ? std::move(screens) : std::make_shared<IMartialScreens>();
}
MartialNeighbours& MartialServices::Neighbours() {
    return S().neighbours;
}
std::optional<int32_t> MartialServices::TeQuanLevel() {
    return S().neighbours.TeQuanLevel ? S().neighbours.TeQuanLevel() : std::nullopt;
}
bool MartialServices::IsHaveMonthCard() {
    return S().neighbours.IsHaveMonthCard && S().neighbours.IsHaveMonthCard();
}
bool MartialServices::IsHaveOnlyGiftShow(int32_t giftTouch) {
    return S().neighbours.IsHaveOnlyGiftShow && S().neighbours.IsHaveOnlyGiftShow(giftTouch);
}
void MartialServices::Reset() {
    S() = State{};
}

namespace {
const Engine::ProcessReset kReset(&MartialServices::Reset);
} // namespace

} // namespace Game::Runtime
