/*
 * Declares the body component, its type and force enums, and the field list that ties names to
 * setters. Settings live in plain fields, so they can be set and read before a body exists; Awake
 * then hands the component to PhysicsWorld2D, which as a friend can reach the private state.
 */
#pragma once
// A simulated body. Colliders on its object and its children move with it.
#include "engine/core/Component.h"
#include "engine/core/EnumMembers.h"
#include "engine/core/Math.h"

// A forward declaration is enough for the pointer, so includers don't need Box2D's headers.
class b2Body;

namespace Engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
inline constexpr EnumMember<RigidbodyType2D> kRigidbodyType2DNames[] = {
    {RigidbodyType2D::Dynamic, "Dynamic"},
    {RigidbodyType2D::Kinematic, "Kinematic"},
    {RigidbodyType2D::Static, "Static"}};
// The argument's value is ignored; its type alone selects this overload.
constexpr std::span<const EnumMember<RigidbodyType2D>> EnumMembers(RigidbodyType2D) {
    return kRigidbodyType2DNames;
}
// For a 1 kg dynamic body, an Impulse of 5 adds 5 to the speed at once, while a Force of 5 over a
// 0.02 s step adds 0.1.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    // Passes the visitor a name, the field and its setter. Each setter listed copes with a null
    // body_, so fields may be loaded before Awake.
    template <class V> void Fields(V& v) {
        v("bodyType", type_, &Rigidbody2D::SetBodyType);
        v("useFullKinematicContacts", fullKinematicContacts_, &Rigidbody2D::SetUseFullKinematicContacts);
        v("simulated", simulated_, &Rigidbody2D::SetSimulated);
        v("freezeRotation", freezeRotation_, &Rigidbody2D::SetFreezeRotation);
        v("mass", mass_, &Rigidbody2D::SetMass);
        v("linearDrag", linearDrag_, &Rigidbody2D::SetLinearDrag);
        v("angularDrag", angularDrag_, &Rigidbody2D::SetAngularDrag);
        v("gravityScale", gravityScale_, &Rigidbody2D::SetGravityScale);
    }
    Rigidbody2D() = default;

    RigidbodyType2D BodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D t);
    // Kinematic bodies also report contacts with static and kinematic colliders.
    bool UseFullKinematicContacts() const { return fullKinematicContacts_; }
    void SetUseFullKinematicContacts(bool v);
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool v);

    Vector2 Position() const;
    // Teleports the body (and its transform) now.
    void SetPosition(Vector2 p);
    // Moves the body there during the next step (kinematic bodies sweep and report contacts).
    void MovePosition(Vector2 p);
    float Rotation() const; // degrees
    void SetRotation(float degrees);
    Vector2 Velocity() const;
    void SetVelocity(Vector2 v);
    float AngularVelocity() const; // degrees per second
    void SetAngularVelocity(float v);
    float Mass() const;
    void SetMass(float kg);
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float v);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float v);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float v);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool v);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    // Null while no body exists, so callers must check.
    b2Body* Body() const { return body_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnActiveChanged(bool active) override;

private:
    friend class PhysicsWorld2D;
    // Pushes the stored settings to the body in one go; does nothing without one.
    void ApplySettings();

    // Not assigned by this class's own methods, which all test it before use.
    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool fullKinematicContacts_ = false;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    float linearDrag_ = 0, angularDrag_ = 0.05f, gravityScale_ = 1, mass_ = 1;
    // The last velocity stored, not the live one; Velocity() asks the body first.
    Vector2 velocity_;
    float angularVelocity_ = 0;
    // Tells a pending move apart from a target of (0, 0); movePosition_ has meaning only while
    // this is true.
    bool hasMovePosition_ = false;
    Vector2 movePosition_;
};

} // namespace Engine
