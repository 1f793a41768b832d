#pragma once
// Membership-checked add and remove, and the "missing or holding a null" test, for any container.
#include <algorithm>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>

namespace Lumo::Extension {
namespace detail {

template <class C, class V>
concept KeyedContainer = requires(C& c, const V& v) {
    c.find(v);
    c.insert(v);
};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// Null references among elements; values of a value kind are never null.
template <class T> bool IsNullElement(const T& e) {
    if constexpr (std::is_pointer_v<T> || std::is_same_v<T, std::nullptr_t>)
        return e == nullptr;
    else if constexpr (IsOptional<T>::value)
        return !e.has_value();
    else if constexpr (requires { e.Address(); })
        return e.Address() == nullptr; // a handle never set
    else if constexpr (requires {
                           static_cast<bool>(e);
                           e.get();
                       })
        return !e; // smart pointers
    else
        return false;
}

} // namespace detail

namespace ICollectionExtension {

// Adds `value` unless it is there already; answers whether it was added.
template <class C, class V> bool AddUnique(C& self, const V& value) {
    if constexpr (detail::KeyedContainer<C, V>) {
        if (self.find(value) != self.end()) return false;
        self.insert(value);
    } else {
        if (std::find(self.begin(), self.end(), value) != self.end()) return false;
        self.insert(self.end(), value);
    }
    return true;
}

// Removes one `value`; answers whether it was there.
template <class C, class V> bool TryRemove(C& self, const V& value) {
    if constexpr (detail::KeyedContainer<C, V>) {
        auto it = self.find(value);
        if (it == self.end()) return false;
        self.erase(it);
    } else {
        auto it = std::find(self.begin(), self.end(), value);
        if (it == self.end()) return false;
        self.erase(it);
    }
    return true;
}

// True for a missing or empty collection and for one holding a null reference. A destroyed engine
// object behind a handle is still a reference; test those with ObjectExtension::IsNull.
template <std::ranges::range C> bool IsNullOrIncomplete(const C& self) {
    if (self.size() == 0) return true;
    return std::any_of(self.begin(), self.end(), [](const auto& e) { return detail::IsNullElement(e); });
}
template <class C> bool IsNullOrIncomplete(const C* self) {
    return self == nullptr || IsNullOrIncomplete(*self);
}

} // namespace ICollectionExtension
} // namespace Lumo::Extension
