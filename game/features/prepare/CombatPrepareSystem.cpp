/*
 * Drives a run between its battles: it draws hero offers, asks the model for gen offers, settles
 * coppers, and passes battle start, level results and chapter end to the current battle flow.
 * OnInit has to come first, since it fetches the model the other methods work on and registers the
 * event handlers. ReStarChallenge begins a run, EnterChallenge announces the battle rows by event,
 * and NextLevel pays out a level and prepares the following one. Run state lives in
 * CombatPrepareModle, while guide weights, the last battle's rows and the flow pointers are kept
 * here.
 */
#include "game/features/prepare/CombatPrepareSystem.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/chapters/ChapterTables.h"
#include "config/tables/enemies/EnemyTables.h"
#include "config/tables/gens/GenTables.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/BattleSystem.h"
#include "game/common/ItemHelper.h"
#include "game/common/RandomHelper.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/home/newcomer/NewComerHeroModel.h"
#include "game/features/home/newcomer/NewComerHeroSystem.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/prepare/RunTeamSources.h"
#include "game/features/stages/ChapterModle.h"

namespace Game::Runtime {
namespace {

using Game::Battle::LevelType;
using HeroCfg = cfg::Heros::HeroCfg;

// The table set can be null and so can a single table in it, so users test both and treat either
// case like a missing row.
const cfg::Tables* T() {
    return ConfigManager::Tables();
}
// A null result makes callers fall back: 9999 for a refresh price, 0 for a sale, no interest on
// coppers.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}
const HeroCfg* HeroRow(int32_t id) {
    const cfg::Tables* t = T();
    return t && t->Hero ? t->Hero->GetOrDefault(id) : nullptr;
}
bool Contains(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
// The price of the highest refresh-count threshold reached; 9999 (never affordable) when none is
// reached or no price stands at its index.
int32_t PriceByThreshold(int32_t count, const std::vector<int32_t>& thresholds,
                         const std::vector<int32_t>& prices) {
    // Walks from the last threshold down, so thresholds must be in ascending order. With
    // thresholds {0, 3, 6} and prices {1, 2, 4}, a count of 4 fails 6, reaches 3 and costs 2.
    for (int32_t i = static_cast<int32_t>(thresholds.size()) - 1; i >= 0; --i)
        if (count >= thresholds[static_cast<size_t>(i)])
            return i < static_cast<int32_t>(prices.size()) ? prices[static_cast<size_t>(i)] : 9999;
    return 9999;
}

} // namespace

CombatPrepareSystem::CombatPrepareSystem() = default;

CombatPrepareSystem::~CombatPrepareSystem() {
    // The registered callbacks hold this object's address, so they must be gone before the object
    // is. Entries can be null, hence the test.
    for (auto& r : _registrations)
        if (r) r->Unregister();
}

// ---- initialisation ----------------------------------------------------------------------------

void CombatPrepareSystem::OnInit() {
    _modle = GetModel<CombatPrepareModle>();
    _chapterModle = GetModel<ChapterModle>();
    // Without the model no event is registered, so none of the handlers below can run on a null
    // _modle.
    if (!_modle) {
        Engine::Log::Warning("CombatPrepareSystem: no CombatPrepareModle registered; runs cannot start");
        return;
    }
    _modle->GetCombatPrepareHeroSkillCtrl().Bind(this);
    // The battle makes its hero team from the run's.
    _teamSources = std::make_unique<RunTeamSources>(*this, *_modle);
    // The battle system gets a raw pointer and this object keeps the ownership, so _teamSources
    // must stay alive as long as battles may use it.
    if (auto* battle = GetSystem<Game::Battle::BattleSystem>())
        battle->SetHeroTeamSources(_teamSources.get());
    // The progress source is set before the handlers exist, because level rows and maximum levels
    // are read through it.
    SetCurChapterDataCtrl(_modle->IsElite());
    _modle->CurLevel = 1;
    _modle->InitTeamList(GetMaxHeroPlace());
    // The chapter flow is current before any registration; it registers itself when it
    // initialises, and the first current flow is taken from there.
    using namespace Game::Battle;
    _registrations.push_back(RegisterEvent<LevelResultEvent>(
        Lumo::Action<const LevelResultEvent&>(this, &CombatPrepareSystem::OnLevelResult)));
    _registrations.push_back(RegisterEvent<GuideChapterFetterEvent>(
        Lumo::Action<const GuideChapterFetterEvent&>(this, &CombatPrepareSystem::DealGuideFetter)));
    // Switches the progress source only. The battle flow stays as it is, and with it the rule for
    // hero places in GetMaxHeroPlace.
    _registrations.push_back(
        RegisterEvent<ChapterChangeModelEvent>(Lumo::Action<const ChapterChangeModelEvent&>(
            [this](const ChapterChangeModelEvent& e) { SetCurChapterDataCtrl(e.IsElite); })));
    _registrations.push_back(
        RegisterEvent<SaveTeamEvent>(Lumo::Action<const SaveTeamEvent&>([this](const SaveTeamEvent& e) {
            if (_battleFlowCtrl) _battleFlowCtrl->SaveTeam(e);
        })));
    // Turns the event into the parameters of the reward popup. The level comes from the event, but
    // the maximum is read from the current progress source at the time the event arrives.
    _registrations.push_back(RegisterEvent<ShowFinalRewardViewEvent>(
        Lumo::Action<const ShowFinalRewardViewEvent&>([this](const ShowFinalRewardViewEvent& e) {
            BattleOverRewardParam p;
            p.RewardList = e.list;
            p.Level = e.Level;
            p.MaxLevel = GetCurChapterMaxLevel(LevelType::Normal);
            p.IsDone = e.IsDone;
            p.MiddleAction = e.OkAction;
            PrepareServices::Screens().OpenBattleOverReward(std::move(p));
        })));
    _registrations.push_back(RegisterEvent<EliteChapterOverEvent>(Lumo::Action<const EliteChapterOverEvent&>(
        [this](const EliteChapterOverEvent&) { OnChapterOverEvent(); })));
    _registrations.push_back(
        RegisterEvent<NormalChapterOverEvent>(Lumo::Action<const NormalChapterOverEvent&>(
            [this](const NormalChapterOverEvent&) { OnChapterOverEvent(); })));
    _registrations.push_back(RegisterEvent<ClickCareerItemEvent>(Lumo::Action<const ClickCareerItemEvent&>(
        [](const ClickCareerItemEvent& e) { PrepareServices::Screens().OpenCareerTips(e.CareerData); })));
    _registrations.push_back(
        RegisterEvent<GetGenEvent>(Lumo::Action<const GetGenEvent&>(this, &CombatPrepareSystem::OnGetGen)));
    // Remembers the rows of the battle being entered. CheckIsMakeGen reads the level row later,
    // when the battle is won and the next level is prepared.
    _registrations.push_back(RegisterEvent<EnterBattleEvent>(
        Lumo::Action<const EnterBattleEvent&>([this](const EnterBattleEvent& e) {
            _tempEnemyChapterCfg = e.EnemyChapterCfg;
            _tempEnemyLevelCfg = e.EnemyLevelCfg;
        })));
}

void CombatPrepareSystem::OnChapterOverEvent() {
    // The team is set up anew with the places valid now. The fetters were counted from the old
    // team, so they are cleared along with it.
    _modle->InitTeamList(GetMaxHeroPlace());
    _modle->teamFetters.clear();
}

// ---- registry ----------------------------------------------------------------------------------

void CombatPrepareSystem::RegisterBattleFlowCtrl(LevelType levelType, IBattleFlowCtrl* battleFlowCtrl) {
    // Null is ignored and the first flow registered for a level type stays; a second one for the
    // same type changes nothing. The map holds raw pointers, so a flow must outlive its use here.
    if (!battleFlowCtrl) return;
    // Taken before the insert, since afterwards the map is no longer empty. Normal becomes current
    // here only as the very first entry; if another type came before it, SetCurBattleFlowCtrl has
    // to choose the flow.
    const bool first = _registerBattleFlowCtrlMap.empty();
    if (!_registerBattleFlowCtrlMap.try_emplace(levelType, battleFlowCtrl).second) return;
    // The main-chapter flow is the current one from the start.
    if (first && !_battleFlowCtrl && levelType == LevelType::Normal) _battleFlowCtrl = battleFlowCtrl;
}

void CombatPrepareSystem::SetCurBattleFlowCtrl(LevelType levelType) {
    // A level type without a registered flow leaves the current flow in place.
    auto it = _registerBattleFlowCtrlMap.find(levelType);
    if (it != _registerBattleFlowCtrlMap.end()) _battleFlowCtrl = it->second;
}

void CombatPrepareSystem::SetCurChapterDataCtrl(bool isElite) {
    // An elite request falls back to the normal chapter model while no elite source is set. The
    // result can still be null if that model is missing, so readers test it.
    _curChapterDataCtrl = isElite && _eliteChapterDataCtrl
                              ? _eliteChapterDataCtrl
                              : static_cast<IChapterDataCtrl*>(GetModel<ChapterModle>());
}

void CombatPrepareSystem::EnterBattle() {
    // A player's first battle starts from the newcomer help prompt. A world without the prompt's
    // model (the run's own tests) enters at once.
    auto* newcomer = GetModel<NewComerHeroModel>();
    if (!newcomer || newcomer->GetHaveBeenToBattle()) {
        if (_battleFlowCtrl) _battleFlowCtrl->EnterBattle();
        return;
    }
    if (auto* prompt = GetSystem<NewComerHeroSystem>()) prompt->CanShowNewComerBattleHelp();
}

void CombatPrepareSystem::ChapterOver(bool isFail) {
    // Leaves the end of the chapter to the current flow. The overload without a parameter does the
    // model's part: fetter skills, battle flag and save.
    if (_battleFlowCtrl) _battleFlowCtrl->ChapterOver(isFail);
}

void CombatPrepareSystem::BattleGiveUp() {
    // Giving up counts as a failed chapter.
    if (_battleFlowCtrl) _battleFlowCtrl->ChapterOver(true);
}

std::string CombatPrepareSystem::GetLevelTitle() {
    return _battleFlowCtrl ? _battleFlowCtrl->GetLevelTitle() : std::string();
}

void CombatPrepareSystem::OnLevelResult(const Game::Battle::LevelResultEvent& e) {
    if (_battleFlowCtrl) _battleFlowCtrl->DealLevel(e);
}

// ---- run lifecycle -----------------------------------------------------------------------------

Engine::Task<> CombatPrepareSystem::ReStarChallenge(int32_t curChapter, LevelType levelType) {
    // Set before the offers are drawn, because RefreshHeros looks up its quality weights by
    // chapter and level.
    _modle->CurChapter = curChapter;
    SkillIsActivity.clear();
    _modle->SetRefreshJHLNum(0);
    // A new event object replaces the previous run's, so listeners of the old one hear nothing
    // more and have to register again for each run.
    RefreshJHLNumChangeAction = std::make_unique<Lumo::Event::EasyEvent<>>();
    // The pool has to be filled before RefreshHeros further down; with an empty pool there would
    // be no offers.
    InitHeroPool();
    _modle->InitChallenge(levelType);
    _modle->InitTeamList(GetMaxHeroPlace());
    // Coppers belong to a single run: what is left from the last one is dropped first, then the
    // starting amount is added. In the other order the starting amount would be lost too.
    ItemHelper::ResetItem(ItemFlag::Coppers);
    if (const cfg::VerticalDefine* v = V()) ItemHelper::AddItemByFlag(ItemFlag::Coppers, v->ComBatStarCopper);
    // The first draw passes false, so it does not raise the refresh count and the first paid
    // refresh still has its starting price.
    RefreshHeros(false);
    auto open = PrepareServices::Screens().OpenHeroRecruitView();
    co_await open;
}

bool CombatPrepareSystem::EnterChallenge(LevelType levelType) {
    IsPopUpAllClear = false;
    const cfg::Tables* t = T();
    const cfg::EnemyChapterCfg* chapter = nullptr;
    const cfg::EnemyLevelCfg* level = nullptr;
    // Finds the chapter's row and the level's row on their own; in each table the first match
    // wins.
    if (t && t->EnemyChapter)
        for (const cfg::EnemyChapterCfg* row : t->EnemyChapter->DataList())
            if (row->ChapterID == _modle->CurChapter) {
                chapter = row;
                break;
            }
    if (t && t->EnemyLevel)
        for (const cfg::EnemyLevelCfg* row : t->EnemyLevel->DataList())
            if (row->Level == _modle->CurLevel) {
                level = row;
                break;
            }
    // Both rows are needed. If one is missing, no event goes out and the caller learns from false
    // that no battle was started.
    if (!chapter || !level) {
        Engine::Log::Warning("CombatPrepareSystem: no battle rows for chapter " +
                             std::to_string(_modle->CurChapter) + " level " +
                             std::to_string(_modle->CurLevel) + "; the run stays in its recruit phase");
        return false;
    }
    Game::Battle::EnterBattleEvent e;
    e.EnemyChapterCfg = chapter;
    e.EnemyLevelCfg = level;
    e.LevelType = levelType;
    // The handler registered in OnInit picks the two rows out of this event for the gen check
    // after the battle.
    SendEvent(e);
    return true;
}

namespace {

// A free coroutine without parameters: its frame holds nothing from the popup's callback, so it
// can go on after that callback has returned. The inner block ends the first task before the
// second view is opened.
Engine::Task<> OpenRecruitPhase() {
    {
        auto common = PrepareServices::Screens().OpenCommonView();
        co_await common;
    }
    auto recruit = PrepareServices::Screens().OpenHeroRecruitView();
    co_await recruit;
}

} // namespace

void CombatPrepareSystem::NextLevel() {
    BattleOverRewardParam p;
    // Rewards are settled before prepareNextLevel raises CurLevel; afterwards the lookup would
    // find the next level's row. After winning level 4 the popup shows 4 and its rewards, while
    // the run already stands at level 5.
    for (const auto& [id, num] : GetLevelRewardLogic())
        p.RewardList.push_back(ItemExtend{id, ItemHelper::GetItemCfg(id), num, false});
    // Filled by the GetLevelRewardLogic call above, so it must be read after it: base amount,
    // coins dropped in battle, interest.
    p.CopperLines = LevelCopperRewad;
    p.LevelType = _battleFlowCtrl ? _battleFlowCtrl->GetLevelType() : LevelType::Normal;
    p.Level = _modle->CurLevel;
    p.MaxLevel = GetCurChapterMaxLevel(LevelType::Normal);
    p.IsDone = false;
    p.MiddleAction = [this] {
        // The battle closed every view: the tab bar comes back, then the next level's recruit view
        // under the popup; the battle scene stays.
        OpenRecruitPhase().Forget();
        LeaveBattle(false);
    };
    prepareNextLevel();
    RefreshHeroPlace();
    // The popup opens last, when the next level's offers are drawn and saved, so its callback can
    // show the recruit view straight away.
    PrepareServices::Screens().OpenBattleOverReward(std::move(p));
}

void CombatPrepareSystem::prepareNextLevel() {
    // Copies the skill's running counter into the model, so that the save at the end of this
    // method can take it along.
    if (auto* three = GetActivityCombatPreSkill<WeiXiaoBaoSkillThree>())
        _modle->WeiXiaoBaoThreeStarSkillAboutNum = three->Times;
    CheckIsMakeGen();
    // The level goes up before the draw, because RefreshHeros takes its quality weights from the
    // row of the current level.
    _modle->CurLevel += 1;
    // A lock keeps the offers over one level change and is then released, so the following level
    // draws again unless the lock is set anew.
    if (_modle->HeroRefreshLocked)
        _modle->HeroRefreshLocked = false;
    else
        RefreshHeros(false);
    // RefreshHeros may have saved already, but the locked branch skips it, and the new level and
    // the released lock must be stored as well.
    _modle->Save();
}

void CombatPrepareSystem::ChapterOver() {
    _modle->ClearFetterSkill();
    // Cleared before the save, so the stored run no longer counts as being in battle.
    _modle->IsBattling = false;
    _modle->Save();
}

void CombatPrepareSystem::LeaveBattle() {
    // Removes what belonged to the battle just left: the gens, and the guide career with its added
    // weights here and in the model. Resetting _chapterHasTriGuideFetter lets DealGuideFetter run
    // again.
    _modle->ClearGenDict();
    _guideCareerID = 0;
    _guideCareerWeight = 0;
    _modle->SetGuideGenData(0, 0);
    _chapterHasTriGuideFetter = false;
}

void CombatPrepareSystem::LeaveBattle(bool isReturnMain) {
    Game::Battle::LeaveBattleEvent e;
    e.IsReturnMain = isReturnMain;
    // The clean-up is not done here but handed over with the event as an action that can be
    // awaited, so its timing lies with the event's receiver.
    e.AwaitableAction = [this] { return DoLeaveBattleEvent(); };
    SendEvent(e);
}

Engine::Task<> CombatPrepareSystem::DoLeaveBattleEvent() {
    // The clean-up runs before the home screen opens, so that screen does not meet the old
    // battle's gens or guide weights.
    LeaveBattle();
    auto home = PrepareServices::Screens().OpenHome();
    co_await home;
}

void CombatPrepareSystem::RecoverChallenge() {
    // The flow is chosen from the saved level type first, since the restore is that flow's work.
    SetCurBattleFlowCtrl(static_cast<LevelType>(_modle->SaveData().LevelType));
    if (_battleFlowCtrl) _battleFlowCtrl->Restore();
}

void CombatPrepareSystem::DoRecoverData() {
    SkillIsActivity.clear();
    // The hero pool is not part of the saved form, so it is rebuilt from the owned heroes before
    // the model recovers.
    InitHeroPool();
    _modle->Recover();
}

void CombatPrepareSystem::SaveTeam(const SaveTeamEvent& e) {
    // The model changes before the event goes out, so listeners that read the team in their
    // handler see the new one.
    _modle->SetTeamListNow(e.CombatPrepareHero);
    SendEvent(RecruitTeamListRefreshEvent{});
}

// ---- queries -----------------------------------------------------------------------------------

int32_t CombatPrepareSystem::GetCurChapterMaxLevel(LevelType levelType) {
    // A sweep tier's last level is the sweep flow's; the other runs read their chapter progress.
    if (levelType == LevelType::SweepEnemy)
        if (auto it = _registerBattleFlowCtrlMap.find(levelType); it != _registerBattleFlowCtrlMap.end())
            return it->second->GetCurChapterMaxLevel();
    return _curChapterDataCtrl ? _curChapterDataCtrl->GetCurChapterMaxLevel() : 0;
}

// The places follow the run's mode, not the home screen's elite switch: only an elite run takes
// the elite chapters' places.
int32_t CombatPrepareSystem::GetMaxHeroPlace() const {
    const bool elite = _battleFlowCtrl && _battleFlowCtrl->GetLevelType() == LevelType::Elite;
    const IChapterDataCtrl* source = elite && _eliteChapterDataCtrl
                                         ? _eliteChapterDataCtrl
                                         : static_cast<const IChapterDataCtrl*>(_chapterModle);
    const int32_t chapter = source ? source->GetMaxHeroPlace() : 0;
    // The larger of the two allowances counts; they are not added. A privilege of 6 places and a
    // chapter of 5 give 6. Without a chapter source the privilege alone decides.
    return std::max(PrepareServices::PrivilegeHeroPlace(), chapter);
}

void CombatPrepareSystem::RefreshHeroPlace() {
    _modle->RefreshTeamMax(GetMaxHeroPlace());
}

const cfg::Chapter::ChapterRewardCfg* CombatPrepareSystem::CurLevelRow() const {
    // Null when there is no progress source or no row for this chapter and level. RefreshHeros
    // then has no qualities to draw from, and GetLevelRewardLogic returns an empty list.
    return _curChapterDataCtrl
               ? _curChapterDataCtrl->GetChapterCfgByChapterAndLevel(_modle->CurChapter, _modle->CurLevel)
               : nullptr;
}

// ---- recruit offers ----------------------------------------------------------------------------

std::vector<int32_t> CombatPrepareSystem::OwnedHeroIds() const {
    // Returns a copy, empty if the hero model is missing; the pool then stays empty and no heroes
    // are offered.
    const HeroModel* heroes = GetModel<HeroModel>();
    return heroes ? heroes->AlreadyHaveHeros : std::vector<int32_t>{};
}

void CombatPrepareSystem::InitHeroPool() {
    // Cleared first, so a second call does not enter heroes twice. Ids without a config row are
    // left out.
    _modle->HeroCareerRankPool.clear();
    for (int32_t id : OwnedHeroIds())
        if (const HeroCfg* row = HeroRow(id)) _modle->CareersHerosAdd(row->HeroRank, *row);
}

void CombatPrepareSystem::RefreshByJHL() {
    // One counter serves hero and gen refreshes, so paying for either moves both towards their
    // higher price steps.
    _modle->SetRefreshJHLNum(_modle->RefreshJHLNum() + 1);
    RefreshJHLNumChangeAction->Trigger();
}

int32_t CombatPrepareSystem::GetJHLCost() const {
    const cfg::VerticalDefine* v = V();
    if (!v) return 9999;
    return PriceByThreshold(_modle->RefreshJHLNum(), v->HeroRecruitRefreshJHLCostNeedRefreshTimes,
                            v->HeroRecruitRefreshJHLCost);
}

void CombatPrepareSystem::UpdateTeamListNowInfo() {
    for (const CombatPrepareHero& p : _modle->teamList.HeroList) {
        // Empty places have an id of 0 or less and are skipped, as are heroes that can still gain
        // stars.
        if (p.ID <= 0 || p.Star < HeroHighestStar()) continue;
        const HeroCfg* row = HeroRow(p.ID);
        if (!row) continue;
        const ItemCfg* item = ItemHelper::GetItemCfg(row->ItemID);
        // The quality comes from the hero's item, or from the hero's own rank if there is no item
        // row.
        const cfg::TypeQuality quality = item ? item->Quality : row->HeroRank;
        // A hero with two careers is entered under both. The method only adds, so RefreshHeros
        // empties _fullStarInfo before calling it.
        for (int32_t career : row->Careers)
            _fullStarInfo[quality][career].push_back(row);
    }
}

std::vector<const HeroCfg*>& CombatPrepareSystem::RefreshHeros(bool isJHL) {
    // While a guide list is set, it is the offer: nothing is drawn, the refresh count does not
    // rise and nothing is saved. The returned reference is the model's own list, so later draws
    // change what a caller still holds.
    if (_guideTempRefreshHeroCfgList) {
        _modle->TempHeroList = *_guideTempRefreshHeroCfgList;
        return _modle->TempHeroList;
    }
    if (isJHL) RefreshByJHL();
    _modle->TempHeroList.clear();
    // Only the qualities the pool holds heroes of can be drawn: a weighted quality the player owns
    // no hero of is left out, and the draw goes among the others.
    std::vector<WeightObject<cfg::TypeQuality>> qualities, present;
    if (const cfg::Chapter::ChapterRewardCfg* row = CurLevelRow())
        for (size_t i = 0; i < row->RankProbability.size(); ++i) {
            // The position in RankProbability is the quality itself: entry 2 is the weight of the
            // quality with value 2.
            const auto q = static_cast<cfg::TypeQuality>(i);
            auto it = _modle->HeroCareerRankPool.find(q);
            if (it == _modle->HeroCareerRankPool.end() || it->second.empty()) continue;
            WeightObject<cfg::TypeQuality> w;
            w.Data = q;
            w.Weight = static_cast<float>(row->RankProbability[i]);
            present.push_back(w);
            if (w.Weight > 0) qualities.push_back(w);
        }
    // Falls back when the held qualities all have weight 0. With RankProbability {0, 70, 30} and
    // heroes of quality 0 only, qualities is empty but present holds quality 0, so there is still
    // something to draw from.
    if (qualities.empty()) qualities = present;
    if (qualities.empty()) {
        Engine::Log::Info("CombatPrepareSystem: the recruit pool holds no hero of the level's qualities");
        _modle->Save();
        return _modle->TempHeroList;
    }
    // Three independent draws from the same list, so a quality can come up more than once, and
    // with it the same hero. The list is known to be non-empty here, which the dereference relies
    // on.
    std::vector<cfg::TypeQuality> drawn;
    for (int i = 0; i < 3; ++i)
        drawn.push_back(*RandomHelper::SampleWeight(qualities));
    const std::unordered_map<int32_t, int32_t> careerWeights = PrepareServices::CareerWeights();
    _fullStarInfo.clear();
    UpdateTeamListNowInfo();
    for (cfg::TypeQuality q : drawn) {
        const auto& pool = _modle->HeroCareerRankPool[q];
        const auto* fullStar = _fullStarInfo.count(q) ? &_fullStarInfo[q] : nullptr;
        std::vector<WeightObject<int32_t>> careers;
        std::vector<int32_t> marked;
        for (const auto& [career, heroes] : pool) {
            auto w = careerWeights.find(career);
            WeightObject<int32_t> o;
            o.Data = career;
            // A career without a configured weight gets 0 but stays in the list, so the guide can
            // still raise it below.
            o.Weight = static_cast<float>(w == careerWeights.end() ? 0 : w->second);
            careers.push_back(o);
            // A career is marked when its full-star heroes are at least as many as its pool
            // heroes, since offering one of them would bring no further star.
            if (fullStar)
                if (auto f = fullStar->find(career);
                    f != fullStar->end() && f->second.size() >= heroes.size())
                    marked.push_back(career);
        }
        for (int32_t career : marked) {
            // The last career stays even if it is marked, so the draw has something to choose
            // from.
            if (careers.size() <= 1) break;
            std::erase_if(careers, [&](const auto& o) { return o.Data == career; });
        }
        // The guide adds to the weight and does not replace it: a career at 10 with a guide weight
        // of 50 is drawn with 60. It has no effect on a quality whose pool lacks the career.
        if (_guideCareerID >= 1 && _guideCareerWeight >= 1)
            for (auto& o : careers)
                if (o.Data == _guideCareerID) o.Weight += static_cast<float>(_guideCareerWeight);
        const std::optional<int32_t> career = RandomHelper::SampleWeight(careers);
        // A draw without a result is skipped, so fewer than three heroes can be offered.
        if (!career) continue;
        auto heroesIt =
            std::find_if(pool.begin(), pool.end(), [&](const auto& c) { return c.first == *career; });
        // A copy, because full-star heroes are struck from it below and the pool must stay whole
        // for later draws.
        std::vector<const HeroCfg*> candidates = heroesIt->second;
        if (fullStar)
            if (auto f = fullStar->find(*career); f != fullStar->end())
                for (const HeroCfg* full : f->second) {
                    // One candidate is left in any case. If all three heroes of a career have full
                    // stars, the first two are struck and the third is offered.
                    if (candidates.size() <= 1) break;
                    if (auto c = std::find(candidates.begin(), candidates.end(), full); c != candidates.end())
                        candidates.erase(c);
                }
        std::vector<WeightObject<const HeroCfg*>> weighted;
        for (const HeroCfg* h : candidates) {
            WeightObject<const HeroCfg*> o;
            o.Data = h;
            // Equal weights, so each remaining hero has the same chance.
            o.Weight = 100;
            weighted.push_back(o);
        }
        if (auto hero = RandomHelper::SampleWeight(weighted)) _modle->TempHeroList.push_back(*hero);
    }
    _modle->Save();
    return _modle->TempHeroList;
}

void CombatPrepareSystem::DealGuideFetter(const GuideChapterFetterEvent&) {
    // Handles the guide once until LeaveBattle resets the flag.
    if (_chapterHasTriGuideFetter) return;
    const cfg::VerticalDefine* v = V();
    if (v && ChapterGetFitGuideCareerID(v->GuideFetterChapterList)) {
        std::vector<int32_t> candidates;
        const std::vector<int32_t>& used = _modle->GetHasTriggerGuideCareerIDList();
        // A career that has already been guided is not chosen again. If none is left, the method
        // returns without setting the flag.
        for (int32_t c : v->GuideFetterCareerList)
            if (!Contains(used, c)) candidates.push_back(c);
        if (candidates.empty()) return;
        // A career qualifies when the player owns at least 6 heroes of it; the first such career
        // in table order is taken, and 0 means none fits.
        const int32_t careerID = GetFitGuideCareerID(candidates, 6);
        if (careerID > 0) {
            _modle->AddGuideTriggerCareerID(careerID);
            _guideCareerID = careerID;
            _guideCareerWeight = v->GuideFetterCareerAddWeight;
            _modle->SetGuideGenData(careerID, v->GuideFetterCareerGenAddWeight);
            if (const cfg::Heros::FettersCfg* row = GetFetterCfg(careerID))
                PrepareServices::Screens().OpenGuideFetterView(row->CareerName);
        }
    } else {
        // Outside the guide chapters, weights from an earlier guide are removed, so they do not
        // distort later draws.
        _guideCareerID = 0;
        _guideCareerWeight = 0;
        _modle->SetGuideGenData(0, 0);
    }
    _chapterHasTriGuideFetter = true;
}

bool CombatPrepareSystem::ChapterGetFitGuideCareerID(const std::vector<int32_t>& chapterList) const {
    const int32_t highest = _chapterModle ? _chapterModle->HighestChapter() : 1;
    // The chapter has to be in the list and also be the player's highest, so replaying an earlier
    // chapter triggers no guide. Without a chapter model, 1 counts as the highest.
    for (int32_t c : chapterList)
        if (c == _modle->CurChapter && c == highest) return true;
    return false;
}

int32_t CombatPrepareSystem::GetFitGuideCareerID(const std::vector<int32_t>& careerList,
                                                 int32_t reqNum) const {
    const std::vector<int32_t> owned = OwnedHeroIds();
    for (int32_t career : careerList) {
        int32_t count = 0;
        for (int32_t id : owned)
            if (const HeroCfg* row = HeroRow(id); row && Contains(row->Careers, career)) ++count;
        if (count >= reqNum) return career;
    }
    return 0;
}

const cfg::Heros::FettersCfg* CombatPrepareSystem::GetFetterCfg(int32_t id) const {
    const cfg::Tables* t = T();
    return t && t->Fetters ? t->Fetters->GetOrDefault(id) : nullptr;
}

// ---- Coppers -----------------------------------------------------------------------------------

std::vector<std::pair<int32_t, int64_t>> CombatPrepareSystem::GetLevelRewardLogic(bool booked) {
    std::vector<std::pair<int32_t, int64_t>> out;
    const cfg::Chapter::ChapterRewardCfg* row = CurLevelRow();
    if (!row) return out;
    const ItemCfg* coppers = ItemHelper::GetItemCfgByFlag(ItemFlag::Coppers);
    // The coins of a battle are paid with its level only: a level booked without a battle adds
    // none, though the battle system still holds the last battle's count.
    const Game::Battle::BattleSystem* battle = GetSystem<Game::Battle::BattleSystem>();
    const int64_t dropped = booked || !battle ? 0 : battle->CoppersDroppedNum;
    for (const cfg::item::RondomRange& r : row->InnerReward) {
        // The upper bound is passed as Max + 1 so that Max itself can be rolled.
        int64_t count = Engine::Random::Range(r.Min, r.Max + 1);
        if (coppers && r.Id == coppers->ID) {
            // Only coppers are credited here, raised by dropped coins and interest. Other rewards
            // are just rolled and listed, so whoever uses the result has to deal with them.
            count = HandleLevelCopperReward(count, dropped);
            ItemHelper::AddItem(r.Id, count);
        }
        out.emplace_back(r.Id, count);
    }
    return out;
}

int64_t CombatPrepareSystem::HandleLevelCopperReward(int64_t BaseNum, int64_t dropped) {
    // Starts the list afresh with two entries; the interest follows as the third once it is known.
    LevelCopperRewad.assign({BaseNum, dropped});
    const Item* held = ItemHelper::GetItemByFlag(ItemFlag::Coppers);
    // Interest is reckoned on the coppers held plus this level's income. With 40 held, 20 base and
    // 5 dropped, c is 65; at a base of 10 and a maximum of 5 the interest is min(6, 5) = 5, and
    // the method returns 30.
    const int64_t c = (held ? held->LeftNum : 0) + BaseNum + dropped;
    const cfg::VerticalDefine* v = V();
    int64_t interest = 0;
    // A base of 0 means no interest and would otherwise be a division by zero.
    if (v && v->CopperInteresBase != 0)
        interest = std::min<int64_t>(c / v->CopperInteresBase, v->CopperInterestMax);
    int64_t extra = 0;
    if (const auto* one = GetActivityCombatPreSkill<WeiXiaoBaoSkillOne>(); one && one->interrestBase != 0)
        extra = std::min<int64_t>(c / one->interrestBase * one->interrest, one->interrestMax);
    LevelCopperRewad.push_back(interest + extra);
    return interest + extra + BaseNum + dropped;
}

int32_t CombatPrepareSystem::GetHeroAllNum(int32_t star, int32_t stay) {
    // Counts the single copies that went into a hero, with stay as the spare ones. If step 1 needs
    // 2 copies and step 2 needs 3, a three-star hero with 1 spare is 1 + 2 + 3 + 1 = 7.
    if (star < 1) return 0;
    int32_t total = 1;
    if (const cfg::VerticalDefine* v = V()) {
        std::vector<std::pair<int32_t, int32_t>> steps(v->HeroUpStarNeedNum.begin(),
                                                       v->HeroUpStarNeedNum.end());
        // Sorted by star, because the loop stops at the first step that is not below the hero's
        // star.
        std::sort(steps.begin(), steps.end());
        for (const auto& [step, copies] : steps) {
            if (step >= star) break;
            total += copies;
        }
    }
    return total + stay;
}

int32_t CombatPrepareSystem::GetHeroSellPrice(const CombatPrepareHero& hero) const {
    const ItemCfg* item = ItemHelper::GetItemCfg(hero.ID);
    const cfg::VerticalDefine* v = V();
    // Without an item row or price table the hero sells for 0, and likewise if the quality has no
    // discount entry. A star missing from that entry just means no discount.
    if (!item || !v) return 0;
    auto q = v->HeroSellDiscountWithQualityAndStar.find(item->Quality);
    if (q == v->HeroSellDiscountWithQualityAndStar.end()) return 0;
    auto d = q->second.find(hero.Star);
    const int32_t discount = d == q->second.end() ? 0 : d->second;
    // Each copy is worth the quality value plus 1. Seven copies at quality value 2 with a discount
    // of 1 give 7 * 3 - 1 = 20.
    return GetHeroAllNum(hero.Star, hero.StayNum) * (static_cast<int32_t>(item->Quality) + 1) - discount;
}

int32_t CombatPrepareSystem::GetDungeonHeroSellPrice(const CombatPrepareHero& hero, int32_t consumNum) const {
    return consumNum * GetHeroAllNum(hero.Star, hero.StayNum);
}

void CombatPrepareSystem::SellHeroInList(int32_t heroID) {
    const CombatPrepareHero* hero = _modle->GetHeroInTeam(heroID);
    if (!hero) return;
    // Paid before the removal, because hero points to the model's entry and must not be used once
    // that entry is gone.
    ItemHelper::AddItemByFlag(ItemFlag::Coppers, GetHeroSellPrice(*hero));
    _modle->RemoveHeroInList(heroID);
    SendEvent(RecruitTeamListRefreshEvent{});
}

// ---- fetters -----------------------------------------------------------------------------------

std::vector<int32_t> CombatPrepareSystem::GetCurFetterSkillIdList(
    const std::map<int32_t, FetterItemData>& teamFetters,
    const std::function<bool(const cfg::Heros::FettersCfg&)>& extre) const {
    std::vector<int32_t> out;
    for (const auto& [id, fetter] : teamFetters) {
        const cfg::Heros::FettersCfg* row = GetFetterCfg(id);
        // Levels count from 1 and the skill list from 0, so level 2 gives Skills[1]. Level 0, or a
        // level beyond the list, yields no skill.
        if (!row || fetter.FetterLevel < 1 ||
            fetter.FetterLevel - 1 >= static_cast<int32_t>(row->Skills.size()))
            continue;
        // An empty filter lets each row through.
        if (extre && !extre(*row)) continue;
        out.push_back(row->Skills[static_cast<size_t>(fetter.FetterLevel - 1)]);
    }
    return out;
}

std::vector<int32_t> CombatPrepareSystem::GetCurFetterSkillIdList(
    const std::function<bool(const cfg::Heros::FettersCfg&)>& extre) const {
    std::vector<int32_t> out = GetCurFetterSkillIdList(_modle->teamFetters, extre);
    // In an elite run with limited careers, a limited career loses its skills of whatever level,
    // since the whole row is compared. Other modes ignore the limit.
    if (_modle->LimitCareer && _modle->LevelType == LevelType::Elite)
        for (int32_t career : *_modle->LimitCareer)
            if (const cfg::Heros::FettersCfg* row = GetFetterCfg(career))
                std::erase_if(out, [&](int32_t skill) { return Contains(row->Skills, skill); });
    return out;
}

std::vector<int32_t> CombatPrepareSystem::GetCurCareerFetterSkillIdList() const {
    return GetCurFetterSkillIdList(
        [](const cfg::Heros::FettersCfg& row) { return row.Type == cfg::FetterType::CareerFetter; });
}

std::optional<std::vector<int32_t>> CombatPrepareSystem::GetFetterSkillIdListByHeroList(
    const std::vector<Game::Battle::MakeHeroData>& heroes) const {
    // No value means there is no team to judge; an empty list means the team was judged and has no
    // active fetter skill.
    if (heroes.empty() || !_modle) return std::nullopt;
    std::map<int32_t, FetterItemData> fetters;
    for (const Game::Battle::MakeHeroData& h : heroes) {
        const HeroCfg* row = HeroRow(h.ID);
        if (!row) continue;
        for (int32_t id : _modle->GetTempHeroFetterList(*row, false)) {
            auto [it, fresh] = fetters.try_emplace(id);
            it->second.Id = id;
            // Counts how many heroes share a fetter: three heroes with the same one set 1, then 2,
            // then 3. The lookup at the end works on this local map, so the run's own teamFetters
            // stay untouched.
            it->second.SetStayNum(fresh ? 1 : it->second.StayNum() + 1);
        }
    }
    return GetCurFetterSkillIdList(fetters, nullptr);
}

std::optional<std::vector<int32_t>> CombatPrepareSystem::GetDressedArtifactSkills() const {
    const auto& n = PrepareServices::Neighbours();
    // The artifact functions are optional hooks. Without the first one, or if it gives no list,
    // the result is no value and not an empty list.
    if (!n.DressedArtifactSkills) return std::nullopt;
    std::optional<std::vector<int32_t>> skills = n.DressedArtifactSkills();
    if (!skills) return std::nullopt;
    if (_modle->LimitArtifact && _modle->LevelType == LevelType::Elite && n.ArtifactSkills)
        for (int32_t artifact : *_modle->LimitArtifact) {
            const std::vector<int32_t> limited = n.ArtifactSkills(artifact);
            // The limit works by skill id: each skill of a limited artifact is struck from the
            // list.
            std::erase_if(*skills, [&](int32_t s) { return Contains(limited, s); });
        }
    return skills;
}

// ---- gens --------------------------------------------------------------------------------------

void CombatPrepareSystem::CheckIsMakeGen() {
    // Decided by the row of the battle just fought, not by the coming level. New offers mark the
    // gen as not yet collected; OnGetGen sets the mark again.
    if (_tempEnemyLevelCfg && _tempEnemyLevelCfg->IsGenRefresh == 1) {
        _modle->GetRandomGen(3);
        _modle->IsGenAchived = false;
    }
}

void CombatPrepareSystem::RefreshGen(bool isJHL) {
    // A guided gen list stays on offer: a refresh neither draws nor counts while it is set.
    if (_guideTempGenItemCfgList) return;
    _modle->GetRandomGen(3);
    if (isJHL) RefreshByJHL();
}

int32_t CombatPrepareSystem::GetGenJHLCost() const {
    const cfg::VerticalDefine* v = V();
    if (!v) return 9999;
    // Uses the hero refresh's thresholds and counter with a price list of its own, so refreshing
    // heroes can also make gens dearer.
    return PriceByThreshold(_modle->RefreshJHLNum(), v->HeroRecruitRefreshJHLCostNeedRefreshTimes,
                            v->GenRefreshJHLCost);
}

void CombatPrepareSystem::SetGuideTempRefreshGenList(
    std::optional<std::vector<const cfg::GenItemCfg*>> list) {
    _guideTempGenItemCfgList = std::move(list);
    // Passing no list ends the guide; the offers on show stay until the next draw, and no event is
    // sent.
    if (_guideTempGenItemCfgList) {
        _modle->TempGenList = *_guideTempGenItemCfgList;
        SendEvent(GuideGenRefreshEvent{});
    }
}

std::vector<int32_t> CombatPrepareSystem::GetCurGenSkillIdList() const {
    std::vector<int32_t> out;
    for (const auto& [id, gen] : _modle->ownGenItemDic)
        if (int32_t skill = gen.SkillId()) out.push_back(skill);
    return out;
}

const std::vector<const cfg::GenItemCfg*>& CombatPrepareSystem::GetGenItemCfgList() {
    const int32_t highest = _chapterModle ? _chapterModle->HighestChapter() : 1;
    // The list is built once per highest chapter and kept. With highest chapter 4 the key is 3 and
    // HandbookOrder gets 4; reaching chapter 5 adds a new entry.
    auto it = _genItemCfgDic.find(highest - 1);
    if (it == _genItemCfgDic.end()) {
        const cfg::Tables* t = T();
        it = _genItemCfgDic
                 .emplace(highest - 1, t && t->GenConfig ? t->GenConfig->HandbookOrder(highest)
                                                         : std::vector<const cfg::GenItemCfg*>{})
                 .first;
    }
    return it->second;
}

void CombatPrepareSystem::OnGetGen(const GetGenEvent& e) {
    // An event without a gen adds nothing but still closes the choice: the mark is set, the run
    // saved and the view closed.
    if (e.GenCfg) _modle->AddGen(*e.GenCfg);
    _modle->IsGenAchived = true;
    _modle->Save();
    // The view closes before the two events go out, so their listeners run after the choice is
    // stored and the view told to close.
    PrepareServices::Screens().CloseGenRefreshView();
    SendEvent(GenRefrenCloseEvent{});
    SendEvent(FastPassLevel{});
}

// ---- revives -----------------------------------------------------------------------------------

bool CombatPrepareSystem::IsCanRevive() const {
    // Free revives are for runs outside elite mode. Otherwise the price decides, and an item id of
    // 0 means there is no paid revive.
    if (!_modle->IsElite() && _modle->CurFreeReviveEveryDay > 0) return true;
    const cfg::item::Simple* cost = GetReviveCostInfo();
    return cost && cost->Id != 0 && ItemHelper::IsEnough(cost->Id, cost->Num);
}

const cfg::item::Simple* CombatPrepareSystem::GetReviveCostInfo() const {
    const cfg::VerticalDefine* v = V();
    return v ? &v->ReviveCost : nullptr;
}

bool CombatPrepareSystem::DoRevive() {
    if (!IsCanRevive()) return false;
    // A free revive is used up before any item is spent. The remaining number is part of the saved
    // run, so it is stored at once and a restart does not give it back.
    if (!_modle->IsElite() && _modle->CurFreeReviveEveryDay > 0) {
        _modle->CurFreeReviveEveryDay -= 1;
        _modle->Save();
        return true;
    }
    const cfg::item::Simple* cost = GetReviveCostInfo();
    if (!cost || !ItemHelper::IsEnough(cost->Id, cost->Num)) return false;
    // The result is that of the payment itself, so callers may revive only on true.
    return ItemHelper::UseItem(cost->Id, cost->Num);
}

} // namespace Game::Runtime
