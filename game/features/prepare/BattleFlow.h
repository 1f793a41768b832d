#pragma once
// The two contracts of a run: a level flow (one per level type: main chapters, elite chapters,
// dungeons, the competition, sweeps, scripted levels) and the chapter progress a run reads (main
// or elite chapters).
#include <cstdint>
#include <string>

#include "game/battle/BattleEvents.h"

namespace cfg::Chapter {
struct ChapterRewardCfg;
struct UnLockByChapterCfg;
} // namespace cfg::Chapter

namespace Game::Runtime {

struct SaveTeamEvent;

class IBattleFlowCtrl {
public:
    virtual ~IBattleFlowCtrl() = default;
    virtual Game::Battle::LevelType GetLevelType() const = 0;
    // Entry from outside a run: the mode's checks, then a new run.
    virtual void Enter() = 0;
    // The player leaves the recruit phase to fight.
    virtual void EnterBattle() = 0;
    virtual void Leave(const Game::Battle::LevelResultEvent& e) = 0;
    // Every level result while this flow is current.
    virtual void DealLevel(const Game::Battle::LevelResultEvent& e) = 0;
    // Resumes a saved run after a restart; a flow that cannot resume does nothing.
    virtual void Restore() = 0;
    virtual void SaveTeam(const SaveTeamEvent& e) = 0;
    // Ends the run; a give-up passes true.
    virtual void ChapterOver(bool isFail) = 0;
    virtual std::string GetLevelTitle() = 0;
    virtual int32_t GetCurChapterMaxLevel() = 0;
};

class IChapterDataCtrl {
public:
    virtual ~IChapterDataCtrl() = default;
    virtual int32_t GetCurChapter() const = 0;
    virtual void SetCurChapter(int32_t chapterId) = 0;
    virtual int32_t GetHighestLevel() const = 0;
    virtual int32_t GetCurChapterMaxLevel() const = 0;
    virtual bool CheckIsChapterEnd(int32_t id, int32_t chapter) const = 0;
    virtual int32_t GetHeightestLevelID() const = 0;
    virtual bool IsOverMaxChapter() const = 0;
    virtual bool CheckCurIsNotHightestAndNotPass() const = 0;
    virtual const cfg::Chapter::UnLockByChapterCfg* GetCurUnLockByChapterCfgByChapter() const = 0;
    virtual int32_t GetMaxHeroPlace() const = 0;
    virtual const cfg::Chapter::ChapterRewardCfg* GetChapterCfgByChapterAndLevel(int32_t chapter,
                                                                                 int32_t level) const = 0;
    virtual void AddCurChapter(int32_t i) = 0;
    virtual int32_t GetMaxChapter() const = 0;
};

} // namespace Game::Runtime
