#pragma once
// Internal: the Box2D world of the engine and the bookkeeping of bodies, fixtures and contacts.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TreeValidator.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/detail/PairIndex.h"

namespace Engine {

class PhysicsWorld2D final : public WorldService, b2ContactListener, b2ContactFilter {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;
    static PhysicsWorld2D& Get() { return World::Get().Service<PhysicsWorld2D>(); }
    static PhysicsWorld2D* Find() { return World::Get().FindService<PhysicsWorld2D>(); }

    b2World& B2() { return *world_; }
    bool Locked() const { return world_->IsLocked(); }

    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    // A rigidbody asked to be moved in the next step, or changed whether it wants full
    // kinematic contacts.
    void NoteMove() { movesPending_ = true; }
    void NoteKinematicContacts(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void RefilterAll();

    void Step(float dt);
    void SyncTransforms();
    // The tree validator's check: listed bodies and colliders are live, and every Box2D body and
    // fixture belongs to one of them.
    static void CheckBookkeeping(TreeValidator::Context& ctx);

    std::array<uint32_t, 32> layerMasks; // bit b of [a]: layers a and b collide

private:
    using Key = std::pair<uint64_t, uint64_t>; // the two colliders' ids, the smaller first
    using Fixtures = detail::PairIndex::Key;
    struct Pair {
        Key key;           // the order of notifications
        Fixtures fixtures; // how the pair is found: a contact's end names no more than its fixtures
        Ref<Collider2D> a, b;
        bool trigger = false;
        bool manual = false; // found by our own kinematic contact test
        b2Contact* contact = nullptr;
        b2Manifold manifold{}; // for manual pairs
        bool enteredThisStep = false;
        bool seen = false; // manual pairs: still touching in this step
        // World::ComponentsAttached() when neither side took stays of the pair's kind; 0: not
        // looked at since it began.
        uint64_t quiet = 0;
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        bool trigger;
        Ref<Collider2D> a, b;
        std::vector<ContactPoint2D> contacts; // normals from a to b
    };
    static Key KeyOf(Collider2D* a, Collider2D* b);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    bool LayersCollide(const Collider2D* a, const Collider2D* b) const;

    void CreateFixture(Collider2D* c);
    void DestroyFixture(Collider2D* c);
    void BodyToTransform();
    void PrefetchSlot(size_t i) const;
    Pair* FindPair(const b2Fixture* a, const b2Fixture* b);
    void AddPair(Pair p);
    void ErasePair(const Fixtures& f);
    // The manual pairs that pass the test, in the order of their keys: notifications go out in
    // the same order however the pairs are stored.
    template <class Test> std::vector<Fixtures> ManualPairs(Test test) const;
    void ManualKinematicContacts();
    std::vector<ContactPoint2D> PointsOf(const b2Manifold& local, const b2Transform& xa, float ra,
                                         const b2Transform& xb, float rb, Collider2D* a, Collider2D* b);
    std::vector<ContactPoint2D> PointsOf(b2Contact* contact, Collider2D* a, Collider2D* b);
    // The kinds of notification anyone who hears the collider takes, its listeners listed again
    // first when they may have changed.
    static uint8_t Listened(Collider2D* c);
    void Deliver();
    void DeliverTo(Collider2D* self, Collider2D* other, const Event& e, bool flip);

    std::unique_ptr<b2World> world_;
    // The touching pairs in no order, found by key through the index; whatever is told about
    // several of them goes out in the order of their keys.
    std::vector<Pair> pairs_;
    detail::PairIndex pairIndex_;
    std::vector<uint32_t> stays_; // the pairs whose stays are built in this step
    std::vector<Event> events_;
    std::vector<Event> batch_;              // the events being delivered
    std::vector<Ref<Behaviour>> receivers_; // of the event being delivered
    Collision2D collision_;                 // what they are told of it
    // The listed rigidbodies in the order they were added, with what the passes over every body
    // in every step read: the body and the object, so a pass does not go through the component.
    struct BodySlot {
        Rigidbody2D* rb;
        b2Body* body;
        SceneObject* object;
        Transform* seen; // the object's transform at the last pass: where to prefetch, never read
        bool fullKinematicContacts;
    };
    std::vector<BodySlot> bodies_;
    bool movesPending_ = false; // some rigidbody may hold a MovePosition for the next step
    std::vector<Collider2D*> colliders_;
    // The colliders with a static body of their own, in the colliders' order: the few that the
    // transform sync visits besides the rigidbodies.
    std::vector<Collider2D*> ownBodies_;
    uint64_t nextListOrder_ = 1;
    size_t manualPairs_ = 0; // pairs found by our own kinematic contact test
    int hook_ = 0;
    bool delivering_ = false;
};

Collider2D* ColliderOf(const b2Fixture* f);

} // namespace Engine
