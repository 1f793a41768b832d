/*
 * Computes world placement by walking the parent links, and edits the tree those links form. World
 * setters convert into the parent's space and store only local values. SetParent is the one path
 * here that relinks nodes: it updates the old and new child or root lists, then placement, then
 * the active flags, and sends its notices last. Sibling order is the order of the parent's child
 * list, or of the scene's root list for a root.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(LocalPosition(), localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->WorldToLocalMatrix().MultiplyPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // Solves parent * local = q for local, hence the inverse on the left.
    localRotation_ = parent_ ? parent_->Rotation().Inverse() * q : q;
}

Vector3 Transform::LossyScale() const {
    // Multiplies axis by axis and leaves rotation out, so skew from a rotated child under an
    // unevenly scaled parent does not show. Scale 2 under 3 gives 6.
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::Translate(Vector3 d, Space space) {
    if (space == Space::Self) d = Rotation() * d;
    SetPosition(Position() + d);
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (space == Space::Self)
        localRotation_ = localRotation_ * q;
    else
        SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 f = target - Position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation
    // stays.
    if (f.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(f, up));
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("Transform child out of bounds");
        return nullptr;
    }
    return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" finds the same as "a/b"; an empty path returns this
        // transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (auto* ch : cur->children_)
            if (ch->IsAlive() && ch->GetSceneObject()->name == part) {
                next = ch;
                break;
            }
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& s = parent_->children_;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    if (Scene* sc = GetSceneObject()->GetScene()) {
        auto& r = sc->GetRootObjects();
        return static_cast<int>(std::find(r.begin(), r.end(), GetSceneObject()) - r.begin());
    }
    return 0;
}

template <class V, class T> static void MoveTo(V& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C.
    // Out-of-range values land at the nearest end, which SetAsLastSibling relies on for roots.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}

void Transform::SetSiblingIndex(int index) {
    if (parent_)
        MoveTo(parent_->children_, this, index);
    else if (Scene* sc = GetSceneObject()->GetScene())
        MoveTo(sc->roots_, GetSceneObject(), index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->ChildCount() : 1 << 30);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf is true for the transform itself too, so this also stops it becoming its own
    // parent. A cycle would make the upward walks endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot make an object a child of its own descendant");
        return;
    }
    SceneObject* self = GetSceneObject();
    World& world = World::Get();
    if (!ENGINE_ASSERT(!world.IsDying(self) && !(parent && world.IsDying(parent->GetSceneObject())),
                       "'" + self->name + "' moved into or out of a tree while it is being destroyed"))
        return;
    World::WalkScope walk(self);
    // World values and scene are read while the old links stand: a child finds its scene through
    // its root, which is out of reach once unlinked.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    Scene* scene = self->GetScene();

    if (parent_)
        std::erase(parent_->children_, this);
    else if (self->scene_)
        self->scene_->RemoveRoot(self);
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        (scene ? scene : SceneManager::GetActiveScene())->AddRoot(self);

    // Runs before the world values are restored, so that a placement re-derived by a subclass does
    // not overwrite them.
    OnParentChanged();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 stores 3; a zero parent axis keeps the world
        // value instead of dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    self->UpdateActiveInHierarchy(parent ? parent->GetSceneObject()->ActiveInHierarchy() : true);
    NotifyParentChanged();
}

namespace {
template <class F> void ForEachComponentInSubtree(Transform* t, F&& fn) {
    // Copies: a notice may add components or children.
    std::vector<Component*> comps;
    for (auto& c : t->GetSceneObject()->Components())
        if (c->IsAlive()) comps.push_back(c.get());
    // Checked again because an earlier notice may have destroyed it.
    for (auto* c : comps)
        if (c->IsAlive()) fn(c);
    auto children = t->Children();
    for (auto* ch : children)
        if (ch->IsAlive()) ForEachComponentInSubtree(ch, fn);
}
} // namespace

void Transform::NotifyDimensionsChanged() {
    World::WalkScope walk(GetSceneObject());
    ForEachComponentInSubtree(this, [](Component* c) { c->OnRectTransformDimensionsChange(); });
}

void Transform::NotifyParentChanged() {
    ForEachComponentInSubtree(this, [](Component* c) { c->OnTransformParentChanged(); });
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop needs its own copy.
    auto list = children_;
    for (auto* c : list)
        c->SetParent(nullptr, true);
}

} // namespace Engine
