#pragma once
// Internal: the scene graph's own links, for the tree validator and for the engine core's tests
// that break a link on purpose to see the validator name it.
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine::detail {

struct TreeAccess {
    static Transform*& Parent(Transform& t) { return t.parent_; }
    static std::vector<Transform*>& Children(Transform& t) { return t.children_; }
    static Scene*& SceneOf(SceneObject& o) { return o.scene_; }
    static bool& ActiveInHierarchy(SceneObject& o) { return o.activeInHierarchy_; }
    static std::vector<SceneObject*>& Roots(Scene& s) { return s.roots_; }
    static const std::vector<std::unique_ptr<SceneObject>>& Objects(World& w) { return w.objects_; }
    static const std::vector<Behaviour*>& Behaviours(World& w) { return w.behaviours_; }
};

} // namespace Engine::detail
