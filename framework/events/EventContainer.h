/*
 * Keeps one heap object per type, keyed by the address TypeKeyOf gives that type, so callers ask
 * by type alone. AddEvent insists that the type is new, GetEvent only looks, and GetOrAddEvent
 * looks and fills a gap.
 */
#pragma once
// One event-list object per event-list type, made on demand.
#include <concepts>
#include <memory>
#include <unordered_map>

#include "framework/base/Exceptions.h"
#include "framework/events/EasyEvent.h"
#include "framework/events/TypeKey.h"

namespace Lumo::Event {

class EventContainer {
public:
    template <class T>
    requires std::is_base_of_v<IEasyEvent, T> && std::default_initializable<T>
    void AddEvent() {
        auto [it, added] = _typeEvents.try_emplace(TypeKeyOf<T>());
        if (!added) throw ArgumentError("An item with the same key has already been added.");
        it->second = std::make_unique<T>();
    }

    template <class T>
    requires std::is_base_of_v<IEasyEvent, T> T* GetEvent() const {
        auto it = _typeEvents.find(TypeKeyOf<T>());
        // The key comes from T itself, so the object stored under it is a T and the unchecked
        // downcast holds.
        return it == _typeEvents.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    template <class T>
    requires std::is_base_of_v<IEasyEvent, T> && std::default_initializable<T> T& GetOrAddEvent() {
        auto& slot = _typeEvents[TypeKeyOf<T>()];
        // operator[] leaves a null pointer under a new key; a filled slot is kept.
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

    // The program-wide container of the two static operations below (not the global bus's).
    static EventContainer& Global();
    template <class T> static T* Get() { return Global().GetEvent<T>(); }
    template <class T> static void Register() { Global().AddEvent<T>(); }

private:
    std::unordered_map<TypeKey, std::unique_ptr<IEasyEvent>> _typeEvents;
};

} // namespace Lumo::Event
