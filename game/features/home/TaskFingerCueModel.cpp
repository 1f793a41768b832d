/*
 * Keeps the progress of the task hints and applies incoming reports to it. OnInit takes the saved
 * record, or a private one when storage gives none, and adds a cue for each table row that lacks
 * one. Claimed ids are edited in the record itself, but cues are edited in a working copy, so a
 * changed cue reaches the record only through SaveData.
 */
#include "game/features/home/TaskFingerCueModel.h"

#include <algorithm>
#include <limits>

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/tables/dungeons/DungeonTables.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

using cfg::Tasks::TaskConType;
using Lumo::Game::Storage::StorageManager;

const cfg::TaskFingerCueCfg* TaskFingerCueRow(int32_t id) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->TaskFingerCue ? t->TaskFingerCue->GetOrDefault(id) : nullptr;
}

void TaskFingerCueModel::OnInit() {
    TaskFingerCueModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<TaskFingerCueModelData>() : nullptr;
    // _ownData keeps the pointer valid without storage: hints still count during this run, but
    // nothing is written out.
    _taskFingerCueModelData = stored ? stored : _ownData.get();
    _completedIds = &_taskFingerCueModelData->CompletedIds;
    _taskCues = _taskFingerCueModelData->TaskCues;
    if (const cfg::Tables* t = ConfigManager::Tables(); t && t->TaskFingerCue)
        for (const cfg::TaskFingerCueCfg* row : t->TaskFingerCue->DataList())
            if (!IsContainTaskCuesId(row->Id)) _taskCues.push_back(TaskCue{row->Id, 0, false});
}

// The pointer leads into the cue vector, so adding or removing cues can invalidate it; use it at
// once and don't keep it.
TaskCue* TaskFingerCueModel::GetTask(int32_t id) {
    for (TaskCue& cue : _taskCues)
        if (cue.Id == id) return &cue;
    return nullptr;
}

void TaskFingerCueModel::RecoreTaskCuesProcess(TaskConType type, int32_t process,
                                               const std::optional<cfg::ConnectId>& connectId,
                                               bool isJudgeMaxNum) {
    bool taken = false;
    for (TaskCue& cue : _taskCues) {
        const cfg::TaskFingerCueCfg* row = TaskFingerCueRow(cue.Id);
        if (!row || row->TaskCondition != type) continue;
        taken = true;
        if (type == TaskConType::PassDungeonDifficult) {
            if (!connectId || !row->ConnectId || row->ConnectId->ParentId != connectId->ParentId) continue;
            // Raised, never lowered: start-up reports every passed difficulty again, lower ones too.
            cue.Precess = std::max(cue.Precess,
                                   CalPassDungeonDifficultProcess(connectId->ParentId, connectId->ChildId));
        } else if (isJudgeMaxNum) {
            // The report is a total, not a step: with 7 stored, a report of 5 leaves 7 and a
            // report of 9 gives 9.
            cue.Precess = std::max(cue.Precess, process);
        } else {
            // Here the report is an increment. Adding in 64 bits and clamping keeps a counter at
            // 2147483647 there when 5 more arrive, where a 32-bit sum would overflow.
            const int64_t sum = static_cast<int64_t>(cue.Precess) + process;
            cue.Precess = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                                   std::numeric_limits<int32_t>::max()));
        }
    }
    if (!taken) return;
    SendEvent(RefreshShowGuideTaskInfoEvent{});
    SaveData();
}

// The dungeon's rows are gathered on first use and kept in table order, which defines the
// position: for rows with ids 301, 302 and 303, child 302 gives 2.
int32_t TaskFingerCueModel::CalPassDungeonDifficultProcess(int32_t dungeonId, int32_t childId) {
    auto it = dungeonCfgsDic.find(dungeonId);
    if (it == dungeonCfgsDic.end()) {
        std::vector<const cfg::DungeonDifficultCfg*> rows;
        if (const cfg::Tables* t = ConfigManager::Tables(); t && t->DungeonDifficult)
            for (const cfg::DungeonDifficultCfg* row : t->DungeonDifficult->DataList())
                if (row->DungeonId == dungeonId) rows.push_back(row);
        it = dungeonCfgsDic.emplace(dungeonId, std::move(rows)).first;
    }
    for (size_t i = 0; i < it->second.size(); ++i)
        if (it->second[i]->Id == childId) return static_cast<int32_t>(i + 1);
    return 0;
}

void TaskFingerCueModel::SaveData() {
    _taskFingerCueModelData->TaskCues = _taskCues;
    if (StorageManager::IsStarted()) StorageManager::SaveData(false);
}

} // namespace Game::Runtime
