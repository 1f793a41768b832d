/*
 * Registers a late-update callback on show; each step may turn the target and counts towards the
 * time-out. Close, time-out and destruction all go through StopStepping, where _stepping keeps
 * adding and removing the callback paired.
 */
#include "framework/ui/views/UIWaitView.h"

#include "engine/core/Time.h"
#include "framework/update/UpdateManager.h"

namespace Lumo::Game::UI {

UIWaitView::~UIWaitView() {
    StopStepping();
}

void UIWaitView::OnCreate() {
    UIViewOf::OnCreate();
}

void UIWaitView::OnShow() {
    UIViewOf::OnShow();
    _lastRotationTime = Engine::Time::RealtimeSinceStartup();
    _totalRotationTime = 0;
    _closing = false;
    // A second show while still registered must not add another entry, or Step would run twice a
    // frame.
    if (!_stepping)
        if (auto* updates = Manager::UpdateManager::Instance()) {
            updates->AddLateUpdateListener(Manager::UpdateManager::Callback(this, &UIWaitView::Step));
            _stepping = true;
        }
}

void UIWaitView::OnClose() {
    UIViewOf::OnClose();
    StopStepping();
}

void UIWaitView::StopStepping() {
    if (!_stepping) return;
    _stepping = false;
    if (Manager::UpdateManager::IsApplicationQuit()) return;
    if (auto* updates = Manager::UpdateManager::Instance())
        updates->RemoveLateUpdateListener(Manager::UpdateManager::Callback(this, &UIWaitView::Step));
}

void UIWaitView::Step() {
    if (!_param || _closing) return;
    const double now = Engine::Time::RealtimeSinceStartup();
    if (now - _lastRotationTime > _param->interval) {
        if (Engine::Transform* target = _controller ? _controller->target.Get() : nullptr) {
            Engine::Vector3 e = target->LocalEulerAngles();
            e.z += _param->speed;
            target->SetLocalEulerAngles(e);
        }
        // Restarts from the present instead of adding interval, so a 0.2 s frame gives one turn,
        // not four catch-up turns.
        _lastRotationTime = Engine::Time::RealtimeSinceStartup();
    }
    if (_param->duration > 0) {
        // Tested before this frame's time is added, so the close comes one step after the total
        // passes the duration.
        if (_totalRotationTime > _param->duration) {
            // Once: a close animation must not be restarted by every later step.
            _closing = true;
            StopStepping();
            Close();
            return;
        }
        _totalRotationTime += Engine::Time::UnscaledDeltaTime();
    }
}

} // namespace Lumo::Game::UI
