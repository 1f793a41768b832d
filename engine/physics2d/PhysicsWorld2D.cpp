#include "engine/physics2d/detail/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/ComponentsAttached.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
constexpr float kEpsilon = 1e-5f;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

float WorldAngleRadians(const Transform* t) {
    Quaternion q = t->Rotation();
    // Bodies that never turn skip the trigonometry of every step (the zero keeps its sign).
    if (q.x == 0 && q.y == 0 && q.z == 0) return 2.0f * (q.x * q.y + q.w * q.z);
    return q.EulerAngles().z * kDeg2Rad;
}

// The passes over every body in every step run this many bodies ahead of themselves: each body's
// object and transform sit in lines of their own, and a crowd's are out of the cache by the time
// the next step comes (the solve in between reads more than the cache holds).
constexpr size_t kAhead = 16;

// Inlined where it is used: GCC drops a call to a function that does nothing but prefetch.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline void
Prefetch(const void* p, size_t bytes) {
#if defined(__GNUC__)
    const char* c = static_cast<const char*>(p);
    for (size_t at = 0; at < bytes; at += 64)
        __builtin_prefetch(c + at);
    __builtin_prefetch(c + bytes - 1);
#else
    (void)p;
    (void)bytes;
#endif
}

float WrapRadians(float a) {
    while (a > kPi)
        a -= 2 * kPi;
    while (a < -kPi)
        a += 2 * kPi;
    return a;
}
} // namespace

Collider2D* ColliderOf(const b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

PhysicsWorld2D::PhysicsWorld2D() {
    world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    layerMasks.fill(0xFFFFFFFFu);
    for (auto [a, b] : ProjectSettings::IgnoredLayerCollisions()) {
        layerMasks[static_cast<size_t>(a)] &= ~(1u << b);
        layerMasks[static_cast<size_t>(b)] &= ~(1u << a);
    }
    hook_ = World::Get().AddHook(FramePhase::FixedUpdate, 1000, [this] { Step(Time::FixedDeltaTime()); });
    TreeValidator::AddCheck("physics bodies", &PhysicsWorld2D::CheckBookkeeping);
}

void PhysicsWorld2D::CheckBookkeeping(TreeValidator::Context& ctx) {
    PhysicsWorld2D* w = Find();
    if (!w) return;
    auto listed = [](const auto& list, const auto* item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    };
    auto listedBody = [w](const Rigidbody2D* rb) {
        return std::any_of(w->bodies_.begin(), w->bodies_.end(),
                           [rb](const BodySlot& slot) { return slot.rb == rb; });
    };
    // Dead entries are reported and never followed.
    for (const BodySlot& slot : w->bodies_)
        if (Rigidbody2D* rb = slot.rb; !ctx.IsLive(rb))
            ctx.Problem("the physics world lists a rigidbody that is not on a live object");
        else if (!rb->body_)
            ctx.Problem("'" + TreeValidator::PathOf(rb) + "': a listed rigidbody has no body");
        else if (slot.body != rb->body_ || slot.object != rb->GetSceneObject() ||
                 slot.fullKinematicContacts != rb->fullKinematicContacts_ ||
                 rb->body_->IsFixedRotation() != rb->freezeRotation_)
            ctx.Problem("'" + TreeValidator::PathOf(rb) +
                        "': the physics world's note of a rigidbody is stale");
    for (Collider2D* c : w->colliders_)
        if (!ctx.IsLive(c))
            ctx.Problem("the physics world lists a collider that is not on a live object");
        else if (c->attached_ && !ctx.IsLive(c->attached_))
            ctx.Problem("'" + TreeValidator::PathOf(c) +
                        "': a collider is attached to a rigidbody that is gone");
    // The step reads the pairs' colliders without asking their handles.
    auto holdsFixture = [&ctx](const Collider2D* c) { return ctx.IsLive(c) && c->fixture_; };
    for (const Pair& p : w->pairs_)
        if (!holdsFixture(p.a.Address()) || !holdsFixture(p.b.Address())) {
            ctx.Problem("a touching pair holds a collider that is gone or has no fixture");
        } else if (const uint32_t* at = w->pairIndex_.Find(p.fixtures);
                   p.fixtures != detail::PairIndex::KeyOf(p.a.Address()->fixture_, p.b.Address()->fixture_) ||
                   !at || &w->pairs_[*at] != &p) {
            ctx.Problem("a touching pair is filed under fixtures that are not its colliders'");
        }
    for (b2Body* b = w->world_->GetBodyList(); b; b = b->GetNext()) {
        auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
        if (rb && (!listedBody(rb) || !ctx.IsLive(rb) || rb->body_ != b)) {
            ctx.Problem("a physics body belongs to no live rigidbody");
            continue;
        }
        if (!rb && !b->GetFixtureList()) ctx.Problem("a physics body belongs to no rigidbody or collider");
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = ColliderOf(f);
            if (!c || !listed(w->colliders_, c) || !ctx.IsLive(c) || c->fixture_ != f ||
                (!rb && c->ownBody_ != b))
                ctx.Problem("a physics fixture belongs to no live collider" +
                            (rb ? " (on the body of '" + TreeValidator::PathOf(rb) + "')" : std::string()));
        }
    }
}

