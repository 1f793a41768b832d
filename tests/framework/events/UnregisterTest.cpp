#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/events/UnregisterOnDestroyTrigger.h"

using namespace Lumo;
using namespace Lumo::Event;

namespace {

struct Ping {};

class UnregisterOnDestroy : public testing::Test {
protected:
    TypeEventSystem bus;
    int a = 0, b = 0, c = 0;
    UnregisterPtr Listen(int& counter) {
        return bus.Register<Ping>([&counter](const Ping&) { ++counter; });
    }
};

TEST_F(UnregisterOnDestroy, DestroyingTheObjectEndsEveryHandleItHolds) {
    auto* view = Engine::SceneObject::Create("View");
    UnregisterExtension::UnregisterWhenObjectDestroyed(Listen(a), view);
    UnregisterExtension::UnregisterWhenObjectDestroyed(Listen(b), view);
    UnregisterExtension::UnregisterWhenObjectDestroyed(Listen(c), view);
    EXPECT_EQ(view->GetComponents<UnregisterOnDestroyTrigger>().size(), 1u);
    bus.Send(Ping{});
    Engine::Object::Destroy(view);
    bus.Send(Ping{}); // destruction happens at the end of the frame
    Engine::TestLoop::Frames(1);
    bus.Send(Ping{});
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 2);
}

TEST_F(UnregisterOnDestroy, AHandleUsedBeforeTheDestructionDoesNothingAgain) {
    auto* view = Engine::SceneObject::Create("View");
    Action<const Ping&> listener = [this](const Ping&) { ++a; };
    auto early = bus.Register<Ping>(listener);
    UnregisterExtension::UnregisterWhenObjectDestroyed(early, view);
    early->Unregister();
    bus.Register<Ping>(listener); // the same listener again, through another handle
    Engine::Object::DestroyImmediate(view);
    bus.Send(Ping{});
    EXPECT_EQ(a, 1);
}

TEST_F(UnregisterOnDestroy, AnObjectThatWasNeverActiveStillEndsItsListeners) {
    auto* parent = Engine::SceneObject::Create("Hidden");
    parent->SetActive(false);
    auto* view = Engine::SceneObject::Create("View", parent->GetTransform());
    UnregisterExtension::UnregisterWhenObjectDestroyed(Listen(a), view);
    Engine::Object::DestroyImmediate(parent);
    bus.Send(Ping{});
    EXPECT_EQ(a, 0);
}

TEST_F(UnregisterOnDestroy, RemovedHandleIsLeftAlone) {
    auto* view = Engine::SceneObject::Create("View");
    auto handle = Listen(a);
    auto* trigger = view->AddComponent<UnregisterOnDestroyTrigger>();
    trigger->AddUnregister(handle);
    trigger->AddUnregister(handle);
    trigger->RemoveUnregister(handle);
    Engine::Object::DestroyImmediate(view);
    bus.Send(Ping{});
    EXPECT_EQ(a, 1);
}

TEST_F(UnregisterOnDestroy, NullObjectIsAnError) {
    EXPECT_THROW(UnregisterExtension::UnregisterWhenObjectDestroyed(Listen(a), nullptr), NullReferenceError);
}

struct Owner : IUnregisterList {
    std::vector<UnregisterPtr> list;
    std::vector<UnregisterPtr>& UnregisterList() override { return list; }
};

TEST_F(UnregisterOnDestroy, UnregisterAllEndsTheListAndEmptiesIt) {
    Owner owner;
    UnregisterListExtension::AddToUnregisterList(Listen(a), owner);
    UnregisterListExtension::AddToUnregisterList(Listen(b), owner);
    UnregisterListExtension::UnregisterAll(owner);
    bus.Send(Ping{});
    EXPECT_EQ(a + b, 0);
    EXPECT_TRUE(owner.list.empty());
}

TEST(CustomUnregister, CallsItsCallbackOnce) {
    int calls = 0;
    CustomUnregister handle([&] { ++calls; });
    handle.Unregister();
    handle.Unregister();
    EXPECT_EQ(calls, 1);
}

} // namespace
