/*
 * Keeps a collider's physics fixture in step with its settings: enabling lists it in the physics
 * world, disabling removes it, and a changed setting is stored before the fixture is made anew.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics2d/detail/PhysicsWorld2D.h"

namespace Engine {

void Collider2D::OnEnable() {
    PhysicsWorld2D::Get().AddCollider(this);
}

void Collider2D::OnDisable() {
    if (auto* w = PhysicsWorld2D::Find()) w->RemoveCollider(this);
}

void Collider2D::Rebuild() {
    // Without a fixture there is nothing to remake; the next one reads the stored values.
    if (!fixture_) return;
    auto& w = PhysicsWorld2D::Get();
    w.RemoveCollider(this);
    w.AddCollider(this);
}

void Collider2D::SetOffset(Vector2 v) {
    offset_ = v;
    Rebuild();
}

void Collider2D::SetIsTrigger(bool v) {
    if (v == isTrigger_) return;
    isTrigger_ = v;
    Rebuild();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return attached_ && attached_->IsAlive() ? attached_ : nullptr;
}

Rect Collider2D::Bounds() const {
    if (!fixture_) return {};
    b2AABB box;
    // Uses the body's transform, which can trail the object's until the next sync.
    fixture_->GetShape()->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
    return Rect::MinMax(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y);
}

void BoxCollider2D::SetSize(Vector2 v) {
    size_ = v;
    Rebuild();
}

void CircleCollider2D::SetRadius(float r) {
    radius_ = r;
    Rebuild();
}

} // namespace Engine
