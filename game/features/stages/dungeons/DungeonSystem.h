#pragma once
// The boss-dungeon flow (level type BossChallenge): entry by passed main chapters, a single battle
// per run with a budget of Coppers for the dungeon's own hero team, random rewards, the difficulty
// unlock, the challenge pass's points and task progress; and the challenge pass itself: levels by
// points, reward cells, claim and claim-all, levels bought with YuanBao, two paid tracks bought
// through the payments, and the season poll.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "framework/events/EasyEvent.h"
#include "framework/utils/DateTime.h"
#include "game/common/ItemHelper.h"
#include "game/features/prepare/BattleFlow.h"
#include "game/features/prepare/PrepareEvents.h"

namespace cfg {
struct DungeonCfg;
struct DungeonDifficultCfg;
struct ChallengeOrderCfg;
struct ChallengeOrderLevelCfg;
namespace item {
struct Simple;
}
namespace Heros {
struct HeroCfg;
}
} // namespace cfg

namespace Game::Runtime {

class ChapterModle;
class CombatPrepareModle;
class CombatPrepareSystem;
class DungeonModel;

struct RefreshDungeonChallengeEvent {};
struct RefreshDungeonUIEvent {};
struct RefreshChallengeOrderEvent {};
struct ChallengeOrderCanGetEvent {};
struct RefreshDungeonRecruitEvent {};
// A gift trigger (subsystem of the gift packs): a dungeon difficulty was opened.
struct RecordGiftProgressEvent {
    int32_t Type = 0;
    int32_t Num = 0;
};
inline constexpr int32_t kGiftTouchPassBossSpeCustoms = 4;
inline constexpr int32_t kTaskPassDungeonDifficult = 18;
inline constexpr int32_t kTaskConsumTiLiHuaShang = 21;

// What a completed purchase hands to the after-purchase hooks.
struct OnBuyRewardEvent {
    std::string PackageId;
    std::vector<ItemExtend> GetRewardsInfos;
};

class DungeonSystem : public Lumo::Architecture::AbstractSystem, public IBattleFlowCtrl {
public:
    DungeonSystem();
    ~DungeonSystem() override;

    // IBattleFlowCtrl
    Game::Battle::LevelType GetLevelType() const override { return Game::Battle::LevelType::BossChallenge; }
    void Enter() override;
    void EnterBattle() override;
    void Leave(const Game::Battle::LevelResultEvent&) override {}
    void DealLevel(const Game::Battle::LevelResultEvent& e) override { GetFinalOutcome(e); }
    void Restore() override {}
    void SaveTeam(const SaveTeamEvent& e) override;
    void ChapterOver(bool isFail) override;
    std::string GetLevelTitle() override;
    int32_t GetCurChapterMaxLevel() override { return 1; }

    // ---- the flow
    void OnClickMainChallengeBtn(int32_t unLockChapter, Game::Battle::LevelType type);
    void EnterChallenge(const cfg::DungeonCfg& dungeon, const cfg::DungeonDifficultCfg& difficulty);
    int32_t GetAllConsumCoin();
    void SellHeroInList(int32_t heroID);
    // Charges the stamina and starts the battle; false (nothing charged) when it cannot be paid.
    bool EnterDungeonBattle(const cfg::DungeonDifficultCfg& difficulty);
    void GetFinalOutcome(const Game::Battle::LevelResultEvent& e);
    std::vector<cfg::item::Simple> CalRewardItems(const cfg::DungeonDifficultCfg& difficulty) const;
    void OnClickOkBtnAction();
    Engine::Task<> DoLeaveBattleEvent();
    void BackToTopInterface();
    // Back from the difficulty view: the dungeon list again, unless it is open already.
    Engine::Task<> GetOutcome();
    const std::vector<const cfg::DungeonDifficultCfg*>&
    GetDungeonDifficultCfgList(const cfg::DungeonCfg& dungeon);
    std::vector<const ItemCfg*> GetItemsCfg(const cfg::DungeonCfg& dungeon);
    bool IsContainCarreer(const cfg::Heros::HeroCfg& hero) const;
    void InitPassCustomsTask();
    void ChangeMaxUnlockPlace();
    // The stamina charged for the battle in progress; 0 outside one.
    int32_t ChargedTiLi() const;

    // ---- the challenge pass
    const cfg::ChallengeOrderCfg* GetCurChallengeOrderCfg() const;
    int32_t GetCurLevel() const;
    const cfg::ChallengeOrderCfg* GetNextChallengeOrderCfg(const cfg::ChallengeOrderCfg* row) const;
    const cfg::ChallengeOrderCfg* GetPreChallengeOrderCfg(const cfg::ChallengeOrderCfg* row) const;
    float GetFillAmountValue() const;
    int32_t GetNextProcessNum() const;
    void SetCanGetReward();
    void OnClickItem(const cfg::ChallengeOrderCfg& row, int32_t index);
    void OnClickGetRewardBtn();
    const cfg::item::Simple* GetSimple(int32_t id, int32_t index) const;
    static void AddSimple(std::vector<cfg::item::Simple>& list, const cfg::item::Simple* s);
    void OnClickBuyLevelBtn();
    void OnClickBuyLevelComfirmBtn();
    bool IsActiveOrder() const;
    void OnClickActiveBtn(int32_t id);
    std::vector<cfg::item::Simple> CalAllPayGetRewardSimples(int32_t id, const std::string& packageId) const;
    int32_t GetActivePayValue(const std::string& packageId) const;
    // Pays a track's package; refused once it is bought. The mall's wait mask keeps a second tap
    // out while it pays.
    void BuyProductComfirm(const std::string& packageId);
    void OnBuyLowActiveEvent(const OnBuyRewardEvent& e);
    void OnBuyHightActiveEvent(const OnBuyRewardEvent& e);
    void SetEnterCustomsvalue();
    void RefreshTime();
    void ReSetItemDic();
    std::string RefreshShowTime() const;
    bool IsCanGetReward() const;

protected:
    void OnInit() override;

private:
    void OnBuyActiveEvent(const OnBuyRewardEvent& e, const cfg::ChallengeOrderLevelCfg* track);
    void RegisterPassHooks();
    const cfg::ChallengeOrderLevelCfg* TrackOfPackage(const std::string& packageId) const;
    static std::string PackageOf(const cfg::ChallengeOrderLevelCfg& track);

    DungeonModel* _dungeonModel = nullptr;
    CombatPrepareModle* _combatPrepareModle = nullptr;
    ChapterModle* _chapterModle = nullptr;
    CombatPrepareSystem* _combatPrepareSystem = nullptr;
    std::map<int32_t, std::vector<const cfg::DungeonDifficultCfg*>> _dungeonDifficultCfgDic;
    double _lastTime = 0;
    int32_t _challengeOrderConSumYuanBao = 0;
    bool _isUnLockNewCustoms = false;
    Lumo::Action<> _poll;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
    Engine::CancellationTokenSource _life;
};

} // namespace Game::Runtime
