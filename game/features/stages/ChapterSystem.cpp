/*
 * Runs a main chapter from the stamina charge to the booked progress. Enter leads through
 * StartChallenge into an ordinary run or the fast challenge; battle results come back through
 * DealLevel, which advances the level, offers a revive or closes the run in ChapterOver.
 * ChapterOver grants the rewards and sends NormalChapterOverEvent, whose handler from OnInit moves
 * the frontier and saves. The chosen and highest chapter live in ChapterModle, the running chapter
 * and level in CombatPrepareModle, and the end-of-chapter test reads both. OnInit has to succeed
 * first, since the flow dereferences the pointers it fetches.
 */
#include "game/features/stages/ChapterSystem.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/records/Enums.h"
#include "config/tables/chapters/ChapterTables.h"
#include "config/tables/enemies/EnemyTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/CanLockBtn.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonView.h"
#include "game/common/Ledger.h"
#include "game/common/RandomSystem.h"
#include "game/common/StaticHelper.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/shop/CommonResouceAchivedSystem.h"
#include "game/features/stages/ChapterModle.h"

namespace Game::Runtime {
namespace {

using Game::Battle::LevelResult;
using Game::Battle::LevelType;

const cfg::Tables* T() {
    return ConfigManager::Tables();
}
// Null while the tables or the Vertical table are absent, so callers test the result or rely on a
// check that already did.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}
// The accessor runs only when the text table exists; otherwise the result is an empty string.
template <class F> std::string Text(F text) {
    const cfg::Tables* t = T();
    return t && t->CodeI18N ? std::string(text(*t->CodeI18N)) : std::string();
}
// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// is not expanded again. The pattern must not be empty, because an empty one matches at every
// position and the loop would not end.
std::string ReplaceAll(std::string s, const std::string& what, const std::string& with) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}
void RecordTask(TaskConType type, int32_t value, bool isJudgeMaxNum) {
    RecordTaskProgressEvent e;
    e.ConType = static_cast<int32_t>(type);
    e.Value = value;
    e.IsJudgeMaxNum = isJudgeMaxNum;
    e.IsSaveData = true;
    Lumo::Event::TypeEventSystem::Global().Send(e);
}
int32_t StaminaCost() {
    const cfg::VerticalDefine* v = V();
    return v ? v->ChanllengeTiLiCost : 0;
}
// The stamina refusal: the item's source dialog and the toast; nothing is spent.
void RefuseStamina() {
    const ItemCfg* tili = ItemHelper::GetItemCfgByFlag(ItemFlag::TiLi);
    if (tili) OpenCommonResouceAchivedOf(tili->ID);
    StaticHelper::ShowToast(ReplaceAll(Text([](const cfg::CodeI18NCfg& c) { return c.CommonToastDes1; }),
                                       "{}", tili ? tili->Name : ""));
}
// Silver entries scaled by the idle income's rate.
void ScaleSilver(std::vector<cfg::item::Simple>& list) {
    const ItemCfg* silver = ItemHelper::GetItemCfgByFlag(ItemFlag::Silver);
    if (!silver) return;
    for (cfg::item::Simple& s : list)
        if (s.Id == silver->ID) s.Num = PrepareServices::ScaleSilver(s.Num);
}

} // namespace

ChapterSystem::ChapterSystem() = default;

ChapterSystem::~ChapterSystem() {
    // Cancelled first, so a coroutine that resumes later sees the request through its own token
    // copy and leaves before touching this object.
    _life.Cancel();
    StopFastPass();
    for (auto& r : _registrations)
        if (r) r->Unregister();
    // The tab bar outlives the architecture in tests: its buttons lock again once no chapters answer.
    if (_answersLocks) ChapterLocks::CheckMainViewBtnIsLock() = [](int32_t) { return false; };
}

