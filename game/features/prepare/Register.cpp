#include "game/features/prepare/Register.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "framework/architecture/IArchitecture.h"
#include "game/common/Register.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareModleData.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/ChapterModleData.h"
#include "game/features/stages/custom/CustomLevelModel.h"
#include "startup/loader/GameStart.h"
#include "startup/storage/StorageModelJson.h"

namespace Game::Runtime {
namespace {

// CommonView, then the saved run of a returning player where there is one, else a new player's
// scripted first battles.
// FIXME: the home screen opens otherwise, once the home feature lands.
Engine::Task<void> OpenFirstScreen() {
    auto common = OpenCommonView();
    co_await common;
    Lumo::Architecture::IArchitecture* architecture = GameArchitecture::Interface();
    auto* run = architecture->GetModel<CombatPrepareModle>();
    auto* prepare = architecture->GetSystem<CombatPrepareSystem>();
    if (!run || !prepare) co_return;
    if (!run->IsContinueBattle()) {
        auto* custom = architecture->GetModel<CustomLevelModel>();
        if (!custom || custom->IsCompleteCustomLevel) co_return;
        Engine::Log::Info("game start: a new player plays the scripted first battles");
        prepare->SetCurBattleFlowCtrl(Game::Battle::LevelType::Custom);
        if (prepare->BattleFlowCtrl()) prepare->BattleFlowCtrl()->Enter();
        co_return;
    }
    Engine::Log::Info("game start: resuming the saved run at chapter " +
                      std::to_string(run->SaveData().CurChapter) + " level " +
                      std::to_string(run->SaveData().CurLevel));
    prepare->RecoverChallenge();
}

} // namespace

void RegisterCombatPrepare() {
    using Lumo::Game::Storage::RegisterStorageModel;
    RegisterStorageModel<ChapterModleData>(std::string(ChapterModleData::StorageType));
    RegisterStorageModel<CombatPrepareModleData>(std::string(CombatPrepareModleData::StorageType));
    GameStart::SetFirstScreen(&OpenFirstScreen);
}

ArchitectureEntry CombatPrepareModleEntry() {
    return {ArchitectureEntry::Kind::Model, "CombatPrepareModle",
            [](Lumo::Architecture::IArchitecture& architecture) {
                auto model = std::make_shared<CombatPrepareModle>();
                model->SetChapterModle(architecture.GetModel<ChapterModle>());
                architecture.RegisterModel(model);
            }};
}

} // namespace Game::Runtime
