#pragma once
// The seven-day celebration's state: seven calendar days from the first start, each with its tasks
// and gift bags, a common progress bar of finished tasks with node rewards, the current day and the
// end time. Saved as "Game.Runtime.Model.SevenDayCelebration.SevenDayCelModelData"; the end time
// comes from the saved day and time, so it is the same at every start.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <tsl/ordered_map.h>

#include "config/records/Rewards.h"
#include "config/tables/tasks/TaskTables.h"
#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/features/home/TaskModelData.h"

namespace cfg {
struct CelebrationTaskCfg;
}

namespace Game::Runtime {

struct CelTaskBase {
    ::Game::Runtime::TaskBase TaskBase;
    CelTaskBase() = default;
    explicit CelTaskBase(const Game::Runtime::TaskBase& base) : TaskBase(base) {}
    template <class V> void Fields(V& v) { v("TaskBase", TaskBase); }
};

struct SevenDayCelModelData {
    static constexpr std::string_view StorageType =
        "Game.Runtime.Model.SevenDayCelebration.SevenDayCelModelData";
    tsl::ordered_map<int32_t, CelTaskBase> CelTaskBases; // only tasks with progress
    tsl::ordered_map<int32_t, bool> DayGiftReward;       // only bought bags
    int32_t Day = 0;
    double DataTimeRefresh = 0;                     // Unix seconds; 0: not started
    tsl::ordered_map<int32_t, bool> TaskNodeReward; // only taken nodes
    bool IsFirstEnter = false;
    template <class V> void Fields(V& v) {
        v("CelTaskBases", CelTaskBases);
        v("DayGiftReward", DayGiftReward);
        v("Day", Day);
        v("DataTimeRefresh", DataTimeRefresh);
        v("TaskNodeReward", TaskNodeReward);
        v("IsFirstEnter", IsFirstEnter);
    }
};

// A live task: its record and its row (null when the table no longer has it).
struct CelTask {
    TaskBase Base;
    const cfg::CelebrationTaskCfg* Cfg = nullptr;
    explicit CelTask(const TaskBase& base);
    explicit CelTask(int32_t id);
    // The first target's value; 0 without a row.
    int32_t TargetValue() const;
    bool IsReached() const { return Cfg && Base.Progress >= TargetValue(); }
};

class SevenDayCelebrationModel : public Lumo::Architecture::AbstractModel {
public:
    using TaskMap = tsl::ordered_map<int32_t, CelTask>;

    const TaskMap& Tasks() const { return _tasks; }
    int32_t CurClickCelDay() const { return _curClickCelDay; }
    const tsl::ordered_map<int32_t, bool>& DayGiftReward() const { return _dayGiftReward; }
    const tsl::ordered_map<int32_t, bool>& TaskNodeReward() const { return _taskNodeReward; }
    int32_t CurLoginDay = 0;
    Lumo::Utils::DateTime DataTimeRefresh;
    Lumo::Utils::DateTime PosibleRefreshTime;
    bool IsFirstEnter = false;

    static Lumo::Utils::DateTime GetLocalTime();
    void RecordTaskProgress(cfg::Tasks::TaskConType type, int32_t value,
                            const std::optional<cfg::ConnectId>& targetId, bool isSaveData,
                            bool isJudgeMaxNum);
    // Display order: claimable, then unfinished, then finished by id; rows without a row last.
    void Sort();
    void SaveData();
    void SetNextCloseTime();
    void SetIsFirstEnter();
    void SetCurLoginDay(int32_t day, const Lumo::Utils::DateTime& time);
    void SetGiftValue(int32_t giftId, bool value);
    void SetTaskNodeReward(int32_t id, bool value);
    CelTask* GetTaskById(int32_t id);
    void SetCurClickDay(int32_t day) { _curClickCelDay = day; }
    const SevenDayCelModelData& Data() const { return *_sevenDayCelModelData; }

protected:
    void OnInit() override;

private:
    void UseData();

    TaskMap _tasks;
    int32_t _curClickCelDay = 1;
    tsl::ordered_map<int32_t, bool> _dayGiftReward;
    tsl::ordered_map<int32_t, bool> _taskNodeReward;
    std::unique_ptr<SevenDayCelModelData> _own = std::make_unique<SevenDayCelModelData>();
    SevenDayCelModelData* _sevenDayCelModelData = _own.get();
};

} // namespace Game::Runtime
