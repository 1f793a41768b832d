#include <gtest/gtest.h>

#include <string>

#include "framework/events/TypeEventSystem.h"

using namespace Lumo;
using namespace Lumo::Event;

namespace {

struct Counted {
    static inline int made = 0;
    int value = 0;
    Counted() { ++made; }
    Counted(const Counted&) = default;
};

struct BaseEvent {
    int value = 0;
};
struct DerivedEvent : BaseEvent {};

struct Handler {
    std::string log;
    void OnBase(const BaseEvent& e) { log += "base" + std::to_string(e.value); }
};

TEST(TypeEventSystem, SendWithoutArgumentMakesAnEventOnlyOnceSomeoneRegistered) {
    TypeEventSystem bus;
    Counted::made = 0;
    bus.Send<Counted>();
    EXPECT_EQ(Counted::made, 0);
    int calls = 0;
    auto handle = bus.Register<Counted>([&](const Counted&) { ++calls; });
    bus.Send<Counted>();
    EXPECT_EQ(Counted::made, 1);
    handle->Unregister();
    bus.Send<Counted>();
    bus.Send<Counted>();
    EXPECT_EQ(Counted::made, 3) << "the entry stays, so every later send makes a T";
    EXPECT_EQ(calls, 1);
}

TEST(TypeEventSystem, DispatchIsByTheExactTypeNamed) {
    TypeEventSystem bus;
    Handler h;
    bus.Register<BaseEvent>(Bind(&h, &Handler::OnBase));
    DerivedEvent derived;
    derived.value = 4;
    bus.Send(derived);
    EXPECT_EQ(h.log, "") << "a derived event is not a base event on the bus";
    bus.Send<BaseEvent>(derived);
    EXPECT_EQ(h.log, "base4");
}

TEST(TypeEventSystem, MemberListenerIsUnregisteredWithAFreshBind) {
    TypeEventSystem bus;
    Handler h;
    bus.Register<BaseEvent>(Bind(&h, &Handler::OnBase));
    bus.Register<BaseEvent>(Bind(&h, &Handler::OnBase));
    bus.Unregister<BaseEvent>(Bind(&h, &Handler::OnBase));
    bus.Send(BaseEvent{1});
    EXPECT_EQ(h.log, "base1");
    bus.Unregister<DerivedEvent>([](const DerivedEvent&) {}); // never seen: nothing happens
}

TEST(TypeEventSystem, BusesDoNotShareListeners) {
    TypeEventSystem local;
    int localCalls = 0, globalCalls = 0;
    auto a = local.Register<BaseEvent>([&](const BaseEvent&) { ++localCalls; });
    auto b = TypeEventSystem::Global().Register<BaseEvent>([&](const BaseEvent&) { ++globalCalls; });
    local.Send(BaseEvent{});
    TypeEventSystem::Global().Send(BaseEvent{});
    TypeEventSystem::Global().Send(BaseEvent{});
    b->Unregister();
    EXPECT_EQ(localCalls, 1);
    EXPECT_EQ(globalCalls, 2);
}

struct SelfHandled : ITypeEvent<BaseEvent> {
    int calls = 0;
    void Action(const BaseEvent&) override { ++calls; }
};

TEST(TypeEventExtension, ObjectHandlerRegistersOnTheGlobalBus) {
    SelfHandled self;
    TypeEventExtension::RegisterEvent<BaseEvent>(self);
    TypeEventSystem::Global().Send(BaseEvent{});
    TypeEventExtension::UnregisterEvent<BaseEvent>(self);
    TypeEventSystem::Global().Send(BaseEvent{});
    EXPECT_EQ(self.calls, 1);
}

TEST(EventContainer, AddingAnExistingEntryIsAnError) {
    EventContainer container;
    EXPECT_EQ(container.GetEvent<EasyEvent<int>>(), nullptr);
    container.AddEvent<EasyEvent<int>>();
    auto* entry = container.GetEvent<EasyEvent<int>>();
    ASSERT_NE(entry, nullptr);
    EXPECT_THROW(container.AddEvent<EasyEvent<int>>(), ArgumentError);
    EXPECT_EQ(&container.GetOrAddEvent<EasyEvent<int>>(), entry);
    EXPECT_EQ(container.GetEvent<EasyEvent<float>>(), nullptr);
}

TEST(EventContainer, GlobalStaticsShareOneContainerApartFromTheGlobalBus) {
    struct OnlyHere {};
    EventContainer::Register<EasyEvent<OnlyHere>>();
    EXPECT_NE(EventContainer::Get<EasyEvent<OnlyHere>>(), nullptr);
    EXPECT_THROW(EventContainer::Register<EasyEvent<OnlyHere>>(), ArgumentError);
    auto handle = TypeEventSystem::Global().Register<OnlyHere>([](const OnlyHere&) {});
    EXPECT_EQ(EventContainer::Get<EasyEvent<const OnlyHere&>>(), nullptr)
        << "the global bus has its own container";
    handle->Unregister();
}

} // namespace
