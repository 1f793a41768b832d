#include "framework/ui/Register.h"

#include "framework/ui/UIController.h"
#include "framework/ui/UIFields.h"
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
    RegisterUIComponent<UIController>(UIController::ClassName);
    RegisterUIComponent<C::SafeAreaAdapter>(C::SafeAreaAdapter::ClassName);
    RegisterUIComponent<C::RectTransformSizeFitter>(C::RectTransformSizeFitter::ClassName);
    RegisterUIComponent<C::UIOrder>(C::UIOrder::ClassName);
    RegisterUIComponent<C::Typewriter>(C::Typewriter::ClassName);
    RegisterUIComponent<C::RadarChart>(C::RadarChart::ClassName);
    namespace P = CustomComponent;
    RegisterUIComponent<P::ProjectileArcRenderer>(P::ProjectileArcRenderer::ClassName);
    RegisterUIComponent<P::Projectile>(P::Projectile::ClassName);
    RegisterUIComponent<P::CameraAdjustment>(P::CameraAdjustment::ClassName);

    namespace G = Game::UI;
    RegisterView<G::UIAlertView, G::UIAlertViewController>();
    RegisterView<G::UIMessageView, G::UIMessageViewController>();
    RegisterView<G::UIWaitView, G::UIWaitViewController>();
}

} // namespace Lumo::UI
