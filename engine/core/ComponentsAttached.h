#pragma once
// A count of the components attached to objects, for caches of what nobody listens to. A
// behaviour only ever stops taking a kind of notification, so what no component took stays true
// until this count moves. It only grows, across worlds too.
#include <cstdint>

namespace Engine {

uint64_t ComponentsAttached();
void NoteComponentAttached();

} // namespace Engine
