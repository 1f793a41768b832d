#pragma once
// A readable name of a type for log lines: its ClassName when it declares one, else the
// compiler's name, demangled.
#include <string>
#include <string_view>
#include <typeinfo>

namespace Lumo::Pool::detail {

std::string Demangle(const char* mangled);

template <class T> std::string TypeName() {
    if constexpr (requires { std::string_view(T::ClassName); })
        return std::string(T::ClassName);
    else
        return Demangle(typeid(T).name());
}

// The text form of a plain object: its ToString() when it has one, else its type's name.
template <class T> std::string TextForm(const T& item) {
    if constexpr (requires {
                      { item.ToString() } -> std::convertible_to<std::string>;
                  })
        return item.ToString();
    else
        return TypeName<T>();
}

} // namespace Lumo::Pool::detail
