#pragma once
// The competition for the player: the unlock, the entry with the round data it loads (group,
// boosted careers, top three, challengers, last settled rank, records) and the checks that keep
// them consistent; the daily tokens, the settlement and its rank reward; and the battle flow of
// the level type HeroBattle (defence team, challenge, result, leaving). All backend calls go
// through the competition's cloud operations and are awaited on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "framework/events/EasyEvent.h"
#include "framework/utils/DateTime.h"
#include "game/common/ItemHelper.h"
#include "game/features/competition/cloud/CompetitionCloud.h"
#include "game/features/prepare/BattleFlow.h"
#include "game/features/prepare/TeamList.h"

namespace cfg::KungFuCompetition {
struct KungFuRankingRewardCfg;
}

namespace Game::Runtime {

class KungFuCompetitionModel;
class CombatPrepareSystem;
class IChallengeTokens;
class CombatPrepareModle;

// The new challengers arrived; the competition view redraws them.
struct SuccessRefreshChallengeEvent {};
// The rank reward was granted; the ranking reward view shows the items.
struct SuccessReceiveRankRewardEvent {
    std::vector<ItemExtend> Rewards;
};
// The defence team being edited changed; the recruit view refreshes.
struct RefreshKungFuRecruitEvent {};

class KungFuCompetitionSystem : public Lumo::Architecture::AbstractSystem, public IBattleFlowCtrl {
public:
    static constexpr int32_t kDailyTokens = 5;
    static constexpr double kTopThreeReload = 30; // engine seconds
    static constexpr double kRecordsCached = 60;  // engine seconds
    static constexpr double kTokenPoll = 5;       // engine seconds
    static constexpr double kSettlementPoll = 10; // engine seconds
    static constexpr int64_t kDaySeconds = 86400;
    static constexpr const char* kResetWindow = "（22:00:00-24:00:00）";
    static constexpr const char* kNotCounted = "本场未计入排名"; // the result view's own words

    KungFuCompetitionSystem();
    ~KungFuCompetitionSystem() override;

    // ---- IBattleFlowCtrl (HeroBattle)
    Game::Battle::LevelType GetLevelType() const override { return Game::Battle::LevelType::HeroBattle; }
    void Enter() override;
    void EnterBattle() override;
    void Leave(const Game::Battle::LevelResultEvent&) override {}
    void DealLevel(const Game::Battle::LevelResultEvent& e) override;
    void Restore() override {}
    void SaveTeam(const SaveTeamEvent& e) override;
    void ChapterOver(bool) override {}
    std::string GetLevelTitle() override { return {}; }
    int32_t GetCurChapterMaxLevel() override { return 1; }

    // ---- entry and round data
    bool IsUnlockKungFuCompetition = false;
    Engine::Task<bool> EnterKungFuCompetition();
    Engine::Task<bool> InitData(bool isShowToast, bool isErrorReturn);
    Engine::Task<bool> LoadGroupInfo(bool isShowToast);
    Engine::Task<bool> LoadCareerInfo(bool isShowToast);
    Engine::Task<bool> LoadRankAndTop3Info(bool isShowToast);
    Engine::Task<bool> LoadChallengeInfo(bool isShowToast);
    Engine::Task<bool> LoadLastRankInfo(bool isShowToast);
    Engine::Task<bool> LoadBattleReport();
    // The saved last rank still describes the latest settlement.
    bool IsLastRankCurrent() const;
    Engine::Task<bool> DealWithClash();
    Engine::Task<bool> UpdateChallengeData();
    bool IsWithTop3DataClash() const;
    bool IsWithChallengeDataClash() const;
    bool Top3WithChallengeDataClash() const;
    Engine::Task<> RefreshChallengePlayer();
    Engine::Task<> EnterBattleReport();
    bool IsResetTime(bool isShowToast);
    void UpdateKungFuCompetiitonUnlockStatus();
    void CloseTimer() { _isOpenTimer = false; }
    bool IsOpenTimer() const { return _isOpenTimer; }
    bool CostIsEnough(int32_t id, int64_t num) const;
    bool IsHaveRecommendCareer(const std::vector<int32_t>& career) const;
    bool IsActiveOrder() const;
    static bool IsActiveOrder(const KungFuCompetitionModel& model);
    void SetEffectSpeed(float timeScale);

    // ---- daily cycle
    double ThisRoundEndTime = 0;
    void NotSameDay();
    // Whether a token day began between the two instants (Unix seconds).
    bool IsNewTokenDay(double last, double now) const;
    void TimeChange();
    // The next round's data once the round's end passed with the screen open.
    Engine::Task<> LoadNextRound();
    void CalculateThisRoundEndTime();
    Engine::Task<> IsOverThisRoundEndTime();
    void ExchangeChallengeToken();
    void AddChallengeToken(int32_t id, int64_t num, bool isSave, std::vector<ItemExtend>* itemExtends);
    void RegisterChallengeTokenChangeEvent(const Lumo::Action<int32_t>& tokenChange);
    void UnRegisterChallengeTokenChangeEvent(const Lumo::Action<int32_t>& tokenChange);
    bool IsCanReceiveReward() const;
    static const cfg::KungFuCompetition::KungFuRankingRewardCfg* GetRankRewardCfgByRank(int32_t rank);
    void ReceiveRankingRewards();
    bool LastReceiveTimeIsThisRound() const;

