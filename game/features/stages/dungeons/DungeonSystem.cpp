/*
 * Takes a boss dungeon from the challenge hub to its result and runs the seasonal pass fed by the
 * stamina spent there. EnterChallenge prepares coins, team and run, EnterDungeonBattle charges the
 * stamina and sends the battle event, and GetFinalOutcome settles that charge and pays a win.
 * These steps share the entered dungeon, the difficulty and the charge in DungeonModel, so
 * EnterChallenge has to come first. New points come back as ChallengeOrderChangeEvent, whose
 * handler opens pass cells; a track purchase reaches the same step through the mall hook. A poll
 * ends the season.
 */
#include "game/features/stages/dungeons/DungeonSystem.h"

#include <algorithm>

#include "config/records/Enums.h"
#include "config/tables/dungeons/DungeonTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/mall/MallTables.h"
#include "config/tables/passes/PassTables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/update/UpdateManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonServices.h"
#include "game/common/CommonView.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/payment/PassPurchase.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/StageHelpers.h"
#include "game/features/stages/StageServices.h"
#include "game/features/stages/dungeons/DungeonModel.h"

namespace Game::Runtime {
namespace {

using Game::Battle::LevelResult;
using Game::Battle::LevelType;
using namespace StageHelpers;
using Lumo::Utils::TimeUtil;

// The static empty list lets callers loop without a null check and keeps the returned reference
// valid when the tables are absent.
const std::vector<const cfg::ChallengeOrderCfg*>& OrderRows() {
    static const std::vector<const cfg::ChallengeOrderCfg*> none;
    const cfg::Tables* t = T();
    return t && t->ChallengeOrder ? t->ChallengeOrder->DataList() : none;
}
// Table order carries meaning: row 0 is the track of cell 1 and row 1 the track of cell 2.
const std::vector<const cfg::ChallengeOrderLevelCfg*>& TrackRows() {
    static const std::vector<const cfg::ChallengeOrderLevelCfg*> none;
    const cfg::Tables* t = T();
    return t && t->ChallengeOrderLevel ? t->ChallengeOrderLevel->DataList() : none;
}

// A hero's unit price in a dungeon team.
int32_t ConsumNum(int32_t heroId) {
    return HeroSystem::GetConsumNum(heroId);
}

} // namespace

DungeonSystem::DungeonSystem() = default;

// Cancelling comes first. The mall hook is not unregistered here, and a leave coroutine may still
// be waiting; both look at this token before they touch the system again.
DungeonSystem::~DungeonSystem() {
    _life.Cancel();
    for (auto& r : _registrations)
        if (r) r->Unregister();
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->RemoveUpdateListener(_poll);
}

void DungeonSystem::OnInit() {
    _dungeonModel = GetModel<DungeonModel>();
    _combatPrepareModle = GetModel<CombatPrepareModle>();
    _chapterModle = GetModel<ChapterModle>();
    _combatPrepareSystem = GetSystem<CombatPrepareSystem>();
    // Returning here leaves the flow, the listeners and the poll unregistered, so the code behind
    // them can rely on these three pointers.
    if (!_dungeonModel || !_combatPrepareModle || !_combatPrepareSystem) {
        Engine::Log::Warning(
            "DungeonSystem: the dungeon state or the run is missing; dungeons cannot be played");
        return;
    }
    // Makes this object the flow for its level type, which OnClickMainChallengeBtn later selects.
    _combatPrepareSystem->RegisterBattleFlowCtrl(LevelType::BossChallenge, this);
    // A battle cut off by a stop has no result: the stamina it was charged comes back.
    if (const int32_t charged = _dungeonModel->ChargedTiLi(); charged > 0) {
        ItemHelper::AddItemByFlag(ItemFlag::TiLi, charged);
        // Cleared and saved right after the refund, so the next start does not pay it again.
        _dungeonModel->SetChargedTiLi(0);
        Engine::Log::Info("dungeons: a battle left unfinished gives back its " + std::to_string(charged) +
                          " stamina");
    }
    _lastTime = Engine::Time::GameTime();
    _challengeOrderConSumYuanBao = V() ? V()->ChallengeOrderConSumYuanBao : 0;
    ChangeMaxUnlockPlace();
    _registrations.push_back(RegisterEvent<ChapterMaxChangeEvent>(Lumo::Action<const ChapterMaxChangeEvent&>(
        [this](const ChapterMaxChangeEvent&) { ChangeMaxUnlockPlace(); })));
    _registrations.push_back(RegisterEvent<ChallengeOrderChangeEvent>(
        Lumo::Action<const ChallengeOrderChangeEvent&>([this](const ChallengeOrderChangeEvent&) {
            // Opens the cells before telling the views, which would otherwise read the old cell
            // states.
            SetCanGetReward();
            SendEvent(ChallengeOrderCanGetEvent{});
        })));
    _poll = Lumo::Action<>(this, &DungeonSystem::RefreshTime);
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(_poll);
    RegisterPassHooks();
}

// ---- the flow ----------------------------------------------------------------------------------

void DungeonSystem::ChangeMaxUnlockPlace() {
    // Applies the current number of unlocked places to every stored team. Runs once at start and
    // again whenever the highest chapter changes.
    const int32_t m = _combatPrepareSystem->GetMaxHeroPlace();
    for (auto& [id, team] : _dungeonModel->GetTeamDic())
        team.RefreshWithUnlock(m);
    _dungeonModel->Save();
}

void DungeonSystem::OnClickMainChallengeBtn(int32_t unLockChapter, LevelType type) {
    // The highest chapter itself does not count as passed: a mode that needs chapter 4 opens when
    // HighestChapter is 5. Without the chapter model the mode stays locked.
    if (_chapterModle && _chapterModle->HighestChapter() - 1 >= unLockChapter) {
        _combatPrepareSystem->SetCurBattleFlowCtrl(type);
        IBattleFlowCtrl* flow = _combatPrepareSystem->BattleFlowCtrl();
        // A mode whose flow is not in this build keeps the old flow current: entering that one
        // would start another mode's run (and charge it).
        if (!flow || flow->GetLevelType() != type) {
            Engine::Log::Info("challenge hub: level type " + std::to_string(static_cast<int>(type)) +
                              " has no flow in this build; nothing is entered");
            return;
        }
        flow->Enter();
        return;
    }
    Toast(ReplaceAll(Text([](const cfg::CodeI18NCfg& c) { return c.NorChapterReq; }), "{0}",
                     std::to_string(unLockChapter)));
}

// The careers limited in dungeon runs are set by each dungeon run, not by the list: a player who
// leaves the list another way must not carry them into a chapter run.
void DungeonSystem::Enter() {
    // Comes before the view opens, so a first visit starts the season and its end time is already
    // set.
    SetEnterCustomsvalue();
    StageServices::Screens().OpenDungeonChallengeView().Forget();
}

void DungeonSystem::EnterBattle() {
    _combatPrepareSystem->EnterChallenge(LevelType::BossChallenge);
}

// Keeps the table's row order, which GetItemsCfg relies on when it takes the last row. Later calls
// return the cached list.
const std::vector<const cfg::DungeonDifficultCfg*>&
DungeonSystem::GetDungeonDifficultCfgList(const cfg::DungeonCfg& dungeon) {
    auto it = _dungeonDifficultCfgDic.find(dungeon.Id);
    if (it != _dungeonDifficultCfgDic.end()) return it->second;
    std::vector<const cfg::DungeonDifficultCfg*>& list = _dungeonDifficultCfgDic[dungeon.Id];
    if (const cfg::Tables* t = T(); t && t->DungeonDifficult)
        for (const cfg::DungeonDifficultCfg* row : t->DungeonDifficult->DataList())
            if (row->DungeonId == dungeon.Id) list.push_back(row);
    return list;
}

void DungeonSystem::EnterChallenge(const cfg::DungeonCfg& dungeon,
                                   const cfg::DungeonDifficultCfg& difficulty) {
    // Only a test; the stamina is taken in EnterDungeonBattle, so leaving the recruit view costs
    // nothing.
    if (!ItemHelper::IsEnough(ItemFlag::TiLi, difficulty.TiLi)) {
        RefuseStamina();
        return;
    }
    // Set before the coins are worked out, because GetAllConsumCoin looks up the team by this id.
    _dungeonModel->SetCurEnterDungeonId(dungeon.Id);
    _dungeonModel->SetCurDungeonDifficultCfg(&difficulty);
    // Stays in force until DoLeaveBattleEvent or BackToTopInterface clears it. Without the
    // constants no limit is set.
    _combatPrepareModle->LimitCareer =
        V() ? std::optional<std::vector<int32_t>>(V()->DungeonLimitFetterList) : std::nullopt;
    // Each entry starts from the difficulty's own budget; coins left over from another run do not
    // carry over.
    ItemHelper::ResetItem(ItemFlag::Coppers);
    ItemHelper::AddItemByFlag(ItemFlag::Coppers, difficulty.Coppers);
    // The saved team is paid for again out of the new budget. With 100 coppers a team worth 70
    // stays and leaves 30, while a team worth 120 is removed and the full 100 remain for a new
    // one.
    const int32_t value = GetAllConsumCoin();
    if (value > difficulty.Coppers)
        _dungeonModel->RemoveTeam(dungeon.Id);
    else if (value > 0)
        ItemHelper::UseItem(ItemFlag::Coppers, value);
    const int32_t m = _combatPrepareSystem->GetMaxHeroPlace();
    // The run's team, hero skills and fetters are emptied before the saved heroes are added, so
    // nothing of the previous run mixes in.
    _combatPrepareModle->InitTeamList(m);
    _combatPrepareModle->GetCombatPrepareHeroSkillCtrl().init();
    _combatPrepareModle->teamFetters.clear();
    // Looked up only now because RemoveTeam above may have destroyed the old team; in that case an
    // empty one is created.
    TeamList* team = _dungeonModel->GetTeamList(dungeon.Id);
    if (!team) team = &_dungeonModel->SetTeamDic(dungeon.Id, m);
    for (const CombatPrepareHero& slot : team->HeroList)
        if (slot.ID > 0) {
            _combatPrepareModle->AddHeroFetterInList(slot.ID);
            _combatPrepareModle->AddHeroOutSideSkillInList(slot.ID);
        }
    _combatPrepareModle->SetTeamListNumNow(team->NumFreePosition);
    _combatPrepareModle->SetTeamListNow(team->HeroList);
    StageServices::Screens().OpenDungeonHeroRecruitView().Forget();
}

// Uses the same price as SellHeroInList, so what a saved team costs on entry is what selling its
// heroes would pay back.
int32_t DungeonSystem::GetAllConsumCoin() {
    TeamList* team = _dungeonModel->GetTeamList(_dungeonModel->CurEnterDungeonId);
    if (!team) return 0;
    int32_t sum = 0;
    for (const CombatPrepareHero& slot : team->HeroList)
        if (slot.ID >= 0) sum += _combatPrepareSystem->GetDungeonHeroSellPrice(slot, ConsumNum(slot.ID));
    return sum;
}

void DungeonSystem::SellHeroInList(int32_t heroID) {
    CombatPrepareHero* slot = _combatPrepareModle->GetHeroInTeam(heroID);
    if (!slot) return;
    // The price is worked out before the removal, since slot points into the team that
    // RemoveHeroInList is about to change.
    ItemHelper::AddItemByFlag(ItemFlag::Coppers,
                              _combatPrepareSystem->GetDungeonHeroSellPrice(*slot, ConsumNum(heroID)));
    _dungeonModel->RemoveHeroInList(_dungeonModel->CurEnterDungeonId, heroID);
    SendEvent(RefreshDungeonRecruitEvent{});
}

void DungeonSystem::SaveTeam(const SaveTeamEvent& e) {
    // The model updates the dungeon's team and the run together, so the event goes out when both
    // agree.
    _dungeonModel->SetTeamListNow(e.CombatPrepareHero);
    SendEvent(RefreshDungeonRecruitEvent{});
}

// The stamina is charged here, once, when the battle really starts; the win credits points and
// task progress for what was charged, and a lost battle gives it back.
bool DungeonSystem::EnterDungeonBattle(const cfg::DungeonDifficultCfg& difficulty) {
    // A charge that is already recorded means this battle has been paid for, so a second call does
    // not take stamina again. A difficulty with no stamina cost records no charge.
    if (_dungeonModel->ChargedTiLi() == 0 && difficulty.TiLi > 0) {
        // The stock is tested again here because it may have changed since EnterChallenge. A
        // refusal leaves the charge and the first-battle flag untouched.
        if (!ItemHelper::UseItem(ItemFlag::TiLi, difficulty.TiLi)) {
            RefuseStamina();
            return false;
        }
        // Saved at once, which is what allows OnInit to refund a battle that never reached its
        // result.
        _dungeonModel->SetChargedTiLi(difficulty.TiLi);
    }
    // Ends the pending phase before the battle starts, and saves the team as it goes into the
    // fight.
    if (_dungeonModel->GetFirstEnterBattleValue(_dungeonModel->CurEnterDungeonId))
        _dungeonModel->SetFirstEnterBattleDic();
    Game::Battle::EnterBattleEvent e;
    e.EnemyChapterCfg = difficulty.ChapterId_Ref.Get();
    e.EnemyLevelCfg = difficulty.LevelId_Ref.Get();
    e.LevelType = LevelType::BossChallenge;
    e.LevelSkillList = difficulty.SkillList;
    SendEvent(e);
    return true;
}

int32_t DungeonSystem::ChargedTiLi() const {
    // Answers 0 before OnInit has found the model.
    return _dungeonModel ? _dungeonModel->ChargedTiLi() : 0;
}

void DungeonSystem::ChapterOver(bool) {
    // The argument is not used: a chapter that ends this way is settled as a lost battle, with the
    // stamina given back.
    Game::Battle::LevelResultEvent e;
    e.LevelResult = LevelResult::Fail;
    e.LevelType = LevelType::BossChallenge;
    GetFinalOutcome(e);
}

void DungeonSystem::GetFinalOutcome(const Game::Battle::LevelResultEvent& e) {
    const int32_t charged = _dungeonModel->ChargedTiLi();
    // The charge is cleared before anything is paid and lives on in the local value, so a second
    // result for the same battle would neither refund nor credit points.
    if (charged != 0) _dungeonModel->SetChargedTiLi(0);
    DungeonBattleFinalParam param;
    param.OkAction = [this] { OnClickOkBtnAction(); };
    const cfg::DungeonDifficultCfg* difficulty = _dungeonModel->CurDungeonDifficultCfg;
    // A win without a known difficulty is handled like a loss, as there is no reward table to draw
    // from.
    if (e.LevelResult != LevelResult::Win || !difficulty) {
        if (charged > 0) ItemHelper::AddItemByFlag(ItemFlag::TiLi, charged);
        StageServices::Screens().OpenDungeonBattleFinalView(std::move(param));
        return;
    }
    const int32_t dungeonId = _dungeonModel->CurEnterDungeonId;
    std::vector<ItemExtend> granted;
    ItemHelper::AddItems(CalRewardItems(*difficulty), &granted);
    const int32_t u = _dungeonModel->ThroghIdGetValue(dungeonId);
    // Only a win on the highest open difficulty or above raises the unlock value. With u = 3,
    // beating difficulty 3 opens 4, while beating 2 again changes nothing.
    if (difficulty->DungeonDifCount >= u) {
        RecordTask(kTaskPassDungeonDifficult, 0, false, false,
                   cfg::ConnectId(difficulty->DungeonId, difficulty->Id));
        _dungeonModel->SetCustomsDic(dungeonId);
        // Remembered until the player has left the battle; DoLeaveBattleEvent turns it into a gift
        // progress event.
        _isUnLockNewCustoms = true;
    }
    const int32_t perPoint = V() ? V()->CanGetChallengeOrder : 0;
    // Points follow the stamina really charged: 10 stamina at 2 points each add 20. The event sent
    // inside also opens newly reached cells.
    _dungeonModel->SetChallengeOrder(charged * perPoint);
    // Stores the raised unlock value as well, which SetCustomsDic does not save itself.
    _dungeonModel->Save();
    SendEvent(RefreshChallengeOrderEvent{});
    SendEvent(RefreshDungeonUIEvent{});
    SendEvent(RefreshDungeonChallengeEvent{});
    RecordTask(kTaskConsumTiLiHuaShang, charged, false, true);
    param.RewardList = std::move(granted);
    StageServices::Screens().OpenDungeonBattleFinalView(std::move(param));
}

std::vector<cfg::item::Simple>
DungeonSystem::CalRewardItems(const cfg::DungeonDifficultCfg& difficulty) const {
    // Every range entry yields an item with a random amount. Every chance entry draws its own
    // random number, so one win can bring several of them or none.
    std::vector<cfg::item::Simple> list;
    for (const cfg::item::RondomRange& r : difficulty.RondomRangeList)
        list.emplace_back(r.Id, Engine::Random::Range(r.Min, r.Max + 1));
    for (const cfg::item::RondomRangeProb& r : difficulty.RondomRangeProbList)
        if (cfg::ChanceRewardDrops(r, Engine::Random::Value())) list.emplace_back(r.Id, r.Num);
    return list;
}

void DungeonSystem::OnClickOkBtnAction() {
    Game::Battle::LeaveBattleEvent e;
    e.IsReturnMain = true;
    // The return step is handed over as an action, so the receiver of the event decides when it
    // runs.
    e.AwaitableAction = [this] { return DoLeaveBattleEvent(); };
    SendEvent(e);
}

Engine::Task<> DungeonSystem::DoLeaveBattleEvent() {
    // The token is copied into the coroutine frame because the system may be destroyed while the
    // view opens; members may not be read after the wait until this copy has been tested.
    const Engine::CancellationToken life = _life.Token();
    _combatPrepareModle->LimitCareer.reset();
    auto back = StageServices::Screens().OpenDungeonChallengeCustomsView(_dungeonModel->CurEnterDungeonId);
    co_await back;
    if (life.IsCancellationRequested()) co_return;
    if (_isUnLockNewCustoms) {
        // Cleared before sending, so one unlock reports gift progress once.
        _isUnLockNewCustoms = false;
        SendEvent(RecordGiftProgressEvent{kGiftTouchPassBossSpeCustoms, 0});
    }
}

void DungeonSystem::BackToTopInterface() {
    // Leaving for the hub has to lift the career limit too, or it would remain on the next chapter
    // run.
    _combatPrepareModle->LimitCareer.reset();
    SendEvent(JumpToTargetViewEvent{ViewType::Challenge});
    StageServices::Screens().OpenMainDungeonView().Forget();
}

Engine::Task<> DungeonSystem::GetOutcome() {
    // An open view is left as it is; otherwise this follows the same steps as Enter but waits for
    // the view.
    if (StageServices::Screens().IsDungeonChallengeViewOpen()) co_return;
    SetEnterCustomsvalue();
    auto open = StageServices::Screens().OpenDungeonChallengeView();
    co_await open;
}

std::vector<const ItemCfg*> DungeonSystem::GetItemsCfg(const cfg::DungeonCfg& dungeon) {
    std::vector<const ItemCfg*> items;
    const auto& list = GetDungeonDifficultCfgList(dungeon);
    if (list.empty()) return items;
    // Takes the last difficulty in table order and collects at most two artifacts from its chance
    // rewards, skipping other item types and unknown ids.
    for (const cfg::item::RondomRangeProb& r : list.back()->RondomRangeProbList) {
        const ItemCfg* item = ItemHelper::GetItemCfg(r.Id);
        if (!item || item->Type != static_cast<int32_t>(cfg::ItemType::Artifact)) continue;
        items.push_back(item);
        if (items.size() == 2) break;
    }
    return items;
}

// One career in common with the entered dungeon is enough; an unknown dungeon matches no hero.
bool DungeonSystem::IsContainCarreer(const cfg::Heros::HeroCfg& hero) const {
    const cfg::Tables* t = T();
    const cfg::DungeonCfg* dungeon =
        t && t->Dungeon ? t->Dungeon->GetOrDefault(_dungeonModel->CurEnterDungeonId) : nullptr;
    if (!dungeon) return false;
    for (int32_t career : hero.Careers)
        if (std::find(dungeon->CareersList.begin(), dungeon->CareersList.end(), career) !=
            dungeon->CareersList.end())
            return true;
    return false;
}

// Reports again the difficulties already beaten, using the same task key as a win. A dungeon with
// unlock value 3 reports those with DungeonDifCount below 3.
void DungeonSystem::InitPassCustomsTask() {
    const cfg::Tables* t = T();
    if (!t || !t->DungeonDifficult) return;
    for (const auto& [d, u] : _dungeonModel->GetDungeonPassCustomsDic())
        for (const cfg::DungeonDifficultCfg* row : t->DungeonDifficult->DataList())
            if (row->DungeonId == d && row->DungeonDifCount < u)
                RecordTask(kTaskPassDungeonDifficult, 0, false, false, cfg::ConnectId(d, row->Id));
}

std::string DungeonSystem::GetLevelTitle() {
    const cfg::DungeonDifficultCfg* d = _dungeonModel->CurDungeonDifficultCfg;
    // Empty until a difficulty has been chosen.
    return d ? d->Des : std::string();
}

// ---- the challenge pass ------------------------------------------------------------------------

const cfg::ChallengeOrderCfg* DungeonSystem::GetCurChallengeOrderCfg() const {
    const cfg::Tables* t = T();
    return t && t->ChallengeOrder ? t->ChallengeOrder->CurrentRow(_dungeonModel->ChallengeOrder()) : nullptr;
}

// Level 0 stands for points that match no pass row yet.
int32_t DungeonSystem::GetCurLevel() const {
    const cfg::ChallengeOrderCfg* row = GetCurChallengeOrderCfg();
    return row ? row->Level : 0;
}

const cfg::ChallengeOrderCfg*
DungeonSystem::GetNextChallengeOrderCfg(const cfg::ChallengeOrderCfg* row) const {
    const auto& rows = OrderRows();
    // No current row means that no level is reached, so the first row is the next one. The last
    // row has no successor and gives nullptr.
    if (!row) return rows.empty() ? nullptr : rows.front();
    // Rows are compared by address, so the argument must come from the table and not be a copy.
    auto it = std::find(rows.begin(), rows.end(), row);
    if (it == rows.end() || it + 1 == rows.end()) return nullptr;
    return *(it + 1);
}

const cfg::ChallengeOrderCfg*
DungeonSystem::GetPreChallengeOrderCfg(const cfg::ChallengeOrderCfg* row) const {
    const auto& rows = OrderRows();
    auto it = std::find(rows.begin(), rows.end(), row);
    // Both the first row and an unknown one have no predecessor.
    if (it == rows.end() || it == rows.begin()) return nullptr;
    return *(it - 1);
}

// Measured from 0 and not from the current level: 150 points with the next row at 200 fill 0.75.
// At the last level the bar is full, and a zero requirement is kept out of the division.
float DungeonSystem::GetFillAmountValue() const {
    const cfg::ChallengeOrderCfg* next = GetNextChallengeOrderCfg(GetCurChallengeOrderCfg());
    if (!next) return 1.0f;
    return next->RequiredExp == 0
               ? 1.0f
               : static_cast<float>(_dungeonModel->ChallengeOrder()) / static_cast<float>(next->RequiredExp);
}

int32_t DungeonSystem::GetNextProcessNum() const {
    const cfg::ChallengeOrderCfg* next = GetNextChallengeOrderCfg(GetCurChallengeOrderCfg());
    if (next) return next->RequiredExp;
    // At the last level its own requirement is shown, and 0 when there are no rows.
    return OrderRows().empty() ? 0 : OrderRows().back()->RequiredExp;
}

// Opens cells whose row is reached and whose track is free or bought. It never closes a cell and
// skips claimed ones, so it can be repeated after any change of points or tracks.
void DungeonSystem::SetCanGetReward() {
    const int32_t p = _dungeonModel->ChallengeOrder();
    const auto& tracks = TrackRows();
    for (const cfg::ChallengeOrderCfg* row : OrderRows()) {
        if (row->RequiredExp > p) continue;
        auto cellsIt = _dungeonModel->GetOrderItemDic().find(row->Id);
        if (cellsIt == _dungeonModel->GetOrderItemDic().end()) continue;
        // tsl::ordered_map gives const access through the iterator's second; value() is needed to
        // change the cells.
        std::vector<OrderItem>& cells = cellsIt.value();
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].isGet || cells[i].Type == GuItemType::CanGetReward) continue;
            const bool open =
                i == 0 || (i - 1 < tracks.size() && _dungeonModel->GetUnLockDicValue(tracks[i - 1]->Id));
            if (open) cells[i].Type = GuItemType::CanGetReward;
        }
    }
    // Runs even if no cell changed, because new points or a new track flag are stored by this
    // call.
    _dungeonModel->Save();
}

