#pragma once
// A singleton instance of a plain class that does not derive from Singleton<T>. T implements
// ISingleton and opens its private parameterless constructor to SingletonCreator.
#include <type_traits>

#include "engine/core/Component.h"
#include "framework/singleton/ISingleton.h"
#include "framework/singleton/detail/PlainSlot.h"

namespace Lumo::Singleton {

template <class T> class SingletonProperty {
public:
    static_assert(!std::is_base_of_v<Engine::Component, T>, "components use MonoSingletonProperty<T>");

    static T& Instance() { return detail::PlainSlot<T, SingletonProperty<T>>::Get(); }
    static void Dispose() { detail::PlainSlot<T, SingletonProperty<T>>::Drop(); }

    SingletonProperty() = delete;
};

} // namespace Lumo::Singleton