    // ---- battle flow
    void EnterHeroRecruit();
    void AddHeroInCombatPrepareTeam(int32_t id);
    void RemoveHeroInCombatPrepareTeam(int32_t id);
    Engine::Task<> SaveTeam(std::vector<CombatPrepareHero> team);
    Engine::Task<bool> UploadTeam(std::vector<CombatPrepareHero> team);
    Engine::Task<> EnterHeroBattle(int32_t enemyUserId, std::string enemyName, std::string enemyIcon,
                                   int32_t enemySkinId);
    static std::optional<KungFuProtocol::PlayerBattleDataV2>
    GetRobotPlayerBattleData(int32_t userId, const Game::Battle::ICombatPrepareSystem* combatPrepareSystem);
    Engine::Task<> GetFinalOutcome(Game::Battle::LevelResultEvent e);
    void OnClickOkBtnAction();
    Engine::Task<> DoLeaveBattleEvent();
    int32_t EnemyUserId() const { return _enemyUserId; }

    // The cloud operations; tests put their own in place (null: the game's own).
    void SetCloud(std::shared_ptr<CompetitionCloud> cloud);
    CompetitionCloud& Cloud() { return *_cloud; }
    // Where the opponent's team goes before the battle is entered; the battle's opposing chain
    // unless a test puts its own.
    using EnemyTeamSink =
        std::function<void(std::vector<Game::Battle::MakeHeroDataV2> heroes, std::vector<int32_t> skills,
                           std::string name, std::string icon, int32_t skinId)>;
    EnemyTeamSink EnemyTeam;
    // The engine seconds the system reads; the orders' clock unless a test sets its own.
    static std::function<double()>& EngineClock();

protected:
    void OnInit() override;

private:
    static int32_t SelfUserId();
    double EngineTime() const;
    Lumo::Utils::DateTime Now() const;
    double NowUnix() const;
    void Toast(const std::string& text);
    void ShowResetToast();
    void ShowNetError();
    // Today's settlement instant (local), at its full time of day.
    Lumo::Utils::DateTime SettlementToday(const Lumo::Utils::DateTime& now) const;
    void DealEnemyTeam(const KungFuProtocol::PlayerBattleDataV2& team, const std::string& name,
                       const std::string& icon, int32_t skinId);
    void Listen();

    KungFuCompetitionModel* _model = nullptr;
    CombatPrepareSystem* _combatPrepareSystem = nullptr;
    CombatPrepareModle* _combatPrepareModle = nullptr;
    std::shared_ptr<CompetitionCloud> _cloud;
    double _lastLoadPlayerInfoTime = -30;
    double _lastLoadBattleReportTime = -60;
    double _lastRefreshTime = 0;
    double _lastJudgeCanReceiveTime = 0;
    bool _isInitlized = false;
    bool _isOpenTimer = false;
    bool _isJudging = false;
    bool _isLoadingRound = false;
    int32_t _enemyUserId = -1;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
    std::vector<Lumo::Action<>> _frameListeners;
    ItemHelper::AddAction _addTokens;
    std::shared_ptr<IChallengeTokens> _tokens;
    Engine::CancellationTokenSource _life;
};

// The competition's commands: each calls one operation of the system; the started ones are not
// awaited.
class EnterKungFoCompetitionCommand final : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<KungFuCompetitionSystem>()) s->EnterKungFuCompetition().Forget();
    }
};
class RefreshChallengePlayerCommand final : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<KungFuCompetitionSystem>()) s->RefreshChallengePlayer().Forget();
    }
};
class EnterBattlReportCommand final : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<KungFuCompetitionSystem>()) s->EnterBattleReport().Forget();
    }
};
class ExitKungFuCompetitionCommand final : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<KungFuCompetitionSystem>()) s->CloseTimer();
    }
};
class ReceiveRankingRewardCommand final : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<KungFuCompetitionSystem>()) s->ReceiveRankingRewards();
    }
};
class EnterHeroRecruitCommands final : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<KungFuCompetitionSystem>()) s->EnterHeroRecruit();
    }
};
// The defence team is the recruit team being edited.
class SaveKungFuRecruitTeamCommand final : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override;
};
class EnterHeroBattleCommand final : public Lumo::Architecture::AbstractCommand {
public:
    int32_t EnemyUserId = 0;
    std::string EnemyName;
    std::string EnemyIcon;
    int32_t EnemySkinId = 0;

protected:
    void OnExecute() override {
        if (auto* s = GetSystem<KungFuCompetitionSystem>())
            s->EnterHeroBattle(EnemyUserId, EnemyName, EnemyIcon, EnemySkinId).Forget();
    }
};

} // namespace Game::Runtime
