#pragma once
// Box and circle colliders. Without a rigidbody above them they are static.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Fixture;
class b2Body;

namespace Engine {

class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 v);
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool v);
    Rigidbody2D* AttachedRigidbody() const;
    // World-space bounding box of the collider's shape.
    Rect Bounds() const;

    b2Fixture* Fixture() const { return fixture_; }

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& o) : Behaviour(o), offset_(o.offset_), isTrigger_(o.isTrigger_) {}
    void OnEnable() override;
    void OnDisable() override;
    // Rebuilds the fixture after a shape change.
    void Rebuild();

private:
    friend class PhysicsWorld2D;
    Vector2 offset_;
    bool isTrigger_ = false;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr; // the static body of a collider without a rigidbody
    Rigidbody2D* attached_ = nullptr;
};

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;
    const char* TypeName() const override { return "BoxCollider2D"; }
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 v);

private:
    Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;
    const char* TypeName() const override { return "CircleCollider2D"; }
    float Radius() const { return radius_; }
    void SetRadius(float r);

private:
    float radius_ = 0.5f;
};

} // namespace Engine
