/*
 * Turns the stage flows' requests into views opened through the UI manager, and passes the boss
 * dungeon requests on to DungeonScreens. Methods returning void start the opening and forget the
 * task, while those returning a task let the caller wait until the view is open. Without a UI
 * manager the methods that use it do nothing.
 */
#include "game/features/stages/views/StageScreens.h"

#include <memory>
#include <utility>

#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/CommonServices.h"
#include "game/common/CommonView.h"
#include "game/features/stages/views/CustomLevelView.h"
#include "game/features/stages/views/EliteSelectEffectView.h"
#include "game/features/stages/views/MainDungeonView.h"
#include "game/features/stages/views/SweepChallengeView.h"
#include "game/features/stages/views/dungeons/DungeonScreens.h"

namespace Game::Runtime {
namespace {

// Asked for on each use instead of being cached, and it may be null, so callers test it first.
Lumo::UI::UIManager* Ui() {
    return Lumo::UI::UIManager::Instance();
}

} // namespace

void StageScreens::OpenEliteSelectEffectView() {
    if (Ui()) Ui()->OpenView<EliteSelectEffectView>().Forget();
}

Engine::Task<> StageScreens::OpenSweepChallengeView() {
    // The task then completes normally, so a caller awaiting it continues although no view was
    // opened.
    if (!Ui()) co_return;
    auto open = Ui()->OpenView<SweepChallengeView>();
    co_await open;
}

// The hub under the tab bar, its tab highlighted: the way back from the dungeon list and the sweep.
Engine::Task<> StageScreens::OpenMainDungeonView() {
    if (!Ui()) co_return;
    // CommonView is awaited to the end before the hub is requested, which keeps the two from
    // opening side by side.
    auto common = Ui()->OpenView<CommonView>();
    co_await common;
    auto open = Ui()->OpenView<MainDungeonView>();
    co_await open;
}

// The row vector and the callback are moved into the parameter object, but the rows are plain
// pointers: the configs behind them must outlive the view.
void StageScreens::OpenCustomLevelView(int32_t stage, std::vector<const cfg::CustomLevelCfg*> rows,
                                       std::function<void(int32_t id)> picked) {
    if (!Ui()) return;
    auto param = std::make_shared<CustomLevelViewParam>();
    param->Stage = stage;
    param->Rows = std::move(rows);
    param->Picked = std::move(picked);
    Ui()->OpenView<CustomLevelView>(param).Forget();
}

// Only the confirm callback is set here, so a caller gets no signal through this method when the
// player declines.
void StageScreens::OpenConfirm(std::string content, std::function<void()> confirm) {
    if (!Ui()) return;
    auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
    param->content = std::move(content);
    param->btnConfirmCallback = std::move(confirm);
    Lumo::Game::UI::UIManagerExtension::ShowAlert(Ui(), param).Forget();
}

void StageScreens::OpenRewardItemView(std::vector<ItemExtend> items) {
    // An empty list opens no reward screen. The opener is itself a function that may be unset, in
    // which case the items are not shown.
    if (items.empty()) return;
    if (auto& show = CommonServices::ShowRewardItems()) show(items);
}

// ---- the boss dungeons' screens -----------------------------------------------------------------

Engine::Task<> StageScreens::OpenDungeonHeroRecruitView() {
    // The task is handed back as it is, so the caller awaits the opening done by DungeonScreens
    // directly.
    return DungeonScreens::OpenDungeonHeroRecruitView();
}
void StageScreens::OpenDungeonBattleFinalView(DungeonBattleFinalParam param) {
    DungeonScreens::OpenDungeonBattleFinalView(std::move(param));
}
Engine::Task<> StageScreens::OpenDungeonChallengeView() {
    return DungeonScreens::OpenDungeonChallengeView();
}
Engine::Task<> StageScreens::OpenDungeonChallengeCustomsView(int32_t dungeonId) {
    return DungeonScreens::OpenDungeonChallengeCustomsView(dungeonId);
}
bool StageScreens::IsDungeonChallengeViewOpen() {
    return DungeonScreens::IsDungeonChallengeViewOpen();
}

} // namespace Game::Runtime
