#pragma once
// A lazily created, program-wide plain object. T derives from Singleton<T>, names itself
// (ClassName.h) and keeps its parameterless constructor private, opened to the creator:
//     class Analytics : public Lumo::Singleton::Singleton<Analytics> {
//         friend class Lumo::Singleton::SingletonCreator;
//         Analytics() = default;
//     public:
//         static constexpr std::string_view ClassName = "Analytics";
//     };
#include <type_traits>

#include "engine/core/Component.h"
#include "framework/singleton/ISingleton.h"
#include "framework/singleton/detail/PlainSlot.h"

namespace Lumo::Singleton {

template <class T> class Singleton : public ISingleton {
public:
    // Created on the first read, under the class's lock (taken on every read).
    static T& Instance() {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "T derives from Singleton<T>");
        return detail::PlainSlot<T, Singleton<T>>::Get();
    }

    // The next read creates a new instance; this one stays valid for whoever holds it.
    virtual void Dispose() { detail::PlainSlot<T, Singleton<T>>::Drop(); }
    void OnSingletonInit() override {}

protected:
    Singleton() = default;
};

} // namespace Lumo::Singleton
