#pragma once
// The saved task hints ("Game.Runtime.Model.TaskFingerCueModel.TaskFingerCueModelData"): the ids
// of the claimed hints in claim order, and every hint's progress with whether its starting
// progress was settled when it became current.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Game::Runtime {

struct TaskCue {
    int32_t Id = 0;      // a TaskFingerCue row id
    int32_t Precess = 0; // progress
    bool IsRecover = false;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Precess", Precess);
        v("IsRecover", IsRecover);
    }
};

struct TaskFingerCueModelData {
    static constexpr std::string_view StorageType =
        "Game.Runtime.Model.TaskFingerCueModel.TaskFingerCueModelData";

    std::vector<int32_t> CompletedIds;
    std::vector<TaskCue> TaskCues;

    template <class V> void Fields(V& v) {
        v("CompletedIds", CompletedIds);
        v("TaskCues", TaskCues);
    }
};

} // namespace Game::Runtime
