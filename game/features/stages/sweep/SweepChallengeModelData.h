#pragma once
// The sweep challenge in the archive ("Game.Runtime.Model.SweepChallenge.SweepChallengeModelData").
// A new archive has empty maps and zeros, so the first start resets the day's plays.
#include <cstdint>
#include <string_view>
#include <tsl/ordered_map.h>

namespace Game::Runtime {

struct SweepChallengeModelData {
    static constexpr std::string_view StorageType =
        "Game.Runtime.Model.SweepChallenge.SweepChallengeModelData";

    tsl::ordered_map<int32_t, int32_t> KillEnenmyCountDic; // best run kills per sweep dungeon id
    tsl::ordered_map<int32_t, bool> FirstPassRewardDic;    // claimed first-pass rows only
    int32_t UnLockDifCount = 0;
    int32_t CurEnterSweepDungeonCfgId = 0;
    int32_t CurEnterLevelCfgId = 0;
    int32_t TotalKillEnemyCount = 0;
    int32_t PlayReaminCount = 0;
    double DataTimeRefresh = 0;     // Unix seconds of the last daily reset
    double CurEnterRecruitTime = 0; // Unix seconds of the current run's start

    template <class V> void Fields(V& v) {
        v("KillEnenmyCountDic", KillEnenmyCountDic);
        v("FirstPassRewardDic", FirstPassRewardDic);
        v("UnLockDifCount", UnLockDifCount);
        v("CurEnterSweepDungeonCfgId", CurEnterSweepDungeonCfgId);
        v("CurEnterLevelCfgId", CurEnterLevelCfgId);
        v("TotalKillEnemyCount", TotalKillEnemyCount);
        v("PlayReaminCount", PlayReaminCount);
        v("DataTimeRefresh", DataTimeRefresh);
        v("CurEnterRecruitTime", CurEnterRecruitTime);
    }
};

} // namespace Game::Runtime
