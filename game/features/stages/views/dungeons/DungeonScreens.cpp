/*
 * Gives other code a way to open the dungeon screens without including their view headers. Each
 * opener fetches the UI manager, builds the view's parameter and hands it to OpenView. The three
 * coroutine openers finish after their view's open task has finished, while the battle result
 * screen is opened without waiting.
 */
#include "game/features/stages/views/dungeons/DungeonScreens.h"

#include <memory>
#include <string>
#include <utility>

#include "config/ConfigManager.h"
#include "config/tables/dungeons/DungeonTables.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/CommonView.h"
#include "game/common/ViewKit.h"
#include "game/features/stages/dungeons/DungeonModel.h"
#include "game/features/stages/views/dungeons/DungeonBattleFinalView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeCustomsView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeView.h"
#include "game/features/stages/views/dungeons/DungeonHeroRecruitView.h"

namespace Game::Runtime::DungeonScreens {

Engine::Task<> OpenDungeonChallengeView() {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) co_return;
    auto open = ui->OpenView<DungeonChallengeView>();
    co_await open;
}

// Answers false when there is no UI manager, the same as when the view is not open.
bool IsDungeonChallengeViewOpen() {
    auto* ui = Lumo::UI::UIManager::Instance();
    return ui && ui->GetSingletonView<DungeonChallengeView>() != nullptr;
}

// The steps run strictly in sequence: the common view, then the dungeon's own view above it, then
// the music.
Engine::Task<> OpenDungeonChallengeCustomsView(int32_t dungeonId) {
    auto* ui = Lumo::UI::UIManager::Instance();
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::DungeonCfg* dungeon = t && t->Dungeon ? t->Dungeon->GetOrDefault(dungeonId) : nullptr;
    if (!ui) co_return;
    auto common = ui->OpenView<CommonView>();
    co_await common;
    auto param = std::make_shared<DungeonChallengeCustomsViewParam>();
    // An unknown id or missing tables leave this null and the view is still opened, so the view
    // has to cope with a null Cfg.
    param->Cfg = dungeon;
    auto open = ui->OpenView<DungeonChallengeCustomsView>(param);
    co_await open;
    // Without an audio manager the music is skipped and the opening still completes.
    if (auto* audio = Lumo::Manager::AudioManager::Instance()) {
        auto music =
            audio->PlayBGM(std::string(AudioPathHelper::OtherViewBGM), Lumo::Manager::AudioLoadType::AA);
        co_await music;
    }
}

Engine::Task<> OpenDungeonHeroRecruitView() {
    auto* ui = Lumo::UI::UIManager::Instance();
    auto* a = ViewKit::Architecture();
    DungeonModel* model = a ? a->GetModel<DungeonModel>() : nullptr;
    if (!ui || !model) co_return;
    auto param = std::make_shared<DungeonHeroRecruitViewParam>();
    // The difficulty is read from the model when the screen opens, so the caller must have chosen
    // it beforehand.
    param->DungeonDifficultCfg = model->CurDungeonDifficultCfg;
    auto open = ui->OpenView<DungeonHeroRecruitView>(param);
    co_await open;
}

void OpenDungeonBattleFinalView(DungeonBattleFinalParam param) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) {
        // With no UI there is no button to press, so the confirm action runs at once; otherwise
        // the flow that depends on it would stall.
        if (param.OkAction) param.OkAction();
        return;
    }
    auto view = std::make_shared<DungeonBattleFinalViewParam>();
    // The parameter was taken by value, so the reward list and the action can be moved on without
    // a copy.
    view->RewardList = std::move(param.RewardList);
    view->FinalOkAction = std::move(param.OkAction);
    ui->OpenView<DungeonBattleFinalView>(view).Forget();
}

} // namespace Game::Runtime::DungeonScreens
