/*
 * Runs a sweep from the choice of a tier to its payout, on top of the shared prepare flow it
 * registers with. Entering a tier stores its row and first level in the model; a battle then
 * starts in EnterBattle and ends in DealLevel, where GetFinalOutcome books kills, handles rewards
 * and decides whether the run is over or moves up a level. A tier can also be paid out without a
 * battle through BtnConfirmCall. Rewards depend on the tier and level entered in the model, so
 * these must be set first.
 */
#include "game/features/stages/sweep/SweepChallengeSystem.h"

#include <algorithm>

#include "config/tables/dungeons/DungeonTables.h"
#include "config/tables/enemies/EnemyTables.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "framework/audio/AudioManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/CommonView.h"
#include "game/common/Register.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/stages/StageHelpers.h"
#include "game/features/stages/StageServices.h"
#include "game/features/stages/sweep/SweepChallengeModel.h"

namespace Game::Runtime {
namespace {

using Game::Battle::LevelResult;
using Game::Battle::LevelType;
using namespace StageHelpers;
using Lumo::Utils::TimeUtil;

const std::vector<const cfg::SweepDungeonCfg*>& Tiers() {
    static const std::vector<const cfg::SweepDungeonCfg*> none;
    const cfg::Tables* t = T();
    return t && t->SweepDungeon ? t->SweepDungeon->DataList() : none;
}

int32_t LevelOf(const cfg::SweepDifCountLevelCfg* row) {
    return row && row->LevelId_Ref ? row->LevelId_Ref->Level : 0;
}

} // namespace

SweepChallengeSystem::SweepChallengeSystem() = default;

// Cancelling makes PollPlays and DoLeaveBattleDoneEvent stop at their next check instead of using
// the destroyed object.
SweepChallengeSystem::~SweepChallengeSystem() {
    _life.Cancel();
}

void SweepChallengeSystem::OnInit() {
    _sweepChallengeModel = GetModel<SweepChallengeModel>();
    _combatPrepareModle = GetModel<CombatPrepareModle>();
    _combatPrepareSystem = GetSystem<CombatPrepareSystem>();
    // The later methods use these pointers without a check, so nothing is registered unless all
    // three are found.
    if (!_sweepChallengeModel || !_combatPrepareModle || !_combatPrepareSystem) {
        Engine::Log::Warning(
            "SweepChallengeSystem: the sweep progress or the run is missing; sweeps cannot be played");
        return;
    }
    _combatPrepareSystem->RegisterBattleFlowCtrl(LevelType::SweepEnemy, this);
    for (const cfg::SweepDungeonCfg* tier : Tiers()) {
        // Indexing creates the list even for a tier without levels. Rows keep their table order,
        // which the first, last and next level lookups rely on, so the table must list a tier's
        // levels from lowest to highest.
        std::vector<const cfg::SweepDifCountLevelCfg*>& list = _sweepDifCountLevelCfgDic[tier->Id];
        if (const cfg::Tables* t = T(); t && t->SweepDifCountLevel)
            for (const cfg::SweepDifCountLevelCfg* row : t->SweepDifCountLevel->DataList())
                if (row->DungeonId == tier->Id) list.push_back(row);
    }
    auto* battle = GetSystem<Game::Battle::BattleSystem>();
    Game::Battle::ArenaCtrl* arena = battle ? battle->ArenaCtrl() : nullptr;
    if (Game::Battle::EnemyBattleProcessCtrl* process =
            arena ? arena->GetEnemyBattleProcessCtrl() : nullptr) {
        // The timed level reads its time and its remaining target from the run in progress.
        process->SweepInfoSource = [this]() -> std::optional<Game::Battle::SweepLevelInfo> {
            const cfg::SweepDifCountLevelCfg* level = _sweepChallengeModel->CurEnterLevelCfg;
            if (!level) return std::nullopt;
            return Game::Battle::SweepLevelInfo{level->DurationTime, level->DefeatTargetEnemyCount,
                                                _sweepChallengeModel->TotalKillEnemyCount};
        };
        if (!LevelKillSource) LevelKillSource = [process] { return process->KillEnemyCount(); };
    }
    PollPlays().Forget();
}

// The day's plays come back at local midnight, checked every second of real time.
Engine::Task<> SweepChallengeSystem::PollPlays() {
    const Engine::CancellationToken life = _life.Token();
    while (!life.IsCancellationRequested()) {
        auto wait = Engine::Delay(1.0, Engine::DelayType::Realtime, life);
        co_await wait;
        // The system may be gone after the wait, so the local token copy is tested before the
        // model is reached.
        if (life.IsCancellationRequested()) co_return;
        _sweepChallengeModel->RefreshPlayNum();
    }
}

const std::vector<const cfg::SweepDifCountLevelCfg*>&
SweepChallengeSystem::LevelsOf(int32_t dungeonId) const {
    static const std::vector<const cfg::SweepDifCountLevelCfg*> none;
    auto it = _sweepDifCountLevelCfgDic.find(dungeonId);
    return it == _sweepDifCountLevelCfgDic.end() ? none : it->second;
}

void SweepChallengeSystem::Enter() {
    StageServices::Screens().OpenSweepChallengeView().Forget();
}

// Starts a run but takes no play; GetFinalOutcome does that when the run ends.
void SweepChallengeSystem::EnterHeroRecruitView(int32_t difCountIndex) {
    SweepChallengeModel& m = *_sweepChallengeModel;
    if (m.PlayReaminCount < 1) {
        Toast(Text([](const cfg::CodeI18NCfg& c) { return c.SweepToastDes1; }));
        return;
    }
    m.CurEnterRecruitTime = SweepChallengeModel::GetLocalNow();
    m.ReSetTotalKillEnemyCount();
    if (difCountIndex < 0 || static_cast<size_t>(difCountIndex) >= Tiers().size()) return;
    const cfg::SweepDungeonCfg* tier = Tiers()[static_cast<size_t>(difCountIndex)];
    m.SetCurEnterSweepDungeonCfg(tier);
    m.SetCurEnterLevelCfg(GetDungeonFirstLevelCfg(*tier));
    m.Save();
    // No battle has been fought yet, so a give-up in the first recruit phase must not add a count
    // left in the kill source.
    _levelKillsBooked = true;
    _combatPrepareSystem->ReStarChallenge(tier->CurChapter, LevelType::SweepEnemy).Forget();
}

const cfg::SweepDifCountLevelCfg*
SweepChallengeSystem::GetDungeonFirstLevelCfg(const cfg::SweepDungeonCfg& dungeon) const {
    const auto& list = LevelsOf(dungeon.Id);
    return list.empty() ? nullptr : list.front();
}

const cfg::SweepDifCountLevelCfg*
SweepChallengeSystem::GetDungeonLastLevelCfg(const cfg::SweepDungeonCfg& dungeon) const {
    const auto& list = LevelsOf(dungeon.Id);
    return list.empty() ? nullptr : list.back();
}

int32_t SweepChallengeSystem::GetCurEnterSweepDungeonMaxLevel() const {
    const cfg::SweepDungeonCfg* tier = _sweepChallengeModel->CurEnterSweepDungeonCfg;
    return tier ? LevelOf(GetDungeonLastLevelCfg(*tier)) : 0;
}

// Brings the model's level row in line with CurLevel of the prepare model. With rows for levels 1
// to 10 and CurLevel 4, a stored row for level 3 is replaced by the one for level 4 and saved; a
// stored row for level 4 is returned at once. CurLevel 11 gives null and leaves the stored row
// alone.
const cfg::SweepDifCountLevelCfg* SweepChallengeSystem::GetSweepDifCountLevelCfg() {
    SweepChallengeModel& m = *_sweepChallengeModel;
    const int32_t n = _combatPrepareModle->CurLevel;
    if (m.CurEnterLevelCfg && LevelOf(m.CurEnterLevelCfg) == n) return m.CurEnterLevelCfg;
    if (n > GetCurEnterSweepDungeonMaxLevel() || !m.CurEnterSweepDungeonCfg) return nullptr;
    const cfg::SweepDifCountLevelCfg* found = nullptr;
    for (const cfg::SweepDifCountLevelCfg* row : LevelsOf(m.CurEnterSweepDungeonCfg->Id))
        if (LevelOf(row) == n) {
            m.SetCurEnterLevelCfg(row);
            m.Save();
            found = row;
        }
    return found;
}

void SweepChallengeSystem::EnterBattle() {
    SweepChallengeModel& m = *_sweepChallengeModel;
    if (!m.CurEnterSweepDungeonCfg || !m.CurEnterLevelCfg) return;
    const cfg::SweepDifCountLevelCfg* level = GetSweepDifCountLevelCfg();
    if (!level) return;
    // Arms the kill count for this battle; GetFinalOutcome reads it once and disarms it.
    _levelKillsBooked = false;
    Game::Battle::EnterBattleEvent e;
    e.EnemyChapterCfg = m.CurEnterSweepDungeonCfg->ChapterId_Ref.Get();
    e.EnemyLevelCfg = level->LevelId_Ref.Get();
    e.LevelType = LevelType::SweepEnemy;
    SendEvent(e);
}

void SweepChallengeSystem::DealLevel(const Game::Battle::LevelResultEvent& e) {
    // The outcome must be settled before SetNextLevelCfg, since the rewards and the shown kill
    // target come from the level just fought.
    if (GetFinalOutcome(e)) {
        _combatPrepareSystem->ChapterOver();
        return;
    }
    SetNextLevelCfg();
    _combatPrepareSystem->prepareNextLevel();
}

// Builds a result by hand and sends it down the same path as a finished battle, so payout and play
// count follow the same rules. If the last battle is already booked, the run keeps its kills and
// adds none.
void SweepChallengeSystem::ChapterOver(bool isFail) {
    Game::Battle::LevelResultEvent e;
    e.LevelResult = isFail ? LevelResult::Fail : LevelResult::Win;
    e.LevelType = LevelType::SweepEnemy;
    DealLevel(e);
}

// Settles a level result. Anything but a win, or a win on the tier's last level, ends the run:
// rewards are granted, a play may be taken and the best kill count may rise. A win on an earlier
// level only lists rewards for the result screen, as CalRewards totals the levels when the run
// ends.
bool SweepChallengeSystem::GetFinalOutcome(const Game::Battle::LevelResultEvent& e) {
    SweepChallengeModel& m = *_sweepChallengeModel;
    isOver = false;
    std::vector<ItemExtend> granted;
    const int32_t L = _combatPrepareModle->CurLevel;
    const int32_t M = GetCurEnterSweepDungeonMaxLevel();
    // A second call after the same battle finds the flag set and gets 0, so kills are not added
    // twice.
    const int32_t K = !_levelKillsBooked && LevelKillSource ? LevelKillSource() : 0;
    _levelKillsBooked = true;
    bool changed = false;
    if (K >= 1) {
        m.AddTotalKillEnemyCount(K);
        changed = true;
    }
    if (e.LevelResult != LevelResult::Win) {
        ItemHelper::AddItems(CalRewards(e.LevelResult, false), &granted);
        isOver = true;
    } else if (L == M) {
        ItemHelper::AddItems(CalRewards(LevelResult::Win, false), &granted);
        CheckIsUnLockDifCount();
        isOver = true;
    } else {
        for (const auto& [id, num] : _combatPrepareSystem->GetLevelRewardLogic())
            granted.push_back(ItemExtend{id, ItemHelper::GetItemCfg(id), num, false});
        if (changed) m.Save();
    }
    if (isOver) {
        // A run that crossed midnight costs nothing: begun at 23:50, with the reset at 00:00 and
        // the end at 00:10, its start day differs from the reset day, and the new day's plays stay
        // whole.
        if (TimeUtil::IsSameDay(m.DataTimeRefresh, m.CurEnterRecruitTime)) m.PlayReaminCount -= 1;
        // Only a higher total replaces the best, so after a best of 120 a run with 90 changes
        // nothing. The getter gives 0 for a tier not yet recorded.
        if (m.CurEnterSweepDungeonCfg &&
            m.TotalKillEnemyCount > m.GetKillEnenmyCountDicValue(m.CurEnterSweepDungeonCfg->Id))
            m.SetKillEnenmyCountDicValue(m.CurEnterSweepDungeonCfg->Id, m.TotalKillEnemyCount);
        m.Save();
    }
    BattleOverRewardParam p;
    p.RewardList = std::move(granted);
    p.IsDone = isOver;
    // A failed level does not count as reached: failing on level 4 shows 3, while a win there
    // shows 4.
    p.Level = L - (e.LevelResult == LevelResult::Fail ? 1 : 0);
    p.MaxLevel = M;
    p.LevelType = LevelType::SweepEnemy;
    p.CurLevelKillEnemyCount = m.TotalKillEnemyCount;
    if (const cfg::SweepDifCountLevelCfg* level = m.CurEnterLevelCfg)
        p.CurTargetKillEnemyCount = level->DefeatTargetEnemyCount;
    p.MiddleAction = [this] { OnClickOkBtnAction(); };
    PrepareServices::Screens().OpenBattleOverReward(std::move(p));
    return isOver;
}

// Adds up the rewards of the entered tier's levels from the first to the entered one, which itself
// counts only on a win. isSaoDangReward skips matching the entered level to CurLevel, because a
// payout without a battle has chosen its own level.
std::vector<cfg::item::Simple> SweepChallengeSystem::CalRewards(LevelResult levelResult,
                                                                bool isSaoDangReward) {
    SweepChallengeModel& m = *_sweepChallengeModel;
    std::vector<cfg::item::Simple> list;
    if (!isSaoDangReward) {
        const cfg::SweepDifCountLevelCfg* row = GetSweepDifCountLevelCfg();
        if (!row) return list;
        if (LevelOf(m.CurEnterLevelCfg) != _combatPrepareModle->CurLevel) {
            m.SetCurEnterLevelCfg(row);
            m.Save();
        }
    }
    if (!m.CurEnterSweepDungeonCfg) return list;
    const auto& levels = LevelsOf(m.CurEnterSweepDungeonCfg->Id);
    if (levels.empty()) return list;
    auto at = std::find_if(levels.begin(), levels.end(), [&](const cfg::SweepDifCountLevelCfg* r) {
        return m.CurEnterLevelCfg && r->Id == m.CurEnterLevelCfg->Id;
    });
    const int64_t a = at == levels.end() ? static_cast<int64_t>(levels.size()) - 1 : at - levels.begin();
    // Failing on the third level gives a = 2 and b = 1, so the first two levels pay. Failing on
    // the first gives b = -1 and an empty list, which is why the indexes are signed.
    const int64_t b = levelResult == LevelResult::Win ? a : a - 1;
    for (int64_t i = 0; i <= b; ++i)
        for (const cfg::item::Simple& s : levels[static_cast<size_t>(i)]->LevelRewards) {
            auto same = std::find_if(list.begin(), list.end(),
                                     [&](const cfg::item::Simple& e) { return e.Id == s.Id; });
            if (same != list.end())
                same->Num += s.Num;
            else
                list.emplace_back(s.Id, s.Num);
        }
    // The lift comes after equal items are merged, so the fraction is cut once per item: 5 + 5
    // with a lift of 0.5 gives 15, while lifting each 5 first would give 7 + 7 = 14.
    if (StageServices::IsHavePermanentCard()) {
        const float lift = V() ? V()->PermanentCardLiftPercentSweepRewardValue : 0.0f;
        for (cfg::item::Simple& s : list)
            s.Num = static_cast<int64_t>((1.0f + lift) * static_cast<float>(s.Num));
    }
    return list;
}

// Tiers are matched by Id; -1 means none is entered or the entered one is not in the table.
int32_t SweepChallengeSystem::IndexOfEntered() const {
    const cfg::SweepDungeonCfg* tier = _sweepChallengeModel->CurEnterSweepDungeonCfg;
    const auto& tiers = Tiers();
    for (size_t i = 0; i < tiers.size(); ++i)
        if (tier && tiers[i]->Id == tier->Id) return static_cast<int32_t>(i);
    return -1;
}

bool SweepChallengeSystem::CheckIsUnLockDifCount() {
    int32_t i = IndexOfEntered();
    if (i < 0) i = static_cast<int32_t>(Tiers().size()) - 1;
    // Compares a zero-based index with a count. With a count of 2, passing index 2 raises it to 3,
    // and passing index 1 again changes nothing. The caller saves.
    if (i < _sweepChallengeModel->UnLockDifCount) return false;
    _sweepChallengeModel->AddUnLockDifCount();
    return true;
}

int32_t SweepChallengeSystem::GetDifCountIndex() const {
    return std::max(IndexOfEntered(), 0);
}

void SweepChallengeSystem::SetNextLevelCfg() {
    SweepChallengeModel& m = *_sweepChallengeModel;
    if (!m.CurEnterSweepDungeonCfg || !m.CurEnterLevelCfg) return;
    const auto& levels = LevelsOf(m.CurEnterSweepDungeonCfg->Id);
    for (size_t i = 0; i + 1 < levels.size(); ++i)
        if (levels[i]->Id == m.CurEnterLevelCfg->Id) {
            m.SetCurEnterLevelCfg(levels[i + 1]);
            // Without the break the next pass would match the row just set, and the level would
            // run on to the last one.
            break;
        }
    m.Save();
}

void SweepChallengeSystem::Restore() {
    _combatPrepareSystem->DoRecoverData();
    _combatPrepareSystem->DoRecoverChallenge();
    PrepareServices::Screens().OpenHeroRecruitView().Forget();
}

void SweepChallengeSystem::SaveTeam(const SaveTeamEvent& e) {
    _combatPrepareSystem->SaveTeam(e);
}

std::string SweepChallengeSystem::GetLevelTitle() {
    const cfg::SweepDungeonCfg* tier = _sweepChallengeModel->CurEnterSweepDungeonCfg;
    return tier ? tier->Des : std::string();
}

// Only asks; the play is taken in BtnConfirmCall once the player agrees.
void SweepChallengeSystem::OnClickLevelGetBtn(int32_t difCountIndex) {
    if (_sweepChallengeModel->PlayReaminCount < 1) {
        Toast(Text([](const cfg::CodeI18NCfg& c) { return c.SweepToastDes2; }));
        return;
    }
    StageServices::Screens().OpenConfirm(Text([](const cfg::CodeI18NCfg& c) { return c.SweepDes3; }),
                                         [this, difCountIndex] { BtnConfirmCall(difCountIndex); });
}

void SweepChallengeSystem::BtnConfirmCall(int32_t difCountIndex) {
    if (difCountIndex < 0 || static_cast<size_t>(difCountIndex) >= Tiers().size()) return;
    SweepChallengeModel& m = *_sweepChallengeModel;
    m.PlayReaminCount -= 1;
    const cfg::SweepDungeonCfg* tier = Tiers()[static_cast<size_t>(difCountIndex)];
    m.SetCurEnterSweepDungeonCfg(tier);
    // The last level together with a win makes CalRewards add up the whole tier, so both rows must
    // be set before that call.
    m.SetCurEnterLevelCfg(GetDungeonLastLevelCfg(*tier));
    m.Save();
    GetReward(CalRewards(LevelResult::Win, true));
    SendEvent(RefreshSweepUI{});
}

void SweepChallengeSystem::GetReward(const std::vector<cfg::item::Simple>& list) {
    std::vector<ItemExtend> granted;
    ItemHelper::AddItems(list, &granted);
    StageServices::Screens().OpenRewardItemView(std::move(granted));
}

void SweepChallengeSystem::OnClickGetRewardBtn(const cfg::SweepFirstPassRewardsCfg& row) {
    SweepChallengeModel& m = *_sweepChallengeModel;
    if (row.DungeonId_Ref && m.CurEnterSweepDungeonCfg != row.DungeonId_Ref.Get())
        m.SetCurEnterSweepDungeonCfg(row.DungeonId_Ref.Get());
    // The claim is stored before the event goes out, so a listener reading the model finds this
    // row claimed.
    m.SetFirstPassRewardDicValue(row.Id, true);
    m.Save();
    SendEvent(RefreshSweepUI{});
    const cfg::Tables* t = T();
    if (const cfg::SweepFirstPassRewardsCfg* same =
            t && t->SweepFirstPassRewards ? t->SweepFirstPassRewards->GetOrDefault(row.Id) : nullptr)
        GetReward(same->FirstPassRewards);
}

// Filtered rows are cached per tier on first request. The returned pointer stays good as more
// tiers are added, because std::map does not move its elements. An index outside the tier list
// gives null.
const std::vector<const cfg::SweepFirstPassRewardsCfg*>*
SweepChallengeSystem::GetShowRewardsCfg(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Tiers().size()) return nullptr;
    const int32_t id = Tiers()[static_cast<size_t>(index)]->Id;
    auto it = _rewardsDic.find(id);
    if (it != _rewardsDic.end()) return &it->second;
    std::vector<const cfg::SweepFirstPassRewardsCfg*>& list = _rewardsDic[id];
    if (const cfg::Tables* t = T(); t && t->SweepFirstPassRewards)
        for (const cfg::SweepFirstPassRewardsCfg* row : t->SweepFirstPassRewards->DataList())
            if (row->DungeonId == id) list.push_back(row);
    return &list;
}

