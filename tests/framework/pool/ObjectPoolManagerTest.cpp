/*
 * Exercises the pool manager with its two kinds of pooled things: scene objects copied from a
 * template, and plain objects held by shared pointers. Spawn takes an idle item or makes a new
 * one, creating the pool if needed, and Recycle gives it back. The tests follow this through the
 * total and used counts, the scene tree and the warnings in the captured log. Scene pools are
 * found through a tracer component on their root, named "[Pool] " plus the template's name; plain
 * pools are reached by type. Misuse leads to a warning, while null arguments raise errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "framework/base/Exceptions.h"
#include "framework/pool/ObjectPoolManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Matchers.h"

using namespace Engine;
using Lumo::Pool::IObjectPool;
using Lumo::Pool::ObjectPoolManager;
using Lumo::Pool::ObjectPoolTracer;
using TestSupport::LogCapture;
using TestSupport::VecNear;

namespace {

// Looks for part of a message at warning level, so an error with the same text does not count.
bool Warned(const std::string& text) {
    return LogCapture::Contains(LogLevel::Warning, text);
}
// Same rotation: q and -q turn alike.
float Alignment(Quaternion a, Quaternion b) {
    // For unit quaternions the absolute dot product is 1 when the rotations are equal and falls as
    // they differ: turns 45 degrees apart give about 0.92.
    return std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
}

// Supplies each scene test with the manager and a template named Enemy. The template itself is not
// a pooled object; spawning makes copies of it.
class ScenePoolTest : public testing::Test {
protected:
    void SetUp() override {
        pools = ObjectPoolManager::Instance();
        enemy = SceneObject::Create("Enemy");
    }
    // The pool of a template, found through the tracer on its root.
    IObjectPool* PoolOf(const std::string& name) {
        // A pool root may stand at the top of a scene or below the manager, so every scene is
        // searched through its whole tree, inactive objects included. The exact name and a tracer
        // that still has a pool are both required; otherwise the result is null.
        for (auto& scene : World::Get().scenes)
            for (SceneObject* root : scene->GetRootObjects())
                for (auto* tracer : root->GetComponentsInChildren<ObjectPoolTracer>(true))
                    if (tracer->GetSceneObject()->name == "[Pool] " + name && tracer->Pool())
                        return tracer->Pool();
        return nullptr;
    }
    ObjectPoolManager* pools = nullptr;
    SceneObject* enemy = nullptr;
};

} // namespace

TEST_F(ScenePoolTest, FirstSpawnMakesAPoolOfOneAndASecondSpawnAnotherCopy) {
    SceneObject* a = pools->Spawn(enemy);
    IObjectPool* pool = PoolOf("Enemy");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->TotalCount(), 1);
    EXPECT_EQ(pool->UsedCount(), 1);
    // The pool's one copy is in use, so this call has to make another, and both counts rise to 2.
    SceneObject* b = pools->Spawn(enemy);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->TotalCount(), 2);
    EXPECT_EQ(pool->UsedCount(), 2);
    EXPECT_TRUE(a->ActiveSelf());
    // The copy carries the template's plain name with no suffix; the warnings checked further down
    // print that name.
    EXPECT_EQ(a->name, "Enemy");
}

TEST_F(ScenePoolTest, WarmPoolOnlyEverAdds) {
    // The expected size is the larger of the two numbers: warming to 5 adds two to a pool of 3 and
    // leaves a pool of 7 alone.
    struct Case {
        int existing, target, expected;
    };
    // Each case names its template after its own count, so that PoolOf cannot find the pool of
    // another case.
    for (Case c : {Case{3, 5, 5}, Case{7, 5, 7}, Case{0, 4, 4}}) {
        SceneObject* tmpl = SceneObject::Create("Warm" + std::to_string(c.existing));
        if (c.existing > 0) pools->WarmPool(tmpl, c.existing);
        pools->WarmPool(tmpl, c.target);
        IObjectPool* pool = PoolOf(tmpl->name);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->TotalCount(), c.expected) << c.existing << " -> " << c.target;
        EXPECT_EQ(pool->UsedCount(), 0);
    }
}

TEST_F(ScenePoolTest, WarmCopiesKeepTheTemplatesActiveStateUntilRecycled) {
    pools->WarmPool(enemy, 2);
    SceneObject* root = SceneObject::Find("[Pool] Enemy");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetTransform()->ChildCount(), 2);
    // The first child of the root is the copy that was made first, so it should also be the first
    // one handed out.
    SceneObject* idle = root->GetTransform()->GetChild(0)->GetSceneObject();
    EXPECT_TRUE(idle->ActiveSelf());

    SceneObject* spawned = pools->Spawn(enemy);
    EXPECT_EQ(spawned, idle) << "idle copies go out first in, first out";
    pools->Recycle(spawned);
    EXPECT_FALSE(spawned->ActiveSelf());
    EXPECT_EQ(spawned->GetTransform()->Parent(), root->GetTransform());
    // The recycled copy was attached to the root again behind the other one, so child 0 is now the
    // warm copy that has not been out yet.
    SceneObject* otherWarm = root->GetTransform()->GetChild(0)->GetSceneObject();
    EXPECT_EQ(pools->Spawn(enemy), otherWarm) << "the other warm copy was queued before the recycled one";
}

TEST_F(ScenePoolTest, SpawnPlacesInWorldSpaceUnderTheParent) {
    SceneObject* holder = SceneObject::Create("Holder");
    // The holder is moved and turned so that world and local placement differ. A copy at the world
    // origin has the local position (-5, 10, 0) here; treating the default position as local would
    // put it at (10, 5, 0).
    holder->GetTransform()->SetPosition({10, 5, 0});
    holder->GetTransform()->SetEulerAngles({0, 0, 90});

    SceneObject* atOrigin = pools->Spawn(enemy, holder->GetTransform());
    EXPECT_EQ(atOrigin->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_THAT(atOrigin->GetTransform()->Position(), VecNear({0, 0, 0}));
    EXPECT_NEAR(Alignment(atOrigin->GetTransform()->Rotation(), Quaternion{}), 1.0f, 1e-4f);

    Quaternion turn = Quaternion::Euler({0, 0, 45});
    SceneObject* placed = pools->Spawn(enemy, Vector3{3, 4, 0}, turn);
    // Without a parent argument the copy goes to the top level and does not stay under the pool's
    // root.
    EXPECT_EQ(placed->GetTransform()->Parent(), nullptr);
    EXPECT_THAT(placed->GetTransform()->Position(), VecNear({3, 4, 0}));
    EXPECT_NEAR(Alignment(placed->GetTransform()->Rotation(), turn), 1.0f, 1e-4f);
}

TEST_F(ScenePoolTest, ASecondRecycleIsAWarningAndQueuesNothing) {
    SceneObject* a = pools->Spawn(enemy);
    pools->Recycle(a);
    pools->Recycle(a);
    // The first recycle ends the manager's record of which pool the object belongs to, so the
    // second finds no pool at all.
    EXPECT_TRUE(Warned("No pool contains the object: Enemy"));
    IObjectPool* pool = PoolOf("Enemy");
    EXPECT_EQ(pool->TotalCount(), 1);
    EXPECT_EQ(pool->UsedCount(), 0);
    // If the object had been queued twice, both spawns would return it and two callers would share
    // one copy.
    SceneObject* b = pools->Spawn(enemy);
    SceneObject* c = pools->Spawn(enemy);
    EXPECT_NE(b, c);
}

TEST_F(ScenePoolTest, RecyclingAnObjectOfARemovedPoolWarnsAndLeavesItWhereItIs) {
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* a = pools->Spawn(enemy, holder->GetTransform());
    // A Ref can tell that its object has been destroyed, while a raw pointer would be left
    // dangling.
    Ref<SceneObject> root(SceneObject::Find("[Pool] Enemy"));
    pools->RemovePool(enemy);
    // The root's destruction takes effect during the next frame, so one has to run before the
    // check.
    TestLoop::Frames(1);
    EXPECT_TRUE(root.IsNull());

    pools->Recycle(a);
    // The object still counts as belonging to the removed pool, which no longer knows it. It is
    // switched off but stays under its parent, as there is no root to return to. That recycle also
    // drops the record, so the next one gives the other message.
    EXPECT_TRUE(Warned("This object pool does not contain the item provided: Enemy"));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform()->Parent(), holder->GetTransform());
    pools->Recycle(a);
    EXPECT_TRUE(Warned("No pool contains the object: Enemy"));

    // A new pool starts for the template.
    EXPECT_NE(pools->Spawn(enemy), a);
}

TEST_F(ScenePoolTest, ObjectsDestroyedFromOutsideLeaveTheirPool) {
    pools->WarmPool(enemy, 2);
    IObjectPool* pool = PoolOf("Enemy");
    SceneObject* root = SceneObject::Find("[Pool] Enemy");
    SceneObject* idle = root->GetTransform()->GetChild(0)->GetSceneObject();
    Object::Destroy(idle);
    // Destroy is deferred, so the counts are read after a frame. DestroyImmediate further down
    // needs no frame before its check.
    TestLoop::Frames(1);
    EXPECT_EQ(pool->TotalCount(), 1);
    EXPECT_EQ(pool->UsedCount(), 0);

    SceneObject* out = pools->Spawn(enemy);
    EXPECT_TRUE(out->IsAlive());
    Object::DestroyImmediate(out);
    EXPECT_EQ(pool->TotalCount(), 0);
    // The pool is empty again but still usable: the spawn makes a new copy instead of returning a
    // destroyed one.
    EXPECT_TRUE(pools->Spawn(enemy)->IsAlive());
}

TEST_F(ScenePoolTest, AnInactiveCopyDestroyedWithoutNoticeIsNeverHandedOut) {
    // Warm copies take over the template's active state, so this one starts inactive. The queue
    // may still hold it after its destruction, which means Spawn has to test whether an idle copy
    // is alive before handing it out.
    enemy->SetActive(false);
    pools->WarmPool(enemy, 1);
    SceneObject* root = SceneObject::Find("[Pool] Enemy");
    Ref<SceneObject> idle(root->GetTransform()->GetChild(0)->GetSceneObject());
    Object::DestroyImmediate(idle.Get());
    SceneObject* out = pools->Spawn(enemy);
    EXPECT_TRUE(out->IsAlive());
    // A spawned copy is switched on even when its template is inactive.
    EXPECT_TRUE(out->ActiveSelf());
    // The destroyed copy has left the total; still counting it would give 2.
    EXPECT_EQ(PoolOf("Enemy")->TotalCount(), 1);
}

TEST_F(ScenePoolTest, PoolRootsGoUnderTheManagerOnceItHasStarted) {
    pools->Spawn(enemy);
    SceneObject* early = SceneObject::Find("[Pool] Enemy");
    EXPECT_EQ(early->GetTransform()->Parent(), nullptr) << "made before the manager's first frame";

    // One frame lets the manager start. Pools made after that get their root under the manager's
    // transform, which is why a second template is needed here.
    TestLoop::Frames(1);
    SceneObject* boss = SceneObject::Create("Boss");
    pools->Spawn(boss);
    SceneObject* late = SceneObject::Find("[Pool] Boss");
    EXPECT_EQ(late->GetTransform()->Parent(), pools->GetTransform());
}

TEST_F(ScenePoolTest, NullArgumentsRaise) {
    EXPECT_THROW(pools->Spawn(nullptr), Lumo::ArgumentNullError);
    EXPECT_THROW(pools->Recycle(nullptr), Lumo::ArgumentNullError);
    SceneObject* ghost = SceneObject::Create("Ghost");
    // The create function returns null, which raises a different error from a null argument. The
    // pool must not leave its root in the scene when this happens.
    EXPECT_THROW(pools->WarmPool(ghost, 1, [] { return static_cast<SceneObject*>(nullptr); }),
                 Lumo::NullReferenceError);
    EXPECT_EQ(SceneObject::Find("[Pool] Ghost"), nullptr) << "no half-made pool is left behind";
}

// ---- plain objects ------------------------------------------------------------------------

namespace {
// The class name appears in the warnings that the tests below expect. The amount shows which
// create function made an object.
struct Reward {
    static constexpr std::string_view ClassName = "Reward";
    int amount = 0;
};
} // namespace

TEST(PlainPoolTest, ARecycledObjectComesBackWithItsOldContent) {
    auto* pools = ObjectPoolManager::Instance();
    auto list = pools->Spawn<std::vector<int>>();
    list->push_back(5);
    pools->Recycle(list);
    auto again = pools->Spawn<std::vector<int>>();
    // The same object comes back, and the pool does not clear it: the 5 is still in the list.
    // Callers that need a fresh state have to reset it themselves.
    EXPECT_EQ(again, list);
    EXPECT_EQ(*again, std::vector<int>{5});
}

// Recycled twice, one object would be handed to two callers at once.
TEST(PlainPoolTest, ASecondRecycleIsIgnoredWithAWarning) {
    auto* pools = ObjectPoolManager::Instance();
    auto r = pools->Spawn<Reward>();
    pools->Recycle(r);
    pools->Recycle(r);
    EXPECT_TRUE(Warned("This object pool already holds the item as idle: Reward"));
    auto first = pools->Spawn<Reward>();
    auto second = pools->Spawn<Reward>();
    EXPECT_NE(first, second);
    // One object is the recycled one and the other was newly made, as the ignored second recycle
    // added nothing to the queue.
    EXPECT_EQ(pools->GetPool<Reward>().TotalCount(), 2);
    EXPECT_EQ(pools->GetPool<Reward>().UsedCount(), 2);
}

TEST(PlainPoolTest, GetPoolCreatesOneObjectAtOnceAndIgnoresALaterCreateFunction) {
    auto* pools = ObjectPoolManager::Instance();
    int made = 0;
    // Counts its calls and marks its objects with 100, so that they can be told apart from a
    // default Reward with amount 0.
    IObjectPool& pool = pools->GetPool<Reward>([&] {
        ++made;
        auto r = std::make_shared<Reward>();
        r->amount = 100;
        return r;
    });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pool.TotalCount(), 1);
    EXPECT_EQ(pool.UsedCount(), 0);
    // The returned pointer is dropped at the end of the statement, but dropping is not recycling.
    // The next spawn therefore finds nothing idle and has to create, which brings the count of
    // made objects to 2.
    EXPECT_EQ(pools->Spawn<Reward>()->amount, 100);
    EXPECT_EQ(pools->Spawn<Reward>([] { return std::make_shared<Reward>(); })->amount, 100)
        << "the pool keeps its first create function";
    EXPECT_EQ(made, 2);
}

TEST(PlainPoolTest, RecyclingWithoutAPoolWarns) {
    auto* pools = ObjectPoolManager::Instance();
    pools->Recycle(std::make_shared<Reward>());
    EXPECT_TRUE(Warned("No pool contains the object: Reward (Reward)"));

    auto held = pools->Spawn<Reward>();
    held->amount = 3;
    pools->RemovePool<Reward>();
    // The caller shares ownership through its pointer, so removing the pool does not delete the
    // object or change its content.
    EXPECT_EQ(held->amount, 3) << "a handed-out object outlives its pool";
    pools->Recycle(held);
    EXPECT_TRUE(Warned("No pool contains the object: Reward (Reward)"));

    // An object the pool never made.
    pools->Spawn<Reward>();
    // A pool for the type exists this time but has not seen this object, so the warning comes from
    // the pool and not from the manager's lookup.
    pools->Recycle(std::make_shared<Reward>());
    EXPECT_TRUE(Warned("This object pool does not contain the item provided: Reward"));
}

TEST(PlainPoolTest, NullObjectsRaise) {
    auto* pools = ObjectPoolManager::Instance();
    EXPECT_THROW(pools->Recycle(std::shared_ptr<Reward>()), Lumo::ArgumentNullError);
    // As with scene objects, a null argument and a create function that returns null raise two
    // different errors, which tells the caller which side supplied the null.
    EXPECT_THROW(pools->Spawn<int>([] { return std::shared_ptr<int>(); }), Lumo::NullReferenceError);
}
