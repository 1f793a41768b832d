/*
 * Walks the player through a list of focus steps with two cooperating parts: the coroutine
 * NextStep, which waits for a step's control and moves the hole and finger to it, and CheckPress,
 * which runs each late update and decides whether a press advances or closes the view. OnShow
 * fills the step list and starts the first step; after that a release following a press inside the
 * hole starts the next one. A step leaves the list once it is shown, and starting with an empty
 * list closes the view. The cancellation source is shared by all the waits and is cancelled on
 * closing.
 */
#include "game/features/home/views/UITaskFingerCueView.h"

#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/update/UpdateManager.h"
#include "game/common/ViewKit.h"
#include "game/features/home/TaskFingerCueModel.h"
#include "game/features/home/TaskFingerCueSystem.h"

namespace Game::Runtime {
namespace {

using Lumo::Manager::UpdateManager;

// The view named `name` is on top and takes input.
bool FocusReady(const std::string& name) {
    auto* ui = Lumo::UI::UIManager::Instance();
    const Lumo::UI::UIView* top = ui ? ui->GetTopView() : nullptr;
    if (!top || top->Name != name) return false;
    // A view without a canvas group has nothing that could block its input, so it counts as ready.
    const Lumo::UI::UIController* c = top->Controller.Get();
    return c && (!c->canvasGroup || c->canvasGroup->Interactable());
}

// The path is relative to the safe area. An inactive control is treated like a missing one, so
// NextStep keeps looking until it is really on screen.
Engine::RectTransform* FindTarget(const std::string& path) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui || !ui->SafeAreaRT) return nullptr;
    Engine::Transform* t = ui->SafeAreaRT->Find(path);
    if (!t || !t->GetSceneObject()->ActiveInHierarchy()) return nullptr;
    return dynamic_cast<Engine::RectTransform*>(t);
}

} // namespace

// Covers a view destroyed without OnClose. The update listener is bound to the raw this pointer
// and must not outlive the view; after a normal close both calls have nothing left to do.
UITaskFingerCueView::~UITaskFingerCueView() {
    _cancellationTokenSource.Cancel();
    RemoveCheck();
}

Engine::RectTransform* UITaskFingerCueView::Target() const {
    return _controller && _controller->hole ? _controller->hole->FitTarget() : nullptr;
}

void UITaskFingerCueView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    _system = a ? a->GetSystem<TaskFingerCueSystem>() : nullptr;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::Listen<CloseaskFingerCueViewEvent>(_controller->GetSceneObject(),
                                                [weak](const CloseaskFingerCueViewEvent&) {
                                                    if (auto v = weak.lock()) v->Close();
                                                });
    // After the frame's input, so a press is seen in the frame it lands.
    _check = Lumo::Action<>(this, &UITaskFingerCueView::CheckPress);
    // _check is kept as a member because removal passes the same action again. _checking is set
    // only if the listener was really added.
    if (auto* update = UpdateManager::Instance()) {
        update->AddLateUpdateListener(_check);
        _checking = true;
    }
}

void UITaskFingerCueView::OnShow() {
    UIViewOf::OnShow();
    // Starts from a fresh copy of the configured steps. Without a hint or a focus row the list
    // stays empty, and the view closes itself on the next frame.
    _taskCueSteps.clear();
    if (_param->TaskFingerCueCfg)
        if (const cfg::TaskCueFocusCfg* focus = _param->TaskFingerCueCfg->TaskCueFocusId_Ref.Get())
            _taskCueSteps = focus->TaskStep;
    // From the strip the player is already where the first step points.
    if (!_taskCueSteps.empty() && !_param->IsAutoFingerCue) _taskCueSteps.erase(_taskCueSteps.begin());
    StartNextStep();
}

// Ignored while a step is still waiting for its view or control, so two coroutines never take the
// same step from the list.
void UITaskFingerCueView::StartNextStep() {
    if (_stepRunning) return;
    auto self = std::dynamic_pointer_cast<UITaskFingerCueView>(shared_from_this());
    NextStep(self, _cancellationTokenSource.Token()).Forget();
}

// Static and given a weak pointer so that a pending wait does not keep the view alive. The strong
// pointer is dropped before each co_await and taken again afterwards.
Engine::Task<> UITaskFingerCueView::NextStep(std::weak_ptr<UITaskFingerCueView> weak,
                                             Engine::CancellationToken token) {
    auto view = weak.lock();
    if (!view) co_return;
    if (view->_taskCueSteps.empty()) {
        // Closed on the next frame: the first step may start while the view is still opening.
        view.reset();
        auto frame = Engine::NextFrame(Engine::FramePhase::Update, token);
        co_await frame;
        if (auto v = weak.lock()) v->Close();
        co_return;
    }
    view->_stepRunning = true;
    // Copied, because the waits below use the step after the view has been released.
    const cfg::TaskCueStep step = view->_taskCueSteps.front();
    view.reset();
    // A step that names no view goes straight to looking for its control.
    if (!step.FocusView.empty()) {
        auto focus = Engine::WaitUntil([name = step.FocusView] { return FocusReady(name); },
                                       Engine::FramePhase::Update, token);
        co_await focus;
    }
    Engine::RectTransform* target = nullptr;
    while (!(target = FindTarget(step.ClickTarget))) {
        auto frame = Engine::NextFrame(Engine::FramePhase::Update, token);
        co_await frame;
    }
    view = weak.lock();
    // The view may have closed during the waits; then neither the hole nor the list is touched.
    if (!view || token.IsCancellationRequested()) co_return;
    if (auto* hole = view->_controller->hole.Get()) {
        // The hole is fitted first because the finger's position is read from it.
        hole->Fit(target);
        if (auto* finger = view->_controller->ClickRect.Get()) finger->SetPosition(hole->HoleWorldPosition());
    }
    // With steps A and B, showing A leaves only B. The release after pressing A shows B and
    // empties the list, and the release after pressing B finds no step and closes the view.
    view->_taskCueSteps.erase(view->_taskCueSteps.begin());
    view->_stepRunning = false;
}

void UITaskFingerCueView::CheckPress() {
    Engine::Vector2 at;
    const bool pressed = _press.Read(&at);
    // The hole moves once the press inside it is released, so the control below gets its click.
    if (_stepAfterRelease && !_press.IsDown()) {
        // Cleared first, so one release starts one step.
        _stepAfterRelease = false;
        StartNextStep();
    }
    if (!pressed) return;
    auto* ui = Lumo::UI::UIManager::Instance();
    // When there is no target, every press counts as outside and closes the view.
    Engine::RectTransform* target = Target();
    const bool inside = target && Engine::RectTransformUtility::RectangleContainsScreenPoint(
                                      *target, at, ui ? ui->UICamera : nullptr);
    if (!inside || (_system && _system->IsFinishCurTask())) {
        Close();
        return;
    }
    _stepAfterRelease = true;
}

// Ends the waits, reports the interruption to the system and stops the press check, in that order.
// This also happens when the steps have run out, not only when the player presses elsewhere.
void UITaskFingerCueView::OnClose() {
    UIViewOf::OnClose();
    _cancellationTokenSource.Cancel();
    if (_system) _system->SetInterruptValue();
    RemoveCheck();
}

// May be called more than once; the flag makes repeats do nothing. While the application quits,
// the update manager is not asked for at all.
void UITaskFingerCueView::RemoveCheck() {
    if (!_checking) return;
    _checking = false;
    if (!UpdateManager::IsApplicationQuit())
        if (auto* update = UpdateManager::Instance()) update->RemoveLateUpdateListener(_check);
}

} // namespace Game::Runtime
