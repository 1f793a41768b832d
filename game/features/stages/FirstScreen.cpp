/*
 * Chooses what the player sees at game start: the resumed run, the scripted first battles or the
 * home screen. OpenFirstScreen runs the optional hook, then passes the architecture to
 * OpenFirstScreenOf, which makes the choice; without an architecture nothing opens.
 */
#include "game/features/stages/FirstScreen.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/Register.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/stages/custom/CustomLevelModel.h"
#include "startup/loader/GameArchitecture.h"

namespace Game::Runtime {
namespace {

// A function-local static is built on first use, so the hook can be set before this file's other
// statics would be ready.
std::function<void()>& BeforeFirstScreen() {
    static std::function<void()> prepare;
    return prepare;
}

} // namespace

void SetBeforeFirstScreen(std::function<void()> prepare) {
    BeforeFirstScreen() = std::move(prepare);
}

Engine::Task<void> OpenFirstScreen() {
    if (BeforeFirstScreen()) BeforeFirstScreen()();
    if (Lumo::Architecture::IArchitecture* architecture = GameArchitecture::Interface()) {
        auto first = OpenFirstScreenOf(*architecture);
        co_await first;
    }
}

Engine::Task<void> OpenFirstScreenOf(Lumo::Architecture::IArchitecture& architecture) {
    auto* run = architecture.GetModel<CombatPrepareModle>();
    auto* prepare = architecture.GetSystem<CombatPrepareSystem>();
    auto* custom = architecture.GetModel<CustomLevelModel>();
    const bool resume = run && run->IsContinueBattle();
    // A missing custom model counts as a finished tutorial. A saved run also outranks the
    // tutorial, which starts only when neither condition holds.
    const bool tutorialDone = !custom || custom->IsCompleteCustomLevel;
    if (!resume && !tutorialDone) {
        if (!prepare) co_return;
        Engine::Log::Info("game start: a new player plays the scripted first battles");
        prepare->SetCurBattleFlowCtrl(Game::Battle::LevelType::Custom);
        if (prepare->BattleFlowCtrl()) prepare->BattleFlowCtrl()->Enter();
        co_return;
    }
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio->PlayBGM(std::string(AudioPathHelper::OtherViewBGM), Lumo::Manager::AudioLoadType::AA).Forget();
    // Awaited before either branch, so the home screen or the resumed run opens after the common
    // view.
    auto common = OpenCommonView();
    co_await common;
    if (!resume) {
        auto home = PrepareServices::Screens().OpenHome();
        co_await home;
        co_return;
    }
    // Reached only with resume true, which implies that run is not null.
    Engine::Log::Info("game start: resuming the saved run at chapter " +
                      std::to_string(run->SaveData().CurChapter) + " level " +
                      std::to_string(run->SaveData().CurLevel));
    if (prepare) prepare->RecoverChallenge();
}

} // namespace Game::Runtime