const cfg::item::Simple* DungeonSystem::GetSimple(int32_t id, int32_t index) const {
    const cfg::Tables* t = T();
    const cfg::ChallengeOrderCfg* row =
        t && t->ChallengeOrder ? t->ChallengeOrder->GetOrDefault(id) : nullptr;
    // nullptr for an unknown row; callers treat that as no reward.
    return row ? CellReward(*row, index) : nullptr;
}

// Merges by item id, so 5 and then 3 of one item become a single entry of 8.
void DungeonSystem::AddSimple(std::vector<cfg::item::Simple>& list, const cfg::item::Simple* s) {
    if (!s) return;
    auto same =
        std::find_if(list.begin(), list.end(), [&](const cfg::item::Simple& e) { return e.Id == s->Id; });
    if (same != list.end())
        same->Num += s->Num;
    else
        list.emplace_back(s->Id, s->Num);
}

void DungeonSystem::OnClickItem(const cfg::ChallengeOrderCfg& row, int32_t index) {
    const cfg::item::Simple* r = GetSimple(row.Id, index);
    if (!r) return;
    // A cell that is locked or already claimed just shows what its item is.
    if (_dungeonModel->GetOrderItemDicType(row.Id, index) != GuItemType::CanGetReward) {
        ItemHelper::ShowItem(ItemHelper::GetItemCfg(r->Id), 1);
        return;
    }
    std::vector<ItemExtend> granted;
    ItemHelper::AddItem(r->Id, r->Num, &granted, true);
    StageServices::Screens().OpenRewardItemView(std::move(granted));
    // Both halves must change: the flag is what the archive keeps, and the type is what stops a
    // second claim in this session.
    _dungeonModel->SetOrderItemDic(row.Id, index, true);
    _dungeonModel->SetOrderItemDic(row.Id, index, GuItemType::CanShowTip);
    _dungeonModel->Save();
    SendEvent(ChallengeOrderCanGetEvent{});
    SendEvent(RefreshChallengeOrderEvent{});
}

