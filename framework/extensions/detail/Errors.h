#pragma once
// The errors the extensions raise for a missing argument.
#include <string>
#include <string_view>

#include "framework/base/Exceptions.h"

namespace Lumo::Extension::detail {

[[noreturn]] inline void ThrowArgumentNull(std::string_view parameter) {
    throw ArgumentNullError("Value cannot be null. (Parameter '" + std::string(parameter) + "')");
}
[[noreturn]] inline void ThrowNullReference() {
    throw NullReferenceError("Object reference not set to an instance of an object.");
}
[[noreturn]] inline void ThrowOutOfRange(std::string_view parameter, std::string_view why) {
    throw ArgumentOutOfRangeError(std::string(why) + " (Parameter '" + std::string(parameter) + "')");
}

// An engine object that is null or destroyed is missing.
template <class T> T* Require(T* self) {
    if (self == nullptr || !self->IsAlive()) ThrowNullReference();
    return self;
}

} // namespace Lumo::Extension::detail
