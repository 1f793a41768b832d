/*
 * Holds the celebration's live state and moves it to and from the saved record. UseData builds the
 * maps from the config tables and lays the saved values over them, the setters and
 * RecordTaskProgress change only the live copy, and SaveData writes that copy back. The end time
 * is not saved but derived from the day and its date, so those two must stay a matching pair. Sort
 * rebuilds the task map, which ends the life of pointers handed out by GetTaskById.
 */
#include "game/features/activities/sevenday/SevenDayCelebrationModel.h"

#include <algorithm>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/events/EventTables.h"
#include "framework/utils/TimeUtil.h"
#include "game/features/activities/sevenday/CelebrationEvents.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

namespace {
using cfg::Tasks::TaskConType;
using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

const cfg::CelebrationTaskCfg* TaskRow(int32_t id) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->CelebrationTask ? t->CelebrationTask->GetOrDefault(id) : nullptr;
}
} // namespace

CelTask::CelTask(const TaskBase& base) : Base(base), Cfg(TaskRow(base.Id)) {}
// A task with no saved record starts from its id alone; in both constructors the row is looked up
// afresh, since only the TaskBase part is stored.
CelTask::CelTask(int32_t id) : Base(id), Cfg(TaskRow(id)) {}

int32_t CelTask::TargetValue() const {
    return Cfg && !Cfg->TargetValueAndReward.empty() ? Cfg->TargetValueAndReward.front().TargetValue : 0;
}

DateTime SevenDayCelebrationModel::GetLocalTime() {
    return TimeUtil::LocalNow();
}

// Without started storage or a stored record the model works on its own blank record, so
// _sevenDayCelModelData is never null and the other methods need no check.
void SevenDayCelebrationModel::OnInit() {
    SevenDayCelModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<SevenDayCelModelData>() : nullptr;
    _sevenDayCelModelData = stored ? stored : _own.get();
    UseData();
}

// The tables decide which entries exist and the record only supplies their values, so a new table
// row appears with no progress, not bought or not taken.
void SevenDayCelebrationModel::UseData() {
    const cfg::Tables* t = ConfigManager::Tables();
    SevenDayCelModelData& d = *_sevenDayCelModelData;
    _tasks.clear();
    // Saved tasks whose row is gone are dropped.
    if (t && t->CelebrationTask)
        for (const cfg::CelebrationTaskCfg* row : t->CelebrationTask->DataList()) {
            auto saved = d.CelTaskBases.find(row->Id);
            _tasks.insert({row->Id, saved != d.CelTaskBases.end() ? CelTask(saved->second.TaskBase)
                                                                  : CelTask(row->Id)});
        }
    _dayGiftReward.clear();
    if (t && t->CelebrationGift)
        for (const cfg::CelebrationGiftCfg* row : t->CelebrationGift->DataList())
            for (const cfg::CelebrationGiftBag& bag : row->CelebrationGiftBag) {
                auto saved = d.DayGiftReward.find(bag.GiftBagId);
                _dayGiftReward.insert({bag.GiftBagId, saved != d.DayGiftReward.end() && saved->second});
            }
    CurLoginDay = d.Day;
    DataTimeRefresh = TimeUtil::UnixTimeToLocalDateTime(d.DataTimeRefresh);
    // Zero marks a record that was never started. The tasks and bags are already filled at this
    // point, because the SaveData call below rewrites the record from them.
    if (d.DataTimeRefresh == 0) {
        // The first start: day 1, which counts as a login day.
        DataTimeRefresh = GetLocalTime();
        CurLoginDay = 1;
        IsFirstEnter = true;
        RecordTaskProgress(TaskConType::Login, 1, std::nullopt, false, false);
        SaveData();
    }
    // Needs CurLoginDay and DataTimeRefresh in their final form, so it comes after the first-start
    // block.
    SetNextCloseTime();
    _taskNodeReward.clear();
    if (t && t->TaskNodeReward)
        for (const cfg::TaskNodeRewardCfg* row : t->TaskNodeReward->DataList()) {
            auto saved = d.TaskNodeReward.find(row->Id);
            _taskNodeReward.insert({row->Id, saved != d.TaskNodeReward.end() && saved->second});
        }
    // Read back last: on a first start SaveData has just written true into the record, so the flag
    // set above survives this line.
    IsFirstEnter = d.IsFirstEnter;
}

