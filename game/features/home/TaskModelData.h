#pragma once
// The saved tasks ("Game.Runtime.Model.TaskModelData"): each task's state under its id, in display
// order, and the local date-time of the last daily reset. The zero date-time (year 1) marks a save
// that never ran a reset, whose tasks are not read.
#include <cstdint>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>

namespace Game::Runtime {

// The saved state of one task; the seven-day celebration keeps its tasks in the same form.
struct TaskBase {
    int32_t Id = 0;
    int16_t DegreeCompletion = 0; // stage rewards already taken
    bool IsFinish = false;
    bool IsReceiveAllReward = false;
    int32_t Progress = 0;

    TaskBase() = default;
    explicit TaskBase(int32_t id) : Id(id) {}

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("DegreeCompletion", DegreeCompletion);
        v("IsFinish", IsFinish);
        v("IsReceiveAllReward", IsReceiveAllReward);
        v("Progress", Progress);
    }
};

struct TaskModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.TaskModelData";
    // The zero date-time as the archive writes it.
    static constexpr std::string_view kNeverReset = "0001-01-01T00:00:00.0000000";

    tsl::ordered_map<int32_t, TaskBase> _tasks;
    std::string _lastLoginTime{kNeverReset};

    template <class V> void Fields(V& v) {
        v("_tasks", _tasks);
        v("_lastLoginTime", _lastLoginTime);
    }
};

} // namespace Game::Runtime
