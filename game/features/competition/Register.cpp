#include "game/features/competition/Register.h"

#include <string>

#include "framework/ui/UIViewRegistry.h"
#include "game/features/competition/KungFuCompetitionModelData.h"
#include "game/features/competition/views/KungFuBattleFinalView.h"
#include "game/features/competition/views/KungFuBattleUIView.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterCompetition() {
    Lumo::Game::Storage::RegisterStorageModel<KungFuCompetitionModelData>(
        std::string(KungFuCompetitionModelData::StorageType));
    Lumo::UI::RegisterView<KungFuBattleUIView, KungFuBattleUIViewController>();
    Lumo::UI::RegisterView<KungFuBattleFinalView, KungFuBattleFinalViewController>();
}

} // namespace Game::Runtime
