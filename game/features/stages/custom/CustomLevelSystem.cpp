/*
 * Plays the scripted custom levels, stage by stage. Enter shows the rows of the current stage, and
 * picking one fills the run with that row's heroes and gems and starts its battle at once. The
 * picked row is kept, as the battle event, title and result all read it. A result ends the run and
 * opens the result view, whose action leaves the battle and then leads to the second stage or
 * home.
 */
#include "game/features/stages/custom/CustomLevelSystem.h"

#include <algorithm>

#include "config/tables/custom/CustomTables.h"
#include "config/tables/enemies/EnemyTables.h"
#include "config/tables/gens/GenTables.h"
#include "engine/core/Log.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/stages/StageHelpers.h"
#include "game/features/stages/StageServices.h"
#include "game/features/stages/custom/CustomLevelModel.h"

namespace Game::Runtime {
namespace {

using Game::Battle::LevelResult;
using Game::Battle::LevelType;
using StageHelpers::T;

} // namespace

CustomLevelSystem::~CustomLevelSystem() {
    _life.Cancel();
}

void CustomLevelSystem::OnInit() {
    _model = GetModel<CustomLevelModel>();
    _combatPrepareSystem = GetSystem<CombatPrepareSystem>();
    _combatPrepareModle = GetModel<CombatPrepareModle>();
    // The flow is registered only past this test, with all three pointers set.
    if (!_model || !_combatPrepareSystem || !_combatPrepareModle) {
        Engine::Log::Warning(
            "CustomLevelSystem: the run or its model is missing; the scripted levels cannot be played");
        return;
    }
    _combatPrepareSystem->RegisterBattleFlowCtrl(LevelType::Custom, this);
    Stage = 1;
}

// The rows belong to the table and are only pointed to here; without a table the list is empty.
std::vector<const cfg::CustomLevelCfg*> CustomLevelSystem::GetCurrStageCustomLevelCfgs() const {
    std::vector<const cfg::CustomLevelCfg*> rows;
    if (const cfg::Tables* t = T(); t && t->CustomLevel)
        for (const cfg::CustomLevelCfg* row : t->CustomLevel->DataList())
            if (row->Stage == Stage) rows.push_back(row);
    return rows;
}

void CustomLevelSystem::Enter() {
    StageServices::Screens().OpenCustomLevelView(Stage, GetCurrStageCustomLevelCfgs(),
                                                 [this](int32_t id) { EnterBattlePrepare(id); });
}

void CustomLevelSystem::EnterBattlePrepare(int32_t id) {
    const cfg::Tables* t = T();
    const cfg::CustomLevelCfg* row = t && t->CustomLevel ? t->CustomLevel->GetOrDefault(id) : nullptr;
    // An unknown id ends here, before the selection or the run is touched.
    if (!row) return;
    _currSelectCustomLevelCfg = row;
    // Flow, challenge and team size are set up before heroes and gems go in, so the set-up cannot
    // undo them.
    _combatPrepareSystem->SetCurBattleFlowCtrl(LevelType::Custom);
    _combatPrepareModle->InitChallenge(LevelType::Custom);
    _combatPrepareModle->InitTeamList(static_cast<int32_t>(row->Heros.size()));
    // The copies that make a hero of HeroStar stars, as every star count of the run reads them.
    const int32_t copies = CombatPrepareSystem::GetHeroAllNum(std::max(row->HeroStar, 1), 0);
    // A HeroStar below 1 is read as 1, and a hero listed twice is added twice.
    for (int32_t hero : row->Heros)
        _combatPrepareModle->AddHeroInList(hero, copies);
    if (!row->Gems.empty()) {
        // References that resolve to no gem are skipped. The star is then set on each gem the run
        // owns, and a row without gems leaves the stars alone.
        for (const auto& gem : row->Gems_Ref)
            if (gem) _combatPrepareModle->AddGen(*gem.Get());
        for (auto& [gemId, gen] : _combatPrepareModle->ownGenItemDic)
            gen.Star = row->GemStar;
    }
    EnterBattle();
}

void CustomLevelSystem::EnterBattle() {
    // Without a picked row there is no chapter or level to send, so no battle starts.
    if (!_currSelectCustomLevelCfg) return;
    Game::Battle::EnterBattleEvent e;
    e.EnemyChapterCfg = _currSelectCustomLevelCfg->Chapter_Ref.Get();
    e.EnemyLevelCfg = _currSelectCustomLevelCfg->Level_Ref.Get();
    e.LevelType = LevelType::Custom;
    SendEvent(e);
}

// Falls back to 1 while no row is picked or its level reference is empty.
int32_t CustomLevelSystem::GetCurChapterMaxLevel() {
    return _currSelectCustomLevelCfg && _currSelectCustomLevelCfg->Level_Ref
               ? _currSelectCustomLevelCfg->Level_Ref->Level
               : 1;
}

std::string CustomLevelSystem::GetLevelTitle() {
    return _currSelectCustomLevelCfg && _currSelectCustomLevelCfg->Stage_Ref
               ? _currSelectCustomLevelCfg->Stage_Ref->Title
               : std::string();
}

void CustomLevelSystem::DealLevel(const Game::Battle::LevelResultEvent& e) {
    _completeBattleNum += 1;
    // Results count whether won or lost: the first makes 1 and saves nothing, the second makes 2
    // and saves the flag before the result view opens.
    if (_completeBattleNum > 1) {
        _model->SetCompleteCustomLevel(true);
        _model->SaveData();
    }
    // The run ends before the result view, whose action may start the next stage at once.
    _combatPrepareSystem->ChapterOver();
    const bool lost = e.LevelResult != LevelResult::Win;
    const int32_t max = GetCurChapterMaxLevel();
    BattleOverRewardParam p;
    p.MaxLevel = max;
    // With a maximum of 10, a win shows 10 and a loss 9; without a picked row it is 1 or 0.
    p.Level = _currSelectCustomLevelCfg ? max - (lost ? 1 : 0) : (lost ? 0 : 1);
    p.IsDone = lost;
    p.LevelType = LevelType::Custom;
    p.MiddleAction = [this] { OnExitBattle(); };
    PrepareServices::Screens().OpenBattleOverReward(std::move(p));
}

// The outcome is ignored, as this flow books no rewards or chapter progress.
void CustomLevelSystem::ChapterOver(bool) {
    _combatPrepareSystem->ChapterOver();
}

void CustomLevelSystem::OnExitBattle() {
    Game::Battle::LeaveBattleEvent e;
    e.IsReturnMain = true;
    e.AwaitableAction = [this] { return DoLeaveBattleEvent(); };
    SendEvent(e);
}

Engine::Task<> CustomLevelSystem::DoLeaveBattleEvent() {
    if (Stage > 1) {
        auto home = PrepareServices::Screens().OpenHome();
        co_await home;
        co_return;
    }
    // Raised before Enter, which reads Stage to choose its rows: after stage 1 the view lists
    // stage 2, and the next result goes home.
    Stage += 1;
    Enter();
}

} // namespace Game::Runtime
