#pragma once
// The artifact popups the artifact system asks for, opened as the real screens.
#include "game/features/growth/artifacts/ArtifactServices.h"

namespace Game::Runtime {

class ArtifactScreens final : public IArtifactScreens {
public:
    void OpenArtifactTipsView(ArtifactTipsViewParam param) override;
    // Completes once the popup's show has run; at once when there is no screen to open it on.
    Engine::Task<> OpenArtifactStarRiseSuccessView(ArtifactStarRiseSuccessViewParam param) override;
    void CloseArtifactStarRiseSuccessView() override;
};

} // namespace Game::Runtime
