#include "app/CompetitionRun.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/BuyRun.h"
#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroBattleProcessCtrl.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/views/KungFuBattleFinalView.h"
#include "game/features/competition/views/KungFuBattleUIView.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerSystem.h"
#include "game/features/prepare/BattleFlow.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "startup/loader/GameArchitecture.h"

namespace App {

namespace {

using namespace Game::Runtime;
using Game::Battle::BattleSystem;

void Say(const std::string& line) {
    std::printf("competition: %s\n", line.c_str());
    std::fflush(stdout);
}

template <class V> V* OpenView() {
    auto* ui = Lumo::UI::UIManager::Instance();
    auto* view = ui ? ui->GetSingletonView<V>() : nullptr;
    return view && view->IsInitialized ? view : nullptr;
}

bool CommonViewOpen() {
    auto* ui = Lumo::UI::UIManager::Instance();
    const Lumo::UI::UIViewRegistry::Entry* entry = Lumo::UI::UIViewRegistry::FindByName("CommonView");
    Lumo::UI::UIView* v = ui && entry ? ui->GetSingletonView(entry->type) : nullptr;
    return v && v->IsInitialized;
}

bool Press(Engine::Button* button) {
    if (!button || !button->GetSceneObject()->ActiveInHierarchy() || !button->Interactable()) return false;
    button->onClick.Invoke();
    return true;
}

// Positions and HP of both teams' heroes when the result comes.
uint64_t HashBattle(const std::vector<const Game::Battle::HeroTeamCtrl*>& teams, int32_t result) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const Game::Battle::HeroTeamCtrl* team : teams) {
        if (!team) continue;
        for (const Game::Battle::BattleHero* hero : team->BattleHeroList()) {
            const Engine::Vector2 p = hero->GetPos();
            const int64_t hp = hero->GetRoleData() ? hero->GetRoleData()->CurHP : 0;
            mix(&hero->Id, sizeof hero->Id);
            mix(&p, sizeof p);
            mix(&hp, sizeof hp);
        }
    }
    mix(&result, sizeof result);
    return h;
}

bool& Counted() {
    static bool counted = false;
    return counted;
}

bool Stop(bool ok) {
    Counted() = ok;
    Engine::Application::Quit();
    return ok;
}

} // namespace

bool CompetitionCounted() {
    return Counted();
}