// The world goes with the engine world; every body and fixture goes with it.
PhysicsWorld2D::~PhysicsWorld2D() {
    for (auto* c : colliders_) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
    }
    for (const BodySlot& slot : bodies_)
        slot.rb->body_ = nullptr;
}

PhysicsWorld2D::Key PhysicsWorld2D::KeyOf(Collider2D* a, Collider2D* b) {
    uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? Key{x, y} : Key{y, x};
}

bool PhysicsWorld2D::LayersCollide(const Collider2D* a, const Collider2D* b) const {
    int la = a->GetSceneObject()->Layer(), lb = b->GetSceneObject()->Layer();
    return (layerMasks[la] >> lb) & 1u;
}

bool PhysicsWorld2D::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    return a && b && LayersCollide(a, b);
}

void PhysicsWorld2D::RefilterAll() {
    for (auto* c : colliders_)
        if (c->fixture_) c->fixture_->Refilter();
}

// ---- bodies and fixtures ------------------------------------------------------------------

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    Transform* t = rb->GetTransform();
    b2BodyDef def;
    def.position = ToB2(Vector2(t->Position()));
    def.angle = WorldAngleRadians(t);
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    def.enabled = rb->simulated_ && rb->GetSceneObject()->ActiveInHierarchy();
    rb->body_ = world_->CreateBody(&def);
    bodies_.push_back({rb, rb->body_, rb->GetSceneObject(), t, rb->fullKinematicContacts_});
    if (rb->hasMovePosition_) movesPending_ = true;
    rb->ApplySettings();
    // Colliders already on the object or below it now move with this body.
    for (auto* c : rb->GetSceneObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->fixture_) {
            DestroyFixture(c);
            CreateFixture(c);
        }
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    std::vector<Collider2D*> moved;
    for (auto* c : colliders_)
        if (c->attached_ == rb) moved.push_back(c);
    for (auto* c : moved)
        DestroyFixture(c);
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    std::erase_if(bodies_, [rb](const BodySlot& slot) { return slot.rb == rb; });
    for (auto* c : moved)
        if (c->IsAlive() && c->IsActiveAndEnabled() && !c->IsDestroyRequested()) CreateFixture(c);
}

void PhysicsWorld2D::NoteKinematicContacts(Rigidbody2D* rb) {
    for (BodySlot& slot : bodies_)
        if (slot.rb == rb) slot.fullKinematicContacts = rb->fullKinematicContacts_;
}

void PhysicsWorld2D::AddCollider(Collider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) {
        colliders_.push_back(c);
        c->listOrder_ = nextListOrder_++;
    }
    if (!c->fixture_) CreateFixture(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
    DestroyFixture(c);
    std::erase(colliders_, c);
}

