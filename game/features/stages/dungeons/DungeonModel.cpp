/*
 * Keeps dungeon state in two places. Teams, pass cells, points and the season start live in
 * working copies that OnInit builds from the archive record and Save writes back, while unlock
 * values, first-battle flags, bought tracks and the stamina charge are changed directly in that
 * record. Either kind of change reaches the storage only through Save, and several setters leave
 * that call to their caller. Setting the points sends an event, and the handler in DungeonSystem
 * then opens cells and saves. When storage is not started, a record owned by the model takes the
 * archive's place.
 */
#include "game/features/stages/dungeons/DungeonModel.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/passes/PassTables.h"
#include "framework/utils/TimeUtil.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

} // namespace

// Rebuilds the working copies from the record. The order matters: the points and the track entries
// must be in place before the cells, because a cell's state is derived from both.
void DungeonModel::OnInit() {
    DungeonData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<DungeonData>() : nullptr;
    _dungeonData = stored ? stored : _ownData.get();
    DungeonData& d = *_dungeonData;

    // Normalize runs on the copy, so a saved team is brought into shape before anything reads it.
    _teamDic.clear();
    for (const auto& [id, saved] : d.DungeonTeamDic) {
        TeamList team;
        team.NumFreePosition = saved.NumFreePosition;
        team.HeroList = GetCombatPrepareHero(saved.HeroList);
        team.Normalize();
        _teamDic[id] = std::move(team);
    }
    SetChallengeOrderValue(d.ChallengeOrder);
    _isNewFirstEnter = d.IsNewFirstEnter;

    const cfg::Tables* t = T();
    // emplace adds missing entries and leaves existing ones alone, so an entry already present
    // keeps its bought flag.
    if (!_isNewFirstEnter) {
        // A save from before the track map: the second track's flag becomes its entry.
        d.ChallengeOrderUnLockDic.emplace(kHightActiveBuyId, d.IsActive);
        if (t && t->ChallengeOrderLevel)
            for (const cfg::ChallengeOrderLevelCfg* row : t->ChallengeOrderLevel->DataList())
                d.ChallengeOrderUnLockDic.emplace(row->Id, false);
    }
    // The keys are sorted, so cell 0 is the free one and cell i belongs to tracks[i - 1].
    const std::vector<int32_t> tracks = GetUnLockDicKeyList();
    _orderItemDic.clear();
    if (t && t->ChallengeOrder)
        for (const cfg::ChallengeOrderCfg* row : t->ChallengeOrder->DataList()) {
            std::vector<OrderItem>& cells = _orderItemDic[row->Id];
            // A row the points have not reached gets three closed cells, whatever was saved for
            // it.
            if (_challengeOrder < row->RequiredExp) {
                cells.assign(3, OrderItem{false, GuItemType::CanShowTip});
            } else if (_isNewFirstEnter && d.OrderItemDic.count(row->Id)) {
                // A cell can be claimed if it is unclaimed and its track is open. With flags
                // {true, false, false} and just the first track bought, the cells become
                // CanShowTip, CanGetReward, CanShowTip.
                const std::vector<bool>& flags = d.OrderItemDic.at(row->Id).Values;
                for (size_t i = 0; i < flags.size(); ++i) {
                    const bool open = i == 0 || (i - 1 < tracks.size() && GetUnLockDicValue(tracks[i - 1]));
                    cells.push_back(
                        {flags[i], flags[i] || !open ? GuItemType::CanShowTip : GuItemType::CanGetReward});
                }
            } else if (_isNewFirstEnter) {
                // Save leaves out rows without a claim, so a reached row missing from the record
                // is unclaimed and follows from the track flags alone.
                cells.push_back({false, GuItemType::CanGetReward});
                cells.push_back({false, GetUnLockDicValue(kLowtActiveBuyId) ? GuItemType::CanGetReward
                                                                            : GuItemType::CanShowTip});
                cells.push_back({false, GetUnLockDicValue(kHightActiveBuyId) ? GuItemType::CanGetReward
                                                                             : GuItemType::CanShowTip});
            } else {
                // On the first start with the track map, just the free cell and, if IsActive was
                // set, the third cell can be claimed.
                cells.push_back({false, GuItemType::CanGetReward});
                cells.push_back({false, GuItemType::CanShowTip});
                cells.push_back({false, d.IsActive ? GuItemType::CanGetReward : GuItemType::CanShowTip});
            }
        }

    IsHaveEnterCustoms = d.IsHaveEnterCustoms;
    DataTimeRefresh = TimeUtil::UnixTimeToLocalDateTime(d.DataTimeRefresh);
    // A new save holds 0, which is 31 December 1969 west of Greenwich.
    if (d.DataTimeRefresh <= 0 || TimeUtil::IsSameDay(DataTimeRefresh, DateTime(1970, 1, 1))) {
        DataTimeRefresh = TimeUtil::LocalNow();
        Save();
    }
    // Set after the cells are built, because the branches above choose the old or new save layout
    // by this flag.
    if (!_isNewFirstEnter) {
        _isNewFirstEnter = true;
        Save();
    }
    // Has to follow the choice of DataTimeRefresh above, from which the season end is counted.
    InitPosibleRefreshTime();
}

