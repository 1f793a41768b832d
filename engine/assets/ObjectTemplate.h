#pragma once
// An object template (prefab): a JSON tree of objects with their placement and components, made
// into scene objects by Instantiate. Components are created through ComponentRegistry by type
// name; their field readers may reference other objects of the template by slash path. A bad
// template fails loudly (an error log naming the template and the place) and instantiates nothing.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetKinds.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;
class Transform;

namespace detail {
struct TemplateTree;
}

class ObjectTemplate final : public Asset {
public:
    ~ObjectTemplate() override;
    const char* TypeName() const override { return "Template"; }
    const std::string& Key() const;

    // A new object tree under `parent` (null: a root of the active scene) with the template's own
    // local placement. Null (and an error log) when a field or a reference is bad.
    SceneObject* Instantiate(Transform* parent = nullptr) const;
    // The same at a world position and rotation.
    SceneObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

    // The template as an inactive object tree, built on first use, for reading its components.
    // Its components are never woken; do not activate or change it.
    SceneObject* Prototype() const;

    // Reads a template; nested templates ("template": key) are read through `resolve`. Throws
    // AssetLoadError naming the key and the place.
    static std::unique_ptr<ObjectTemplate> FromJson(std::string key, const nlohmann::json& j,
                                                    const KeyResolver& resolve = nullptr);
    static std::unique_ptr<ObjectTemplate> Parse(std::string key, std::string_view jsonText,
                                                 const KeyResolver& resolve = nullptr);
    static std::unique_ptr<ObjectTemplate> Load(const AssetSource& src);

private:
    ObjectTemplate();
    std::unique_ptr<detail::TemplateTree> tree_;
    mutable Ref<SceneObject> prototype_;
};

} // namespace Engine
