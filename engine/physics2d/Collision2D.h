#pragma once
// What a collision callback and a raycast report.
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct ContactPoint2D {
    Vector2 point;  // world units
    Vector2 normal; // unit, from the other collider towards the receiver
    float separation = 0;
    Collider2D* collider = nullptr;      // the other one
    Collider2D* otherCollider = nullptr; // the receiver's
};

// Seen from the receiver: `collider` is the other party, `otherCollider` the receiver's own.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    SceneObject* sceneObject = nullptr; // the other party's object
    Vector2 relativeVelocity;           // the other's velocity minus the receiver's, after the step
    std::vector<ContactPoint2D> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

} // namespace Engine
