#pragma once
// The daily and main-line tasks: each saved task state joined with its Tasks.Task row, in display
// order. Progress reports raise the counters, a new local day resets the daily tasks and counts a
// login, and the collection is saved as TaskModelData. A task whose row left the table stays in
// the save but takes no part in queries or progress.
#include <cstdint>
#include <memory>
#include <optional>
#include <tsl/ordered_map.h>
#include <vector>

#include "config/records/Rewards.h"
#include "config/tables/tasks/TaskTables.h"
#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/features/home/TaskModelData.h"

namespace Game::Runtime {

namespace Model {
// A live task: its saved state and its row (null when the table has no row of that id).
struct Task {
    explicit Task(TaskBase base);
    TaskBase Base;
    const cfg::Tasks::TaskCfg* Cfg = nullptr;

    // The stage to claim next; null for a finished or rowless task.
    const cfg::Tasks::TargetAndReward* CurrentStage() const;
    bool CanClaim() const;
};
} // namespace Model

class TaskModel : public Lumo::Architecture::AbstractModel {
public:
    using TaskMap = tsl::ordered_map<int32_t, std::shared_ptr<Model::Task>>;

    // Iteration order is the display order.
    const TaskMap& Tasks() const { return _tasks; }

    std::vector<Model::Task*> GetTaskByType(cfg::Tasks::TaskType type) const;
    std::vector<Model::Task*> GetTaskByType(cfg::Tasks::TaskType type, cfg::Tasks::TaskConType con) const;
    Model::Task* GetTaskById(int32_t id) const;
    void RecordTaskProgress(cfg::Tasks::TaskConType type, int32_t value,
                            const std::optional<cfg::ConnectId>& targetId, bool isSaveData,
                            bool isJudgeMaxNum);
    // Rowless tasks last, then unfinished before finished, claimable first, then by id.
    void Sort();
    void SaveData();
    void ResetDailyTask();
    // The daily reset when the game clock's local day differs from the last reset's.
    void NewDay();
    bool HaveCanReceiveRewardsTask(cfg::Tasks::TaskType type) const;
    int32_t GetLoginDay() const;
    static Lumo::Utils::DateTime GetLocalTime();
    Lumo::Utils::DateTime LastLoginTime() const { return _lastLoginTime; }

protected:
    void OnInit() override;

private:
    void UseData();
    void Add(TaskBase base);

    TaskMap _tasks;
    Lumo::Utils::DateTime _lastLoginTime;
    std::shared_ptr<TaskModelData> _ownData = std::make_shared<TaskModelData>();
    TaskModelData* _taskModelData = _ownData.get();
};

} // namespace Game::Runtime