void ChapterSystem::OnInit() {
    _modle = GetModel<ChapterModle>();
    _combatPrepareSystem = GetSystem<CombatPrepareSystem>();
    _combatPrepareModle = GetModel<CombatPrepareModle>();
    if (!_modle || !_combatPrepareSystem || !_combatPrepareModle) {
        Engine::Log::Warning(
            "ChapterSystem: the run's models or system are missing; main chapters cannot be played");
        return;
    }
    // Registration starts only after the null check above, because the callbacks installed from
    // here on use all three pointers without testing them.
    _combatPrepareSystem->RegisterBattleFlowCtrl(LevelType::Normal, this);
    // The lockable buttons (the tab bar's among them) ask the lock rows against the chapter reached.
    ChapterLocks::CheckMainViewBtnIsLock() = [this](int32_t id) { return CheckMainViewBtnIsLock(id); };
    // Remembers that this instance installed the callback, so the destructor of one that returned
    // early does not replace somebody else's.
    _answersLocks = true;
    _registrations.push_back(RegisterEvent<NormalChapterOverEvent>(
        Lumo::Action<const NormalChapterOverEvent&>([this](const NormalChapterOverEvent& e) {
            // ChapterOver reaches this through the event; progress is updated before the save so
            // that the save includes the new frontier.
            NormalChapterOver(e.CurChapter);
            _modle->Save();
        })));
}

// ---- entry -------------------------------------------------------------------------------------

bool ChapterSystem::ChargeStamina() {
    const int32_t cost = StaminaCost();
    if (!ItemHelper::IsEnough(ItemFlag::TiLi, cost)) {
        RefuseStamina();
        return false;
    }
    if (cost > 0) ItemHelper::UseItem(ItemFlag::TiLi, cost);
    return true;
}

void ChapterSystem::Enter() {
    // A check without a charge: the spending waits for StartChallenge, where the player may still
    // close the dialog. ChargeStamina tests the balance again because it can change while the
    // dialog is open.
    if (!ItemHelper::IsEnough(ItemFlag::TiLi, StaminaCost())) {
        RefuseStamina();
        return;
    }
    StartChallenge().Forget();
}

Engine::Task<> ChapterSystem::StartChallenge() {
    if (IsCanFastChallenge()) {
        // The dereference is covered by IsCanFastChallenge, which needs a positive multiple and so
        // a non-null V(). With FastChallengeLevel 5 and highest level 12 the multiple is 2 and the
        // target 10; the dialog names level 11, the first one to be fought.
        const int32_t target = CalcFastChallengeMultiple() * V()->FastChallengeLevel;
        // The stamina is charged when a run actually starts: closing the dialog without an
        // answer starts none and costs nothing.
        PrepareServices::Screens().OpenFastChallengeDialog(
            ReplaceAll(Text([](const cfg::CodeI18NCfg& c) { return c.AlertDes1; }), "{}",
                       std::to_string(target + 1)),
            [this, target] {
                if (ChargeStamina()) FastChallenge(target);
            },
            [this] {
                if (ChargeStamina()) ReStarChallenge(_modle->CurrentChapter()).Forget();
            });
        co_return;
    }
    if (!ChargeStamina()) co_return;
    auto run = ReStarChallenge(_modle->CurrentChapter());
    co_await run;
}

Engine::Task<> ChapterSystem::ReStarChallenge(int32_t curChapter) {
    // Clears a status left by an earlier run. DoFastChallenge therefore sets Select after this
    // call, not before it.
    _modle->SetFastChallengeStatus(static_cast<int32_t>(FastChallengeStatus::Invalid));
    auto run = _combatPrepareSystem->ReStarChallenge(curChapter, LevelType::Normal);
    co_await run;
}

// Offered only on the frontier chapter, since the highest level describes that chapter alone, and
// only while its last level has not been reached and at least one full step of levels has.
bool ChapterSystem::IsCanFastChallenge() const {
    return _modle->HighestChapter() == _modle->CurrentChapter() &&
           _modle->HighestLevel() < _modle->GetCurChapterMaxLevel() && CalcFastChallengeMultiple() > 0;
}

