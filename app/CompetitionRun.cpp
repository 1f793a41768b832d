#include "app/CompetitionRun.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/BuyRun.h"
#include "app/PlayerKit.h"
#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "framework/utils/TimeUtil.h"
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
#include "game/features/competition/cloud/CompetitionCloud.h"
#include "game/features/competition/views/BattleReportView.h"
#include "game/features/competition/views/KungFuBattleFinalView.h"
#include "game/features/competition/views/KungFuBattleUIView.h"
#include "game/features/competition/views/KungFuCompetitionView.h"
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

// "n of m heroes standing, HP h" of a team at the result. The fallen have left the team's list, so
// m is the team it fielded.
std::string Standing(Game::Battle::HeroTeamCtrl* team) {
    if (!team) return "no team";
    int standing = 0;
    int64_t hp = 0;
    for (const Game::Battle::BattleHero* hero : team->BattleHeroList()) {
        const int64_t cur = hero->GetRoleData() ? hero->GetRoleData()->CurHP : 0;
        if (cur > 0) ++standing;
        hp += std::max<int64_t>(0, cur);
    }
    const std::vector<Game::Battle::MakeHeroDataV2>* fielded = team->GetMakeTeamData();
    const int all = std::max(static_cast<int>(team->BattleHeroList().size()),
                             fielded ? static_cast<int>(std::count_if(fielded->begin(), fielded->end(),
                                                                      [](const auto& h) { return h.ID > 0; }))
                                     : 0);
    return std::to_string(standing) + " of " + std::to_string(all) + " heroes standing, HP " +
           std::to_string(hp);
}

