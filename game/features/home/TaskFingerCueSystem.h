#pragma once
// The chain of task hints: the current hint (the first unclaimed row), its starting progress taken
// over from the tasks once, the claim from the home screen's strip, and the idle timer that opens
// the finger overlay after 5 s of game time without a press while the home screen is on top.
#include <cstdint>
#include <optional>
#include <vector>

#include "config/records/Rewards.h"
#include "config/tables/tasks/TaskTables.h"
#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "framework/events/IUnregister.h"
#include "game/features/home/PrimaryPress.h"

namespace cfg::Chapter {
struct MainViewLockBtnCfg;
}
namespace Lumo::Game::UI {
class GuideSystem;
}

namespace Game::Runtime {

class TaskFingerCueModel;
class TaskModel;
class ChapterModle;
class CombatPrepareModle;
struct RecordTaskProgressEvent;

class TaskFingerCueSystem : public Lumo::Architecture::AbstractSystem {
public:
    static constexpr double kIdleSeconds = 5.0;
    static constexpr const char* kMainViewName = "MainView";

    ~TaskFingerCueSystem() override;

    const cfg::TaskFingerCueCfg* GetCurShowTaskFingerCueCfg() const { return _curShowTaskFingerCueCfg; }
    void SetCurShowTaskFingerCueCfg();
    void SetIsUnlock();
    bool IsUnlock() const { return _isUnlock; }
    // After every frame: the idle timer and the automatic overlay.
    void ConditionCheck();
    // Whether the view on top is named `viewName`.
    static bool FocusView(const char* viewName);
    void StartFingerCueCheck(bool isMainView);
    bool IsFinishCurTask() const;
    int32_t GetCurTaskProcess() const;
    void OpenTaskFingerCueView(bool isAutoFingerCue);
    void StartFingerCue(int32_t cueId);
    bool IsNotFinishAllTaskFingerCue() const { return !_isAllTaskCueComplete; }
    bool IsFingerCueShowing() const { return _isFingerCueShowing; }
    // The overlay closed: the idle wait starts again.
    void SetInterruptValue();
    void AddCompletedGroupId(int32_t cueId);
    void ShowRewardTips();
    void OnClickTaskFingerCueBtn();
    void RewardCloseAct();
    void RecordTaskProgress(cfg::Tasks::TaskConType type, int32_t value,
                            const std::optional<cfg::ConnectId>& targetId, bool isJudgeMaxNum);

    bool isCanStartFingerCue = false;

protected:
    void OnInit() override;

private:
    void RevoverTaskCuesProcess(const cfg::TaskFingerCueCfg& row);
    void OnRecord(const RecordTaskProgressEvent& e);

    TaskFingerCueModel* _model = nullptr;
    TaskModel* _taskModel = nullptr;
    ChapterModle* _chapterModle = nullptr;
    CombatPrepareModle* _combatPrepareModle = nullptr;
    Lumo::Game::UI::GuideSystem* _guideSystem = nullptr;
    std::vector<const cfg::TaskFingerCueCfg*> _taskFingerCueCfgs;
    const cfg::TaskFingerCueCfg* _curShowTaskFingerCueCfg = nullptr;
    double _lastTime = 0;
    bool _isNeedResetTime = true;
    bool _isFingerCueShowing = false;
    bool _isAllTaskCueComplete = false;
    int32_t _taskCueUnlockId = 2;
    const cfg::Chapter::MainViewLockBtnCfg* _mainViewLockBtnCfg = nullptr;
    bool _isUnlock = false;
    PrimaryPress _press;
    Lumo::Action<> _check;
    bool _checking = false;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
};

} // namespace Game::Runtime