void DungeonSystem::OnClickGetRewardBtn() {
    std::vector<cfg::item::Simple> list;
    // Tracked apart from the list, because a claimable cell whose reward is missing is still
    // marked but adds nothing to it.
    bool claimed = false;
    for (auto it = _dungeonModel->GetOrderItemDic().begin(); it != _dungeonModel->GetOrderItemDic().end();
         ++it) {
        std::vector<OrderItem>& cells = it.value();
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].Type != GuItemType::CanGetReward) continue;
            AddSimple(list, GetSimple(it->first, static_cast<int32_t>(i)));
            cells[i] = OrderItem{true, GuItemType::CanShowTip};
            claimed = true;
        }
    }
    if (!claimed) {
        Toast(Text([](const cfg::CodeI18NCfg& c) { return c.DungeonToastDes1; }));
        return;
    }
    // The claims are saved before the items are granted, and the merged list is then paid out in
    // one go and shown in one view.
    _dungeonModel->Save();
    SendEvent(ChallengeOrderCanGetEvent{});
    SendEvent(RefreshChallengeOrderEvent{});
    std::vector<ItemExtend> granted;
    ItemHelper::AddItems(list, &granted);
    StageServices::Screens().OpenRewardItemView(std::move(granted));
}

void DungeonSystem::OnClickBuyLevelBtn() {
    std::string content = Text([](const cfg::CodeI18NCfg& c) { return c.AlertDes2; });
    content = ReplaceAll(content, "{0}", std::to_string(_challengeOrderConSumYuanBao));
    content = ReplaceAll(content, "{1}", Text([](const cfg::CodeI18NCfg& c) { return c.ChallengeOrder; }));
    // Nothing is paid here; the checks and the payment run when the player confirms.
    StageServices::Screens().OpenConfirm(std::move(content), [this] { OnClickBuyLevelComfirmBtn(); });
}