int32_t ChapterSystem::CalcFastChallengeMultiple() const {
    const cfg::VerticalDefine* v = V();
    if (!v || v->FastChallengeLevel == 0) return 0;
    // Integer division drops the unfinished step: with a step of 5, highest level 4 gives 0 and no
    // offer, while 9 gives 1.
    return _modle->HighestLevel() / v->FastChallengeLevel;
}

// ---- fast challenge ----------------------------------------------------------------------------

void ChapterSystem::FastChallenge(int32_t targetLevel) {
    // The booked levels are derived from the frontier's highest level, so both the chosen and the
    // running chapter are set to the frontier, also when Restore is the caller.
    _modle->SetCurChapter(_modle->HighestChapter());
    _combatPrepareModle->CurChapter = _modle->HighestChapter();
    DoFastChallenge(targetLevel).Forget();
}

Engine::Task<> ChapterSystem::DoFastChallenge(int32_t targetLevel) {
    // The token is copied to the coroutine frame before the wait, so the check after it does not
    // have to read a member of an object that may be gone.
    const Engine::CancellationToken life = _life.Token();
    // Drops the subscription of an earlier pass; with two handlers alive, one event would book two
    // levels.
    StopFastPass();
    _fastPass = RegisterEvent<FastPassLevel>(
        Lumo::Action<const FastPassLevel&>(this, &ChapterSystem::DoFastPassLevel));
    _targetLevel = targetLevel;
    _curFastLevel = 0;
    auto run = ReStarChallenge(_modle->CurrentChapter());
    co_await run;
    if (life.IsCancellationRequested()) co_return;
    // Saved before the first level is booked. If the game restarts during the pass, Restore finds
    // Select and plays the whole pass again from level 0 instead of recovering a half-booked run.
    _modle->SetFastChallengeStatus(static_cast<int32_t>(FastChallengeStatus::Select));
    _modle->Save();
    SendEvent(FastPassLevel{});
}

// Can be called repeatedly: once the pointer is reset, further calls do nothing.
void ChapterSystem::StopFastPass() {
    if (_fastPass) _fastPass->Unregister();
    _fastPass.reset();
}

// Books one level per event and sends the event again to go on. For target 10, ten events book
// levels 1 to 10 and the eleventh takes the closing branch, which sets the running level to 11 and
// leaves it to be fought.
void ChapterSystem::DoFastPassLevel(const FastPassLevel&) {
    if (_curFastLevel >= _targetLevel) {
        StopFastPass();
        _curFastLevel += 1;
        _combatPrepareModle->CurLevel = _curFastLevel;
        _combatPrepareSystem->RefreshHeros(false);
        // With Finish saved, a restart takes the ordinary recovery path in Restore and the pass is
        // not repeated.
        _modle->SetFastChallengeStatus(static_cast<int32_t>(FastChallengeStatus::Finish));
        _modle->Save();
        SendEvent(ActiveHeroRecruitMask{false});
        return;
    }
    SendEvent(ActiveHeroRecruitMask{true});
    _curFastLevel += 1;
    _combatPrepareModle->CurLevel = _curFastLevel;
    // Stays null when no row of type 0 has this level, and is handed on as null.
    const cfg::EnemyLevelCfg* level = nullptr;
    if (const cfg::Tables* t = T(); t && t->EnemyLevel)
        for (const cfg::EnemyLevelCfg* row : t->EnemyLevel->DataList())
            if (row->Type == 0 && row->Level == _curFastLevel) {
                level = row;
                break;
            }
    _combatPrepareSystem->SetTempEnemyLevelCfg(level);
    // A booked level had no battle: no dropped coins are paid with it.
    _combatPrepareSystem->GetLevelRewardLogic(true);
    _combatPrepareSystem->CheckIsMakeGen();
    // Read after the reward and gen calls above. If it is false the chain pauses with the
    // subscription still in place, and continues when another FastPassLevel arrives.
    if (_combatPrepareModle->IsGenAchived)
        SendEvent(FastPassLevel{});
    else
        SendEvent(ShowGenView{});
}

