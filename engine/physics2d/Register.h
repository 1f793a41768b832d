#pragma once

namespace Engine {

// The physics components by name: Rigidbody2D, BoxCollider2D, CircleCollider2D (each reads the
// fields of its Fields list).
void RegisterPhysics2D();

} // namespace Engine
