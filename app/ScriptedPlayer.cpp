#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "app/BuyRun.h"
#include "app/ScriptedStick.h"
#include "config/ConfigManager.h"
#include "config/tables/custom/CustomTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/passes/PassTables.h"
#include "config/tables/ranks/RankTables.h"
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
#include "game/features/equipment/gear/EquipCommands.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/manuals/CheatsCommands.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/growth/heroes/HeroCommands.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/growth/heroes/UpGradeModel.h"
#include "game/features/growth/heroes/UpGradeSystem.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/home/guide/UIGuideView.h"
#include "game/features/home/newcomer/NewComerHeroView.h"
#include "game/features/home/profile/IndividuationViews.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/settings/SettingViews.h"
#include "game/features/home/views/MainView.h"
#include "game/features/payment/views/OrderBuyView.h"
#include "game/features/payment/views/PayViews.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/views/CareerTipsView.h"
#include "game/features/prepare/views/GenRefreshView.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/prepare/views/NewGenShowView.h"
#include "game/features/prepare/views/UIAlertDeathView.h"
#include "game/features/shop/views/RewardItemView.h"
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
    int phaseFrames = 0;            // frames in the current phase
    bool dungeonDone = false;       // the dungeon battle's result was tapped away
    bool dungeonBattleSeen = false; // the dungeon battle started
    std::shared_ptr<bool> passDone; // the dungeon pass step, once started
    bool toastsSeen = false;        // the toasts up to now were logged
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

// After the first chapter run is home, the player upgrades from the hero list's one-key button.
// FIXME: the hero screens (RoleView) are not built: the command is sent as its button would.
Engine::Task<> OneKeyUpgradeAtHome(Lumo::Architecture::IArchitecture* arch) {
    for (int frame = 0; frame < 30 && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    auto* roster = arch->GetModel<HeroModel>();
    const Item* silver = ItemHelper::GetItemByFlag(ItemFlag::Silver);
    Say("RoleView (not built yet): one-key upgrade with silver " +
        std::to_string(silver ? silver->LeftNum : 0));
    arch->SendCommand(OneKeyUpgradeCommand{});
    silver = ItemHelper::GetItemByFlag(ItemFlag::Silver);
    Say("after the one-key upgrade (silver " + std::to_string(silver ? silver->LeftNum : 0) +
        "): " + RosterLine(*roster) + " income passives: idle +" +
        std::to_string(roster->AllAttrsCtrl.GetFinalAttrValue(cfg::Role::AttrType::GJSYP)) + "%, stage +" +
        std::to_string(roster->AllAttrsCtrl.GetFinalAttrValue(cfg::Role::AttrType::CGSYP)) + "%");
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
            OneKeyUpgradeAtHome(arch).Forget();
        })));
}

CommenButtomView* TabBar() {
    UIManager* ui = UIManager::Instance();
    const Lumo::UI::UIViewRegistry::Entry* entry = Lumo::UI::UIViewRegistry::FindByName("CommonView");
    Lumo::UI::UIView* v = ui && entry ? ui->GetSingletonView(entry->type) : nullptr;
    auto* c = v && v->IsInitialized ? ControllerOf<CommonViewController>(v) : nullptr;
    return c ? c->CommenButtom.Get() : nullptr;
}

// Martial studies, until their screens land: a player without a book gets the first book of the
// tables as a reward grants it; the package is then shown through its first book's popup. A later
// run finds the book held.
void HoldMartialBook(Lumo::Architecture::IArchitecture& arch) {
    auto* books = arch.GetModel<ExcellentLearnModel>();
    const cfg::Tables* t = ConfigManager::Tables();
    if (!books || !t || !t->ExcellentLearn) return;
    if (books->GetPackage().empty() && !t->ExcellentLearn->DataList().empty()) {
        const cfg::ExcellentLearnCfg* row = t->ExcellentLearn->DataList().front();
        ItemHelper::AddItem(row->ItemID, 1);
        const ItemCfg* item = ItemHelper::GetItemCfg(row->ItemID);
        Say("martial studies: granted the book " + (item ? item->Name : std::to_string(row->ItemID)));
    }
    std::string held;
    for (const JueXueItem& book : books->GetPackage()) {
        const ItemCfg* item = ItemHelper::GetItemCfg(book.Id);
        held += (held.empty() ? " " : ", ") + (item ? item->Name : std::to_string(book.Id)) + " (level " +
                std::to_string(book.Level) + ")";
    }
    const size_t count = books->GetPackage().size();
    Say("martial studies: the package holds " + std::to_string(count) + (count == 1 ? " book" : " books") +
        (held.empty() ? std::string() : ":" + held));
    if (books->GetPackage().empty()) return;
    books->ElEquipType = ElEquipType::JueXue;
    ItemHelper::ShowItem(books->GetPackage().front().OnlyId,
                         static_cast<int32_t>(cfg::ItemType::ExtremeLearn), 1);
}