// ---- levels ------------------------------------------------------------------------------------

void ChapterSystem::EnterBattle() {
    _combatPrepareSystem->EnterChallenge(LevelType::Normal);
}

// A win goes straight on. Any other result leaves the run open until the dialog is answered:
// reviving re-enters a battle, declining closes the run as lost.
void ChapterSystem::DealLevel(const Game::Battle::LevelResultEvent& e) {
    if (e.LevelResult == LevelResult::Win) {
        NextLevel(e);
        return;
    }
    PrepareServices::Screens().OpenReviveDialog(
        [this, type = e.LevelType] {
            if (!_combatPrepareSystem->DoRevive()) return;
            LeaveBattle(false);
            // The coroutine lambda captures nothing and takes its values as parameters, because
            // parameters are copied into the coroutine frame while captures would die with the
            // temporary lambda at the first suspension.
            [](ChapterSystem* self, LevelType levelType, Engine::CancellationToken life) -> Engine::Task<> {
                auto wait = Engine::Delay(0.1, Engine::DelayType::Realtime, life);
                co_await wait;
                self->_combatPrepareSystem->EnterChallenge(levelType);
            }(this, type, _life.Token())
                                                                                                .Forget();
        },
        [this, e] {
            _isFail = true;
            NextLevel(e);
        });
}

void ChapterSystem::NextLevel(const Game::Battle::LevelResultEvent& e) {
    const bool lost = e.LevelResult != LevelResult::Win;
    if (lost || CheckIsChapterEndInBattle()) {
        ChapterOver(lost);
        return;
    }
    _combatPrepareSystem->NextLevel();
    _modle->Save();
}

bool ChapterSystem::CheckIsChapterEndInBattle() const {
    const cfg::Chapter::ChapterRewardCfg* row = _modle->GetChapterCfgByChapterAndLevel(
        _combatPrepareModle->CurChapter, _combatPrepareModle->CurLevel);
    // A level without a row counts as the chapter's end, so the run closes instead of moving on to
    // a level that has no configuration.
    return !row || _modle->CheckIsChapterEnd(row->ID, _modle->CurrentChapter());
}

void ChapterSystem::Restore() {
    if (_modle->GetFastChallengeStatus() == static_cast<int32_t>(FastChallengeStatus::Select)) {
        // The target is worked out again from the saved highest level, and no stamina is charged a
        // second time because FastChallenge does not go through ChargeStamina.
        FastChallenge(CalcFastChallengeMultiple() * (V() ? V()->FastChallengeLevel : 0));
        return;
    }
    _combatPrepareSystem->DoRecoverData();
    // Follows DoRecoverData, which has to come before the running chapter is read. The chosen
    // chapter must match it, because CheckIsChapterEndInBattle looks up the row by one and tests
    // its end against the other.
    _modle->SetCurChapter(_combatPrepareModle->CurChapter);
    _combatPrepareModle->RecoverChallenge();
    _combatPrepareSystem->RefreshHeroPlace();
    PrepareServices::Screens().OpenHeroRecruitView().Forget();
}

void ChapterSystem::SaveTeam(const SaveTeamEvent& e) {
    _combatPrepareSystem->SaveTeam(e);
}

std::string ChapterSystem::GetLevelTitle() {
    return std::to_string(_combatPrepareModle->CurLevel) + "/" +
           std::to_string(_modle->GetCurChapterMaxLevel());
}

int32_t ChapterSystem::GetCurChapterMaxLevel() {
    return _modle->GetCurChapterMaxLevel();
}

// ---- the end of a run --------------------------------------------------------------------------

