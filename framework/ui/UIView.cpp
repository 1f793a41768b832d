/*
 * Runs one view from loading its template to destroying it. Init builds the instance hidden and
 * non-interactive, Show reveals it and only then enables input, and Close blocks input, plays the
 * close animation and hands the view back to UIManager, which decides between caching and
 * destroying. Most steps are coroutines or timers, so the view can be closed or destroyed between
 * them; they hold a shared or weak pointer to the view and look up the controller again after a
 * wait. Sub-views are held weakly and close along with their parent.
 */
#include "framework/ui/UIView.h"

#include <algorithm>

#include "engine/core/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/extensions/RectTransformExtension.h"
#include "framework/extensions/SceneObjectExtension.h"
#include "framework/extensions/TransformExtension.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"

namespace Lumo::UI {

namespace {

constexpr std::string_view kMaskPrefix = "UIMask";

// Goes by the name that ShowMask gives the mask. The mask covers the area behind the view and must
// not scale with the content.
bool IsMaskChild(const Engine::Transform* child) {
    return std::string_view(child->GetSceneObject()->name).starts_with(kMaskPrefix);
}

// The direct children of the controller's object, copied: tweens and hooks may change the list.
std::vector<Engine::Ref<Engine::Transform>> ControllerChildren(const UIController* c) {
    std::vector<Engine::Ref<Engine::Transform>> out;
    if (!c) return out;
    for (Engine::Transform* t : c->GetTransform()->Children())
        out.emplace_back(t);
    return out;
}

// Does nothing for a transform that is not a RectTransform.
void StretchOver(Engine::Transform* t) {
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(t))
        Extension::RectTransformExtension::MatchParentSize(rt, false);
}

} // namespace

// The flag is kept apart from the weak pointer so that a view whose parent has died can be told
// from one that never had a parent.
void UIView::SetParentView(UIView* parent) {
    hadParentView_ = parent != nullptr;
    if (parent)
        parentView_ = parent->weak_from_this();
    else
        parentView_.reset();
}

Engine::CanvasGroup* UIView::Group() const {
    UIController* c = Controller.Get();
    return c ? c->canvasGroup.Get() : nullptr;
}

// ---- hooks ------------------------------------------------------------------------------------

Engine::Task<> UIView::OnPreload() {
    co_await Engine::WaitForEndOfFrame();
}

// Pops the content from half to full size. The returned 0.3 matches the tween length, and Show
// waits that long before enabling input, so an override should keep the two in step.
float UIView::OnShowAnimation() {
    if (Engine::CanvasGroup* g = Group()) g->SetAlpha(1);
    for (auto& ref : ControllerChildren(Controller.Get())) {
        Engine::Transform* child = ref.Get();
        if (!child) continue;
        // Stops tweens left from an earlier close, which would otherwise go on shrinking the
        // child.
        Engine::Tweens::Kill(child);
        if (IsMaskChild(child)) continue;
        child->SetLocalScale(Engine::Vector3{0.5f, 0.5f, 0.5f});
        Engine::Tweens::LocalScale(child, 1.0f, 0.3f).SetEase(Engine::Ease::OutBack).SetUnscaledTime();
    }
    return 0.3f;
}

float UIView::OnCloseAnimation() {
    for (auto& ref : ControllerChildren(Controller.Get())) {
        Engine::Transform* child = ref.Get();
        if (!child || IsMaskChild(child)) continue;
        Engine::Tweens::LocalScale(child, 0.5f, 0.3f).SetEase(Engine::Ease::InBack).SetUnscaledTime();
    }
    return 0.3f;
}

// Sub-views get an ordinary Close, so they play their own close animations and are not destroyed
// at once even when the parent is.
void UIView::OnClose() {
    CloseSubviews(nullptr);
    ClearSubviews();
    if (Engine::CanvasGroup* g = Group()) g->SetAlpha(0);
}

// ---- lifecycle ----------------------------------------------------------------------------------

