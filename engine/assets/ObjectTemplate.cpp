/*
 * Wraps a parsed template tree and makes scene objects from it. Load and Parse both lead to
 * FromJson, which fills the tree that each Instantiate call reads. Prototype instead keeps one
 * shared instance, made on demand and destroyed with the template.
 */
#include "engine/assets/ObjectTemplate.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/detail/AssetService.h"
#include "engine/assets/detail/TemplateTree.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

ObjectTemplate::ObjectTemplate() : tree_(std::make_unique<detail::TemplateTree>()) {}

ObjectTemplate::~ObjectTemplate() {
    // The prototype may already be gone, and during world shutdown it is left alone.
    if (SceneObject* p = prototype_.Get(); p && !World::Get().IsShuttingDown()) Object::DestroyImmediate(p);
}

const std::string& ObjectTemplate::Key() const {
    // Needs at least one scope key in the tree; front() on an empty list is undefined.
    return tree_->scopeKeys.front();
}

SceneObject* ObjectTemplate::Instantiate(Transform* parent) const {
    return detail::InstantiateTemplate(*tree_, parent, nullptr, nullptr);
}

SceneObject* ObjectTemplate::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    return detail::InstantiateTemplate(*tree_, parent, &position, &rotation);
}

SceneObject* ObjectTemplate::Prototype() const {
    // Returns the same object while it lives and builds a new one if it has been destroyed. Edits
    // to it do not reach the tree.
    if (SceneObject* p = prototype_.Get()) return p;
    SceneObject* holder = detail::AssetService::Get().PrototypeHolder();
    prototype_ = detail::InstantiateTemplate(*tree_, holder->GetTransform(), nullptr, nullptr);
    return prototype_.Get();
}

std::unique_ptr<ObjectTemplate> ObjectTemplate::FromJson(std::string key, const nlohmann::json& j,
                                                         const KeyResolver& resolve) {
    auto t = std::unique_ptr<ObjectTemplate>(new ObjectTemplate());
    detail::ParseTemplate(*t->tree_, j, key, resolve);
    // Read after parsing, because the root gets its name from the JSON.
    t->name = t->tree_->root.name;
    return t;
}

std::unique_ptr<ObjectTemplate> ObjectTemplate::Parse(std::string key, std::string_view jsonText,
                                                      const KeyResolver& resolve) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(jsonText);
    } catch (const std::exception& e) {
        throw AssetLoadError("Template '" + key + "' is not valid JSON: " + e.what());
    }
    // Outside the try block, so template errors are not reported as invalid JSON.
    return FromJson(std::move(key), j, resolve);
}

std::unique_ptr<ObjectTemplate> ObjectTemplate::Load(const AssetSource& src) {
    // The resolver holds src by reference and must not be used after this call.
    return FromJson(src.Key(), src.ReadJson(), [&src](std::string_view k) { return src.PathOfKey(k); });
}

} // namespace Engine
