/*
 * Runs an elite chapter from the choice of effects to the booking of its result. OnInit registers
 * the system as the flow for elite levels, so the prepare system can drive it through the
 * IBattleFlowCtrl methods. The choice lives in a list of effect objects cloned from a registry;
 * starting a run copies their flags into the model and saves them, and Restore rebuilds the list
 * from those flags. A level result leads on to the next level, to a revive or to ChapterOver,
 * which grants rewards and moves progress. The effects stay applied until the result view's action
 * calls DoLeaveBattle.
 */
#include "game/features/stages/chapters/EliteChapterSystem.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/chapters/ChapterTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleSystem.h"
#include "game/common/StaticHelper.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/StageServices.h"
#include "game/features/stages/chapters/EliteChapterModel.h"

namespace Game::Runtime {
namespace {

using Game::Battle::LevelResult;
using Game::Battle::LevelType;

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

} // namespace

EliteChapterSystem::EliteChapterSystem() = default;

EliteChapterSystem::~EliteChapterSystem() {
    // A revive may still be waiting in DealLevel; its coroutine tests this token before it uses
    // the system again.
    _life.Cancel();
    for (auto& r : _registrations)
        if (r) r->Unregister();
    // The hook captures this, so it must not outlive the system.
    PrepareServices::Neighbours().IsEliteUnlocked = nullptr;
}

void EliteChapterSystem::OnInit() {
    _modle = GetModel<EliteChapterModel>();
    _combatPrepareSystem = GetSystem<CombatPrepareSystem>();
    _combatPrepareModle = GetModel<CombatPrepareModle>();
    // Registration comes after this test, so the prepare system gets this flow only with all three
    // pointers set.
    if (!_modle || !_combatPrepareSystem || !_combatPrepareModle) {
        Engine::Log::Warning("EliteChapterSystem: the elite progress or the run is missing; elite "
                             "chapters cannot be played");
        return;
    }
    _combatPrepareSystem->RegisterBattleFlowCtrl(LevelType::Elite, this);
    _combatPrepareSystem->SetEliteChapterDataCtrl(_modle);
    PrepareServices::Neighbours().IsEliteUnlocked = [this] { return IsUnlock(); };
    // A home screen left in elite mode reads the elite progress from the start.
    _combatPrepareSystem->SetCurChapterDataCtrl(_combatPrepareModle->IsElite());

    _context.Run = [this] { return _combatPrepareModle; };
    // A source put in through EffectContext() before init is kept. The default looks the arena up
    // on each call and gives null while there is no battle system or arena.
    if (!_context.EnemyProcess)
        _context.EnemyProcess = [this]() -> Game::Battle::EnemyBattleProcessCtrl* {
            auto* battle = GetSystem<Game::Battle::BattleSystem>();
            Game::Battle::ArenaCtrl* arena = battle ? battle->ArenaCtrl() : nullptr;
            return arena ? arena->GetEnemyBattleProcessCtrl() : nullptr;
        };
    _context.CareerName = [this](int32_t id) {
        const cfg::Heros::FettersCfg* row = _combatPrepareSystem->GetFetterCfg(id);
        return row ? row->CareerName : std::string();
    };
    _context.ArtifactName = [](int32_t id) { return StageServices::ArtifactName(id); };
    _context.SendSelectChange = [this] { SendEvent(ChapterSelectChange{}); };
    // The registry objects are prototypes that get the address of _context, so the context has to
    // stay where it is for as long as they live.
    if (_chapterEffectMap.empty()) _chapterEffectMap = MakeChapterEffectRegistry(&_context);
    // A changed choice comes back here as an event, is counted again from the effect objects and
    // goes out as SelectCountChange.
    _registrations.push_back(RegisterEvent<ChapterSelectChange>(Lumo::Action<const ChapterSelectChange&>(
        [this](const ChapterSelectChange&) { SetCurSelectCount(CalculateSelectCount()); })));
}

// Compares passed main chapters with the configured requirement: with a requirement of 5, 4 passed
// chapters stay locked and 5 unlock. A missing table counts as a requirement of 0, a missing
// chapter model as locked.
bool EliteChapterSystem::IsUnlock() const {
    auto* chapters = GetModel<ChapterModle>();
    const cfg::Tables* t = T();
    const int32_t need = t && t->Vertical ? t->Vertical->Data().EliteUnLockChapterReq : 0;
    return chapters && chapters->GetPassHighestChapter() >= need;
}

void EliteChapterSystem::SetCurSelectCount(int32_t count) {
    _curSelectCount = count;
    SendEvent(SelectCountChange{count});
}

// ---- configuration -----------------------------------------------------------------------------

const cfg::EliteChapterCfg* EliteChapterSystem::GetCfg(int32_t chapterId) const {
    const cfg::Tables* t = T();
    return t && t->EliteChapter ? t->EliteChapter->GetOrDefault(chapterId) : nullptr;
}

const cfg::EliteChapterCfg* EliteChapterSystem::GetCurChatperCfg() const {
    return _modle ? GetCfg(_modle->CurEliteChapter()) : nullptr;
}

std::vector<const cfg::EliteChapterCfg*> EliteChapterSystem::GetCfgDataList() const {
    const cfg::Tables* t = T();
    if (!t || !t->EliteChapter) return {};
    const auto& rows = t->EliteChapter->DataList();
    return {rows.begin(), rows.end()};
}

// A reward counts as granted once its key is in the map; the stored bool is not read. Chapter
// 10001 with index 2 gives 10001 * 100 + 2 + 1 = 1000103.
bool EliteChapterSystem::IsHasGetReward(const cfg::EliteChapterCfg& cfg, int32_t index) const {
    return _modle->PassReWardIsAchivedMap().count(IdToPassReawardId(cfg.ChapterId, index)) != 0;
}

// Returns the registry's prototype, which the map owns, and not the object of the current choice.
// An unknown type gives null.
AbstractChatperEffectBase*
EliteChapterSystem::GetAbstractChatperEffectBase(const cfg::ElitLimit* limit) const {
    if (!limit) return nullptr;
    auto it = _chapterEffectMap.find(limit->Type);
    return it == _chapterEffectMap.end() ? nullptr : it->second.get();
}

int32_t EliteChapterSystem::CalculateSelectCount() const {
    return static_cast<int32_t>(std::count_if(_tempChatperEffectBaseList.begin(),
                                              _tempChatperEffectBaseList.end(),
                                              [](const auto& e) { return e->IsSelect(); }));
}

// Reads the flags stored in the model, not the effect objects, so it is false until a choice was
// stored and again after DoLeaveBattle clears the list.
bool EliteChapterSystem::CheckIsCanEnterBattle() const {
    const std::vector<bool>& list = _modle->SelectEffectList();
    return std::find(list.begin(), list.end(), true) != list.end();
}

// Changes just the model's flags; the effect objects keep their own state. With fewer than three
// stored flags, as after DoLeaveBattle, nothing is written.
void EliteChapterSystem::SetSelectChapterEffect(bool a, bool b, bool c) {
    std::vector<bool>& list = _modle->SelectEffectList();
    if (list.size() <= 2) return;
    list[0] = a;
    list[1] = b;
    list[2] = c;
}

// ---- entry and the choice ----------------------------------------------------------------------

void EliteChapterSystem::Enter() {
    const cfg::EliteChapterCfg* cfg = GetCurChatperCfg();
    if (!cfg) return;
    EnterPrepare();
}

void EliteChapterSystem::EnterPrepare() {
    // The list is rebuilt with nothing chosen before the view opens, so an earlier choice does not
    // carry over.
    CreateTempAbstractChatperEffectBaseList(GetCurChatperCfg());
    StageServices::Screens().OpenEliteSelectEffectView();
}

// Each entry gets an object of its own: a kind named twice is two choices with their own values.
void EliteChapterSystem::CreateTempAbstractChatperEffectBaseList(const cfg::EliteChapterCfg* cfg) {
    // Without a row the previous list and count stay as they were.
    if (!cfg) return;
    _tempChatperEffectBaseList.clear();
    for (size_t i = 0; i < cfg->ElitLimits.size(); ++i) {
        const cfg::ElitLimit& limit = cfg->ElitLimits[i];
        AbstractChatperEffectBase* kind = GetAbstractChatperEffectBase(&limit);
        if (!kind) {
            Engine::Log::Warning("EliteChapterSystem: elite chapter " + std::to_string(cfg->ChapterId) +
                                 " names the unknown effect \"" + limit.Type + "\"; it is left out");
            // A skipped entry makes list position and BindIndex differ: with the second of three
            // entries unknown, the list holds two objects with BindIndex 0 and 2. The stored flags
            // go by list position.
            continue;
        }
        std::unique_ptr<AbstractChatperEffectBase> effect = kind->Clone();
        AbstractChatperEffectBase* e = effect.get();
        _tempChatperEffectBaseList.push_back(std::move(effect));
        e->SetIsSelect(false);
        e->BindIndex = static_cast<int32_t>(i);
        // Points into the configuration row and is not a copy, so the effect relies on the table
        // staying loaded.
        e->ElitLimit = &limit;
    }
    SetCurSelectCount(CalculateSelectCount());
}

void EliteChapterSystem::EnterHeroRecruit() {
    // This is the count from the last SetCurSelectCount; it is not taken again here.
    if (_curSelectCount <= 0) {
        const cfg::Tables* t = T();
        StaticHelper::ShowToast(t && t->CodeI18N ? t->CodeI18N->NeedEntryEliteChapter : std::string());
        return;
    }
    const cfg::EliteChapterCfg* cfg = GetCurChatperCfg();
    if (!cfg) return;
    // The flags are saved before the run starts, so a run resumed later finds its choice. The
    // effects are applied before the challenge is started.
    ChatperEffectIsSelectToModel();
    ExeEffect();
    _combatPrepareSystem->ReStarChallenge(cfg->ChapterId, LevelType::Elite).Forget();
}

// Replaces the stored flags with one per effect object, in list order: three effects with the
// second chosen give false, true, false.
void EliteChapterSystem::ChatperEffectIsSelectToModel() {
    std::vector<bool>& list = _modle->SelectEffectList();
    list.clear();
    for (const auto& e : _tempChatperEffectBaseList)
        list.push_back(e->IsSelect());
    _modle->Save();
}

void EliteChapterSystem::ExeEffect() {
    for (const auto& e : _tempChatperEffectBaseList)
        if (e->IsSelect()) e->ExeEffect();
}

// Undoes ExeEffect by the same flags, so the choice must not change between the two calls, or an
// applied effect would be left in place.
void EliteChapterSystem::RemoveEffect() {
    for (const auto& e : _tempChatperEffectBaseList)
        if (e->IsSelect()) e->RemoveEffect();
}

// ---- levels ------------------------------------------------------------------------------------

void EliteChapterSystem::EnterBattle() {
    _combatPrepareSystem->EnterChallenge(LevelType::Elite);
}

// A win moves on at once. A loss first offers a revive, and declining it passes the same lost
// result to NextLevel, which ends the run.
void EliteChapterSystem::DealLevel(const Game::Battle::LevelResultEvent& e) {
    if (e.LevelResult == LevelResult::Win) {
        NextLevel(e);
        return;
    }
    // Both callbacks hold copies of what they need from e, since they may run after this call has
    // returned.
    PrepareServices::Screens().OpenReviveDialog(
        [this, type = e.LevelType] {
            // If the revive does not go through, the battle is neither left nor entered again.
            if (!_combatPrepareSystem->DoRevive()) return;
            LeaveBattle(false);
            // The coroutine takes its values as parameters, which are kept in its frame; captures
            // would be gone with the temporary lambda at the first suspension. The token is tested
            // before self is used.
            [](EliteChapterSystem* self, LevelType levelType,
               Engine::CancellationToken life) -> Engine::Task<> {
                auto wait = Engine::Delay(0.1, Engine::DelayType::Realtime, life);
                co_await wait;
                if (!life.IsCancellationRequested()) self->_combatPrepareSystem->EnterChallenge(levelType);
            }(this, type, _life.Token())
                                                      .Forget();
        },
        [this, e] { NextLevel(e); });
}

void EliteChapterSystem::NextLevel(const Game::Battle::LevelResultEvent& e) {
    const bool lost = e.LevelResult != LevelResult::Win;
    // The end test reads CurLevel, so it is made before the prepare system is told to go on to the
    // next level.
    if (lost || IsChapterEndInBattle()) {
        ChapterOver(lost);
        return;
    }
    _combatPrepareSystem->NextLevel();
    _modle->Save();
}

bool EliteChapterSystem::IsChapterEndInBattle() const {
    const cfg::Chapter::ChapterRewardCfg* row =
        _modle->GetChapterCfgByChapterAndLevel(_modle->CurEliteChapter(), _combatPrepareModle->CurLevel);
    // A missing row counts as the end, which closes the run instead of sending it on to a level
    // without a row.
    return !row || _modle->CheckIsChapterEnd(row->ID, _modle->CurEliteChapter());
}

// The order matters: the recovered data supplies CurChapter, the model must hold that chapter
// before RestoreBattle looks up its row, and the effects are applied before the challenge is
// recovered.
void EliteChapterSystem::Restore() {
    _combatPrepareSystem->DoRecoverData();
    _modle->SetCurChapter(_combatPrepareModle->CurChapter);
    RestoreBattle();
    _combatPrepareSystem->DoRecoverChallenge();
    PrepareServices::Screens().OpenHeroRecruitView().Forget();
}

void EliteChapterSystem::RestoreBattle() {
    CreateTempAbstractChatperEffectBaseList(GetCurChatperCfg());
    const std::vector<bool>& stored = _modle->SelectEffectList();
    // Flags and effects are paired by position up to the shorter list: three effects with two
    // stored flags leave the third unchosen.
    for (size_t i = 0; i < _tempChatperEffectBaseList.size() && i < stored.size(); ++i)
        _tempChatperEffectBaseList[i]->SetIsSelect(stored[i]);
    ExeEffect();
}

void EliteChapterSystem::SaveTeam(const SaveTeamEvent& e) {
    _combatPrepareSystem->SaveTeam(e);
}

std::string EliteChapterSystem::GetLevelTitle() {
    return std::to_string(_combatPrepareModle->CurLevel) + "/" +
           std::to_string(_modle->GetCurChapterMaxLevel());
}

int32_t EliteChapterSystem::GetCurChapterMaxLevel() {
    return _modle->GetCurChapterMaxLevel();
}

// ---- the end of a run --------------------------------------------------------------------------

void EliteChapterSystem::ChapterOver(bool isFail) {
    _combatPrepareSystem->ChapterOver();
    int32_t id = _modle->CurEliteChapter();
    // Kept apart from id, which moves to the next chapter on a pass, so progress can still tell
    // which chapter was played.
    const int32_t runChapter = _combatPrepareModle->CurChapter;
    std::vector<ItemExtend> granted;
    if (!isFail && IsChapterEndInBattle()) {
        _itemSimpleList.clear();
        if (const cfg::EliteChapterCfg* cfg = GetCurChatperCfg()) {
            // Counted from the effect objects, which still hold the run's choice because
            // RemoveEffect comes later, in DoLeaveBattle.
            const int32_t k = CalculateSelectCount();
            const std::vector<cfg::item::Simple>* lists[] = {&cfg->PassReward1, &cfg->PassReward2,
                                                             &cfg->PassReward3};
            for (int32_t i = 0; i < 3; ++i) {
                const int32_t key = IdToPassReawardId(cfg->ChapterId, i);
                // With k chosen effects the first k rewards are due, less those granted before.
                // For chapter 10001 and k = 2, keys 1000101 and 1000102 are tested and the third
                // reward is left; if 1000101 is in the map, just the second is added.
                if (i >= k || _modle->PassReWardIsAchivedMap().count(key)) continue;
                _itemSimpleList.insert(_itemSimpleList.end(), lists[i]->begin(), lists[i]->end());
                _modle->PassReWardIsAchivedMap()[key] = true;
            }
        }
        if (!_itemSimpleList.empty()) ItemHelper::AddItems(_itemSimpleList, &granted);
        id += 1;
    }
    // The levels the run passed: a lost or abandoned level does not count.
    const int32_t passed = _combatPrepareModle->CurLevel - (isFail ? 1 : 0);
    BattleOverRewardParam p;
    p.RewardList = std::move(granted);
    p.Level = passed;
    p.MaxLevel = _modle->GetCurChapterMaxLevel();
    p.IsDone = true;
    p.LevelType = LevelType::Elite;
    // Effects and stored choice are cleared when the view runs this action, not here.
    p.MiddleAction = [this] { DoLeaveBattle(); };
    PrepareServices::Screens().OpenBattleOverReward(std::move(p));
    // This moves the model's current chapter, on which the end test and the reward row above
    // depend, so it has to follow them.
    UpdateChapterData(id, runChapter, passed);
    _combatPrepareModle->IsBattling = false;
    _modle->Save();
    // Carries the next chapter's id after a pass, otherwise the id of the chapter played.
    SendEvent(EliteChapterOverEvent{id});
}

// Passing the frontier 10003 gives 10004, a new frontier at level 1. Passing 10002 again gives
// 10003, which equals the frontier, so runChapter is compared instead and the frontier's level
// stays untouched.
void EliteChapterSystem::UpdateChapterData(int32_t newChapterId, int32_t runChapter, int32_t levelsPassed) {
    _modle->SetCurChapter(newChapterId);
    if (_modle->EliteHighestChapter() < newChapterId) {
        _modle->SetEliteHighestChapter(newChapterId);
        _modle->SetEliteHighestLevel(1);
        return;
    }
    // Only a run of the frontier chapter moves its highest level, by the levels it passed.
    if (_modle->EliteHighestChapter() == runChapter && _modle->EliteHighestLevel() < levelsPassed)
        _modle->SetEliteHighestLevel(levelsPassed);
}

// The effects are undone by the flags in the effect objects, so clearing the model's list does not
// affect that step.
void EliteChapterSystem::DoLeaveBattle() {
    RemoveEffect();
    _modle->SelectEffectList().clear();
    LeaveBattle(true);
}

// The event carries the follow-up as a function, so its task starts when the receiver calls it.
// Going back to the main screen just opens home; the revive path also has the prepare system leave
// the battle.
void EliteChapterSystem::LeaveBattle(bool isReturnMain) {
    Game::Battle::LeaveBattleEvent e;
    e.IsReturnMain = isReturnMain;
    if (isReturnMain)
        e.AwaitableAction = [this] { return ReturnToMain(); };
    else
        e.AwaitableAction = [this] { return DoLeaveBattleEvent(); };
    SendEvent(e);
}

Engine::Task<> EliteChapterSystem::DoLeaveBattleEvent() {
    _combatPrepareSystem->LeaveBattle();
    auto home = PrepareServices::Screens().OpenHome();
    co_await home;
}

Engine::Task<> EliteChapterSystem::ReturnToMain() {
    auto home = PrepareServices::Screens().OpenHome();
    co_await home;
}

} // namespace Game::Runtime
