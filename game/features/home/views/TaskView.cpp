/*
 * Draws the task screen's rows and wires its tabs, events and list. Tab changes, task events and
 * opening the screen all end in RefreshTask, which asks TaskSystem for the tasks of one type and
 * gives them to the list adapter; the adapter then fills each row through UpdateTaskStatus. A row
 * keeps the task and the reward item it last drew, and its two buttons act on those. A claim only
 * sends a command: nothing in the row changes until a refresh event redraws the list. The view's
 * current tab lives in _taskType, which the event handlers read when they fire.
 */
#include "game/features/home/views/TaskView.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/items/ItemTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/tasks/TaskTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/Log.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/home/TaskEvents.h"
#include "game/features/home/TaskModel.h"
#include "game/features/home/TaskSystem.h"
#include "game/features/shop/views/RewardItemView.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;

// Null when there is no architecture yet or any more, so callers must check it before use.
TaskSystem* Rules() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<TaskSystem>() : nullptr;
}

} // namespace

// Runs once per row, from its first UpdateTaskStatus. The flag is what keeps a reused row from
// looking up its parts and binding its buttons again on every redraw.
void TaskItem::CollectViews() {
    collected_ = true;
    Engine::SceneObject* root = GetSceneObject();
    RewardBg = ViewKit::Child<Engine::Image>(root, "CommonItemRewardView/Views");
    RewardIcon = ViewKit::Child<Engine::Image>(root, "CommonItemRewardView/Views/Icon");
    RewardNum = ViewKit::Child<Engine::Text>(root, "CommonItemRewardView/Views/Num");
    Des = ViewKit::Child<Engine::Text>(root, "Desc");
    Progress = ViewKit::Child<Engine::Image>(root, "ProgressBar/Progress");
    // The bar and its icon are one image: UpdateTaskStatus sets its fill through Progress and
    // swaps its sprite through ProgressIcon.
    ProgressIcon = Progress;
    TargetValue = ViewKit::Child<Engine::Text>(root, "ProgressBar/Num");
    ReceiveRewardBtnIcon = ViewKit::Child<Engine::Image>(root, "RewardStatus/GetRewardBtn");
    ReceiveRewardBtn = ViewKit::Child<Engine::Button>(root, "RewardStatus/GetRewardBtn");
    Check = ViewKit::Child(root, "RewardStatus/Check");
    // Same object as RewardBg, so the whole reward frame is the tap area for the item tips.
    ShowTipsBtn = ViewKit::Child<Engine::Button>(root, "CommonItemRewardView/Views");
    // The row stays alive while the list reuses it: its buttons call back through a handle.
    Engine::Ref<TaskItem> self(this);
    ViewKit::Bind(ReceiveRewardBtn.Get(), [self] {
        if (!self.IsNull()) self->OnReceiveReward();
    });
    ViewKit::Bind(ShowTipsBtn.Get(), [self] {
        if (!self.IsNull()) self->OnShowTips();
    });
}