int32_t DungeonModel::ChargedTiLi() const {
    return _dungeonData->ChargedTiLi;
}

void DungeonModel::SetChargedTiLi(int32_t tiLi) {
    _dungeonData->ChargedTiLi = tiLi;
    Save();
}

// Rebuilds the team and claim maps from the working copies, so a removed team or a reset row also
// disappears from the record. Fields changed directly in the record need no copying here.
void DungeonModel::Save() {
    DungeonData& d = *_dungeonData;
    d.DungeonTeamDic.clear();
    for (const auto& [id, team] : _teamDic)
        d.DungeonTeamDic[id] = TeamListData{team.NumFreePosition, GetCombatPrepareHero(team.HeroList)};
    d.IsNewFirstEnter = _isNewFirstEnter;
    d.OrderItemDic.clear();
    for (const auto& [id, cells] : _orderItemDic) {
        // The claimed flags are the part that cannot be derived again; a row without any is left
        // out and OnInit recreates it.
        if (std::none_of(cells.begin(), cells.end(), [](const OrderItem& c) { return c.isGet; })) continue;
        FlagList flags;
        for (const OrderItem& c : cells)
            flags.Values.push_back(c.isGet);
        d.OrderItemDic[id] = std::move(flags);
    }
    d.DataTimeRefresh = TimeUtil::DateTimeToUnixTime(DataTimeRefresh);
    d.ChallengeOrder = _challengeOrder;
    d.IsHaveEnterCustoms = IsHaveEnterCustoms;
    if (StorageManager::IsStarted()) StorageManager::SaveData(true);
}

// Stores the value before sending the event, since the handler reads the points back. It does not
// save by itself.
void DungeonModel::SetChallengeOrderValue(int32_t value) {
    _challengeOrder = value;
    SendEvent(ChallengeOrderChangeEvent{});
}

// A season started on 1 March at 09:00 with 30 days configured ends on 31 March at 09:00. Must be
// called again whenever DataTimeRefresh changes.
void DungeonModel::InitPosibleRefreshTime() {
    const cfg::Tables* t = T();
    const int32_t days = t && t->Vertical ? t->Vertical->Data().ChallengeOrderRefresh : 0;
    PosibleRefreshTime = DataTimeRefresh.AddDays(days);
}

// ---- teams -------------------------------------------------------------------------------------

std::vector<CombatPrepareHero>
DungeonModel::GetCombatPrepareHero(const std::vector<CombatPrepareHero>& array) {
    std::vector<CombatPrepareHero> copy(array.size());
    for (size_t i = 0; i < array.size(); ++i)
        copy[i].Set(array[i]);
    return copy;
}

// The pointer stays valid while other teams are added, as std::map does not move its nodes, but
// RemoveTeam for the same dungeon ends its life.
TeamList* DungeonModel::GetTeamList(int32_t dungeonId) {
    auto it = _teamDic.find(dungeonId);
    return it == _teamDic.end() ? nullptr : &it->second;
}

// An existing team is returned unchanged and maxNum is then ignored.
TeamList& DungeonModel::SetTeamDic(int32_t dungeonId, int32_t maxNum) {
    auto it = _teamDic.find(dungeonId);
    if (it != _teamDic.end()) return it->second;
    TeamList& team = _teamDic[dungeonId];
    team.Init(maxNum);
    Save();
    return team;
}

void DungeonModel::RemoveTeam(int32_t dungeonId) {
    if (_teamDic.erase(dungeonId)) Save();
}

// True while the dungeon's first battle has not started; creates the flag.
bool DungeonModel::FirstBattlePending(int32_t dungeonId) {
    // emplace keeps an existing entry, so a flag already set to false is never turned back to true
    // here.
    return _dungeonData->FirstEnterBattleDic.emplace(dungeonId, true).first->second;
}

// Changes the dungeon's team first and the run second; the result is the run's answer. While the
// first battle is pending the edit is not saved here, but the next Save from elsewhere includes
// it.
bool DungeonModel::AddHeroInTeamDic(int32_t dungeonId, int32_t heroID) {
    TeamList* team = GetTeamList(dungeonId);
    if (!team) return false;
    const bool pending = FirstBattlePending(dungeonId);
    team->AddHero(heroID, 1, false);
    if (!pending) Save();
    return _combatPrepareModle && _combatPrepareModle->AddHeroInList(heroID, 1);
}

