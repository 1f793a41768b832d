#pragma once
// The scripted first battles of a new player (level type Custom): the stage 1 story and battle
// with a preset team, then the stage 2 story, a pick among preset careers and the second battle,
// then the home screen. Nothing is paid and a lost battle is not repeated.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "game/features/prepare/BattleFlow.h"
#include "game/features/prepare/PrepareEvents.h"

namespace cfg {
struct CustomLevelCfg;
}

namespace Game::Runtime {

class CombatPrepareModle;
class CombatPrepareSystem;
class CustomLevelModel;

class CustomLevelSystem : public Lumo::Architecture::AbstractSystem, public IBattleFlowCtrl {
public:
    ~CustomLevelSystem() override;

    int32_t Stage = 1;

    // IBattleFlowCtrl
    Game::Battle::LevelType GetLevelType() const override { return Game::Battle::LevelType::Custom; }
    // Opens the current stage's story; it ends in the stage's battle (stage 1) or in the career
    // pick (later stages), which call EnterBattlePrepare.
    void Enter() override;
    void EnterBattle() override;
    void Leave(const Game::Battle::LevelResultEvent&) override {}
    void DealLevel(const Game::Battle::LevelResultEvent& e) override;
    void Restore() override {}
    void SaveTeam(const SaveTeamEvent&) override {}
    void ChapterOver(bool isFail) override;
    std::string GetLevelTitle() override;
    int32_t GetCurChapterMaxLevel() override;

    std::vector<const cfg::CustomLevelCfg*> GetCurrStageCustomLevelCfgs() const;
    // Builds the preset run of that row and enters its battle; an unknown id changes nothing.
    void EnterBattlePrepare(int32_t id);
    void SetCompleteBattleNum(int32_t n) { _completeBattleNum = n; }
    int32_t CompleteBattleNum() const { return _completeBattleNum; }
    const cfg::CustomLevelCfg* CurrSelectCustomLevelCfg() const { return _currSelectCustomLevelCfg; }
    void OnExitBattle();
    Engine::Task<> DoLeaveBattleEvent();

protected:
    void OnInit() override;

private:
    CustomLevelModel* _model = nullptr;
    CombatPrepareSystem* _combatPrepareSystem = nullptr;
    CombatPrepareModle* _combatPrepareModle = nullptr;
    const cfg::CustomLevelCfg* _currSelectCustomLevelCfg = nullptr;
    int32_t _completeBattleNum = 0;
    Engine::CancellationTokenSource _life;
};

} // namespace Game::Runtime
