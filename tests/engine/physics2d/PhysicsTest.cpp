#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TreeValidator.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/detail/PhysicsWorld2D.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

struct Probe : Behaviour {
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionExit = 0;
    std::vector<Collision2D> collisions;
    std::vector<Vector2> velocityAtEnter;
    void OnTriggerEnter2D(Collider2D*) override { ++triggerEnter; }
    void OnTriggerStay2D(Collider2D*) override { ++triggerStay; }
    void OnTriggerExit2D(Collider2D*) override { ++triggerExit; }
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++collisionEnter;
        collisions.push_back(c);
        if (auto* rb = GetComponent<Rigidbody2D>()) velocityAtEnter.push_back(rb->Velocity());
    }
    void OnCollisionExit2D(const Collision2D&) override { ++collisionExit; }
};

class PhysicsTest : public testing::Test {
protected:
    void SetUp() override {
        Physics2D::SetGravity({0, 0});
        Time::SetFixedDeltaTime(0.02f);
    }
    SceneObject* Ball(Vector2 at, float radius, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* o = SceneObject::Create("ball");
        o->GetTransform()->SetPosition(at);
        o->AddComponent<CircleCollider2D>()->SetRadius(radius);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        return o;
    }
    SceneObject* Box(Vector2 at, Vector2 size, bool trigger, const char* name = "box") {
        auto* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(at);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return o;
    }
};

TEST_F(PhysicsTest, CircleThroughABoxTriggerEntersOnceAndExitsOnce) {
    auto* ball = Ball({-3, 0}, 0.25f);
    auto* probe = ball->AddComponent<Probe>();
    auto* zone = Box({0, 0}, {1, 1}, true, "zone");
    auto* zoneProbe = zone->AddComponent<Probe>();
    ball->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    TestLoop::Seconds(2);
    EXPECT_EQ(probe->triggerEnter, 1);
    EXPECT_EQ(probe->triggerExit, 1);
    EXPECT_GT(probe->triggerStay, 0);
    EXPECT_EQ(zoneProbe->triggerEnter, 1);
    EXPECT_EQ(zoneProbe->triggerExit, 1);
    EXPECT_EQ(probe->collisionEnter, 0) << "a trigger does not collide";
    EXPECT_GT(ball->GetTransform()->Position().x, 3.0f) << "the transform follows the body";
}

// A leader that reflects its velocity on every wall it touches.
struct Bouncer : Behaviour {
    std::vector<Vector2> normals;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ASSERT_GT(c.ContactCount(), 0);
        Vector2 n = c.GetContact(0).normal;
        normals.push_back(n);
        auto* rb = GetComponent<Rigidbody2D>();
        Vector2 v = rb->Velocity();
        rb->SetVelocity(v - n * (2 * Vector2::Dot(v, n)));
    }
};

TEST_F(PhysicsTest, KinematicLeaderAddedAtRunTimeBouncesOffStaticWalls) {
    Box({5, 0}, {1, 20}, false, "Right");
    Box({0, 5}, {20, 1}, false, "Top");
    auto* leader = SceneObject::Create("leader");
    leader->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    TestLoop::Frames(2);
    // The body comes later, as the battle adds it when the run starts.
    auto* rb = leader->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetUseFullKinematicContacts(true);
    rb->SetVelocity({4, 3});
    auto* b = leader->AddComponent<Bouncer>();
    TestLoop::Seconds(3);
    ASSERT_GE(b->normals.size(), 2u);
    // Axis-aligned walls give normals with an exact zero component.
    EXPECT_EQ(b->normals[0].x, -1.0f);
    EXPECT_EQ(b->normals[0].y, 0.0f);
    EXPECT_EQ(b->normals[1].x, 0.0f);
    EXPECT_EQ(b->normals[1].y, -1.0f);
    EXPECT_LT(rb->Velocity().x, 0);
    EXPECT_LT(rb->Velocity().y, 0);
}

