/*
 * Keeps a component's settings and its Box2D body in step. Setters store the value in a field and,
 * once body_ exists, pass it on, while getters for motion prefer the body's live state. Angles are
 * degrees outside and radians in Box2D, so they are converted at each crossing.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics2d/detail/PhysicsWorld2D.h"

namespace Engine {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    }
    // Reached only by a value outside the enum, which is treated as dynamic.
    return b2_dynamicBody;
}
} // namespace

void Rigidbody2D::Awake() {
    PhysicsWorld2D::Get().AddBody(this);
}

void Rigidbody2D::OnDestroy() {
    // Find can give null, so destruction also works when there is no world.
    if (auto* w = PhysicsWorld2D::Find()) w->RemoveBody(this);
}

void Rigidbody2D::OnActiveChanged(bool active) {
    // The body is enabled only if the object is active and simulated_ is set; SetSimulated applies
    // the same rule.
    if (body_) body_->SetEnabled(active && simulated_);
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    body_->SetType(ToB2(type_));
    body_->SetLinearDamping(linearDrag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetGravityScale(gravityScale_);
    body_->SetFixedRotation(freezeRotation_);
    body_->SetLinearVelocity({velocity_.x, velocity_.y});
    body_->SetAngularVelocity(angularVelocity_ * kDeg2Rad);
    // Must come last: in Box2D a changed type or fixed rotation recomputes mass from the fixtures,
    // overwriting this. Inertia scales with mass: with mass_ 2, a body of mass 4 and inertia 8
    // gets scale 0.5 and inertia 4. A massless body uses scale 1, avoiding division by zero.
    if (type_ == RigidbodyType2D::Dynamic) {
        b2MassData md;
        body_->GetMassData(&md);
        float scale = md.mass > 0 ? mass_ / md.mass : 1.0f;
        md.mass = mass_;
        md.I = md.I > 0 ? md.I * scale : 0;
        body_->SetMassData(&md);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    // ApplySettings writes velocity_ to the body, so the live value is fetched first.
    velocity_ = Velocity();
    type_ = t;
    ApplySettings();
}

void Rigidbody2D::SetSimulated(bool v) {
    simulated_ = v;
    if (body_) body_->SetEnabled(v && GetSceneObject()->ActiveInHierarchy());
}

Vector2 Rigidbody2D::Position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    return Vector2(GetTransform()->Position());
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform* t = GetTransform();
    t->SetPosition({p.x, p.y, t->Position().z});
    if (body_) body_->SetTransform({p.x, p.y}, body_->GetAngle());
}

void Rigidbody2D::MovePosition(Vector2 p) {
    // Only records the target; a second call before the step replaces the first.
    hasMovePosition_ = true;
    movePosition_ = p;
    if (body_)
        if (auto* w = PhysicsWorld2D::Find()) w->NoteMove();
}

void Rigidbody2D::SetUseFullKinematicContacts(bool v) {
    fullKinematicContacts_ = v;
    if (body_)
        if (auto* w = PhysicsWorld2D::Find()) w->NoteKinematicContacts(this);
}

float Rigidbody2D::Rotation() const {
    // Box2D does not wrap angles, so a body can report 720 after two turns.
    return body_ ? body_->GetAngle() * kRad2Deg : GetTransform()->EulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = GetTransform();
    t->SetRotation(Quaternion::Euler(0, 0, degrees));
    if (body_) body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
}

Vector2 Rigidbody2D::Velocity() const {
    if (body_) return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (body_) {
        body_->SetLinearVelocity({v.x, v.y});
        // Setting zero leaves a sleeping body asleep.
        if (v.SqrMagnitude() > 0) body_->SetAwake(true);
    }
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float v) {
    angularVelocity_ = v;
    if (body_) body_->SetAngularVelocity(v * kDeg2Rad);
}

float Rigidbody2D::Mass() const {
    // Box2D gives non-dynamic bodies zero mass, so the configured value is returned for them.
    return body_ && type_ == RigidbodyType2D::Dynamic ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float kg) {
    // Keeps mass positive: 0, -5 and NaN all become 0.0001.
    mass_ = kg > 0.0001f ? kg : 0.0001f;
    ApplySettings();
}

void Rigidbody2D::SetLinearDrag(float v) {
    linearDrag_ = v;
    if (body_) body_->SetLinearDamping(v);
}
void Rigidbody2D::SetAngularDrag(float v) {
    angularDrag_ = v;
    if (body_) body_->SetAngularDamping(v);
}
void Rigidbody2D::SetGravityScale(float v) {
    gravityScale_ = v;
    if (body_) body_->SetGravityScale(v);
}
void Rigidbody2D::SetFreezeRotation(bool v) {
    freezeRotation_ = v;
    if (body_) body_->SetFixedRotation(v);
}

void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
    // Without a body the force is dropped, not queued.
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({f.x, f.y}, true);
    else
        body_->ApplyForceToCenter({f.x, f.y}, true);
}

} // namespace Engine
