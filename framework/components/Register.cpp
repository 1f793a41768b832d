/*
 * Ties component classes to the text names that templates use.
 */
#include "framework/components/Register.h"

#include "engine/core/ComponentFields.h"
#include "engine/ui/Text.h"
#include "framework/components/DontDestroy.h"
#include "framework/components/FPSDisplay.h"
#include "framework/components/FreeCamera.h"
#include "framework/components/MouseFinger.h"
#include "framework/components/SmoothThirdPersonCamera.h"

namespace Lumo::Components {

void RegisterComponents() {
    // The name is a separate string, so renaming a class leaves templates working, while changing
    // the string breaks those that use the old one.
    Engine::ComponentRegistry::Register<Common::DontDestroy>("DontDestroy");
    Engine::ComponentRegistry::Register<Common::FPSDisplay>("FPSDisplay");
    // Spelled in full because this class lives outside the Lumo namespace.
    Engine::ComponentRegistry::Register<Varnel::Components::Camera::SmoothThirdPersonCamera>(
        "SmoothThirdPersonCamera");
    Engine::ComponentRegistry::Register<Camera::FreeCamera>("FreeCamera");
    Engine::ComponentRegistry::Register<Input::MouseFinger>("MouseFinger");
}

} // namespace Lumo::Components
