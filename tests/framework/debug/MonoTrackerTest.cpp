#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "framework/debug/MonoTracker.h"
#include "framework/debug/Register.h"

using namespace Engine;
using Lumo::Utils::Tracker::MonoTracker;

TEST(MonoTrackerTest, WithoutCallbacksItIsDestroyedSilently) {
    auto* o = SceneObject::Create("Quiet");
    o->AddComponent<MonoTracker>();
    Object::DestroyImmediate(o);
}

TEST(MonoTrackerTest, CallbacksRunOnceInTheOrderAddedWithTheTrackerAndItsKey) {
    auto* o = SceneObject::Create("Tracked");
    auto* t = o->AddComponent<MonoTracker>();
    t->Key = std::string("Prefabs/Hero");
    std::vector<std::string> calls;
    t->OnDestroyed.Add([&](MonoTracker* m) {
        EXPECT_EQ(m, t);
        calls.push_back("first:" + std::any_cast<std::string>(m->Key));
    });
    t->OnDestroyed.Add([&](MonoTracker* m) {
        EXPECT_EQ(m, t);
        calls.push_back("second");
    });
    Object::Destroy(o);
    EXPECT_TRUE(calls.empty());
    TestLoop::Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:Prefabs/Hero", "second"}));
}

TEST(MonoTrackerTest, ACopyOfATrackedObjectIsNotTracked) {
    Lumo::Utils::RegisterDebug();
    auto* o = SceneObject::Create("Original");
    auto* t = o->AddComponent<MonoTracker>();
    t->Key = 7;
    int calls = 0;
    t->OnDestroyed.Add([&](MonoTracker*) { ++calls; });

    SceneObject* copy = SceneObject::Instantiate(o);
    auto* ct = copy->GetComponent<MonoTracker>();
    ASSERT_NE(ct, nullptr);
    EXPECT_FALSE(ct->Key.has_value());
    Object::DestroyImmediate(copy);
    EXPECT_EQ(calls, 0);
    Object::DestroyImmediate(o);
    EXPECT_EQ(calls, 1);
}
