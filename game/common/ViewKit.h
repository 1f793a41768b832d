#pragma once
// What the feature screens share: the game architecture, child lookup by slash path, one-listener buttons
// (also bound to a view's method or its closing), bus listeners that end with a scene object, and the small
// text helpers of their labels.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/records/Enums.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/architecture/IArchitecture.h"
#include "framework/events/UnregisterOnDestroyTrigger.h"

namespace cfg {
struct RankToResCfg;
}

namespace Game::Runtime {

namespace ViewKit {

// The game architecture the views belong to; null before the game's models exist.
Lumo::Architecture::IArchitecture* Architecture();

template <class E> void Send(const E& e) {
    if (auto* a = Architecture()) a->SendEvent(e);
}

// Listens to E on the architecture's bus until `owner` is destroyed.
template <class E, class F> void Listen(Engine::SceneObject* owner, F&& f) {
    auto* a = Architecture();
    if (!a || !owner) return;
    auto registration = a->RegisterEvent<E>(Lumo::Action<const E&>(std::function<void(const E&)>(f)));
    Lumo::Event::UnregisterExtension::UnregisterWhenObjectDestroyed(registration, owner);
}

// The object or component at a slash path under `root` (the root itself for an empty path).
template <class T = Engine::SceneObject> T* Child(const Engine::SceneObject* root, std::string_view path) {
    if (!root) return nullptr;
    Engine::Transform* t = path.empty() ? root->GetTransform() : root->GetTransform()->Find(path);
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, Engine::SceneObject>)
        return t->GetSceneObject();
    else
        return t->GetSceneObject()->GetComponent<T>();
}

// The button's earlier listeners go; `f` is its only one.
void Bind(Engine::Button* button, std::function<void()> f);
// The button calls `method` on the view `self()` returns; `self` looks the view up weakly, so the
// button of a view that is gone does nothing.
template <class Self, class Method> void BindMember(Engine::Button* button, Self self, Method method) {
    Bind(button, [self = std::move(self), method] {
        if (auto v = self()) std::invoke(method, *v);
    });
}
// The button closes the view while it lives.
template <class View> void BindClose(Engine::Button* button, std::weak_ptr<View> view) {
    Bind(button, [view = std::move(view)] {
        if (auto v = view.lock()) v->Close();
    });
}
void SetActive(Engine::SceneObject* o, bool active);
template <class C> void SetActive(const Engine::Ref<C>& c, bool active) {
    if constexpr (std::is_same_v<C, Engine::SceneObject>)
        SetActive(c.Get(), active);
    else if (c)
        SetActive(c->GetSceneObject(), active);
}
void SetText(Engine::Text* text, std::string value);
inline void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    SetText(text.Get(), std::move(value));
}

// A UI text of the catalogue by its index (cfg::CodeI18NCfg::X_Index).
std::string Text(size_t index);
std::string ReplaceAll(std::string text, std::string_view token, std::string_view value);
// {0}, {1}, ... replaced by the arguments in order.
std::string FormatIndexed(std::string text, const std::vector<std::string>& args);
// "<color=#RRGGBB>text</color>" of an engine colour.
std::string Colored(const std::string& text, const Engine::Color& color);
// The rank resources of a quality; null when the table has no row for it.
const cfg::RankToResCfg* RankRes(cfg::TypeQuality quality);
// The item name of a flag ("Coppers" -> its row's Name); the flag itself without a row.
std::string ItemNameOfFlag(std::string_view flag);

} // namespace ViewKit
} // namespace Game::Runtime