void PhysicsWorld2D::CreateFixture(Collider2D* c) {
    Transform* ct = c->GetTransform();
    Rigidbody2D* rb = nullptr;
    for (Transform* t = ct; t && !rb; t = t->Parent())
        if (auto* r = t->GetSceneObject()->GetComponent<Rigidbody2D>(); r && r->body_) rb = r;

    b2Body* body;
    if (rb) {
        body = rb->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(Vector2(ct->Position()));
        def.angle = WorldAngleRadians(ct);
        c->ownBody_ = world_->CreateBody(&def);
        body = c->ownBody_;
        auto at = std::lower_bound(
            ownBodies_.begin(), ownBodies_.end(), c,
            [](const Collider2D* x, const Collider2D* y) { return x->listOrder_ < y->listOrder_; });
        ownBodies_.insert(at, c);
    }
    c->attached_ = rb;
    c->listenersValid_ = false; // they were listed with the body it had

    // Shape placement in the body's frame; scale is baked into the shape. The frame is the body
    // object's transform (an own body stands on the collider's), not the Box2D body: a body that
    // was inactive (a pooled object spawned again elsewhere) is only moved to its transform at the
    // next step, and a shape placed against its old position would stay that far from the object
    // for the rest of its life.
    Vector3 scale = ct->LossyScale();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    Vector2 world = Vector2(ct->TransformPoint(Vector3(c->offset_)));
    const Transform* bt = rb ? rb->GetTransform() : ct;
    const float bodyAngle = WorldAngleRadians(bt);
    const b2Transform frame(ToB2(Vector2(bt->Position())), b2Rot(bodyAngle));
    b2Vec2 local = b2MulT(frame, ToB2(world));
    float relAngle = WrapRadians(WorldAngleRadians(ct) - bodyAngle);

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (auto* bc = dynamic_cast<BoxCollider2D*>(c)) {
        Vector2 s = bc->Size();
        box.SetAsBox(std::max(s.x * sx * 0.5f, 0.001f), std::max(s.y * sy * 0.5f, 0.001f), local, relAngle);
        fd.shape = &box;
    } else if (auto* cc = dynamic_cast<CircleCollider2D*>(c)) {
        circle.m_p = local;
        circle.m_radius = std::max(cc->Radius() * std::max(sx, sy), 0.001f);
        fd.shape = &circle;
    } else {
        Log::Error("Unknown collider kind on '" + c->Name() + "'");
        return;
    }
    fd.isSensor = c->isTrigger_;
    fd.density = 1;
    fd.friction = 0.4f;
    fd.restitution = 0;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixture_ = body->CreateFixture(&fd);
    if (rb) rb->ApplySettings(); // keep the chosen mass
}

void PhysicsWorld2D::DestroyFixture(Collider2D* c) {
    if (c->fixture_) {
        // Box2D reports the end of every touching contact of the fixture.
        c->fixture_->GetBody()->DestroyFixture(c->fixture_);
        c->fixture_ = nullptr;
    }
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
        std::erase(ownBodies_, c);
    }
    c->attached_ = nullptr;
    c->listenersValid_ = false;
    // Our own kinematic pairs end here too.
    if (manualPairs_ == 0) return;
    for (const Fixtures& f :
         ManualPairs([c](const Pair& p) { return p.a.Address() == c || p.b.Address() == c; })) {
        const Pair& p = pairs_[*pairIndex_.Find(f)];
        events_.push_back({Kind::Exit, p.trigger, p.a, p.b, {}});
        ErasePair(f);
    }
}

PhysicsWorld2D::Pair* PhysicsWorld2D::FindPair(const b2Fixture* a, const b2Fixture* b) {
    const uint32_t* at = pairIndex_.Find(detail::PairIndex::KeyOf(a, b));
    return at ? &pairs_[*at] : nullptr;
}

void PhysicsWorld2D::AddPair(Pair p) {
    if (p.manual) ++manualPairs_;
    pairIndex_.Insert(p.fixtures, static_cast<uint32_t>(pairs_.size()));
    pairs_.push_back(std::move(p));
}

