#pragma once
// The tasks' rules: every progress report of the game goes to the task model, a rewarded ad
// watched to the end counts for the ad tasks, the local day is checked every 5 s of game time,
// and a claim pays out one stage of a task.
#include <cstdint>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "framework/events/TypeEventSystem.h"
#include "game/features/home/TaskModel.h"

namespace Game::Runtime {

struct RecordTaskProgressEvent;

class TaskSystem : public Lumo::Architecture::AbstractSystem {
public:
    static constexpr double kDayCheckSeconds = 5.0;

    ~TaskSystem() override;

    std::vector<Model::Task*> GetTaskByType(cfg::Tasks::TaskType type) const;
    // Claims the current stage of the task when its target is met; nothing for an unknown,
    // rowless or finished task.
    void ReceiveReward(int32_t id);
    // Each frame: the daily reset check once more than 5 s of game time have passed.
    void IsSameDay();

protected:
    void OnInit() override;

private:
    void OnRecord(const RecordTaskProgressEvent& e);

    TaskModel* _model = nullptr;
    double _lastRefreshTime = 0;
    Lumo::Action<> _poll;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
};

} // namespace Game::Runtime