TEST_F(PhysicsTest, DynamicBodySeesItsPostSolveVelocityAtEnter) {
    Box({3, 0}, {1, 10}, false, "wall");
    auto* ball = Ball({0, 0}, 0.5f);
    auto* probe = ball->AddComponent<Probe>();
    ball->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    TestLoop::Seconds(1);
    ASSERT_EQ(probe->collisionEnter, 1);
    const Collision2D& c = probe->collisions[0];
    EXPECT_EQ(c.collider->GetSceneObject()->name, "wall");
    EXPECT_EQ(c.otherCollider, ball->GetComponent<CircleCollider2D>());
    ASSERT_GT(c.ContactCount(), 0);
    EXPECT_NEAR(c.GetContact(0).normal.x, -1, 1e-5);
    EXPECT_NEAR(c.GetContact(0).point.x, 2.5f, 0.05f);
    EXPECT_LT(probe->velocityAtEnter[0].x, 1.0f) << "the wall already stopped the ball";
}

struct StayCounter : Behaviour {
    int stays = 0;
    Vector2 normal;
    void OnCollisionStay2D(const Collision2D& c) override {
        ++stays;
        if (c.ContactCount() > 0) normal = c.GetContact(0).normal;
    }
};

// Stays nobody listens to are not built; a listener that comes later gets them from its next step.
TEST_F(PhysicsTest, ARestingContactsStaysReachAListenerAddedLater) {
    auto* wall = Box({1, 0}, {1, 10}, false, "wall");
    wall->AddComponent<Probe>(); // takes trigger stays, not collision stays
    auto* ball = Ball({0.02f, 0}, 0.5f);
    TestLoop::Seconds(0.2);
    auto* counter = ball->AddComponent<StayCounter>();
    TestLoop::Seconds(0.2);
    EXPECT_GE(counter->stays, 9) << "one stay per step of 0.02 s";
    EXPECT_NEAR(counter->normal.x, -1, 1e-4) << "the normal points at the receiver";
    // A listener on the other side gets the same stays, and the first one no more than before.
    auto* wallCounter = wall->AddComponent<StayCounter>();
    int before = counter->stays;
    TestLoop::Seconds(0.2);
    EXPECT_GE(wallCounter->stays, 9);
    EXPECT_EQ(counter->stays - before, wallCounter->stays);
    EXPECT_NEAR(wallCounter->normal.x, 1, 1e-4);
}

// A collider found with no listener is not asked again while its object keeps its components;
// a listener that takes the place of another in one frame (as many components as before) counts.
struct Deaf : Behaviour {};

TEST_F(PhysicsTest, AListenerSwappedInForADeafBehaviourGetsTheStays) {
    Box({1, 0}, {1, 10}, false, "wall");
    auto* ball = Ball({0.02f, 0}, 0.5f);
    auto* deaf = ball->AddComponent<Deaf>();
    TestLoop::Seconds(0.2);
    const size_t components = ball->Components().size();
    Object::DestroyImmediate(deaf);
    auto* counter = ball->AddComponent<StayCounter>();
    ASSERT_EQ(ball->Components().size(), components);
    TestLoop::Seconds(0.2);
    EXPECT_GE(counter->stays, 9) << "one stay per step of 0.02 s";
}

// Enters and exits reach the behaviours of the collider's object, then those of its rigidbody's,
// among behaviours that take none; a listener that takes another's place (as many components as
// before) or comes later gets the next ones.
struct TriggerLog : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnTriggerEnter2D(Collider2D*) override { log->push_back(name + " enter"); }
    void OnTriggerExit2D(Collider2D*) override { log->push_back(name + " exit"); }
};

