#pragma once
// An event bus keyed by the event's type: one per architecture, and the program-wide Global().
// Dispatch uses exactly the type named at the send and at the registration.
#include <concepts>

#include "framework/events/EventContainer.h"

namespace Lumo::Event {

class TypeEventSystem {
public:
    template <class T> using Listener = Action<const T&>;

    template <class T> UnregisterPtr Register(Listener<T> onEvent) {
        return _eventContainer.GetOrAddEvent<EasyEvent<const T&>>().Register(std::move(onEvent));
    }
    template <class T, class A>
    requires detail::OtherAction<A, Listener<T>> UnregisterPtr Register(const A&) {
        static_assert(detail::alwaysFalse<A>, "a bus listener takes the event as const T&");
        return nullptr;
    }

    template <class T> void Unregister(const Listener<T>& onEvent) {
        if (auto* e = _eventContainer.GetEvent<EasyEvent<const T&>>()) e->Unregister(onEvent);
    }
    template <class T, class A>
    requires detail::OtherAction<A, Listener<T>>
    void Unregister(const A&) {
        static_assert(detail::alwaysFalse<A>, "a bus listener takes the event as const T&");
    }

    // Makes a T only once something has registered for T on this bus.
    template <class T>
    requires std::default_initializable<T>
    void Send() {
        if (auto* e = _eventContainer.GetEvent<EasyEvent<const T&>>()) {
            T event{};
            e->Trigger(event);
        }
    }
    template <class T> void Send(const T& e) {
        if (auto* list = _eventContainer.GetEvent<EasyEvent<const T&>>()) list->Trigger(e);
    }

    static TypeEventSystem& Global();

private:
    EventContainer _eventContainer;
};

// For objects that handle one event type themselves.
template <class T> class ITypeEvent {
public:
    virtual ~ITypeEvent() = default;
    virtual void Action(const T& e) = 0;
};

struct TypeEventExtension {
    // Registers the object's Action on the global bus.
    template <class T> static UnregisterPtr RegisterEvent(ITypeEvent<T>& self) {
        return TypeEventSystem::Global().Register<T>(Lumo::Action<const T&>(&self, &ITypeEvent<T>::Action));
    }
    template <class T> static void UnregisterEvent(ITypeEvent<T>& self) {
        TypeEventSystem::Global().Unregister<T>(Lumo::Action<const T&>(&self, &ITypeEvent<T>::Action));
    }
};

} // namespace Lumo::Event
