/*
 * Runs one task hint at a time, from choosing it to paying its reward. Progress events go to the
 * model, which counts them for every hint of that kind, while a check on each late update waits
 * for an idle stretch on the main view and then opens the finger overlay. Clicking the hint opens
 * the overlay too, or claims the reward once the target is met. A claim must clear the current
 * hint before the next can be chosen. The flags for showing, ready and timer reset tie the check,
 * the overlay and the reward popup together.
 */
#include "game/features/home/TaskFingerCueSystem.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/tables/chapters/ChapterTables.h"
#include "config/tables/events/EventTables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "framework/update/UpdateManager.h"
#include "game/common/CommonEvents.h"
#include "game/common/ItemHelper.h"
#include "game/features/activities/sevenday/SevenDayCelebrationModel.h"
#include "game/features/home/HomeGuideTerms.h"
#include "game/features/home/TaskFingerCueModel.h"
#include "game/features/home/TaskModel.h"
#include "game/features/home/views/UITaskFingerCueView.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/stages/ChapterModle.h"

namespace Game::Runtime {

using cfg::Tasks::TaskConType;
using cfg::Tasks::TaskType;
using Lumo::Manager::UpdateManager;

// The event registrations and the update listener refer to this object, so both must go before it
// does. UpdateManager is not asked for once the application is quitting.
TaskFingerCueSystem::~TaskFingerCueSystem() {
    for (auto& r : _registrations)
        if (r) r->Unregister();
    if (_checking && !UpdateManager::IsApplicationQuit())
        if (auto* update = UpdateManager::Instance()) update->RemoveLateUpdateListener(_check);
}

void TaskFingerCueSystem::OnInit() {
    _model = GetModel<TaskFingerCueModel>();
    _taskModel = GetModel<TaskModel>();
    _chapterModle = GetModel<ChapterModle>();
    _combatPrepareModle = GetModel<CombatPrepareModle>();
    _guideSystem = HomeGuideInstance();
    if (!_model) {
        Engine::Log::Error("TaskFingerCueSystem: the task hint model is missing; no hints run");
        return;
    }
    if (const cfg::Tables* t = ConfigManager::Tables(); t && t->TaskFingerCue)
        _taskFingerCueCfgs = t->TaskFingerCue->DataList();
    _isNeedResetTime = true;
    // The hint is chosen before anything is registered, so when all are claimed the system stops
    // here with no listeners and no check per frame.
    SetCurShowTaskFingerCueCfg();
    if (_isAllTaskCueComplete) {
        Engine::Log::Info("task hints: every hint is claimed; the hints stay off");
        return;
    }
    if (const cfg::Tables* t = ConfigManager::Tables(); t && t->MainViewLockBtn)
        _mainViewLockBtnCfg = t->MainViewLockBtn->GetOrDefault(_taskCueUnlockId);
    SetIsUnlock();
    // Progress reports come over the global event bus, while the ad and chapter events below come
    // through the architecture's own. Reports are counted even while the hints are still locked.
    _registrations.push_back(Lumo::Event::TypeEventSystem::Global().Register<RecordTaskProgressEvent>(
        Lumo::Action<const RecordTaskProgressEvent&>(this, &TaskFingerCueSystem::OnRecord)));
    _registrations.push_back(RegisterEvent<SuccessWatchAdEvent>(
        Lumo::Action<const SuccessWatchAdEvent&>([this](const SuccessWatchAdEvent&) {
            RecordTaskProgress(TaskConType::WatchAd, 1, std::nullopt, false);
        })));
    _registrations.push_back(RegisterEvent<ChapterMaxChangeEvent>(
        Lumo::Action<const ChapterMaxChangeEvent&>([this](const ChapterMaxChangeEvent&) { SetIsUnlock(); })));
    _check = Lumo::Action<>(this, &TaskFingerCueSystem::ConditionCheck);
    if (auto* update = UpdateManager::Instance()) {
        update->AddLateUpdateListener(_check);
        _checking = true;
    }
    _lastTime = Engine::Time::GameTime();
}

void TaskFingerCueSystem::OnRecord(const RecordTaskProgressEvent& e) {
    RecordTaskProgress(static_cast<TaskConType>(e.ConType), e.Value, e.ConnectTargetId, e.IsJudgeMaxNum);
}

void TaskFingerCueSystem::RecordTaskProgress(TaskConType type, int32_t value,
                                             const std::optional<cfg::ConnectId>& targetId,
                                             bool isJudgeMaxNum) {
    if (_model) _model->RecoreTaskCuesProcess(type, value, targetId, isJudgeMaxNum);
}

// Picks the first row in table order that is not claimed: with rows 1, 2, 3 and claimed ids {1},
// it is 2. A hint already set is kept, so callers clear it first to move on. An empty table also
// counts as all complete.
void TaskFingerCueSystem::SetCurShowTaskFingerCueCfg() {
    if (_curShowTaskFingerCueCfg || !_model) return;
    const std::vector<int32_t>& done = _model->CompletedIds();
    for (const cfg::TaskFingerCueCfg* row : _taskFingerCueCfgs) {
        if (std::find(done.begin(), done.end(), row->Id) != done.end()) continue;
        _curShowTaskFingerCueCfg = row;
        TaskCue* cue = _model->GetTask(row->Id);
        // The starting progress is settled once per hint, and the saved IsRecover keeps a later
        // start from overwriting what was counted since. Rows marked IsProcessNeedRecalculate
        // begin at 0; the others take over progress already made elsewhere.
        if (cue && !cue->IsRecover) {
            if (!row->IsProcessNeedRecalculate) {
                RevoverTaskCuesProcess(*row);
            } else {
                cue->Precess = 0;
                cue->IsRecover = true;
                _model->SaveData();
            }
        }
        return;
    }
    _isAllTaskCueComplete = true;
}

// Looks for a counter with the same condition and copies its progress into the cue. If a main-line
// task stands at 4, the celebration at 7 and a daily task at 2, the cue gets 4; without the
// main-line task it gets 7, and 2 only when neither exists.
void TaskFingerCueSystem::RevoverTaskCuesProcess(const cfg::TaskFingerCueCfg& row) {
    std::optional<int32_t> progress;
    const Model::Task* daily = nullptr;
    if (_taskModel) {
        for (const auto& [id, task] : _taskModel->Tasks()) {
            if (!task->Cfg || task->Cfg->TaskCondition != row.TaskCondition) continue;
            if (task->Cfg->Type == TaskType::Daily) {
                // A daily match is only remembered, and the search goes on, since a task of
                // another type takes precedence.
                daily = task.get();
                continue;
            }
            // Difficulties are counted per dungeon, so a task for a different dungeon must not
            // supply the progress.
            if (row.TaskCondition == TaskConType::PassDungeonDifficult) {
                const auto& stages = task->Cfg->TargetValueAndReward;
                if (stages.empty() || !stages.front().TargetId || !row.ConnectId ||
                    stages.front().TargetId->ParentId != row.ConnectId->ParentId)
                    continue;
            }
            progress = task->Base.Progress;
            break;
        }
    }
    // The celebration's counters come between the main-line and the daily ones.
    if (!progress)
        if (const auto* celebration = GetModel<SevenDayCelebrationModel>())
            for (const auto& [id, task] : celebration->Tasks())
                if (task.Cfg && task.Cfg->TaskCondition == row.TaskCondition) {
                    progress = task.Base.Progress;
                    break;
                }
    if (!progress && daily) progress = daily->Base.Progress;
    if (!progress) return; // tried again at the next start
    TaskCue* cue = _model->GetTask(row.Id);
    if (!cue) return;
    cue->Precess = *progress;
    cue->IsRecover = true;
    _model->SaveData();
}

// Stays locked without the lock row or the chapter model. With UnlockYear 3, a highest chapter of
// 2 is locked and 3 unlocks.
void TaskFingerCueSystem::SetIsUnlock() {
    _isUnlock = _mainViewLockBtnCfg && _chapterModle &&
                _chapterModle->HighestChapter() >= _mainViewLockBtnCfg->UnlockYear;
}

bool TaskFingerCueSystem::FocusView(const char* viewName) {
    auto* ui = Lumo::UI::UIManager::Instance();
    const Lumo::UI::UIView* top = ui ? ui->GetTopView() : nullptr;
    return top && top->Name == viewName;
}

void TaskFingerCueSystem::ConditionCheck() {
    // Read before any early return, so the press state follows the pointer in every frame;
    // otherwise a press made while the hints were held back could be reported later as new.
    const bool pressed = _press.Read();
    if (IsHomeGuideShowing(_guideSystem) || _isAllTaskCueComplete || _isFingerCueShowing || !_isUnlock)
        return;
    if (!FocusView(kMainViewName)) {
        // Time spent on other views must not count as idle, so the wait starts over on return to
        // the main view.
        _isNeedResetTime = true;
        return;
    }
    // An unfinished chapter hint stays quiet while the preparation model reports elite mode; once
    // its target is reached, it no longer holds the check back.
    const cfg::TaskFingerCueCfg* cur = _curShowTaskFingerCueCfg;
    if (cur && cur->TaskCondition == TaskConType::PassChapter && _combatPrepareModle &&
        _combatPrepareModle->IsElite() && !IsFinishCurTask())
        return;
    // Waiting and opening take separate frames: the wait only raises isCanStartFingerCue, and a
    // later check that passes the conditions above opens the overlay. A press during the wait
    // restarts it.
    if (!isCanStartFingerCue) {
        if (pressed) _lastTime = Engine::Time::GameTime();
        StartFingerCueCheck(true);
    } else if (cur && cur->Id > 0) {
        OpenTaskFingerCueView(true);
    }
}

void TaskFingerCueSystem::StartFingerCueCheck(bool) {
    const double now = Engine::Time::GameTime();
    if (_isNeedResetTime) {
        _isNeedResetTime = false;
        _lastTime = now;
    }
    if (now - _lastTime > kIdleSeconds) {
        isCanStartFingerCue = true;
        _lastTime = now;
    }
}

// With no hint, model or cue there is nothing left to do, so the answer is true. Otherwise
// reaching the target is enough: 3 of 3 is finished.
bool TaskFingerCueSystem::IsFinishCurTask() const {
    if (!_curShowTaskFingerCueCfg || !_model) return true;
    TaskCue* cue = _model->GetTask(_curShowTaskFingerCueCfg->Id);
    return !cue || cue->Precess >= _curShowTaskFingerCueCfg->TaskTarget;
}

int32_t TaskFingerCueSystem::GetCurTaskProcess() const {
    if (!_curShowTaskFingerCueCfg || !_model) return 0;
    TaskCue* cue = _model->GetTask(_curShowTaskFingerCueCfg->Id);
    return cue ? cue->Precess : 0;
}

void TaskFingerCueSystem::OpenTaskFingerCueView(bool isAutoFingerCue) {
    // Raised before the view opens, so the check cannot open a second one in the meantime.
    // SetInterruptValue and RewardCloseAct lower it again.
    _isFingerCueShowing = true;
    isCanStartFingerCue = false;
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui || !Lumo::UI::UIViewRegistry::Find(typeid(UITaskFingerCueView))) {
        Engine::Log::Warning("task hints: UITaskFingerCueView is not part of this build; no finger shows");
        // No overlay will appear to end the showing state, so it is undone here; without this the
        // check would stay blocked.
        SetInterruptValue();
        return;
    }
    auto param = std::make_shared<UITaskFingerCueViewParam>();
    param->TaskFingerCueCfg = _curShowTaskFingerCueCfg;
    param->IsAutoFingerCue = isAutoFingerCue;
    Engine::Log::Info(std::string("task hints: UITaskFingerCueView opens for hint ") +
                      std::to_string(_curShowTaskFingerCueCfg ? _curShowTaskFingerCueCfg->Id : 0) +
                      (isAutoFingerCue ? " after the idle wait" : " from the strip"));
    ui->OpenView<UITaskFingerCueView>(param).Forget();
}

