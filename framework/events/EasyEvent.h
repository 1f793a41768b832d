#pragma once
// A multicast list of comparable listeners owned by one object (role events, cooldown progress...).
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/base/Action.h"
#include "framework/events/IUnregister.h"

namespace Lumo::Event {

namespace detail {
template <class A> inline constexpr bool isAction = false;
template <class... Args> inline constexpr bool isAction<Engine::Action<Args...>> = true;

// An Action of another signature would be wrapped as a new callable and lose its identity, so it
// could never be unregistered; the list refuses it at compile time instead.
template <class A, class Listener>
concept OtherAction = isAction<std::remove_cvref_t<A>> && !std::is_same_v<std::remove_cvref_t<A>, Listener>;

template <class> inline constexpr bool alwaysFalse = false;
} // namespace detail

class IEasyEvent {
public:
    virtual ~IEasyEvent() = default;
};

template <class... Args> class EasyEvent final : public IEasyEvent {
public:
    using Listener = Action<Args...>;

    EasyEvent() : _state(std::make_shared<State>()) {}
    EasyEvent(const EasyEvent&) = delete;
    EasyEvent& operator=(const EasyEvent&) = delete;

    // Appended after every earlier listener; a listener already present is appended again.
    UnregisterPtr Register(Listener onEvent) {
        Writable(*_state).push_back(onEvent);
        // The handle must not outlive the list unsafely: it holds the list's state weakly.
        return std::make_shared<CustomUnregister>(
            [weak = std::weak_ptr<State>(_state), onEvent = std::move(onEvent)] {
                if (auto state = weak.lock()) Remove(*state, onEvent);
            });
    }
    template <class A>
    requires detail::OtherAction<A, Listener> UnregisterPtr Register(const A&) {
        static_assert(detail::alwaysFalse<A>, "the listener's parameters must match the event's exactly");
        return nullptr;
    }

    // Removes the most recently added equal listener; none: nothing.
    void Unregister(const Listener& onEvent) { Remove(*_state, onEvent); }
    template <class A>
    requires detail::OtherAction<A, Listener>
    void Unregister(const A&) {
        static_assert(detail::alwaysFalse<A>, "the listener's parameters must match the event's exactly");
    }

    size_t Count() const { return _state->items ? _state->items->size() : 0; }

    // Calls the listeners as they stood when the trigger began. An error stops the trigger at the
    // listener that raised it and reaches the caller.
    void Trigger(Args... args) const {
        std::shared_ptr<const std::vector<Listener>> snapshot = _state->items;
        if (!snapshot) return;
        for (const Listener& listener : *snapshot)
            listener(args...);
    }

private:
    // Copy on write: a trigger holds the list it started with, so adding or removing during it
    // copies, and a trigger with no change in between costs no allocation.
    struct State {
        std::shared_ptr<std::vector<Listener>> items;
    };

    static std::vector<Listener>& Writable(State& state) {
        if (!state.items)
            state.items = std::make_shared<std::vector<Listener>>();
        else if (state.items.use_count() > 1)
            state.items = std::make_shared<std::vector<Listener>>(*state.items);
        return *state.items;
    }
    static void Remove(State& state, const Listener& onEvent) {
        if (!state.items) return;
        const auto& items = *state.items;
        for (size_t i = items.size(); i-- > 0;) {
            if (items[i] == onEvent) {
                auto& writable = Writable(state);
                writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<State> _state;
};

struct EasyEventExtension {
    // The event list as T, or null when it is another kind.
    template <class T>
    requires std::is_base_of_v<IEasyEvent, T>
    static T* As(IEasyEvent* self) { return dynamic_cast<T*>(self); }
};

} // namespace Lumo::Event