// The daily settlement shuts the competition from its hour to midnight: the backend's times once
// loaded, else the configured hour on the game's calendar. Empty when now lies outside it.
std::string ClosedWindow(const KungFuCompetitionModel& model) {
    using Lumo::Utils::TimeUtil;
    const Lumo::Utils::DateTime now = TimeUtil::LocalNow();
    const double at = TimeUtil::DateTimeToUnixTime(now);
    const cfg::Tables* tables = ConfigManager::Tables();
    const cfg::RefreshTimeItem hour = tables && tables->Vertical
                                          ? tables->Vertical->Data().KungFuCompetitionEveryDaySettlementTime
                                          : cfg::RefreshTimeItem{};
    double from = TimeUtil::DateTimeToUnixTime(
        now.Date().AddHours(hour.Hour).AddMinutes(hour.Minute).AddSeconds(hour.Second));
    double opens = TimeUtil::DateTimeToUnixTime(now.Date().AddDays(1));
    if (model.ResetTime > 0 && model.EndTime > model.ResetTime) {
        from = model.ResetTime;
        opens = model.EndTime;
    }
    if (at < from || at >= opens) return {};
    auto text = [](double t) { return TimeUtil::ToISO8601String(TimeUtil::ToLocalDateTime(t)); };
    return "it is the daily closed window of the settlement (from " + text(from) + "); it opens at " +
           text(opens);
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

// A run that cannot go on stops, saying why when the closed window is the cause.
bool StopShut(const KungFuCompetitionModel& model, const std::string& what) {
    const std::string why = ClosedWindow(model);
    Say(what + (why.empty() ? std::string() : ": " + why));
    return Stop(false);
}

// What the run follows of the battles it plays, reset before each one.
struct Run {
    KungFuCompetitionSystem* competition = nullptr;
    KungFuCompetitionModel* model = nullptr;
    BattleSystem* battle = nullptr;
    int32_t result = -1;
    uint64_t hash = 0;
    std::string standing; // both teams' heroes and HP at the result
    bool left = false;
};

struct Played {
    bool ended = false;   // the battle reached its result and the run is back on the competition
    bool counted = false; // the backend took the result: its token is spent
    int32_t result = -1;
    uint64_t hash = 0;
};

// The button a finger taps to challenge the `index`-th challenger of the main view, or null.
Engine::Button* ChallengeButton(int index) {
    auto* view = OpenView<KungFuCompetitionView>();
    auto* c = view ? dynamic_cast<KungFuCompetitionViewController*>(view->Controller.Get()) : nullptr;
    if (!c || !c->ChallengePlayers || index >= c->ChallengePlayers->ChildCount()) return nullptr;
    Engine::Transform* t = c->ChallengePlayers->GetChild(index)->Find("ChallengeBtn");
    return t ? t->GetSceneObject()->GetComponent<Engine::Button>() : nullptr;
}

// Taps `button`, plays the battle it starts with the competition's HUD to its result, taps OK and
// waits until the competition's main view is open again.
Engine::Task<Played> Fight(Run* run, Engine::Button* button) {
    Played out;
    run->result = -1;
    run->hash = 0;
    run->left = false;
    const int32_t tokensBefore = run->model->ChallengeTokenNum();
    if (!Press(button)) {
        Say("the challenge button cannot be pressed");
        co_return out;
    }
    const double deadline = Engine::Time::UnscaledTime() + 200;
    // A challenge the system turned down opens no battle.
    const double startDeadline = Engine::Time::UnscaledTime() + 30;
    auto timedOut = [deadline] {
        return Engine::Application::IsQuitting() || Engine::Time::UnscaledTime() > deadline;
    };
    std::string toast;
    auto hud = Engine::WaitUntil([&] {
        if (std::string t = Play::LastToast(); !t.empty()) toast = t;
        return OpenView<KungFuBattleUIView>() || timedOut() ||
               (!run->battle->IsSceneLoaded() && Engine::Time::UnscaledTime() > startDeadline);
    });
    co_await hud;
    KungFuBattleUIView* view = OpenView<KungFuBattleUIView>();
    if (!view) {
        Say("the battle did not start" + (toast.empty() ? std::string() : ": toast \"" + toast + "\""));
        co_return out;
    }
    auto vs = Engine::WaitUntil([&] { return view->IsVsSpineComplete() || timedOut(); });
    co_await vs;
    Say("KungFuBattleUIView: the VS plates are in; taps the speed button");
    auto* c = dynamic_cast<KungFuBattleUIViewController*>(view->Controller.Get());
    Press(c ? c->EffectSpeedBtn.Get() : nullptr);
    auto ended = Engine::WaitUntil([&] { return OpenView<KungFuBattleFinalView>() || timedOut(); });
    co_await ended;
    if (!OpenView<KungFuBattleFinalView>() || run->result < 0) {
        Say("the battle did not end");
        co_return out;
    }
    Say(std::string("battle: ") + (run->result == 1 ? "won" : "lost") + " (" + run->standing + ")");
    // Tapped once it has been on screen for a moment, as a player would.
    int shown = 0;
    auto watched = Engine::WaitUntil([&] {
        KungFuBattleFinalView* v = OpenView<KungFuBattleFinalView>();
        return (v && v->CurSkeletonGraphic() && ++shown >= 60) || timedOut();
    });
    co_await watched;
    KungFuBattleFinalView* resultView = OpenView<KungFuBattleFinalView>();
    if (!resultView) co_return out;
    Say("KungFuBattleFinalView opens: taps OK");
    auto* fc = dynamic_cast<KungFuBattleFinalViewController*>(resultView->Controller.Get());
    Press(fc ? fc->OKBtn.Get() : nullptr);
    // Back on the competition once the battle's scene is gone and the entry has opened its view.
    const double backDeadline = Engine::Time::UnscaledTime() + 60;
    auto back = Engine::WaitUntil([&] {
        return (run->left && !run->battle->IsSceneLoaded() && run->competition->IsOpenTimer() &&
                OpenView<KungFuCompetitionView>()) ||
               timedOut() || Engine::Time::UnscaledTime() > backDeadline;
    });
    co_await back;
    // Its show binds the challenge buttons to the refreshed list.
    auto settle = Engine::DelayFrame(3);
    co_await settle;
    out.ended = run->left && OpenView<KungFuCompetitionView>() != nullptr;
    out.result = run->result;
    out.hash = run->hash;
    out.counted = out.ended && run->model->RankingDate.has_value() &&
                  run->model->ChallengeTokenNum() == tokensBefore - 1;
    Say(std::string("the result ") + (out.counted ? "counts" : "did not count") + ": rank " +
        std::to_string(run->model->RankingDate ? run->model->RankingDate->rank : 0) + ", score " +
        std::to_string(run->model->RankingDate ? run->model->RankingDate->score : 0) + ", " +
        std::to_string(run->model->ChallengeTokenNum()) + " tokens");
    co_return out;
}

// The challenger the run picks: the first player of the list, else its first (robot) row; never
// one it fought in this run (the backend counts one result a day against each opponent, and one
// more for each record of that opponent's challenges: a revenge). -1 when every one was fought.
int Pick(const std::vector<Game::Service::Protocol::PlayerRankData>& list, const std::set<int32_t>& fought) {
    int robot = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const int32_t id = list[i].userId;
        if (fought.count(id)) continue;
        if (!CompetitionCloud::IsRobot(id)) return static_cast<int>(i);
        if (robot < 0) robot = static_cast<int>(i);
    }
    return robot;
}