TEST_F(PhysicsTest, EntersAndExitsReachTheCollidersAndTheBodysListeners) {
    std::vector<std::string> log;
    auto listen = [&log](SceneObject* o, const char* name) {
        auto* l = o->AddComponent<TriggerLog>();
        l->log = &log;
        l->name = name;
        return l;
    };
    Box({0, 0}, {2, 2}, true, "zone")->AddComponent<Deaf>();
    auto* body = SceneObject::Create("body");
    body->GetTransform()->SetPosition(Vector2(-3, 0));
    auto* rb = body->AddComponent<Rigidbody2D>();
    auto* shape = SceneObject::Create("shape", body->GetTransform());
    shape->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    body->AddComponent<Deaf>();
    listen(body, "body");
    shape->AddComponent<Deaf>();
    auto* first = listen(shape, "first");

    // Through the zone and back: the second pass meets only behaviours that take its kinds.
    for (float v : {6.0f, -6.0f}) {
        log.clear();
        rb->SetVelocity({v, 0});
        TestLoop::Seconds(1.2);
        EXPECT_EQ(log, (std::vector<std::string>{"first enter", "body enter", "first exit", "body exit"}));
    }

    log.clear();
    const size_t components = shape->Components().size();
    Object::DestroyImmediate(first);
    listen(shape, "second");
    ASSERT_EQ(shape->Components().size(), components);
    rb->SetVelocity({6, 0});
    TestLoop::Seconds(1.2);
    EXPECT_EQ(log, (std::vector<std::string>{"second enter", "body enter", "second exit", "body exit"}));

    log.clear();
    listen(body, "late");
    rb->SetVelocity({-6, 0});
    TestLoop::Seconds(1.2);
    EXPECT_EQ(log, (std::vector<std::string>{"second enter", "body enter", "late enter", "second exit",
                                             "body exit", "late exit"}));
}

TEST_F(PhysicsTest, LayerMatrixKeepsTwoLayersApart) {
    auto run = [&](bool ignore) {
        World::Reset();
        Physics2D::SetGravity({0, 0});
        Physics2D::IgnoreLayerCollision(8, 9, ignore);
        auto* a = Ball({-2, 0}, 0.5f);
        a->SetLayer(8);
        auto* b = Ball({2, 0}, 0.5f);
        b->SetLayer(9);
        auto* probe = a->AddComponent<Probe>();
        a->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
        b->GetComponent<Rigidbody2D>()->SetVelocity({-4, 0});
        TestLoop::Seconds(1.5);
        return probe->collisionEnter;
    };
    EXPECT_EQ(run(true), 0);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_EQ(run(false), 1);
}

TEST_F(PhysicsTest, OverlapQueriesReturnWhatIsInRangeInCreationOrder) {
    auto* near1 = Box({1, 0}, {0.5f, 0.5f}, false, "near1");
    auto* far = Box({5, 0}, {0.5f, 0.5f}, false, "far");
    auto* near2 = Box({0, -1}, {0.5f, 0.5f}, true, "near2");
    auto* other = Box({0, 1}, {0.5f, 0.5f}, false, "otherLayer");
    other->SetLayer(10);
    TestLoop::Frames(1);
    auto hits = Physics2D::OverlapCircleAll({0, 0}, 1.2f, ~(1 << 10));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->GetSceneObject(), near1);
    EXPECT_EQ(hits[1]->GetSceneObject(), near2);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.2f).size(), 3u);
    // A long thin box turned 90 degrees reaches up and down, not sideways.
    auto column = Physics2D::OverlapBoxAll({0, 0}, {4, 0.2f}, 90);
    ASSERT_EQ(column.size(), 2u);
    EXPECT_EQ(column[0]->GetSceneObject(), near2);
    EXPECT_EQ(column[1]->GetSceneObject(), other);
    auto ray = Physics2D::Raycast({-3, 0}, {1, 0}, 20);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.collider->GetSceneObject(), near1);
    EXPECT_NEAR(ray.point.x, 0.75f, 1e-4);
    EXPECT_NEAR(ray.distance, 3.75f, 1e-4);
    EXPECT_FALSE(Physics2D::Raycast({-3, 3}, {1, 0}, 20));
    (void)far;
}

struct SelfDestroyOnTrigger : Behaviour {
    int calls = 0;
    void OnTriggerEnter2D(Collider2D*) override {
        ++calls;
        Destroy(GetSceneObject());
    }
};
struct DestroyOtherOnTrigger : Behaviour {
    int calls = 0;
    void OnTriggerEnter2D(Collider2D* other) override {
        ++calls;
        DestroyImmediate(other->GetSceneObject());
    }
};

