#pragma once
// The elite-chapter flow (level type Elite): the unlock by passed main chapters, the choice of the
// chapter's effects before a run, the run itself like a main-chapter run but without stamina,
// level results with the paid revive, the three pass rewards by the number of effects chosen,
// progress booking and resume with the stored choice applied again.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "framework/events/EasyEvent.h"
#include "game/features/prepare/BattleFlow.h"
#include "game/features/prepare/PrepareEvents.h"
#include "game/features/stages/chapters/ChapterEffects.h"

namespace Game::Runtime {

class CombatPrepareModle;
class CombatPrepareSystem;
class EliteChapterModel;

struct SelectCountChange {
    int32_t Count = 0;
};

class EliteChapterSystem : public Lumo::Architecture::AbstractSystem, public IBattleFlowCtrl {
public:
    EliteChapterSystem();
    ~EliteChapterSystem() override;

    // IBattleFlowCtrl
    Game::Battle::LevelType GetLevelType() const override { return Game::Battle::LevelType::Elite; }
    void Enter() override;
    void EnterBattle() override;
    void Leave(const Game::Battle::LevelResultEvent&) override {}
    void DealLevel(const Game::Battle::LevelResultEvent& e) override;
    void Restore() override;
    void SaveTeam(const SaveTeamEvent& e) override;
    void ChapterOver(bool isFail) override;
    std::string GetLevelTitle() override;
    int32_t GetCurChapterMaxLevel() override;

    bool IsUnlock() const;
    // From the choice view's challenge button; refused with a toast while nothing is chosen.
    void EnterHeroRecruit();
    void EnterPrepare();
    const cfg::EliteChapterCfg* GetCurChatperCfg() const;
    const cfg::EliteChapterCfg* GetCfg(int32_t chapterId) const;
    std::vector<const cfg::EliteChapterCfg*> GetCfgDataList() const;
    bool IsHasGetReward(const cfg::EliteChapterCfg& cfg, int32_t index) const;
    AbstractChatperEffectBase* GetAbstractChatperEffectBase(const cfg::ElitLimit* limit) const;
    int32_t CalculateSelectCount() const;
    bool CheckIsCanEnterBattle() const;
    void SetSelectChapterEffect(bool a, bool b, bool c);
    bool CheckIsPassChapter(bool isFail) const { return !isFail && IsChapterEndInBattle(); }
    static int32_t IdToPassReawardId(int32_t id, int32_t index) { return id * 100 + index + 1; }

    // The effects of the chapter being entered, one object per entry of its list.
    const std::vector<std::unique_ptr<AbstractChatperEffectBase>>& TempChatperEffectBaseList() const {
        return _tempChatperEffectBaseList;
    }
    int32_t CurSelectCount() const { return _curSelectCount; }
    void SetCurSelectCount(int32_t count);
    // Where the numeric effects write; the battle's enemy process unless a test puts its own.
    ChapterEffectContext& EffectContext() { return _context; }

    // The result view's action: removes the effects and goes home.
    void DoLeaveBattle();

protected:
    void OnInit() override;

private:
    void CreateTempAbstractChatperEffectBaseList(const cfg::EliteChapterCfg* cfg);
    void ChatperEffectIsSelectToModel();
    void ExeEffect();
    void RemoveEffect();
    void RestoreBattle();
    void NextLevel(const Game::Battle::LevelResultEvent& e);
    bool IsChapterEndInBattle() const;
    void UpdateChapterData(int32_t newChapterId, int32_t runChapter, int32_t levelsPassed);
    void LeaveBattle(bool isReturnMain);
    Engine::Task<> ReturnToMain();
    Engine::Task<> DoLeaveBattleEvent();

    std::map<std::string, std::unique_ptr<AbstractChatperEffectBase>, std::less<>> _chapterEffectMap;
    EliteChapterModel* _modle = nullptr;
    CombatPrepareSystem* _combatPrepareSystem = nullptr;
    CombatPrepareModle* _combatPrepareModle = nullptr;
    std::vector<std::unique_ptr<AbstractChatperEffectBase>> _tempChatperEffectBaseList;
    std::vector<cfg::item::Simple> _itemSimpleList;
    int32_t _curSelectCount = 0;
    ChapterEffectContext _context;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
    Engine::CancellationTokenSource _life;
};

} // namespace Game::Runtime
