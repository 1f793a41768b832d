#pragma once
// Box and circle colliders. Without a rigidbody above them they are static.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Fixture;
class b2Body;

namespace Engine {

class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    template <class V> void Fields(V& v) {
        v("offset", offset_, &Collider2D::SetOffset);
        v("isTrigger", isTrigger_, &Collider2D::SetIsTrigger);
    }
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
    uint64_t listOrder_ = 0; // when the physics world listed it: its place among the colliders
    // The behaviours that hear this collider: its object's, then its rigidbody's object's when
    // that is another, each with the kinds it took when they were listed. Listed again once either
    // object's components change, the rigidbody changes, or one of them stops taking a kind; a
    // behaviour only ever stops, so between those the list holds.
    struct Listener {
        Behaviour* behaviour;
        uint8_t kinds;
    };
    std::vector<Listener> listeners_;
    uint8_t listenedKinds_ = 0; // what any of them takes
    bool listenersValid_ = false;
    const Rigidbody2D* listenersBody_ = nullptr;
    const SceneObject* listenersBodyObject_ = nullptr; // the rigidbody's object when it is another
    uint64_t listenersVersion_ = 0, listenersBodyVersion_ = 0;
};

class BoxCollider2D : public Collider2D {
public:
    template <class V> void Fields(V& v) {
        Collider2D::Fields(v);
        v("size", size_, &BoxCollider2D::SetSize);
    }
    BoxCollider2D() = default;
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 v);

private:
    Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    template <class V> void Fields(V& v) {
        Collider2D::Fields(v);
        v("radius", radius_, &CircleCollider2D::SetRadius);
    }
    CircleCollider2D() = default;
    float Radius() const { return radius_; }
    void SetRadius(float r);

private:
    float radius_ = 0.5f;
};

} // namespace Engine