// The last pair takes the place of the one that ends.
void PhysicsWorld2D::ErasePair(const Fixtures& f) {
    const std::optional<uint32_t> erased = pairIndex_.Erase(f);
    if (!erased) return;
    const uint32_t at = *erased;
    if (pairs_[at].manual) --manualPairs_;
    if (at + 1 != pairs_.size()) {
        pairs_[at] = std::move(pairs_.back());
        *pairIndex_.Find(pairs_[at].fixtures) = at;
    }
    pairs_.pop_back();
}

template <class Test> std::vector<PhysicsWorld2D::Fixtures> PhysicsWorld2D::ManualPairs(Test test) const {
    std::vector<std::pair<Key, Fixtures>> found;
    for (const Pair& p : pairs_)
        if (p.manual && test(p)) found.emplace_back(p.key, p.fixtures);
    std::sort(found.begin(), found.end());
    std::vector<Fixtures> out;
    out.reserve(found.size());
    for (const auto& [key, fixtures] : found)
        out.push_back(fixtures);
    return out;
}

// ---- stepping -----------------------------------------------------------------------------

#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline void
PhysicsWorld2D::PrefetchSlot(size_t i) const {
    if (i >= bodies_.size()) return;
    const BodySlot& slot = bodies_[i];
    Prefetch(slot.body, sizeof(b2Body));
    Prefetch(slot.object, sizeof(SceneObject));
    Prefetch(slot.seen, sizeof(Transform));
}

void PhysicsWorld2D::SyncTransforms() {
    auto sync = [](b2Body* body, const Transform* t) {
        b2Vec2 p = ToB2(Vector2(t->Position()));
        float a = WorldAngleRadians(t);
        b2Vec2 bp = body->GetPosition();
        if (std::fabs(bp.x - p.x) > kEpsilon || std::fabs(bp.y - p.y) > kEpsilon ||
            std::fabs(WrapRadians(body->GetAngle() - a)) > kEpsilon)
            body->SetTransform(p, a);
    };
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n; ++i) {
        PrefetchSlot(i + kAhead);
        BodySlot& slot = bodies_[i];
        Transform* t = slot.object->GetTransform();
        slot.seen = t;
        sync(slot.body, t);
    }
    for (auto* c : ownBodies_)
        sync(c->ownBody_, c->GetTransform());
}

void PhysicsWorld2D::BodyToTransform() {
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n; ++i) {
        PrefetchSlot(i + kAhead);
        BodySlot& slot = bodies_[i];
        b2Body* b = slot.body;
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        Transform* t = slot.object->GetTransform();
        slot.seen = t;
        Vector3 old = t->Position();
        b2Vec2 p = b->GetPosition();
        t->SetPosition({p.x, p.y, old.z});
        // The body's flag is the rigidbody's freezeRotation (set together, checked by the validator).
        if (!b->IsFixedRotation()) {
            Vector3 e = t->EulerAngles();
            t->SetRotation(Quaternion::Euler(e.x, e.y, b->GetAngle() * kRad2Deg));
        }
    }
}