void DungeonSystem::OnClickBuyLevelComfirmBtn() {
    // Every refusal comes before the payment, in this order: last level reached, no paid track
    // bought, too little currency.
    const cfg::ChallengeOrderCfg* next = GetNextChallengeOrderCfg(GetCurChallengeOrderCfg());
    if (!next) {
        Toast(Text([](const cfg::CodeI18NCfg& c) { return c.CommonToastDes4; }));
        return;
    }
    if (!IsActiveOrder()) {
        Toast(Text([](const cfg::CodeI18NCfg& c) { return c.ChallengeOrder; }) +
              Text([](const cfg::CodeI18NCfg& c) { return c.CommonToastDes2; }));
        return;
    }
    if (!ItemHelper::IsEnough(ItemFlag::YuanBao, _challengeOrderConSumYuanBao)) {
        const ItemCfg* yuanBao = ItemHelper::GetItemCfgByFlag(ItemFlag::YuanBao);
        Toast(ReplaceAll(Text([](const cfg::CodeI18NCfg& c) { return c.CommonToastDes1; }), "{}",
                         yuanBao ? yuanBao->Name : ""));
        return;
    }
    if (_challengeOrderConSumYuanBao > 0)
        ItemHelper::UseItem(ItemFlag::YuanBao, _challengeOrderConSumYuanBao);
    // The points are set to the next requirement, not raised by it: 150 points with the next row
    // at 200 become 200. The resulting event opens the row's cells and saves.
    _dungeonModel->SetBuyLevelChallengeOrder(next->RequiredExp);
    SendEvent(RefreshChallengeOrderEvent{});
}