Engine::Task<> UIView::Init(std::string name, std::string path) {
    // Keeps the view alive across the waits below.
    auto self = shared_from_this();
    Name = std::move(name);
    auto preload = OnPreload();
    co_await preload;

    UIManager* manager = UIManager::Instance();
    // The application quit while this view loaded: there is nothing left to show it in.
    if (!manager) throw Engine::OperationCanceledException();
    auto instantiate = Manager::ResManager::InstantiateAsync(path, manager->SafeAreaRT);
    Engine::SceneObject* instance = co_await instantiate;
    if (Engine::IsNull(instance))
        throw NullReferenceError("The template '" + path + "' of " + Name + " could not be instantiated");
    // A close during the load: the instance is not wanted any more.
    if (closeDuringInit_) {
        // The close came while ViewObject was still null and had nothing to destroy, so the new
        // instance is destroyed here.
        Engine::Object::Destroy(instance);
        co_return;
    }

    int uiLayer = Engine::LayerMask::NameToLayer("UI");
    if (uiLayer >= 0 && instance->Layer() != uiLayer)
        Extension::SceneObjectExtension::SetLayerRecursively(instance, uiLayer);
    Extension::TransformExtension::ResetTRS(instance->GetTransform());
    StretchOver(instance->GetTransform());

    instance->name = Name;
    // Stored before the controller check, so that after a failure the instance can still be
    // reached through ViewObject.
    ViewObject = instance;
    Controller = instance->GetComponent<UIController>();
    if (Controller.IsNull())
        throw NullReferenceError("UIController not found on the template '" + path + "'");

    if (Engine::CanvasGroup* g = Group()) {
        // Invisible and without input until Show.
        g->SetAlpha(0);
        g->SetInteractable(false);
    }
    if (Controller->mask != UIMask::None) {
        auto mask = manager->ShowMask(this);
        co_await mask;
        // A close during the mask load has already destroyed the instance through ViewObject;
        // neither OnCreate nor the event follows.
        if (closeDuringInit_) co_return;
    }
    // Applies a SortingOrder that was set before the canvas existed, ahead of OnCreate.
    UpdateSortingLayerAndOrder();
    OnCreate();
    Event::TypeEventSystem::Global().Send(OnViewCreatedEvent{this});
}

Engine::Task<> UIView::Show() {
    auto self = shared_from_this();
    OnShow();
    UIController* c = Controller.Get();
    if (c && c->useOpenAnimation) {
        float t = OnShowAnimation();
        co_await Engine::Delay(t, Engine::DelayType::Unscaled);
    }
    // The instance may have been destroyed during the wait, so the controller is looked up again.
    c = Controller.Get();
    if (!c) co_return;
    if (Engine::CanvasGroup* g = c->canvasGroup.Get()) g->SetAlpha(1);
    c->GetTransform()->SetLocalScale(Engine::Vector3{1, 1, 1});
    // Last, so that no click reaches the content during the open animation.
    if (Engine::CanvasGroup* g = c->canvasGroup.Get()) g->SetInteractable(true);
}

void UIView::Close(bool immediately) {
    auto self = shared_from_this();
    // Covers a close before the open has finished. The logged message says that the view was
    // closed before its initialisation was complete.
    if (!IsInitialized) {
        if (Engine::SceneObject* o = ViewObject.Get()) Engine::Object::Destroy(o);
        Engine::Log::Error(Name + " 尚未初始化完成就被关闭了！");
        // Remembered, so the open that is still loading ends without showing the view.
        closeDuringInit_ = true;
        return;
    }
    UIManager* manager = UIManager::Instance();
    // The instance is already gone, so there is nothing to animate or cache; the manager only has
    // to forget the view.
    if (ViewObject.IsNull()) {
        if (manager) manager->DestroyView(this);
        return;
    }
    if (Engine::CanvasGroup* g = Group()) g->SetInteractable(false);
    UIController* c = Controller.Get();
    Engine::Canvas* canvas = c ? c->canvas.Get() : nullptr;
    // Without a controller, an enabled canvas or the animation flag there is nothing to play, and
    // the close completes within this call.
    if (!c || !canvas || !canvas->Enabled() || !c->useCloseAnimation) {
        CompleteClose(immediately);
        return;
    }
    float d = OnCloseAnimation();
    // A second Close during the animation replaces the timer, so the close completes once, with
    // the latest `immediately`. With the default 0.3 s, calls at 0 s and 0.2 s complete at about
    // 0.5 s.
    closeAnimationTimer_.Cancel();
    std::weak_ptr<UIView> weak = self;
    closeAnimationTimer_ = Engine::Timers::Once(
        c, d,
        [weak, immediately] {
            if (auto v = weak.lock()) v->CompleteClose(immediately);
        },
        Engine::DelayType::Realtime);
}

