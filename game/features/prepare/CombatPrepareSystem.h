#pragma once
// Carries a run from level to level for every mode: the registry of level flows (one per level
// type, the first registration wins) and the current flow that receives level results; the
// chapter-progress source; run start, level entry, the reward and preparation of the next level,
// run end and resume; the recruit offers, Coppers, gens, recruit-phase skills and revives.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "framework/events/EasyEvent.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/standin/TeamSources.h"
#include "game/features/prepare/BattleFlow.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/PrepareEvents.h"

namespace cfg {
struct EnemyChapterCfg;
struct EnemyLevelCfg;
struct GenItemCfg;
namespace item {
struct Simple;
}
} // namespace cfg

namespace Game::Runtime {

class ChapterModle;
class RunTeamSources;

class CombatPrepareSystem : public Lumo::Architecture::AbstractSystem,
                            public Game::Battle::ICombatPrepareSystem {
public:
    CombatPrepareSystem();
    ~CombatPrepareSystem() override;

    bool IsPopUpAllClear = false;
    bool IsWarnPool = false;
    // Base, dropped and interest of the last level's Coppers.
    std::vector<int64_t> LevelCopperRewad = std::vector<int64_t>(3, 0);
    // Invoked after each JiangHuLing refresh; a new run drops every listener.
    std::unique_ptr<Lumo::Event::EasyEvent<>> RefreshJHLNumChangeAction =
        std::make_unique<Lumo::Event::EasyEvent<>>();

    // ---- registry and current flow
    void RegisterBattleFlowCtrl(Game::Battle::LevelType levelType, IBattleFlowCtrl* battleFlowCtrl);
    void SetCurBattleFlowCtrl(Game::Battle::LevelType levelType);
    IBattleFlowCtrl* BattleFlowCtrl() const { return _battleFlowCtrl; }
    IChapterDataCtrl* ChapterDataCtrl() const { return _curChapterDataCtrl; }
    void SetCurChapterDataCtrl(bool isElite);
    // The elite progress, once the elite chapters land.
    void SetEliteChapterDataCtrl(IChapterDataCtrl* elite) { _eliteChapterDataCtrl = elite; }
    void EnterBattle();
    void ChapterOver(bool isFail);
    void BattleGiveUp();
    std::string GetLevelTitle();

    // ---- run lifecycle
    Engine::Task<> ReStarChallenge(int32_t curChapter, Game::Battle::LevelType levelType);
    // False (and nothing sent) when the run's chapter or level has no battle row: the run stays
    // in its recruit phase.
    bool EnterChallenge(Game::Battle::LevelType levelType);
    void NextLevel();
    void prepareNextLevel();
    void ChapterOver();
    void LeaveBattle();
    void LeaveBattle(bool isReturnMain);
    void RecoverChallenge();
    void DoRecoverData();
    void DoRecoverChallenge() { _modle->RecoverChallenge(); }
    void SaveTeam(const SaveTeamEvent& e);

    // ---- queries
    int32_t GetCurChapterMaxLevel(Game::Battle::LevelType levelType);
    int32_t GetMaxHeroPlace() const;
    void RefreshHeroPlace();
    static int32_t GetFullStarNum() { return HeroHighestStar(); }
    void SetTempEnemyLevelCfg(const cfg::EnemyLevelCfg* cfg) { _tempEnemyLevelCfg = cfg; }
    const cfg::EnemyLevelCfg* TempEnemyLevelCfg() const { return _tempEnemyLevelCfg; }
    void WarnPool() { IsWarnPool = true; }
    bool IsCanWarnPool() const { return IsWarnPool; }
    CombatPrepareModle& Modle() { return *_modle; }

    // ---- recruit offers
    void InitHeroPool();
    std::vector<const cfg::Heros::HeroCfg*>& RefreshHeros(bool isJHL);
    void RefreshByJHL();
    int32_t GetJHLCost() const;
    void UpdateTeamListNowInfo();
    void DealGuideFetter(const GuideChapterFetterEvent& e);
    bool ChapterGetFitGuideCareerID(const std::vector<int32_t>& chapterList) const;
    int32_t GetFitGuideCareerID(const std::vector<int32_t>& careerList, int32_t reqNum) const;
    // The player's owned heroes (HeroModel.AlreadyHaveHeros); none without the roster.
    std::vector<int32_t> OwnedHeroIds() const;
    const cfg::Heros::FettersCfg* GetFetterCfg(int32_t id) const;
    void SetGuideTempRefreshHeroCfgList(std::optional<std::vector<const cfg::Heros::HeroCfg*>> list) {
        _guideTempRefreshHeroCfgList = std::move(list);
    }
    void SetGuideCareerData(int32_t guideCareerID, int32_t guideCareerWeight) {
        _guideCareerID = guideCareerID;
        _guideCareerWeight = guideCareerWeight;
    }
    int32_t GuideCareerID() const { return _guideCareerID; }

    // ---- Coppers
    // Rolls and pays the run's current level. A level booked without a battle (the fast
    // challenge) passes booked = true: no Coppers were dropped in it.
    std::vector<std::pair<int32_t, int64_t>> GetLevelRewardLogic(bool booked = false);
    int64_t HandleLevelCopperReward(int64_t BaseNum, int64_t dropped);
    const std::vector<int64_t>& GetLevelCopperRewardToShow() const { return LevelCopperRewad; }
    static int32_t GetHeroAllNum(int32_t star, int32_t stay);
    int32_t GetHeroSellPrice(const CombatPrepareHero& hero) const;
    int32_t GetDungeonHeroSellPrice(const CombatPrepareHero& hero, int32_t consumNum) const;
    void SellHeroInList(int32_t heroID);

    // ---- fetters
    std::vector<int32_t>
    GetCurFetterSkillIdList(const std::map<int32_t, FetterItemData>& teamFetters,
                            const std::function<bool(const cfg::Heros::FettersCfg&)>& extre) const;
    std::vector<int32_t>
    GetCurFetterSkillIdList(const std::function<bool(const cfg::Heros::FettersCfg&)>& extre) const;
    std::vector<int32_t> GetCurCareerFetterSkillIdList() const;
    std::optional<std::vector<int32_t>>
    GetFetterSkillIdListByHeroList(const std::vector<Game::Battle::MakeHeroData>& heroes) const override;
    std::optional<std::vector<int32_t>> GetDressedArtifactSkills() const;

    // ---- gens
    void CheckIsMakeGen();
    void RefreshGen(bool isJHL);
    int32_t GetGenJHLCost() const;
    void SetGuideTempRefreshGenList(std::optional<std::vector<const cfg::GenItemCfg*>> list);
    std::vector<int32_t> GetCurGenSkillIdList() const;
    const std::vector<const cfg::GenItemCfg*>& GetGenItemCfgList();
    void OnGetGen(const GetGenEvent& e);

    // ---- recruit-phase skills
    void ActivityCombatPreSkill(std::type_index type, OutSideSkill* skill) { SkillIsActivity[type] = skill; }
    void DisActivityCombatPreSkill(std::type_index type) { SkillIsActivity.erase(type); }
    // Removes the entries that hold this object (it is being dropped).
    void ForgetCombatPreSkill(const OutSideSkill* skill) {
        std::erase_if(SkillIsActivity, [&](const auto& e) { return e.second == skill; });
    }
    template <class T> T* GetActivityCombatPreSkill() const {
        auto it = SkillIsActivity.find(typeid(T));
        return it == SkillIsActivity.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- revives
    bool IsCanRevive() const;
    const cfg::item::Simple* GetReviveCostInfo() const;
    bool DoRevive();

protected:
    void OnInit() override;

private:
    const cfg::Chapter::ChapterRewardCfg* CurLevelRow() const;
    void OnLevelResult(const Game::Battle::LevelResultEvent& e);
    void OnChapterOverEvent();
    Engine::Task<> DoLeaveBattleEvent();

    std::unordered_map<std::type_index, OutSideSkill*> SkillIsActivity;
    CombatPrepareModle* _modle = nullptr;
    ChapterModle* _chapterModle = nullptr;
    IChapterDataCtrl* _curChapterDataCtrl = nullptr;
    IChapterDataCtrl* _eliteChapterDataCtrl = nullptr;
    IBattleFlowCtrl* _battleFlowCtrl = nullptr;
    std::map<Game::Battle::LevelType, IBattleFlowCtrl*> _registerBattleFlowCtrlMap;
    const cfg::EnemyChapterCfg* _tempEnemyChapterCfg = nullptr;
    const cfg::EnemyLevelCfg* _tempEnemyLevelCfg = nullptr;
    // Full-star team heroes by quality and career.
    std::map<cfg::TypeQuality, std::map<int32_t, std::vector<const cfg::Heros::HeroCfg*>>> _fullStarInfo;
    int32_t _guideCareerID = 0, _guideCareerWeight = 0;
    bool _chapterHasTriGuideFetter = false;
    std::optional<std::vector<const cfg::Heros::HeroCfg*>> _guideTempRefreshHeroCfgList;
    std::optional<std::vector<const cfg::GenItemCfg*>> _guideTempGenItemCfgList;
    std::map<int32_t, std::vector<const cfg::GenItemCfg*>> _genItemCfgDic;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
    // The battle's hero team reads the run through it.
    std::unique_ptr<RunTeamSources> _teamSources;
};

} // namespace Game::Runtime
