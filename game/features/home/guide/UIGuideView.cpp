/*
 * Plays the steps of one guide group on the overlay, from the first to the last. A press leads to
 * Next, which starts StartNextGuide; that routine runs the old step's leave action and the new
 * step's enter action, waits for the required view, shows the parts for the step type and then
 * places the cut-out, hand, arrow and tip at the target. Each start raises _generation, and
 * routines that wait compare their own number with it afterwards, so an overtaken one stops
 * touching the overlay. OnClose decides whether the group was played or was cut short. A separate
 * component keeps a tip beside a moving target.
 */
#include "game/features/home/guide/UIGuideView.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UISetting.h"
#include "framework/ui/components/Typewriter.h"
#include "framework/utils/UIUtil.h"
#include "game/common/ViewKit.h"
#include "game/features/home/guide/GuideSystem.h"

namespace Lumo::Game::UI {

namespace {

namespace ViewKit = ::Game::Runtime::ViewKit;
namespace Typing = Lumo::Core::UI::Components::TypewriterExtension;

constexpr float kTypingSeconds = 0.1f; // per character, real time

// The root canvas's event camera wins over the manager's own camera. The result may be null.
const Engine::Camera* UICamera() {
    if (!Lumo::UI::UIManager::HasInstance()) return nullptr;
    auto* ui = Lumo::UI::UIManager::Instance();
    return ui->UIRootCanvas ? ui->UIRootCanvas->EventCamera() : ui->UICamera;
}

bool IsShown(const Engine::Ref<Engine::SceneObject>& o) {
    return o && o->ActiveSelf();
}

// Turns each typed backslash followed by n into a real line break. For the four characters a,
// backslash, n, b the match is at 1, the text shrinks to three characters and the search goes on
// at 2, just behind the new break.
std::string ReplaceLineBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

void UIGuideView::OnCreate() {
    UIView::OnCreate();
    _controller = dynamic_cast<UIGuideViewController*>(Controller.Get());
    if (!_controller) {
        Engine::Log::Error("UIGuideViewController not found");
        return;
    }
    // The handlers hold only a weak pointer, so a button does not keep the view alive, and a press
    // after its destruction finds nothing to call.
    std::weak_ptr<UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<UIGuideView>(weak.lock()); };
    ViewKit::BindMember(_controller->btnDialog.Get(), self, &UIGuideView::OnClickBtnDialog);
    ViewKit::BindMember(_controller->btnObvious.Get(), self, &UIGuideView::OnNextBtnClick);
    if (_controller->goRole)
        if (auto* roleButton = _controller->goRole->GetComponent<Engine::Button>())
            ViewKit::BindMember(roleButton, self, &UIGuideView::OnNextBtnClick);
}

void UIGuideView::OnShow() {
    UIView::OnShow();
    _param = dynamic_cast<UIGuideViewParam*>(Param.get());
    if (!_param) {
        Engine::Log::Error("UIGuideViewParam not found");
        return;
    }
    if (!_controller) return;
    // State from an earlier showing is cleared first, since a leftover _lastGuideStep would run
    // its leave action in the new group.
    _guideSteps.clear();
    _lastGuideStep.reset();
    _shownStep.reset();
    _ended = false;
    if (const cfg::GuideGroup* group = GuideSystem::GetGuideGroupById(_param->groupId))
        _guideSteps.assign(group->StepList.begin(), group->StepList.end());
    Next();
}

void UIGuideView::OnClose() {
    // Routines still waiting for a view, a target or a condition run on the controller and use
    // this view, so they are stopped before anything else.
    if (_controller) Engine::Routines::StopAll(_controller);
    // Closed from outside (the tutorial complete, or all views closed) as well as at its end.
    ::Game::Runtime::GuideStepAction::ResumeSaving();
    // When the group ends by itself, _ended is already true and this block is skipped; the view's
    // EndGuide then reports the end. Here only closes from elsewhere are sorted out.
    if (!_ended && _param && GuideSystem::HasInstance()) {
        if (_forwarding && _guideSteps.empty()) {
            // The last press closed every view (a battle starts): the group has been played.
            _ended = true;
            const std::string leave = _lastGuideStep ? _lastGuideStep->LeaveAction : std::string();
            _lastGuideStep.reset();
            RunStepAction(leave);
            GuideSystem::Instance()->EndGuide(_param->groupId);
        } else {
            GuideSystem::Instance()->GuideClosedEarly(_param->groupId);
        }
    }
    UIView::OnClose();
}

void UIGuideView::OnClickBtnDialog() {
    Engine::Text* text = _controller ? _controller->txtDialog.Get() : nullptr;
    // The first press on a dialog that is still typing only completes the text; it takes another
    // press to move on.
    if (text && Typing::IsSkippable(text)) {
        Typing::SkipTyping(text);
        return;
    }
    Next();
}

void UIGuideView::OnNextBtnClick() {
    Next();
}

void UIGuideView::Next() {
    if (!_controller || _ended) return;
    Engine::Routines::Start(_controller, [this] { return StartNextGuide(); });
}

void UIGuideView::RunStepAction(const std::string& name) {
    if (!name.empty()) GuideSystem::Instance()->RunStepAction(name);
}

// Types 0 to 5 are known, and 1 to 3 need a target path. Type 2 with an empty ClickTarget is
// refused, while type 4 with an empty one is fine because its tip is placed by the portrait.
bool UIGuideView::IsPlayable(const cfg::GuideStep& step) const {
    if (step.Type < 0 || step.Type > 5) {
        Engine::Log::Error("guide: group " + std::to_string(_param->groupId) + ", step " +
                           std::to_string(step.Id) + ": unknown type " + std::to_string(step.Type) +
                           "; the step is skipped");
        return false;
    }
    if (step.Type >= 1 && step.Type <= 3 && step.ClickTarget.empty()) {
        Engine::Log::Error("guide: group " + std::to_string(_param->groupId) + ", step " +
                           std::to_string(step.Id) +
                           ": a press or highlight step without a target; "
                           "the step is skipped");
        return false;
    }
    return true;
}

// Moves to the next playable step and shows it. Leave actions run here, when the following step
// begins, so a step's scripted state lasts as long as the step is on screen.
Engine::Task<> UIGuideView::StartNextGuide() {
    const uint64_t generation = ++_generation;
    if (_lastGuideStep) {
        const std::string leave = _lastGuideStep->LeaveAction;
        // Cleared before the action runs, so that an action which leads back into this view cannot
        // run the same leave action twice.
        _lastGuideStep.reset();
        RunStepAction(leave);
    }
    _shownStep.reset();
    _target = {};
    for (;;) {
        if (_guideSteps.empty()) {
            EndGuide();
            co_return;
        }
        // A copy is needed: pop_front destroys the queued step, and this one is still used after
        // the wait.
        cfg::GuideStep step = _guideSteps.front();
        _lastGuideStep = step;
        RunStepAction(step.EnterAction);
        if (!step.FocusView.empty()) {
            // The previous step's parts are hidden during the wait, so nothing of it can be
            // pressed while the required view is still on its way.
            HideGuideObjs();
            const std::string focus = step.FocusView;
            // Being on top is not enough; the view's canvas group must accept input too, or a
            // forwarded press could come too early.
            auto onTop = Engine::WaitUntil([focus] {
                if (!Lumo::UI::UIManager::HasInstance()) return false;
                const Lumo::UI::UIView* top = Lumo::UI::UIManager::Instance()->GetTopView();
                if (!top || top->Name != focus || !top->Controller) return false;
                const Engine::CanvasGroup* group = top->Controller->canvasGroup.Get();
                return group && group->Interactable();
            });
            co_await onTop;
            if (generation != _generation) co_return;
        }
        // The step leaves the queue only after the focus wait. Until then the queue is not empty,
        // so a close during the wait counts as early, and a newer run finds the step still in
        // front.
        _guideSteps.pop_front();
        if (IsPlayable(step)) {
            _shownStep = step;
            break;
        }
        // Its actions still run, so the scripted state stays whole.
        _lastGuideStep.reset();
        // A skipped step has run its enter action by now, so its leave action follows at once and
        // the loop takes the next step. If none is left, the group ends normally.
        RunStepAction(step.LeaveAction);
    }
    const cfg::GuideStep step = *_shownStep;
    const int type = step.Type;
    // Type 0 shows the dialog, 1 the click part, 2 click and tip, 3 the tip and later the
    // highlight, 4 and 5 the role and tip. This has to come before SetDialogText and SetTip, which
    // look at what is active to decide what to fill.
    ViewKit::SetActive(_controller->goDialog, type == 0);
    ViewKit::SetActive(_controller->goClick, type == 1 || type == 2);
    ViewKit::SetActive(_controller->goTips, type >= 2);
    ViewKit::SetActive(_controller->goObvious, false);
    ViewKit::SetActive(_controller->goRole, type == 4 || type == 5);
    SetDialogText(step.Dialog);
    if (IsShown(_controller->goRole)) {
        Engine::RectTransform* portrait =
            _controller->skeletonGraphic
                ? dynamic_cast<Engine::RectTransform*>(_controller->skeletonGraphic->GetTransform())
                : nullptr;
        SetTip(step, portrait);
    }
    if (IsShown(_controller->goClick)) {
        auto click = SetClickTarget(step, generation);
        co_await click;
    }
    if (type == 3 && generation == _generation) {
        ViewKit::SetActive(_controller->goObvious, true);
        auto obvious = SetObviousTarget(step, generation);
        co_await obvious;
    }
}

void UIGuideView::EndGuide() {
    // Must be set before Close, because OnClose would otherwise report the group as closed early.
    // The group id is read beforehand for the same call order.
    _ended = true;
    const int32_t groupId = _param ? _param->groupId : 0;
    Close();
    GuideSystem::Instance()->EndGuide(groupId);
}

void UIGuideView::HideGuideObjs() {
    ViewKit::SetActive(_controller->goClick, false);
    ViewKit::SetActive(_controller->goDialog, false);
    ViewKit::SetActive(_controller->goObvious, false);
    ViewKit::SetActive(_controller->goTips, false);
    ViewKit::SetActive(_controller->goRole, false);
}

void UIGuideView::SetDialogText(const std::string& content) {
    // An empty text leaves the previous one in place.
    if (content.empty()) return;
    if (IsShown(_controller->goTips)) ViewKit::SetText(_controller->txtTips, ReplaceLineBreaks(content));
    if (!IsShown(_controller->goDialog)) return;
    // The marker for going on stays hidden until the typing is finished. The callback holds a
    // reference to that object and not to the view, and tests it before use.
    ViewKit::SetActive(_controller->goNext, false);
    Engine::Ref<Engine::SceneObject> next = _controller->goNext;
    Typing::SetTypingText(_controller->txtDialog.Get(), content, kTypingSeconds, [next] {
        if (next) next->SetActive(true);
    });
}

// Waits for the path below the safe area to exist and be active in the hierarchy. Returns null
// when a newer step has started meanwhile, so callers must test the result before using it.
Engine::Task<Engine::RectTransform*> UIGuideView::FindTarget(std::string path, uint64_t generation) {
    Engine::Ref<Engine::RectTransform> found;
    // The path may come into being, and become active, only some frames later.
    auto ready = Engine::WaitUntil([this, path, generation, &found] {
        // Ends the wait of an overtaken step, which could otherwise wait for a target that never
        // appears.
        if (generation != _generation) return true;
        auto* ui = Lumo::UI::UIManager::Instance();
        Engine::Transform* t = ui && ui->SafeAreaRT ? ui->SafeAreaRT->Find(path) : nullptr;
        auto* rect = dynamic_cast<Engine::RectTransform*>(t);
        if (!rect || !rect->GetSceneObject()->ActiveInHierarchy()) return false;
        found = rect;
        return true;
    });
    co_await ready;
    co_return generation == _generation ? found.Get() : nullptr;
}

Engine::Task<> UIGuideView::SetClickTarget(cfg::GuideStep step, uint64_t generation) {
    Engine::RectTransform* hand = _controller->rtAnimation.Get();
    if (hand) hand->SetLocalEulerAngles({0, 0, step.HandRotation});
    Engine::Button* button = _controller->btn.Get();
    // The old listener would still forward presses to the previous step's control while the new
    // target is being looked for.
    if (button) button->onClick.RemoveAllListeners();
    if (step.ClickTarget.empty() || !Lumo::UI::UIManager::HasInstance()) co_return;
    ViewKit::SetActive(_controller->rtAnimation, false);
    auto find = FindTarget(step.ClickTarget, generation);
    Engine::RectTransform* target = co_await find;
    if (!target) co_return;
    _target = target;
    ViewKit::SetActive(_controller->rtAnimation, true);
    if (_controller->unmask) _controller->unmask->Fit(target);
    SetTip(step, target);
    // Without a cut-out the press listener is not attached and the hand keeps its place.
    if (!_controller->unmask || !_controller->unmask->HasHole() || !button) co_return;
    if (hand) {
        // The hand is first put on the target in world space, then shifted in its parent's units.
        // An anchored position of (100, 50) with a HandOffset of (10, -20) becomes (110, 30).
        hand->SetPosition(target->Position());
        hand->SetAnchoredPosition(hand->AnchoredPosition() + step.HandOffset);
    }
    // The target may have no button of its own; the press then only moves the guide on.
    Engine::Ref<Engine::Button> targetButton(target->GetSceneObject()->GetComponent<Engine::Button>());
    auto pressed = std::make_shared<bool>(false);
    std::weak_ptr<UIView> weak = weak_from_this();
    const std::string condition = step.NextAddCondition;
    button->onClick.AddListener([weak, targetButton, pressed, condition, generation] {
        auto self = std::dynamic_pointer_cast<UIGuideView>(weak.lock());
        // A second tap before the next step would press the real control twice.
        if (!self || *pressed || generation != self->_generation) return;
        *pressed = true;
        // Marks that a close during Invoke was caused by this press. OnClose uses it to count the
        // group as played when no steps are left.
        self->_forwarding = true;
        if (targetButton && targetButton->Enabled()) targetButton->onClick.Invoke();
        self->_forwarding = false;
        // The forwarded click may have closed the overlay and ended the group, so this is checked
        // before anything is touched.
        if (!self->_controller || self->_ended) return;
        // Moves the cut-out off the pressed control and onto the overlay's own rtTarget.
        if (self->_controller->unmask) self->_controller->unmask->Fit(self->_controller->rtTarget.Get());
        if (!condition.empty()) self->HideGuideObjs();
        UIGuideView* view = self.get();
        // The routine holds a plain pointer to the view. That relies on it running on the
        // controller, whose routines OnClose stops.
        Engine::Routines::Start(self->_controller, [view, condition, generation] {
            return view->AfterPress(condition, generation);
        });
    });
}

Engine::Task<> UIGuideView::AfterPress(std::string condition, uint64_t generation) {
    if (!condition.empty()) {
        auto holds = Engine::WaitUntil([this, condition, generation] {
            return generation != _generation || GuideSystem::Instance()->CheckNextAddConditons(condition);
        });
        co_await holds;
    }
    // The wait also ends when another step has begun; calling Next then would skip that step.
    if (generation == _generation) Next();
}

Engine::Task<> UIGuideView::SetObviousTarget(cfg::GuideStep step, uint64_t generation) {
    Engine::Button* button = _controller->btnObvious.Get();
    // Pressing is blocked until the target is found and the arrow stands, so the player cannot
    // pass the step before seeing what it highlights.
    if (button) button->SetInteractable(false);
    ViewKit::SetActive(_controller->rtObviousArrow, false);
    if (step.ClickTarget.empty() || !Lumo::UI::UIManager::HasInstance()) co_return;
    auto find = FindTarget(step.ClickTarget, generation);
    Engine::RectTransform* target = co_await find;
    if (!target) co_return;
    _target = target;
    if (_controller->obviousUnmask) _controller->obviousUnmask->Fit(target);
    if (Engine::RectTransform* arrow = _controller->rtObviousArrow.Get()) {
        SetObviousArrow(*arrow, *target);
        ViewKit::SetActive(_controller->rtObviousArrow, true);
        // The tip is placed relative to the arrow, so the arrow has to be positioned first.
        SetTip(step, arrow);
    }
    if (button) button->SetInteractable(true);
}

void UIGuideView::SetObviousArrow(Engine::RectTransform& arrow, const Engine::RectTransform& target) {
    arrow.SetAnchoredPosition(GetSafePos(arrow, target, true));
}

void UIGuideView::SetTip(const cfg::GuideStep& step, Engine::RectTransform* target) {
    if (!IsShown(_controller->goTips)) return;
    if (!_tipRectTransform && _controller->goTips)
        _tipRectTransform =
            dynamic_cast<Engine::RectTransform*>(_controller->goTips->GetTransform()->Find("Parent"));
    ViewKit::SetActive(_controller->imgTips, step.Type == 5);
    Engine::RectTransform* tip = _tipRectTransform.Get();
    if (!tip) return;
    float y = 0;
    // TipType 0 puts the tip beside the target plus the offset: a safe y of -200 with TipYoffset
    // 30 gives -170. TipType 1 uses the offset alone, and other values, or type 0 without a
    // target, give 0.
    if (step.TipType == 0)
        y = target ? GetSafePos(*tip, *target, false).y + step.TipYoffset : 0;
    else if (step.TipType == 1)
        y = step.TipYoffset;
    tip->SetAnchoredPosition({0, y});
}

// ---- geometry ----------------------------------------------------------------------------------

float UIGuideView::GetYScale() {
    const float reference = Lumo::UI::UISetting::Instance()->referenceResolution.y;
    // Screen pixels per unit of the reference resolution, by height: a screen 2400 high with a
    // reference of 1920 gives 1.25, so a rect 200 high covers 250 pixels.
    return reference > 0 ? static_cast<float>(Engine::Screen::Height()) / reference : 1.0f;
}

float UIGuideView::GetScreenY(const Engine::RectTransform& rect) {
    return rect.GetRect().height * GetYScale();
}

// Here y is the screen height of the pivot. With a height of 250 and a pivot of 0.5, y = 100 puts
// the lower edge at -25 and fails, while y = 125 just fits.
bool UIGuideView::CheckYIsInScreenRange(const Engine::RectTransform& rect, float y) {
    const float h = GetScreenY(rect);
    const float pivot = rect.Pivot().y;
    return y + h * (1 - pivot) <= static_cast<float>(Engine::Screen::Height()) && y - h * pivot >= 0;
}

// Finds a place for rect directly below the target, or above it when there is no room, as a point
// in the space of rect's parent. With heights of 200 and 100 pixels and the target at 1000, y is
// 1000 - 100 - 50 = 850. With the target at 120 it would be -30, off the screen, so it becomes 120
// + 150 = 270. The place above is not tested.
Engine::Vector2 UIGuideView::GetSafePos(Engine::RectTransform& rect, const Engine::RectTransform& target,
                                        bool flip) {
    const Engine::Camera* camera = UICamera();
    const Engine::Vector2 p = Engine::RectTransformUtility::WorldToScreenPoint(camera, target.Position());
    const float hT = GetScreenY(target), hR = GetScreenY(rect);
    // An earlier call may have left the arrow turned by 180 degrees.
    rect.SetLocalEulerAngles({0, 0, 0});
    float y = p.y - hT * 0.5f - hR * 0.5f;
    bool below = true;
    if (!CheckYIsInScreenRange(rect, y)) {
        y = p.y + hT * 0.5f + hR * 0.5f;
        below = false;
    }
    // An arrow below its target points up at it.
    if (flip && below) rect.SetLocalEulerAngles({0, 0, 180});
    Engine::Vector2 local;
    if (auto* parent = dynamic_cast<Engine::RectTransform*>(rect.Parent()))
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {p.x, y}, camera, local);
    return local;
}

