/*
 * Builds scene objects, attaches their components, carries activation down the tree and clones
 * whole subtrees. Each object owns its components, with the transform kept in slot 0, and only
 * roots are listed in a scene. Awake waits until a component's object is active in the hierarchy.
 * Cloning relies on that: the copy is assembled inactive, its handles are redirected, and only
 * then is it activated. The table of layer names at the end is shared by the whole process.
 */
#include "engine/core/SceneObject.h"

#include <array>
#include <unordered_map>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ComponentsAttached.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name) {
    return Create(std::move(name), nullptr);
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    // The dying tree is freed with what its notices listed; a child added now would outlive it.
    if (parent && !ENGINE_ASSERT(!World::Get().IsDying(parent->GetSceneObject()),
                                 "'" + name + "' created under '" + parent->GetSceneObject()->name +
                                     "' while it is being destroyed; made a root instead"))
        parent = nullptr;
    auto* o = new SceneObject(std::move(name));
    World::Get().Register(o);
    auto t = std::make_unique<Transform>();
    o->transform_ = t.get();
    t->sceneObject_ = o;
    // The transform must be the first component: EnsureRectTransform replaces slot 0 and CloneTree
    // starts copying at slot 1.
    o->components_.push_back(std::move(t));
    o->NoteComponentsChanged();
    if (parent) {
        parent->children_.push_back(o->transform_);
        o->transform_->parent_ = parent;
        o->activeInHierarchy_ = parent->GetSceneObject()->ActiveInHierarchy();
    } else {
        // A new root joins the active scene, which GetActiveScene creates if there is none.
        SceneManager::GetActiveScene()->AddRoot(o);
        o->activeInHierarchy_ = true;
    }
    // Marked by hand, so the activation walk sends the transform OnActiveChanged but does not call
    // its Awake.
    o->transform_->awoken_ = true;
    return o;
}

Scene* SceneObject::GetScene() const {
    // Scene membership is recorded on the root, so a child has to ask there.
    return transform_->Root()->GetSceneObject()->scene_;
}

bool SceneObject::IsPersistent() const {
    Scene* s = GetScene();
    return s && s == World::Get().persistentScene;
}

RectTransform* SceneObject::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(transform_);
}

// Swaps a plain Transform for a RectTransform in place, keeping parent, children, sibling order
// and local pose. An existing RectTransform is returned untouched.
RectTransform* SceneObject::EnsureRectTransform() {
    if (auto* r = GetRectTransform()) return r;
    auto rt = std::make_unique<RectTransform>();
    Transform* old = transform_;
    rt->sceneObject_ = this;
    rt->awoken_ = true;
    rt->parent_ = old->parent_;
    rt->children_ = std::move(old->children_);
    rt->localRotation_ = old->localRotation_;
    rt->localScale_ = old->localScale_;
    Vector3 lp = old->localPosition_;
    // Overwriting the parent's entry, rather than removing and appending, preserves the sibling
    // order.
    if (rt->parent_)
        for (auto& c : rt->parent_->children_)
            if (c == old) c = rt.get();
    for (auto* ch : rt->children_)
        ch->parent_ = rt.get();
    transform_ = rt.get();
    // Needs parent_ set already, since the anchored position is worked out from the parent's
    // rectangle.
    rt->SetLocalPosition(lp);
    // Destroys the old transform, so everything needed from it must be read before this, and a
    // Transform pointer taken earlier is no longer valid.
    components_[0] = std::move(rt);
    NoteComponentsChanged();
    // Looked up again because rt was moved from.
    return GetRectTransform();
}

namespace {
uint64_t g_componentsAttached = 1;
uint64_t g_componentsVersions = 0;
} // namespace
void SceneObject::NoteComponentsChanged() {
    // Versions come from one counter for all objects, so two objects do not share a version and an
    // object does not return to an earlier one.
    componentsVersion_ = ++g_componentsVersions;
}
uint64_t ComponentsAttached() {
    return g_componentsAttached;
}
void NoteComponentAttached() {
    ++g_componentsAttached;
}