void PhysicsWorld2D::Step(float dt) {
    if (dt <= 0) return;
    SyncTransforms();
    std::vector<std::pair<Rigidbody2D*, b2Vec2>> restore;
    // Most steps hold no MovePosition: the rigidbodies are not visited for one.
    for (size_t i = 0, n = std::exchange(movesPending_, false) ? bodies_.size() : 0; i < n; ++i) {
        Rigidbody2D* rb = bodies_[i].rb;
        if (!rb->body_ || !rb->hasMovePosition_) continue;
        rb->hasMovePosition_ = false;
        b2Body* b = rb->body_;
        if (b->GetType() == b2_kinematicBody) {
            restore.emplace_back(rb, b->GetLinearVelocity());
            b->SetLinearVelocity(ToB2((rb->movePosition_ - FromB2(b->GetPosition())) / dt));
        } else {
            b->SetTransform(ToB2(rb->movePosition_), b->GetAngle());
        }
    }
    world_->Step(dt, 8, 3);
    for (auto& [rb, v] : restore)
        if (rb->body_) rb->body_->SetLinearVelocity(v);
    BodyToTransform();
    ManualKinematicContacts();
    // No notification runs before the stays are built, so what a collider's listeners want holds
    // for the whole loop.
    stays_.clear();
    // A pair's colliders hold fixtures, and a collider's fixture goes before the collider does (the
    // validator checks both), so the pairs' colliders are alive here without asking their handles.
    // The colliders are fetched ahead, then their objects, whose components' versions tell whether
    // the colliders' listeners still hold. A pair nobody listened to, with no component attached
    // anywhere since, is passed over without touching its colliders: a crowd's pairs are mostly that.
    const uint64_t attached = ComponentsAttached();
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (i + 2 * kAhead < pairs_.size()) {
            const Pair& ahead = pairs_[i + 2 * kAhead];
            if (ahead.quiet != attached) {
                Prefetch(ahead.a.Address(), sizeof(BoxCollider2D));
                Prefetch(ahead.b.Address(), sizeof(BoxCollider2D));
            }
        }
        if (i + kAhead < pairs_.size()) {
            const Pair& ahead = pairs_[i + kAhead];
            if (ahead.quiet != attached) {
                Prefetch(ahead.a.Address()->GetSceneObject(), sizeof(SceneObject));
                Prefetch(ahead.b.Address()->GetSceneObject(), sizeof(SceneObject));
            }
        }
        Pair& p = pairs_[i];
        if (std::exchange(p.enteredThisStep, false)) continue;
        if (p.quiet == attached) continue;
        Collider2D* a = const_cast<Collider2D*>(p.a.Address());
        Collider2D* b = const_cast<Collider2D*>(p.b.Address());
        // Crowds touch each other in every step: a stay nobody listens to is not built.
        const uint8_t stay = p.trigger ? Behaviour::kTriggerStay : Behaviour::kCollisionStay;
        if ((Listened(a) & stay) || (Listened(b) & stay))
            stays_.push_back(static_cast<uint32_t>(i));
        else
            p.quiet = attached;
    }
    std::sort(stays_.begin(), stays_.end(),
              [this](uint32_t x, uint32_t y) { return pairs_[x].key < pairs_[y].key; });
    for (uint32_t i : stays_) {
        const Pair& p = pairs_[i];
        Collider2D* a = p.a.Get();
        Collider2D* b = p.b.Get();
        std::vector<ContactPoint2D> pts;
        if (!p.trigger) {
            if (p.manual)
                pts = PointsOf(p.manifold, a->fixture_->GetBody()->GetTransform(),
                               a->fixture_->GetShape()->m_radius, b->fixture_->GetBody()->GetTransform(),
                               b->fixture_->GetShape()->m_radius, a, b);
            else
                pts = PointsOf(p.contact, a, b);
        }
        events_.push_back({Kind::Stay, p.trigger, p.a, p.b, std::move(pts)});
    }
    Deliver();
}

// ---- contacts -----------------------------------------------------------------------------

uint8_t PhysicsWorld2D::Listened(Collider2D* c) {
    const SceneObject* so = c->GetSceneObject();
    // The rigidbody is compared by address only: a change of it goes through the fixture's making
    // or unmaking, which drops the list.
    if (c->listenersValid_ && c->attached_ == c->listenersBody_ &&
        so->ComponentsVersion() == c->listenersVersion_ &&
        (!c->listenersBodyObject_ ||
         c->listenersBodyObject_->ComponentsVersion() == c->listenersBodyVersion_))
        return c->listenedKinds_;
    const Rigidbody2D* rb = c->AttachedRigidbody();
    const SceneObject* bodyObject = rb && rb->GetSceneObject() != so ? rb->GetSceneObject() : nullptr;
    c->listeners_.clear();
    uint8_t kinds = 0;
    auto list = [c, &kinds](const SceneObject* o) {
        for (auto& comp : o->Components())
            if (Behaviour* b = comp->AsBehaviour(); b && b->IsAlive() && b->ContactKinds()) {
                c->listeners_.push_back({b, b->ContactKinds()});
                kinds |= b->ContactKinds();
            }
    };
    list(so);
    if (bodyObject) list(bodyObject);
    c->listenedKinds_ = kinds;
    c->listenersValid_ = true;
    c->listenersBody_ = c->attached_;
    c->listenersBodyObject_ = bodyObject;
    c->listenersVersion_ = so->ComponentsVersion();
    c->listenersBodyVersion_ = bodyObject ? bodyObject->ComponentsVersion() : 0;
    return kinds;
}

