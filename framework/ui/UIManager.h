#pragma once
// The one owner of every view. At its creation it builds the UI part of the scene (UI camera,
// event system, root canvas scaled from UISetting, the safe-area rect every view lives under, the
// toast root). It opens views by class with a param, optionally as sub-views; reuses singleton and
// cached views; sorts the open views by layer and order and knows the top one; hides the views
// below a full-screen view; tells views when they gain or lose the top; closes views singly, by
// class or all at once; keeps closed views cached until reopened or destroyed; hosts masks and
// toasts. UI time is unscaled: all of this keeps running at time scale 0.
//
// `UIOrder` is two things in this code base: this manager's public counter of sorting orders
// (UIManager::UIOrder, an int32 field: the next order, +1 at every open, never reset) and the
// layout component Lumo::Core::UI::Components::UIOrder (components/UIOrder.h). Inside UIManager
// the bare name is the counter; the component is always written with its namespace.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "framework/singleton/MonoSingleton.h"
#include "framework/ui/UIToastParam.h"
#include "framework/ui/UIView.h"

namespace Lumo::UI {

class UIManager : public Singleton::MonoSingleton<UIManager> {
public:
    static constexpr std::string_view ClassName = "UIManager";
    static constexpr std::string_view FullClassName = "Lumo.UI.UIManager";
    const char* TypeName() const override { return "UIManager"; }

    // ---- the UI part of the scene (children of the manager's object) -------------------------
    Engine::SceneObject* UIRoot = nullptr;
    Engine::Canvas* UIRootCanvas = nullptr;
    Engine::RectTransform* SafeAreaRT = nullptr; // parent of every view instance and of the toasts
    Engine::EventSystem* UIEventSystem = nullptr;
    int32_t UIOrder = 0; // the next sorting order
    Engine::Camera* UICamera = nullptr;

    // ---- views -------------------------------------------------------------------------------
    // Completes with the view once it is shown, or with null when it cannot be opened; fails
    // with the error of a failing hook (the manager is left as if the open never happened). A
    // second open of a singleton that is still loading completes at once with it, not yet shown.
    Engine::Task<UIView*> OpenView(std::type_index type, std::shared_ptr<UIViewParam> param = nullptr,
                                   std::optional<ParentViewInfo> parentInfo = std::nullopt);
    template <class T>
    Engine::Task<T*> OpenView(std::shared_ptr<UIViewParam> param = nullptr,
                              std::optional<ParentViewInfo> parentInfo = std::nullopt) {
        auto open = OpenView(typeid(T), std::move(param), parentInfo);
        UIView* view = co_await open;
        co_return dynamic_cast<T*>(view);
    }
    // Closes every open view of the class, last opened first. False for UIView itself or a class
    // with no entry; true otherwise, also for an empty list.
    bool CloseView(std::type_index type);
    // Closes that view when it is among the open views of the class.
    bool CloseView(std::type_index type, UIView* view);
    template <class T> bool CloseView() { return CloseView(typeid(T)); }
    // Closes every open view but those of the listed classes; with `immediately` the cached
    // closed views are destroyed too.
    void CloseAllView(const std::vector<std::type_index>& typesWhitelist = {}, bool immediately = false);

    // The open views of the class in the order added; none when the class is no view class or has
    // no entry. A singleton class loses its entry when its view closes; other classes keep theirs.
    std::optional<std::vector<UIView*>> GetViews(std::type_index type) const;
    // The open (or closing) view of a singleton class, else null.
    UIView* GetSingletonView(std::type_index type) const;
    template <class T> T* GetSingletonView() const { return dynamic_cast<T*>(GetSingletonView(typeid(T))); }
    UIView* GetTopView() const;
    // The views the manager holds cached after their close (for tests and tools).
    std::vector<UIView*> GetClosedViews(std::type_index type) const;

    // ---- the manager's side of the view lifecycle --------------------------------------------
    // Registers an opened view and shows it; true once shown (false when its instance died first).
    Engine::Task<bool> AddView(std::shared_ptr<UIView> view);
    void RemoveView(UIView* view, bool immediately);
    void DestroyView(UIView* view);
    void ProcessViewLogic(UIView* view);
    void ProcessViewSorting();
    void ProcessViewOnTop();
    void SwitchCanvasRenderMode(Engine::RenderMode mode);

    // ---- masks and toasts --------------------------------------------------------------------
    Engine::Task<> ShowMask(UIView* view);
    void ShowToast(std::string content);
    void ShowToast(UIToastParam param);
    void SetToast(Engine::CanvasGroup* toast, const UIToastParam& param);
    void PlayToast(Engine::CanvasGroup* toast, const UIToastParam& param, std::function<void()> onDone);
    // Toasts waiting in the pool under that template key.
    int32_t PooledToastCount(const std::string& assetName) const;

protected:
    void OnSingletonInit() override;

private:
    void SetUpToastRoot();
    Engine::Task<UIView*> CreateView(std::type_index type, std::shared_ptr<UIViewParam> param,
                                     std::optional<ParentViewInfo> parentInfo);
    // Takes a view whose open failed or was cancelled out of every map and destroys its instance.
    void DiscardView(const std::shared_ptr<UIView>& view, std::type_index type);

    std::vector<UIView*> _sortedViews; // top-most first
    Engine::SceneObject* _uiToastRoot = nullptr;
    std::unordered_map<std::string, std::deque<Engine::Ref<Engine::CanvasGroup>>> _poolToast;
    int32_t _toastOrder = 0;
};

} // namespace Lumo::UI