// A single bought track is enough.
bool DungeonSystem::IsActiveOrder() const {
    for (const auto& [id, bought] : _dungeonModel->GetUnLockDic())
        if (bought) return true;
    return false;
}

std::string DungeonSystem::PackageOf(const cfg::ChallengeOrderLevelCfg& track) {
    return track.PackageId_Ref ? track.PackageId_Ref->PackageId : std::string();
}

const cfg::ChallengeOrderLevelCfg* DungeonSystem::TrackOfPackage(const std::string& packageId) const {
    for (const cfg::ChallengeOrderLevelCfg* track : TrackRows())
        if (PackageOf(*track) == packageId) return track;
    return nullptr;
}

// The guard is on the track ids themselves: the pass levels' ids are another key space.
void DungeonSystem::OnClickActiveBtn(int32_t id) {
    if (!_dungeonModel->GetUnLockDic().count(id)) return;
    const cfg::Tables* t = T();
    const cfg::ChallengeOrderLevelCfg* track =
        t && t->ChallengeOrderLevel ? t->ChallengeOrderLevel->GetOrDefault(id) : nullptr;
    if (!track) return;
    const std::string packageId = PackageOf(*track);
    // The first track row counts as the primary tier and any other as the high one.
    const bool primary = !TrackRows().empty() && TrackRows().front()->Id == id;
    const std::string tier = primary ? Text([](const cfg::CodeI18NCfg& c) { return c.PrimaryDes; })
                                     : Text([](const cfg::CodeI18NCfg& c) { return c.HighDes; });
    const std::string title = Text([](const cfg::CodeI18NCfg& c) { return c.ChallengeOrder; });
    std::string content = Text([](const cfg::CodeI18NCfg& c) { return c.DungeonOrderBuyDes; });
    // The placeholders are bare letters, so the order matters. The number goes in first, the tier
    // after H is done and the title last; a title containing an H or K would otherwise be altered
    // by the later replacements.
    content = ReplaceAll(content, "H", std::to_string(GetActivePayValue(packageId)));
    content = ReplaceAll(content, "K", tier);
    content = ReplaceAll(content, "{}", title);
    content += "\n" + Text([](const cfg::CodeI18NCfg& c) { return c.OrderCommonDes; });
    auto param = std::make_shared<OrderBuyViewParam>();
    param->title = title;
    param->ContentText = std::move(content);
    // Lists the whole track's rewards, including rows the points have not reached.
    param->ListSimples = CalAllPayGetRewardSimples(id, packageId);
    param->PackageId = packageId;
    PassPurchase::OpenOrderBuyView(std::move(param));
}

