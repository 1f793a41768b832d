#pragma once
// The task hints' progress: one TaskCue per TaskFingerCue row (the saved ones in saved order, then a
// fresh one for each row added since), the claimed ids, and the counting of progress reports. Saved
// as TaskFingerCueModelData.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "config/records/Rewards.h"
#include "config/tables/tasks/TaskTables.h"
#include "framework/architecture/Architecture.h"
#include "game/features/home/TaskFingerCueModelData.h"

namespace cfg {
struct DungeonDifficultCfg;
}

namespace Game::Runtime {

// Events of the hints on the architecture bus.
// The current hint's progress, or the current hint, changed: the home screen's strip redraws.
struct RefreshShowGuideTaskInfoEvent {};
// A hint was claimed: the finger overlay closes.
struct CloseaskFingerCueViewEvent {};

// The row of a hint; null when the table has no row of that id.
const cfg::TaskFingerCueCfg* TaskFingerCueRow(int32_t id);

class TaskFingerCueModel : public Lumo::Architecture::AbstractModel {
public:
    const std::vector<int32_t>& CompletedIds() const { return *_completedIds; }
    std::vector<TaskCue>& TaskCues() { return _taskCues; }

    TaskCue* GetTask(int32_t id);
    bool IsContainTaskCuesId(int32_t id) { return GetTask(id) != nullptr; }
    void AddCompletedId(int32_t id) { _completedIds->push_back(id); }
    // Counts one report for every hint of that kind, claimed or not yet current. A dungeon hint's
    // progress only ever rises to the position of the passed difficulty.
    void RecoreTaskCuesProcess(cfg::Tasks::TaskConType type, int32_t process,
                               const std::optional<cfg::ConnectId>& connectId, bool isJudgeMaxNum);
    // The 1-based position of difficulty `childId` among the rows of `dungeonId`; 0 when absent.
    int32_t CalPassDungeonDifficultProcess(int32_t dungeonId, int32_t childId);
    void SaveData();

protected:
    void OnInit() override;

private:
    std::shared_ptr<TaskFingerCueModelData> _ownData = std::make_shared<TaskFingerCueModelData>();
    TaskFingerCueModelData* _taskFingerCueModelData = _ownData.get();
    std::vector<int32_t>* _completedIds = &_ownData->CompletedIds;
    std::vector<TaskCue> _taskCues;
    std::unordered_map<int32_t, std::vector<const cfg::DungeonDifficultCfg*>> dungeonCfgsDic;
};

} // namespace Game::Runtime