// The id only has to be positive; the overlay opens for the current hint, whichever id is passed.
void TaskFingerCueSystem::StartFingerCue(int32_t cueId) {
    if (cueId > 0) OpenTaskFingerCueView(true);
}

void TaskFingerCueSystem::SetInterruptValue() {
    _isFingerCueShowing = false;
    isCanStartFingerCue = false;
    _isNeedResetTime = true;
}

// An id below 1 or one already claimed changes nothing, so no id is listed twice. Clearing the
// current hint lets SetCurShowTaskFingerCueCfg choose the next. Saving is left to the caller.
void TaskFingerCueSystem::AddCompletedGroupId(int32_t cueId) {
    if (cueId < 1 || !_model) return;
    const std::vector<int32_t>& done = _model->CompletedIds();
    if (std::find(done.begin(), done.end(), cueId) != done.end()) return;
    _model->AddCompletedId(cueId);
    _curShowTaskFingerCueCfg = nullptr;
}

void TaskFingerCueSystem::ShowRewardTips() {
    if (!_curShowTaskFingerCueCfg) return;
    const ItemCfg* item = ItemHelper::GetItemCfg(_curShowTaskFingerCueCfg->Reward.Id);
    if (item) ItemHelper::ShowItem(item, 1);
}

void TaskFingerCueSystem::OnClickTaskFingerCueBtn() {
    if (IsHomeGuideShowing(_guideSystem) || !_curShowTaskFingerCueCfg || !_model) return;
    if (!IsFinishCurTask()) {
        if (!_isFingerCueShowing) OpenTaskFingerCueView(false);
        return;
    }
    // Taken as a reference to the table row, because AddCompletedGroupId clears the member pointer
    // further down.
    const cfg::TaskFingerCueCfg& cur = *_curShowTaskFingerCueCfg;
    std::vector<ItemExtend> list;
    ItemHelper::AddItem(cur.Reward.Id, cur.Reward.Num, &list, true);
    Engine::Log::Info("task hints: hint " + std::to_string(cur.Id) + " claimed");
    auto* ui = Lumo::UI::UIManager::Instance();
    const bool popup = ui && Lumo::UI::UIViewRegistry::Find(typeid(RewardItemView));
    if (popup) {
        auto param = std::make_shared<RewardItemViewParam>();
        param->Rewards = list;
        param->CloseAction = [this] { RewardCloseAct(); };
        ui->OpenView<RewardItemView>(param).Forget();
    }
    // The order matters: the claimed id must be listed before the next hint is chosen, or the same
    // row would be picked again. Saving comes last, so the record holds both the claim and the
    // next hint's starting progress.
    AddCompletedGroupId(cur.Id);
    SetCurShowTaskFingerCueCfg();
    _model->SaveData();
    SendEvent(CloseaskFingerCueViewEvent{});
    // With a popup its CloseAction does this step, so the strip's redraw for this claim waits
    // until the popup closes; without one it must happen here.
    if (!popup) RewardCloseAct();
}

void TaskFingerCueSystem::RewardCloseAct() {
    _isNeedResetTime = true;
    _isFingerCueShowing = false;
    SendEvent(RefreshShowGuideTaskInfoEvent{});
}

} // namespace Game::Runtime