// Takes ownership and returns the raw pointer, or null when the object is being destroyed, in
// which case the component is freed. On an inactive object the component stays asleep until
// UpdateActiveInHierarchy wakes it.
Component* SceneObject::AttachComponent(std::unique_ptr<Component> c) {
    if (!ENGINE_ASSERT(!World::Get().IsDying(this),
                       "a component added to '" + name + "' while it is being destroyed"))
        return nullptr;
    Component* raw = c.get();
    raw->sceneObject_ = this;
    components_.push_back(std::move(c));
    NoteComponentsChanged();
    NoteComponentAttached();
    if (activeInHierarchy_) {
        // Set before the call, so an activation change made inside Awake does not run Awake a
        // second time.
        raw->awoken_ = true;
        try {
            raw->Awake();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
        // Awake may have destroyed or disabled the component or deactivated the object, so all
        // three are tested again. An exception is logged and does not stop the enabling.
        if (auto* b = dynamic_cast<Behaviour*>(raw); b && b->IsAlive() && b->Enabled() && activeInHierarchy_)
            b->NotifyEnabled(true);
    }
    return raw;
}

void SceneObject::DetachComponent(Component* c) {
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == c) {
            // Frees the component, since components_ owns it, and invalidates the iterator, hence
            // the return right after.
            components_.erase(it);
            NoteComponentsChanged();
            return;
        }
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->Parent();
    World::WalkScope walk(this);
    // Under an inactive parent this changes nothing further: the new activeSelf_ is kept and takes
    // effect once the parent becomes active.
    UpdateActiveInHierarchy(p ? p->GetSceneObject()->ActiveInHierarchy() : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // The children depend on this object only through activeInHierarchy_, so an unchanged value
    // ends the walk for the whole subtree.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Activation: this object's components first, then the children; deactivation likewise.
    auto comps = std::vector<Component*>();
    // Callbacks may attach components and so reallocate components_. One attached during the walk
    // is missing from this copy, but AttachComponent wakes it if the object is active.
    for (auto& c : components_)
        comps.push_back(c.get());
    for (auto* c : comps) {
        // If a callback flips the state back, the nested walk has already notified the components,
        // so the rest of this outdated pass is skipped.
        if (!c->IsAlive() || activeInHierarchy_ != now) continue;
        if (now && !c->awoken_) {
            c->awoken_ = true;
            try {
                c->Awake();
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
        }
        if (c->awoken_) c->OnActiveChanged(now);
    }
    auto children = transform_->children_;
    // Passes the current state and not `now`, so a flip made by a callback above is what reaches
    // the children; those already in that state return at once.
    for (auto* ch : children)
        if (ch->IsAlive()) ch->GetSceneObject()->UpdateActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be between 0 and 31");
        return;
    }
    layer_ = layer;
}

void SceneObject::ForEachInSubtree(bool includeInactive,
                                   const std::function<void(const SceneObject&)>& fn) const {
    // An inactive object hides its whole subtree, not just itself. The walk goes parent first over
    // the live child lists, so fn must not add or remove children.
    if (!includeInactive && !activeInHierarchy_) return;
    fn(*this);
    for (auto* ch : transform_->children_)
        ch->GetSceneObject()->ForEachInSubtree(includeInactive, fn);
}

SceneObject* SceneObject::Find(std::string_view n) {
    auto& w = World::Get();
    std::function<SceneObject*(SceneObject*)> search = [&](SceneObject* o) -> SceneObject* {
        // Objects below an inactive one cannot be active, so the branch is dropped. The first
        // match depth first, in scene list order, wins.
        if (!o->activeInHierarchy_) return nullptr;
        if (o->name == n) return o;
        for (auto* ch : o->transform_->children_)
            if (auto* f = search(ch->GetSceneObject())) return f;
        return nullptr;
    };
    for (auto& s : w.scenes)
        for (auto* r : s->GetRootObjects())
            if (auto* f = search(r)) return f;
    return nullptr;
}

// ---- cloning ------------------------------------------------------------------------------

using CloneMap = std::unordered_map<const Object*, Object*>;

// Copies `src` and its subtree under `parent`, noting every original object with its copy. The
// copy's root is left inactive; the caller activates it once references are fixed.
static SceneObject* CloneTree(const SceneObject* src, Transform* parent, CloneMap& map) {
    // Built inactive so no notification runs before the copy is complete.
    SceneObject* dst = SceneObject::Create(src->name, parent);
    // The object holds just its transform here, so no other component is told. From now on
    // AttachComponent finds it inactive and puts off Awake.
    dst->SetActive(false);
    dst->tag = src->tag;
    dst->SetLayer(src->Layer());
    const Transform* st = src->GetTransform();
    // Anchors and offsets are copied instead of the resulting local position, so the copy is laid
    // out afresh if its new parent has a different rectangle.
    if (auto* srt = dynamic_cast<const RectTransform*>(st)) {
        auto* drt = dst->EnsureRectTransform();
        drt->SetAnchorMin(srt->AnchorMin());
        drt->SetAnchorMax(srt->AnchorMax());
        drt->SetPivot(srt->Pivot());
        drt->SetSizeDelta(srt->SizeDelta());
        drt->SetAnchoredPosition3D(srt->AnchoredPosition3D());
    } else {
        dst->GetTransform()->SetLocalPosition(st->LocalPosition());
    }
    dst->GetTransform()->SetLocalRotation(st->LocalRotation());
    dst->GetTransform()->SetLocalScale(st->LocalScale());
    for (size_t i = 1; i < src->Components().size(); ++i) {
        const Component* c = src->Components()[i].get();
        if (!c->IsAlive()) continue;
        auto copy = ComponentRegistry::Clone(*c);
        // A component that cannot be cloned gets no map entry, so handles to it inside the copy
        // keep pointing at the original.
        if (!copy) {
            Log::Error(std::string("Cannot clone a component of unregistered type on '") + src->name + "'");
            continue;
        }
        map[c] = dst->AttachComponent(std::move(copy));
    }
    map[src] = dst;
    map[st] = dst->GetTransform();
    for (auto* ch : st->Children()) {
        SceneObject* child = CloneTree(ch->GetSceneObject(), dst->GetTransform(), map);
        // The parent copy is still inactive, so this records the child's own flag without waking
        // anything.
        child->SetActive(ch->GetSceneObject()->ActiveSelf());
    }
    return dst;
}

SceneObject* SceneObject::Instantiate(const SceneObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("The object to instantiate is null");
        return nullptr;
    }
    // Handles copied into the copy that point inside the original tree follow to the copy, as
    // handles to anything else stay as they are.
    CloneMap map;
    detail::CloneScope scope;
    // Copied handles register with the current scope from here on. The outer one is kept because a
    // clone can be started while another is in progress.
    detail::CloneScope* outer = std::exchange(detail::CloneScope::Current(), &scope);
    SceneObject* copy = CloneTree(original, parent, map);
    // Restored before the activation below, so handles copied by Awake are not noted in this
    // scope.
    detail::CloneScope::Current() = outer;
    // Looks up what each noted handle points at. Targets inside the original tree are found and
    // swapped for their copies; null handles and outside targets are not in the map and stay
    // unchanged.
    for (auto& [ref, retarget] : scope.refs)
        if (auto it = map.find(ref->Target()); it != map.end()) retarget(*ref, it->second);
    // Wakes the finished copy, by which time its handles already lead to the copied objects. Under
    // an inactive parent it stays asleep.
    copy->SetActive(original->ActiveSelf());
    return copy;
}

SceneObject* SceneObject::Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                                      Transform* parent) {
    SceneObject* o = Instantiate(original, parent);
    if (o) {
        // Applied after activation, so Awake on an active copy still sees the pose taken from the
        // original.
        o->GetTransform()->SetPosition(position);
        o->GetTransform()->SetRotation(rotation);
    }
    return o;
}

// ---- layers -------------------------------------------------------------------------------

static std::array<std::string, 32> BuiltinLayerNames() {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

static std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = BuiltinLayerNames();
    return names;
}

void LayerMask::ResetToDefaults() {
    LayerNames() = BuiltinLayerNames();
}

int LayerMask::NameToLayer(std::string_view name) {
    auto& n = LayerNames();
    // Unnamed slots such as 3 are skipped and match no search. If two layers share a name, the
    // lower index is returned.
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}
std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? LayerNames()[layer] : "";
}
void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) LayerNames()[layer] = std::move(name);
}
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // "Default" and "UI" with the built-in names give 1 | 32 = 33; unknown names add no bit.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

} // namespace Engine
