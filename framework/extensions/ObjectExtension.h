#pragma once
// The null test of engine objects: a destroyed object counts as null.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Lumo::Extension::ObjectExtension {

inline bool IsNull(const Engine::Object* self) {
    return Engine::IsNull(self);
}
template <class T> bool IsNull(const Engine::Ref<T>& self) {
    return self.IsNull();
}
inline bool IsNotNull(const Engine::Object* self) {
    return !ObjectExtension::IsNull(self);
}
template <class T> bool IsNotNull(const Engine::Ref<T>& self) {
    return !ObjectExtension::IsNull(self);
}

} // namespace Lumo::Extension::ObjectExtension