std::vector<cfg::item::Simple> DungeonSystem::CalAllPayGetRewardSimples(int32_t id,
                                                                        const std::string& packageId) const {
    std::vector<cfg::item::Simple> list;
    const bool primary = !TrackRows().empty() && TrackRows().front()->Id == id;
    // Items of the same kind are merged across all rows.
    for (const cfg::ChallengeOrderCfg* row : OrderRows())
        AddSimple(list, primary ? &row->PayItemOne : &row->PayItemTwo);
    const cfg::Tables* t = T();
    if (const cfg::MallItemCfg* mall = t && t->MallItem ? t->MallItem->GetOrDefault(packageId) : nullptr)
        list.push_back(mall->VipExp);
    return list;
}

int32_t DungeonSystem::GetActivePayValue(const std::string& packageId) const {
    return PassPurchase::GetActivePayValue(packageId);
}

void DungeonSystem::BuyProductComfirm(const std::string& packageId) {
    const cfg::ChallengeOrderLevelCfg* track = TrackOfPackage(packageId);
    // An unknown package or a track already bought this season stops before any payment is
    // started.
    if (!track || _dungeonModel->GetUnLockDicValue(track->Id)) return;
    PassPurchase::BuyProductComfirm(packageId);
}

// The mall's after-purchase hook: a paid track's package unlocks it.
void DungeonSystem::RegisterPassHooks() {
    // Captured by value with the hook, which may be called after this system is gone; the token is
    // then the only thing it may read.
    const Engine::CancellationToken life = _life.Token();
    CommonServices::Mall().RegisterGetRewardEvent(
        nullptr, [this, life](const Payments::OnBuyRewardEvent& paid) {
            if (life.IsCancellationRequested()) return;
            OnBuyRewardEvent e{paid.GetRewardEvent.PackageId, paid.GetRewardsInfos};
            // The purchase is offered to both tracks, and OnBuyActiveEvent lets through the one
            // whose package matches.
            OnBuyLowActiveEvent(e);
            OnBuyHightActiveEvent(e);
        });
}