// Applies one report to each task with that condition. With isJudgeMaxNum the value is a level
// reached and progress only rises to it: 5 stays 5 on a report of 3. Without it the value is an
// amount to add: 5 becomes 8. Callers that save by themselves pass isSaveData as false.
void SevenDayCelebrationModel::RecordTaskProgress(TaskConType type, int32_t value,
                                                  const std::optional<cfg::ConnectId>& targetId,
                                                  bool isSaveData, bool isJudgeMaxNum) {
    bool changed = false;
    for (auto it = _tasks.begin(); it != _tasks.end(); ++it) {
        CelTask& task = it.value();
        if (!task.Cfg || task.Cfg->TaskCondition != type) continue;
        const auto& targets = task.Cfg->TargetValueAndReward;
        // The parent id picks the dungeon and is compared with the first target only; the child id
        // then picks the entry. With entries of child 1 worth 1 and child 2 worth 2, passing child
        // 2 lifts progress to 2, and passing child 1 afterwards leaves it there.
        const bool sameDungeon = type == TaskConType::PassDungeonDifficult && targetId && !targets.empty() &&
                                 targets.front().TargetId &&
                                 targets.front().TargetId->ParentId == targetId->ParentId;
        if (sameDungeon) {
            // The highest difficulty reached of this dungeon, matched by the child id.
            for (const auto& entry : targets)
                if (entry.TargetId && entry.TargetId->ChildId == targetId->ChildId &&
                    entry.TargetValue > task.Base.Progress)
                    task.Base.Progress = entry.TargetValue;
            changed = true;
        } else if (!isJudgeMaxNum) {
            task.Base.Progress += value;
            changed = true;
        } else if (task.Base.Progress < value) {
            task.Base.Progress = value;
            changed = true;
        }
        SendEvent(DayTaskProcessChangeEvent{});
    }
    Sort();
    if (changed && isSaveData) SaveData();
}

// Works on copies, then empties and refills the map, because an ordered_map iterates in insertion
// order and so keeps the sorted sequence.
void SevenDayCelebrationModel::Sort() {
    std::vector<CelTask> tasks;
    tasks.reserve(_tasks.size());
    for (const auto& [id, task] : _tasks)
        tasks.push_back(task);
    // A stable sort over a strict order: rows without a row go last, keeping their order.
    auto rank = [](const CelTask& t) {
        if (!t.Cfg) return 3;
        if (t.Base.IsFinish) return 2;
        return t.IsReached() ? 0 : 1;
    };
    std::stable_sort(tasks.begin(), tasks.end(), [&](const CelTask& a, const CelTask& b) {
        const int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra < rb;
        // Only finished tasks are compared by id; within the other ranks this returns false, which
        // the stable sort treats as equal.
        return ra == 2 && a.Base.Id < b.Base.Id;
    });
    _tasks.clear();
    for (CelTask& task : tasks)
        _tasks.insert({task.Base.Id, std::move(task)});
}

void SevenDayCelebrationModel::SaveData() {
    SevenDayCelModelData& d = *_sevenDayCelModelData;
    d.CelTaskBases.clear();
    // Untouched tasks, untaken nodes and unbought bags are left out, which loses nothing: UseData
    // gives a missing key the same default.
    for (const auto& [id, task] : _tasks)
        if (task.Base.Progress >= 1) d.CelTaskBases.insert({id, CelTaskBase(task.Base)});
    d.TaskNodeReward.clear();
    for (const auto& [id, taken] : _taskNodeReward)
        if (taken) d.TaskNodeReward.insert({id, true});
    d.DayGiftReward.clear();
    for (const auto& [id, bought] : _dayGiftReward)
        if (bought) d.DayGiftReward.insert({id, true});
    d.Day = CurLoginDay;
    d.DataTimeRefresh = TimeUtil::DateTimeToUnixTime(DataTimeRefresh);
    d.IsFirstEnter = IsFirstEnter;
    if (StorageManager::IsStarted()) StorageManager::SaveData(true);
}

// The end is the midnight seven days after the first day's date. Day 1 on the 10th gives 10 + 7,
// the 17th; day 3 on the 12th gives 12 + 5, again the 17th.
void SevenDayCelebrationModel::SetNextCloseTime() {
    const DateTime midnight = DataTimeRefresh.Date().AddDays(8 - CurLoginDay);
    PosibleRefreshTime = DateTime(midnight.Ticks(), Lumo::Utils::DateTimeKind::Local);
}

void SevenDayCelebrationModel::SetIsFirstEnter() {
    IsFirstEnter = false;
    SaveData();
}

// Both values change together because SetNextCloseTime derives the end from the pair. Nothing is
// saved here; the caller does that.
void SevenDayCelebrationModel::SetCurLoginDay(int32_t day, const DateTime& time) {
    CurLoginDay = day;
    DataTimeRefresh = time;
}

// An id without a bag in the table is ignored, whereas SetTaskNodeReward below adds an entry for
// an unknown id.
void SevenDayCelebrationModel::SetGiftValue(int32_t giftId, bool value) {
    if (auto it = _dayGiftReward.find(giftId); it != _dayGiftReward.end()) it.value() = value;
}

void SevenDayCelebrationModel::SetTaskNodeReward(int32_t id, bool value) {
    _taskNodeReward[id] = value;
}

// The pointer lasts only until the next Sort, which RecordTaskProgress also runs.
CelTask* SevenDayCelebrationModel::GetTaskById(int32_t id) {
    auto it = _tasks.find(id);
    return it == _tasks.end() ? nullptr : &it.value();
}

} // namespace Game::Runtime
