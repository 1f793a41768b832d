/*
 * Ties the artifact feature into the shared registries in one call: the saved record goes in under
 * its own StorageType string, two components under fixed names, and each view class together with
 * its controller class.
 */
#include "game/features/growth/artifacts/Register.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/growth/artifacts/ArtifactModelData.h"
#include "game/features/growth/artifacts/views/ArtifactIntensifyView.h"
#include "game/features/growth/artifacts/views/ArtifactStarRiseView.h"
#include "game/features/growth/artifacts/views/ArtifactTipsView.h"
#include "game/features/growth/artifacts/views/ArtifactView.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterArtifacts() {
    Lumo::Game::Storage::RegisterStorageModel<ArtifactModelData>(std::string(ArtifactModelData::StorageType));

    // The names are literals, independent of the C++ class names, so renaming a class leaves its
    // key as it was. A lookup by name has to use exactly these strings.
    Engine::ComponentRegistry::Register<ArtifactSlot>("ArtifactSlot");
    Engine::ComponentRegistry::Register<ArtifactGridAdapter>("ArtifactGridAdapter");
    Lumo::UI::RegisterView<ArtifactView, ArtifactViewController>();
    Lumo::UI::RegisterView<ArtifactTipsView, ArtifactTipsViewController>();
    Lumo::UI::RegisterView<ArtifactIntensifyView, ArtifactIntensifyViewController>();
    Lumo::UI::RegisterView<ArtifactStarRiseView, ArtifactStarRiseViewController>();
    Lumo::UI::RegisterView<ArtifactStarRiseSuccessView, ArtifactStarRiseSuccessViewController>();
}

} // namespace Game::Runtime
