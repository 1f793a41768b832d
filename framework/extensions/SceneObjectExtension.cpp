#include "framework/extensions/SceneObjectExtension.h"

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "framework/extensions/TransformExtension.h"
#include "framework/extensions/detail/Errors.h"

namespace Lumo::Extension::SceneObjectExtension {

void SetLayerRecursively(Engine::SceneObject* self, int32_t layer) {
    detail::Require(self)->SetLayer(layer);
    for (Engine::Transform* child : self->GetTransform()->Children())
        SetLayerRecursively(child->GetSceneObject(), layer);
}

Engine::RectTransform* ToStretchParent(Engine::SceneObject* self) {
    auto* rt = detail::Require(self)->EnsureRectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return rt;
}

Engine::SceneObject* InstantiateSelf(Engine::SceneObject* self, Engine::Transform* parent) {
    if (Engine::IsNull(self)) detail::ThrowArgumentNull("self");
    Engine::SceneObject* clone = Engine::SceneObject::Instantiate(self, parent);
    TransformExtension::ResetTRS(clone->GetTransform());
    return clone;
}

void CustomSetActive(Engine::SceneObject* self, bool active) {
    if (Engine::IsNull(self) || self->ActiveSelf() == active) return;
    self->SetActive(active);
}

void DestroySafe(Engine::SceneObject* self, float delay) {
    Engine::Object::Destroy(detail::Require(self), delay);
}

float GetParticleSystemDuration(Engine::SceneObject* self) {
    if (Engine::IsNull(self)) return 0;
    float d = 0;
    if (auto* own = self->GetComponent<Engine::ParticleSystem>()) d = own->main.duration;
    for (auto* ps : self->GetComponentsInChildren<Engine::ParticleSystem>(false)) {
        float t = ps->main.duration + ps->main.StartDelayMultiplier();
        if (t > d && !ps->main.loop) d = t;
    }
    return d;
}

void KeepAcrossSceneLoads(Engine::SceneObject* self) {
    Engine::SceneManager::DontDestroyOnLoad(detail::Require(self));
}

void KeepAcrossSceneLoads(Engine::Component* self) {
    Engine::SceneManager::DontDestroyOnLoad(detail::Require(detail::Require(self)->GetSceneObject()));
}

bool IsRuntimeMode() {
    return true;
}

} // namespace Lumo::Extension::SceneObjectExtension
