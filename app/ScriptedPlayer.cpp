#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>

#include "app/BuyRun.h"
#include "app/ScriptedStick.h"
#include "config/ConfigManager.h"
#include "config/tables/custom/CustomTables.h"
#include "config/tables/events/EventTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/passes/PassTables.h"
#include "config/tables/ranks/RankTables.h"
#include "config/tables/studies/StudyTables.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/utils/TimeUtil.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/battle/hud/BattleUIView.h"
#include "game/battle/hud/RockerController.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/activities/ActivitySystem.h"
#include "game/features/activities/everydaygift/views/EverydayGiftView.h"
#include "game/features/activities/sevenday/SevenDayCelebrationSystem.h"
#include "game/features/activities/sevenday/SevenLoginSystem.h"
#include "game/features/activities/sevenday/views/SevenDayCelebrationView.h"
#include "game/features/activities/sevenday/views/SevenLoginView.h"
#include "game/features/activities/views/ActivityView.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/views/BattleReportView.h"
#include "game/features/competition/views/KungFuCompetitionView.h"
#include "game/features/competition/views/KungFuHeroRecruitView.h"
#include "game/features/competition/views/KungFuRankingRewardView.h"
#include "game/features/equipment/gear/EquipCommands.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/gear/views/EquipTipsView.h"
#include "game/features/equipment/gear/views/EquipView.h"
#include "game/features/equipment/manuals/CheatsCommands.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/equipment/manuals/views/CheatsView.h"
#include "game/features/growth/advice/StrengthenAssistantView.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/growth/artifacts/views/ArtifactIntensifyView.h"
#include "game/features/growth/artifacts/views/ArtifactTipsView.h"
#include "game/features/growth/artifacts/views/ArtifactView.h"
#include "game/features/growth/heroes/HeroCommands.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/growth/heroes/UpGradeModel.h"
#include "game/features/growth/heroes/UpGradeSystem.h"
#include "game/features/growth/heroes/views/RoleTipsView.h"
#include "game/features/growth/heroes/views/RoleView.h"
#include "game/features/growth/heroes/views/UpGradeView.h"
#include "game/features/growth/martial/ExcellentLearnEvents.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/martial/views/ExcellentLearnBottomView.h"
#include "game/features/growth/martial/views/ExcellentLearnEquipView.h"
#include "game/features/growth/martial/views/ExcellentLearnView.h"
#include "game/features/growth/martial/views/JueXueTipsView.h"
#include "game/features/growth/martial/views/RapidDecompositionView.h"
#include "game/features/growth/meridians/VeinModel.h"
#include "game/features/growth/meridians/views/VeinViews.h"
#include "game/features/home/guide/UIGuideView.h"
#include "game/features/home/newcomer/NewComerHeroView.h"
#include "game/features/home/profile/IndividuationViews.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerSystem.h"
#include "game/features/home/settings/SettingViews.h"
#include "game/features/home/views/MainView.h"
#include "game/features/home/views/TaskView.h"
#include "game/features/payment/GrowthUpModel.h"
#include "game/features/payment/GrowthUpSystem.h"
#include "game/features/payment/views/GiftPackViews.h"
#include "game/features/payment/views/GrowthUpView.h"
#include "game/features/payment/views/OrderBuyView.h"
#include "game/features/payment/views/PayViews.h"
#include "game/features/payment/views/ShopPageViews.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/views/CareerTipsView.h"
#include "game/features/prepare/views/GenRefreshView.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/prepare/views/NewGenShowView.h"
#include "game/features/prepare/views/UIAlertDeathView.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopSystem.h"
#include "game/features/shop/StoreSystem.h"
#include "game/features/shop/views/ChouKaView.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/shop/views/ShopResView.h"
#include "game/features/shop/views/ShopView.h"
#include "game/features/shop/views/StoreView.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/ChapterSystem.h"
#include "game/features/stages/FirstScreen.h"
#include "game/features/stages/custom/CustomLevelModel.h"
#include "game/features/stages/custom/CustomLevelSystem.h"
#include "game/features/stages/dungeons/DungeonModel.h"
#include "game/features/stages/sweep/SweepChallengeModel.h"
#include "game/features/stages/views/ChapterPassGainView.h"
#include "game/features/stages/views/CustomLevelView.h"
#include "game/features/stages/views/EliteChapterPassGainView.h"
#include "game/features/stages/views/MainDungeonView.h"
#include "game/features/stages/views/SweepChallengeView.h"
#include "game/features/stages/views/dungeons/DungeonBattleFinalView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeCustomsView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeOrderView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeView.h"
#include "game/features/stages/views/dungeons/DungeonHeroRecruitView.h"
#include "game/features/stages/views/dungeons/DungeonTopShowHelper.h"
#include "startup/loader/GameArchitecture.h"

