/*
 * Makes the feature's archive record, item component and two screens known to their registries,
 * which has to happen before any of them is looked up there.
 */
#include "game/features/growth/advice/Register.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/growth/advice/GenreRecommendData.h"
#include "game/features/growth/advice/GenreRecommendView.h"
#include "game/features/growth/advice/StrengthenAssistantView.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterAdvice() {
    const auto& model = Lumo::Game::Storage::RegisterStorageModel<GenreRecommendData>(
        std::string(GenreRecommendData::StorageType));
    // Takes the model returned by the registration above, so that call must come first; the former
    // name then leads to the same model.
    Lumo::Game::Storage::StorageModelRegistry::Global().AddFormerName(model,
                                                                      GenreRecommendData::FormerStorageType);
    Engine::ComponentRegistry::Register<GenreItem>("GenreItem");
    Lumo::UI::RegisterView<GenreRecommendView, GenreRecommendViewController>();
    Lumo::UI::RegisterView<StrengthenAssistantView, StrengthenAssistantViewController>();
}

} // namespace Game::Runtime