void ChapterSystem::ChapterOver(bool isFail) {
    _combatPrepareSystem->ChapterOver();
    RecordTask(TaskConType::ChallengeLevel, 1, false);
    // Number of levels passed. A loss at level 8 pays for 7; a loss at level 1 gives 0, and both
    // loops below are skipped. The reduced value is written back because NormalChapterOver later
    // reads CurLevel as the level reached.
    int32_t n = _combatPrepareModle->CurLevel;
    if (isFail) {
        n -= 1;
        _combatPrepareModle->CurLevel = n;
    }
    const cfg::Chapter::ChapterRewardCfg* first =
        _modle->GetChapterCfgByChapterAndLevel(_combatPrepareModle->CurChapter, 1);
    if (!first) return;

    std::vector<cfg::item::Simple> gains;
    // Relies on consecutive row ids: with first id 40 and n 3, rows 40, 41 and 42 are paid.
    for (int32_t id = first->ID; id < first->ID + n; ++id)
        GetOneLevelGain(id, gains);
    // Applies to the level gains alone; the first-pass gifts collected below are granted unscaled.
    ScaleSilver(gains);
    std::vector<ItemExtend> G;
    Ledger::Cause cause(LedgerCause::Reward, "chapter " + std::to_string(_combatPrepareModle->CurChapter));
    ItemHelper::AddItems(gains, &G);

    // A one-time gift is marked claimed only once it was granted.
    std::vector<cfg::item::Simple> gifts;
    std::vector<int32_t> gifted;
    for (int32_t id = first->ID; id < first->ID + n; ++id) {
        auto it = _modle->NormalChapterRewardCfgMap.find(id);
        // The claimed list is shared with the pass-reward methods, so a gift taken here cannot be
        // collected there again, and the other way round.
        if (it == _modle->NormalChapterRewardCfgMap.end() || _modle->IsClaimed(id)) continue;
        gifted.push_back(id);
        gifts.insert(gifts.end(), it->second->FirstPassGift.begin(), it->second->FirstPassGift.end());
    }
    std::vector<ItemExtend> F;
    if (!gifts.empty()) {
        ItemHelper::AddItems(gifts, &F);
        for (ItemExtend& f : F)
            f.isFristReward = true;
    }
    for (int32_t id : gifted)
        _modle->PassReWardIsAchivedList()[id] = true;
    ShowFinalRewardViewEvent show;
    // Gifts lead the list and carry the first-reward flag; the level gains follow.
    show.list = F;
    show.list.insert(show.list.end(), G.begin(), G.end());
    show.IsDone = true;
    show.Level = n;
    show.OkAction = [this] {
        // Evaluated when the action runs, not when the event is built. Both branches end in
        // LeaveBattle(true), the second after the new items were shown.
        std::vector<const cfg::GenItemCfg*> fresh = _combatPrepareModle->GetNewUnlockGenCfgList();
        if (fresh.empty())
            LeaveBattle(true);
        else
            PrepareServices::Screens().OpenNewGenShowView(std::move(fresh),
                                                          [this] { BattleOverReturnMain(); });
    };
    SendEvent(show);
    // After winning chapter 3 the event carries 4, which is above a frontier of 3 and opens
    // chapter 4. After a loss it carries the unchanged chapter, so only the level can move.
    int32_t c = _modle->CurrentChapter();
    if (!isFail) {
        c += 1;
        _modle->SetCurrentChapter(c);
    }
    SendEvent(NormalChapterOverEvent{c});
}

void ChapterSystem::NormalChapterOver(int32_t overChpater) {
    if (_modle->HighestChapter() < overChpater) {
        _modle->SetHighestChapter(overChpater);
        _modle->SetHighestLevel(1);
        RecordTask(TaskConType::PassChapter, 1, false);
        SendEvent(RefreshMainViewChapterEvent{});
        return;
    }
    // Only a run of the frontier chapter moves its highest level: a chapter won below the
    // frontier has already moved the chosen chapter on and must not book its level count there.
    if (_modle->HighestChapter() == _combatPrepareModle->CurChapter &&
        _modle->HighestLevel() < _combatPrepareModle->CurLevel)
        _modle->SetHighestLevel(_combatPrepareModle->CurLevel);
}