void UIView::CompleteClose(bool immediately) {
    // RemoveView may release the manager's reference, so this one keeps the view alive until the
    // call returns.
    auto self = shared_from_this();
    OnClose();
    if (UIManager* manager = UIManager::Instance()) manager->RemoveView(this, immediately);
}

// The number is kept even without a canvas; UpdateSortingLayerAndOrder applies it once there is
// one.
void UIView::SetSortingOrder(int32_t order) {
    SortingOrder = order;
    if (UIController* c = Controller.Get())
        if (Engine::Canvas* canvas = c->canvas.Get()) canvas->SetSortingOrder(order);
}

void UIView::UpdateSortingLayerAndOrder() {
    UIController* c = Controller.Get();
    if (!c) return;
    SortingLayer = static_cast<int32_t>(c->sortingLayer);
    Engine::Canvas* canvas = c->canvas.Get();
    if (!canvas) return;
    if (UIManager* manager = UIManager::Instance()) canvas->SetWorldCamera(manager->UICamera);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerID(SortingLayer);
    canvas->SetSortingOrder(SortingOrder);
}

// ---- sub-views ----------------------------------------------------------------------------------

void UIView::AddSubview(UIView* subview, Engine::Transform* parentNode) {
    if (!subview || Engine::IsNull(parentNode)) return;
    if (UIController* sc = subview->Controller.Get()) {
        sc->GetTransform()->SetParent(parentNode, false);
        StretchOver(sc->GetTransform());
    }
    UIController* c = Controller.Get();
    // This call already puts the sub-view on the list, so the loop below finds it and returns.
    if (c && c->onlyOneSubviewDisplayed) CloseSubviews(subview);
    for (auto& w : subviewList_)
        if (w.lock().get() == subview) return;
    subviewList_.push_back(subview->weak_from_this());
}

void UIView::CloseSubviews(UIView* ignoreView) {
    // Takes the list out first, because closing runs hooks that may change it.
    auto list = std::move(subviewList_);
    subviewList_.clear();
    for (auto& w : list)
        if (auto v = w.lock(); v && v.get() != ignoreView) v->Close();
    if (ignoreView) subviewList_.push_back(ignoreView->weak_from_this());
}

bool UIView::HasSubview() const {
    return std::any_of(subviewList_.begin(), subviewList_.end(), [](const auto& w) { return !w.expired(); });
}

// ---- destruction --------------------------------------------------------------------------------

void UIView::CancelDelayDestroy() {
    closeAnimationTimer_.Cancel();
    closeAnimationTimer_ = {};
    destroyRoutine_.Stop();
    destroyRoutine_ = {};
}

// Does nothing without a controller, since the delayed routine is started on it.
void UIView::Dispose(bool immediately) {
    UIController* c = Controller.Get();
    if (!c) return;
    if (immediately) {
        ImmediateDestroy();
        return;
    }
    // The routine keeps the view alive until it is destroyed; it dies with the controller.
    std::shared_ptr<UIView> self = shared_from_this();
    destroyRoutine_ = Engine::Routines::Start(c, [self]() -> Engine::Task<> {
        auto wait = self->DelayDestroy();
        co_await wait;
    });
}

Engine::Task<> UIView::DelayDestroy() {
    UIController* c = Controller.Get();
    float delay = c ? c->destroyDelay : 0;
    // Real time, so the delay also runs out at time scale 0. A delay of zero or less destroys
    // without waiting.
    if (delay > 0) co_await Engine::Delay(delay, Engine::DelayType::Realtime);
    ImmediateDestroy();
}

void UIView::ImmediateDestroy() {
    // DestroyView may drop the manager's reference, yet ViewObject is still read after it.
    auto self = shared_from_this();
    closeAnimationTimer_.Cancel();
    closeAnimationTimer_ = {};
    destroyRoutine_.Stop();
    destroyRoutine_ = {};
    for (auto& ref : ControllerChildren(Controller.Get()))
        if (Engine::Transform* child = ref.Get()) Engine::Tweens::Kill(child);
    // Runs while the instance still exists, so the hook can use it to release what the view
    // loaded.
    OnDestroy();
    if (UIManager* manager = UIManager::Instance()) manager->DestroyView(this);
    if (Engine::SceneObject* o = ViewObject.Get()) Engine::Object::Destroy(o);
}

} // namespace Lumo::UI