// ---- tip that follows its target ---------------------------------------------------------------

void UIGuideTipsPositionFit::Awake() {
    _rt = dynamic_cast<Engine::RectTransform*>(GetTransform());
}

// Recomputed on each call, so the tip follows a target that moves. It keeps the sum of both full
// heights between the positions: with the target at 500 and heights of 100 and 80, y is 320, or
// 680 when 320 is out of range.
void UIGuideTipsPositionFit::LateUpdate() {
    Engine::RectTransform* own = _rt.Get();
    Engine::RectTransform* to = target.Get();
    if (!own || !to || !Lumo::UI::UIManager::HasInstance()) return;
    const Engine::Camera* camera = UICamera();
    const Engine::Vector2 p = Engine::RectTransformUtility::WorldToScreenPoint(camera, to->Position());
    const float ownHeight = own->GetRect().height, targetHeight = to->GetRect().height;
    float y = p.y - ownHeight - targetHeight;
    Engine::Vector2 offset;
    if (!Lumo::Utils::UIUtil::IsInScreenRange(own, {0, y}, offset)) y = p.y + ownHeight + targetHeight;
    auto* parent = dynamic_cast<Engine::RectTransform*>(own->Parent());
    Engine::Vector2 local;
    // Only the height is taken over; x stays 0. When the conversion fails the tip keeps its last
    // position.
    if (parent &&
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {0, y}, camera, local))
        own->SetAnchoredPosition({0, local.y});
}

} // namespace Lumo::Game::UI