void ChapterSystem::LeaveBattle(bool isReturnMain) {
    Game::Battle::LeaveBattleEvent e;
    e.IsReturnMain = isReturnMain;
    // The leaving work is handed over as an action, so it starts when the receiver of the event
    // calls it and can be awaited there.
    e.AwaitableAction = [this] { return DoLeaveBattleEvent(); };
    SendEvent(e);
}

Engine::Task<> ChapterSystem::DoLeaveBattleEvent() {
    const Engine::CancellationToken life = _life.Token();
    _combatPrepareSystem->LeaveBattle();
    if (_isFail) SendEvent(ChapterBattleFailEvent{});
    auto home = PrepareServices::Screens().OpenHome();
    co_await home;
    if (life.IsCancellationRequested()) co_return;
    if (_isFail) {
        // Cleared once the home screen is open, so a later exit from a won run does not open the
        // assistant again.
        _isFail = false;
        IsCanShowGift = true;
        auto assistant = PrepareServices::Screens().OpenStrengthenAssistant();
        co_await assistant;
    }
}

// ---- level gains and mop-up --------------------------------------------------------------------

void ChapterSystem::GetOneLevelGain(int32_t id, std::vector<cfg::item::Simple>& list) const {
    auto rowIt = _modle->NormalChapterRewardCfgMap.find(id);
    if (rowIt == _modle->NormalChapterRewardCfgMap.end()) return;
    for (const auto& entry : rowIt->second->OuterReward) {
        if (const auto* gain = dynamic_cast<const cfg::Chapter::GuaJiGain*>(entry.get())) {
            const ItemCfg* item = ItemHelper::GetItemCfg(gain->Item.Id);
            if (item && item->Type == static_cast<int32_t>(cfg::ItemType::Equip)) {
                // Equipment is split into single pieces: a count of 3 becomes three entries of 1.
                // Other items are summed by id, so 50 from each of two levels becomes one entry of
                // 100.
                for (int64_t i = 0; i < gain->Item.Num; ++i)
                    list.emplace_back(gain->Item.Id, 1);
                continue;
            }
            auto same =
                std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.Id == gain->Item.Id; });
            if (same != list.end())
                same->Num += gain->Item.Num;
            else
                list.emplace_back(gain->Item.Id, gain->Item.Num);
        } else if (const auto* pools = dynamic_cast<const cfg::item::RewardInPools*>(entry.get())) {
            auto* random = GetSystem<RandomSystem>();
            if (!random) continue;
            for (int32_t i = 0; i < pools->Pools.Num; ++i)
                if (std::optional<int32_t> drawn = random->RandomBottomPool(pools->Pools.ID))
                    list.emplace_back(*drawn, 1);
        }
    }
}

void ChapterSystem::ChapterSlapReward() {
    // With the frontier still at chapter 1 nothing has been passed, and the method returns before
    // any stamina is spent.
    if (_modle->HighestChapter() - 1 < 1) return;
    if (!ItemHelper::IsEnough(ItemFlag::TiLi, StaminaCost())) {
        RefuseStamina();
        return;
    }
    if (StaminaCost() > 0) ItemHelper::UseItem(ItemFlag::TiLi, StaminaCost());
    RecordTask(TaskConType::SweepCheckpoint, 1, false);
    const int32_t d = _modle->GetPassHighestChapter();
    const cfg::Chapter::ChapterRewardCfg* first = _modle->GetChapterCfgByChapterAndLevel(d, 1);
    if (!first) return;
    std::vector<cfg::item::Simple> list;
    for (int32_t id = first->ID;; ++id) {
        // Tested before the gain but acted on after it, so the chapter's last level is paid as
        // well.
        const bool end = _modle->CheckIsChapterEnd(id, d);
        GetOneLevelGain(id, list);
        if (end) break;
    }
    ScaleSilver(list);
    std::vector<ItemExtend> granted;
    ItemHelper::AddItems(list, &granted);
    StaticHelper::SortItemExtendList(granted);
    PrepareServices::Screens().OpenAchiveReward(std::move(granted));
}