std::vector<ContactPoint2D> PhysicsWorld2D::PointsOf(const b2Manifold& m, const b2Transform& xa, float ra,
                                                     const b2Transform& xb, float rb, Collider2D* a,
                                                     Collider2D* b) {
    std::vector<ContactPoint2D> out;
    if (m.pointCount == 0) return out;
    b2WorldManifold wm;
    wm.Initialize(&m, xa, ra, xb, rb);
    for (int i = 0; i < m.pointCount; ++i)
        out.push_back({FromB2(wm.points[i]), FromB2(wm.normal), wm.separations[i], b, a});
    return out;
}

std::vector<ContactPoint2D> PhysicsWorld2D::PointsOf(b2Contact* contact, Collider2D* a, Collider2D* b) {
    std::vector<ContactPoint2D> out;
    if (!contact) return out;
    const b2Manifold* m = contact->GetManifold();
    if (m->pointCount == 0) return out;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // The contact's A may be our b.
    bool swapped = ColliderOf(contact->GetFixtureA()) != a;
    b2Vec2 n = swapped ? -wm.normal : wm.normal;
    for (int i = 0; i < m->pointCount; ++i)
        out.push_back({FromB2(wm.points[i]), FromB2(n), wm.separations[i], b, a});
    return out;
}

void PhysicsWorld2D::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    const Fixtures fixtures = detail::PairIndex::KeyOf(fa, fb);
    if (pairIndex_.Find(fixtures)) return;
    Pair p;
    p.key = KeyOf(a, b);
    p.fixtures = fixtures;
    p.a = a;
    p.b = b;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    p.contact = contact;
    p.enteredThisStep = true;
    events_.push_back({Kind::Enter, p.trigger, p.a, p.b,
                       p.trigger ? std::vector<ContactPoint2D>{} : PointsOf(contact, a, b)});
    AddPair(std::move(p));
}

// Found by its fixtures alone: the colliders, in lines of their own, are not read.
void PhysicsWorld2D::EndContact(b2Contact* contact) {
    const Pair* p = FindPair(contact->GetFixtureA(), contact->GetFixtureB());
    if (!p || p->manual) return;
    const Fixtures fixtures = p->fixtures;
    events_.push_back({Kind::Exit, p->trigger, p->a, p->b, {}});
    ErasePair(fixtures);
}

