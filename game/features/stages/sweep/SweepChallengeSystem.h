#pragma once
// The sweep-challenge flow (level type SweepEnemy): runs over the timed kill-target levels of one
// tier, level rewards paid cumulatively at the run's end, the best run kills per tier with their
// first-pass rewards, the tier unlock, the day's plays and the sweep of a passed tier.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "game/features/prepare/BattleFlow.h"
#include "game/features/prepare/PrepareEvents.h"

namespace cfg {
struct SweepDungeonCfg;
struct SweepDifCountLevelCfg;
struct SweepFirstPassRewardsCfg;
namespace item {
struct Simple;
}
} // namespace cfg

namespace Game::Runtime {

class CombatPrepareModle;
class CombatPrepareSystem;
class SweepChallengeModel;

struct RefreshSweepUI {};

class SweepChallengeSystem : public Lumo::Architecture::AbstractSystem, public IBattleFlowCtrl {
public:
    SweepChallengeSystem();
    ~SweepChallengeSystem() override;

    // IBattleFlowCtrl
    Game::Battle::LevelType GetLevelType() const override { return Game::Battle::LevelType::SweepEnemy; }
    void Enter() override;
    void EnterBattle() override;
    void Leave(const Game::Battle::LevelResultEvent&) override {}
    void DealLevel(const Game::Battle::LevelResultEvent& e) override;
    void Restore() override;
    void SaveTeam(const SaveTeamEvent& e) override;
    void ChapterOver(bool isFail) override;
    std::string GetLevelTitle() override;
    int32_t GetCurChapterMaxLevel() override { return GetCurEnterSweepDungeonMaxLevel(); }

    void EnterHeroRecruitView(int32_t difCountIndex);
    void OnClickLevelGetBtn(int32_t difCountIndex);
    void BtnConfirmCall(int32_t difCountIndex);
    void OnClickGetRewardBtn(const cfg::SweepFirstPassRewardsCfg& row);
    const std::vector<const cfg::SweepFirstPassRewardsCfg*>* GetShowRewardsCfg(int32_t index);
    int32_t GetDifCountIndex() const;
    static std::pair<std::string, std::string> GetColorStr(int32_t curNum, int32_t targetNum);

    bool GetFinalOutcome(const Game::Battle::LevelResultEvent& e);
    std::vector<cfg::item::Simple> CalRewards(Game::Battle::LevelResult levelResult, bool isSaoDangReward);
    bool CheckIsUnLockDifCount();
    const cfg::SweepDifCountLevelCfg* GetSweepDifCountLevelCfg();
    void SetNextLevelCfg();
    const cfg::SweepDifCountLevelCfg* GetDungeonFirstLevelCfg(const cfg::SweepDungeonCfg& dungeon) const;
    const cfg::SweepDifCountLevelCfg* GetDungeonLastLevelCfg(const cfg::SweepDungeonCfg& dungeon) const;
    int32_t GetCurEnterSweepDungeonMaxLevel() const;
    void OnClickOkBtnAction();
    bool IsOver() const { return isOver; }
    // The kills of the level just fought; the battle's enemy process unless a test puts its own.
    std::function<int32_t()> LevelKillSource;

protected:
    void OnInit() override;

private:
    const std::vector<const cfg::SweepDifCountLevelCfg*>& LevelsOf(int32_t dungeonId) const;
    int32_t IndexOfEntered() const;
    void GetReward(const std::vector<cfg::item::Simple>& list);
    Engine::Task<> PollPlays();
    Engine::Task<> DoLeaveBattlePassLevelEvent();
    Engine::Task<> DoLeaveBattleDoneEvent();

    SweepChallengeModel* _sweepChallengeModel = nullptr;
    CombatPrepareModle* _combatPrepareModle = nullptr;
    CombatPrepareSystem* _combatPrepareSystem = nullptr;
    std::map<int32_t, std::vector<const cfg::SweepFirstPassRewardsCfg*>> _rewardsDic;
    std::map<int32_t, std::vector<const cfg::SweepDifCountLevelCfg*>> _sweepDifCountLevelCfgDic;
    bool isOver = false;
    // The kills of the last battle are counted once: a give-up in the recruit phase that follows
    // it books no kills again.
    bool _levelKillsBooked = true;
    Engine::CancellationTokenSource _life;
};

} // namespace Game::Runtime
