/*
 * Tests the scene graph's links and logs what disagrees, without repairing it. Validate first
 * gathers the live objects and components into a set, then checks the live objects, the scenes'
 * root lists and the behaviour list against it, and last runs the registered checks on the same
 * Context. Problems pile up in that Context and are logged together at the end.
 */
#include "engine/core/TreeValidator.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/detail/TreeAccess.h"

namespace Engine {

namespace {

using detail::TreeAccess;

std::vector<std::pair<std::string, TreeValidator::Check>>& Checks() {
    static std::vector<std::pair<std::string, TreeValidator::Check>> checks;
    return checks;
}

// Only what the live set vouches for is followed, so a dangling link is reported, never read.
void CheckObject(TreeValidator::Context& ctx, SceneObject& o,
                 const std::vector<std::unique_ptr<Scene>>& scenes) {
    const std::string who = "'" + TreeValidator::PathOf(&o) + "'";
    Transform* t = o.GetTransform();
    // The link checks below start from the transform, so without a proper one they are given up
    // for this object.
    if (!t || o.Components().empty() || o.Components().front().get() != t) {
        ctx.Problem(who + " has no transform as its first component");
        return;
    }
    for (auto& c : o.Components())
        if (c->IsAlive() && c->GetSceneObject() != &o)
            ctx.Problem(who + " holds a component of another object");

    Transform* parent = TreeAccess::Parent(*t);
    if (parent) {
        if (!ctx.IsLive(parent)) {
            ctx.Problem(who + " has a parent that is not a live object");
            return;
        }
        auto& siblings = TreeAccess::Children(*parent);
        // Counting, rather than finding, catches a double entry as well as a missing one.
        if (std::count(siblings.begin(), siblings.end(), t) != 1)
            ctx.Problem(who + " is not listed once among its parent's children");
        // Only a root carries a scene pointer; a child's scene is its root's, so one still set
        // here is stale.
        if (TreeAccess::SceneOf(o))
            ctx.Problem(who + " has a parent but is noted as a root of scene '" +
                        TreeAccess::SceneOf(o)->Name() + "'");
    } else {
        Scene* s = TreeAccess::SceneOf(o);
        // Matched by address against the loaded scenes before its root list is read.
        bool known = s && std::any_of(scenes.begin(), scenes.end(), [&](auto& p) { return p.get() == s; });
        if (!known) {
            ctx.Problem(who + " is a root of no loaded scene");
        } else {
            auto& roots = TreeAccess::Roots(*s);
            if (std::count(roots.begin(), roots.end(), &o) != 1)
                ctx.Problem(who + " is not listed once among the roots of scene '" + s->Name() + "'");
        }
    }
    for (Transform* ch : TreeAccess::Children(*t)) {
        if (!ctx.IsLive(ch)) {
            ctx.Problem(who + " lists a child that is not a live object");
            continue;
        }
        if (TreeAccess::Parent(*ch) != t)
            ctx.Problem(who + " lists '" + ch->GetSceneObject()->name +
                        "' as a child, whose parent is another");
    }
    // A root counts as having an active parent. An object with its own flag set under an inactive
    // parent must read as inactive.
    bool parentActive = !parent || parent->GetSceneObject()->ActiveInHierarchy();
    if (o.ActiveInHierarchy() != (o.ActiveSelf() && parentActive))
        ctx.Problem(who + " is " + (o.ActiveInHierarchy() ? "active" : "inactive") +
                    " in the hierarchy against its own flag and its parent's");
}

} // namespace

void TreeValidator::AddCheck(std::string_view name, Check check) {
    // The first registration wins, even if a later one brings another function.
    for (auto& [n, c] : Checks())
        if (n == name) return;
    Checks().emplace_back(std::string(name), check);
}

std::string TreeValidator::PathOf(const Object* o) {
    const SceneObject* so = dynamic_cast<const SceneObject*>(o);
    if (!so)
        if (auto* c = dynamic_cast<const Component*>(o)) so = c->GetSceneObject();
    if (!so) return "?";
    std::string path = so->name;
    // Bounded: a broken link may make a cycle.
    int depth = 0;
    // Stops after 64 ancestors, so a deeper path loses its topmost names.
    for (Transform* p = TreeAccess::Parent(*so->GetTransform()); p && depth < 64;
         p = TreeAccess::Parent(*p), ++depth)
        path = p->GetSceneObject()->name + "/" + path;
    return path;
}

int TreeValidator::Validate() {
    World& w = World::Get();
    Context ctx;
    for (auto& o : TreeAccess::Objects(w)) {
        if (!o->IsAlive()) continue;
        // The set must be complete before the checks start, because a link may point to an object
        // later in the list. Components go in as well, since parent and child links are Transform
        // pointers.
        ctx.live.insert(o.get());
        for (auto& c : o->Components())
            if (c->IsAlive()) ctx.live.insert(c.get());
    }
    for (auto& o : TreeAccess::Objects(w))
        if (o->IsAlive()) CheckObject(ctx, *o, w.scenes);
    for (auto& s : w.scenes)
        for (SceneObject* r : TreeAccess::Roots(*s)) {
            // Covers the direction CheckObject cannot: starting from live objects, it does not
            // meet a stale entry in a root list.
            if (!ctx.IsLive(r))
                ctx.Problem("scene '" + s->Name() + "' lists a root that is not a live object");
            else if (TreeAccess::SceneOf(*r) != s.get())
                ctx.Problem("scene '" + s->Name() + "' lists '" + PathOf(r) +
                            "' as a root, which is not its root");
        }
    // Null slots are allowed in this list.
    for (Behaviour* b : TreeAccess::Behaviours(w))
        if (b && !ctx.IsLive(b)) ctx.Problem("the world's behaviour list holds a behaviour that is not live");
    for (auto& [name, check] : Checks())
        check(ctx);
    for (const std::string& p : ctx.problems)
        Log::Error("Scene graph: " + p);
    return static_cast<int>(ctx.problems.size());
}

} // namespace Engine
