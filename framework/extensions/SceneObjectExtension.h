#pragma once
// Scene-object shortcuts: find or add a component, layers, activation, cloning, destruction,
// persistence. An object "exists" when it is neither null nor destroyed.
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace Lumo::Extension::SceneObjectExtension {

// Null for a missing object; the component T it has, else a new one.
template <class T> T* GetOrAddComponent(Engine::SceneObject* self) {
    if (Engine::IsNull(self)) return nullptr;
    return self->GetOrAddComponent<T>();
}

// The component T of `self` or of the nearest ancestor that has one; null for a missing object.
template <class T> T* FindInParents(Engine::SceneObject* self) {
    if (Engine::IsNull(self)) return nullptr;
    for (Engine::Transform* t = self->GetTransform(); t; t = t->Parent())
        if (T* c = t->GetSceneObject()->GetComponent<T>()) return c;
    return nullptr;
}

// `self` and every descendant, inactive ones included, depth-first in child order.
void SetLayerRecursively(Engine::SceneObject* self, int32_t layer);
// The object's rect transform, made to cover its parent exactly.
Engine::RectTransform* ToStretchParent(Engine::SceneObject* self);
// A clone under `parent` (a scene root when null) with its local placement reset.
Engine::SceneObject* InstantiateSelf(Engine::SceneObject* self, Engine::Transform* parent = nullptr);
// Changes the active flag only when it differs, so no notice goes out for an unchanged flag.
void CustomSetActive(Engine::SceneObject* self, bool active);
// Ordinary destruction after `delay` seconds (the game never runs inside an editor).
void DestroySafe(Engine::SceneObject* self, float delay = 0);
// Seconds the particle effects of the object and its active descendants need to play out: the
// object's own duration, or a longer non-looping duration plus start delay below it. 0 for none.
float GetParticleSystemDuration(Engine::SceneObject* self);
void KeepAcrossSceneLoads(Engine::SceneObject* self);
void KeepAcrossSceneLoads(Engine::Component* self);
bool IsRuntimeMode();

} // namespace Lumo::Extension::SceneObjectExtension
