/*
 * Passes popup requests on to the UI manager, copying each parameter into a shared object for the
 * view. Without a manager each call does nothing. The tips view is opened without waiting, while
 * the success popup can be awaited.
 */
#include "game/features/growth/artifacts/views/ArtifactScreens.h"

#include <memory>

#include "framework/ui/UIManager.h"
#include "game/features/growth/artifacts/views/ArtifactStarRiseView.h"
#include "game/features/growth/artifacts/views/ArtifactTipsView.h"

namespace Game::Runtime {

void ArtifactScreens::OpenArtifactTipsView(ArtifactTipsViewParam param) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    ui->OpenView<ArtifactTipsView>(std::make_shared<ArtifactTipsViewParam>(param)).Forget();
}

// The parameter comes in by value, so the coroutine holds its own copy.
Engine::Task<> ArtifactScreens::OpenArtifactStarRiseSuccessView(ArtifactStarRiseSuccessViewParam param) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) co_return;
    auto open =
        ui->OpenView<ArtifactStarRiseSuccessView>(std::make_shared<ArtifactStarRiseSuccessViewParam>(param));
    co_await open;
}

void ArtifactScreens::CloseArtifactStarRiseSuccessView() {
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->CloseView<ArtifactStarRiseSuccessView>();
}

} // namespace Game::Runtime
