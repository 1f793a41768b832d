/*
 * Opens, orders, hides and closes views, which are held by shared pointer under their concrete
 * class. OpenView reuses an open singleton or a view from the close cache, or else has CreateView
 * load one; both paths go through AddView, which lists the view, waits a frame and shows it.
 * RemoveView takes a view out of the open lists and DestroyView takes it out of the cache.
 * _sortedViews holds raw pointers to open views, top first, so ProcessViewSorting must run after
 * the open lists change and before ProcessViewOnTop or GetTopView relies on the order.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>

#include <tsl/ordered_map.h>

#include "engine/core/Log.h"
#include "engine/core/SortingLayer.h"
#include "engine/core/World.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/extensions/RectTransformExtension.h"
#include "framework/extensions/SceneObjectExtension.h"
#include "framework/extensions/TransformExtension.h"
#include "framework/ui/UISetting.h"
#include "framework/ui/UIViewRegistry.h"
#include "framework/ui/components/SafeAreaAdapter.h"

namespace Lumo::UI {

namespace {

using ViewPtr = std::shared_ptr<UIView>;
using ViewList = std::vector<ViewPtr>;

// The views of one world: open ones by class, singletons still in their Init, and the close cache.
struct UIViewState final : Engine::WorldService {
    // Get is for callers that need the state. DiscardView, DestroyView and ProcessViewSorting use
    // FindService instead and skip the lists when it returns null.
    static UIViewState& Get() { return Engine::World::Get().Service<UIViewState>(); }
    void OnShutdown() override {
        opened.clear();
        opening.clear();
        closed.clear();
    }
    // An ordered_map iterates in insertion order, which keeps walks over the classes repeatable.
    // Its iterators give const values, so a list is changed through it.value() and not it->second.
    tsl::ordered_map<std::type_index, ViewList> opened;
    std::unordered_map<std::type_index, ViewPtr> opening;
    tsl::ordered_map<std::type_index, ViewList> closed;
};

// typeid on a reference to a polymorphic object gives its dynamic class, so a view is filed under
// its concrete type even when it is held as a UIView.
std::type_index TypeOf(const UIView& v) {
    return typeid(v);
}

// Compares by address and removes at most one entry. This can drop the last owner, so a caller
// that goes on using the view must hold a ViewPtr of its own.
bool Erase(ViewList& list, const UIView* view) {
    auto it = std::find_if(list.begin(), list.end(), [&](const ViewPtr& p) { return p.get() == view; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Null when the view is null, its controller is gone or its canvas is gone; OpenView uses this to
// tell whether a kept view can still be shown.
Engine::Canvas* CanvasOf(const UIView* v) {
    UIController* c = v ? v->Controller.Get() : nullptr;
    return c ? c->canvas.Get() : nullptr;
}

void SetCanvasEnabled(const UIView* v, bool on) {
    if (Engine::Canvas* c = CanvasOf(v)) c->SetEnabled(on);
}

} // namespace

// ---- set-up -----------------------------------------------------------------------------------

void UIManager::OnSingletonInit() {
    MonoSingleton::OnSingletonInit();
    // The UI's sorting layers carry the ids of UILayer.
    for (const auto& e : EnumMembers(UILayer{}))
        if (!Engine::SortingLayer::IsValid(static_cast<int>(e.value)))
            Engine::SortingLayer::Add(static_cast<int>(e.value), std::string(e.name));
    const int uiLayer = Engine::LayerMask::NameToLayer("UI");
    UISetting* setting = UISetting::Instance();

    Engine::SceneObject* cameraObject = Engine::SceneObject::Create("UICamera", GetTransform());
    UICamera = cameraObject->GetOrAddComponent<Engine::Camera>();
    UICamera->clearFlags = Engine::CameraClearFlags::Depth;
    // The mask has one bit per layer: layer 5 gives 1 << 5 = 32. With no "UI" layer the index is
    // negative, which must not be shifted, and the mask becomes 0.
    UICamera->cullingMask = uiLayer >= 0 ? (1 << uiLayer) : 0;
    UICamera->orthographic = true;
    UICamera->depth = 100;

    Engine::SceneObject* eventObject = Engine::SceneObject::Create("EventSystem", GetTransform());
    UIEventSystem = eventObject->GetOrAddComponent<Engine::EventSystem>();

    UIRoot = Engine::SceneObject::Create("UIRoot", GetTransform());
    UIRoot->EnsureRectTransform();
    if (uiLayer >= 0) Extension::SceneObjectExtension::SetLayerRecursively(UIRoot, uiLayer);
    UIRootCanvas = UIRoot->GetOrAddComponent<Engine::Canvas>();
    UIRootCanvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    UIRootCanvas->SetWorldCamera(UICamera);
    // The loop above has made this id valid, so the layers have to be registered before the canvas
    // is set up.
    UIRootCanvas->SetSortingLayerID(static_cast<int>(UILayer::UIDefault));
    auto* scaler = UIRoot->GetOrAddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
    scaler->referenceResolution = setting->referenceResolution;
    scaler->referencePixelsPerUnit = setting->referencePixelsPerUnit;
    UICamera->orthographicSize = setting->referenceOrthographicSize;
    UIRoot->AddComponent<Engine::GraphicRaycaster>();

    Engine::SceneObject* safeArea = Engine::SceneObject::Create("SafeArea");
    SafeAreaRT = safeArea->EnsureRectTransform();
    // SafeArea is created after the recursive layer change on UIRoot, so it needs its layer set
    // separately.
    if (uiLayer >= 0) safeArea->SetLayer(uiLayer);
    Extension::TransformExtension::ResetTRS(SafeAreaRT, UIRoot->GetTransform());
    Extension::RectTransformExtension::MatchParentSize(SafeAreaRT, false);
    auto* adapter = safeArea->GetOrAddComponent<Core::UI::Components::SafeAreaAdapter>();
    adapter->autoPadding = true;

    SetUpToastRoot();
}

void UIManager::SwitchCanvasRenderMode(Engine::RenderMode mode) {
    if (UIRootCanvas) UIRootCanvas->SetRenderMode(mode);
}

// ---- opening ------------------------------------------------------------------------------------

Engine::Task<UIView*> UIManager::OpenView(std::type_index type, std::shared_ptr<UIViewParam> param,
                                          std::optional<ParentViewInfo> parentInfo) {
    // A singleton that is still loading is handed out as it is: its Init may not have finished,
    // and the param of this call is not applied. If it had a parent that has since died, it is
    // closed and the caller gets null.
    UIViewState& st = UIViewState::Get();
    if (auto it = st.opening.find(type); it != st.opening.end()) {
        ViewPtr loading = it->second;
        if (loading->HadParentView() && !loading->ParentAlive()) {
            st.opening.erase(type);
            loading->Close(true);
            co_return nullptr;
        }
        co_return loading.get();
    }

    ViewPtr view;
    if (UIView* single = GetSingletonView(type)) view = single->shared_from_this();
    if (!view) {
        if (auto it = st.closed.find(type); it != st.closed.end() && !it->second.empty()) {
            // The front is the view that has been in the cache longest, as RemoveView appends.
            // DestroyView only takes it off the closed list here; the local ViewPtr keeps it
            // alive.
            view = it->second.front();
            DestroyView(view.get());
        }
    }
    if (view && !view->ViewObject.IsNull() && !view->Controller.IsNull() && CanvasOf(view.get())) {
        CanvasOf(view.get())->SetEnabled(true);
        // UIOrder grows with each opening, so within a sorting layer the view opened last lies on
        // top. A reused view takes a new number as well, or it would come back beneath views
        // opened since.
        view->SetSortingOrder(UIOrder);
        UIOrder += 1;
        view->Param = std::move(param);
        if (parentInfo && parentInfo->parentView)
            parentInfo->parentView->AddSubview(view.get(), parentInfo->parentNode);
        // Closing may have started a delayed destruction, which would otherwise hit the view after
        // it has been shown again.
        view->CancelDelayDestroy();
        bool shown = false;
        try {
            auto add = AddView(view);
            shown = co_await add;
        } catch (const Engine::OperationCanceledException&) {
            throw;
        } catch (const std::exception& e) {
            Engine::Log::Error("Opening " + view->Name + " failed: " + e.what());
            DiscardView(view, type);
            throw;
        }
        // Null tells the caller that the view died or was closed during the frame AddView waits.
        co_return shown ? view.get() : nullptr;
    }
    if (view) {
        // Its instance, controller or canvas is gone: a new one is made.
        if (auto it = st.opened.find(type); it != st.opened.end()) Erase(it.value(), view.get());
        ProcessViewSorting();
    }
    auto create = CreateView(type, std::move(param), parentInfo);
    UIView* made = co_await create;
    co_return made;
}

Engine::Task<UIView*> UIManager::CreateView(std::type_index type, std::shared_ptr<UIViewParam> param,
                                            std::optional<ParentViewInfo> parentInfo) {
    const UIViewRegistry::Entry* entry = UIViewRegistry::Find(type);
    if (!entry) {
        Engine::Log::Error("The view is not marked with UIViewInfoAttribute");
        co_return nullptr;
    }
    UIViewState& st = UIViewState::Get();
    ViewPtr view = entry->create();
    // Entered before the first co_await, so that a second OpenView of the class during loading
    // finds this instance and does not create another. Classes that are not singletons may load
    // side by side and are not entered.
    if (view->IsSingleton()) st.opening[type] = view;
    view->SetSortingOrder(UIOrder);
    UIOrder += 1;
    view->Param = std::move(param);
    view->SetParentView(parentInfo ? parentInfo->parentView : nullptr);
    // Held as a Ref across the loading, so that a node destroyed in the meantime reads as null in
    // the check after Init.
    Engine::Ref<Engine::Transform> parentNode = parentInfo ? parentInfo->parentNode : nullptr;
    const std::string name = entry->info.Name;

    try {
        auto init = view->Init(entry->info.Name, entry->info.Path);
        co_await init;
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation cleans up like a failure but is not logged as an error. Without the discard
        // a singleton would stay in opening, and later calls would keep getting the abandoned
        // instance.
        DiscardView(view, type);
        throw;
    } catch (const std::exception& e) {
        // Nothing of the failed open stays: the next open of the class starts afresh.
        Engine::Log::Error("Opening " + name + " failed: " + e.what());
        DiscardView(view, type);
        throw;
    }
    if (view->IsClosePendingDuringInit()) {
        // Closed while it loaded: it is not shown.
        DiscardView(view, type);
        co_return nullptr;
    }
    if (UIView* parent = view->ParentView()) parent->AddSubview(view.get(), parentNode.Get());
    view->IsInitialized = true;
    // The entry is compared with this view because OpenView may have erased it during the wait and
    // another load of the class may have taken its place.
    if (auto it = st.opening.find(type); it != st.opening.end() && it->second == view) st.opening.erase(it);
    // The parent or its node can vanish while the view loads; a subview with nowhere to go is
    // closed and not shown.
    if (view->HadParentView() && (!view->ParentAlive() || parentNode.IsNull())) {
        view->Close(true);
        co_return nullptr;
    }
    bool shown = false;
    try {
        auto add = AddView(view);
        shown = co_await add;
    } catch (const Engine::OperationCanceledException&) {
        DiscardView(view, type);
        throw;
    } catch (const std::exception& e) {
        Engine::Log::Error("Opening " + name + " failed: " + e.what());
        DiscardView(view, type);
        throw;
    }
    co_return shown ? view.get() : nullptr;
}

// Removes every trace of a failed or abandoned opening, whatever stage it reached: loading, open
// or cached. The caller's shared pointer keeps the view alive until the end.
void UIManager::DiscardView(const std::shared_ptr<UIView>& view, std::type_index type) {
    UIViewState* st = Engine::World::Get().FindService<UIViewState>();
    if (st) {
        if (auto it = st->opening.find(type); it != st->opening.end() && it->second == view)
            st->opening.erase(it);
        // AddView lists a singleton only when its class has no entry, so an empty list left behind
        // would keep the next instance out.
        if (auto it = st->opened.find(type); it != st->opened.end()) {
            Erase(it.value(), view.get());
            if (view->IsSingleton() && it->second.empty()) st->opened.erase(it);
        }
    }
    DestroyView(view.get());
    view->CancelDelayDestroy();
    if (Engine::SceneObject* o = view->ViewObject.Get()) {
        // Nothing of it (its mask included) takes input until it is gone.
        o->SetActive(false);
        Engine::Object::Destroy(o);
    }
    ProcessViewSorting();
}

// Lists the view and settles order and visibility at once, then waits a frame before showing it.
// The view may be destroyed or closed during that frame, so both are checked again afterwards;
// false means it was not shown.
Engine::Task<bool> UIManager::AddView(std::shared_ptr<UIView> view) {
    UIViewState& st = UIViewState::Get();
    const std::type_index type = TypeOf(*view);
    if (view->IsSingleton()) {
        if (!st.opened.contains(type)) st.opened[type] = ViewList{view};
    } else {
        st.opened[type].push_back(view);
    }
    // Taken before ProcessViewLogic sorts the new view in, so this is the view that was on top
    // until now. The weak pointer lets it be destroyed during the waits without leaving a dangling
    // pointer.
    UIView* top = GetTopView();
    std::weak_ptr<UIView> oldTop = top ? top->weak_from_this() : std::weak_ptr<UIView>();
    ProcessViewLogic(view.get());

    co_await Engine::NextFrame();

    if (view->ViewObject.IsNull()) {
        // Died before it could be shown: it leaves the open views as well.
        DestroyView(view.get());
        UIViewState& now = UIViewState::Get();
        if (auto it = now.opened.find(type); it != now.opened.end()) {
            Erase(it.value(), view.get());
            if (view->IsSingleton() && it->second.empty()) now.opened.erase(it);
        }
        ProcessViewSorting();
        co_return false;
    }
    // Closed in the frame it waited for its show: it stays closed.
    if (auto it = UIViewState::Get().opened.find(type);
        it == UIViewState::Get().opened.end() ||
        std::none_of(it->second.begin(), it->second.end(), [&](const ViewPtr& p) { return p == view; }))
        co_return false;
    auto show = view->Show();
    co_await show;
    // Focus changes only if the view ended up on top and was not there before. Opening B over A
    // calls B's OnFocus and then A's OnBlur; reopening a singleton that is already on top calls
    // neither.
    if (GetTopView() == view.get() && view != oldTop.lock()) {
        view->OnFocus();
        if (auto old = oldTop.lock()) old->OnBlur();
    }
    co_return true;
}

// ---- closing ------------------------------------------------------------------------------------

void UIManager::RemoveView(UIView* view, bool immediately) {
    if (!view) return;
    // Erasing the view from the open list may drop its last other owner, so this pointer keeps it
    // alive to the end of the method.
    ViewPtr keep = view->shared_from_this();
    UIViewState& st = UIViewState::Get();
    const std::type_index type = TypeOf(*view);
    const bool singleton = view->IsSingleton();

    if (auto it = st.opened.find(type); it != st.opened.end()) {
        if (singleton)
            st.opened.erase(it);
        else
            Erase(it.value(), view);
    }
    if (auto it = st.closed.find(type); it != st.closed.end()) {
        if (singleton) {
            // Walks a copy, so the cached list may change while its other views are disposed of.
            ViewList others = it->second;
            for (auto i = others.rbegin(); i != others.rend(); ++i)
                if (i->get() != view) (*i)->Dispose(true);
        } else if (std::none_of(it->second.begin(), it->second.end(),
                                [&](const ViewPtr& p) { return p.get() == view; })) {
            it.value().push_back(keep);
        }
    } else {
        st.closed[type] = ViewList{keep};
    }

    SetCanvasEnabled(view, false);
    // _sortedViews has not been rebuilt yet, so its front still tells whether the closing view was
    // on top. OnBlur is called before Dispose, while the view is still whole.
    const bool wasTop = !_sortedViews.empty() && _sortedViews.front() == view;
    if (wasTop) view->OnBlur();
    UIController* c = view->Controller.Get();
    // There are three outcomes: Dispose(true) for an immediate close, Dispose(false) for a view
    // that is not cached, and no Dispose at all for one with cacheWhenClosed, which waits in
    // closed for the next OpenView.
    if (immediately)
        view->Dispose(true);
    else if (c && !c->cacheWhenClosed)
        view->Dispose(false);
    // The view is closed now: it does not follow a parent's visibility (that would show it again).
    ProcessViewSorting();
    // A full-screen view had hidden those below it. With the view out of the sorted list, this
    // pass enables them again down to the next full-screen view.
    if (c && c->hideOtherViewWhenThisOnTop) ProcessViewOnTop();
    if (wasTop)
        if (UIView* top = GetTopView()) top->OnFocus();
}

// Despite the name, this only takes the view off the closed list; its scene object is left alone.
// For a singleton the whole entry of the class goes, otherwise just this view, and the entry once
// it is empty.
void UIManager::DestroyView(UIView* view) {
    if (!view) return;
    UIViewState* st = Engine::World::Get().FindService<UIViewState>();
    if (!st) return;
    auto it = st->closed.find(TypeOf(*view));
    if (it == st->closed.end()) return;
    if (view->IsSingleton()) {
        st->closed.erase(it);
        return;
    }
    Erase(it.value(), view);
    if (it->second.empty()) st->closed.erase(it);
}

bool UIManager::CloseView(std::type_index type) {
    if (type == typeid(UIView)) return false;
    UIViewState& st = UIViewState::Get();
    auto it = st.opened.find(type);
    if (it == st.opened.end()) return false;
    // Closing changes the open list, so a copy is walked, from the view listed last to the first.
    // The copy also keeps the views alive meanwhile.
    ViewList snapshot = it->second;
    for (auto i = snapshot.rbegin(); i != snapshot.rend(); ++i)
        (*i)->Close();
    return true;
}

bool UIManager::CloseView(std::type_index type, UIView* view) {
    if (type == typeid(UIView) || !view) return false;
    UIViewState& st = UIViewState::Get();
    auto it = st.opened.find(type);
    if (it == st.opened.end()) return false;
    // The pointer is only compared until it is found in the open list, so one to a view that is
    // already gone gives false and is not dereferenced.
    if (std::none_of(it->second.begin(), it->second.end(), [&](const ViewPtr& p) { return p.get() == view; }))
        return false;
    view->Close();
    return true;
}

void UIManager::CloseAllView(const std::vector<std::type_index>& typesWhitelist, bool immediately) {
    UIViewState& st = UIViewState::Get();
    // The classes are collected first because closing changes the maps. With immediately set, a
    // class with both open and cached views is listed twice; the lists are looked up afresh on
    // each pass, so the second one handles just what is left.
    std::vector<std::type_index> types;
    for (auto& [type, list] : st.opened)
        types.push_back(type);
    if (immediately)
        for (auto& [type, list] : st.closed)
            types.push_back(type);
    for (const std::type_index& type : types) {
        if (type == typeid(UIView)) continue;
        if (std::find(typesWhitelist.begin(), typesWhitelist.end(), type) != typesWhitelist.end()) continue;
        if (auto it = st.opened.find(type); it != st.opened.end()) {
            ViewList snapshot = it->second;
            for (auto i = snapshot.rbegin(); i != snapshot.rend(); ++i) {
                // Subviews are cleared before their parent closes.
                if ((*i)->HasSubview()) (*i)->ClearSubviews();
                (*i)->Close(immediately);
            }
        }
        if (!immediately) continue;
        if (auto it = st.closed.find(type); it != st.closed.end()) {
            ViewList snapshot = it->second;
            for (auto i = snapshot.rbegin(); i != snapshot.rend(); ++i) {
                if ((*i)->HasSubview()) (*i)->ClearSubviews();
                (*i)->Close(true);
            }
        }
    }
}

// ---- queries ------------------------------------------------------------------------------------

std::optional<std::vector<UIView*>> UIManager::GetViews(std::type_index type) const {
    // An unregistered class or one without an entry gives nullopt. A class that is not a singleton
    // keeps its entry after its last view closes, so callers must expect an empty vector too.
    if (!UIViewRegistry::Find(type)) return std::nullopt;
    UIViewState& st = UIViewState::Get();
    auto it = st.opened.find(type);
    if (it == st.opened.end()) return std::nullopt;
    std::vector<UIView*> out;
    for (const ViewPtr& v : it->second)
        out.push_back(v.get());
    return out;
}

// Finds open singletons only: one still loading is in opening, and a class that allows several
// views gives null.
UIView* UIManager::GetSingletonView(std::type_index type) const {
    UIViewState& st = UIViewState::Get();
    auto it = st.opened.find(type);
    if (it == st.opened.end() || it->second.empty()) return nullptr;
    UIView* first = it->second.front().get();
    return first->IsSingleton() ? first : nullptr;
}

UIView* UIManager::GetTopView() const {
    return _sortedViews.empty() ? nullptr : _sortedViews.front();
}

std::vector<UIView*> UIManager::GetClosedViews(std::type_index type) const {
    std::vector<UIView*> out;
    UIViewState& st = UIViewState::Get();
    if (auto it = st.closed.find(type); it != st.closed.end())
        for (const ViewPtr& v : it->second)
            out.push_back(v.get());
    return out;
}

// ---- sorting and hiding -------------------------------------------------------------------------

void UIManager::ProcessViewLogic(UIView* view) {
    // The order matters: ProcessViewOnTop reads the fresh sorting, and the parent rule comes last
    // so that it has the final say. A subview whose parent is hidden is therefore hidden too, even
    // if the pass before enabled it.
    ProcessViewSorting();
    UIController* c = view ? view->Controller.Get() : nullptr;
    if (c && c->hideOtherViewWhenThisOnTop) ProcessViewOnTop();
    if (c)
        if (UIView* parent = view->ParentView()) {
            Engine::Canvas* parentCanvas = CanvasOf(parent);
            SetCanvasEnabled(view, parentCanvas && parentCanvas->Enabled());
        }
}

void UIManager::ProcessViewSorting() {
    _sortedViews.clear();
    UIViewState* st = Engine::World::Get().FindService<UIViewState>();
    if (!st) return;
    for (auto& [type, list] : st->opened)
        for (const ViewPtr& v : list) {
            UIController* c = v->Controller.Get();
            // Views with ignoreThisView stay out of the list, so they are never the top view and
            // hide nothing. A view without a controller is kept.
            if (c && c->ignoreThisView) continue;
            _sortedViews.push_back(v.get());
        }
    // The higher layer comes first, then the higher order: UITips (107) precedes UIDefault (101)
    // whatever their orders, and within one layer order 8 precedes order 7. Equal views keep their
    // listed order.
    std::stable_sort(_sortedViews.begin(), _sortedViews.end(), [](const UIView* a, const UIView* b) {
        if (a->SortingLayer != b->SortingLayer) return a->SortingLayer > b->SortingLayer;
        return a->SortingOrder > b->SortingOrder;
    });
}

void UIManager::ProcessViewOnTop() {
    // Enables views from the top down to the first full-screen one and hides those below. With A,
    // full-screen B, C and an alwaysShow D, stop becomes 2: A and B are enabled, C is hidden and D
    // is left as it was. With no full-screen view, stop stays at the size and nothing is hidden.
    size_t stop = _sortedViews.size();
    for (size_t i = 0; i < _sortedViews.size(); ++i) {
        UIController* c = _sortedViews[i]->Controller.Get();
        if (!c) continue;
        SetCanvasEnabled(_sortedViews[i], true);
        if (c->hideOtherViewWhenThisOnTop) {
            stop = i + 1;
            break;
        }
    }
    for (size_t i = stop; i < _sortedViews.size(); ++i) {
        UIController* c = _sortedViews[i]->Controller.Get();
        if (c && !c->alwaysShow) SetCanvasEnabled(_sortedViews[i], false);
    }
}

} // namespace Lumo::UI
