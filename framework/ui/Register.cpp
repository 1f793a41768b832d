/*
 * Registers the UI framework's components with the engine under their own ClassName, and its
 * built-in views together with their controllers. Everything happens inside one function, so none
 * of these types is registered from here until it has been called.
 */
#include "framework/ui/Register.h"

#include "engine/core/ComponentFields.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIViewRegistry.h"
#include "framework/ui/components/RadarChart.h"
#include "framework/ui/components/RectTransformSizeFitter.h"
#include "framework/ui/components/SafeAreaAdapter.h"
#include "framework/ui/components/Typewriter.h"
#include "framework/ui/components/UIOrder.h"
#include "framework/ui/tools/Projectile.h"
#include "framework/ui/tools/ProjectileArcRenderer.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/ui/views/UIMessageView.h"
#include "framework/ui/views/UIWaitView.h"

namespace Lumo::UI {

void RegisterUIFramework() {
    namespace C = Core::UI::Components;
    // The registered name is the class's own constant, so changing a ClassName also changes the
    // name the component is registered under.
    Engine::ComponentRegistry::Register<UIController>(UIController::ClassName);
    Engine::ComponentRegistry::Register<C::SafeAreaAdapter>(C::SafeAreaAdapter::ClassName);
    Engine::ComponentRegistry::Register<C::RectTransformSizeFitter>(C::RectTransformSizeFitter::ClassName);
    Engine::ComponentRegistry::Register<C::UIOrder>(C::UIOrder::ClassName);
    Engine::ComponentRegistry::Register<C::Typewriter>(C::Typewriter::ClassName);
    Engine::ComponentRegistry::Register<C::RadarChart>(C::RadarChart::ClassName);
    namespace P = CustomComponent;
    Engine::ComponentRegistry::Register<P::ProjectileArcRenderer>(P::ProjectileArcRenderer::ClassName);
    Engine::ComponentRegistry::Register<P::Projectile>(P::Projectile::ClassName);
    // CameraAdjustment has no include named after it; its declaration arrives through one of the
    // headers above.
    Engine::ComponentRegistry::Register<P::CameraAdjustment>(P::CameraAdjustment::ClassName);

    namespace G = Game::UI;
    // View and controller are paired as template arguments, so both types must be declared by the
    // view headers included above.
    RegisterView<G::UIAlertView, G::UIAlertViewController>();
    RegisterView<G::UIMessageView, G::UIMessageViewController>();
    RegisterView<G::UIWaitView, G::UIWaitViewController>();
}

} // namespace Lumo::UI
