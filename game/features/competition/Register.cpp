/*
 * Makes the competition known to the framework in one call: its storage model under the model's
 * own type string, its views each paired with a controller class, and its list adapters as named
 * components. It has to run before anything loads that record or opens these screens.
 */
#include "game/features/competition/Register.h"

#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/features/competition/KungFuCompetitionModelData.h"
#include "game/features/competition/views/BattleReportView.h"
#include "game/features/competition/views/KungFuBattleFinalView.h"
#include "game/features/competition/views/KungFuBattleUIView.h"
#include "game/features/competition/views/KungFuCompetitionView.h"
#include "game/features/competition/views/KungFuHeroRecruitView.h"
#include "game/features/competition/views/KungFuRankingRewardView.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {

void RegisterCompetition() {
    Lumo::Game::Storage::RegisterStorageModel<KungFuCompetitionModelData>(
        std::string(KungFuCompetitionModelData::StorageType));
    Lumo::UI::RegisterView<KungFuBattleUIView, KungFuBattleUIViewController>();
    Lumo::UI::RegisterView<KungFuBattleFinalView, KungFuBattleFinalViewController>();
    // The adapters are registered by text, which is separate from the class name: renaming the
    // class does not change the key, and a lookup by the old string keeps working only while this
    // literal stays the same.
    Engine::ComponentRegistry::Register<BattleRecordListAdapter>("BattleRecordListAdapter");
    Engine::ComponentRegistry::Register<KungFuRankingRewardListAdapter>("KungFuRankingRewardListAdapter");
    Engine::ComponentRegistry::Register<KungFuHeroGridAdapter>("KungFuHeroGridAdapter");
    Lumo::UI::RegisterView<KungFuCompetitionView, KungFuCompetitionViewController>();
    Lumo::UI::RegisterView<BattleReportView, BattleReportViewController>();
    Lumo::UI::RegisterView<KungFuRankingRewardView, KungFuRankingRewardViewController>();
    Lumo::UI::RegisterView<KungFuHeroRecruitView, KungFuHeroRecruitViewController>();
}

} // namespace Game::Runtime
