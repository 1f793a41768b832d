/*
 * Places, adds, destroys and lists the children of engine transforms, and answers questions of
 * path and ancestry, holding no state of its own. RequireTransform is the shared guard: it throws
 * for a null or destroyed transform before the work begins. The lists build on one another:
 * GetChildrenExcept filters the direct children, and GetDescendantsExcept recurses over its
 * result.
 */
#include "framework/extensions/TransformExtension.h"

#include "engine/core/Application.h"
#include "framework/extensions/detail/Errors.h"

namespace Lumo::Extension::TransformExtension {

namespace detail {
Engine::Transform* RequireTransform(Engine::Transform* self) {
    return Extension::detail::Require(self);
}
} // namespace detail

using detail::RequireTransform;

void ResetTRS(Engine::Transform* self) {
    RequireTransform(self)->SetLocalPosition({0, 0, 0});
    self->SetLocalRotation(Engine::Quaternion::Identity());
    self->SetLocalScale({1, 1, 1});
}

void ResetTRS(Engine::Transform* self, Engine::Transform* parent) {
    RequireTransform(self)->SetParent(parent, true);
    // This must come second: the move keeps the world placement by rewriting the local values that
    // are cleared here.
    ResetTRS(self);
}

void ResetTRS(Engine::Transform* self, Engine::Transform* parent, bool active) {
    ResetTRS(self, parent);
    self->GetSceneObject()->SetActive(active);
}

void ActiveChilds(Engine::Transform* self, bool isActive) {
    if (Engine::IsNull(self)) return;
    for (Engine::Transform* child : GetChildren(self))
        child->GetSceneObject()->SetActive(isActive);
}

Engine::Transform* AddChild(Engine::Transform* self) {
    // Checked before the object is created, so a failing call leaves no stray object in the scene.
    RequireTransform(self);
    Engine::Transform* t = Engine::SceneObject::Create()->GetTransform();
    t->SetParent(self, true);
    ResetTRS(t);
    return t;
}

Engine::Transform* AddChild(Engine::Transform* self, std::string name) {
    Engine::Transform* t = AddChild(self);
    t->GetSceneObject()->name = std::move(name);
    return t;
}

Engine::Transform* AddChild(Engine::Transform* self, const Engine::SceneObject* original) {
    // The engine's default name, as a new object gets it.
    return AddChild(self, original, "New Object");
}

Engine::Transform* AddChild(Engine::Transform* self, const Engine::SceneObject* original, std::string name) {
    RequireTransform(self);
    if (Engine::IsNull(original)) Extension::detail::ThrowArgumentNull("original");
    Engine::SceneObject* clone = Engine::SceneObject::Instantiate(original, self);
    clone->name = std::move(name);
    return clone->GetTransform();
}

void DestroyAllChildren(Engine::Transform* self) {
    // GetChildren returns its own vector, so children that vanish at once under DestroyImmediate
    // do not disturb the loop.
    for (Engine::Transform* child : GetChildren(self)) {
        if (Engine::Application::IsPlaying())
            Engine::Object::Destroy(child->GetSceneObject());
        else
            Engine::Object::DestroyImmediate(child->GetSceneObject());
    }
}

std::string WholePath(Engine::Transform* self) {
    RequireTransform(self);
    std::string path = self->GetSceneObject()->name;
    // Walks up to the root, prepending each name: "Button", then "Panel/Button", then
    // "Root/Panel/Button".
    for (Engine::Transform* t = self->Parent(); t; t = t->Parent())
        path = t->GetSceneObject()->name + "/" + path;
    return path;
}

std::vector<Engine::Transform*> GetChildren(Engine::Transform* self) {
    return RequireTransform(self)->Children();
}

std::vector<Engine::Transform*> GetChildrenExcept(Engine::Transform* self, const Except& except) {
    std::vector<Engine::Transform*> out;
    // The test for an empty predicate comes first because calling an empty std::function throws.
    for (Engine::Transform* child : RequireTransform(self)->Children())
        if (!except || !except(child)) out.push_back(child);
    return out;
}

std::vector<Engine::Transform*> GetDescendants(Engine::Transform* self) {
    return GetDescendantsExcept(self, nullptr);
}

// With children A and B, where A holds A1 and B holds B1, the result is A, B, A1, B1. An excluded
// child never enters the recursion, so the predicate is not asked about anything below it.
std::vector<Engine::Transform*> GetDescendantsExcept(Engine::Transform* self, const Except& except) {
    std::vector<Engine::Transform*> children = GetChildrenExcept(self, except);
    std::vector<Engine::Transform*> out = children;
    for (Engine::Transform* child : children) {
        auto below = GetDescendantsExcept(child, except);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

bool IsAncestorOf(Engine::Transform* self, Engine::Transform* other) {
    // A missing argument raises an argument error naming the parameter, unlike the null reference
    // error of RequireTransform.
    if (Engine::IsNull(self)) Extension::detail::ThrowArgumentNull("self");
    if (Engine::IsNull(other)) Extension::detail::ThrowArgumentNull("other");
    return other->IsChildOf(self);
}

int32_t GetNumberOfAncestors(Engine::Transform* self) {
    if (Engine::IsNull(self)) return 0;
    int32_t n = 0;
    // Counting starts at the transform itself, so Button in "Root/Panel/Button" gives 3.
    for (Engine::Transform* t = self; t; t = t->Parent())
        ++n;
    return n;
}

} // namespace Lumo::Extension::TransformExtension
