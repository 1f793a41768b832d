#pragma once
// The sweep challenge's progress: the best run kills per tier, the claimed first-pass rewards, the
// passed tiers, the day's plays with their daily reset, and the tier and level of the run in
// progress with its kills so far.
#include <cstdint>
#include <map>
#include <memory>

#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/features/stages/sweep/SweepChallengeModelData.h"

namespace cfg {
struct SweepDungeonCfg;
struct SweepDifCountLevelCfg;
} // namespace cfg

namespace Game::Runtime {

class SweepChallengeModel : public Lumo::Architecture::AbstractModel {
public:
    int32_t UnLockDifCount = 0;
    int32_t PlayReaminCount = 0;
    Lumo::Utils::DateTime DataTimeRefresh;
    Lumo::Utils::DateTime CurEnterRecruitTime;
    int32_t TotalKillEnemyCount = 0;
    const cfg::SweepDungeonCfg* CurEnterSweepDungeonCfg = nullptr;
    const cfg::SweepDifCountLevelCfg* CurEnterLevelCfg = nullptr;

    int32_t GetKillEnenmyCountDicValue(int32_t id);
    void SetKillEnenmyCountDicValue(int32_t id, int32_t value);
    bool GetFirstPassRewardDicDicValue(int32_t id);
    void SetFirstPassRewardDicValue(int32_t id, bool value) { _firstPassRewardDic[id] = value; }
    int32_t GetPassUnLockDifCountIndex() const { return UnLockDifCount - 1; }
    void AddUnLockDifCount() { ++UnLockDifCount; }
    void AddTotalKillEnemyCount(int32_t n) { TotalKillEnemyCount += n; }
    void ReSetTotalKillEnemyCount() { TotalKillEnemyCount = 0; }
    void SetCurEnterLevelCfg(const cfg::SweepDifCountLevelCfg* cfg) { CurEnterLevelCfg = cfg; }
    void SetCurEnterSweepDungeonCfg(const cfg::SweepDungeonCfg* cfg) { CurEnterSweepDungeonCfg = cfg; }
    static Lumo::Utils::DateTime GetLocalNow();
    // A new local day gives the day's plays again; true when it did.
    bool RefreshPlayNum();
    void Save();

protected:
    void OnInit() override;

private:
    std::map<int32_t, bool> _firstPassRewardDic;
    std::shared_ptr<SweepChallengeModelData> _ownData = std::make_shared<SweepChallengeModelData>();
    SweepChallengeModelData* _data = _ownData.get();
};

} // namespace Game::Runtime
