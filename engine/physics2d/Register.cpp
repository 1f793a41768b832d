/*
 * Registers three component types with ComponentRegistry under string literals, so renaming a
 * class does not change the name it is registered under.
 */
#include "engine/physics2d/Register.h"

#include "engine/core/ComponentFields.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Engine {

void RegisterPhysics2D() {
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
}

} // namespace Engine
