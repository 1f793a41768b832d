#pragma once
// A cheap key for "the type named in the call": one address per type, no name hashing on every
// look-up as std::type_index would do. Stable for the life of the process.
namespace Lumo {

using TypeKey = const void*;

namespace detail {
template <class T> inline constexpr char typeKeyTag = 0;
} // namespace detail

template <class T> constexpr TypeKey TypeKeyOf() {
    return &detail::typeKeyTag<T>;
}

} // namespace Lumo
