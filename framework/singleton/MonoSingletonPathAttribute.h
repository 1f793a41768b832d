#pragma once
#include <string_view>

namespace Lumo::Singleton {

// Where a scene-level singleton's component is created: scene-object names separated by '/', a
// top-level object first. A class declares it as a static member, which subclasses inherit:
//     static constexpr Lumo::Singleton::MonoSingletonPathAttribute MonoSingletonPath{"Managers/Audio"};
struct MonoSingletonPathAttribute {
    std::string_view PathInHierarchy;
};

template <class T>
concept HasMonoSingletonPath = requires {
    { T::MonoSingletonPath.PathInHierarchy } -> std::convertible_to<std::string_view>;
};

} // namespace Lumo::Singleton
