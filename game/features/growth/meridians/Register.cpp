/*
 * Registers the main meridian screen and the three side screens it opens, each view paired with
 * the controller type that holds its widgets.
 */
#include "game/features/growth/meridians/Register.h"

#include "framework/ui/UIViewRegistry.h"
#include "game/features/growth/meridians/views/VeinViews.h"

namespace Game::Runtime {

void RegisterMeridians() {
    Lumo::UI::RegisterView<VeinMainView, VeinMainViewController>();
    Lumo::UI::RegisterView<VeinEverydayGiftView, VeinEverydayGiftViewController>();
    Lumo::UI::RegisterView<VeinAutoPunchHoleView, VeinAutoPunchHoleViewController>();
    Lumo::UI::RegisterView<VeinPubicRegionView, VeinPubicRegionViewController>();
}

} // namespace Game::Runtime