std::pair<std::string, std::string> SweepChallengeSystem::GetColorStr(int32_t curNum, int32_t targetNum) {
    if (curNum < targetNum) return {"A9472E", "A9472E"};
    return {"1F9058", "313C52"};
}

void SweepChallengeSystem::OnClickOkBtnAction() {
    Game::Battle::LeaveBattleEvent e;
    e.IsReturnMain = true;
    // isOver was set by GetFinalOutcome and picks the way out: back to the sweep view after a
    // finished run, or on to recruiting for the next level.
    if (isOver)
        e.AwaitableAction = [this] { return DoLeaveBattleDoneEvent(); };
    else
        e.AwaitableAction = [this] { return DoLeaveBattlePassLevelEvent(); };
    SendEvent(e);
}

Engine::Task<> SweepChallengeSystem::DoLeaveBattlePassLevelEvent() {
    auto recruit = PrepareServices::Screens().OpenHeroRecruitView();
    co_await recruit;
}

// The battle closed every view: the tab bar first, the sweep view over it, then the home music.
Engine::Task<> SweepChallengeSystem::DoLeaveBattleDoneEvent() {
    const Engine::CancellationToken life = _life.Token();
    _combatPrepareSystem->LeaveBattle();
    auto common = OpenCommonView();
    co_await common;
    if (life.IsCancellationRequested()) co_return;
    // The sweep belongs to the challenge tab: the bar, made anew, marks that tab, so its home tab
    // leads home again.
    SendEvent(JumpToTargetViewEvent{ViewType::Challenge});
    auto sweep = StageServices::Screens().OpenSweepChallengeView();
    co_await sweep;
    if (life.IsCancellationRequested()) co_return;
    if (auto* audio = Lumo::Manager::AudioManager::Instance()) {
        auto music =
            audio->PlayBGM(std::string(AudioPathHelper::OtherViewBGM), Lumo::Manager::AudioLoadType::AA);
        co_await music;
    }
}

} // namespace Game::Runtime
