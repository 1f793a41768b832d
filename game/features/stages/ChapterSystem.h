#pragma once
// The main-chapter flow (level type Normal): the stamina cost of a run, the fast challenge that
// books the frontier chapter's first levels without battles, level results with the revive offer,
// the end of a run (level gains, first-pass gifts, the next chapter, progress), resume after a
// restart, the mop-up of the highest passed chapter, home-screen button locks and pass-reward
// claims.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "framework/events/EasyEvent.h"
#include "game/common/ItemHelper.h"
#include "game/features/prepare/BattleFlow.h"
#include "game/features/prepare/PrepareEvents.h"

namespace cfg::item {
struct Simple;
}

namespace Game::Runtime {

class ChapterModle;
class CombatPrepareSystem;
class CombatPrepareModle;

class ChapterSystem : public Lumo::Architecture::AbstractSystem, public IBattleFlowCtrl {
public:
    ChapterSystem();
    ~ChapterSystem() override;

    bool IsCanShowGift = false;

    // IBattleFlowCtrl
    Game::Battle::LevelType GetLevelType() const override { return Game::Battle::LevelType::Normal; }
    void Enter() override;
    void EnterBattle() override;
    void Leave(const Game::Battle::LevelResultEvent&) override {}
    void DealLevel(const Game::Battle::LevelResultEvent& e) override;
    void Restore() override;
    void SaveTeam(const SaveTeamEvent& e) override;
    void ChapterOver(bool isFail) override;
    std::string GetLevelTitle() override;
    int32_t GetCurChapterMaxLevel() override;

    Engine::Task<> StartChallenge();
    Engine::Task<> ReStarChallenge(int32_t curChapter);
    void FastChallenge(int32_t targetLevel);
    Engine::Task<> DoFastChallenge(int32_t targetLevel);
    void DoFastPassLevel(const FastPassLevel& e);
    void NextLevel(const Game::Battle::LevelResultEvent& e);
    void LeaveBattle(bool isReturnMain);
    void BattleOverReturnMain() { LeaveBattle(true); }
    void NormalChapterOver(int32_t overChpater);
    bool IsCanFastChallenge() const;
    int32_t CalcFastChallengeMultiple() const;
    bool CheckIsChapterEndInBattle() const;
    void GetOneLevelGain(int32_t id, std::vector<cfg::item::Simple>& list) const;
    void ChapterSlapReward();
    bool CheckMainViewBtnIsLock(int32_t id) const;
    void InitPassChapterTask();
    void AddCurChapter(int32_t i);
    bool IsFail() const { return _isFail; }

    // Pass rewards.
    bool IsCanAchied(int32_t id) const;
    bool CheckCanGetPassReward() const;
    void GetOnePassGainReward(const cfg::Chapter::ChapterRewardCfg& cfg);
    void GetAllCanGetPassReward();

protected:
    void OnInit() override;

private:
    Engine::Task<> DoLeaveBattleEvent();
    bool ChargeStamina();
    void StopFastPass();

    ChapterModle* _modle = nullptr;
    CombatPrepareSystem* _combatPrepareSystem = nullptr;
    CombatPrepareModle* _combatPrepareModle = nullptr;
    int32_t _targetLevel = 0;
    int32_t _curFastLevel = 0;
    bool _isFail = false;
    bool _answersLocks = false;
    Lumo::Event::UnregisterPtr _fastPass;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
    Engine::CancellationTokenSource _life;
};

} // namespace Game::Runtime
