#pragma once
#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "framework/base/Exceptions.h"

namespace Lumo::Extension::EnumExtension {

// The 1 bits of the value as an int32 (a negative value counts its sign bit). A value that does
// not fit an int32 is an error.
template <class E>
requires std::is_enum_v<E> int32_t GetNumberOfSetFlags(E self) {
    using U = std::underlying_type_t<E>;
    U v = static_cast<U>(self);
    if constexpr (std::is_signed_v<U>) {
        if (static_cast<int64_t>(v) < std::numeric_limits<int32_t>::min() ||
            static_cast<int64_t>(v) > std::numeric_limits<int32_t>::max())
            throw ArgumentOutOfRangeError("Value was either too large or too small for an Int32.");
    } else if (static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        throw ArgumentOutOfRangeError("Value was either too large or too small for an Int32.");
    }
    return std::popcount(static_cast<uint32_t>(static_cast<int32_t>(v)));
}

} // namespace Lumo::Extension::EnumExtension
