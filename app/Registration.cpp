#include "app/Registration.h"

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Register.h"
#include "engine/ui/UIRegister.h"
#include "framework/components/Register.h"
#include "framework/debug/Register.h"
#include "framework/ui/Register.h"

namespace App {

void RegisterComponentTypes() {
    Engine::RegisterPhysics2D();
    Engine::RegisterUIComponents();
    Engine::RegisterRender();
    Engine::RegisterAudio();
    Engine::RegisterAnim();
    Lumo::Utils::RegisterDebugComponents();
    Lumo::Components::RegisterComponents();
    Lumo::UI::RegisterUIFramework();
}

} // namespace App
