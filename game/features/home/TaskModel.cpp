/*
 * Joins saved task states with their table rows and keeps them in an insertion-ordered map whose
 * order is the display order. Loading restores or creates the tasks, runs the day check, sorts and
 * saves. Progress reports change the counters of the tasks with a matching condition, then Sort
 * rebuilds the map and SaveData copies it into the storage model. Changes made directly on a Task
 * by a caller reach the display order and the save only once Sort and SaveData run.
 */
#include "game/features/home/TaskModel.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "engine/core/Log.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/SavedDate.h"
#include "game/features/home/TaskEvents.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

using cfg::Tasks::TaskConType;
using cfg::Tasks::TaskType;
using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

// Null both when the tables are not loaded and when the id has no row; callers treat the two
// alike, as a rowless task.
const cfg::Tasks::TaskCfg* RowOf(int32_t id) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Task ? t->Task->GetOrDefault(id) : nullptr;
}

// Takes the sum in 64 bits, so a counter sticks at the limit instead of wrapping: 2147483000 +
// 1000 gives 2147483647.
int32_t Saturated(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

namespace Model {

// The row is looked up once, here, and kept as a raw pointer into the tables.
Task::Task(TaskBase base) : Base(base), Cfg(RowOf(base.Id)) {}

// DegreeCompletion counts the claimed stages and so doubles as the index of the next one: with
// three stages and one claimed, index 1 is the second stage. The negative test comes before the
// cast, which would turn -1 into a huge index.
const cfg::Tasks::TargetAndReward* Task::CurrentStage() const {
    if (!Cfg || Base.IsFinish || Base.DegreeCompletion < 0) return nullptr;
    const auto index = static_cast<size_t>(Base.DegreeCompletion);
    return index < Cfg->TargetValueAndReward.size() ? &Cfg->TargetValueAndReward[index] : nullptr;
}

// Progress is compared as a running total and is not reduced by a claim. With targets 5 and 10 and
// progress 12, both stages can be claimed one after the other.
bool Task::CanClaim() const {
    const cfg::Tasks::TargetAndReward* stage = CurrentStage();
    return stage && Base.Progress >= stage->TargetValue;
}

} // namespace Model

// Without started storage or a stored model the tasks live in _ownData, so _taskModelData is never
// null and the rest of the class uses it unchecked.
void TaskModel::OnInit() {
    TaskModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<TaskModelData>() : nullptr;
    _taskModelData = stored ? stored : _ownData.get();
    UseData();
}

// Replaces a task already held under the id; pointers to the replaced one must not be used
// afterwards.
void TaskModel::Add(TaskBase base) {
    const int32_t id = base.Id;
    _tasks.insert_or_assign(id, std::make_shared<Model::Task>(base));
}

void TaskModel::UseData() {
    _tasks.clear();
    DateTime saved;
    // A damaged date keeps the saved tasks; the day then counts as a new one.
    const SavedDate read =
        ReadSavedDate(_taskModelData->_lastLoginTime, saved, "tasks", "time of the last daily reset",
                      "the saved tasks are kept and the day counts as new");
    // A saved date equal to the default DateTime means that no reset ever ran, and the saved tasks
    // are then ignored.
    const bool restored = read == SavedDate::Unreadable || !TimeUtil::IsSameDay(saved, DateTime());
    if (restored) {
        for (const auto& [id, base] : _taskModelData->_tasks) {
            TaskBase b = base;
            // The map key wins over the stored Id. Sort reinserts tasks by Base.Id, so a differing
            // pair would change a task's key or lose it on a clash.
            b.Id = id;
            Add(b);
            Model::Task& task = *_tasks.at(id);
            if (!task.Cfg) continue;
            // Keeps the claim's stage index valid whatever the table's stages became: a finished
            // task whose row gained stages opens again on the first new one, and an open task past
            // the row's last stage counts as finished.
            const auto stages = static_cast<int64_t>(task.Cfg->TargetValueAndReward.size());
            // For example, a task finished at 3 of 3 stages reopens when its row has 4, and index
            // 3 is then the stage to claim.
            if (task.Base.IsFinish && task.Base.DegreeCompletion < stages) {
                task.Base.IsFinish = false;
                task.Base.IsReceiveAllReward = false;
            } else if (!task.Base.IsFinish && task.Base.DegreeCompletion >= stages) {
                task.Base.IsFinish = true;
                task.Base.IsReceiveAllReward = true;
            }
        }
        _lastLoginTime = saved;
    } else {
        _lastLoginTime = DateTime();
    }
    // Rows without a saved state start at zero progress; restored tasks are left alone.
    if (const cfg::Tables* t = ConfigManager::Tables(); t && t->Task)
        for (const cfg::Tasks::TaskCfg* row : t->Task->DataList())
            if (!_tasks.contains(row->Id)) Add(TaskBase(row->Id));
    // NewDay returns early on the same day, so the sort and save below are still needed for the
    // repaired and newly added tasks.
    NewDay();
    Sort();
    SaveData();
    Engine::Log::Info("tasks: " + std::to_string(_tasks.size()) + " tasks loaded" +
                      (restored ? ", restored" : ", a first start") + ", login day " +
                      std::to_string(GetLoginDay()));
}

// The pointers stay owned by the model and come in display order.
std::vector<Model::Task*> TaskModel::GetTaskByType(TaskType type) const {
    std::vector<Model::Task*> out;
    for (const auto& [id, task] : _tasks)
        if (task->Cfg && task->Cfg->Type == type) out.push_back(task.get());
    return out;
}

std::vector<Model::Task*> TaskModel::GetTaskByType(TaskType type, TaskConType con) const {
    std::vector<Model::Task*> out;
    for (const auto& [id, task] : _tasks)
        if (task->Cfg && task->Cfg->Type == type && task->Cfg->TaskCondition == con)
            out.push_back(task.get());
    return out;
}

Model::Task* TaskModel::GetTaskById(int32_t id) const {
    auto it = _tasks.find(id);
    return it == _tasks.end() ? nullptr : it->second.get();
}

void TaskModel::RecordTaskProgress(TaskConType type, int32_t value,
                                   const std::optional<cfg::ConnectId>& targetId, bool isSaveData,
                                   bool isJudgeMaxNum) {
    bool changed = false;
    // Matches are gathered before any event goes out, because a handler that leads to Sort would
    // rebuild the map under a running iteration. The Task objects outlive such a rebuild, so these
    // pointers stay good.
    std::vector<Model::Task*> matching;
    for (const auto& [id, task] : _tasks)
        if (task->Cfg && task->Cfg->TaskCondition == type) matching.push_back(task.get());
    for (Model::Task* task : matching) {
        TaskBase& base = task->Base;
        const auto& stages = task->Cfg->TargetValueAndReward;
        // The first stage's ParentId stands for the whole task; the stages then differ by ChildId.
        const bool dungeonMatch = type == TaskConType::PassDungeonDifficult && targetId && !stages.empty() &&
                                  stages.front().TargetId &&
                                  stages.front().TargetId->ParentId == targetId->ParentId;
        if (dungeonMatch) {
            // Progress is lifted to the target of the stage passed and never lowered. If the stage
            // with ChildId 2 has target 2, passing it moves progress from 0 to 2, and earlier
            // stages with lower targets become claimable too.
            for (const cfg::Tasks::TargetAndReward& stage : stages)
                if (stage.TargetId && stage.TargetId->ChildId == targetId->ChildId &&
                    base.Progress < stage.TargetValue)
                    base.Progress = stage.TargetValue;
            changed = true;
        } else if (!isJudgeMaxNum) {
            base.Progress = Saturated(static_cast<int64_t>(base.Progress) + value);
            changed = true;
        } else if (base.Progress < value) {
            // Here the value is a record, not an amount to add: with progress 7, a report of 5
            // changes nothing and one of 9 sets 9.
            base.Progress = value;
            changed = true;
        }
        SendEvent(DailyTaskProgressChangeEvent{});
        SendEvent(MainLineTaskProgressChangeEvent{});
    }
    Sort();
    if (changed && isSaveData) SaveData();
}

// The ordered map keeps insertion order, so sorting means emptying it and inserting again. A
// claimable task 7 has the key (false, false, false, 7) and precedes the waiting task 3 with
// (false, false, true, 3).
void TaskModel::Sort() {
    std::vector<std::shared_ptr<Model::Task>> list;
    list.reserve(_tasks.size());
    for (const auto& [id, task] : _tasks)
        list.push_back(task);
    // A total order: the rowless go last, finished after open, claimable open ones first.
    auto key = [](const Model::Task& t) {
        const bool rowless = !t.Cfg;
        const bool finished = t.Base.IsFinish;
        const bool waiting = !rowless && !finished && !t.CanClaim();
        return std::make_tuple(rowless, finished, waiting, t.Base.Id);
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) { return key(*a) < key(*b); });
    // The list shares ownership of the tasks, so they survive the clear and pointers handed out
    // earlier remain valid.
    _tasks.clear();
    for (auto& task : list)
        _tasks.insert({task->Base.Id, std::move(task)});
}