// Fills the row for one task; called again with another task whenever the list reuses the row. Cfg
// is cleared before the early return, so a row given no usable task cannot show tips for the
// reward it held before. The check for an empty stage list also keeps size() - 1 below from
// wrapping around.
void TaskItem::UpdateTaskStatus(Game::Runtime::Model::Task* task) {
    if (!collected_) CollectViews();
    Model = task;
    Cfg = nullptr;
    if (!task || !task->Cfg || task->Cfg->TargetValueAndReward.empty()) return;
    const auto& stages = task->Cfg->TargetValueAndReward;
    // Picks the stage to show, kept inside the list. With three stages, a DegreeCompletion of 1
    // gives index 1, 3 is cut to 2, and -1 is raised to 0 before the cast, which would otherwise
    // turn it into a huge index. A finished task shows index 2 whatever its degree.
    const size_t index =
        task->Base.IsFinish ? stages.size() - 1
                            : std::min(static_cast<size_t>(std::max<int16_t>(task->Base.DegreeCompletion, 0)),
                                       stages.size() - 1);
    const cfg::Tasks::TargetAndReward& stage = stages[index];
    Cfg = ItemHelper::GetItemCfg(stage.Reward.Id);
    // An unknown reward id leaves the previous sprites in place; the texts and the progress are
    // still updated.
    if (Cfg) {
        if (const cfg::RankToResCfg* rank = ViewKit::RankRes(Cfg->Quality))
            StaticHelper::SetImageSpriteByRes(RewardBg.Get(), "Icon", rank->CubeBgKye);
        StaticHelper::SetImageSpriteByRes(RewardIcon.Get(), Cfg->AltasName, Cfg->Icon);
    }
    ViewKit::SetText(RewardNum, std::to_string(stage.Reward.Num));
    ViewKit::SetText(Des, ViewKit::ReplaceAll(task->Cfg->Desc, "{}", std::to_string(stage.TargetValue)));
    const int32_t progress = task->Base.Progress;
    const int32_t target = stage.TargetValue;
    // A target of 0 is met at once.
    const float fill = target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 1.0f;
    // Only the bar is clamped, the label is not: progress 15 of 10 gives a fill of 1.5, drawn as
    // 1.0, beside the text "15/10".
    if (Engine::Image* bar = Progress.Get()) bar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    // Compares the raw numbers rather than the fill, so rounding cannot decide whether a stage can
    // be claimed. Progress 0 of target 0 counts as reached, in line with the full bar.
    const bool reached = progress >= target;
    StaticHelper::SetImageSpriteByRes(ProgressIcon.Get(), "Icon",
                                      reached ? "ProgressBar_4_4" : "ProgressBar_4_5");
    StaticHelper::SetImageSpriteByRes(ReceiveRewardBtnIcon.Get(), "Icon",
                                      reached ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");
    if (Engine::Button* claim = ReceiveRewardBtn.Get()) claim->SetInteractable(reached);
    ViewKit::SetText(TargetValue, std::to_string(progress) + "/" + std::to_string(target));
    // The button and the check mark exclude each other. Until everything is taken the button stays
    // visible, and only its sprite and its interactable state tell whether the stage is reached.
    const bool all = task->Base.IsReceiveAllReward;
    ViewKit::SetActive(ReceiveRewardBtn, !all);
    ViewKit::SetActive(Check, all);
}

// Model is read at the time of the press, so a reused row claims for the task it shows now, not
// the one it was first bound with. The command carries only the task's id, not the stage.
void TaskItem::OnReceiveReward() {
    auto* a = ViewKit::Architecture();
    if (!a || !Model) return;
    ReceiveRewardCommand command;
    command.Id = Model->Base.Id;
    a->SendCommand(command);
}

// Cfg is null when the row has no usable task or its reward item is unknown; the press then does
// nothing.
void TaskItem::OnShowTips() {
    if (Cfg) ItemHelper::ShowItem(Cfg, 1);
}

// Collects the toggles in child order and skips children without a Toggle. The index therefore
// counts toggles, not children: toggle, plain image, toggle gives indexes 0 and 1.
// OnChangeTaskType uses that index as the task type, so reordering the tabs in the scene changes
// what they show.
std::vector<Engine::Toggle*> TaskViewController::Toggles() const {
    std::vector<Engine::Toggle*> out;
    if (!ToggleGroup) return out;
    for (int i = 0; i < ToggleGroup->ChildCount(); ++i)
        if (auto* t = ToggleGroup->GetChild(i)->GetSceneObject()->GetComponent<Engine::Toggle>())
            out.push_back(t);
    return out;
}

void TaskView::OnCreate() {
    UIViewOf::OnCreate();
    // The listeners hold the view weakly: they do not keep it alive, and they do nothing once it
    // is gone.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<TaskView>(weak.lock()); };
    for (Engine::Toggle* toggle : _controller->Toggles()) {
        // Clears what the toggle already carries, so that one change calls OnChangeTaskType once.
        toggle->onValueChanged.RemoveAllListeners();
        // The new value is ignored because OnChangeTaskType looks up for itself which toggle is
        // on.
        toggle->onValueChanged.AddListener(Engine::Action<bool>([self](bool) {
            if (auto v = self()) v->OnChangeTaskType();
        }));
    }
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    Engine::SceneObject* owner = _controller->GetSceneObject();
    ViewKit::Listen<OpenTaskRewardViewEvent>(
        owner, [](const OpenTaskRewardViewEvent& e) { RewardItemView::Open(e.Reward); });
    ViewKit::Listen<RefreshTaskEvent>(owner, [self](const RefreshTaskEvent&) {
        if (auto v = self()) v->RefreshTask(v->_taskType);
    });
    ViewKit::Listen<TaskTimeChangeEvent>(owner, [self](const TaskTimeChangeEvent&) {
        if (auto v = self()) v->RefreshTask(v->_taskType);
    });
    const Engine::Ref<const Engine::Component> labels(_controller);
    LanguageManager::SafeSetText(labels, "Title", ViewKit::Text(CodeI18NCfg::Task_Index));
    LanguageManager::SafeSetText(labels, "ToggleGroup/DailyTask/Title",
                                 ViewKit::Text(CodeI18NCfg::TaskDayDes_Index));
    LanguageManager::SafeSetText(labels, "ToggleGroup/MainLineTask/Title",
                                 ViewKit::Text(CodeI18NCfg::TaskMainDed_Index));
}

void TaskView::OnShow() {
    UIViewOf::OnShow();
    // A screen opened after midnight shows the new day's tasks.
    if (auto* a = ViewKit::Architecture()) a->SendCommand<NewDayCommand>();
    // _taskType is not reset on showing, so the screen opens on the tab last chosen. The refresh
    // comes after the command so that it reads the tasks as the command left them.
    RefreshTask(_taskType);
}

// The first toggle that is on wins. If none is on, the tab and its list stay as they are.
void TaskView::OnChangeTaskType() {
    const auto toggles = _controller->Toggles();
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (!toggles[i]->IsOn()) continue;
        _taskType = static_cast<int32_t>(i);
        RefreshTask(_taskType);
        return;
    }
}

// Redraws the list for the given type without storing it: a caller that switches tabs sets
// _taskType itself, since later events redraw that one. Without a task system or an adapter the
// list is left alone.
void TaskView::RefreshTask(int32_t type) {
    TaskSystem* rules = Rules();
    if (!rules || !_controller->TaskListAdapter) return;
    _controller->TaskListAdapter->SetItems(rules->GetTaskByType(static_cast<cfg::Tasks::TaskType>(type)));
}

} // namespace Game::Runtime
