/*
 * Feeds the task model from three sources: progress events on the global bus, watched-ad events,
 * and a frame poll that checks for a new day. ReceiveReward pays one stage, advances the task,
 * then sorts, saves and tells the views. The listeners hold this object, so the destructor has to
 * take them back.
 */
#include "game/features/home/TaskSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/update/UpdateManager.h"
#include "game/common/CommonEvents.h"
#include "game/common/ItemHelper.h"
#include "game/features/home/TaskEvents.h"

namespace Game::Runtime {

using cfg::Tasks::TaskConType;

void ReceiveRewardCommand::OnExecute() {
    if (auto* tasks = GetSystem<TaskSystem>()) tasks->ReceiveReward(Id);
}

void NewDayCommand::OnExecute() {
    if (auto* tasks = GetModel<TaskModel>()) tasks->NewDay();
}

// _poll is a member so that the same action can be handed back here. Once the application is
// quitting, the update manager is left alone.
TaskSystem::~TaskSystem() {
    for (auto& r : _registrations)
        if (r) r->Unregister();
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->RemoveUpdateListener(_poll);
}

// Nothing is registered without a model, which is why the callbacks registered below use _model
// unchecked.
void TaskSystem::OnInit() {
    _model = GetModel<TaskModel>();
    if (!_model) {
        Engine::Log::Error("TaskSystem: the task model is missing; tasks count nothing");
        return;
    }
    _registrations.push_back(Lumo::Event::TypeEventSystem::Global().Register<RecordTaskProgressEvent>(
        Lumo::Action<const RecordTaskProgressEvent&>(this, &TaskSystem::OnRecord)));
    _registrations.push_back(RegisterEvent<SuccessWatchAdEvent>(
        Lumo::Action<const SuccessWatchAdEvent&>([this](const SuccessWatchAdEvent&) {
            _model->RecordTaskProgress(TaskConType::WatchAd, 1, std::nullopt, true, false);
        })));
    _lastRefreshTime = Engine::Time::GameTime();
    _poll = Lumo::Action<>(this, &TaskSystem::IsSameDay);
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(_poll);
}

void TaskSystem::OnRecord(const RecordTaskProgressEvent& e) {
    _model->RecordTaskProgress(static_cast<TaskConType>(e.ConType), e.Value, e.ConnectTargetId, e.IsSaveData,
                               e.IsJudgeMaxNum);
}

void TaskSystem::IsSameDay() {
    const double now = Engine::Time::GameTime();
    // Exactly 5 s is not enough: after a check at 100.0, the frame at 105.0 returns and one at
    // 105.1 checks. Restarting from now gives a single check after a long frame.
    if (now - _lastRefreshTime <= kDayCheckSeconds) return;
    _lastRefreshTime = now;
    _model->NewDay();
}

std::vector<Model::Task*> TaskSystem::GetTaskByType(cfg::Tasks::TaskType type) const {
    return _model ? _model->GetTaskByType(type) : std::vector<Model::Task*>{};
}

void TaskSystem::ReceiveReward(int32_t id) {
    Model::Task* task = _model ? _model->GetTaskById(id) : nullptr;
    // Nothing to claim for an unknown task, one whose row is gone, or one already finished.
    if (!task || !task->Cfg || task->Base.IsFinish) return;
    const cfg::Tasks::TargetAndReward* stage = task->CurrentStage();
    if (!stage || task->Base.Progress < stage->TargetValue) return;
    // Passed to AddItem with the payout and then on to the reward view's event.
    std::vector<ItemExtend> list;
    ItemHelper::AddItem(stage->Reward.Id, stage->Reward.Num, &list, true);
    ++task->Base.DegreeCompletion;
    // With two stages, the first claim gives 1 and the task stays open; the second gives 2 and
    // finishes it.
    if (static_cast<size_t>(task->Base.DegreeCompletion) == task->Cfg->TargetValueAndReward.size()) {
        task->Base.IsFinish = true;
        task->Base.IsReceiveAllReward = true;
    }
    SendEvent(DailyTaskProgressChangeEvent{});
    SendEvent(MainLineTaskProgressChangeEvent{});
    // The claim changes the task's sort key, and the save stores the tasks in map order, so
    // sorting comes first.
    _model->Sort();
    _model->SaveData();
    SendEvent(OpenTaskRewardViewEvent{list});
    SendEvent(RefreshTaskEvent{});
}

} // namespace Game::Runtime
