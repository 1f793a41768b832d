/*
 * Links components to their owning object and behaviours to the world. A change of the enabled
 * flag and a change of the object's activity meet in one notifier, which tells the world and then
 * runs the matching hook. The base frame and contact hooks only clear a flag, so the first call
 * that reaches one records that there is nothing to run.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

const char* Component::TypeName() const {
    const ComponentRegistry::Entry* e = ComponentRegistry::Find(typeid(*this));
    return e ? e->name.c_str() : "";
}

Transform* Component::GetTransform() const {
    return sceneObject_ ? sceneObject_->GetTransform() : nullptr;
}
const std::string& Component::Name() const {
    // Static, so the returned reference stays valid for a component without an owner.
    static const std::string empty;
    return sceneObject_ ? sceneObject_->name : empty;
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && IsAlive() && GetSceneObject() && GetSceneObject()->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored even when no hook runs; an inactive object's behaviours are notified later through
    // OnActiveChanged.
    enabled_ = value;
    if (!GetSceneObject() || !GetSceneObject()->ActiveInHierarchy() || GetSceneObject()->IsDestroyRequested())
        return;
    NotifyEnabled(value);
}

void Behaviour::NotifyEnabled(bool on) {
    auto& w = World::Get();
    try {
        if (on) {
            // The world is updated first, so an OnEnable that throws is logged with that step
            // already done.
            w.EnableBehaviour(this);
            OnEnable();
        } else {
            w.DisableBehaviour(this);
            OnDisable();
        }
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

void Behaviour::OnActiveChanged(bool active) {
    if (enabled_) NotifyEnabled(active);
}

void Behaviour::Update() {
    wantsUpdate_ = false;
}
void Behaviour::FixedUpdate() {
    wantsFixedUpdate_ = false;
}
void Behaviour::LateUpdate() {
    wantsLateUpdate_ = false;
}
void Behaviour::OnTriggerEnter2D(Collider2D*) {
    // The mask starts at 63; clearing this bit leaves 62, the other five kinds.
    contactKinds_ &= ~kTriggerEnter;
}
void Behaviour::OnTriggerStay2D(Collider2D*) {
    contactKinds_ &= ~kTriggerStay;
}
void Behaviour::OnTriggerExit2D(Collider2D*) {
    contactKinds_ &= ~kTriggerExit;
}
void Behaviour::OnCollisionEnter2D(const Collision2D&) {
    contactKinds_ &= ~kCollisionEnter;
}
void Behaviour::OnCollisionStay2D(const Collision2D&) {
    contactKinds_ &= ~kCollisionStay;
}
void Behaviour::OnCollisionExit2D(const Collision2D&) {
    contactKinds_ &= ~kCollisionExit;
}

} // namespace Engine
