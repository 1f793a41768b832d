#include "framework/pool/ObjectPoolManager.h"

namespace Lumo::Pool {

ObjectPoolManager::ScenePool*
ObjectPoolManager::FindTemplatePool(const Engine::SceneObject* templateObject) const {
    auto it = templatePools_.find(templateObject->GetInstanceID());
    return it == templatePools_.end() ? nullptr : it->second.get();
}

void ObjectPoolManager::WarmPool(Engine::SceneObject* templateObject, int size, SceneCreateFunc createFunc) {
    if (!templateObject) throw ArgumentNullError("templateObject");
    if (ScenePool* pool = FindTemplatePool(templateObject)) {
        pool->WarmPool(size);
        return;
    }
    if (!createFunc) {
        Engine::Ref<Engine::SceneObject> source(templateObject);
        createFunc = [source]() -> Engine::SceneObject* {
            return source.IsNull() ? nullptr : Engine::SceneObject::Instantiate(source.Get());
        };
    }
    templatePools_.emplace(
        templateObject->GetInstanceID(),
        std::make_shared<ScenePool>(std::move(createFunc), size, transform_.Get(), templateObject->name));
}

Engine::SceneObject* ObjectPoolManager::Spawn(Engine::SceneObject* templateObject,
                                              Engine::Transform* parent) {
    return Spawn(templateObject, Engine::Vector3{}, Engine::Quaternion{}, parent);
}

Engine::SceneObject* ObjectPoolManager::Spawn(Engine::SceneObject* templateObject, Engine::Vector3 position,
                                              Engine::Transform* parent) {
    return Spawn(templateObject, position, Engine::Quaternion{}, parent);
}

Engine::SceneObject* ObjectPoolManager::Spawn(Engine::SceneObject* templateObject, Engine::Vector3 position,
                                              Engine::Quaternion rotation, Engine::Transform* parent) {
    if (!templateObject) throw ArgumentNullError("templateObject");
    if (!FindTemplatePool(templateObject)) WarmPool(templateObject, 1);
    auto& pool = templatePools_.at(templateObject->GetInstanceID());
    Engine::SceneObject* obj = pool->Spawn();
    Engine::Transform* t = obj->GetTransform();
    t->SetParent(parent, true);
    t->SetPosition(position);
    t->SetRotation(rotation);
    obj->SetActive(true);
    instancePools_[obj->GetInstanceID()] = pool;
    return obj;
}

void ObjectPoolManager::Recycle(Engine::SceneObject* obj) {
    if (!obj) throw ArgumentNullError("obj");
    obj->SetActive(false);
    auto it = instancePools_.find(obj->GetInstanceID());
    if (it == instancePools_.end()) {
        Engine::Log::Warning("No pool contains the object: " + obj->name);
        return;
    }
    auto pool = std::move(it->second);
    instancePools_.erase(it);
    pool->Recycle(obj);
}

void ObjectPoolManager::RemovePool(Engine::SceneObject* templateObject) {
    if (!templateObject) return;
    auto it = templatePools_.find(templateObject->GetInstanceID());
    if (it == templatePools_.end()) return;
    it->second->Clear();
    templatePools_.erase(it);
}

} // namespace Lumo::Pool