std::string Describe(const Game::Service::Protocol::PlayerRankData& rival) {
    return rival.name + " (user " + std::to_string(rival.userId) + ", rank " + std::to_string(rival.rank) +
           ", score " + std::to_string(rival.score) + ")";
}

// What the battle records showed: the first row's revenge button and its rival.
struct Records {
    bool opened = false;
    Engine::Button* revenge = nullptr;
    std::string rival;
};

// Taps the main view's records button and reads the rows; without a row that offers revenge, taps
// back to the competition.
Engine::Task<Records> VisitRecords() {
    Records out;
    Say("KungFuCompetitionView: opens the battle records");
    auto* main = OpenView<KungFuCompetitionView>();
    auto* mc = main ? dynamic_cast<KungFuCompetitionViewController*>(main->Controller.Get()) : nullptr;
    Press(mc ? mc->BattlefiledReportBtn.Get() : nullptr);
    const double deadline = Engine::Time::UnscaledTime() + 60;
    auto records = Engine::WaitUntil([&] {
        return OpenView<BattleReportView>() || Engine::Application::IsQuitting() ||
               Engine::Time::UnscaledTime() > deadline;
    });
    co_await records;
    auto settle = Engine::DelayFrame(3);
    co_await settle;
    auto* rv = OpenView<BattleReportView>();
    if (!rv) {
        Say("BattleReportView did not open");
        co_return out;
    }
    out.opened = true;
    auto* rc = dynamic_cast<BattleReportViewController*>(rv->Controller.Get());
    BattleRecordListAdapter* list = rc ? rc->RecordListAdapter.Get() : nullptr;
    const int rows = list ? static_cast<int>(list->Data.size()) : 0;
    Say("BattleReportView: " + std::to_string(rows) + " records");
    for (int i = 0; i < rows && !out.revenge; ++i) {
        auto* holder = dynamic_cast<BattlRecordItemViewsHolder*>(list->GetItemViewsHolderIfVisible(i));
        Engine::Button* b = holder ? holder->RevengeBtn : nullptr;
        if (!b || !b->GetSceneObject()->ActiveInHierarchy()) continue;
        const auto& r = list->Data[static_cast<size_t>(i)];
        out.revenge = b;
        out.rival = r.Name + " (user " + std::to_string(r.UserId) + ", score change " +
                    std::to_string(r.ScoreChange) + ")";
    }
    if (!out.revenge) {
        Say("BattleReportView: no record offers revenge; back to the competition");
        Press(rc ? rc->BackBtn.Get() : nullptr);
    }
    co_return out;
}

} // namespace

std::string CompetitionStanding(BattleSystem* battle) {
    if (!battle) return "no battle";
    Game::Battle::HeroBattleProcessCtrl* process =
        battle->ArenaCtrl() ? battle->ArenaCtrl()->GetHeroBattleProcessCtrl() : nullptr;
    return Standing(battle->HeroTeamCtrl()) + " against " +
           Standing(process ? process->EnemyHeroTeamCtrl() : nullptr);
}

bool CompetitionCounted() {
    return Counted();
}

