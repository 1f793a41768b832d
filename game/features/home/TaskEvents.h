#pragma once
// The tasks' events on the architecture bus, and the commands of the task view.
#include <cstdint>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

// A task's progress or stage changed; the red dots of both kinds listen.
struct DailyTaskProgressChangeEvent {};
struct MainLineTaskProgressChangeEvent {};
// The daily reset ran.
struct TaskTimeChangeEvent {};
// A stage was claimed: what it granted, for the rewards popup.
struct OpenTaskRewardViewEvent {
    std::vector<ItemExtend> Reward;
};
// A claim changed the task list.
struct RefreshTaskEvent {};

class ReceiveRewardCommand final : public Lumo::Architecture::AbstractCommand {
public:
    int32_t Id = 0;

protected:
    void OnExecute() override;
};

class NewDayCommand final : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override;
};

} // namespace Game::Runtime
