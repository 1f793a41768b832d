#pragma once
// A node of the scene graph: name, active flag, layer, tag, one transform and its components.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Scene;
class Transform;
class RectTransform;
namespace detail {
struct TreeAccess;
}

class SceneObject final : public Object {
public:
    // Created in the active scene, active, on layer 0, with a plain transform.
    static SceneObject* Create(std::string name = "New Object");
    // Under a parent whose destruction notices are running, it becomes a root instead.
    static SceneObject* Create(std::string name, Transform* parent);
    // Deep copy under `parent` (null: a root of the active scene), keeping local placement.
    static SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);
    static SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                                    Transform* parent = nullptr);
    // First active object with that name in the loaded scenes.
    static SceneObject* Find(std::string_view name);

    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Notifications go out only when the flag changes.
    void SetActive(bool value);

    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Transform* GetTransform() const { return transform_; }
    RectTransform* GetRectTransform() const;
    // Turns the plain transform into a rect transform (no-op when it is one already).
    RectTransform* EnsureRectTransform();
    Scene* GetScene() const;

    template <class T, class... A> T* AddComponent(A&&... args) {
        if constexpr (std::is_same_v<T, RectTransform>) {
            return EnsureRectTransform();
        } else {
            return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<A>(args)...)));
        }
    }
    // Null (and the component dropped) when this object's destruction notices are running.
    Component* AttachComponent(std::unique_ptr<Component> c);

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetOrAddComponent() {
        if (auto* c = GetComponent<T>()) return c;
        return AddComponent<T>();
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever a component joins, leaves or is replaced, to a value no object had before:
    // caches of what an object's components do hold while it stays the same.
    uint64_t ComponentsVersion() const { return componentsVersion_; }

    // Kept alive across single scene loads.
    bool IsPersistent() const;

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend struct detail::TreeAccess;
    explicit SceneObject(std::string name);
    void UpdateActiveInHierarchy(bool parentActive);
    void DetachComponent(Component* c);
    void ForEachInSubtree(bool includeInactive, const std::function<void(const SceneObject&)>& fn) const;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int layer_ = 0;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr; // for roots; children use their root's
    size_t worldIndex_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsVersion_ = 0;
    void NoteComponentsChanged();
};

// Layer names, 0..31.
class LayerMask {
public:
    static int NameToLayer(std::string_view name); // -1 when unknown
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // Only the engine's own names (a fresh world does this; the project settings add the rest).
    static void ResetToDefaults();
    static int GetMask(std::initializer_list<std::string_view> names);
};

template <class T> T* Component::GetComponent() const {
    return sceneObject_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return sceneObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return sceneObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return sceneObject_->GetComponentInParent<T>();
}

} // namespace Engine

#include "engine/core/Transform.h"

namespace Engine {

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInSubtree(includeInactive, [&](const SceneObject& o) {
        for (auto& c : o.components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}
template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInSubtree(includeInactive, [&](const SceneObject& o) {
        if (!found) found = o.GetComponent<T>();
    });
    return found;
}
template <class T> T* SceneObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->Parent())
        if (auto* c = t->GetSceneObject()->GetComponent<T>()) return c;
    return nullptr;
}

} // namespace Engine
