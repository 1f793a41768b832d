#pragma once
// Parsed object templates and their instantiation; shared by ObjectTemplate and scene files.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/core/Math.h"

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

namespace Engine::detail {

struct TemplateComponent {
    std::string type;
    nlohmann::json fields;
    std::optional<bool> enabled;
    int scope = 0; // which template declared it; references resolve from that template's root
};

struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    bool rect = false;
    std::optional<Vector3> localPosition, localScale, localEulerAngles;
    std::optional<Vector2> anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
    std::vector<int> scopeRoots; // the scopes whose root this node is (a nested template's, and more when it
                                 // nests in turn)
};

struct TemplateTree {
    std::vector<std::string> scopeKeys; // scope 0 is the template itself, then nested ones
    TemplateNode root;
};

// How deep objects may nest in a template, counting the root and nested templates' objects.
inline constexpr int kMaxTemplateDepth = 64;

// Throws AssetLoadError naming `key` and the place of the fault (also for a tree deeper than
// kMaxTemplateDepth).
void ParseTemplate(TemplateTree& tree, const nlohmann::json& j, const std::string& key,
                   const KeyResolver& resolve);

struct BuiltTree {
    SceneObject* root = nullptr;
    bool active = true; // the root's own active flag, applied by Activate
};
// Builds the tree under `parent` with its root inactive, so nothing wakes before every field is
// read. Throws TemplateError (the half-built tree is destroyed).
BuiltTree BuildTemplate(const TemplateTree& tree, Transform* parent);
// Instantiate: build, place, activate; logs and gives null on a fault.
SceneObject* InstantiateTemplate(const TemplateTree& tree, Transform* parent, const Vector3* position,
                                 const Quaternion* rotation);

} // namespace Engine::detail