void DungeonModel::RemoveHeroInList(int32_t dungeonId, int32_t heroID) {
    TeamList* team = GetTeamList(dungeonId);
    if (!team) return;
    const bool pending = FirstBattlePending(dungeonId);
    team->RemoveHero(heroID);
    if (_combatPrepareModle) _combatPrepareModle->RemoveHeroInList(heroID);
    if (!pending) Save();
}

// Copies the places into the entered dungeon's team and hands the same list to the run.
// NumFreePosition receives the count of filled places: three heroes in ten places give 3.
void DungeonModel::SetTeamListNow(const std::vector<CombatPrepareHero>& array) {
    int32_t n = 0;
    if (TeamList* team = GetTeamList(CurEnterDungeonId)) {
        for (size_t i = 0; i < array.size() && i < team->HeroList.size(); ++i) {
            // The place is reset first, so anything Set does not assign holds its default instead
            // of the former hero's value.
            team->HeroList[i] = CombatPrepareHero();
            team->HeroList[i].Set(array[i]);
            if (array[i].ID > 0) ++n;
        }
        team->NumFreePosition = n;
    }
    if (_combatPrepareModle) {
        _combatPrepareModle->SetTeamListNumNow(n);
        _combatPrepareModle->SetTeamListNow(array);
    }
    if (!FirstBattlePending(CurEnterDungeonId)) Save();
}

// ---- first battles and unlock values -----------------------------------------------------------

bool DungeonModel::GetFirstEnterBattleValue(int32_t dungeonId) {
    return FirstBattlePending(dungeonId);
}

// From here on team edits for this dungeon are saved at once, and this Save also stores the edits
// made while the flag was pending.
void DungeonModel::SetFirstEnterBattleDic() {
    _dungeonData->FirstEnterBattleDic[CurEnterDungeonId] = false;
    Save();
}

// A dungeon asked about for the first time gets the value 1, which is saved immediately.
int32_t DungeonModel::ThroghIdGetValue(int32_t id) {
    auto [it, added] = _dungeonData->DungeonPassCustomsDic.emplace(id, 1);
    if (added) Save();
    return it->second;
}

void DungeonModel::SetCustomsDic(int32_t id) {
    // The right side is evaluated before the subscript since C++17, so a missing entry is created
    // as 1 and then raised to 2. The caller has to save.
    _dungeonData->DungeonPassCustomsDic[id] = ThroghIdGetValue(id) + 1;
}

// ---- pass cells and tracks ---------------------------------------------------------------------

const OrderItem* DungeonModel::Cell(int32_t id, int32_t index) const {
    // The one bounds check for all cell access: an unknown row or an index outside its cells gives
    // nullptr.
    auto it = _orderItemDic.find(id);
    if (it == _orderItemDic.end() || index < 0 || static_cast<size_t>(index) >= it->second.size())
        return nullptr;
    return &it->second[static_cast<size_t>(index)];
}

void DungeonModel::SetOrderItemDic(int32_t id, int32_t index, bool value) {
    // The cast is valid because the cells themselves are not const; only the shared lookup is. A
    // missing cell is ignored, and saving is left to the caller.
    if (const OrderItem* c = Cell(id, index)) const_cast<OrderItem*>(c)->isGet = value;
}

void DungeonModel::SetOrderItemDic(int32_t id, int32_t index, GuItemType type) {
    if (const OrderItem* c = Cell(id, index)) const_cast<OrderItem*>(c)->Type = type;
}

bool DungeonModel::GetOrderItemDicIsGet(int32_t id, int32_t index) const {
    const OrderItem* c = Cell(id, index);
    return c && c->isGet;
}

GuItemType DungeonModel::GetOrderItemDicType(int32_t id, int32_t index) const {
    const OrderItem* c = Cell(id, index);
    // None lets callers probe a fixed number of columns without knowing how many cells a row has.
    return c ? c->Type : GuItemType::None;
}

bool DungeonModel::GetUnLockDicValue(int32_t id) const {
    auto it = _dungeonData->ChallengeOrderUnLockDic.find(id);
    return it != _dungeonData->ChallengeOrderUnLockDic.end() && it->second;
}

// Changes existing entries only, so an unknown id cannot create a track.
void DungeonModel::SetUnLockDicValue(int32_t id, bool value) {
    auto it = _dungeonData->ChallengeOrderUnLockDic.find(id);
    if (it != _dungeonData->ChallengeOrderUnLockDic.end()) it.value() = value;
}

// Returns a copy, so the map may be changed while a caller walks the keys.
std::vector<int32_t> DungeonModel::GetUnLockDicKeyList() const {
    std::vector<int32_t> keys;
    for (const auto& [id, bought] : _dungeonData->ChallengeOrderUnLockDic)
        keys.push_back(id);
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace Game::Runtime