// Box2D makes no contacts between two bodies that are not dynamic. Kinematic bodies that ask for
// full contacts get them from our own narrow phase, run after the step.
void PhysicsWorld2D::ManualKinematicContacts() {
    // Only pairs that were there before the test can end in it.
    const bool hadManual = manualPairs_ > 0;
    if (hadManual)
        for (Pair& p : pairs_)
            if (p.manual) p.seen = false;

    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    };
    Query q;
    for (const BodySlot& slot : bodies_) {
        if (!slot.fullKinematicContacts) continue; // a crowd of enemies asks for none
        b2Body* body = slot.body;
        if (!body || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* fa = body->GetFixtureList(); fa; fa = fa->GetNext()) {
            q.found.clear();
            world_->QueryAABB(&q, fa->GetAABB(0));
            for (b2Fixture* fb : q.found) {
                b2Body* ob = fb->GetBody();
                if (ob == body || ob->GetType() == b2_dynamicBody) continue;
                Collider2D* ca = ColliderOf(fa);
                Collider2D* cb = ColliderOf(fb);
                if (!ca || !cb || !LayersCollide(ca, cb)) continue;
                Pair* existing = FindPair(fa, fb);
                if (existing && !existing->manual) continue;
                if (existing && existing->seen) continue; // both kinematic: once

                bool trigger = fa->IsSensor() || fb->IsSensor();
                const b2Transform& xa = body->GetTransform();
                const b2Transform& xb = ob->GetTransform();
                const b2Shape* sa = fa->GetShape();
                const b2Shape* sb = fb->GetShape();
                b2Manifold m{};
                Collider2D* first = ca;
                Collider2D* second = cb;
                bool touching;
                if (trigger) {
                    touching = b2TestOverlap(sa, 0, sb, 0, xa, xb);
                } else {
                    using T = b2Shape::Type;
                    if (sa->GetType() == T::e_circle && sb->GetType() == T::e_circle)
                        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa,
                                         static_cast<const b2CircleShape*>(sb), xb);
                    else if (sa->GetType() == T::e_polygon && sb->GetType() == T::e_circle)
                        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xa,
                                                  static_cast<const b2CircleShape*>(sb), xb);
                    else if (sa->GetType() == T::e_circle && sb->GetType() == T::e_polygon) {
                        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sb), xb,
                                                  static_cast<const b2CircleShape*>(sa), xa);
                        std::swap(first, second);
                    } else
                        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xa,
                                          static_cast<const b2PolygonShape*>(sb), xb);
                    touching = m.pointCount > 0;
                }
                if (!touching) continue;
                if (!existing) {
                    Pair p;
                    p.key = KeyOf(ca, cb);
                    p.fixtures = detail::PairIndex::KeyOf(fa, fb);
                    p.a = first;
                    p.b = second;
                    p.trigger = trigger;
                    p.manual = true;
                    p.manifold = m;
                    p.enteredThisStep = true;
                    p.seen = true;
                    std::vector<ContactPoint2D> pts;
                    if (!trigger) {
                        b2Fixture* f1 = first->fixture_;
                        b2Fixture* f2 = second->fixture_;
                        pts =
                            PointsOf(m, f1->GetBody()->GetTransform(), f1->GetShape()->m_radius,
                                     f2->GetBody()->GetTransform(), f2->GetShape()->m_radius, first, second);
                    }
                    events_.push_back({Kind::Enter, trigger, p.a, p.b, std::move(pts)});
                    AddPair(std::move(p));
                } else {
                    existing->seen = true;
                    existing->manifold = m;
                }
            }
        }
    }
    if (!hadManual) return;
    for (const Fixtures& f : ManualPairs([](const Pair& p) { return !p.seen; })) {
        const Pair& p = pairs_[*pairIndex_.Find(f)];
        events_.push_back({Kind::Exit, p.trigger, p.a, p.b, {}});
        ErasePair(f);
    }
}

// ---- delivery -----------------------------------------------------------------------------

void PhysicsWorld2D::Deliver() {
    if (delivering_) return;
    delivering_ = true;
    // Callbacks may create, move or destroy colliders; what they cause waits for the next round.
    while (!events_.empty()) {
        // Two buffers trade places, so a step allocates no event list.
        batch_.swap(events_);
        const size_t n = batch_.size();
        for (size_t i = 0; i < n; ++i) {
            // A crowd's colliders are out of the cache by the time the step's notifications go
            // out: the parties ahead are fetched with their lifetimes, then their objects and
            // listener lists, then the listeners (addresses only: a list may be stale).
            constexpr size_t kFar = 24, kMid = 16, kNear = 8;
            if (i + kFar < n)
                for (const Ref<Collider2D>* side : {&batch_[i + kFar].a, &batch_[i + kFar].b})
                    if (side->Target()) {
                        Prefetch(side->LifetimeAddress(), sizeof(Lifetime));
                        Prefetch(side->Target(), sizeof(BoxCollider2D));
                    }
            if (i + kMid < n)
                for (const Ref<Collider2D>* side : {&batch_[i + kMid].a, &batch_[i + kMid].b})
                    if (const Collider2D* c = side->Get()) {
                        Prefetch(c->GetSceneObject(), sizeof(SceneObject));
                        if (!c->listeners_.empty())
                            Prefetch(c->listeners_.data(),
                                     c->listeners_.size() * sizeof(Collider2D::Listener));
                    }
            if (i + kNear < n)
                for (const Ref<Collider2D>* side : {&batch_[i + kNear].a, &batch_[i + kNear].b})
                    if (const Collider2D* c = side->Get(); c && c->listenersValid_)
                        for (const Collider2D::Listener& l : c->listeners_)
                            Prefetch(l.behaviour, sizeof(Behaviour));
            const Event& e = batch_[i];
            Collider2D* a = e.a.Get();
            Collider2D* b = e.b.Get();
            if (!a || !b) continue; // a party that is gone is told nothing
            DeliverTo(a, b, e, false);
            a = e.a.Get();
            b = e.b.Get();
            if (a && b) DeliverTo(b, a, e, true);
        }
        batch_.clear();
    }
    delivering_ = false;
}