// True means the required chapter has been reached, so the button is open despite the method's
// name; a missing row gives false.
bool ChapterSystem::CheckMainViewBtnIsLock(int32_t id) const {
    const cfg::Tables* t = T();
    const cfg::Chapter::MainViewLockBtnCfg* row =
        t && t->MainViewLockBtn ? t->MainViewLockBtn->GetOrDefault(id) : nullptr;
    return row && _modle->HighestChapter() >= row->UnlockYear;
}

void ChapterSystem::InitPassChapterTask() {
    // Reports the total of passed chapters with the max flag set, for example 3 at frontier
    // chapter 4, whereas NormalChapterOver reports steps of 1 with it clear.
    RecordTask(TaskConType::PassChapter, _modle->GetPassHighestChapter(), true);
}

void ChapterSystem::AddCurChapter(int32_t i) {
    _modle->SetCurrentChapter(_modle->CurrentChapter() + i);
    _modle->Save();
    SendEvent(RefreshMainViewChapterEvent{});
}

// ---- pass rewards ------------------------------------------------------------------------------

bool ChapterSystem::IsCanAchied(int32_t id) const {
    return _modle->GetHeightestLevelID() >= id;
}

bool ChapterSystem::CheckCanGetPassReward() const {
    const int32_t h = _modle->GetHeightestLevelID();
    for (const cfg::Chapter::ChapterRewardCfg* row : _modle->PassReWardCfgList) {
        // Stopping at the first row beyond reach requires the list to be sorted by ascending id;
        // GetAllCanGetPassReward depends on the same order.
        if (row->ID > h) return false;
        if (_modle->IsClaimed(row->ID)) continue;
        return true;
    }
    return false;
}

// Grants without testing reach or an earlier claim, so the caller has to check both.
void ChapterSystem::GetOnePassGainReward(const cfg::Chapter::ChapterRewardCfg& cfg) {
    std::vector<ItemExtend> granted;
    Ledger::Cause cause(LedgerCause::Reward, "pass reward " + std::to_string(cfg.ID));
    ItemHelper::AddItems(cfg.FirstPassGift, &granted);
    _modle->PassReWardIsAchivedList()[cfg.ID] = true;
    _modle->Save();
    PrepareServices::Screens().OpenFinalAchiveReward(std::move(granted));
    SendEvent(RefreshPassGainViewChapterEvent{});
}

void ChapterSystem::GetAllCanGetPassReward() {
    const int32_t h = _modle->GetHeightestLevelID();
    std::vector<cfg::item::Simple> list;
    std::vector<int32_t> claimed;
    for (const cfg::Chapter::ChapterRewardCfg* row : _modle->PassReWardCfgList) {
        if (row->ID > h) break;
        if (_modle->IsClaimed(row->ID)) continue;
        claimed.push_back(row->ID);
        // Throws when the id is absent, so each row of the pass list must also be in the chapter
        // map.
        const cfg::Chapter::ChapterRewardCfg* same = _modle->NormalChapterRewardCfgMap.at(row->ID);
        list.insert(list.end(), same->FirstPassGift.begin(), same->FirstPassGift.end());
    }
    std::vector<ItemExtend> granted;
    Ledger::Cause cause(LedgerCause::Reward, "pass rewards");
    ItemHelper::AddItems(list, &granted);
    for (int32_t id : claimed)
        _modle->PassReWardIsAchivedList()[id] = true;
    // Rows are marked after the grant and saved even if their gifts were empty; the toast below
    // depends on the granted items, not on the number of rows claimed.
    if (!claimed.empty()) _modle->Save();
    std::vector<ItemExtend> merged = StaticHelper::CombineItemExtendList(granted);
    if (merged.empty()) {
        StaticHelper::ShowToast(Text([](const cfg::CodeI18NCfg& c) { return c.HasGetAllReward; }));
        return;
    }
    PrepareServices::Screens().OpenFinalAchiveReward(std::move(merged));
    SendEvent(RefreshPassGainViewChapterEvent{});
}

} // namespace Game::Runtime
