#pragma once
// One task condition's progress, sent on the global bus where the tasks count it.
#include <cstdint>

#include "config/tables/tasks/TaskTables.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"

namespace Game::Runtime {

inline void SendTask(cfg::Tasks::TaskConType type, int32_t value, bool isJudgeMaxNum, bool isSaveData) {
    RecordTaskProgressEvent e;
    e.ConType = static_cast<int32_t>(type);
    e.Value = value;
    e.IsJudgeMaxNum = isJudgeMaxNum;
    e.IsSaveData = isSaveData;
    Lumo::Event::TypeEventSystem::Global().Send(e);
}

} // namespace Game::Runtime