namespace App {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

// What the player is about after the tutorial: the chapter-1 run, then the challenge tab; with the
// demo save the hub's modes: a boss dungeon and back to the hub, then a sweep run.
enum class Phase {
    ChapterRun,
    ChallengeTab, // tap the tab bar's challenge tab
    Hub,          // the hub is open: tap the next entry
    HubToast,     // a locked entry was tapped: its toast
    DungeonList,  // tap the first dungeon's card
    Difficulties, // tap the first open difficulty, or (after the battle) back
    DungeonRecruit,
    DungeonBattle, // until its result view is tapped away
    BackToHub,     // back from the dungeon list
    SweepView,     // tap the sweep's challenge
    SweepRun,      // until the sweep view is back
};

struct ScriptedPlayer::State {
    State(uint64_t seed, bool demo) : stickRng(seed ^ 0x9e3779b97f4a7c15ull), demoSave(demo) {}
    Engine::RandomGenerator stickRng;
    Lumo::Architecture::IArchitecture* arch = nullptr;
    std::vector<Lumo::Event::UnregisterPtr> registrations;
    bool started = false;    // a run was entered or resumed
    bool inBattle = false;   // between a level's entry and its result
    bool runEnded = false;   // the run's end popup was shown
    bool finished = false;   // the home screen is back after the run
    bool challenged = false; // this recruit phase's challenge was tapped
    bool revived = false;    // one free revive per run
    int32_t recruitLevel = 0;
    double battleStart = 0;
    std::string battleName; // the level as named when its battle started; the flow moves on before the result
    // Frames since the current popup or view was first seen, so the player taps only once it shows.
    int settle = 0;
    int idle = 0;       // frames with no run screen after the run
    bool sped = false;  // the clock was sped up for a battle
    int homeFrames = 0; // frames at home with nothing going on, before the chapter is entered
    Game::Battle::LevelType battleType = Game::Battle::LevelType::Normal;
    int32_t tutorialBattles = 0;
    int32_t kills = 0;       // the battle's kills when last seen
    int64_t health = 0;      // what the enemies on the field had left when last seen
    double lastHurtTime = 0; // game time of the last kill or hit on an enemy (or of the fight's start)
    bool gaveUp = false;     // this battle was given up
    bool runGivenUp = false; // the chapter run ended by a give-up
    ScriptedStickFinger finger;
    bool demoSave = false; // the game started on the demo save, past chapter 7
    Phase phase = Phase::ChapterRun;
    int phaseFrames = 0;                    // frames in the current phase
    bool dungeonDone = false;               // the dungeon battle's result was tapped away
    bool dungeonBattleSeen = false;         // the dungeon battle started
    std::shared_ptr<bool> passDone;         // the dungeon pass step, once started
    bool competitionPressed = false;        // the hub's competition entry was tapped
    bool competitionDone = false;           // the competition was entered (or refused) and left
    std::shared_ptr<bool> competitionViews; // the competition's screens step, once started
    bool toastsSeen = false;                // the toasts up to now were logged
    size_t toastCount = 0;
};

namespace {

template <class V> V* Open() {
    UIManager* ui = UIManager::Instance();
    V* v = ui ? ui->GetSingletonView<V>() : nullptr;
    return v && v->IsInitialized ? v : nullptr;
}

// The first screen, by name: its header clashes with the chapter progress's.
bool CommonViewOpen() {
    UIManager* ui = UIManager::Instance();
    const Lumo::UI::UIViewRegistry::Entry* entry = Lumo::UI::UIViewRegistry::FindByName("CommonView");
    Lumo::UI::UIView* v = ui && entry ? ui->GetSingletonView(entry->type) : nullptr;
    return v && v->IsInitialized;
}

template <class C> C* ControllerOf(Lumo::UI::UIView* view) {
    return view ? dynamic_cast<C*>(view->Controller.Get()) : nullptr;
}

bool Press(Engine::Button* button) {
    if (!button || !button->GetSceneObject()->ActiveInHierarchy() || !button->Interactable()) return false;
    button->onClick.Invoke();
    return true;
}

bool IsContinueButton(CustomLevelView* story, Engine::Button* button) {
    auto* c = ControllerOf<CustomLevelViewController>(story);
    return c && c->BtnContinue.Get() == button;
}

std::string HeroName(const cfg::Heros::HeroCfg* hero) {
    const ItemCfg* item = hero ? ItemHelper::GetItemCfg(hero->ItemID) : nullptr;
    return item ? item->Name + " (" + std::to_string(hero->ID) + ")" : "?";
}

int64_t Coppers() {
    const Item* item = ItemHelper::GetItemByFlag(ItemFlag::Coppers);
    return item ? item->LeftNum : 0;
}

// Battles run this many times faster than the wall clock.
constexpr float kBattleTimeScale = 4.0f;
// A battle in which no enemy is hurt for this long (game time) is given up.
constexpr double kStallSeconds = 60;

// What the enemies on the field have left to lose: their HP and the bosses' shields. A boss takes
// longer than the stall to kill, but a player does not give up while it is being worn down.
int64_t EnemyHealth(const Game::Battle::EnemyBattleProcessCtrl& wave) {
    int64_t sum = 0;
    if (const Game::Battle::AllEnemyCtrl* reg = wave.GetAllEnemyCtrl())
        for (const Game::Battle::BattleEnemy* e : reg->EnemyList()) {
            const Game::Battle::RoleData* data = e->GetRoleData();
            if (!data) continue;
            sum += std::max<int64_t>(data->CurHP, 0);
            if (const auto* boss = dynamic_cast<const Game::Battle::BOSSData*>(data)) sum += boss->Defense();
        }
    return sum;
}

void Say(const std::string& line) {
    std::printf("player: %s\n", line.c_str());
    std::fflush(stdout);
}

// The demo save: the highest chapter reached (7 passed) and the stamina it holds at least.
constexpr int32_t kDemoChapter = 8;
constexpr int64_t kDemoStamina = 40;

// The newest toast on the screen, or empty.
std::string LastToast() {
    UIManager* ui = UIManager::Instance();
    Engine::Transform* root = ui && ui->SafeAreaRT ? ui->SafeAreaRT->Find("UIToast") : nullptr;
    if (!root || root->ChildCount() == 0) return "";
    auto* text =
        root->GetChild(root->ChildCount() - 1)->GetSceneObject()->GetComponentInChildren<Engine::Text>();
    return text ? text->GetText() : "";
}

// The owned heroes as the hero list shows them (display order).
std::string RosterLine(const HeroModel& roster) {
    std::string line = std::to_string(roster.GetAlreadyHaveHeroNum()) + " of " +
                       std::to_string(roster.GetTotalHeroNum()) + " heroes owned:";
    for (const Hero* hero : roster.GetAllAlreadyHaveHeros())
        line += " " + HeroName(hero->Cfg) + " Lv." + std::to_string(hero->Level) + " copies " +
                std::to_string(hero->Num) + ";";
    return line;
}

CommenButtomView* TabBar();

Engine::Task<> WaitFrames(int frames);

// Frames until the singleton view V is open and shown; null when it does not open in time.
// A few frames more once it is there, for its show and its first sprites.
template <class V> Engine::Task<V*> WaitForScreen(int frames = 120) {
    for (int frame = 0; frame < frames && !Open<V>() && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    auto settle = WaitFrames(3);
    co_await settle;
    co_return Open<V>();
}

std::string TextOfChild(Lumo::UI::UIView* view, const char* path) {
    Engine::Transform* t = view && view->ViewObject ? view->ViewObject->GetTransform()->Find(path) : nullptr;
    auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : "";
}

// What the hero details popup shows of its hero.
std::string TipsLine(Game::Runtime::RoleTipsView* tips, const Hero& hero) {
    return HeroName(hero.Cfg) + " " + TextOfChild(tips, "Bg/Top/Right/Level") + " copies " +
           TextOfChild(tips, "Bg/Top/Right/ProgressBar/RoleNum") + ", Attack " +
           TextOfChild(tips, "Bg/Attrs/Attack/Pre") + " HP " + TextOfChild(tips, "Bg/Attrs/Hp/Pre") +
           " Def " + TextOfChild(tips, "Bg/Attrs/Def/Pre") + ", button \"" +
           TextOfChild(tips, "Bg/Buttons/UpgradeBtn/BtnDesc") + "\" for " +
           TextOfChild(tips, "Bg/Buttons/UpgradeBtn/Res/ResNum") + " silver";
}

// On the home screen, the rank button opens UpGradeView; when the next rank's conditions hold the
// player promotes and confirms in UpGreadeSuccessView, then goes back.
Engine::Task<> ConfirmRankUpAtHome(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::MainView;
    using Game::Runtime::MainViewController;
    using Game::Runtime::UpGradeView;
    using Game::Runtime::UpGradeViewController;
    using Game::Runtime::UpGreadeSuccessView;
    using Game::Runtime::UpGreadeSuccessViewController;
    auto* rank = arch->GetSystem<UpGradeSystem>();
    auto waitHome = WaitForScreen<MainView>();
    auto* home = ControllerOf<MainViewController>(co_await waitHome);
    if (!rank || !home || !Press(home->UpGradeBtn.Get())) {
        Say("cannot press MainView's rank button");
        co_return;
    }
    auto waitRank = WaitForScreen<UpGradeView>();
    UpGradeView* view = co_await waitRank;
    auto* c = ControllerOf<UpGradeViewController>(view);
    if (!c) {
        Say("presses MainView's rank button: UpGradeView did not open");
        co_return;
    }
    std::string rows;
    if (Engine::Transform* root = c->DescRoot.Get())
        for (int i = 0; i < root->ChildCount(); ++i)
            if (auto* text = root->GetChild(i)->GetSceneObject()->GetComponentInChildren<Engine::Text>())
                rows += " " + text->GetText() + ";";
    Say("presses MainView's rank button: UpGradeView shows rank " +
        (c->Panels.LevelFront ? c->Panels.LevelFront->GetText() : std::string()) + " (lifts " +
        (c->Panels.TextNotUseDataFront ? c->Panels.TextNotUseDataFront->GetText() : std::string()) + " / " +
        (c->Panels.TextBaseDataFront ? c->Panels.TextBaseDataFront->GetText() : std::string()) + ") next " +
        (c->Panels.LevelBack ? c->Panels.LevelBack->GetText() : std::string()) + ", conditions:" + rows +
        (view->IsCanUpGrade() ? " all met" : " not all met"));
    if (view->IsCanUpGrade() && Press(c->UpGradeBtn.Get())) {
        auto waitPopup = WaitForScreen<UpGreadeSuccessView>();
        auto* pc = ControllerOf<UpGreadeSuccessViewController>(co_await waitPopup);
        if (pc && Press(pc->ConfirmBtn.Get()))
            Say("presses UpGradeView's promote: UpGreadeSuccessView confirmed; rank " +
                std::to_string(rank->CurRank() ? rank->CurRank()->Level : 0) +
                ", UpGradeView now shows rank " +
                (c->Panels.LevelFront ? c->Panels.LevelFront->GetText() : std::string()) + " next " +
                (c->Panels.LevelBack ? c->Panels.LevelBack->GetText() : std::string()));
    }
    Press(c->BackBtn.Get());
}

// After the first chapter run is home, the player opens the hero tab of the bottom tab bar, upgrades
// the first hero the list shows ready (copies and silver) from its details popup, then uses the
// list's one-key button, and goes back to the home tab.
Engine::Task<> UpgradeHeroesAtHome(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::RoleGridAdapter;
    using Game::Runtime::RoleGridItemViewsHolder;
    using Game::Runtime::RoleTipsView;
    using Game::Runtime::RoleTipsViewController;
    using Game::Runtime::RoleView;
    using Game::Runtime::RoleViewController;
    auto start = WaitFrames(5);
    co_await start;
    auto* roster = arch->GetModel<HeroModel>();
    auto* heroes = arch->GetSystem<HeroSystem>();
    CommenButtomView* bar = TabBar();
    if (!roster || !heroes || !bar || !Press(bar->XiaKe.Get())) {
        Say("cannot tap the tab bar's hero tab");
        co_return;
    }
    auto wait = WaitForScreen<RoleView>();
    RoleView* list = co_await wait;
    auto* c = ControllerOf<RoleViewController>(list);
    RoleGridAdapter* grid = c ? c->RoleGridAdapterRef.Get() : nullptr;
    if (!grid) {
        Say("taps the hero tab: RoleView did not open");
        co_return;
    }
    Say("taps the hero tab: RoleView shows " + (c->RoleNum ? c->RoleNum->GetText() : std::string()) +
        " heroes, " + std::to_string(grid->Data.size()) + " listed; " + RosterLine(*roster));
    RoleGridItemViewsHolder* pick = nullptr;
    for (Engine::ItemViewsHolder* h : grid->VisibleItems()) {
        auto* cell = static_cast<RoleGridItemViewsHolder*>(h);
        if (cell->Model && heroes->CanUpgrade(cell->Model) && (!pick || cell->ItemIndex < pick->ItemIndex))
            pick = cell;
    }
    if (!pick) {
        Say("RoleView: no hero has the copies and silver for an upgrade");
    } else if (Hero* hero = pick->Model; Press(pick->ShowTipsBtn)) {
        auto waitTips = WaitForScreen<RoleTipsView>();
        RoleTipsView* tips = co_await waitTips;
        auto* tc = ControllerOf<RoleTipsViewController>(tips);
        if (tc) {
            Say("taps " + HeroName(hero->Cfg) + " in RoleView: RoleTipsView shows " + TipsLine(tips, *hero));
            const int32_t before = hero->Level;
            Press(tc->UpgradeBtn.Get());
            auto shown = WaitFrames(2);
            co_await shown;
            Say("presses RoleTipsView's upgrade: " + HeroName(hero->Cfg) + " Lv." + std::to_string(before) +
                " to Lv." + std::to_string(hero->Level) + "; the popup shows " + TipsLine(tips, *hero) +
                "; toast \"" + LastToast() + "\"");
            tips->Close();
        }
    }
    const Item* silver = ItemHelper::GetItemByFlag(ItemFlag::Silver);
    Say("presses RoleView's one-key upgrade with silver " + std::to_string(silver ? silver->LeftNum : 0));
    if (Press(c->OneKeyUpgradeBtn.Get())) {
        Lumo::Game::UI::UIAlertView* alert = nullptr;
        for (int frame = 0; frame < 120 && !alert && !Engine::Application::IsQuitting(); ++frame) {
            auto next = Engine::NextFrame();
            co_await next;
            UIManager* ui = UIManager::Instance();
            auto views = ui ? ui->GetViews(typeid(Lumo::Game::UI::UIAlertView)) : std::nullopt;
            auto* v = views && !views->empty() ? static_cast<Lumo::Game::UI::UIAlertView*>(views->front())
                                               : nullptr;
            if (v && v->IsInitialized) alert = v;
        }
        auto* ac = ControllerOf<Lumo::Game::UI::UIAlertViewController>(alert);
        auto settle = WaitFrames(3);
        co_await settle;
        if (ac && ac->btnConfirm) {
            Say("UIAlertView asks \"" + (ac->txtContent ? ac->txtContent->GetText() : std::string()) +
                "\"; confirms");
            Press(ac->btnConfirm.Get());
            auto closing = WaitFrames(3);
            co_await closing;
        }
    }
    silver = ItemHelper::GetItemByFlag(ItemFlag::Silver);
    Say("after the one-key upgrade (silver " + std::to_string(silver ? silver->LeftNum : 0) +
        "): " + RosterLine(*roster) + " income passives: idle +" +
        std::to_string(roster->AllAttrsCtrl.GetFinalAttrValue(cfg::Role::AttrType::GJSYP)) + "%, stage +" +
        std::to_string(roster->AllAttrsCtrl.GetFinalAttrValue(cfg::Role::AttrType::CGSYP)) + "%");
    if (CommenButtomView* tabs = TabBar(); tabs && Press(tabs->Star.Get())) Say("taps the home tab");
    auto rankUp = ConfirmRankUpAtHome(arch);
    co_await rankUp;
}

// Hero growth along the session: the saved roster at start, each chapter-1 level's team values
// from the hero formula, and a one-key upgrade once the chapter run is back home.
void FollowHeroGrowth(Lumo::Architecture::IArchitecture* arch,
                      std::vector<Lumo::Event::UnregisterPtr>& registrations) {
    auto* roster = arch->GetModel<HeroModel>();
    auto* heroes = arch->GetSystem<HeroSystem>();
    auto* run = arch->GetModel<CombatPrepareModle>();
    if (!roster || !heroes || !run) {
        Say("the game has no hero roster");
        return;
    }
    Say("the roster (saved): " + RosterLine(*roster));
    auto ranChapter = std::make_shared<bool>(false);
    using namespace Game::Battle;
    registrations.push_back(arch->RegisterEvent<EnterBattleEvent>(
        Lumo::Action<const EnterBattleEvent&>([heroes, run, ranChapter](const EnterBattleEvent& e) {
            if (e.LevelType != LevelType::Normal || run->CurChapter != 1) return;
            *ranChapter = true;
            std::string line = "level " + std::to_string(run->CurLevel) + ": the team from the hero formula:";
            for (const Game::Runtime::CombatPrepareHero& place : run->GetTeamListNow()) {
                if (place.ID < 0) continue;
                const Hero* hero = heroes->GetHero(place.ID);
                line += " " + HeroName(heroes->GetHeroCfg(place.ID)) + " star " + std::to_string(place.Star) +
                        " Lv." + std::to_string(hero ? hero->Level : 0) + " Attack " +
                        std::to_string(heroes->GetPreUpgradeAttrValue(place.ID, cfg::Role::AttrType::Attack,
                                                                      place.Star)) +
                        " HP " +
                        std::to_string(
                            heroes->GetPreUpgradeAttrValue(place.ID, cfg::Role::AttrType::HP, place.Star)) +
                        " Def " +
                        std::to_string(
                            heroes->GetPreUpgradeAttrValue(place.ID, cfg::Role::AttrType::Def, place.Star)) +
                        ";";
            }
            Say(line);
        })));
    registrations.push_back(arch->RegisterEvent<LeaveBattleEvent>(
        Lumo::Action<const LeaveBattleEvent&>([arch, ranChapter](const LeaveBattleEvent& e) {
            if (!e.IsReturnMain || !*ranChapter) return;
            *ranChapter = false;
            UpgradeHeroesAtHome(arch).Forget();
        })));
}

CommenButtomView* TabBar() {
    UIManager* ui = UIManager::Instance();
    const Lumo::UI::UIViewRegistry::Entry* entry = Lumo::UI::UIViewRegistry::FindByName("CommonView");
    Lumo::UI::UIView* v = ui && entry ? ui->GetSingletonView(entry->type) : nullptr;
    auto* c = v && v->IsInitialized ? ControllerOf<CommonViewController>(v) : nullptr;
    return c ? c->CommenButtom.Get() : nullptr;
}

// Martial studies, after the last step: the home screen's martial-studies button opens the frame on
// its study page; the player studies once at the current tier (a player without the cost is
// granted it once, as a reward would), collects the study list, and on the slot page opens the
// best package book, wears it on the selected career and raises it a level from its slot's popup.
// The log names each screen and the values the popup and the career's heroes show.
Engine::Task<> UseMartialStudies(Lumo::Architecture::IArchitecture* arch) {
    using namespace Game::Runtime;
    auto* books = arch ? arch->GetModel<ExcellentLearnModel>() : nullptr;
    const cfg::Tables* t = ConfigManager::Tables();
    if (!books || !t || !t->ExcellentLearnGain) co_return;
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (!home || !Press(home->JueXueBtn.Get())) {
        Say("cannot tap MainView's martial-studies button");
        co_return;
    }
    auto framing = WaitForScreen<ExcellentLearnBottomView>();
    ExcellentLearnBottomView* frame = co_await framing;
    auto studying = WaitForScreen<ExcellentLearnView>();
    ExcellentLearnView* page = co_await studying;
    auto* fc = ControllerOf<ExcellentLearnBottomViewController>(frame);
    auto* pc = ControllerOf<ExcellentLearnViewController>(page);
    if (!fc || !pc || !fc->ELBottomController) {
        Say("taps MainView's martial-studies button: ExcellentLearnBottomView did not open on its study "
            "page");
        co_return;
    }
    auto text = [](const Engine::Ref<Engine::Text>& label) {
        return label ? label->GetText() : std::string();
    };
    auto bookName = [](const JueXueItem& b) {
        const ItemCfg* item = ItemHelper::GetItemCfg(b.Id);
        return (item ? item->Name : std::to_string(b.Id)) + " Lv." + std::to_string(b.Level);
    };
    const int32_t tier = books->CurStudyHeroIndex;
    const cfg::ExcellentLearnGainCfg* gain =
        t->ExcellentLearnGain->GetOrDefault(static_cast<cfg::TypeQuality>(tier));
    Say("taps MainView's martial-studies button: ExcellentLearnBottomView opens ExcellentLearnView at tier " +
        std::to_string(tier) + " of " + std::to_string(page->Tiers().size()) + ", " + text(pc->SlotUseNum));
    if (gain && !ItemHelper::IsEnough(gain->ConsumRes.Id, gain->ConsumRes.Num)) {
        ItemHelper::AddItem(gain->ConsumRes.Id, gain->ConsumRes.Num);
        const ItemCfg* cost = ItemHelper::GetItemCfg(gain->ConsumRes.Id);
        Say("martial studies: granted " + std::to_string(gain->ConsumRes.Num) + " " +
            (cost ? cost->Name : std::to_string(gain->ConsumRes.Id)) + " for one study");
    }
    const size_t listed = books->GetGainBookList().size();
    Engine::SceneObject* tierObject = tier < static_cast<int32_t>(page->Tiers().size())
                                          ? page->Tiers()[static_cast<size_t>(tier)].Get()
                                          : nullptr;
    Engine::Transform* tierButton =
        tierObject ? tierObject->GetTransform()->Find("CommonItem/Views") : nullptr;
    Press(tierButton ? tierButton->GetSceneObject()->GetComponent<Engine::Button>() : nullptr);
    auto effect = WaitFrames(45);
    co_await effect;
    if (books->GetGainBookList().size() > listed)
        Say("ExcellentLearnView studies at tier " + std::to_string(tier) + ": drew " +
            bookName(books->GetGainBookList().front()) + "; now tier " +
            std::to_string(books->CurStudyHeroIndex) + ", " + text(pc->SlotUseNum));
    else
        Say("ExcellentLearnView studies at tier " + std::to_string(tier) + ": no book (" + LastToast() + ")");
    Press(pc->AllGetBtn.Get());
    Say("ExcellentLearnView collects all: " + text(pc->SlotUseNum) + ", the package holds " +
        std::to_string(books->GetPackage().size()));

    Press(fc->ELBottomController->JueXue.Get());
    auto slotting = WaitForScreen<ExcellentLearnEquipView>();
    ExcellentLearnEquipView* slots = co_await slotting;
    auto* sc = ControllerOf<ExcellentLearnEquipViewController>(slots);
    if (!sc || !sc->ELEquipGridAdapter) {
        Say("ExcellentLearnBottomView's JueXue tab: ExcellentLearnEquipView did not open");
        co_return;
    }
    const int32_t career = books->CurOnClickCareerId;
    // What the career's owned heroes get of an attribute from their worn books.
    auto heroesLine = [arch, books, career](cfg::Role::AttrType type) {
        std::string line;
        auto* roster = arch->GetModel<HeroModel>();
        for (const Hero* hero : roster ? roster->GetAllAlreadyHaveHeros() : std::vector<Hero*>{}) {
            if (!hero->Cfg || !std::count(hero->Cfg->Careers.begin(), hero->Cfg->Careers.end(), career))
                continue;
            const AllAttrsCtrl* set = books->GetHeroAllAttrsCtrl(hero->Cfg->ID);
            line += (line.empty() ? "" : ", ") + HeroName(hero->Cfg) + " " +
                    std::string(cfg::EnumName(type)) + " " +
                    std::to_string(set ? set->GetFinalAttrValue(type) : 0);
        }
        return line.empty() ? std::string("no owned hero of the career") : line;
    };
    Say("ExcellentLearnEquipView shows career " + text(sc->CareerNameText) + " wearing " +
        std::to_string(books->GetEquipSlots(career).size()) + " books, " + text(sc->SlotUseNum));
    auto* cell =
        dynamic_cast<ElEquipGridItemViewsHolder*>(sc->ELEquipGridAdapter->GetItemViewsHolderIfVisible(0));
    if (!cell || !Press(cell->OpenTipsBtn)) {
        Say("ExcellentLearnEquipView: the package holds no book to wear");
        Press(fc->BackCloseBtn.Get());
        co_return;
    }
    auto tipping = WaitForScreen<JueXueTipsView>();
    JueXueTipsView* tips = co_await tipping;
    auto* tc = ControllerOf<JueXueTipsViewController>(tips);
    if (!tc) co_return;
    const cfg::ExcellentLearnCfg* row =
        ExcellentLearnModel::GetExcellentLearnCfg(books->GetPackage().front().Id);
    const cfg::Role::AttrType type = row ? row->BaseAttr.Type : cfg::Role::AttrType::AttackP;
    Say("JueXueTipsView shows " + text(tc->JueXueName) + ", " + text(tc->JueXueType) + ", " +
        text(tc->AttrPreDes) + "; " + heroesLine(type) + "; taps " + text(tc->OtherBtnText));
    Press(tc->OtherBtn.Get());
    auto worn = WaitFrames(10);
    co_await worn;
    Say("ExcellentLearnEquipView: career " + text(sc->CareerNameText) + " wears " +
        std::to_string(books->GetEquipSlots(career).size()) + " books; " + heroesLine(type));
    if (slots->Slots().empty() || !slots->Slots().front() ||
        !Press(slots->Slots().front()->GetComponent<Engine::Button>())) {
        Press(fc->BackCloseBtn.Get());
        co_return;
    }
    auto again = WaitForScreen<JueXueTipsView>();
    tips = co_await again;
    tc = ControllerOf<JueXueTipsViewController>(tips);
    if (tc && !books->GetEquipSlots(career).empty()) {
        const JueXueItem wornBook = books->GetEquipSlots(career).front();
        const cfg::item::Simple* price =
            ExcellentLearnSystem::GetConsumSimple(wornBook.Id, wornBook.Level, true);
        if (price && !ItemHelper::IsEnough(price->Id, price->Num)) {
            ItemHelper::AddItem(price->Id, price->Num);
            const ItemCfg* paid = ItemHelper::GetItemCfg(price->Id);
            Say("martial studies: granted " + std::to_string(price->Num) + " " +
                (paid ? paid->Name : std::to_string(price->Id)) + " for the next level");
            ViewKit::Send(RefreshTipsEvent{});
        }
        Say("JueXueTipsView on the slot: " + text(tc->JueXueLevel) + ", " + text(tc->AttrPreDes) + " -> " +
            text(tc->AttrAftDes) + ", costs " + text(tc->ConsumNumText) + "; taps " +
            TextOfChild(tips, "Bg/Bottom/UpLevel/CanupLevel/Text"));
        Press(tc->UpGradeBtn.Get());
        auto levelled = WaitFrames(5);
        co_await levelled;
        Say("JueXueTipsView: " + text(tc->JueXueLevel) + ", " + text(tc->AttrPreDes) + "; " +
            heroesLine(type));
        if (tips) tips->Close();
    }
    auto settle = WaitFrames(5);
    co_await settle;
    Press(fc->BackCloseBtn.Get());
    auto closing = WaitFrames(5);
    co_await closing;
    Say("ExcellentLearnBottomView closes; back on MainView");
}

std::string ArtifactName(int32_t id) {
    const ItemCfg* item = ItemHelper::GetItemCfg(id);
    return (item ? item->Name : std::string("?")) + " (" + std::to_string(id) + ")";
}

std::string ArtifactLine(const Artifact& a) {
    return ArtifactName(a.Id) + " +" + std::to_string(a.Level) + ", " + std::to_string(a.Star) + " star";
}

// After the chapter-1 run: the home screen's artifact button opens the artifact screen; the first
// owned artifact's cell opens its tips, whose dress button puts it in the first free slot; the
// slot opens its tips again, whose intensify button opens the intensify screen, whose button
// raises it a level; back to the home screen. The run's battles then read the artifact's skill.
Engine::Task<> UseArtifactScreens(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::MainView;
    using Game::Runtime::MainViewController;
    auto* artifacts = arch->GetModel<ArtifactModel>();
    auto* system = arch->GetSystem<ArtifactSystem>();
    auto* prepare = arch->GetSystem<CombatPrepareSystem>();
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (!artifacts || !system || !prepare) co_return;
    if (!home || !Press(home->ArtifactBtn.Get())) {
        Say("cannot tap MainView's artifact button");
        co_return;
    }
    auto opening = WaitForScreen<ArtifactView>();
    ArtifactView* screen = co_await opening;
    auto* c = screen ? ControllerOf<ArtifactViewController>(screen) : nullptr;
    if (!c || !c->ArtifactGrid) {
        Say("taps MainView's artifact button: ArtifactView did not open");
        co_return;
    }
    auto text = [](const Engine::Ref<Engine::Text>& t) { return t ? t->GetText() : std::string(); };
    const std::vector<Artifact> owned = artifacts->GetAlreadyHaveArtifactList();
    Say("taps MainView's artifact button: ArtifactView shows " + text(c->DressedArtifactNum) + ", " +
        std::to_string(c->ArtifactGrid->Data.size()) + " artifacts in the grid (" +
        std::to_string(owned.size()) + " owned), totals " + text(c->AttackValue) + " " + text(c->HpValue) +
        ", debris " + text(c->ResNum));
    if (owned.empty()) {
        Say(artifacts->GetDressedArtifactMap().empty() ? "ArtifactView: owns no artifact to dress"
                                                       : "ArtifactView: the artifacts are dressed already");
        Press(c->BackBtn.Get());
        co_return;
    }
    const int32_t id = owned.front().Id;
    auto* cell = dynamic_cast<Game::Runtime::ArtifactItemViewsHolder*>(
        c->ArtifactGrid->GetItemViewsHolderIfVisible(0));
    if (!cell || !Press(cell->ShowTipsBtn)) co_return;
    auto tipsOpening = WaitForScreen<ArtifactTipsView>();
    ArtifactTipsView* tips = co_await tipsOpening;
    auto* tc = tips ? ControllerOf<ArtifactTipsViewController>(tips) : nullptr;
    if (!tc) co_return;
    Say("ArtifactTipsView shows " + text(tc->Name) + ": " + text(tc->IntensifyLevel) + ", " +
        text(tc->BaseAttrDesc) + "; taps " + text(tc->DressOrTakeOffBtnDesc));
    Press(tc->DressOrTakeOffBtn.Get());
    for (int frame = 0; frame < 5; ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    std::string skills;
    if (std::optional<std::vector<int32_t>> list = prepare->GetDressedArtifactSkills())
        for (int32_t skill : *list)
            skills += (skills.empty() ? "" : ", ") + std::to_string(skill);
    Say("ArtifactView: " + ArtifactName(id) +
        (artifacts->ArtifactIsDressed(id) ? " dressed" : " not dressed") + ", " +
        text(c->DressedArtifactNum) + "; the run's battles get the artifact skills [" + skills + "]");

    Engine::Transform* slots = c->SlotsContent.Get();
    Game::Runtime::ArtifactSlot* slot = nullptr;
    for (int i = 0; slots && i < slots->ChildCount() && !slot; ++i)
        if (auto* s = slots->GetChild(i)->GetSceneObject()->GetComponent<Game::Runtime::ArtifactSlot>();
            s && s->ArtifactId() == id)
            slot = s;
    if (!slot || !Press(slot->ShowTipsBtn.Get())) co_return;
    auto againOpening = WaitForScreen<ArtifactTipsView>();
    tips = co_await againOpening;
    tc = tips ? ControllerOf<ArtifactTipsViewController>(tips) : nullptr;
    if (!tc || !Press(tc->IntensifyBtn.Get())) {
        Say("ArtifactTipsView: the intensify button cannot be pressed");
        co_return;
    }
    auto intensifyOpening = WaitForScreen<ArtifactIntensifyView>();
    ArtifactIntensifyView* intensify = co_await intensifyOpening;
    auto* ic = intensify ? ControllerOf<ArtifactIntensifyViewController>(intensify) : nullptr;
    if (!ic) co_return;
    std::string costs;
    if (Engine::Transform* group = ic->ResGroup.Get())
        for (int i = 0; i < group->ChildCount(); ++i)
            if (group->GetChild(i)->GetSceneObject()->ActiveSelf())
                if (auto* t = group->GetChild(i)->Find("ResNumBg/Num"))
                    if (auto* label = t->GetSceneObject()->GetComponent<Engine::Text>())
                        costs += (costs.empty() ? "" : ", ") + label->GetText();
    const Artifact* before = artifacts->GetArtifactInDressedOrAlreadyHave(id);
    const std::string was = before ? ArtifactLine(*before) : "?";
    Say("ArtifactIntensifyView shows " + text(ic->Level) + ", " + text(ic->PreAttr) + " -> " +
        text(ic->AfterAttr) + ", costs " + costs + "; taps " + text(ic->IntensifyBtnDesc));
    Press(ic->IntensifyBtn.Get());
    const Artifact* after = artifacts->GetArtifactInDressedOrAlreadyHave(id);
    Say("ArtifactIntensifyView: " + was + " -> " + (after ? ArtifactLine(*after) : "?") + "; now " +
        text(ic->Level) + ", " + text(ic->PreAttr) + "; ArtifactView totals " + text(c->AttackValue) + " " +
        text(c->HpValue));
    Press(ic->BackBtn.Get());
    Press(c->BackBtn.Get());
    Say("back on MainView");
}

// Manuals: on the equipment screen after the run that won a manual, the player presses its manual
// button, puts the shown manual in use with the manual screen's use button and goes back; the next
// battle logs the team's values with the manuals' "Cheats" share, and the rank's progress.
Engine::Task<> PutManualInUse(Lumo::Architecture::IArchitecture* arch, Engine::Button* manualButton) {
    auto* manuals = arch->GetModel<CheatsModel>();
    if (!manuals || manuals->GetCheatsUse() || manuals->GetHaveCheatsDic().empty()) co_return;
    if (!Press(manualButton)) {
        Say("EquipView's manual button cannot be pressed; the won manual stays unused");
        co_return;
    }
    auto opening = WaitForScreen<CheatsView>();
    CheatsView* view = co_await opening;
    auto* c = ControllerOf<CheatsViewController>(view);
    const std::shared_ptr<CheatsAtr> shown = manuals->GetShowPresentAttr();
    if (!c || !shown) {
        Say("the manual screen (CheatsView) did not open");
        co_return;
    }
    const ItemCfg* item = ItemHelper::GetItemCfg(shown->Id);
    const bool tapped = Press(c->UseBtn.Get());
    Say("EquipView's manual button opens CheatsView on manual " +
        (item ? item->Name : std::to_string(shown->Id)) + " (" + std::to_string(shown->Id) + ", level " +
        std::to_string(shown->Level) + ", books " + std::to_string(shown->BookNum) + "); " +
        (tapped ? "taps its use button: " : "no use button: ") +
        (manuals->IsInUse(shown->Id) ? "in use" : "refused"));
    auto settle = WaitFrames(10);
    co_await settle;
    if (Press(c->BackBtn.Get())) Say("CheatsView closes; EquipView is back");
    auto back = WaitFrames(10);
    co_await back;
}

void UseWonManual(Lumo::Architecture::IArchitecture* arch,
                  std::vector<Lumo::Event::UnregisterPtr>& registrations) {
    auto* manuals = arch->GetModel<CheatsModel>();
    auto* rank = arch->GetSystem<UpGradeSystem>();
    auto* roster = arch->GetModel<HeroModel>();
    auto* heroes = arch->GetSystem<HeroSystem>();
    auto* run = arch->GetModel<CombatPrepareModle>();
    if (!manuals || !rank || !roster || !heroes || !run) return;
    using namespace Game::Battle;
    auto logged = std::make_shared<bool>(false);
    registrations.push_back(arch->RegisterEvent<EnterBattleEvent>(
        Lumo::Action<const EnterBattleEvent&>([=](const EnterBattleEvent& e) {
            if (e.LevelType == LevelType::Custom || *logged || !manuals->GetCheatsUse()) return;
            *logged = true;
            auto share = [&](cfg::Role::AttrType type) {
                const AttrCtrl* ctrl = roster->AllAttrsCtrl.GetAttrCtrl(type);
                return std::to_string(ctrl ? ctrl->GetValue("Cheats") : 0);
            };
            std::string line =
                "the manuals' share \"Cheats\" with manual " + std::to_string(manuals->GetCheatsUse()->Id) +
                " in use: AttackP +" + share(cfg::Role::AttrType::AttackP) + "%, HPP +" +
                share(cfg::Role::AttrType::HPP) + "%, DefP +" + share(cfg::Role::AttrType::DefP) + "%";
            if (e.LevelType == LevelType::Normal) {
                line += "; level " + std::to_string(run->CurLevel) + "'s team:";
                for (const Game::Runtime::CombatPrepareHero& place : run->GetTeamListNow()) {
                    if (place.ID < 0) continue;
                    auto value = [&](cfg::Role::AttrType type) {
                        return std::to_string(heroes->GetPreUpgradeAttrValue(place.ID, type, place.Star));
                    };
                    line += " " + HeroName(heroes->GetHeroCfg(place.ID)) + " Attack " +
                            value(cfg::Role::AttrType::Attack) + " HP " + value(cfg::Role::AttrType::HP) +
                            " Def " + value(cfg::Role::AttrType::Def) + ";";
                }
            }
            Say(line);
            const cfg::UpGrade::UpGradeCfg* cur = rank->CurRank();
            const cfg::UpGrade::UpGradeCfg* next = rank->NextRank();
            std::string progress = "cultivation rank " + std::to_string(cur ? cur->Level : 0) + " " +
                                   (cur ? cur->Name : std::string());
            if (!next) {
                progress += ", the last rank";
            } else {
                progress += "; next " + std::to_string(next->Level) + " " + next->Name + ":";
                for (const auto& condition : next->UpGradeConType) {
                    const auto [text, met] = rank->CheackUpGradeConditionInfo(condition.get());
                    progress += " " + text + (met ? " met;" : " not met;");
                }
                progress += rank->IsCanUpGrade() ? " reachable" : " not reachable yet";
            }
            Say(progress);
        })));
}

// After the chapter-1 run: the equipment tab. On EquipView the player taps each slot's best bag
// piece to its popup (EquipTipsView) and wears it, one-key intensifies the weapon from its slot,
// and quick-decomposes the N pieces left (RapidDecompositionView); the change popups and totals
// are read off the screen, and the next level's team shows the "Equip" share of the heroes' set.
std::string EquipShare(Lumo::Architecture::IArchitecture& arch) {
    auto* roster = arch.GetModel<HeroModel>();
    if (!roster) return "no hero roster";
    std::string line;
    using cfg::Role::AttrType;
    const std::pair<AttrType, const char*> types[] = {
        {AttrType::Attack, "Attack"},    {AttrType::HP, "HP"},       {AttrType::Def, "Def"},
        {AttrType::AttackP, "AttackP%"}, {AttrType::HPP, "HPP%"},    {AttrType::DefP, "DefP%"},
        {AttrType::CGSYP, "CGSYP%"},     {AttrType::GJSYP, "GJSYP%"}};
    for (const auto& [type, name] : types) {
        const AttrCtrl* ctrl = roster->AllAttrsCtrl.GetAttrCtrl(type);
        const int64_t v = ctrl ? ctrl->GetValue("Equip") : 0;
        // Flat values are kept in hundredths.
        line += std::string(line.empty() ? "" : ", ") + name + " " +
                (type <= AttrType::Def ? std::to_string(v / 100) + "." + std::to_string(v % 100 / 10)
                                       : std::to_string(v));
    }
    return line;
}

std::string PieceLine(const Equip& e) {
    const ItemCfg* item = ItemHelper::GetItemCfg(e.Id);
    return (item ? item->Name : std::to_string(e.Id)) + " #" + std::to_string(e.OnlyId) + " (quality " +
           std::to_string(e.Quality) + ", Lv." + std::to_string(e.Level) + ")";
}

Engine::Task<> SettleFrames(int frames) {
    for (int i = 0; i < frames && !Engine::Application::IsQuitting(); ++i) {
        auto next = Engine::NextFrame();
        co_await next;
    }
}

Engine::Task<bool> WaitForOpen(std::function<bool()> open, int frames = 90) {
    for (int frame = 0; frame < frames && !Engine::Application::IsQuitting(); ++frame) {
        if (open()) {
            // Shown once its first frames have run.
            auto shown = SettleFrames(2);
            co_await shown;
            co_return true;
        }
        auto next = Engine::NextFrame();
        co_await next;
    }
    co_return open();
}

std::string EquipTotals(EquipView* screen) {
    auto* c = ControllerOf<EquipViewController>(screen);
    auto text = [](const Engine::Ref<Engine::Text>& t) { return t ? t->GetText() : std::string("?"); };
    return c ? "Attack " + text(c->Attack) + ", Def " + text(c->Def) + ", Hp " + text(c->Hp) : "?";
}

std::string EquipChangePopups(EquipView* screen) {
    auto* c = ControllerOf<EquipViewController>(screen);
    auto text = [](const Engine::Ref<Engine::Text>& t) { return t ? t->GetText() : std::string("?"); };
    return c ? "Attack " + text(c->ChangeAttackValue) + ", Def " + text(c->ChangeDefValue) + ", Hp " +
                   text(c->ChangeHpValue)
             : "?";
}

// The piece's popup from the equipment screen: its bag cell when one is on screen, else the
// popup the cell would open.
Engine::Task<EquipTipsView*> OpenPieceTips(EquipView* screen, const EquipPtr& piece) {
    auto* c = ControllerOf<EquipViewController>(screen);
    bool tapped = false;
    if (c && c->GridAdapter)
        if (Engine::Transform* content =
                c->GridAdapter->GetSceneObject()->GetTransform()->Find("Viewport/Content"))
            for (int i = 0; i < content->ChildCount() && !tapped; ++i) {
                Engine::SceneObject* cell = content->GetChild(i)->GetSceneObject();
                auto* holder = cell->GetComponent<EquipGridItemViewsHolder>();
                if (cell->ActiveSelf() && holder && holder->Model == piece) {
                    Engine::Transform* views = cell->GetTransform()->Find("Views");
                    tapped = views && Press(views->GetSceneObject()->GetComponent<Engine::Button>());
                }
            }
    if (!tapped) screen->OpenEquipTips(piece);
    auto open = WaitForOpen([] { return Open<EquipTipsView>() != nullptr; });
    co_await open;
    co_return Open<EquipTipsView>();
}

Engine::Task<> EquipmentTab(Lumo::Architecture::IArchitecture& arch,
                            std::vector<Lumo::Event::UnregisterPtr>& registrations) {
    auto* model = arch.GetModel<EquipModel>();
    auto* system = arch.GetSystem<EquipSystem>();
    if (!model || !system) co_return;
    CommenButtomView* bar = TabBar();
    const bool tapped = bar && Press(bar->Equip.Get());
    auto opening = WaitForOpen([] { return Open<EquipView>() != nullptr; });
    co_await opening;
    EquipView* screen = Open<EquipView>();
    auto* c = ControllerOf<EquipViewController>(screen);
    Say(std::string(tapped ? "taps" : "cannot tap") + " the tab bar's equipment tab: EquipView " +
        (c ? "shows " + (c->SlotUseNum ? c->SlotUseNum->GetText() : std::string()) + "; totals " +
                 EquipTotals(screen)
           : std::string("did not open")));
    if (!c) co_return;
    for (int32_t slot = 1; slot <= 6; ++slot) {
        EquipPtr best = model->GetEquipFromSlot(slot);
        auto value = [system](const EquipPtr& e) {
            const EquipSystem::AttrMap v = system->GetEquipAttrValue(*e);
            auto it = v.find(static_cast<cfg::Role::AttrType>(e->MainAttr.Type));
            return it == v.end() ? int64_t{0} : it->second;
        };
        EquipPtr pick;
        for (const EquipPtr& e : model->GetPackage())
            if (e->EquipType == slot && (!pick || value(e) > value(pick))) pick = e;
        if (!pick || (best && value(best) >= value(pick))) continue;
        auto tips = OpenPieceTips(screen, pick);
        EquipTipsView* popup = co_await tips;
        auto* t = ControllerOf<EquipTipsViewController>(popup);
        if (!t || !Press(t->DressBtn.Get())) {
            Say("EquipTipsView did not offer " + PieceLine(*pick));
            continue;
        }
        auto settle = SettleFrames(2);
        co_await settle;
        Say("EquipTipsView: wears " + PieceLine(*pick) + "; EquipView's change popups " +
            EquipChangePopups(screen) + "; totals " + EquipTotals(screen));
    }
    if (EquipPtr weapon = model->GetEquipFromSlot(static_cast<int32_t>(cfg::Items::EquipType::Weapon))) {
        const int32_t before = weapon->Level;
        Engine::Transform* views =
            c->EquipSlotGroup ? c->EquipSlotGroup->GetChild(0)->Find("EquipItem/Views") : nullptr;
        if (views) Press(views->GetSceneObject()->GetComponent<Engine::Button>());
        auto open = WaitForOpen([] { return Open<EquipTipsView>() != nullptr; });
        co_await open;
        auto* t = ControllerOf<EquipTipsViewController>(Open<EquipTipsView>());
        const bool pressed = t && Press(t->OneKeyIntersifyBtn.Get());
        auto settle = SettleFrames(2);
        co_await settle;
        const Item* silver = ItemHelper::GetItemByFlag(ItemFlag::Silver);
        Say(std::string("EquipTipsView: ") + (pressed ? "one-key intensifies" : "cannot one-key intensify") +
            " the weapon: Lv." + std::to_string(before) + " to Lv." + std::to_string(weapon->Level) +
            ", silver left " + std::to_string(silver ? silver->LeftNum : 0) + "; EquipView's change popups " +
            EquipChangePopups(screen) + "; totals " + EquipTotals(screen));
        if (EquipTipsView* popup = Open<EquipTipsView>()) popup->Close();
    }
    const int32_t bagBefore = model->PackageUseVolum();
    int32_t nPieces = 0;
    for (const EquipPtr& e : model->GetPackage())
        nPieces += e->Quality == static_cast<int32_t>(cfg::TypeQuality::N) && !e->IsLock ? 1 : 0;
    if (Press(c->RapidDecompositionBtn.Get())) {
        auto open = WaitForOpen([] { return Open<RapidDecompositionView>() != nullptr; });
        co_await open;
        auto* d = ControllerOf<RapidDecompositionViewController>(Open<RapidDecompositionView>());
        Engine::Transform* firstRow = d && d->QualityGroup && d->QualityGroup->ChildCount() > 0
                                          ? d->QualityGroup->GetChild(0)
                                          : nullptr;
        if (firstRow && !system->GetCheckStatusByQuality(0))
            if (Engine::Transform* frame = firstRow->Find("Frame"))
                Press(frame->GetSceneObject()->GetComponent<Engine::Button>());
        const bool pressed = d && Press(d->RapidDecompositionBtn.Get());
        auto settle = SettleFrames(3);
        co_await settle;
        const Item* iron = ItemHelper::GetItemByFlag(ItemFlag::Iron);
        Say(std::string("RapidDecompositionView: ticks N and ") +
            (pressed ? "decomposes" : "cannot decompose") + " the " + std::to_string(nPieces) +
            " N pieces: the bag goes from " + std::to_string(bagBefore) + " to " +
            std::to_string(model->PackageUseVolum()) + ", iron " + std::to_string(iron ? iron->LeftNum : 0) +
            "; the dialog " + (Open<RapidDecompositionView>() ? "stays open" : "closes") +
            "; EquipView shows " + (c->SlotUseNum ? c->SlotUseNum->GetText() : std::string()));
        if (auto* dialog = Open<RapidDecompositionView>()) dialog->Close();
        if (auto* rewards = Open<RewardItemView>()) rewards->Close();
    }
    auto manual = PutManualInUse(&arch, c->ReplaceOrUpgradeBtn.Get());
    co_await manual;
    Say("the heroes' set, share \"Equip\": " + EquipShare(arch) + "; leaves EquipView");
    screen->Close();
    auto told = std::make_shared<bool>(false);
    Lumo::Architecture::IArchitecture* a = &arch;
    registrations.push_back(arch.RegisterEvent<Game::Battle::EnterBattleEvent>(
        Lumo::Action<const Game::Battle::EnterBattleEvent&>([a, told](const Game::Battle::EnterBattleEvent&) {
            if (*told) return;
            *told = true;
            Say("next level: the team's share \"Equip\": " + EquipShare(*a));
        })));
}
// The home screen's start button, as a player presses it; false without the home screen.
bool PressHomeStart() {
    auto* c = ControllerOf<Game::Runtime::MainViewController>(Open<Game::Runtime::MainView>());
    if (!c || !Press(c->StartBtn.Get())) return false;
    Say("presses MainView's start button");
    return true;
}

Engine::Task<> WaitFrames(int frames) {
    for (int i = 0; i < frames && !Engine::Application::IsQuitting(); ++i) {
        auto next = Engine::NextFrame();
        co_await next;
    }
}

// The chapter panel as a returning player tries it: the arrows, the pass rewards of both modes
// and the elite switch. Each screen it opens is closed again.
Engine::Task<> TourHome() {
    using Game::Runtime::MainView;
    using Game::Runtime::MainViewController;
    auto chapter = [] {
        auto* c = ControllerOf<MainViewController>(Open<MainView>());
        return c && c->CurrentChapter ? c->CurrentChapter->GetText() : std::string("?");
    };
    auto press = [](Engine::Ref<Engine::Button> MainViewController::*button, const char* what) {
        auto* c = ControllerOf<MainViewController>(Open<MainView>());
        if (!c || !Press((c->*button).Get())) return false;
        Say(std::string("presses MainView's ") + what);
        return true;
    };
    if (!Open<MainView>()) co_return;
    Say("home shows " + chapter());
    if (press(&MainViewController::LeftBtn, "left arrow")) Say("home shows " + chapter());
    if (press(&MainViewController::RightBtn, "right arrow")) Say("home shows " + chapter());
    if (press(&MainViewController::PassRewardBoxBtn, "pass-reward box")) {
        auto wait = WaitFrames(30);
        co_await wait;
        if (UIManager* ui = UIManager::Instance()) ui->CloseView<Game::Runtime::ChapterPassGainView>();
    }
    if (press(&MainViewController::EliteChapterBtn, "elite switch")) {
        auto wait = WaitFrames(5);
        co_await wait;
        Say("home shows " + chapter());
        if (press(&MainViewController::ElitePassRewardBoxBtn, "elite pass-reward box")) {
            auto more = WaitFrames(30);
            co_await more;
            if (UIManager* ui = UIManager::Instance())
                ui->CloseView<Game::Runtime::EliteChapterPassGainView>();
        }
        press(&MainViewController::NormalChapterBtn, "normal switch");
    }
    auto settle = WaitFrames(30);
    co_await settle;
}

// A gift pack that triggers (a passed chapter, a boss difficulty, a first artifact upgrade) shows
// its popup over whatever screen is up: the player reads it and closes it unbought, all session.
Engine::Task<> CloseGiftPopupsAsTheyShow() {
    using Game::Runtime::GiftTriggerView;
    using Game::Runtime::GiftTriggerViewController;
    while (!Engine::Application::IsQuitting()) {
        auto next = Engine::NextFrame();
        co_await next;
        GiftTriggerView* popup = Open<GiftTriggerView>();
        if (!popup || !popup->ViewObject || !popup->ViewObject->ActiveInHierarchy()) continue;
        auto shown = SettleFrames(2);
        co_await shown;
        popup = Open<GiftTriggerView>();
        auto* c = ControllerOf<GiftTriggerViewController>(popup);
        if (!c) continue;
        Say("the gift pack popup (GiftTriggerView) shows \"" + TextOfChild(popup, "Root/Card/TitleText") +
            "\" for " + TextOfChild(popup, "Root/Card/ButtonBuy/BtnText") + ", " +
            TextOfChild(popup, "Root/Card/GoodValue/GoodValueText") + ", on offer for " +
            TextOfChild(popup, "Root/Card/TimeRoot/TimeLengQue"));
        if (Press(c->ButtonClose.Get())) Say("closes GiftTriggerView without buying");
        auto closed = SettleFrames(10);
        co_await closed;
    }
}

// Back home after the chapter-1 run, once a whole minute of idle time has accrued: the idle box
// pays the idle earnings in their popup, taken with its receive button.
Engine::Task<> IdleBoxAtHome(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::GuajiGainView;
    using Game::Runtime::GuajiGainViewController;
    using Game::Runtime::MainViewController;
    auto shown = [](Lumo::UI::UIView* v) { return v && v->ViewObject && v->ViewObject->ActiveInHierarchy(); };
    auto gifts = SettleFrames(30); // the chapter gift's popup comes and goes first
    co_await gifts;
    auto* idle = arch ? arch->GetModel<Game::Runtime::MainViewModel>() : nullptr;
    if (idle && idle->GuaJiSpan().TotalMinutes() < 1.0) {
        Say("waits at home for a whole minute of idle time");
        auto minute = WaitForOpen([idle] { return idle->GuaJiSpan().TotalMinutes() >= 1.0; }, 60 * 70);
        co_await minute;
    }
    auto* home = ControllerOf<MainViewController>(Open<Game::Runtime::MainView>());
    if (!home || !Press(home->Box.Get())) {
        Say("MainView's idle box cannot be pressed");
        co_return;
    }
    Say("presses MainView's idle box");
    auto gainOpen = WaitForOpen([shown] { return shown(Open<GuajiGainView>()); }, 120);
    if (!co_await gainOpen) {
        Say("the idle earnings popup (GuajiGainView) did not open");
        co_return;
    }
    auto* gain = Open<GuajiGainView>();
    auto* gc = ControllerOf<GuajiGainViewController>(gain);
    Say("the idle earnings popup (GuajiGainView) shows " +
        (gc && gc->CurGuaJiTimeSpan ? gc->CurGuaJiTimeSpan->GetText() : "?") + ", " +
        (gc && gc->VipAboutGuaJi ? gc->VipAboutGuaJi->GetText() : "?"));
    if (!gc || !Press(gc->Receive.Get())) co_return;
    Say("takes the earnings with GuajiGainView's receive button");
    auto rewards = WaitForOpen([shown] { return shown(Open<CommonFinalAchiveRewardView>()); }, 60);
    if (co_await rewards)
        Press(ControllerOf<CommonFinalAchiveRewardViewController>(Open<CommonFinalAchiveRewardView>())
                  ->OKBtn.Get());
    auto settle = SettleFrames(30);
    co_await settle;
}

// Back home after the chapter-1 run: the task button opens the task screen; on each tab every row
// that can be claimed is claimed and its rewards popup tapped away; the back button closes it.
Engine::Task<> ClaimTasksAtHome() {
    using Game::Runtime::MainView;
    using Game::Runtime::MainViewController;
    using Game::Runtime::TaskItem;
    using Game::Runtime::TaskView;
    using Game::Runtime::TaskViewController;
    for (int frame = 0; frame < 60 && !Open<MainView>(); ++frame) {
        auto next = WaitFrames(1);
        co_await next;
    }
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (!home || !Press(home->Task.Get())) {
        Say(std::string("the task screen cannot be opened: ") +
            (home ? "MainView's task button is not pressable" : "MainView is not open"));
        co_return;
    }
    Say("presses MainView's task button");
    for (int frame = 0; frame < 60 && !Open<TaskView>(); ++frame) {
        auto next = WaitFrames(1);
        co_await next;
    }
    auto* c = ControllerOf<TaskViewController>(Open<TaskView>());
    if (!c) {
        Say("the task screen (TaskView) did not open");
        co_return;
    }
    const char* tabs[] = {"daily", "main-line"};
    const std::vector<Engine::Toggle*> toggles = c->Toggles();
    for (size_t tab = 0; tab < toggles.size() && tab < 2; ++tab) {
        toggles[tab]->SetIsOn(true);
        auto settle = WaitFrames(5);
        co_await settle;
        int claimed = 0;
        // One claim at a time: the list redraws in a new order after each.
        for (int round = 0; round < 20; ++round) {
            c = ControllerOf<TaskViewController>(Open<TaskView>());
            Game::Runtime::TaskListAdapter* list = c ? c->TaskListAdapter.Get() : nullptr;
            TaskItem* row = nullptr;
            for (Engine::ItemViewsHolder* h :
                 list ? list->VisibleItems() : std::vector<Engine::ItemViewsHolder*>{})
                if (auto* item = static_cast<Game::Runtime::ShowViewsHolder<TaskItem>*>(h)->Shown;
                    item && item->Model && item->ReceiveRewardBtn && item->ReceiveRewardBtn->Interactable() &&
                    item->ReceiveRewardBtn->GetSceneObject()->ActiveInHierarchy()) {
                    row = item;
                    break;
                }
            if (!row) break;
            Say(std::string("TaskView: claims the ") + tabs[tab] + " task \"" +
                (row->Des ? row->Des->GetText() : std::string()) + "\" (" +
                (row->TargetValue ? row->TargetValue->GetText() : std::string()) + ")");
            Press(row->ReceiveRewardBtn.Get());
            ++claimed;
            for (int frame = 0; frame < 30 && !Open<RewardItemView>(); ++frame) {
                auto next = WaitFrames(1);
                co_await next;
            }
            if (auto* popup = Open<RewardItemView>()) {
                auto shown = WaitFrames(10);
                co_await shown;
                Say("taps the rewards popup (RewardItemView) away");
                popup->OnClickMaskArea();
                auto gone = WaitFrames(5);
                co_await gone;
            }
        }
        if (claimed == 0) Say(std::string("TaskView: no ") + tabs[tab] + " task to claim");
    }
    c = ControllerOf<TaskViewController>(Open<TaskView>());
    if (c && Press(c->BackBtn.Get())) Say("TaskView: back to MainView");
    auto back = WaitFrames(10);
    co_await back;
}

// The first visit of the profile and the settings from the home screen after a chapter run: the
// personalisation hub shows the profile, and the settings dialog redeems the demo code. Once.
Engine::Task<> VisitProfileAndSettings(Lumo::Architecture::IArchitecture* arch) {
    static bool visited = false;
    if (visited) co_return;
    visited = true;
    using Game::Runtime::MainView;
    using Game::Runtime::MainViewController;
    namespace Player = Game::Runtime::GameLogic::Player;
    if (auto* profile = arch ? arch->GetModel<Player::PlayerModel>() : nullptr)
        Say("the profile: name " + profile->UserName + ", skin " + std::to_string(profile->SkinId) + " at " +
            std::to_string(profile->Exp()) + " experience");
    if (!Open<MainView>()) {
        CommenButtomView* bar = TabBar();
        if (bar && Press(bar->Star.Get())) Say("taps the tab bar's home tab");
    }
    for (int i = 0; i < 300 && !Open<MainView>() && !Engine::Application::IsQuitting(); ++i) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (!home || !Press(home->IndividuationBtn.Get())) {
        Say(home ? "MainView's personalisation button does not react" : "the home screen is not open");
        co_return;
    }
    Say("presses MainView's personalisation button");
    auto shown = WaitFrames(20);
    co_await shown;
    if (auto* hub = ControllerOf<Player::IndividuationViewController>(Open<Player::IndividuationView>())) {
        Say("IndividuationView shows " + (hub->Name ? hub->Name->GetText() : std::string("?")));
        Press(hub->CloseBtn.Get());
    }
    auto closed = WaitFrames(20);
    co_await closed;
    home = ControllerOf<MainViewController>(Open<MainView>());
    if (!home || !Press(home->settingBtn.Get())) {
        Say("MainView's settings button does not react");
        co_return;
    }
    Say("presses MainView's settings button");
    auto answered = WaitFrames(60);
    co_await answered;
    using Game::Runtime::View::UITempSettingView;
    using Game::Runtime::View::UITempSettingViewController;
    auto* dialog = ControllerOf<UITempSettingViewController>(Open<UITempSettingView>());
    if (!dialog) co_return;
    Say("UITempSettingView shows " + (dialog->txtID ? dialog->txtID->GetText() : std::string("?")));
    const bool redeemRow = dialog->inputField && dialog->btnRedeemUse &&
                           dialog->btnRedeemUse->GetSceneObject()->ActiveInHierarchy();
    if (!redeemRow) {
        Say("UITempSettingView has no redeem row");
    } else {
        dialog->inputField->SetText(" WELCOME2024 ");
        Say("UITempSettingView redeems " + dialog->inputField->GetText());
        Press(dialog->btnRedeemUse.Get());
        auto redeemed = WaitFrames(120);
        co_await redeemed;
        if (UIManager* ui = UIManager::Instance()) ui->CloseView<Game::Runtime::RewardItemView>();
    }
    if ((dialog = ControllerOf<UITempSettingViewController>(Open<UITempSettingView>())))
        Press(dialog->btnClose.Get());
    auto settle = WaitFrames(20);
    co_await settle;
}

// The safe area's child at a slash path (where the tutorial's targets live).
Engine::Transform* ViewPath(const std::string& path) {
    UIManager* ui = UIManager::Instance();
    return ui && ui->SafeAreaRT ? ui->SafeAreaRT->Find(path) : nullptr;
}

// The tutorial's overlay shows a step: the player does what it asks, through the engine's pointer
// events: a dialog is tapped on, a press or highlight step is tapped where the hand points. True
// while a step is shown (nothing else is played meanwhile); between steps the overlay waits for a
// view or a condition and the player plays on.
bool FollowGuide() {
    static int settle = 0;
    static std::optional<Engine::Vector2> down; // a press to lift on the next frame
    constexpr int kPointer = 3;
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (down) {
        if (events) events->InjectPointerUp(kPointer, *down);
        down.reset();
        return true;
    }
    auto* overlay = Open<Lumo::Game::UI::UIGuideView>();
    const cfg::GuideStep* step = overlay ? overlay->CurrentStep() : nullptr;
    auto* c = overlay ? overlay->GuideController() : nullptr;
    if (!step || !c || !events) {
        settle = 0;
        return false;
    }
    if (++settle < 20) return true;
    Engine::RectTransform* target = nullptr;
    std::string what;
    switch (step->Type) {
    case 0:
        target = dynamic_cast<Engine::RectTransform*>(c->btnDialog->GetTransform());
        what = "the dialog \"" + step->Dialog + "\"";
        break;
    case 4:
    case 5:
        target = c->goRole ? dynamic_cast<Engine::RectTransform*>(c->goRole->GetTransform()) : nullptr;
        what = "the portrait's tip";
        break;
    default:
        target = overlay->CurrentTarget();
        what = "where the hand points, " + step->ClickTarget;
        break;
    }
    if (!target) {
        // The target is not there yet; said once when the wait grows long.
        if (settle == 600) {
            Engine::Transform* t = ViewPath(step->ClickTarget);
            Say("tutorial guide: still waiting for " + step->ClickTarget +
                (t ? (t->GetSceneObject()->ActiveInHierarchy() ? " (there)" : " (not active)")
                   : " (not there)"));
        }
        return true;
    }
    settle = 0;
    const Engine::Vector2 at = Engine::UITestInput::ScreenCenterOf(*target);
    char point[48];
    std::snprintf(point, sizeof point, " (%.0f, %.0f)", at.x, at.y);
    const auto* param = dynamic_cast<Lumo::Game::UI::UIGuideViewParam*>(overlay->Param.get());
    Say("tutorial guide (UIGuideView), group " + std::to_string(param ? param->groupId : 0) + " step " +
        std::to_string(step->Id) + ": taps " + what + point);
    events->InjectPointerDown(kPointer, at);
    down = at;
    return true;
}

// The first battle's help prompt: its confirm is tapped once the countdown is over. True while
// the prompt is up or opening.
bool ConfirmNewComerPrompt() {
    static int settle = 0;
    static const Lumo::UI::UIView *announced = nullptr, *confirmed = nullptr;
    UIManager* ui = UIManager::Instance();
    auto* prompt = ui ? ui->GetSingletonView<NewComerHeroView>() : nullptr;
    if (!prompt) {
        settle = 0;
        return false;
    }
    auto* c = prompt->IsInitialized ? ControllerOf<NewComerHeroViewController>(prompt) : nullptr;
    NewComerTimeHelper* timer = c ? c->newComerTimeHelper.Get() : nullptr;
    // Opening (its title not yet set), or closing after its confirm.
    if (!timer || prompt == confirmed || c->TitleText->GetText().empty()) return true;
    if (announced != prompt) {
        announced = prompt;
        Say("the newcomer prompt (NewComerHeroView) opens: " + c->TitleText->GetText() +
            "; its confirm waits");
    }
    if (timer->IsShowTime || ++settle < 10) return true;
    settle = 0;
    confirmed = prompt;
    Say("the newcomer prompt's countdown is over: taps confirm");
    Press(timer->ComfirmBtn.Get());
    return true;
}

} // namespace

// From the home screen: the strengthen button opens StrengthenAssistantView, whose sections show
// what lags furthest behind the chapter's goals first; back, then the meridian button opens
// VeinMainView, where the player punches once and claims the meridian.
Engine::Task<> VisitAssistantAndMeridians(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::MainView;
    using Game::Runtime::MainViewController;
    using Game::Runtime::StrengthenAssistantView;
    using Game::Runtime::StrengthenAssistantViewController;
    using Game::Runtime::VeinMainView;
    using Game::Runtime::VeinMainViewController;
    auto waitHome = WaitForScreen<MainView>();
    auto* home = ControllerOf<MainViewController>(co_await waitHome);
    if (!home || !Press(home->StrengthenBtn.Get())) {
        Say("cannot press MainView's strengthen button");
        co_return;
    }
    auto waitAssistant = WaitForScreen<StrengthenAssistantView>();
    StrengthenAssistantView* assistant = co_await waitAssistant;
    auto* a = ControllerOf<StrengthenAssistantViewController>(assistant);
    if (!a) {
        Say("presses MainView's strengthen button: StrengthenAssistantView did not open");
    } else {
        std::string order;
        if (Engine::Transform* section = a->EquipTrans.Get())
            if (Engine::Transform* content = section->Parent())
                for (int i = 0; i < content->ChildCount(); ++i) {
                    Engine::SceneObject* child = content->GetChild(i)->GetSceneObject();
                    Engine::Transform* t = child->GetTransform()->Find("Progress/AveLevel");
                    auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
                    order += std::string(i ? ", " : " ") + child->name + " " + (text ? text->GetText() : "");
                }
        Say("presses MainView's strengthen button: StrengthenAssistantView shows " +
            (a->Chapter ? a->Chapter->GetText() : std::string()) + ", furthest behind first:" + order);
        Press(a->BackBtn.Get());
    }
    auto settle = WaitFrames(30);
    co_await settle;
    if (!Press(home->VeinBtn.Get())) {
        Say("cannot press MainView's meridian button");
        co_return;
    }
    auto waitVeins = WaitForScreen<VeinMainView>();
    auto* v = ControllerOf<VeinMainViewController>(co_await waitVeins);
    auto* veins = arch ? arch->GetModel<Game::Runtime::VeinModel>() : nullptr;
    if (!v || !veins) {
        Say("presses MainView's meridian button: VeinMainView did not open");
        co_return;
    }
    auto shows = [v] {
        return (v->VeinLevel ? v->VeinLevel->GetText() : std::string()) + " " +
               (v->ProcessNum ? v->ProcessNum->GetText() : std::string());
    };
    Say("presses MainView's meridian button: VeinMainView shows " + shows());
    if (Press(v->PunchHoleBtn.Get()) && veins->CurVeinItem())
        Say("presses VeinMainView's punch: meridian " +
            std::string(cfg::EnumName(veins->CurVeinItem()->VeinType)) + " of quality " +
            std::string(cfg::EnumName(veins->CurVeinItem()->VeinQuality)) + "; VeinMainView shows " +
            shows());
    if (Press(v->CurGetVeinItemBtn.Get()))
        Say("presses VeinMainView's claim: " + std::to_string(veins->GetVeinsPackage().size()) +
            " meridian(s) collected");
    Press(v->BackBtn.Get());
    auto done = WaitFrames(30);
    co_await done;
}

// The activity hall from the home screen's activity button: the day's free draw through the ad
// service (the desktop's ad stand-in plays the video), then a ten-draw; each result popup is
// confirmed and the draw lock is seen released. The demo save tops the wish tokens up to the
// ten-draw's price first.
Engine::Task<> VisitActivityHall(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::ActivityView;
    using Game::Runtime::ActivityViewController;
    using Game::Runtime::MainViewController;
    if (CommenButtomView* bar = TabBar(); bar && Press(bar->Star.Get())) {
        Say("taps the tab bar's home tab");
        auto settle = WaitFrames(30);
        co_await settle;
    }
    auto* home = ControllerOf<MainViewController>(Open<Game::Runtime::MainView>());
    auto* system = arch ? arch->GetSystem<Game::Runtime::ActivitySystem>() : nullptr;
    if (!home || !system || !Press(home->Activey.Get())) {
        Say("the activity button is not on the home screen");
        co_return;
    }
    Say("presses MainView's activity button");
    ActivityView* hall = nullptr;
    for (int frame = 0; frame < 120 && !(hall = Open<ActivityView>()); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    auto* c = ControllerOf<ActivityViewController>(hall);
    const auto* box = system->CurrBox();
    if (!c || !box) {
        Say("the activity hall (ActivityView) did not open");
        co_return;
    }
    Game::Runtime::WishingBox& wish = system->Model()->CurrWishingBox();
    Say("the activity hall (ActivityView) opens: box " + box->Name + ", free draws " +
        std::to_string(wish.FreeNum) + ", target " +
        (ItemHelper::GetItemCfg(wish.TargetSSRId) ? ItemHelper::GetItemCfg(wish.TargetSSRId)->Name : "none"));
    std::vector<std::vector<ItemExtend>> results;
    auto listening = arch->RegisterEvent<Game::Runtime::WishingLotteryBoxEvent>(
        Lumo::Action<const Game::Runtime::WishingLotteryBoxEvent&>(
            [&results](const Game::Runtime::WishingLotteryBoxEvent& e) { results.push_back(e.Rewards); }));
    // One draw: its button, the result popup confirmed, the lock seen released.
    auto draw = [&](Engine::Button* button, std::string what) -> Engine::Task<> {
        const size_t before = results.size();
        if (!Press(button)) {
            Say("the hall's " + what + " button is not shown");
            co_return;
        }
        Say("the hall: taps " + what);
        for (int frame = 0; frame < 600 && hall->IsLotteryStatus(); ++frame) {
            auto next = Engine::NextFrame();
            co_await next;
            auto* popup = Open<CommonFinalAchiveRewardView>();
            if (!popup || results.size() == before) continue;
            std::string line;
            for (const ItemExtend& r : results.back())
                line +=
                    " " + (r.Cfg ? r.Cfg->Name : std::to_string(r.ID)) + " x" + std::to_string(r.Num) + ";";
            Say("the " + what + " brings (CommonFinalAchiveRewardView):" + line + " taps OK");
            auto settle = WaitFrames(10);
            co_await settle;
            Press(ControllerOf<CommonFinalAchiveRewardViewController>(popup)->OKBtn.Get());
        }
        Say(hall->IsLotteryStatus() ? "the hall's draw lock is still held"
                                    : "the hall's draw lock is released");
    };
    auto free = draw(c->FreeLotteryBtn.Get(), "free draw (watches an ad)");
    co_await free;
    const cfg::item::Simple& price =
        wish.UseYuanBaoTenLotteryNum > 0 ? box->FirstTenLotteryCost : box->TenLotteryCost;
    const Item* tokens = ItemHelper::GetItem(price.Id);
    if (!tokens || tokens->LeftNum < price.Num)
        ItemHelper::AddItem(price.Id, price.Num - (tokens ? tokens->LeftNum : 0), nullptr, true);
    auto ten = draw(c->MultiLotteryBtn.Get(), "ten-draw for " + std::to_string(price.Num) + " tokens");
    co_await ten;
    listening->Unregister();
    Press(c->BackBtn.Get());
    Say("leaves the activity hall");
}

// Frames until `done` holds, at most `bound`.
template <class F> Engine::Task<> FramesUntil(F done, int bound) {
    for (int frame = 0; frame < bound && !done() && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
}

// The seven-day celebration screen as a player reads it: the day, the chosen day's tasks, the
// progress bar and its node rewards, then the gift tab's bags; its back button closes it.
Engine::Task<> ReadCelebrationScreen(Game::Runtime::SevenDayCelebrationView* view) {
    using Game::Runtime::CelGiftItem;
    using Game::Runtime::CelTaskItem;
    auto* c = ControllerOf<Game::Runtime::SevenDayCelebrationViewController>(view);
    if (!c) co_return;
    auto text = [](const Engine::Ref<Engine::Text>& t) { return t ? t->GetText() : std::string(); };
    const int openDays = [&] {
        int n = 0;
        for (Engine::SceneObject* tab : c->DayTabs())
            if (auto* toggle = tab->GetComponent<Engine::Toggle>(); toggle && toggle->Enabled()) ++n;
        return n;
    }();
    Say("SevenDayCelebrationView: day " + std::to_string(view->DayValue() + 1) + " chosen, " +
        std::to_string(openDays) + " of 7 day tabs open, " + text(c->ProcessText) + " tasks finished");
    if (auto* list = c->CelTaskListAdapter.Get())
        for (int i = 0; i < static_cast<int>(list->Data.size()); ++i) {
            auto* holder = list->GetItemViewsHolderIfVisible(i);
            CelTaskItem* row =
                holder ? static_cast<Game::Runtime::ShowViewsHolder<CelTaskItem>*>(holder)->Shown : nullptr;
            if (!row) continue;
            const bool done = row->Check && row->Check->ActiveSelf();
            const bool ready = !done && row->ReceiveRewardBtn && row->ReceiveRewardBtn->IsInteractable();
            Say("SevenDayCelebrationView task: " + text(row->Des) + " " + text(row->TargetValue) +
                (done    ? " (claimed)"
                 : ready ? " (to claim)"
                         : ""));
        }
    if (Engine::Transform* nodes = c->RootContent.Get())
        for (int i = 0; i < nodes->ChildCount(); ++i) {
            Engine::SceneObject* node = nodes->GetChild(i)->GetSceneObject();
            auto* target = node->GetTransform()->Find("Bg/TargetProcessText");
            auto* taken = node->GetTransform()->Find("Item/Views/Mask");
            Say("SevenDayCelebrationView node reward at " +
                (target ? target->GetSceneObject()->GetComponent<Engine::Text>()->GetText()
                        : std::string("?")) +
                " tasks" + (taken && taken->GetSceneObject()->ActiveSelf() ? " (taken)" : ""));
        }
    const auto toggles = c->ContentToggles();
    if (toggles.size() > 1) {
        toggles[1]->SetIsOn(true);
        auto settle = WaitFrames(2);
        co_await settle;
        if (auto* list = c->CelGiftListAdapter.Get())
            for (int i = 0; i < static_cast<int>(list->Data.size()); ++i) {
                auto* holder = list->GetItemViewsHolderIfVisible(i);
                CelGiftItem* row =
                    holder ? static_cast<Game::Runtime::ShowViewsHolder<CelGiftItem>*>(holder)->Shown
                           : nullptr;
                if (!row || !row->_giftBag) continue;
                const bool paid = row->_giftBag->IsNeedPay;
                Say("SevenDayCelebrationView gift bag " + std::to_string(row->_giftBag->GiftBagId) + ": " +
                    std::to_string(row->_items.size()) + " entries, " +
                    (paid ? text(row->BuyPayText) : text(row->CurPriceText) + " items"));
            }
    }
    Press(c->BackBtn.Get());
    auto gone = FramesUntil([] { return !Open<Game::Runtime::SevenDayCelebrationView>(); }, 30);
    co_await gone;
    Say(Open<Game::Runtime::SevenDayCelebrationView>() ? "SevenDayCelebrationView is still open"
                                                       : "closes SevenDayCelebrationView");
}

// The everyday gift screen as a player reads it: each child pack's card with its price or bought
// mark, and whether the all-in-one is offered; its back button closes it.
Engine::Task<> ReadEverydayGiftScreen(Game::Runtime::EverydayGiftView* view) {
    auto* c = ControllerOf<Game::Runtime::EverydayGiftViewController>(view);
    if (!c) co_return;
    auto child = [](Engine::SceneObject* root, const char* path) {
        Engine::Transform* t = root->GetTransform()->Find(path);
        auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : std::string();
    };
    if (Engine::Transform* cards = c->GiftList.Get())
        for (int i = 0; i < cards->ChildCount(); ++i) {
            Engine::SceneObject* card = cards->GetChild(i)->GetSceneObject();
            if (!card->ActiveSelf()) continue;
            Say("EverydayGiftView card: " + child(card, "Frame/Title") + ", " + child(card, "BuyBtn/Price"));
        }
    const bool offered = c->BuyAllBtn && c->BuyAllBtn->GetSceneObject()->ActiveSelf();
    Say(std::string("EverydayGiftView: all-in-one ") +
        (offered ? "offered for " + (c->TotalPrice ? c->TotalPrice->GetText() : std::string())
                 : "withdrawn"));
    Press(c->BackBtn.Get());
    auto gone = FramesUntil([] { return !Open<Game::Runtime::EverydayGiftView>(); }, 30);
    co_await gone;
    Say(Open<Game::Runtime::EverydayGiftView>() ? "EverydayGiftView is still open"
                                                : "closes EverydayGiftView");
}

// The home screen's offers: the seven-day login popup (opened by itself at home once the
// celebration is over, else from its home button, else by name) claimed by closing it, the
// celebration's day and end, and the celebration and everyday-gift buttons.
Engine::Task<> VisitHomeOffers(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::MainView;
    using Game::Runtime::MainViewController;
    using Game::Runtime::SevenLoginView;
    auto* login = arch ? arch->GetSystem<Game::Runtime::SevenLoginSystem>() : nullptr;
    auto* celebration = arch ? arch->GetSystem<Game::Runtime::SevenDayCelebrationSystem>() : nullptr;
    if (celebration && celebration->Model())
        Say("the seven-day celebration: day " + std::to_string(celebration->Model()->CurLoginDay) +
            ", ends " + Lumo::Utils::TimeUtil::ToISO8601String(celebration->Model()->PosibleRefreshTime) +
            (celebration->IsNotSevenCelDayTime() ? " (not on offer)" : " (on offer)"));
    if (CommenButtomView* bar = TabBar(); bar && Press(bar->Star.Get())) {
        auto settle = WaitForScreen<MainView>(30);
        co_await settle;
    }
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (!home || !login || !login->Model()) {
        Say("the seven-day login is not reachable from the home screen");
        co_return;
    }
    SevenLoginView* popup = Open<SevenLoginView>();
    if (popup) {
        Say("SevenLoginView is open at the home screen");
    } else if (home->SevenLoginBtn && home->SevenLoginBtn->GetSceneObject()->ActiveInHierarchy() &&
               home->SevenLoginBtn->Check() && Press(home->SevenLoginBtn.Get())) {
        Say("presses MainView's seven-day login button");
    } else if (UIManager* ui = UIManager::Instance()) {
        // While the celebration runs the home screen offers the login neither by itself nor by
        // its button.
        Say("the seven-day login waits for the celebration's end at home; opens SevenLoginView by name");
        ui->OpenView<SevenLoginView>().Forget();
    }
    for (int frame = 0; frame < 120 && !(popup = Open<SevenLoginView>()); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    auto* pc = ControllerOf<Game::Runtime::SevenLoginController>(popup);
    if (!pc) {
        Say("SevenLoginView did not open");
        co_return;
    }
    auto settle = WaitFrames(3);
    co_await settle;
    const bool claimed = login->Model()->IsGet;
    Say(std::string("SevenLoginView: day ") + std::to_string(login->Model()->CurLoginDay) +
        (claimed ? ", claimed; taps its button" : ", closes it to claim"));
    if (claimed) {
        Press(pc->GetBtn.Get());
        popup->Close();
    } else {
        Press(pc->GetBtn.Get());
    }
    auto closing = FramesUntil([] { return !Open<SevenLoginView>(); }, 60);
    co_await closing;
    auto popupShown = WaitFrames(3);
    co_await popupShown;
    Say(std::string("the seven-day login: day ") + std::to_string(login->Model()->CurLoginDay) +
        (login->Model()->IsGet ? " claimed" : " not claimed"));
    if (auto* rewards = Open<Game::Runtime::RewardItemView>()) {
        Say("RewardItemView shows the login reward; closes it");
        rewards->Close();
        auto gone = FramesUntil([] { return !Open<Game::Runtime::RewardItemView>(); }, 30);
        co_await gone;
    }
    for (auto [button, name] : {std::pair{home->SevenDayCelBtn.Get(), "celebration"},
                                std::pair{home->EverydayGiftBtn.Get(), "everyday gift"}}) {
        if (button && button->GetSceneObject()->ActiveInHierarchy()) {
            Press(button);
            Say(std::string("presses MainView's ") + name + " button");
        } else if (button == home->EverydayGiftBtn.Get() && UIManager::Instance()) {
            // The button waits for the second login day; a first session opens the screen by name.
            Say("MainView shows no everyday gift button; opens EverydayGiftView by name");
            UIManager::Instance()->OpenView<Game::Runtime::EverydayGiftView>().Forget();
        } else {
            Say(std::string("MainView shows no ") + name + " button");
            continue;
        }
        auto wait = FramesUntil(
            [] {
                return Open<Game::Runtime::SevenDayCelebrationView>() ||
                       Open<Game::Runtime::EverydayGiftView>();
            },
            60);
        co_await wait;
        auto shown = WaitFrames(3);
        co_await shown;
        if (auto* cel = Open<Game::Runtime::SevenDayCelebrationView>()) {
            auto read = ReadCelebrationScreen(cel);
            co_await read;
        } else if (auto* gift = Open<Game::Runtime::EverydayGiftView>()) {
            auto read = ReadEverydayGiftScreen(gift);
            co_await read;
        } else if (UIManager* ui = UIManager::Instance()) {
            Lumo::UI::UIView* top = ui->GetTopView();
            Say(std::string("the top screen is ") + (top ? top->Name : std::string("none")));
            if (top && top->Name != "MainView" && top->Name != "CommenButtomView") top->Close();
            auto back = WaitFrames(30);
            co_await back;
        }
    }
}

// The store from the home screen's store button: the TianXia tab's first good bought with
// JiangHuLing, its rewards popup tapped away, the screen left by its back button.
Engine::Task<> BuyTianXiaGoodAtStore(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::MainViewController;
    using Game::Runtime::StoreView;
    using Game::Runtime::StoreViewController;
    if (CommenButtomView* bar = TabBar(); bar && Press(bar->Star.Get())) {
        auto settle = WaitFrames(30);
        co_await settle;
    }
    auto* home = ControllerOf<MainViewController>(Open<Game::Runtime::MainView>());
    if (!arch || !home || !Press(home->ShangPuBtn.Get())) {
        Say("the store button is not on the home screen");
        co_return;
    }
    Say("presses MainView's store button");
    StoreView* store = nullptr;
    for (int frame = 0; frame < 120 && !(store = Open<StoreView>()); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    auto shown = WaitFrames(10);
    co_await shown;
    auto* c = ControllerOf<StoreViewController>(store);
    auto* grid = c ? c->TianXiaStoreGridAdapter.Get() : nullptr;
    auto cells = grid ? grid->VisibleItems() : std::vector<Engine::ItemViewsHolder*>{};
    auto* cell =
        cells.empty() ? nullptr : dynamic_cast<Game::Runtime::TianXiaMyGridItemViewsHolder*>(cells[0]);
    if (!cell || !cell->tianXiaStoreCfg) {
        Say("the store (StoreView) shows no TianXia good");
        co_return;
    }
    const cfg::TianXiaStoreCfg& good = *cell->tianXiaStoreCfg;
    Say("the store (StoreView) opens on its TianXia tab: " + std::to_string(grid->Data.size()) + " goods, " +
        (c->TotalJiangHuLingNum ? c->TotalJiangHuLingNum->GetText() : std::string("?")) + " JiangHuLing");
    const Item* held = ItemHelper::GetItem(good.Consum.Id);
    if (!held || held->LeftNum < good.Consum.Num)
        ItemHelper::AddItem(good.Consum.Id, good.Consum.Num - (held ? held->LeftNum : 0), nullptr, true);
    std::vector<ItemExtend> rewards;
    auto listening = arch->RegisterEvent<Game::Runtime::Store::OpenRewardItemViewEvent>(
        Lumo::Action<const Game::Runtime::Store::OpenRewardItemViewEvent&>(
            [&rewards](const Game::Runtime::Store::OpenRewardItemViewEvent& e) { rewards = e.Rewards; }));
    Press(cell->BuyBtn);
    listening->Unregister();
    std::string line;
    for (const ItemExtend& r : rewards)
        line += " " + (r.Cfg ? r.Cfg->Name : std::to_string(r.ID)) + " x" + std::to_string(r.Num) + ";";
    Say("the store: buys " + good.Name + " for " + std::to_string(good.Consum.Num) + " JiangHuLing, brings" +
        (line.empty() ? std::string(" nothing") : line));
    for (int frame = 0; frame < 30 && !Open<RewardItemView>(); ++frame) {
        auto next = WaitFrames(1);
        co_await next;
    }
    if (auto* popup = Open<RewardItemView>()) {
        auto shown = WaitFrames(10);
        co_await shown;
        Say("taps the rewards popup (RewardItemView) away");
        popup->OnClickMaskArea();
        auto gone = WaitFrames(5);
        co_await gone;
    }
    if (Press(c->BackBtn.Get())) Say("leaves the store (StoreView)");
}

// The shop from the tab bar's shop tab: its gacha page's free equipment draw (through the ad
// service) and a ten-draw when the player can pay for it, each result popup confirmed and the
// reveal and the mask seen released; then the resource page. Each screen is named by its class.
Engine::Task<> VisitShop(Lumo::Architecture::IArchitecture* arch) {
    using namespace Game::Runtime;
    CommenButtomView* bar = TabBar();
    auto* shopModel = arch ? arch->GetModel<ShopModel>() : nullptr;
    auto* shopRules = arch ? arch->GetSystem<ShopSystem>() : nullptr;
    if (!bar || !shopModel || !shopRules || !Press(bar->Shop.Get())) {
        Say("the tab bar's shop tab is not there");
        co_return;
    }
    Say("taps the tab bar's shop tab");
    auto opening = WaitForScreen<ChouKaView>();
    ChouKaView* page = co_await opening;
    ShopView* shop = Open<ShopView>();
    auto* c = ControllerOf<ChouKaViewController>(page);
    if (!page || !shop || !c) {
        Say("the shop (ShopView) did not open on its gacha page");
        co_return;
    }
    Say("the shop (ShopView) opens on its gacha page (ChouKaView): privilege level " +
        std::to_string(shopModel->TeQuanLevel) + ", free equipment draws " +
        std::to_string(shopModel->EquipFreeLotteryNum()));
    std::vector<std::vector<ItemExtend>> results;
    auto single =
        arch->RegisterEvent<SuccessSingleLotteryEvent>(Lumo::Action<const SuccessSingleLotteryEvent&>(
            [&results](const SuccessSingleLotteryEvent& e) { results.push_back(e.Rewards); }));
    auto multi =
        arch->RegisterEvent<SuccessMultipleLotteryEvent>(Lumo::Action<const SuccessMultipleLotteryEvent&>(
            [&results](const SuccessMultipleLotteryEvent& e) { results.push_back(e.Rewards); }));
    auto locked = [&] {
        auto* reveal = c->BoxSpine.Get();
        auto* layer = reveal ? reveal->GetTransform()->Parent() : nullptr;
        auto* sc = ControllerOf<ShopViewController>(shop);
        return (layer && layer->GetSceneObject()->ActiveSelf()) || (sc && sc->Mask && sc->Mask->ActiveSelf());
    };
    // One draw: its button, the result popup confirmed, the page seen unlocked.
    auto draw = [&](Engine::Button* button, std::string what) -> Engine::Task<> {
        const size_t before = results.size();
        if (!Press(button)) {
            Say("the gacha page's " + what + " button is not shown");
            co_return;
        }
        Say("the gacha page (ChouKaView): taps " + what);
        bool confirmed = false;
        for (int frame = 0; frame < 600 && !confirmed; ++frame) {
            auto next = Engine::NextFrame();
            co_await next;
            auto* popup = Open<CommonFinalAchiveRewardView>();
            if (!popup || results.size() == before) {
                // A failure (a toast) releases the page without a popup.
                if (results.size() == before && frame > 300 && !locked()) break;
                continue;
            }
            std::string line;
            for (const ItemExtend& r : results.back())
                line +=
                    " " + (r.Cfg ? r.Cfg->Name : std::to_string(r.ID)) + " x" + std::to_string(r.Num) + ";";
            Say("the " + what + " brings (CommonFinalAchiveRewardView):" + line + " taps OK");
            auto settle = WaitFrames(10);
            co_await settle;
            Press(ControllerOf<CommonFinalAchiveRewardViewController>(popup)->OKBtn.Get());
            auto closing = WaitFrames(5);
            co_await closing;
            confirmed = true;
        }
        if (results.size() == before) Say("the " + what + " brought nothing; last toast: " + LastToast());
        Say(locked() ? "the gacha page is still locked"
                     : "the gacha page's reveal and the shop's mask are released");
    };
    if (shopModel->EquipFreeLotteryNum() > 0) {
        auto free = draw(c->Equip.FreeLotteryBtn.Get(), "equipment box's free draw (watches an ad)");
        co_await free;
    } else {
        Say("the equipment box has no free draw left today");
    }
    const cfg::Shop::CardPoolCfg* pool = shopModel->GetCurrCardPoolCfgByType(cfg::CardPoolType::EquipPool);
    if (pool && ShopSystem::CostIsEnough(pool->TenCost)) {
        auto ten = draw(c->Equip.MultipleLotteryBtn.Get(), "equipment box's ten-draw for " +
                                                               std::to_string(pool->TenCost.Num) + " " +
                                                               ViewKit::ItemNameOfFlag("YuanBao"));
        co_await ten;
    } else if (pool) {
        Say("cannot pay the equipment box's ten-draw (" + std::to_string(pool->TenCost.Num) + " needed)");
    }
    single->Unregister();
    multi->Unregister();
    auto* sc = ControllerOf<ShopViewController>(shop);
    if (sc && sc->ResToggle) {
        sc->ResToggle->SetIsOn(true);
        Say("taps the shop's resource tab");
        auto res = WaitForScreen<ShopResView>();
        ShopResView* resPage = co_await res;
        auto* rc = ControllerOf<ShopResViewController>(resPage);
        if (rc) {
            std::string offers;
            for (auto [row, num, name] :
                 {std::tuple{rc->EnergyTrans.Get(), rc->EnergyNum.Get(), "stamina"},
                  std::tuple{rc->SilverTrans.Get(), rc->SilverNum.Get(), "silver"},
                  std::tuple{rc->YuanBaoTrans.Get(), rc->YuanBaoNum.Get(), "YuanBao"}})
                if (row && row->ActiveSelf() && num)
                    offers += std::string(" ") + name + " " + num->GetText() + ";";
            Say("the resource page (ShopResView) shows " + std::to_string(resPage->BindInfos().size()) +
                " packs and the ad offers:" + (offers.empty() ? std::string(" none") : offers));
        } else {
            Say("the resource page (ShopResView) did not open");
        }
    }
    if (Press(bar->Star.Get())) Say("leaves the shop by the tab bar's home tab");
    auto settle = WaitFrames(30);
    co_await settle;
}

// The dungeon pass from the dungeon list: the pass view, its first paid track's buy button, the
// buy-order dialog's confirmation, the payment through the mall and the track's bought mark, each
// screen named by its view class. `done` is set at the end, however it ends.
Engine::Task<> BuyFirstPassTrack(Lumo::Architecture::IArchitecture* arch, std::shared_ptr<bool> done) {
    auto frames = [](int n) -> Engine::Task<> {
        auto wait = Engine::DelayFrame(n);
        co_await wait;
    };
    auto finish = [done](const std::string& line) {
        Say(line);
        *done = true;
    };
    auto* list = Open<DungeonChallengeView>();
    auto* lc = ControllerOf<DungeonChallengeViewController>(list);
    if (!lc || !lc->ChallengeOrderBtn || !lc->ChallengeOrderBtn->GetSceneObject()->ActiveInHierarchy()) {
        finish("DungeonChallengeView: no pass button (payments are off)");
        co_return;
    }
    Say("DungeonChallengeView: opens the dungeon pass");
    Press(lc->ChallengeOrderBtn.Get());
    DungeonChallengeOrderView* pass = nullptr;
    for (int i = 0; i < 120 && !(pass = Open<DungeonChallengeOrderView>()); ++i) {
        auto next = frames(1);
        co_await next;
    }
    auto* pc = ControllerOf<DungeonChallengeOrderViewController>(pass);
    if (!pc) {
        finish("DungeonChallengeOrderView did not open");
        co_return;
    }
    auto settle = frames(10);
    co_await settle;
    auto* dungeons = arch ? arch->GetModel<DungeonModel>() : nullptr;
    const cfg::Tables* t = ConfigManager::Tables();
    const auto* tracks = t && t->ChallengeOrderLevel ? &t->ChallengeOrderLevel->DataList() : nullptr;
    const int32_t first = tracks && !tracks->empty() ? tracks->front()->Id : 0;
    if (!dungeons || !first || dungeons->GetUnLockDicValue(first)) {
        finish("DungeonChallengeOrderView: the first track is bought already");
    } else {
        Say("DungeonChallengeOrderView: taps the first track's \"" +
            (pc->LowUnlockBtnText ? pc->LowUnlockBtnText->GetText() : std::string()) + "\"");
        auto bind = App::BindDemoAccount("player-demo-");
        co_await bind;
        Press(pc->LowUnlockBtn.Get());
        Lumo::UI::UIView* dialog = nullptr;
        const auto* entry = Lumo::UI::UIViewRegistry::FindByName("OrderBuyView");
        for (int i = 0; i < 120 && entry && !dialog; ++i) {
            auto next = frames(1);
            co_await next;
            auto views = UIManager::Instance()->GetViews(entry->type);
            if (views && !views->empty() && views->back()->IsInitialized) dialog = views->back();
        }
        auto* dc = dialog ? ControllerOf<OrderBuyViewController>(dialog) : nullptr;
        if (!dc) {
            finish("OrderBuyView did not open");
            co_return;
        }
        auto read = frames(10);
        co_await read;
        Say("OrderBuyView: \"" + (dc->TxtTitle ? dc->TxtTitle->GetText() : std::string()) + "\", " +
            std::to_string(dc->ContentRewardRoot ? dc->ContentRewardRoot->ChildCount() : 0) +
            " rewards; confirms \"" +
            (dc->BtnBuyConfirmText ? dc->BtnBuyConfirmText->GetText() : std::string()) + "\"");
        Press(dc->BtnBuyConfirm.Get());
        int shown = 0;
        for (int i = 0; i < 600 && !dungeons->GetUnLockDicValue(first); ++i) {
            auto next = frames(1);
            co_await next;
            // The pay-channel choice, once it has been on screen for a moment: WeChat Pay.
            auto* choice =
                ControllerOf<Game::Runtime::PaySelectViewController>(Open<Game::Runtime::PaySelectView>());
            if (choice && ++shown == 10 && Press(choice->WXPayBtn.Get()))
                Say("PaySelectView: taps WeChat Pay");
        }
        Say(std::string("DungeonChallengeOrderView: the first track is ") +
            (dungeons->GetUnLockDicValue(first) ? "bought" : "not bought (the payment did not complete)"));
    }
    auto back = frames(30);
    co_await back;
    if (Open<DungeonChallengeOrderView>()) Press(pc->BackBtn.Get());
    for (int i = 0; i < 120 && Open<DungeonChallengeOrderView>(); ++i) {
        auto next = frames(1);
        co_await next;
    }
    *done = true;
}

// The competition's main view as the player reads it (own rank and score, the challengers), then
// its ranking rewards, its battle records and its defence-team recruit, each opened from its button
// and left by its back button, and the main view left to the hub. `done` is set at the end, however it ends.
Engine::Task<> VisitCompetitionViews(std::shared_ptr<bool> done) {
    auto frames = [](int n) -> Engine::Task<> {
        auto wait = Engine::DelayFrame(n);
        co_await wait;
    };
    auto waitMain = WaitForScreen<KungFuCompetitionView>(300);
    auto* main = co_await waitMain;
    auto* mc = ControllerOf<KungFuCompetitionViewController>(main);
    if (!mc) {
        Say("KungFuCompetitionView did not open");
        *done = true;
        co_return;
    }
    std::string challengers;
    for (int i = 0; mc->ChallengePlayers && i < mc->ChallengePlayers->ChildCount(); ++i) {
        Engine::SceneObject* item = mc->ChallengePlayers->GetChild(i)->GetSceneObject();
        auto text = [item](const char* path) {
            Engine::Transform* t = item->GetTransform()->Find(path);
            auto* label = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
            return label ? label->GetText() : std::string();
        };
        if (text("Name").empty()) continue;
        challengers +=
            " " + text("Name") + " (rank " + text("Image/Ranking") + ", score " + text("Score") + ");";
    }
    Say("KungFuCompetitionView: rank " + (mc->MyRank ? mc->MyRank->GetText() : std::string()) + ", score " +
        (mc->MyScore ? mc->MyScore->GetText() : std::string()) +
        ", challengers:" + (challengers.empty() ? std::string(" none") : challengers));

    Say("KungFuCompetitionView: opens the ranking rewards");
    Press(mc->RankingBtn.Get());
    auto waitRewards = WaitForScreen<KungFuRankingRewardView>();
    auto* rewards = co_await waitRewards;
    if (auto* rc = ControllerOf<KungFuRankingRewardViewController>(rewards)) {
        const size_t bands = rc->RankingListAdapter ? rc->RankingListAdapter->Data.size() : 0;
        Say("KungFuRankingRewardView: " + std::to_string(bands) + " rank bands, settlement in " +
            (rc->Time ? rc->Time->GetText() : std::string()) + ", claim button \"" +
            (rc->ReceiveBtnDesc ? rc->ReceiveBtnDesc->GetText() : std::string()) + "\"");
        Press(rc->BackBtn.Get());
    } else {
        Say("KungFuRankingRewardView did not open");
    }
    auto closed = frames(30);
    co_await closed;

    Say("KungFuCompetitionView: opens the battle records");
    Press(mc->BattlefiledReportBtn.Get());
    auto waitRecords = WaitForScreen<BattleReportView>(600);
    auto* records = co_await waitRecords;
    if (auto* bc = ControllerOf<BattleReportViewController>(records)) {
        const size_t rows = bc->RecordListAdapter ? bc->RecordListAdapter->Data.size() : 0;
        Say("BattleReportView: " + (rows ? std::to_string(rows) + " records" : std::string("no records")));
        Press(bc->BackBtn.Get());
    } else {
        Say("BattleReportView did not open");
    }
    auto closedRecords = frames(30);
    co_await closedRecords;

    Say("KungFuCompetitionView: opens the defence-team recruit");
    Press(mc->HeroRecruitBtn.Get());
    auto waitRecruit = WaitForScreen<KungFuHeroRecruitView>();
    auto* recruit = co_await waitRecruit;
    if (auto* hc = ControllerOf<KungFuHeroRecruitViewController>(recruit)) {
        const size_t heroes = hc->HeroGridAdapter ? hc->HeroGridAdapter->Data.size() : 0;
        Say("KungFuHeroRecruitView: " + std::to_string(heroes) + " owned heroes to deploy");
        Press(hc->BackBtn.Get());
    } else {
        Say("KungFuHeroRecruitView did not open");
    }
    auto closedRecruit = frames(30);
    co_await closedRecruit;
    if (Open<KungFuCompetitionView>()) {
        Say("KungFuCompetitionView: back to the hub");
        Press(mc->BackBtn.Get());
    }
    for (int i = 0; i < 120 && Open<KungFuCompetitionView>(); ++i) {
        auto next = frames(1);
        co_await next;
    }
    *done = true;
}

// The growth fund from the home screen's growth-fund button: the shown track's tabs, levels and
// cells read, a reached free reward claimed, the screen closed.
Engine::Task<> VisitGrowthFund(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::GrowthUpView;
    auto* home = ControllerOf<Game::Runtime::MainViewController>(Open<Game::Runtime::MainView>());
    auto* fund = arch ? arch->GetSystem<Game::Runtime::GrowthUpSystem>() : nullptr;
    auto* model = arch ? arch->GetModel<Game::Runtime::GrowthUpModel>() : nullptr;
    if (!home || !fund || !model) {
        Say("the growth fund is not reachable from the home screen");
        co_return;
    }
    Engine::Button* button = home->GrowthGold.Get();
    if (!button || !button->GetSceneObject()->ActiveInHierarchy() || !Press(button)) {
        Say("MainView shows no growth-fund button");
        co_return;
    }
    Say("presses MainView's growth-fund button");
    auto opened = WaitForScreen<GrowthUpView>(60);
    GrowthUpView* view = co_await opened;
    auto* c = ControllerOf<Game::Runtime::GrowthUpViewController>(view);
    if (!c) {
        Say("GrowthUpView did not open");
        co_return;
    }
    auto settle = WaitFrames(3);
    co_await settle;
    Game::Runtime::GrowthUpBottomController* tabs = c->GrowthUpBottomControllerRef.Get();
    const bool tabsShown =
        tabs && tabs->HolyFireTokenBottomItem && tabs->HolyFireTokenBottomItem->ActiveSelf();
    Say(std::string("GrowthUpView: ") +
        (model->CurGUOrderType == cfg::GUOrderType::HolyFireToken ? "main" : "elite") + " track, tabs " +
        (tabsShown ? "shown" : "hidden (elite chapters locked)") + ", buy button " +
        (c->ActiveBtn && c->ActiveBtn->GetSceneObject()->ActiveSelf() ? "shown" : "hidden"));
    const int32_t passed = fund->GetMaxPassChapter(model->CurGUOrderType);
    const cfg::GrowthUpCfg* claim = nullptr;
    for (const cfg::GrowthUpCfg* level : fund->GetShowList()) {
        const bool reached = passed >= level->ChapterLevel;
        const bool free = model->GetNoPayItemTypeInDic(level->ID) == Game::Runtime::GuItemType::CanGetReward;
        Say("GrowthUpView level at chapter " + std::to_string(level->ChapterLevel) + ": " +
            (reached ? "reached" : "not reached") + ", GrowthUpItemHelper cells: free " +
            (free ? "claimable" : "shows tips") + ", paid " +
            (model->IsCanPayItemUnLock(model->CurGUOrderType, *level) ? "unlocked" : "locked"));
        if (reached && free && !claim) claim = level;
    }
    if (claim && !claim->FreeItem.empty()) {
        // The free cell of that level's row, where a finger would tap.
        Engine::Transform* rows =
            view->ViewObject->GetTransform()->Find("Root/Bg/Content/List/Viewport/Content");
        Engine::Button* cell = nullptr;
        for (int i = 0; rows && !cell && i < rows->ChildCount(); ++i) {
            Engine::Transform* row = rows->GetChild(i);
            Engine::Transform* num =
                row->GetSceneObject()->ActiveSelf() ? row->Find("Views/ChapterIcon/TextNum") : nullptr;
            auto* text = num ? num->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
            Engine::Transform* item = row->Find("Views/NoPayItemRoot/Item");
            if (text && item && text->GetText() == std::to_string(claim->ChapterLevel))
                cell = item->GetSceneObject()->GetComponent<Engine::Button>();
        }
        Say("GrowthUpView: taps the free GrowthUpItemHelper cell at chapter " +
            std::to_string(claim->ChapterLevel));
        Press(cell);
        auto shown = WaitFrames(3);
        co_await shown;
        if (auto* rewards = Open<Game::Runtime::RewardItemView>()) {
            Say("RewardItemView shows the growth-fund reward; closes it");
            rewards->Close();
        }
    }
    Press(c->ButtonClose.Get());
    auto gone = FramesUntil([] { return !Open<GrowthUpView>(); }, 60);
    co_await gone;
    Say("GrowthUpView closed");
}

ScriptedPlayer::ScriptedPlayer(uint64_t seed, bool demoSave) : s_(std::make_shared<State>(seed, demoSave)) {
    if (demoSave) Game::Runtime::SetBeforeFirstScreen(&ApplyDemoSave);
}

// Past chapter 7 with the tutorial done and stamina for a dungeon and a sweep: every mode of the
// hub is open. A save further on keeps its progress.
void ScriptedPlayer::ApplyDemoSave() {
    Lumo::Architecture::IArchitecture* arch = GameArchitecture::Interface();
    auto* chapters = arch ? arch->GetModel<ChapterModle>() : nullptr;
    auto* custom = arch ? arch->GetModel<CustomLevelModel>() : nullptr;
    if (!chapters || !custom) return;
    if (chapters->HighestChapter() < kDemoChapter) {
        chapters->SetHighestChapter(kDemoChapter);
        chapters->SetHighestLevel(1);
        chapters->SetCurrentChapter(kDemoChapter - 1);
        chapters->Save();
    }
    if (!custom->IsCompleteCustomLevel) {
        custom->SetCompleteCustomLevel(true);
        custom->SaveData();
    }
    const Item* stamina = ItemHelper::GetItemByFlag(ItemFlag::TiLi);
    if (!stamina || stamina->LeftNum < kDemoStamina)
        ItemHelper::AddItemByFlag(ItemFlag::TiLi, kDemoStamina - (stamina ? stamina->LeftNum : 0));
    Say("the demo save: past chapter " + std::to_string(chapters->HighestChapter() - 1) + ", stamina " +
        std::to_string(ItemHelper::GetItemByFlag(ItemFlag::TiLi)
                           ? ItemHelper::GetItemByFlag(ItemFlag::TiLi)->LeftNum
                           : 0));
}

// The registrations end with the game architecture, which outlives the player's run.
ScriptedPlayer::~ScriptedPlayer() = default;

bool ScriptedPlayer::Finished() const {
    return s_->finished;
}

Engine::Task<> ScriptedPlayer::Play() {
    std::shared_ptr<State> s = s_;
    // The start-up is done once the first screen is up (or a resumed run's recruit view).
    // A new player's first screen is the tutorial's story or battle.
    auto ready = Engine::WaitUntil([] {
        return Engine::Application::IsQuitting() || CommonViewOpen() || Open<HeroRecruitView>() ||
               Open<CustomLevelView>() || Open<Game::Battle::BattleUIView>();
    });
    co_await ready;
    if (Engine::Application::IsQuitting()) co_return;
    s->arch = GameArchitecture::Interface();
    CloseGiftPopupsAsTheyShow().Forget();
    auto* run = s->arch->GetModel<CombatPrepareModle>();
    auto* prepare = s->arch->GetSystem<CombatPrepareSystem>();
    auto* chapters = s->arch->GetModel<ChapterModle>();
    auto* flow = s->arch->GetSystem<ChapterSystem>();
    auto* battle = s->arch->GetSystem<Game::Battle::BattleSystem>();
    auto* battleModel = s->arch->GetModel<Game::Battle::BattleModel>();
    if (!run || !prepare || !chapters || !flow) {
        Say("the game has no chapter runs; nothing to play");
        co_return;
    }
    FollowHeroGrowth(s->arch, s->registrations);
    UseWonManual(s->arch, s->registrations);
    using namespace Game::Battle;
    auto* custom = s->arch->GetModel<CustomLevelModel>();
    auto* customFlow = s->arch->GetSystem<CustomLevelSystem>();
    // What a level is called in the log: the scripted first battles have a number of their own.
    auto levelName = [s, run] {
        switch (s->battleType) {
        case LevelType::Custom:
            return "tutorial battle " + std::to_string(s->tutorialBattles);
        case LevelType::BossChallenge:
            return std::string("the boss dungeon's battle");
        case LevelType::SweepEnemy:
            return "sweep level " + std::to_string(run->CurLevel);
        default:
            return "level " + std::to_string(run->CurLevel);
        }
    };
    s->registrations.push_back(s->arch->RegisterEvent<EnterBattleEvent>(
        Lumo::Action<const EnterBattleEvent&>([s, levelName, customFlow](const EnterBattleEvent& e) {
            s->inBattle = true;
            s->gaveUp = false;
            s->kills = 0;
            s->health = 0;
            s->battleType = e.LevelType;
            s->battleStart = Engine::Time::GameTime();
            if (e.LevelType == LevelType::Custom) ++s->tutorialBattles;
            if (e.LevelType == LevelType::BossChallenge) s->dungeonBattleSeen = true;
            s->battleName = levelName();
            if (e.LevelType == LevelType::Custom) {
                const cfg::CustomLevelCfg* row =
                    customFlow ? customFlow->CurrSelectCustomLevelCfg() : nullptr;
                Say(levelName() + ": the battle starts (stage " +
                    std::to_string(customFlow ? customFlow->Stage : 0) +
                    (row ? ", row " + std::to_string(row->Id) : std::string()) + ")");
                return;
            }
            Say(levelName() + ": the battle starts");
        })));
    s->registrations.push_back(s->arch->RegisterEvent<LevelResultEvent>(
        Lumo::Action<const LevelResultEvent&>([s, levelName, battle](const LevelResultEvent& e) {
            s->inBattle = false;
            s->challenged = false;
            char took[32];
            std::snprintf(took, sizeof took, "%.1f", Engine::Time::GameTime() - s->battleStart);
            EnemyBattleProcessCtrl* wave =
                battle && battle->ArenaCtrl() ? battle->ArenaCtrl()->GetEnemyBattleProcessCtrl() : nullptr;
            Say(s->battleName + ": " + (e.LevelResult == LevelResult::Win ? "won" : "lost") + " after " +
                took + " s of game time, " + std::to_string(wave ? wave->KillEnemyCount() : 0) + " kills");
        })));

    // A battle given up ends without a result.
    s->registrations.push_back(s->arch->RegisterEvent<LeaveBattleEvent>(
        Lumo::Action<const LeaveBattleEvent&>([s](const LeaveBattleEvent&) { s->inBattle = false; })));

    if (Open<HeroRecruitView>()) {
        s->started = true;
        Say("resuming the saved run at chapter " + std::to_string(run->CurChapter) + " level " +
            std::to_string(run->CurLevel));
    } else if (custom && !custom->IsCompleteCustomLevel) {
        Say("a new player: plays the tutorial's battles first");
    }
    // Chapter 1 is entered from home once nothing else goes on: the tutorial done, no battle, no popup.
    auto enterChapter = [&] {
        chapters->SetCurrentChapter(1);
        const Item* stamina = ItemHelper::GetItemByFlag(ItemFlag::TiLi);
        Say("enters chapter 1 (stamina " + std::to_string(stamina ? stamina->LeftNum : 0) + ")");
        s->started = true;
        // Through the home screen's start button; without it, as that button does.
        if (!PressHomeStart()) {
            prepare->SetCurBattleFlowCtrl(LevelType::Normal);
            if (IBattleFlowCtrl* current = prepare->BattleFlowCtrl()) current->Enter();
        }
        if (!run->IsBattling) {
            Say("chapter 1 could not be entered (its stamina cost is not met)");
            s->finished = true;
        }
    };

    auto* sweep = s->arch->GetModel<SweepChallengeModel>();
    auto setPhase = [s](Phase phase) {
        s->phase = phase;
        s->phaseFrames = 0;
        s->settle = 0;
    };
    // The hub's competition entry: tapped once, then the entry's backend loads are waited for and
    // the competition's screens visited. True when this
    // frame went to a tap or to a line of the log.
    auto visitCompetition = [s](MainDungeonViewController& hub) -> bool {
        auto* competition = s->arch->GetSystem<KungFuCompetitionSystem>();
        if (!s->competitionPressed) {
            // Rank rows show the profile's head portrait: the competition's entry uploads the profile,
            // which takes a hero's portrait, so the player picks its first owned hero's (as in the
            // portrait grid) when the profile holds another.
            auto* profile = s->arch->GetSystem<GameLogic::Player::PlayerSystem>();
            auto* player = s->arch->GetModel<GameLogic::Player::PlayerModel>();
            const cfg::Tables* t = ConfigManager::Tables();
            auto* roster = s->arch->GetModel<HeroModel>();
            if (profile && player && roster && t && t->Hero &&
                !t->Hero->GetOrDefault(player->HeadPortraitId)) {
                const auto owned = roster->GetAlreadyHaveHeroCfgs();
                if (!owned.empty()) {
                    Say("picks hero " + std::to_string(owned.front()->ID) +
                        "'s head portrait for the rank rows");
                    profile->PreSelectHeadPortrait(owned.front()->ID);
                    profile->ConfirmSelectHeadPortrait();
                }
            }
            Say("the hub: enters the competition");
            s->competitionPressed = true;
            s->phaseFrames = 0;
            Press(hub.WuLinItem.ChallengeBtn.Get());
            return true;
        }
        if (s->competitionViews) {
            if (!*s->competitionViews) return false;
            s->competitionDone = true;
            return true;
        }
        if (competition && competition->IsOpenTimer()) {
            s->competitionViews = std::make_shared<bool>(false);
            VisitCompetitionViews(s->competitionViews).Forget();
            return true;
        }
        if (s->phaseFrames < 600) return false;
        const std::string toast = LastToast();
        Say("the competition did not open" + (toast.empty() ? std::string() : ": toast \"" + toast + "\""));
        s->competitionDone = true;
        return true;
    };
    // The hub's modes, screen by screen. True when the frame went to a tap (or to the end).
    auto stepChallenges = [&]() -> bool {
        ++s->phaseFrames;
        switch (s->phase) {
        case Phase::ChapterRun:
            return false;
        case Phase::ChallengeTab: {
            CommenButtomView* bar = TabBar();
            if (!bar || s->phaseFrames < 30) return false;
            Say("opens the challenge tab");
            s->toastCount = 0;
            Press(bar->Challenge.Get());
            setPhase(Phase::Hub);
            return true;
        }
        case Phase::Hub: {
            auto* hub = Open<MainDungeonView>();
            if (!hub) {
                if (s->phaseFrames < 30) return false;
                const std::string toast = LastToast();
                Say("the challenge tab is locked" +
                    (toast.empty() ? std::string() : ": toast \"" + toast + "\""));
                s->finished = true;
                return true;
            }
            if (s->phaseFrames < 10) return false;
            auto* c = ControllerOf<MainDungeonViewController>(hub);
            if (!c) return false;
            auto locked = [](const ChallengeItem& item) { return item.LockGo && item.LockGo->ActiveSelf(); };
            if (!s->demoSave) {
                Say(std::string("the hub opens: dungeons ") + (locked(c->HuaShanItem) ? "locked" : "open") +
                    ", competition " + (locked(c->WuLinItem) ? "locked" : "open") + ", sweep " +
                    (locked(c->SweepChallengeItem) ? "locked" : "open"));
                Press(c->HuaShanItem.ChallengeBtn.Get());
                setPhase(Phase::HubToast);
                return true;
            }
            if (!s->dungeonDone) {
                Say("the hub: enters the boss dungeons");
                Press(c->HuaShanItem.ChallengeBtn.Get());
                setPhase(Phase::DungeonList);
            } else if (!s->competitionDone) {
                return visitCompetition(*c);
            } else {
                Say("the hub: enters the sweep");
                Press(c->SweepChallengeItem.ChallengeBtn.Get());
                setPhase(Phase::SweepView);
            }
            return true;
        }
        case Phase::HubToast: {
            if (s->phaseFrames < 10) return false;
            const std::string toast = LastToast();
            Say("taps the dungeons" + (toast.empty() ? std::string() : ": toast \"" + toast + "\""));
            s->finished = true;
            return true;
        }
        case Phase::DungeonList: {
            auto* list = Open<DungeonChallengeView>();
            auto* c = ControllerOf<DungeonChallengeViewController>(list);
            if (!c || ++s->settle < 10) return false;
            auto* adapter = c->DungeonChanllengeListAdapterRef.Get();
            auto* card =
                adapter ? dynamic_cast<ChanllengeItem*>(adapter->GetItemViewsHolderIfVisible(0)) : nullptr;
            if (!card || !card->_dungeonTopShowHelper) {
                Say("the dungeon list shows no dungeon");
                s->finished = true;
                return true;
            }
            Say("the dungeon list: taps the first dungeon");
            Press(card->_dungeonTopShowHelper->ChallengeBtn.Get());
            setPhase(Phase::Difficulties);
            return true;
        }
        case Phase::Difficulties: {
            auto* view = Open<DungeonChallengeCustomsView>();
            auto* c = ControllerOf<DungeonChallengeCustomsViewController>(view);
            if (!c || ++s->settle < 10) return false;
            if (s->dungeonDone) {
                Say("the difficulties: back to the dungeon list");
                Press(c->BackBtn.Get());
                setPhase(Phase::BackToHub);
                return true;
            }
            Engine::Transform* rows = c->ContentRoot.Get();
            for (int i = 0; rows && i < rows->ChildCount(); ++i) {
                Engine::Transform* open = rows->GetChild(i)->Find("ChallengeBtn/UnLock");
                Engine::Transform* button = rows->GetChild(i)->Find("ChallengeBtn");
                if (!open || !open->GetSceneObject()->ActiveSelf() || !button) continue;
                const Item* stamina = ItemHelper::GetItemByFlag(ItemFlag::TiLi);
                Say("the difficulties: challenges difficulty " + std::to_string(i + 1) + " (stamina " +
                    std::to_string(stamina ? stamina->LeftNum : 0) + ")");
                Press(button->GetSceneObject()->GetComponent<Engine::Button>());
                setPhase(Phase::DungeonRecruit);
                return true;
            }
            Say("the difficulties: none is open");
            s->finished = true;
            return true;
        }
        case Phase::DungeonRecruit: {
            auto* view = Open<DungeonHeroRecruitView>();
            auto* c = ControllerOf<DungeonHeroRecruitViewController>(view);
            if (!c) {
                if (s->phaseFrames < 60) return false;
                const std::string toast = LastToast();
                Say("the dungeon's recruit view did not open" +
                    (toast.empty() ? std::string() : ": toast \"" + toast + "\""));
                s->finished = true;
                return true;
            }
            if (++s->settle < 10) return false;
            // The budget buys what it can, each affordable hero once, cheapest rows first as shown.
            if (DungeonRoleGridAdapter* grid = c->DungeonRoleGridAdapterRef.Get())
                for (Engine::ItemViewsHolder* h : grid->VisibleItems()) {
                    auto* cell = static_cast<DungeonRoleGridItemViewsHolder*>(h);
                    if (!cell->_hero || cell->CoinConsumNum > Coppers()) continue;
                    const int64_t coppers = Coppers();
                    Press(cell->BuyBtn);
                    if (Coppers() < coppers)
                        Say("the boss dungeon: buys " + HeroName(cell->_hero) + " for " +
                            std::to_string(coppers - Coppers()) + " Coppers");
                }
            Say("the boss dungeon: challenges with " + std::to_string(run->GetTeamListNumNow()) + " heroes");
            Press(c->Chanllenge.Get());
            setPhase(Phase::DungeonBattle);
            return true;
        }
        case Phase::DungeonBattle:
            // The battle and its result view are played below; the result's OK moves on.
            if (!s->dungeonBattleSeen && s->phaseFrames > 120 && Open<DungeonHeroRecruitView>()) {
                Say("the boss dungeon's battle did not start: " + LastToast());
                s->finished = true;
                return true;
            }
            return false;
        case Phase::BackToHub: {
            if (auto* list = Open<DungeonChallengeView>()) {
                auto* c = ControllerOf<DungeonChallengeViewController>(list);
                if (!c || ++s->settle < 10) return false;
                if (!s->passDone) {
                    s->passDone = std::make_shared<bool>(false);
                    BuyFirstPassTrack(s->arch, s->passDone).Forget();
                }
                if (!*s->passDone) return false;
                Say("the dungeon list: back");
                Press(c->BackBtn.Get());
                s->settle = 0;
                return true;
            }
            if (!Open<MainDungeonView>()) {
                if (s->phaseFrames < 120) return false;
                Say("back from the dungeons, but the hub is not open");
                s->finished = true;
                return true;
            }
            Say("back on the hub");
            setPhase(Phase::Hub);
            return true;
        }
        case Phase::SweepView: {
            auto* view = Open<SweepChallengeView>();
            auto* c = ControllerOf<SweepChallengeViewcController>(view);
            if (!c || ++s->settle < 10) return false;
            Say("the sweep: challenges (plays left " + std::to_string(sweep ? sweep->PlayReaminCount : 0) +
                ")");
            Press(c->ChallengeBtn.Get());
            s->recruitLevel = 0;
            setPhase(Phase::SweepRun);
            return true;
        }
        case Phase::SweepRun:
            // Over once the sweep view is back with no run going on.
            if (run->IsBattling || s->inBattle || !Open<SweepChallengeView>()) {
                s->idle = 0;
                return false;
            }
            if (s->phaseFrames < 120 || ++s->idle < 60) return false;
            Say("the sweep run ends: " + std::to_string(sweep ? sweep->TotalKillEnemyCount : 0) +
                " kills; plays left " + std::to_string(sweep ? sweep->PlayReaminCount : 0));
            s->finished = true;
            return true;
        }
        return false;
    };

    const int kFrameLimit = 60 * 60 * 30;
    for (int frame = 0; frame < kFrameLimit && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
        if (FollowGuide()) continue;
        if (ConfirmNewComerPrompt()) continue;
        // Dialogs and popups first: they sit above the recruit view.
        if (auto* dialog = Open<UIAlertDeathView>()) {
            if (++s->settle < 10) continue;
            s->settle = 0;
            auto* c = ControllerOf<UIAlertDeathViewController>(dialog);
            const bool free = c && c->BtnFreeFuhuo && c->BtnFreeFuhuo->GetSceneObject()->ActiveSelf();
            if (!s->revived && free) {
                s->revived = true;
                Say("level " + std::to_string(run->CurLevel) + ": takes the free revive");
                Press(c->BtnFreeFuhuo.Get());
            } else {
                Say("level " + std::to_string(run->CurLevel) + ": gives up");
                Press(c ? c->BtnGiveUp.Get() : nullptr);
            }
            continue;
        }
        if (auto* popup = Open<CommonBattleOverAchiveRewardView>()) {
            if (++s->settle < 10) continue;
            s->settle = 0;
            Press(ControllerOf<CommonBattleOverAchiveRewardViewController>(popup)->OKBtn.Get());
            continue;
        }
        if (auto* popup = Open<CommonFinalAchiveRewardView>()) {
            if (++s->settle < 10) continue;
            s->settle = 0;
            Press(ControllerOf<CommonFinalAchiveRewardViewController>(popup)->OKBtn.Get());
            continue;
        }
        if (auto* popup = Open<RewardItemView>()) {
            if (++s->settle < 10) continue;
            s->settle = 0;
            Say("taps the rewards popup (RewardItemView) away");
            popup->OnClickMaskArea();
            continue;
        }
        if (auto* result = Open<DungeonBattleFinalView>()) {
            if (++s->settle < 30) continue;
            s->settle = 0;
            auto* c = ControllerOf<DungeonBattleFinalViewController>(result);
            const bool won = c && c->Win && c->Win->ActiveSelf();
            Say(std::string("the boss dungeon: ") + (won ? "won" : "lost") + "; taps OK");
            s->dungeonDone = true;
            Press(c ? c->OKBtn.Get() : nullptr);
            if (s->phase == Phase::DungeonBattle) {
                s->phase = Phase::Difficulties;
                s->phaseFrames = 0;
            }
            continue;
        }
        if (auto* popup = Open<NewGenShowView>()) {
            if (++s->settle < 10) continue;
            s->settle = 0;
            Press(ControllerOf<NewGenShowViewController>(popup)->BtnSure.Get());
            continue;
        }
        if (UIManager* ui = UIManager::Instance()) {
            if (Open<CareerTipsView>()) ui->CloseView<CareerTipsView>();
            if (Open<GuideFetterView>()) ui->CloseView<GuideFetterView>();
        }
        if (auto* offers = Open<GenRefreshView>()) {
            if (++s->settle < 10) continue;
            s->settle = 0;
            if (!run->TempGenList.empty() && run->TempGenList[0]) {
                Say("level " + std::to_string(run->CurLevel) + ": picks the gen " +
                    run->TempGenList[0]->Name);
                s->arch->SendEvent(GetGenEvent{run->TempGenList[0]});
            } else {
                s->arch->SendEvent(GetGenEvent{nullptr});
            }
            (void)offers;
            continue;
        }
        // The story of the scripted first battles: on through its steps, then the first career.
        if (auto* story = Open<CustomLevelView>()) {
            Engine::Button* next = story->NextTapTarget();
            if (!next || ++s->settle < 10) continue;
            s->settle = 0;
            Say(std::string("tutorial story: taps ") +
                (IsContinueButton(story, next) ? "continue" : "the first career"));
            Press(next);
            continue;
        }
        // The first scripted battle waits for its tip to be tapped.
        if (auto* refs = ControllerOf<BattleUIViewController>(Open<BattleUIView>());
            refs && refs->ObjNewComeTips && refs->ObjNewComeTips->GetSceneObject()->ActiveInHierarchy()) {
            if (++s->settle < 30) continue;
            s->settle = 0;
            Say(levelName() + ": taps the first battle's tip");
            Press(refs->ObjNewComeTips.Get());
            continue;
        }
        if (stepChallenges()) {
            if (s->finished) break;
            continue;
        }
        auto* recruit = Open<HeroRecruitView>();
        // The tutorial's press on the home screen's start button enters chapter 1 itself.
        if (!s->started && run->IsBattling && s->phase == Phase::ChapterRun && !s->demoSave) {
            s->started = true;
            Say("chapter 1 was entered through the tutorial's press on MainView's start button");
        }
        if (!s->started && !recruit) {
            const bool tutorialDone = !custom || custom->IsCompleteCustomLevel;
            const bool quiet =
                !s->inBattle && !run->IsBattling && !(battle && battle->IsSceneLoaded()) && CommonViewOpen();
            s->homeFrames = quiet && tutorialDone ? s->homeFrames + 1 : 0;
            if (s->homeFrames >= 60) {
                s->homeFrames = 0;
                if (s->demoSave) {
                    auto tour = TourHome();
                    co_await tour;
                    s->started = true;
                    setPhase(Phase::ChallengeTab);
                    continue;
                }
                enterChapter();
                if (s->finished) break;
                continue;
            }
        }
        if (recruit && run->IsBattling && !s->inBattle && !s->challenged) {
            auto* c = ControllerOf<HeroRecruitViewController>(recruit);
            if (!c || recruit->IsDisplayingOffers() || (c->Mask && c->Mask->ActiveSelf())) continue;
            if (++s->settle < 10) continue;
            s->settle = 0;
            s->started = true;
            if (s->recruitLevel != run->CurLevel) {
                s->recruitLevel = run->CurLevel;
                IBattleFlowCtrl* current = prepare->BattleFlowCtrl();
                Say((current && current->GetLevelType() == LevelType::SweepEnemy ? "sweep level "
                                                                                 : "level ") +
                    std::to_string(run->CurLevel) + " of " +
                    std::to_string(current ? current->GetCurChapterMaxLevel() : 0) + ": recruit phase with " +
                    std::to_string(Coppers()) + " Coppers");
            }
            for (ItemHeroShow* card : c->Cards()) {
                if (!card->heroCfg || !card->GetSceneObject()->ActiveSelf()) continue;
                if (card->Price() > Coppers()) continue;
                const cfg::Heros::HeroCfg* hero = card->heroCfg;
                const int32_t before = run->GetTeamListNumNow();
                const int64_t coppers = Coppers();
                Press(card->Buy.Get());
                if (Coppers() < coppers)
                    Say("level " + std::to_string(run->CurLevel) + ": buys " + HeroName(hero) + " for " +
                        std::to_string(coppers - Coppers()) + " Coppers (team " + std::to_string(before) +
                        " -> " + std::to_string(run->GetTeamListNumNow()) + ")");
                break;
            }
            if (run->GetTeamListNumNow() == 0) {
                Say("level " + std::to_string(run->CurLevel) + ": no hero affordable; gives the run up");
                prepare->ChapterOver(true);
                s->challenged = true;
                continue;
            }
            s->challenged = true;
            Press(c->Chanllenge.Get());
            continue;
        }
        // In battle: a faster clock (nobody watches), and the stick.
        // A paused battle stays paused.
        if (s->inBattle && Engine::Time::TimeScale() > 0) {
            Engine::Time::SetTimeScale(kBattleTimeScale);
            s->sped = true;
        } else if (!s->inBattle && s->sped) {
            Engine::Time::SetTimeScale(1);
            s->sped = false;
        }
        if (s->finger.IsDown() && !(s->inBattle && battle && battle->IsBattle())) s->finger.Lift();
        if (s->inBattle && battle && battleModel && battle->ArenaCtrl())
            if (EnemyBattleProcessCtrl* wave = battle->ArenaCtrl()->GetEnemyBattleProcessCtrl()) {
                // The finger on the HUD's joystick, as a player's thumb.
                IHeroSide* side = wave->HeroSide();
                auto* refs = ControllerOf<BattleUIViewController>(Open<BattleUIView>());
                RockerController* rocker = refs ? refs->Rocker.Get() : nullptr;
                if (side && battle->IsBattle()) {
                    const Engine::Vector2 dir = ScriptedStick(*side, s->stickRng);
                    if (!rocker || !s->finger.Steer(*rocker, dir)) battleModel->JoystickDir = dir;
                }
                // A team that cannot hurt the enemies would fight for ever: a player gives such a
                // battle up. New enemies raise the health on the field, hits lower it.
                const double now = Engine::Time::GameTime();
                const int64_t health = EnemyHealth(*wave);
                const bool hurt = health < s->health;
                s->health = health;
                if (!battle->IsBattle() || wave->KillEnemyCount() != s->kills || hurt) {
                    s->kills = wave->KillEnemyCount();
                    s->lastHurtTime = now;
                } else if (now - s->lastHurtTime > kStallSeconds && !s->gaveUp) {
                    s->gaveUp = true;
                    if (s->battleType != LevelType::Custom) s->runGivenUp = true;
                    Say(s->battleName + ": no enemy has been hurt for " + std::to_string(int(kStallSeconds)) +
                        " s of game time (" + std::to_string(s->kills) + " kills); gives the battle up");
                    prepare->BattleGiveUp();
                }
            }
        // The run is over once it has stopped battling for a second (the recruit view of its last
        // phase may stay open below the home screen's stand-in).
        if (s->phase != Phase::ChapterRun || !s->started || run->IsBattling || s->inBattle) {
            if (s->phase == Phase::ChapterRun) s->idle = 0;
            continue;
        }
        if (++s->idle >= 60) {
            const ChapterModle* ch = chapters;
            // A run given up is lost too, though its chapter flow saw no lost level.
            const bool lost = flow->IsFail() || s->runGivenUp;
            Say(std::string("chapter 1 run ends: ") + (lost ? "lost" : "passed") + "; highest chapter " +
                std::to_string(ch->HighestChapter()) + " level " + std::to_string(ch->HighestLevel()));
            auto idleBox = IdleBoxAtHome(s->arch);
            co_await idleBox;
            auto tasks = ClaimTasksAtHome();
            co_await tasks;
            auto profile = VisitProfileAndSettings(s->arch);
            co_await profile;
            // One screen at a time: the artifact screens, then the equipment tab.
            auto artifacts = UseArtifactScreens(s->arch);
            co_await artifacts;
            auto equipment = EquipmentTab(*s->arch, s->registrations);
            co_await equipment;
            s->idle = 0;
            setPhase(Phase::ChallengeTab);
            continue;
        }
    }
    if (!s->finished) {
        Say("stops: the run did not end in time");
        co_return;
    }
    auto hall = VisitActivityHall(s->arch);
    co_await hall;
    auto offers = VisitHomeOffers(s->arch);
    co_await offers;
    auto growth = VisitAssistantAndMeridians(s->arch);
    co_await growth;
    auto store = BuyTianXiaGoodAtStore(s->arch);
    co_await store;
    auto shop = VisitShop(s->arch);
    co_await shop;
    auto martial = UseMartialStudies(s->arch);
    co_await martial;
    auto growthFund = VisitGrowthFund(s->arch);
    co_await growthFund;
    // The last tap's screens finish opening before the game is told to quit.
    for (int frame = 0; frame < 60 && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
}

} // namespace App