void DungeonSystem::OnBuyLowActiveEvent(const OnBuyRewardEvent& e) {
    // A missing row is passed on as nullptr and then ignored.
    OnBuyActiveEvent(e, TrackRows().size() > 0 ? TrackRows()[0] : nullptr);
}

void DungeonSystem::OnBuyHightActiveEvent(const OnBuyRewardEvent& e) {
    OnBuyActiveEvent(e, TrackRows().size() > 1 ? TrackRows()[1] : nullptr);
}

// A track already bought this season takes nothing from a repeated delivery of its purchase.
void DungeonSystem::OnBuyActiveEvent(const OnBuyRewardEvent& e, const cfg::ChallengeOrderLevelCfg* track) {
    if (!track || e.PackageId != PackageOf(*track) || _dungeonModel->GetUnLockDicValue(track->Id)) return;
    // The flag has to be set first: SetCanGetReward reads it to open the track's cells and then
    // saves it along with them.
    _dungeonModel->SetUnLockDicValue(track->Id, true);
    SetCanGetReward();
    SendEvent(ChallengeOrderCanGetEvent{});
    SendEvent(RefreshChallengeOrderEvent{});
    // Shows the items reported with the purchase; this method itself grants none.
    StageServices::Screens().OpenRewardItemView(e.GetRewardsInfos);
}

