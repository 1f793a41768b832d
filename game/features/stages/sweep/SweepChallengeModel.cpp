/*
 * Loads the sweep progress from the archive into live fields and writes it back on request. Config
 * rows are pointers in memory and ids in the archive, so loading looks them up and Save turns them
 * back into ids. Run kills per tier skip this copy: their getter and setter work on the archive
 * data itself, and the next Save stores them.
 */
#include "game/features/stages/sweep/SweepChallengeModel.h"

#include "config/tables/dungeons/DungeonTables.h"
#include "framework/utils/TimeUtil.h"
#include "game/features/stages/StageHelpers.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::TimeUtil;
using StageHelpers::T;
using StageHelpers::V;

} // namespace

void SweepChallengeModel::OnInit() {
    SweepChallengeModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<SweepChallengeModelData>() : nullptr;
    // Without a stored model the object's own data stands in, so _data is not null and the rest of
    // the code needs no check.
    _data = stored ? stored : _ownData.get();
    _firstPassRewardDic.clear();
    for (const auto& [id, claimed] : _data->FirstPassRewardDic)
        _firstPassRewardDic[id] = claimed;
    const cfg::Tables* t = T();
    // emplace leaves the claimed rows loaded above as they are and adds the others as false.
    if (t && t->SweepFirstPassRewards)
        for (const cfg::SweepFirstPassRewardsCfg* row : t->SweepFirstPassRewards->DataList())
            _firstPassRewardDic.emplace(row->Id, false);
    UnLockDifCount = _data->UnLockDifCount;
    TotalKillEnemyCount = _data->TotalKillEnemyCount;
    CurEnterLevelCfg =
        t && t->SweepDifCountLevel ? t->SweepDifCountLevel->GetOrDefault(_data->CurEnterLevelCfgId) : nullptr;
    CurEnterSweepDungeonCfg =
        t && t->SweepDungeon ? t->SweepDungeon->GetOrDefault(_data->CurEnterSweepDungeonCfgId) : nullptr;
    PlayReaminCount = _data->PlayReaminCount;
    DataTimeRefresh = TimeUtil::UnixTimeToLocalDateTime(_data->DataTimeRefresh);
    CurEnterRecruitTime = TimeUtil::UnixTimeToLocalDateTime(_data->CurEnterRecruitTime);
    // Must come last: on a new day it calls Save, which copies the live fields over the archive
    // data, so fields not yet loaded would be wiped.
    RefreshPlayNum();
}

Lumo::Utils::DateTime SweepChallengeModel::GetLocalNow() {
    return TimeUtil::LocalNow();
}

bool SweepChallengeModel::RefreshPlayNum() {
    const Lumo::Utils::DateTime now = GetLocalNow();
    if (TimeUtil::IsSameDay(DataTimeRefresh, now)) return false;
    DataTimeRefresh = now;
    PlayReaminCount = V() ? V()->SweepEveryDayPlayNum : 0;
    Save();
    return true;
}

int32_t SweepChallengeModel::GetKillEnenmyCountDicValue(int32_t id) {
    return _data->KillEnenmyCountDic.emplace(id, 0).first->second;
}

void SweepChallengeModel::SetKillEnenmyCountDicValue(int32_t id, int32_t value) {
    _data->KillEnenmyCountDic[id] = value;
}

bool SweepChallengeModel::GetFirstPassRewardDicDicValue(int32_t id) {
    return _firstPassRewardDic.emplace(id, false).first->second;
}

void SweepChallengeModel::Save() {
    SweepChallengeModelData& d = *_data;
    d.FirstPassRewardDic.clear();
    // Unclaimed rows are left out; OnInit puts them back as false from the table.
    for (const auto& [id, claimed] : _firstPassRewardDic)
        if (claimed) d.FirstPassRewardDic[id] = true;
    d.UnLockDifCount = UnLockDifCount;
    // A null row keeps the id stored before.
    if (CurEnterSweepDungeonCfg) d.CurEnterSweepDungeonCfgId = CurEnterSweepDungeonCfg->Id;
    if (CurEnterLevelCfg) d.CurEnterLevelCfgId = CurEnterLevelCfg->Id;
    d.TotalKillEnemyCount = TotalKillEnemyCount;
    d.PlayReaminCount = PlayReaminCount;
    d.DataTimeRefresh = TimeUtil::DateTimeToUnixTime(DataTimeRefresh);
    d.CurEnterRecruitTime = TimeUtil::DateTimeToUnixTime(CurEnterRecruitTime);
    if (StorageManager::IsStarted()) StorageManager::SaveData(false);
}

} // namespace Game::Runtime
