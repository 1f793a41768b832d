/*
 * Contrasts two rules for what happens when a second component of a singleton class appears. With
 * the persistent kind the first component stays and a latecomer is disabled and destroyed; with
 * the replaceable kind the newer one wins and the older is destroyed. In both the losing object
 * lives on until the frame ends, so the cases check the state before and after stepping the loop.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "framework/singleton/PersistentMonoSingleton.h"
#include "framework/singleton/ReplaceableMonoSingleton.h"

using namespace Engine;
namespace LS = Lumo::Singleton;

namespace {

class Keeper : public LS::PersistentMonoSingleton<Keeper> {
public:
    // Counts the creation hook per component; the first Keeper is expected to see it once.
    int created = 0;

protected:
    void OnCreated() override { ++created; }
};

class Newest : public LS::ReplaceableMonoSingleton<Newest> {};

} // namespace

TEST(PersistentMonoSingletonTest, FirstComponentWinsAndSurvivesLoads) {
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isEnabled);
    EXPECT_EQ(first->created, 1);
    EXPECT_TRUE(first->GetSceneObject()->IsPersistent());

    Ref<SceneObject> second(SceneObject::Create("Second"));
    Keeper* late = second->AddComponent<Keeper>();
    // The latecomer is switched off as soon as it is added, so it does no work in the rest of the
    // frame before its object goes.
    EXPECT_FALSE(late->isEnabled);
    EXPECT_EQ(Keeper::Instance(), first);
    TestLoop::Frames(1);
    EXPECT_TRUE(second.IsNull());

    SceneManager::UnloadAllButPersistent();
    EXPECT_EQ(Keeper::Instance(), first);
}

TEST(PersistentMonoSingletonTest, PlacedComponentBecomesTheInstance) {
    SceneObject* placed = SceneObject::Create("Placed");
    // Adding the component is enough to claim the role: the read that follows returns it, and its
    // object is kept across loads.
    Keeper* k = placed->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), k);
    EXPECT_TRUE(placed->IsPersistent());
}

TEST(ReplaceableMonoSingletonTest, NewestWinsOnceTheOlderIsGone) {
    Newest* old = Newest::Instance();
    Ref<SceneObject> oldObj(old->GetSceneObject());
    // Lets time pass so the two creation times differ. Made in the same frame they would be equal,
    // and neither would replace the other.
    TestLoop::Frames(3);

    SceneObject* later = SceneObject::Create("Later");
    Newest* young = later->AddComponent<Newest>();
    EXPECT_GT(young->InitializationTime(), old->InitializationTime());
    EXPECT_TRUE(later->IsPersistent());
    EXPECT_EQ(Newest::Instance(), old) << "the old one stays the instance until it is destroyed";

    TestLoop::Frames(1);
    EXPECT_TRUE(oldObj.IsNull());
    EXPECT_EQ(Newest::Instance(), young);
}

TEST(ReplaceableMonoSingletonTest, EqualCreationTimesBothStay) {
    Ref<SceneObject> a(SceneObject::Create("A"));
    Ref<SceneObject> b(SceneObject::Create("B"));
    Newest* first = a->AddComponent<Newest>();
    b->AddComponent<Newest>();
    // A and B were created without a frame between them, so neither is older. The frame gives a
    // replacement the chance to happen, and the first one added stays the instance.
    TestLoop::Frames(1);
    EXPECT_FALSE(a.IsNull());
    EXPECT_FALSE(b.IsNull());
    EXPECT_EQ(Newest::Instance(), first);
}