// After the chapter-1 run: the first artifact won is shown and dressed as its tips popup's dress
// button does; the run's battles then read its skill.
void DressWonArtifact(Lumo::Architecture::IArchitecture& arch) {
    auto* artifacts = arch.GetModel<ArtifactModel>();
    auto* prepare = arch.GetSystem<CombatPrepareSystem>();
    if (!artifacts || !prepare) return;
    const std::vector<Artifact> undressed = artifacts->GetAlreadyHaveArtifactList();
    if (undressed.empty()) {
        Say(artifacts->GetDressedArtifactMap().empty() ? "owns no artifact to dress"
                                                       : "has its artifacts dressed already");
        return;
    }
    const int32_t id = undressed.front().Id;
    const ItemCfg* item = ItemHelper::GetItemCfg(id);
    ItemHelper::ShowItem(id, static_cast<int32_t>(cfg::ItemType::Artifact), 1);
    DressOrTakeOffArtifactCommand dress;
    dress.Id = id;
    arch.SendCommand(dress);
    std::string skills;
    if (std::optional<std::vector<int32_t>> list = prepare->GetDressedArtifactSkills())
        for (int32_t skill : *list)
            skills += (skills.empty() ? "" : ", ") + std::to_string(skill);
    Say("dresses artifact " + (item ? item->Name : std::to_string(id)) + " (" + std::to_string(id) +
        ") through DressOrTakeOffArtifactCommand: " +
        (artifacts->ArtifactIsDressed(id) ? "dressed" : "no free slot") +
        "; the run's battles get the artifact skills [" + skills + "]");
}

// Manuals, until their screens land: back home after a run that won a manual, the player puts the
// first owned manual in use as the manual screen's use button does; the next battle logs the
// team's values with the manuals' "Cheats" share, and the rank's progress.
Engine::Task<> PutManualInUse(Lumo::Architecture::IArchitecture* arch) {
    for (int frame = 0; frame < 40 && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    auto* manuals = arch->GetModel<CheatsModel>();
    if (!manuals || manuals->GetCheatsUse() || manuals->GetHaveCheatsDic().empty()) co_return;
    const std::shared_ptr<CheatsAtr> first = manuals->GetAllCheatsDic().begin()->second;
    const ItemCfg* item = ItemHelper::GetItemCfg(first->Id);
    arch->SendCommand(ChangeIdCommand{first});
    Say("CheatsView (not built yet): puts manual " + (item ? item->Name : std::to_string(first->Id)) + " (" +
        std::to_string(first->Id) + ", level " + std::to_string(first->Level) +
        ") in use through ChangeIdCommand: " + (manuals->GetCheatsUse() == first ? "in use" : "refused"));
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
    registrations.push_back(arch->RegisterEvent<LeaveBattleEvent>(
        Lumo::Action<const LeaveBattleEvent&>([arch](const LeaveBattleEvent& e) {
            if (e.IsReturnMain) PutManualInUse(arch).Forget();
        })));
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

// After the chapter-1 run: the equipment tab, whose screen is not built yet, so the player acts
// through the commands its buttons send. The best bag piece of each slot is worn, the weapon is
// one-key intensified, and the next level's team shows the "Equip" share of the heroes' set.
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

void WearBestEquipment(Lumo::Architecture::IArchitecture& arch,
                       std::vector<Lumo::Event::UnregisterPtr>& registrations) {
    auto* model = arch.GetModel<EquipModel>();
    auto* system = arch.GetSystem<EquipSystem>();
    if (!model || !system) return;
    CommenButtomView* bar = TabBar();
    const bool tapped = bar && Press(bar->Equip.Get());
    Say(std::string(tapped ? "taps" : "cannot tap") +
        " the tab bar's equipment tab: EquipView (screen not built yet); the bag holds " +
        std::to_string(model->PackageUseVolum()) + " pieces");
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
        arch.SendCommand(EquipOrUnEquipCommand{pick});
        Say("wears " + PieceLine(*pick) + " through EquipOrUnEquipCommand");
    }
    if (EquipPtr weapon = model->GetEquipFromSlot(static_cast<int32_t>(cfg::Items::EquipType::Weapon))) {
        const int32_t before = weapon->Level;
        arch.SendCommand(OneKeyIntensifyEquipCommand{weapon});
        const Item* silver = ItemHelper::GetItemByFlag(ItemFlag::Silver);
        Say("one-key intensifies the weapon through OneKeyIntensifyEquipCommand: Lv." +
            std::to_string(before) + " to Lv." + std::to_string(weapon->Level) + ", silver left " +
            std::to_string(silver ? silver->LeftNum : 0));
    }
    Say("the heroes' set, share \"Equip\": " + EquipShare(arch));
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
    HoldMartialBook(*s->arch);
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
            DressWonArtifact(*s->arch);
            WearBestEquipment(*s->arch, s->registrations);
            auto profile = VisitProfileAndSettings(s->arch);
            co_await profile;
            s->idle = 0;
            setPhase(Phase::ChallengeTab);
            continue;
        }
    }
    if (!s->finished) {
        Say("stops: the run did not end in time");
        co_return;
    }
    // The last tap's screens finish opening before the game is told to quit.
    for (int frame = 0; frame < 60 && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
}

} // namespace App
