#pragma once
// The view classes the game can open, keyed by their exact class. A view is opened by class
// (UIManager::OpenView<UIShopView>(...)), never by a name from data; the name lookup serves the
// shortcuts that open a view another module supplies (the guide overlay, the settings dialog).
//
// Adding a view (the same five steps for every screen):
//  1. UIShopView.h/.cpp in the feature's folder:
//         struct UIShopViewParam : Lumo::UI::UIViewParam {          // only when it takes input
//             static constexpr const char* ClassName = "UIShopViewParam";
//             int32_t tab = 0;
//         };
//         class UIShopViewController : public Lumo::UI::UIController {
//         public:
//             static constexpr const char* ClassName = "UIShopViewController";
//             const char* TypeName() const override { return ClassName; }
//             Engine::Ref<Engine::Button> btnClose;
//             Engine::Ref<Engine::Text> txtTitle;
//             template <class V> void Fields(V& v) {
//                 UIController::Fields(v);
//                 v.Ref("btnClose", btnClose);   // slash path from the template's root
//                 v.Ref("txtTitle", txtTitle);
//             }
//         };
//         class UIShopView : public Lumo::UI::UIViewOf<UIShopViewController, UIShopViewParam> {
//         public:
//             static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UIShopView"};
//         protected:
//             void OnCreate() override;  // call the base first; bind buttons here
//             void OnShow() override;    // call the base first; read _param here
//         };
//  2. One line in the feature's Register…(): Lumo::UI::RegisterView<UIShopView, UIShopViewController>();
//     (it registers the controller component under its ClassName, too: its Fields list is read
//     and copied like every component's, see engine/core/ComponentRegistry.h).
//  3. content/templates/UIShopView.json: the root carries {"type": "UIShopViewController", ...}
//     with the settings (mask, sortingLayer, ...) and the widget paths.
//  4. One entry in content/catalog.json: {"key": "UIShopView", "type": "Template",
//     "file": "templates/UIShopView.json", "labels": ["ui"]}.
//  5. A test that opens it through UIManager::OpenView on the content, taps through UITestInput
//     and checks what a player would see.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/ComponentFields.h"
#include "framework/ui/UIView.h"

namespace Lumo::UI {

class UIViewRegistry {
public:
    struct Entry {
        std::string name; // the view's ViewInfo.Name
        std::type_index type;
        UIViewInfoAttribute info;
        std::function<std::shared_ptr<UIView>()> create;
    };

    // The rule of every registry by name (engine/core/NamedRegistry.h): the same class under the
    // same name again changes nothing; a second class under a taken name, or a class under a
    // second name, raises std::logic_error naming both.
    template <class V> static void Register() {
        static_assert(std::is_base_of_v<UIView, V>, "a view class derives from UIView");
        static_assert(std::is_default_constructible_v<V>, "a view class has a no-argument constructor");
        Add(Entry{V::ViewInfo.Name, typeid(V), V::ViewInfo,
                  [] { return std::shared_ptr<UIView>(std::make_shared<V>()); }});
    }

    // Null for a class that was never registered.
    static const Entry* Find(std::type_index type);
    static const Entry* FindByName(std::string_view name);

private:
    static void Add(Entry e);
};

// One registration line per view: the view class and its controller component.
template <class V, class Ctrl> void RegisterView() {
    static_assert(std::is_base_of_v<UIController, Ctrl>, "a view's controller derives from UIController");
    Engine::ComponentRegistry::Register<Ctrl>(Ctrl::ClassName);
    UIViewRegistry::Register<V>();
}

} // namespace Lumo::UI
