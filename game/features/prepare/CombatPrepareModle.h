#pragma once
// The run in progress: chapter and level, level type, the hero team, the recruit and gen offers,
// the owned gens and the gen pool, the team's fetters, the recruit-phase skills, the elite limits,
// the JiangHuLing refresh count and today's free revives. Its saved form is
// CombatPrepareModleData, written on every Save so an interrupted run resumes after a restart.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/records/Enums.h"
#include "framework/architecture/Architecture.h"
#include "game/battle/BattleEvents.h"
#include "game/features/prepare/CombatPrepareModleData.h"
#include "game/features/prepare/PrepareEvents.h"
#include "game/features/prepare/PrepareSkills.h"
#include "game/features/prepare/TeamList.h"

namespace cfg {
struct GenItemCfg;
namespace Heros {
struct HeroCfg;
struct FettersCfg;
} // namespace Heros
} // namespace cfg

namespace Game::Runtime {

class ChapterModle;

// One fetter of the hero team.
struct FetterItemData {
    int32_t Id = 0;
    int32_t FetterLevel = 0; // thresholds of FettersInvokeNum reached
    bool isUp = false;       // the level rose since GetIsUp last read it
    bool IsLock = false;     // disabled in this run by an elite limit

    int32_t StayNum() const { return _stayNum; }
    // Recomputes the level; a higher one sets isUp.
    void SetStayNum(int32_t value);
    int32_t CumFetterLevel() const;
    bool GetIsUp() {
        const bool up = isUp;
        isUp = false;
        return up;
    }

private:
    int32_t _stayNum = 0;
};

// An owned gen.
class GenItem {
public:
    explicit GenItem(const cfg::GenItemCfg& cfg);
    GenItem(const GenItemData& data, const cfg::GenItemCfg& cfg);

    int32_t ID = 0;
    int32_t Star = -1; // -1: fewer than two skills, no stars
    int32_t cashExp = 0;
    const cfg::GenItemCfg* Cfg = nullptr;
    int32_t NextExp = 0;

    int32_t Exp() const { return _exp; }
    void SetExp(int32_t value) {
        _exp = value;
        CumStar();
    }
    // One star step at most.
    void CumStar();
    GenItemData ToData() const { return GenItemData{ID, Star, cashExp, _exp, NextExp}; }
    // The base price plus every experience point bought, at cost.
    int32_t GetPrice() const;
    // The battle skill of the current star; the last one when the star lies beyond the list.
    int32_t SkillId() const;

private:
    int32_t _exp = 0;
};

class CombatPrepareModle : public Lumo::Architecture::AbstractModel {
public:
    static constexpr int32_t s_CurSaveDataVersion = 1;

    CombatPrepareModle();
    ~CombatPrepareModle() override;

    std::unordered_map<int32_t, const cfg::Heros::HeroCfg*> HerosMap;
    std::unordered_map<int32_t, const cfg::Heros::FettersCfg*> FettersMap;
    std::unordered_map<int32_t, const cfg::GenItemCfg*> GenConfigMap;
    // Owned heroes by rank and career, in the order they were added.
    std::map<cfg::TypeQuality, std::vector<std::pair<int32_t, std::vector<const cfg::Heros::HeroCfg*>>>>
        HeroCareerRankPool;
    std::map<int32_t, std::vector<const cfg::Heros::HeroCfg*>> FettersHerosPool;
    std::map<int32_t, int32_t> HeroTeamPlaceRelayChapter;
    std::vector<const cfg::Heros::HeroCfg*> TempHeroList; // null: bought
    std::vector<const cfg::GenItemCfg*> TempGenList;      // null: none
    bool IsBattling = false;
    int32_t WeiXiaoBaoThreeStarSkillAboutNum = 0;
    bool IsGenAchived = true;
    int32_t CurFreeReviveEveryDay = 0;
    std::vector<const cfg::GenItemCfg*> genConfigListPool;
    // Owned gens in the order they were taken.
    std::vector<std::pair<int32_t, GenItem>> ownGenItemDic;
    std::map<int32_t, FetterItemData> teamFetters;
    Game::Runtime::TeamList teamList;
    int32_t UpStarNeedNumSubValue = 0;
    int32_t CurLevel = 0;
    int32_t CurChapter = 0;
    Game::Battle::LevelType LevelType = Game::Battle::LevelType::Normal;
    bool HeroRefreshLocked = false;
    std::optional<std::vector<int32_t>> LimitCareer;
    std::optional<std::vector<int32_t>> LimitArtifact;