TEST_F(PhysicsTest, DestroyingObjectsInsideTriggerCallbacksIsSafe) {
    auto* zone = Box({0, 0}, {2, 2}, true, "zone");
    auto* killer = zone->AddComponent<DestroyOtherOnTrigger>();
    auto* a = Ball({-3, 0}, 0.25f);
    auto* b = Ball({-3.5f, 0}, 0.25f);
    auto* selfKill = a->AddComponent<SelfDestroyOnTrigger>();
    auto* probeB = b->AddComponent<Probe>();
    Ref<SceneObject> ra(a), rb(b);
    a->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
    b->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
    TestLoop::Seconds(2);
    EXPECT_TRUE(ra.IsNull());
    EXPECT_TRUE(rb.IsNull());
    EXPECT_EQ(killer->calls, 2);
    (void)selfKill;
    (void)probeB;
}

TEST_F(PhysicsTest, MovingATransformMovesItsBody) {
    auto* zone = Box({0, 0}, {1, 1}, true, "zone");
    auto* probe = zone->AddComponent<Probe>();
    auto* ball = Ball({10, 0}, 0.25f, RigidbodyType2D::Dynamic);
    TestLoop::Frames(2);
    ball->GetTransform()->SetPosition({0, 0, 0});
    TestLoop::Frames(2);
    EXPECT_EQ(probe->triggerEnter, 1);
    ball->SetActive(false);
    TestLoop::Frames(2);
    EXPECT_EQ(probe->triggerExit, 1) << "a collider that is switched off leaves";
}

// A pooled object: switched off where it was last, moved while off, switched on and placed
// elsewhere. Its shapes come back on the object, not as far from it as it had moved.
TEST_F(PhysicsTest, AnObjectSwitchedOnElsewhereBringsItsShapesAlong) {
    struct Case {
        const char* name;
        Vector2 child; // a collider on a child, this far from the body's object
    };
    const Case cases[] = {
        {"collider on the body", {0, 0}},
        {"collider on a child", {0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* o = SceneObject::Create("pooled");
        o->GetTransform()->SetPosition(Vector2(-4, -3));
        auto* rb = o->AddComponent<Rigidbody2D>();
        SceneObject* shapeHolder = o;
        if (c.child.x != 0 || c.child.y != 0) {
            shapeHolder = SceneObject::Create("shape", o->GetTransform());
            shapeHolder->GetTransform()->SetLocalPosition(Vector3(c.child.x, c.child.y, 0));
        }
        auto* box = shapeHolder->AddComponent<BoxCollider2D>();
        box->SetSize({0.6f, 0.6f});
        TestLoop::Frames(2);
        o->SetActive(false);
        const Vector2 to(3, 5);
        o->GetTransform()->SetPosition(Vector2(0, 0));
        o->SetActive(true);
        rb->SetPosition(to);
        TestLoop::Frames(2);
        const Rect b = box->Bounds();
        EXPECT_NEAR(b.x + b.width / 2, to.x + c.child.x, 1e-3f);
        EXPECT_NEAR(b.y + b.height / 2, to.y + c.child.y, 1e-3f);
        const auto hits = Physics2D::OverlapCircleAll(to + c.child, 0.1f);
        EXPECT_EQ(hits.size(), 1u) << "the shape is found where the object stands";
        Object::DestroyImmediate(o);
    }
}

} // namespace

namespace {

// The validator's physics check: bodies and fixtures of the simulation belong to live components.
// Two kinematic bodies asking for full contacts meet through our own contact test: the pair
// enters, stays while they touch and exits when they part, and a later meeting is a new pair.
TEST_F(PhysicsTest, KinematicBodiesMeetPartAndMeetAgain) {
    struct Counter : Behaviour {
        int enters = 0, stays = 0, exits = 0;
        void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
        void OnCollisionStay2D(const Collision2D&) override { ++stays; }
        void OnCollisionExit2D(const Collision2D&) override { ++exits; }
    };
    auto kinematic = [&](Vector2 at) {
        SceneObject* o = Ball(at, 0.5f, RigidbodyType2D::Kinematic);
        o->GetComponent<Rigidbody2D>()->SetUseFullKinematicContacts(true);
        return o;
    };
    SceneObject* a = kinematic({0, 0});
    SceneObject* b = kinematic({5, 0});
    auto* counter = a->AddComponent<Counter>();
    TestLoop::Frames(2);
    EXPECT_EQ(counter->enters, 0);
    for (int meeting = 1; meeting <= 2; ++meeting) {
        SCOPED_TRACE(meeting);
        int staysBefore = counter->stays;
        b->GetTransform()->SetPosition({0.8f, 0, 0});
        TestLoop::Frames(5);
        EXPECT_EQ(counter->enters, meeting);
        EXPECT_EQ(counter->exits, meeting - 1);
        EXPECT_GT(counter->stays, staysBefore) << "stays while they touch";
        b->GetTransform()->SetPosition({5, 0, 0});
        TestLoop::Frames(2);
        EXPECT_EQ(counter->exits, meeting);
        int staysApart = counter->stays;
        TestLoop::Frames(2);
        EXPECT_EQ(counter->stays, staysApart) << "none once they parted";
    }
}

// MovePosition takes the body there in the next step, only that step: a kinematic body sweeps
// there and keeps its own velocity, a dynamic one is placed there. A body asked to move before it
// had one (its object was inactive) moves in the first step after it gets one.
TEST_F(PhysicsTest, MovePositionTakesTheBodyThereInTheNextStep) {
    const float dt = Time::FixedDeltaTime();
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
        for (bool bodyLater : {false, true}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(type) << (bodyLater ? " body later" : ""));
            World::Reset();
            Physics2D::SetGravity({0, 0});
            auto* o = SceneObject::Create("mover");
            if (bodyLater) o->SetActive(false);
            o->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->SetBodyType(type);
            Physics2D::Simulate(dt);
            rb->MovePosition({1, 0.5f}); // within a step's longest sweep
            if (bodyLater) {
                Physics2D::Simulate(dt);
                o->SetActive(true);
            }
            Physics2D::Simulate(dt);
            EXPECT_NEAR(rb->Position().x, 1, 1e-4f);
            EXPECT_NEAR(rb->Position().y, 0.5f, 1e-4f);
            EXPECT_NEAR(o->GetTransform()->Position().x, 1, 1e-4f) << "the transform follows the body";
            Physics2D::Simulate(dt);
            EXPECT_NEAR(rb->Position().x, 1, 1e-4f) << "the move is spent";
            EXPECT_EQ(rb->Velocity().x, 0.0f);
        }
    }
}

