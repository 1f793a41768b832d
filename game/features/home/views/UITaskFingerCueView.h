#pragma once
// The finger overlay of the task hints: a dim layer with a hole over one control and a finger on
// it, walking the hint's focus steps. A press inside the hole reaches the control below and moves
// to the next step; a press elsewhere, or any press once the hint is finished, closes it. It stays
// out of the view sorting, so the steps can wait for the view they name to be on top.
#include <memory>
#include <vector>

#include "config/tables/tasks/TaskTables.h"
#include "engine/core/Cancellation.h"
#include "engine/core/RectTransform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/MaskHole.h"
#include "framework/base/Action.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/home/PrimaryPress.h"

namespace Game::Runtime {

class TaskFingerCueSystem;

struct UITaskFingerCueViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "UITaskFingerCueViewParam";
    const cfg::TaskFingerCueCfg* TaskFingerCueCfg = nullptr;
    bool IsAutoFingerCue = false; // opened by the idle timer; the strip's tap skips the first step
};

class UITaskFingerCueViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "UITaskFingerCueViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::MaskHole> hole;
    Engine::Ref<Engine::RectTransform> ClickRect; // the finger
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("hole", hole);
        v.Ref("ClickRect", ClickRect);
    }
};

class UITaskFingerCueView final
    : public Lumo::UI::UIViewOf<UITaskFingerCueViewController, UITaskFingerCueViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UITaskFingerCueView"};

    ~UITaskFingerCueView() override;
    // The steps still to show, the current one first.
    const std::vector<cfg::TaskCueStep>& Steps() const { return _taskCueSteps; }
    // The control the finger points at now; null while it waits.
    Engine::RectTransform* Target() const;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    static Engine::Task<> NextStep(std::weak_ptr<UITaskFingerCueView> weak, Engine::CancellationToken token);
    void StartNextStep();
    void CheckPress();
    void RemoveCheck();

    std::vector<cfg::TaskCueStep> _taskCueSteps;
    TaskFingerCueSystem* _system = nullptr;
    Engine::CancellationTokenSource _cancellationTokenSource;
    PrimaryPress _press;
    Lumo::Action<> _check;
    bool _checking = false;
    bool _stepRunning = false;
    bool _stepAfterRelease = false;
};

} // namespace Game::Runtime