static Vector2 VelocityOf(Rigidbody2D* rb) {
    return rb ? rb->Velocity() : Vector2{};
}

namespace {
uint8_t KindBit(bool trigger, int kind) {
    static constexpr uint8_t kBits[2][3] = {
        {Behaviour::kCollisionEnter, Behaviour::kCollisionStay, Behaviour::kCollisionExit},
        {Behaviour::kTriggerEnter, Behaviour::kTriggerStay, Behaviour::kTriggerExit}};
    return kBits[trigger ? 1 : 0][kind];
}
} // namespace

void PhysicsWorld2D::DeliverTo(Collider2D* self, Collider2D* other, const Event& e, bool flip) {
    const uint8_t kind = KindBit(e.trigger, static_cast<int>(e.kind));
    // A crowd's colliders mostly have nobody who takes the kind: their behaviours are not visited.
    if (!(Listened(self) & kind)) return;
    // Deliver runs one event at a time, so one receiver list serves every event.
    std::vector<Ref<Behaviour>>& receivers = receivers_;
    receivers.clear();
    for (const Collider2D::Listener& l : self->listeners_)
        if (l.kinds & kind) receivers.emplace_back(l.behaviour);
    Rigidbody2D* rb = self->AttachedRigidbody();

    // One event is delivered at a time (a delivery started by a callback waits its turn), so one
    // collision, with its contact list's room, serves every receiver of every event.
    Collision2D& col = collision_;
    if (!e.trigger) {
        col.contacts.clear();
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = other->AttachedRigidbody();
        col.otherRigidbody = rb;
        col.sceneObject = other->GetSceneObject();
        col.relativeVelocity = VelocityOf(col.rigidbody) - VelocityOf(rb);
        for (auto cp : e.contacts) {
            // Event normals point from a to b; the receiver wants them pointing at itself.
            if (!flip) cp.normal = -cp.normal;
            cp.collider = other;
            cp.otherCollider = self;
            col.contacts.push_back(cp);
        }
    }
    const Ref<Collider2D>& selfRef = flip ? e.b : e.a;
    const Ref<Collider2D>& otherRef = flip ? e.a : e.b;
    for (auto& r : receivers) {
        Behaviour* b = r.Get();
        if (!b) continue;
        if (otherRef.IsNull()) break;
        try {
            if (e.trigger) {
                switch (e.kind) {
                case Kind::Enter:
                    b->OnTriggerEnter2D(other);
                    break;
                case Kind::Stay:
                    b->OnTriggerStay2D(other);
                    break;
                case Kind::Exit:
                    b->OnTriggerExit2D(other);
                    break;
                }
            } else {
                switch (e.kind) {
                case Kind::Enter:
                    b->OnCollisionEnter2D(col);
                    break;
                case Kind::Stay:
                    b->OnCollisionStay2D(col);
                    break;
                case Kind::Exit:
                    b->OnCollisionExit2D(col);
                    break;
                }
            }
        } catch (const std::exception& ex) {
            Log::Exception(ex);
        }
        // It reached the base form: the list is made again without that kind for it.
        if (r.Get() && !(b->ContactKinds() & kind) && !selfRef.IsNull()) self->listenersValid_ = false;
    }
    receivers.clear();
}

} // namespace Engine