Engine::Task<bool> PlayCompetition(uint64_t seed, std::optional<int> teamSize) {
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
        return (competition->IsOpenTimer() && OpenView<KungFuCompetitionView>()) ||
               Engine::Application::IsQuitting() || Engine::Time::UnscaledTime() > entryDeadline;
    });
    co_await entered;
    if (!competition->IsOpenTimer() || !OpenView<KungFuCompetitionView>())
        co_return StopShut(*model, "the competition did not open");
    // Its show binds the challenge buttons.
    auto shown = Engine::DelayFrame(10);
    co_await shown;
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
        const size_t places = static_cast<size_t>(
            std::max(0, std::min(prepare->GetMaxHeroPlace(), teamSize.value_or(prepare->GetMaxHeroPlace()))));
        for (size_t i = 0; i < owned.size() && i < places; ++i)
            competition->AddHeroInCombatPrepareTeam(owned[i]->ID);
        auto save = competition->SaveTeam(run->GetTeamListNow());
        co_await save;
        saved = model->GetTeam();
        const auto fielded = saved ? std::count_if(saved->begin(), saved->end(),
                                                   [](const CombatPrepareHero& h) { return h.ID > 0; })
                                   : 0;
        Say("defence team of " + std::to_string(saved ? saved->size() : 0) + " places saved, " +
            std::to_string(fielded) + " heroes");
        if (!saved || saved->empty()) co_return StopShut(*model, "no defence team was saved");
    }
    if (model->ChallengePlayer.empty()) {
        Say("no challenger to challenge");
        co_return Stop(false);
    }

    // Each battle replays from the seed (the n-th battle of the run from seed + n), whatever the
    // start-up drew.
    Run run;
    run.competition = competition;
    run.model = model;
    run.battle = battle;
    uint64_t battles = 0;
    std::vector<Lumo::Event::UnregisterPtr> listening;
    listening.push_back(arch->RegisterEvent<Game::Battle::EnterBattleEvent>(
        Lumo::Action<const Game::Battle::EnterBattleEvent&>(
            [seed, &battles](const Game::Battle::EnterBattleEvent&) {
                Engine::Random::InitState(seed + battles++);
            })));
    listening.push_back(arch->RegisterEvent<Game::Battle::LevelResultEvent>(
        Lumo::Action<const Game::Battle::LevelResultEvent&>([&run](const auto& e) {
            run.result = static_cast<int32_t>(e.LevelResult);
            Game::Battle::HeroBattleProcessCtrl* process =
                run.battle->ArenaCtrl() ? run.battle->ArenaCtrl()->GetHeroBattleProcessCtrl() : nullptr;
            run.hash = HashBattle(
                {run.battle->HeroTeamCtrl(), process ? process->EnemyHeroTeamCtrl() : nullptr}, run.result);
            run.standing = CompetitionStanding(run.battle);
        })));
    listening.push_back(arch->RegisterEvent<Game::Battle::LeaveBattleEvent>(
        Lumo::Action<const Game::Battle::LeaveBattleEvent&>([&run](const auto&) { run.left = true; })));
    auto unlisten = [&listening] {
        for (auto& l : listening)
            l->Unregister();
        listening.clear();
    };

    // The first player among the challengers (else the first robot), from its button.
    std::set<int32_t> fought;
    const int pick = Pick(model->ChallengePlayer, fought);
    if (pick < 0) {
        Say("no challenger left to challenge");
        unlisten();
        co_return Stop(false);
    }
    fought.insert(model->ChallengePlayer[static_cast<size_t>(pick)].userId);
    Say("challenges " + Describe(model->ChallengePlayer[static_cast<size_t>(pick)]));
    auto first = Fight(&run, ChallengeButton(pick));
    const Played one = co_await first;
    if (!one.ended) {
        unlisten();
        co_return Stop(false);
    }
    std::printf("competition: new rank %d, score %d\n", model->RankingDate ? model->RankingDate->rank : 0,
                model->RankingDate ? model->RankingDate->score : 0);
    std::printf("battle hash: %016llx\n", static_cast<unsigned long long>(one.hash));
    std::fflush(stdout);

    // A second challenge from the list the first left: the same challengers after a loss (their
    // rows refreshed), new ones after a win; another opponent than the first.
    const int again = Pick(model->ChallengePlayer, fought);
    if (again < 0) {
        Say("no challenger for a second challenge");
        unlisten();
        co_return Stop(false);
    }
    fought.insert(model->ChallengePlayer[static_cast<size_t>(again)].userId);
    Say(std::string("challenges again, after a ") + (one.result == 1 ? "win" : "loss") + ": " +
        Describe(model->ChallengePlayer[static_cast<size_t>(again)]));
    auto second = Fight(&run, ChallengeButton(again));
    const Played two = co_await second;
    if (!two.ended) {
        unlisten();
        co_return Stop(false);
    }

    // Revenge from the battle records, on the first record that offers it.
    auto recordsAgain = VisitRecords();
    const Records last = co_await recordsAgain;
    bool revenged = last.opened;
    if (last.revenge) {
        Say("BattleReportView: takes revenge on " + last.rival);
        auto third = Fight(&run, last.revenge);
        const Played three = co_await third;
        revenged = three.ended && three.counted;
    }
    unlisten();
    const bool counted = one.counted && two.counted && revenged;
    if (!counted) Say("a result did not count");
    std::printf("competition: new rank %d, score %d\n", model->RankingDate ? model->RankingDate->rank : 0,
                model->RankingDate ? model->RankingDate->score : 0);
    std::fflush(stdout);
    co_return Stop(counted);
}

} // namespace App
