#pragma once
// A view: the logic of one screen, popup or page, paired at run time with one instance of its
// template (the view's scene object), whose root carries the view's controller. Views are made,
// shown, sorted, cached and destroyed by UIManager only; feature code opens them with
// UIManager::OpenView and overrides the hooks below. How to add a view: UIViewRegistry.h.
//
// Lifecycle: constructed -> Init (preload, template, mask, OnCreate once) -> Show at every open
// -> Close (animation, OnClose) -> closed in the cache -> reopened, or destroyed (OnDestroy).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/Task.h"
#include "engine/timers/Timer.h"
#include "framework/base/Exceptions.h"
#include "framework/ui/UIController.h"

namespace Lumo::UI {

class UIView;

// Base of view parameters; each view that takes input has one named after it with "Param".
struct UIViewParam {
    virtual ~UIViewParam() = default;
};

// The name and template key of a view class; in this game both are the class name.
struct UIViewInfoAttribute {
    explicit UIViewInfoAttribute(std::string_view name) : Name(name), Path(name) {}
    std::string Name;
    std::string Path;
};

// Opens a view as a sub-view: its root goes under `parentNode` inside the parent's template.
struct ParentViewInfo {
    UIView* parentView = nullptr;
    Engine::Transform* parentNode = nullptr;
};

// Sent on the global bus at the end of every Init.
struct OnViewCreatedEvent {
    UIView* view = nullptr;
};

class UIView : public std::enable_shared_from_this<UIView> {
public:
    virtual ~UIView() = default;
    UIView() = default;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    Engine::Ref<Engine::SceneObject> ViewObject; // the template instance; null until Init made it
    std::string Name;
    Engine::Ref<UIController> Controller;
    int32_t SortingOrder = 0;
    int32_t SortingLayer = 0;
    std::shared_ptr<UIViewParam> Param; // of the latest open, or null
    bool IsInitialized = false;

    // The parent of a sub-view (null for others, or once the parent is gone).
    UIView* ParentView() const { return parentView_.lock().get(); }
    void SetParentView(UIView* parent);
    // Opened as a sub-view, and whether that parent's view and instance still exist.
    bool HadParentView() const { return hadParentView_; }
    bool ParentAlive() const {
        auto p = parentView_.lock();
        return p && !p->ViewObject.IsNull();
    }

    // ---- hooks, in slot order ----------------------------------------------------------------
    virtual bool IsSingleton() const { return isSingleton_; }
    virtual void SetIsSingleton(bool value) { isSingleton_ = value; }
    // Before the template is loaded; the base resumes at the end of the current frame.
    virtual Engine::Task<> OnPreload();
    // Once per template instance, after the instance, controller, mask and sorting exist.
    virtual void OnCreate() {}
    // At every show, before the open animation. Views read Param here.
    virtual void OnShow() {}
    // Seconds Show waits; called only with useOpenAnimation.
    virtual float OnShowAnimation();
    virtual void OnFocus() {}
    virtual void OnBlur() {}
    // Seconds before the close completes; called only with useCloseAnimation and a shown canvas.
    virtual float OnCloseAnimation();
    // The close completes. Overrides call the base.
    virtual void OnClose();
    // An interactable mask behind the view was clicked.
    virtual void OnClickMaskArea() { Close(); }
    // The template instance is about to be destroyed; release what the view loaded.
    virtual void OnDestroy() {}

    // ---- operations --------------------------------------------------------------------------
    Engine::Task<> Init(std::string name, std::string path);
    Engine::Task<> Show();
    // What views, buttons and features call. `immediately` decides only what follows the close:
    // destroyed at once, or cached / destroyed after the delay.
    void Close(bool immediately = false);
    void SetParam(std::shared_ptr<UIViewParam> param) { Param = std::move(param); }
    void SetSortingOrder(int32_t order);
    void UpdateSortingLayerAndOrder();
    void AddSubview(UIView* subview, Engine::Transform* parentNode);
    void CloseSubviews(UIView* ignoreView);
    void ClearSubviews() { subviewList_.clear(); }
    bool HasSubview() const;
    void CancelDelayDestroy();
    void Dispose(bool immediately);
    void ImmediateDestroy();

    // A close was asked for while Init ran; the manager discards the view when Init ends.
    bool IsClosePendingDuringInit() const { return closeDuringInit_; }

protected:
    // The controller as the view's own controller class; a missing or other one raises
    // NullReferenceError "<class> not found".
    template <class C> C* RequireController() const {
        C* c = dynamic_cast<C*>(Controller.Get());
        if (!c) throw NullReferenceError(std::string(C::ClassName) + " not found");
        return c;
    }
    // Param as the view's own param class, raising "<class> not found" likewise.
    template <class P> P* RequireParam() const {
        P* p = dynamic_cast<P*>(Param.get());
        if (!p) throw NullReferenceError(std::string(P::ClassName) + " not found");
        return p;
    }

private:
    Engine::Task<> DelayDestroy();
    // The canvas group of the controller, or null.
    Engine::CanvasGroup* Group() const;
    void CompleteClose(bool immediately);

    bool isSingleton_ = true;
    std::weak_ptr<UIView> parentView_;
    bool hadParentView_ = false;
    std::vector<std::weak_ptr<UIView>> subviewList_;
    Engine::RoutineHandle destroyRoutine_;
    Engine::TimerHandle closeAnimationTimer_;
    bool closeDuringInit_ = false;
};

// A view with its own controller class (and param class, when it takes one): the base takes them
// in OnCreate and OnShow, failing the open when they are missing. Overrides call the base first.
//
//     class UIShopView : public UIViewOf<UIShopViewController, UIShopViewParam> { ... };
template <class Ctrl, class P = void> class UIViewOf : public UIView {
protected:
    void OnCreate() override {
        UIView::OnCreate();
        _controller = RequireController<Ctrl>();
    }
    void OnShow() override {
        UIView::OnShow();
        if constexpr (!std::is_void_v<P>) _param = RequireParam<P>();
    }

    Ctrl* _controller = nullptr;
    std::conditional_t<std::is_void_v<P>, std::nullptr_t, P*> _param = nullptr;
};

// Base of small objects bound to a part of a template.
class UISubView {
public:
    explicit UISubView(UISubController* controller) : Controller(controller) {}
    virtual ~UISubView() = default;
    // Call after construction (a constructor cannot reach the subclass's override).
    virtual void Init() {}
    virtual void Dispose() {}
    Engine::Ref<UISubController> Controller;
};

} // namespace Lumo::UI