    // ---- lifecycle and saved form
    void Save();
    bool Recover();
    void InitChallenge(Game::Battle::LevelType levelType);
    bool IsContinueBattle() const;
    void RecoverChallenge();
    CombatPrepareModleData& SaveData() { return *data_; }
    // Refused while the elite mode is locked; the current value sends nothing.
    void SetElite(bool isElite);
    bool IsElite() const { return _isElite; }
    int32_t GetCurLevel() const { return CurLevel; }
    void SetCurLevel(int32_t level) { CurLevel = level; }
    void SetCurChapter(int32_t chapter) { CurChapter = chapter; }
    void SetFastChallengeStatus(int32_t status) { data_->FastChallengeStatus = status; }
    int32_t GetFastChallengeStatus() const { return data_->FastChallengeStatus; }
    const std::vector<const cfg::Heros::FettersCfg*>& CareerFetterCfgList() const {
        return _careerFetterCfgList;
    }
    const std::vector<const cfg::Heros::FettersCfg*>& RoleFetterCfgList() const { return _roleFetterCfgList; }
    int32_t RefreshJHLNum() const { return refreshJHLNum; }
    void SetRefreshJHLNum(int32_t n) { refreshJHLNum = n; }

    // ---- team places
    void InitTeamList(int32_t max) { teamList.Init(max); }
    void RefreshTeamMax(int32_t max) { teamList.RefreshWithUnlock(max); }
    bool AddHeroInList(int32_t heroID, int32_t num);
    void RemoveHeroInList(int32_t heroID);
    CombatPrepareHero* GetHeroInTeam(int32_t id);
    bool IsHasHero(int32_t id) { return GetHeroInTeam(id) != nullptr; }
    // In the team below the full star: more copies still help.
    bool IsHasHeroOrFullStar(int32_t id);
    std::vector<CombatPrepareHero>& GetTeamListNow(int32_t = 0) { return teamList.HeroList; }
    void SetTeamListNow(const std::vector<CombatPrepareHero>& array);
    int32_t GetTeamListNumNow() const { return teamList.NumFreePosition; }
    void SetTeamListNumNow(int32_t n) { teamList.NumFreePosition = n; }
    void StarRise() { teamList.AllHeroStarRise(); }

    // ---- offers
    void CareersHerosAdd(cfg::TypeQuality rank, const cfg::Heros::HeroCfg& hero);
    void AddGuideTriggerCareerID(int32_t careerID);
    std::vector<int32_t>& GetHasTriggerGuideCareerIDList();

    // ---- fetters
    const std::vector<int32_t>& GetTempHeroFetterList(const cfg::Heros::HeroCfg& cfg, bool isNeedAll);
    bool IsHeroFetterUnlock() const;
    void AddHeroFetterInList(int32_t heroID);
    std::map<int32_t, FetterItemData>& GetTeamFetters() { return teamFetters; }
    std::vector<std::pair<int32_t, FetterItemData>> GetTeamCareersAndSort() const;
    void ClearFetterSkill() { _fetterSkillCtrl.Clear(); }
    bool IsCareerLimit(int32_t careerId) const;
    CombatPrepareFetterSkillCtrl& GetFetterSkillCtrl() { return _fetterSkillCtrl; }

    // ---- gens
    void InitGenSystem();
    std::vector<const cfg::GenItemCfg*> GetUnlockGenList() const;
    std::vector<const cfg::GenItemCfg*> GetNewUnlockGenCfgList() const;
    void GetRandomGen(int32_t num);
    void SetGuideGenData(int32_t careerID, int32_t addWeight) {
        _guideGenCareerID = careerID;
        _guideGenAddWeight = addWeight;
    }
    void AddGen(const cfg::GenItemCfg& item);
    void RemoveGen(const cfg::GenItemCfg& cfg);
    void ClearGenDict() { ownGenItemDic.clear(); }
    GenItem* FindGen(int32_t id);
    GenItem* GetCurGenItem();
    int32_t CurSelectGen();
    void SetCurSelectGen(int32_t value);

    // ---- out-of-battle skills
    void AddHeroOutSideSkillInList(int32_t heroID);
    CombatPrepareHeroSkillCtrl& GetCombatPrepareHeroSkillCtrl() { return _combatPrepareHeroSkillCtrl; }

    // ---- revives
    void UpdateFreeReviveTimes();

    // The highest main chapter reached (1 without chapter progress).
    int32_t HighestChapter() const;
    // The main-chapter progress; set before the model initialises (it reads the gens unlocked).
    void SetChapterModle(const ChapterModle* chapterModle) { chapterModle_ = chapterModle; }

protected:
    void OnInit() override;

private:
    const ChapterModle* chapterModle_ = nullptr;
    std::shared_ptr<CombatPrepareModleData> ownData_ = std::make_shared<CombatPrepareModleData>();
    CombatPrepareModleData* data_ = ownData_.get();
    std::set<int32_t> _lastUnLockGenList;
    CombatPrepareHeroSkillCtrl _combatPrepareHeroSkillCtrl{*this};
    CombatPrepareFetterSkillCtrl _fetterSkillCtrl{*this};
    std::vector<const cfg::Heros::FettersCfg*> _careerFetterCfgList, _roleFetterCfgList;
    bool _isElite = false;
    int32_t curSelectGen = 0;
    int32_t refreshJHLNum = 0;
    int32_t _guideGenCareerID = 0, _guideGenAddWeight = 0;
    std::vector<int32_t> _tempFetterList;
    void BindTeam();
};

} // namespace Game::Runtime