// The storage model is rewritten in full, rowless tasks included. Without started storage the copy
// stays in memory.
void TaskModel::SaveData() {
    _taskModelData->_tasks.clear();
    for (const auto& [id, task] : _tasks)
        _taskModelData->_tasks.insert({id, task->Base});
    _taskModelData->_lastLoginTime = TimeUtil::ToISO8601String(_lastLoginTime);
    if (StorageManager::IsStarted()) StorageManager::SaveData(false);
}

// Rowless tasks are passed over because their type is unknown. The date saved here is still the
// old one; NewDay sets the new date afterwards.
void TaskModel::ResetDailyTask() {
    for (const auto& [id, task] : _tasks) {
        if (!task->Cfg || task->Cfg->Type != TaskType::Daily) continue;
        task->Base.DegreeCompletion = 0;
        task->Base.Progress = 0;
        task->Base.IsFinish = false;
        task->Base.IsReceiveAllReward = false;
    }
    SaveData();
}

void TaskModel::NewDay() {
    const DateTime now = GetLocalTime();
    // Tests for a different day, not a later one, so a clock set back to another day also counts.
    if (TimeUtil::IsSameDay(_lastLoginTime, now)) return;
    ResetDailyTask();
    // The login is counted after the reset, which would otherwise wipe it from a daily login task.
    // The call does not save, since the save below covers it.
    RecordTaskProgress(TaskConType::Login, 1, std::nullopt, false, false);
    _lastLoginTime = now;
    // Saved at once: a quit before the next save would otherwise count this login day again.
    SaveData();
    Engine::Log::Info("tasks: a new day, login day " + std::to_string(GetLoginDay()));
    SendEvent(TaskTimeChangeEvent{});
}

bool TaskModel::HaveCanReceiveRewardsTask(TaskType type) const {
    for (const auto& [id, task] : _tasks) {
        // A task whose row left the table is skipped: it must not hide the tasks behind it.
        if (!task->Cfg || task->Cfg->Type != type || task->Base.IsReceiveAllReward) continue;
        if (task->CanClaim()) return true;
    }
    return false;
}

// Daily login tasks fall back each day while others keep counting, so the highest counter is the
// number of login days: 1 and 6 give 6. Without a login task the result is 0.
int32_t TaskModel::GetLoginDay() const {
    int32_t days = 0;
    for (const auto& [id, task] : _tasks)
        if (task->Cfg && task->Cfg->TaskCondition == TaskConType::Login)
            days = std::max(days, task->Base.Progress);
    return days;
}

DateTime TaskModel::GetLocalTime() {
    return TimeUtil::LocalNow();
}

} // namespace Game::Runtime
