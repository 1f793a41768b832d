#pragma once
// Objects keyed by the type named in the call, never by their run-time class: an object
// registered under an interface is found only under that interface.
#include <memory>
#include <unordered_map>

#include "framework/events/TypeKey.h"

namespace Lumo::IOC {

class IOCContainer {
public:
    // Replaces an earlier entry of the same key without telling it.
    template <class T> void Register(std::shared_ptr<T> instance) {
        _instances[TypeKeyOf<T>()] = std::move(instance);
    }

    template <class T> T* Get() const {
        auto it = _instances.find(TypeKeyOf<T>());
        // Stored from a shared_ptr<T> under exactly T, so the cast gives back the same pointer.
        return it == _instances.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    std::unordered_map<TypeKey, std::shared_ptr<void>> _instances;
};

} // namespace Lumo::IOC