// A collider without a rigidbody stands on a static body of its own that follows its transform,
// also once a rigidbody that came and went on it gave it a new one.
TEST_F(PhysicsTest, StaticCollidersFollowTheirTransforms) {
    auto* zone = Box({0, 0}, {1, 1}, true, "zone");
    auto* other = Box({10, 10}, {1, 1}, true, "other");
    auto* probe = zone->AddComponent<Probe>();
    Ball({5, 0}, 0.25f);
    TestLoop::Frames(2);
    Object::DestroyImmediate(other->AddComponent<Rigidbody2D>());
    zone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    Object::DestroyImmediate(zone->GetComponent<Rigidbody2D>());
    TestLoop::Frames(2);
    EXPECT_EQ(probe->triggerEnter, 0);
    zone->GetTransform()->SetPosition({5, 0, 0});
    TestLoop::Frames(2);
    EXPECT_EQ(probe->triggerEnter, 1) << "the zone's body went where its transform did";
    other->GetTransform()->SetPosition({5, 0, 0});
    auto* otherProbe = other->AddComponent<Probe>();
    TestLoop::Frames(2);
    EXPECT_EQ(otherProbe->triggerEnter, 1);
}

TEST_F(PhysicsTest, TheValidatorNamesABodyNoComponentOwns) {
    SceneObject* ball = Ball({0, 0}, 0.5f);
    Box({3, 0}, {1, 1}, false);
    TestLoop::Frames(2);
    EXPECT_EQ(TreeValidator::Validate(), 0) << "rigidbodies and collider bodies are all accounted for";

    TestSupport::ExpectLog("a physics body belongs to no rigidbody or collider");
    b2BodyDef def;
    b2Body* stray = PhysicsWorld2D::Get().B2().CreateBody(&def);
    TestLoop::Frames(1);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error, "a physics body belongs to no rigidbody"));
    PhysicsWorld2D::Get().B2().DestroyBody(stray);

    Object::DestroyImmediate(ball);
    EXPECT_EQ(TreeValidator::Validate(), 0) << "a destroyed rigidbody takes its body along";
}

} // namespace
