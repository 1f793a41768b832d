#pragma once
// Transform shortcuts: resetting the local placement, adding and destroying children, child and
// descendant lists, paths and ancestry.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Lumo::Extension::TransformExtension {

// A predicate that leaves a transform out; an empty one leaves nothing out.
using Except = std::function<bool(Engine::Transform*)>;

// Local position zero, rotation identity, scale one.
void ResetTRS(Engine::Transform* self);
// Moves `self` under `parent` keeping its world placement, then resets its local placement.
void ResetTRS(Engine::Transform* self, Engine::Transform* parent);
void ResetTRS(Engine::Transform* self, Engine::Transform* parent, bool active);
// Sets the active flag of every direct child; nothing for a missing transform.
void ActiveChilds(Engine::Transform* self, bool isActive);
// A new empty child with a reset local placement.
Engine::Transform* AddChild(Engine::Transform* self);
Engine::Transform* AddChild(Engine::Transform* self, std::string name);
// A clone of `original` under `self`, keeping the template's local placement, renamed `name`
// (the engine's default name for a new object when none is given).
Engine::Transform* AddChild(Engine::Transform* self, const Engine::SceneObject* original);
Engine::Transform* AddChild(Engine::Transform* self, const Engine::SceneObject* original, std::string name);
// The children go at the end of the frame and count as children until then.
void DestroyAllChildren(Engine::Transform* self);
// "Root/Panel/Button"; a root gives its own name.
std::string WholePath(Engine::Transform* self);

// With no path: the component T of the first direct child that has one. With a path of child
// names separated by "/": the component T of the transform it names. Null when nothing matches.
template <class T>
void GetComponentAtPath(Engine::Transform* self, std::optional<std::string_view> path, T*& result);
template <class T> T* GetComponentAtPath(Engine::Transform* self, std::optional<std::string_view> path) {
    T* result = nullptr;
    GetComponentAtPath<T>(self, path, result);
    return result;
}

std::vector<Engine::Transform*> GetChildren(Engine::Transform* self);
std::vector<Engine::Transform*> GetChildrenExcept(Engine::Transform* self, const Except& except);
template <class T> std::vector<T*> GetComponentsInDirectChildren(Engine::Transform* self);
// The kept direct children, then the descendants of the first child in the same shape, then those
// of the second, and so on; an excluded child is left out with its whole subtree.
std::vector<Engine::Transform*> GetDescendants(Engine::Transform* self);
std::vector<Engine::Transform*> GetDescendantsExcept(Engine::Transform* self, const Except& except);
// Whether `self` is `other` or one of its ancestors.
bool IsAncestorOf(Engine::Transform* self, Engine::Transform* other);
// Maps every descendant to its path below `self` ("/Panel", "/Panel/Button"), depth-first.
template <class Map>
void GetDescendantsAndRelativePaths(Engine::Transform* self, const std::string& currentPath,
                                    Map& mapDescendantToPath);
template <class Map> void GetDescendantsAndRelativePaths(Engine::Transform* self, Map& mapDescendantToPath) {
    GetDescendantsAndRelativePaths(self, std::string(), mapDescendantToPath);
}
// Transforms from `self` up to the root, `self` included: 1 for a root, 0 for a missing transform.
int32_t GetNumberOfAncestors(Engine::Transform* self);

namespace detail {
Engine::Transform* RequireTransform(Engine::Transform* self);
}

template <class T>
void GetComponentAtPath(Engine::Transform* self, std::optional<std::string_view> path, T*& result) {
    result = nullptr;
    detail::RequireTransform(self);
    if (!path) {
        for (Engine::Transform* child : self->Children())
            if ((result = child->GetSceneObject()->GetComponent<T>())) return;
        return;
    }
    if (Engine::Transform* found = self->Find(*path)) result = found->GetSceneObject()->GetComponent<T>();
}

template <class T> std::vector<T*> GetComponentsInDirectChildren(Engine::Transform* self) {
    std::vector<T*> out;
    for (Engine::Transform* child : detail::RequireTransform(self)->Children())
        if (T* c = child->GetSceneObject()->GetComponent<T>()) out.push_back(c);
    return out;
}

template <class Map>
void GetDescendantsAndRelativePaths(Engine::Transform* self, const std::string& currentPath,
                                    Map& mapDescendantToPath) {
    for (Engine::Transform* child : detail::RequireTransform(self)->Children()) {
        std::string path = currentPath + "/" + child->GetSceneObject()->name;
        mapDescendantToPath[child] = path;
        GetDescendantsAndRelativePaths(child, path, mapDescendantToPath);
    }
}

} // namespace Lumo::Extension::TransformExtension