Engine::Task<bool> PlayCompetition(uint64_t seed) {
    Counted() = false;
    auto started = Engine::WaitUntil([] { return Engine::Application::IsQuitting() || CommonViewOpen(); });
    co_await started;
    if (Engine::Application::IsQuitting()) co_return false;
    auto* arch = GameArchitecture::Interface();
    auto* competition = arch ? arch->GetSystem<KungFuCompetitionSystem>() : nullptr;
    auto* model = arch ? arch->GetModel<KungFuCompetitionModel>() : nullptr;
    auto* battle = arch ? arch->GetSystem<BattleSystem>() : nullptr;
    if (!competition || !model || !battle) {
        Say("the game has no competition; nothing to play");
        co_return Stop(false);
    }
    // The competition takes bound accounts only, as the settings dialog binds one.
    auto bind = BindDemoAccount("competition-demo-");
    if (!co_await bind) co_return Stop(false);

    // Rank rows show the profile's head portrait, which the entry uploads: a hero's, as the
    // portrait grid offers them.
    auto* profile = arch->GetSystem<GameLogic::Player::PlayerSystem>();
    auto* player = arch->GetModel<GameLogic::Player::PlayerModel>();
    auto* roster = arch->GetModel<HeroModel>();
    const cfg::Tables* tables = ConfigManager::Tables();
    if (profile && player && roster && tables && tables->Hero &&
        !tables->Hero->GetOrDefault(player->HeadPortraitId)) {
        const auto owned = roster->GetAlreadyHaveHeroCfgs();
        if (!owned.empty()) {
            profile->PreSelectHeadPortrait(owned.front()->ID);
            profile->ConfirmSelectHeadPortrait();
        }
    }
    // As the challenge hub enters it: the competition becomes the battle flow, whose result step
    // runs when the battle ends.
    auto* prepare = arch->GetSystem<CombatPrepareSystem>();
    if (!prepare) co_return Stop(false);
    Say("enters the competition");
    prepare->SetCurBattleFlowCtrl(Game::Battle::LevelType::HeroBattle);
    if (IBattleFlowCtrl* flow = prepare->BattleFlowCtrl()) flow->Enter();
    const double entryDeadline = Engine::Time::UnscaledTime() + 60;
    auto entered = Engine::WaitUntil([&] {
        return competition->IsOpenTimer() || Engine::Application::IsQuitting() ||
               Engine::Time::UnscaledTime() > entryDeadline;
    });
    co_await entered;
    if (!competition->IsOpenTimer()) {
        Say("the competition did not open");
        co_return Stop(false);
    }
    Say("rank " + std::to_string(model->RankingDate ? model->RankingDate->rank : 0) + ", score " +
        std::to_string(model->RankingDate ? model->RankingDate->score : 0) + ", " +
        std::to_string(model->ChallengePlayer.size()) + " challengers, " +
        std::to_string(model->ChallengeTokenNum()) + " tokens");

    // The defence team: the owned heroes, as the team editor adds them.
    const std::vector<CombatPrepareHero>* saved = model->GetTeam();
    if (!saved || saved->empty()) {
        auto* heroes = arch->GetModel<HeroModel>();
        auto* run = arch->GetModel<CombatPrepareModle>();
        if (!heroes || !run) co_return Stop(false);
        competition->EnterHeroRecruit();
        const auto owned = heroes->GetAlreadyHaveHeroCfgs();
        const size_t places = static_cast<size_t>(std::max(0, prepare->GetMaxHeroPlace()));
        for (size_t i = 0; i < owned.size() && i < places; ++i)
            competition->AddHeroInCombatPrepareTeam(owned[i]->ID);
        auto save = competition->SaveTeam(run->GetTeamListNow());
        co_await save;
        saved = model->GetTeam();
        Say("defence team of " + std::to_string(saved ? saved->size() : 0) + " places saved");
        if (!saved || saved->empty()) co_return Stop(false);
    }
    if (model->ChallengePlayer.empty()) {
        Say("no challenger to challenge");
        co_return Stop(false);
    }

    // The battle replays from the seed, whatever the start-up drew.
    auto result = std::make_shared<int32_t>(-1);
    auto hash = std::make_shared<uint64_t>(0);
    auto left = std::make_shared<bool>(false);
    std::vector<Lumo::Event::UnregisterPtr> listening;
    listening.push_back(arch->RegisterEvent<Game::Battle::EnterBattleEvent>(
        Lumo::Action<const Game::Battle::EnterBattleEvent&>(
            [seed](const Game::Battle::EnterBattleEvent&) { Engine::Random::InitState(seed); })));
    listening.push_back(arch->RegisterEvent<Game::Battle::LevelResultEvent>(
        Lumo::Action<const Game::Battle::LevelResultEvent&>([battle, result, hash](const auto& e) {
            *result = static_cast<int32_t>(e.LevelResult);
            Game::Battle::HeroBattleProcessCtrl* process =
                battle->ArenaCtrl() ? battle->ArenaCtrl()->GetHeroBattleProcessCtrl() : nullptr;
            *hash = HashBattle({battle->HeroTeamCtrl(), process ? process->EnemyHeroTeamCtrl() : nullptr},
                               *result);
        })));
    listening.push_back(arch->RegisterEvent<Game::Battle::LeaveBattleEvent>(
        Lumo::Action<const Game::Battle::LeaveBattleEvent&>([left](const auto&) { *left = true; })));

    const Game::Service::Protocol::PlayerRankData rival = model->ChallengePlayer.front();
    // A result the backend takes spends the challenge's token.
    const int32_t tokensBefore = model->ChallengeTokenNum();
    Say("challenges " + rival.name + " (user " + std::to_string(rival.userId) + ", score " +
        std::to_string(rival.score) + ")");
    competition->EnterHeroBattle(rival.userId, rival.name, rival.icon, rival.skinId).Forget();
    const double deadline = Engine::Time::UnscaledTime() + 300;
    auto timedOut = [deadline] {
        return Engine::Application::IsQuitting() || Engine::Time::UnscaledTime() > deadline;
    };

    auto hud = Engine::WaitUntil([&] { return OpenView<KungFuBattleUIView>() || timedOut(); });
    co_await hud;
    if (KungFuBattleUIView* view = OpenView<KungFuBattleUIView>()) {
        auto vs = Engine::WaitUntil([&] { return view->IsVsSpineComplete() || timedOut(); });
        co_await vs;
        Say("KungFuBattleUIView: the VS plates are in; taps the speed button");
        auto* c = dynamic_cast<KungFuBattleUIViewController*>(view->Controller.Get());
        Press(c ? c->EffectSpeedBtn.Get() : nullptr);
    } else {
        Say("the battle did not start");
        co_return Stop(false);
    }
    auto ended = Engine::WaitUntil([&] { return OpenView<KungFuBattleFinalView>() || timedOut(); });
    co_await ended;
    KungFuBattleFinalView* resultView = OpenView<KungFuBattleFinalView>();
    if (!resultView || *result < 0) {
        Say("the battle did not end");
        co_return Stop(false);
    }
    Say(std::string("battle: ") + (*result == 1 ? "won" : "lost"));
    // Tapped once it has been on screen for a moment, as a player would.
    auto shown = std::make_shared<int>(0);
    auto watched = Engine::WaitUntil([&, shown] {
        KungFuBattleFinalView* v = OpenView<KungFuBattleFinalView>();
        return (v && v->CurSkeletonGraphic() && ++*shown >= 60) || timedOut();
    });
    co_await watched;
    resultView = OpenView<KungFuBattleFinalView>();
    if (!resultView) co_return Stop(false);
    Say("KungFuBattleFinalView opens: taps OK");
    auto* fc = dynamic_cast<KungFuBattleFinalViewController*>(resultView->Controller.Get());
    Press(fc ? fc->OKBtn.Get() : nullptr);
    // Back on the competition once the battle's scene is gone.
    const double backDeadline = Engine::Time::UnscaledTime() + 30;
    auto back = Engine::WaitUntil([&] {
        return (*left && !battle->IsSceneLoaded()) || timedOut() ||
               Engine::Time::UnscaledTime() > backDeadline;
    });
    co_await back;
    for (auto& l : listening)
        l->Unregister();
    const bool counted =
        *left && model->RankingDate.has_value() && model->ChallengeTokenNum() == tokensBefore - 1;
    if (!counted) Say("the result did not count");
    std::printf("competition: new rank %d, score %d\n", model->RankingDate ? model->RankingDate->rank : 0,
                model->RankingDate ? model->RankingDate->score : 0);
    std::printf("battle hash: %016llx\n", static_cast<unsigned long long>(*hash));
    std::fflush(stdout);
    co_return Stop(counted);
}

} // namespace App