void DungeonSystem::SetEnterCustomsvalue() {
    // The first visit after a season has ended starts the next one; further visits leave the
    // running season's times alone.
    if (_dungeonModel->IsHaveEnterCustoms) return;
    _dungeonModel->IsHaveEnterCustoms = true;
    _dungeonModel->DataTimeRefresh = TimeUtil::LocalNow();
    _dungeonModel->InitPosibleRefreshTime();
    _dungeonModel->Save();
}

void DungeonSystem::RefreshTime() {
    // No season is running until the player has entered the dungeons, so there is nothing to end.
    if (!_dungeonModel || !_dungeonModel->IsHaveEnterCustoms) return;
    const double now = Engine::Time::GameTime();
    if (now - _lastTime < 10.0) return;
    if (TimeUtil::LocalNow() >= _dungeonModel->PosibleRefreshTime) {
        if (StageServices::Screens().IsDungeonChallengeViewOpen()) {
            // With the view open the next season begins immediately. Otherwise the cleared flag
            // holds it back until the next visit, so no season time passes unseen.
            _dungeonModel->DataTimeRefresh = TimeUtil::LocalNow();
            _dungeonModel->InitPosibleRefreshTime();
        } else {
            _dungeonModel->IsHaveEnterCustoms = false;
        }
        // The ended season's tracks are given up before the points go back to 0, so the cells the
        // points reopen are only the free ones.
        ReSetItemDic();
        for (int32_t id : _dungeonModel->GetUnLockDicKeyList())
            _dungeonModel->SetUnLockDicValue(id, false);
        // Sends the points event, whose handler reopens the free cells of rows that need 0 points.
        _dungeonModel->ResetChallengeOrder();
        SendEvent(RefreshChallengeOrderEvent{});
        _dungeonModel->Save();
    }
    _lastTime = now;
}

// Clears claims and open states together. Saving is left to RefreshTime, which does it once the
// tracks and points are reset too.
void DungeonSystem::ReSetItemDic() {
    for (auto it = _dungeonModel->GetOrderItemDic().begin(); it != _dungeonModel->GetOrderItemDic().end();
         ++it)
        for (OrderItem& cell : it.value())
            cell = OrderItem{false, GuItemType::CanShowTip};
}

std::string DungeonSystem::RefreshShowTime() const {
    const Lumo::Utils::TimeSpan d = _dungeonModel->PosibleRefreshTime - TimeUtil::LocalNow();
    const int64_t minutes = d.Ticks / Lumo::Utils::TimeSpan::TicksPerMinute;
    // 3000 remaining minutes are shown as 2 days, 2 hours and 0 minutes.
    const int64_t days = minutes / (24 * 60), hours = minutes / 60 % 24, mins = minutes % 60;
    return "<color=#FFEBAA>" + Text([](const cfg::CodeI18NCfg& c) { return c.EndRemainTimeDes; }) +
           ":</color>" + std::to_string(days) + Text([](const cfg::CodeI18NCfg& c) { return c.Day; }) +
           std::to_string(hours) + Text([](const cfg::CodeI18NCfg& c) { return c.Hour; }) +
           std::to_string(mins) + Text([](const cfg::CodeI18NCfg& c) { return c.Minute; });
}

bool DungeonSystem::IsCanGetReward() const {
    // Where payment is not available this reports nothing to claim, even if free cells are open.
    if (!StaticHelper::IsCanPay) return false;
    for (const cfg::ChallengeOrderCfg* row : OrderRows())
        for (int32_t i = 0; i < 3; ++i)
            if (_dungeonModel->GetOrderItemDicType(row->Id, i) == GuItemType::CanGetReward) return true;
    return false;
}

} // namespace Game::Runtime
