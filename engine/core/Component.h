#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class SceneObject;
class Transform;
class Collider2D;
class Behaviour;
struct Collision2D;

class Component : public Object {
public:
    SceneObject* GetSceneObject() const { return sceneObject_; }
    Transform* GetTransform() const;
    const std::string& Name() const;
    // The registered type name (templates, logs); empty for unregistered types. Registered types
    // take it from the registry and need no override.
    virtual const char* TypeName() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    // This component as a behaviour, or null, without a cast (hot paths walk every component).
    Behaviour* AsBehaviour();

protected:
    Component() = default;
    Component(const Component& o) : Object(o) {}

    // Engine notifications. A Component gets the lifecycle calls; only a Behaviour gets the frame ones.
    virtual void Awake() {}
    virtual void OnDestroy() {}
    // Called when the owning object's activeInHierarchy changes (for non-behaviour components).
    virtual void OnActiveChanged(bool /*active*/) {}
    // Rect transform notices, sent to every component of the object and of its descendants: the
    // rectangle's size, anchors or pivot changed (here or in an ancestor), or a parent changed.
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnTransformParentChanged() {}

private:
    friend class SceneObject;
    friend class World;
    friend class Transform;
    friend class Behaviour;
    SceneObject* sceneObject_ = nullptr;
    bool awoken_ = false;
    bool isBehaviour_ = false;
};

// A component with an enabled flag and the per-frame notifications.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Notifications of the physics module, delivered after the step.
    // The base forms note that this behaviour has none of their kind, so the physics module stops
    // calling it for that kind, and stops building stays for pairs nobody listens to.
    virtual void OnTriggerEnter2D(Collider2D* other);
    virtual void OnTriggerStay2D(Collider2D* other);
    virtual void OnTriggerExit2D(Collider2D* other);
    virtual void OnCollisionEnter2D(const Collision2D& collision);
    virtual void OnCollisionStay2D(const Collision2D& collision);
    virtual void OnCollisionExit2D(const Collision2D& collision);
    enum ContactKind : uint8_t {
        kTriggerEnter = 1,
        kTriggerStay = 2,
        kTriggerExit = 4,
        kCollisionEnter = 8,
        kCollisionStay = 16,
        kCollisionExit = 32,
        kAllContactKinds = 63,
    };
    // The kinds whose notifications have not yet reached the base form.
    uint8_t ContactKinds() const { return contactKinds_; }

protected:
    Behaviour() { MarkBehaviour(); }
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) { MarkBehaviour(); }

    virtual void OnEnable() {}
    virtual void Start() {}
    // The base forms take the behaviour off that phase's list, so only overrides cost a call.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    void OnActiveChanged(bool active) override;

private:
    friend class World;
    friend class SceneObject;
    void NotifyEnabled(bool on);
    void MarkBehaviour() { isBehaviour_ = true; }

    bool enabled_ = true;
    bool registered_ = false; // in the world's behaviour list
    bool started_ = false;
    bool wantsUpdate_ = true, wantsFixedUpdate_ = true, wantsLateUpdate_ = true;
    uint8_t contactKinds_ = kAllContactKinds;
};

inline Behaviour* Component::AsBehaviour() {
    return isBehaviour_ ? static_cast<Behaviour*>(this) : nullptr;
}

} // namespace Engine
