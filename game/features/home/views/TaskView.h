#pragma once
// The task screen: a tab each for the daily and the main-line tasks, over one recycling list in
// the task model's order. A row shows the stage to claim (its description, reward, progress bar
// and claim button), or the last stage and a check mark once every stage is taken. A claim goes
// to the task rules, whose events open the rewards popup and redraw the list.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ShowAdapter.h"

namespace cfg::Items {
struct ItemCfg;
}

namespace Game::Runtime {

namespace Model {
struct Task;
}

// One row, on the list's row template; its parts are found by path under the row.
class TaskItem final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "TaskItem"; }
    template <class V> void Fields(V&) {}

    Engine::Ref<Engine::Image> RewardBg, RewardIcon, Progress, ProgressIcon, ReceiveRewardBtnIcon;
    Engine::Ref<Engine::Text> RewardNum, Des, TargetValue;
    Engine::Ref<Engine::Button> ReceiveRewardBtn, ShowTipsBtn;
    Engine::Ref<Engine::SceneObject> Check;
    // The task shown, and the item row of its reward.
    Game::Runtime::Model::Task* Model = nullptr;
    const cfg::Items::ItemCfg* Cfg = nullptr;

    void UpdateTaskStatus(Game::Runtime::Model::Task* task);

private:
    void CollectViews();
    void OnReceiveReward();
    void OnShowTips();
    bool collected_ = false;
};

class TaskListAdapter final : public ShowAdapter<Model::Task*, TaskItem, Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "TaskListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void Draw(TaskItem& show, Model::Task* const& item, int) override { show.UpdateTaskStatus(item); }
};

class TaskViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "TaskViewController";
    const char* TypeName() const override { return ClassName; }
    // Its children are the tabs' toggles: the index of a toggle is the task type it shows.
    Engine::Ref<Engine::Transform> ToggleGroup;
    Engine::Ref<::Game::Runtime::TaskListAdapter> TaskListAdapter;
    Engine::Ref<Engine::Button> BackBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ToggleGroup", ToggleGroup);
        v.Ref("TaskListAdapter", TaskListAdapter);
        v.Ref("BackBtn", BackBtn);
    }
    std::vector<Engine::Toggle*> Toggles() const;
};

class TaskView final : public Lumo::UI::UIViewOf<TaskViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"TaskView"};

    // The tab shown, as a task type (daily 0, main-line 1).
    int32_t TaskType() const { return _taskType; }
    void RefreshTask(int32_t type);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void OnChangeTaskType();

    int32_t _taskType = 0;
};

} // namespace Game::Runtime
