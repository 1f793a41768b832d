#pragma once
// The one front end to the pools: one pool of scene objects per template, one pool of plain
// objects per type. It activates, parents and places what it hands out and remembers which pool
// each handed-out scene object came from. Problems are warnings; the caller carries on.
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/pool/ObjectPool.h"
#include "framework/singleton/MonoSingleton.h"

namespace Lumo::Pool {

class ObjectPoolManager : public Singleton::MonoSingleton<ObjectPoolManager> {
public:
    static constexpr std::string_view ClassName = "ObjectPoolManager";

    using ScenePool = ObjectPool<Engine::SceneObject>;
    using SceneCreateFunc = ScenePool::CreateFunc;

    // Pre-creates copies of `templateObject` until its pool holds `size`. A new pool makes its
    // copies with `createFunc`, else by copying the template; an existing pool keeps its own.
    void WarmPool(Engine::SceneObject* templateObject, int size, SceneCreateFunc createFunc = nullptr);

    // Hands out an active copy under `parent` (null: the top level) at the world position and
    // rotation given (default: the origin, no rotation).
    Engine::SceneObject* Spawn(Engine::SceneObject* templateObject, Engine::Transform* parent = nullptr);
    Engine::SceneObject* Spawn(Engine::SceneObject* templateObject, Engine::Vector3 position,
                               Engine::Transform* parent = nullptr);
    Engine::SceneObject* Spawn(Engine::SceneObject* templateObject, Engine::Vector3 position,
                               Engine::Quaternion rotation, Engine::Transform* parent = nullptr);

    // Deactivates the object and gives it back to the pool it was spawned from.
    void Recycle(Engine::SceneObject* obj);
    // Ends the template's pool: idle copies are destroyed; handed-out ones stay with their holders.
    void RemovePool(Engine::SceneObject* templateObject);

    // Plain objects. The pool of T is keyed by T; the forms without a create function make a T
    // with its parameterless constructor.
    template <class T> IObjectPool& GetPool() { return PlainPool<T>(DefaultCreate<T>); }
    template <class T> IObjectPool& GetPool(std::function<std::shared_ptr<T>()> createFunc) {
        return PlainPool<T>(std::move(createFunc));
    }
    template <class T> std::shared_ptr<T> Spawn() { return PlainPool<T>(DefaultCreate<T>).Spawn(); }
    template <class T> std::shared_ptr<T> Spawn(std::function<std::shared_ptr<T>()> createFunc) {
        return PlainPool<T>(std::move(createFunc)).Spawn();
    }
    template <class T> void Recycle(const std::shared_ptr<T>& obj) {
        if (!obj) throw ArgumentNullError("obj");
        auto it = plainPools_.find(typeid(T));
        if (it == plainPools_.end()) {
            Engine::Log::Warning("No pool contains the object: " + detail::TextForm(*obj) + " (" +
                                 detail::TypeName<T>() + ")");
            return;
        }
        static_cast<ObjectPool<T>&>(*it->second).Recycle(obj);
    }
    template <class T> void RemovePool() {
        auto it = plainPools_.find(typeid(T));
        if (it == plainPools_.end()) return;
        static_cast<ObjectPool<T>&>(*it->second).Clear();
        plainPools_.erase(it);
    }

protected:
    // Pools made before the manager's first frame have their root at the top level of the scene.
    void Start() override { transform_ = GetTransform(); }

private:
    template <class T> static std::shared_ptr<T> DefaultCreate() { return std::make_shared<T>(); }

    template <class T> ObjectPool<T>& PlainPool(std::function<std::shared_ptr<T>()> createFunc) {
        static_assert(!IsScenePool<T>, "scene objects are pooled per template");
        auto it = plainPools_.find(typeid(T));
        if (it == plainPools_.end())
            it = plainPools_
                     .emplace(typeid(T),
                              std::make_unique<ObjectPool<T>>(std::move(createFunc), 1, transform_.Get(),
                                                              detail::TypeName<T>()))
                     .first;
        return static_cast<ObjectPool<T>&>(*it->second);
    }

    ScenePool* FindTemplatePool(const Engine::SceneObject* templateObject) const;

    // Keyed by the template's and the handed-out object's instance ids, which are never reused.
    // A removed pool lives on in instancePools_ until its handed-out objects come back.
    std::unordered_map<uint64_t, std::shared_ptr<ScenePool>> templatePools_;
    std::unordered_map<uint64_t, std::shared_ptr<ScenePool>> instancePools_;
    std::unordered_map<std::type_index, std::unique_ptr<IObjectPool>> plainPools_;
    Engine::Ref<Engine::Transform> transform_;
};

} // namespace Lumo::Pool
