#pragma once
// Component searches over every loaded scene (the persistent one included), in scene order and
// then depth-first. Only objects active in the hierarchy count, and objects already marked for
// destruction are passed over: adopting one would hand out a manager that dies at the end of
// the frame.
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Lumo::Singleton::detail {

template <class T> bool IsUsable(const T* c) {
    return c && c->IsAlive() && !c->IsDestroyRequested() && c->GetSceneObject() &&
           !c->GetSceneObject()->IsDestroyRequested();
}

template <class T> T* FindFirstActive() {
    for (auto& scene : Engine::World::Get().scenes)
        for (Engine::SceneObject* root : scene->GetRootObjects())
            for (T* c : root->GetComponentsInChildren<T>(false))
                if (IsUsable(c)) return c;
    return nullptr;
}

template <class T> std::vector<T*> FindAllActive() {
    std::vector<T*> out;
    for (auto& scene : Engine::World::Get().scenes)
        for (Engine::SceneObject* root : scene->GetRootObjects())
            for (T* c : root->GetComponentsInChildren<T>(false))
                if (IsUsable(c)) out.push_back(c);
    return out;
}

// The first active T, else a T on a new unnamed object (its creation notice runs while it is added).
template <class T> T* FindOrAddComponent() {
    if (T* found = FindFirstActive<T>()) return found;
    return Engine::SceneObject::Create()->AddComponent<T>();
}

// Static state that belongs to one engine world (quit flags): `reset` runs when the world is torn
// down, so a fresh world (a restart, the next test) starts clean. One entry per key.
void ResetWithWorld(const void* key, void (*reset)());

} // namespace Lumo::Singleton::detail
