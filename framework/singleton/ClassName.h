#pragma once
// C++ has no reflection, so a singleton class states its own names:
//     static constexpr std::string_view ClassName = "UIManager";              // simple name
//     static constexpr std::string_view FullClassName = "Lumo.Manager.UIManager"; // optional
// The simple name names the scene object the creator makes; the full name appears in errors.
// A subclass that does not declare its own ClassName inherits its base's, so declare it in
// every concrete singleton class.
#include <concepts>
#include <string_view>

namespace Lumo::Singleton {

template <class T>
concept NamedClass = requires {
    { T::ClassName } -> std::convertible_to<std::string_view>;
};

template <class T> constexpr std::string_view SimpleClassName() {
    static_assert(NamedClass<T>,
                  "declare `static constexpr std::string_view ClassName = \"...\";` in the class");
    return T::ClassName;
}

template <class T> constexpr std::string_view FullClassName() {
    if constexpr (requires {
                      { T::FullClassName } -> std::convertible_to<std::string_view>;
                  })
        return T::FullClassName;
    else
        return SimpleClassName<T>();
}

} // namespace Lumo::Singleton
