// Hero growth at home: the hero tab's upgrades and one-key upgrade, the rank screen's promotion,
// the team values along the chapter run, the recruit header's build recommendations, and the
// strengthen assistant and meridians.
#include "app/PlayerRoutes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/ranks/RankTables.h"
#include "config/tables/veins/VeinTables.h"
#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/features/growth/advice/GenreRecommendView.h"
#include "game/features/growth/advice/StrengthenAssistantView.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/growth/heroes/UpGradeSystem.h"
#include "game/features/growth/heroes/views/RoleTipsView.h"
#include "game/features/growth/heroes/views/RoleView.h"
#include "game/features/growth/heroes/views/UpGradeView.h"
#include "game/features/growth/meridians/VeinModel.h"
#include "game/features/growth/meridians/views/VeinViews.h"
#include "game/features/home/views/MainView.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/stages/ChapterModle.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

namespace {

// The owned heroes as the hero list shows them (display order).
std::string RosterLine(const HeroModel& roster) {
    // The line opens with the two counts and then gains one entry per owned hero, in the order the
    // model returns them, for example "2 of 30 heroes owned: A Lv.3 copies 5; B Lv.1 copies 0;".
    // With no hero owned it ends at the colon. It is built from the model, so it can be compared
    // with what a screen shows.
    std::string line = std::to_string(roster.GetAlreadyHaveHeroNum()) + " of " +
                       std::to_string(roster.GetTotalHeroNum()) + " heroes owned:";
    for (const Hero* hero : roster.GetAllAlreadyHaveHeros())
        line += " " + HeroName(hero->Cfg) + " Lv." + std::to_string(hero->Level) + " copies " +
                std::to_string(hero->Num) + ";";
    return line;
}

// What the hero details popup shows of its hero.
std::string TipsLine(Game::Runtime::RoleTipsView* tips, const Hero& hero) {
    // Apart from the name, the values are read from the popup's own labels and not from the hero,
    // so the line proves what was drawn. The paths have to follow the popup's child names;
    // renaming a node there means changing it here too.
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
    // The checks run left to right, so the button is pressed only once both the system and the
    // home controller are known to exist. A press that fails ends the visit in the same way as a
    // missing screen.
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
    // Takes the first text found under each direct child of the conditions list; a child without a
    // text adds nothing.
    std::string rows;
    if (Engine::Transform* root = c->DescRoot.Get())
        for (int i = 0; i < root->ChildCount(); ++i)
            if (auto* text = root->GetChild(i)->GetSceneObject()->GetComponentInChildren<Engine::Text>())
                rows += " " + text->GetText() + ";";
    // Reported before the promotion, so that this line and the one after the confirmation give the
    // rank before and after. Each label is tested first, and a missing one leaves an empty piece
    // of the sentence.
    Say("presses MainView's rank button: UpGradeView shows rank " +
        (c->Panels.LevelFront ? c->Panels.LevelFront->GetText() : std::string()) + " (lifts " +
        (c->Panels.TextNotUseDataFront ? c->Panels.TextNotUseDataFront->GetText() : std::string()) + " / " +
        (c->Panels.TextBaseDataFront ? c->Panels.TextBaseDataFront->GetText() : std::string()) + ") next " +
        (c->Panels.LevelBack ? c->Panels.LevelBack->GetText() : std::string()) + ", conditions:" + rows +
        (view->IsCanUpGrade() ? " all met" : " not all met"));
    // When the conditions do not hold, the button is left alone and the popup is not waited for;
    // control falls through to the back button.
    if (view->IsCanUpGrade() && Press(c->UpGradeBtn.Get())) {
        // The new rank is read from the system and from UpGradeView's labels after the
        // confirmation, so the line shows both the stored rank and the redrawn one. A missing
        // current rank is written as 0. The controller found earlier is used again here, which
        // relies on UpGradeView staying open under the popup.
        auto waitPopup = WaitForScreen<UpGreadeSuccessView>();
        auto* pc = ControllerOf<UpGreadeSuccessViewController>(co_await waitPopup);
        if (pc && Press(pc->ConfirmBtn.Get()))
            Say("presses UpGradeView's promote: UpGreadeSuccessView confirmed; rank " +
                std::to_string(rank->CurRank() ? rank->CurRank()->Level : 0) +
                ", UpGradeView now shows rank " +
                (c->Panels.LevelFront ? c->Panels.LevelFront->GetText() : std::string()) + " next " +
                (c->Panels.LevelBack ? c->Panels.LevelBack->GetText() : std::string()));
    }
    // Reached with or without a promotion, so UpGradeView is left in both cases.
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
    // This routine is started from inside the leave-battle handler. The tab bar is looked up just
    // once below, and a missing bar ends the whole visit, so a few frames pass first.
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
    // The grid is null when the controller is missing or its reference is empty; one test below
    // covers both.
    RoleGridAdapter* grid = c ? c->RoleGridAdapterRef.Get() : nullptr;
    if (!grid) {
        Say("taps the hero tab: RoleView did not open");
        co_return;
    }
    Say("taps the hero tab: RoleView shows " + (c->RoleNum ? c->RoleNum->GetText() : std::string()) +
        " heroes, " + std::to_string(grid->Data.size()) + " listed; " + RosterLine(*roster));
    // Finds the ready hero with the lowest list index without relying on the order of the visible
    // cells: ready cells met at indexes 4, 1 and 6 set the pick to 4, then 1, and leave it there.
    // Cells scrolled out of view are not looked at.
    RoleGridItemViewsHolder* pick = nullptr;
    for (Engine::ItemViewsHolder* h : grid->VisibleItems()) {
        auto* cell = static_cast<RoleGridItemViewsHolder*>(h);
        if (cell->Model && heroes->CanUpgrade(cell->Model) && (!pick || cell->ItemIndex < pick->ItemIndex))
            pick = cell;
    }
    // The hero is taken from the cell before the tap, and the steps after it use the hero and no
    // longer the cell. Whether or not a hero is picked, the one-key upgrade further down is still
    // tried.
    if (!pick) {
        Say("RoleView: no hero has the copies and silver for an upgrade");
    } else if (Hero* hero = pick->Model; Press(pick->ShowTipsBtn)) {
        auto waitTips = WaitForScreen<RoleTipsView>();
        RoleTipsView* tips = co_await waitTips;
        auto* tc = ControllerOf<RoleTipsViewController>(tips);
        if (tc) {
            Say("taps " + HeroName(hero->Cfg) + " in RoleView: RoleTipsView shows " + TipsLine(tips, *hero));
            // Copied before the press, because the hero object is read again afterwards for the
            // new level.
            const int32_t before = hero->Level;
            Press(tc->UpgradeBtn.Get());
            // Gives the popup two frames to redraw before its labels are read again.
            auto shown = WaitFrames(2);
            co_await shown;
            Say("presses RoleTipsView's upgrade: " + HeroName(hero->Cfg) + " Lv." + std::to_string(before) +
                " to Lv." + std::to_string(hero->Level) + "; the popup shows " + TipsLine(tips, *hero) +
                "; toast \"" + LastToast() + "\"");
            // Closes the popup before the list's one-key button behind it is used.
            tips->Close();
        }
    }
    const Item* silver = ItemHelper::GetItemByFlag(ItemFlag::Silver);
    Say("presses RoleView's one-key upgrade with silver " + std::to_string(silver ? silver->LeftNum : 0));
    if (Press(c->OneKeyUpgradeBtn.Get())) {
        Lumo::Game::UI::UIAlertView* alert = nullptr;
        // Looks for the confirmation once a frame, for at most 120 frames or until the application
        // quits. An alert counts only when it is initialized, since its controller and texts are
        // used next. If none comes, the alert stays null and the confirm step is passed over.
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
        // The question is read before the confirm button is pressed, as the press may close the
        // alert.
        if (ac && ac->btnConfirm) {
            Say("UIAlertView asks \"" + (ac->txtContent ? ac->txtContent->GetText() : std::string()) +
                "\"; confirms");
            Press(ac->btnConfirm.Get());
            auto closing = WaitFrames(3);
            co_await closing;
        }
    }
    // Looked up again, so the amount printed is the one after the upgrade.
    silver = ItemHelper::GetItemByFlag(ItemFlag::Silver);
    // The roster is printed a second time in the same form as when the tab opened; comparing the
    // two lines shows which heroes gained levels and lost copies. The two income totals come from
    // the roster's combined attributes.
    Say("after the one-key upgrade (silver " + std::to_string(silver ? silver->LeftNum : 0) +
        "): " + RosterLine(*roster) + " income passives: idle +" +
        std::to_string(roster->AllAttrsCtrl.GetFinalAttrValue(cfg::Role::AttrType::GJSYP)) + "%, stage +" +
        std::to_string(roster->AllAttrsCtrl.GetFinalAttrValue(cfg::Role::AttrType::CGSYP)) + "%");
    // The rank promotion starts by waiting for MainView, so the home tab has to be tapped first.
    if (CommenButtomView* tabs = TabBar(); tabs && Press(tabs->Star.Get())) Say("taps the home tab");
    auto rankUp = ConfirmRankUpAtHome(arch);
    co_await rankUp;
}

// A rolled meridian as the tables name it: its type and its quality.
std::string VeinName(const Game::Runtime::VeinItem& vein) {
    // The names come from two tables, looked up separately. When the tables are not loaded, or one
    // has no row for the value, that part falls back to the enum's name, so a table name and an
    // enum name can stand in the same result.
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::VeinTypeNameCfg* type =
        t && t->VeinTypeName ? t->VeinTypeName->GetOrDefault(vein.VeinType) : nullptr;
    const cfg::VeinQualityTypeCfg* quality =
        t && t->VeinQualityType ? t->VeinQualityType->GetOrDefault(vein.VeinQuality) : nullptr;
    return (type ? type->TypeName : std::string(cfg::EnumName(vein.VeinType))) + " of quality " +
           (quality ? quality->TypeName : std::string(cfg::EnumName(vein.VeinQuality)));
}

// Build recommendations: past chapter 1 (whose recruit phases the tutorial guides), while a recruit
// phase shows the header's recommendation red dot (some recommendation not read yet), the player taps the
// header's recommendation button, expands each recommendation of GenreRecommendView (which marks it read) and
// closes it.
Engine::Task<> ReadBuildRecommendations(const Game::Runtime::ChapterModle* chapters) {
    using Game::Runtime::GenreItem;
    using Game::Runtime::GenreRecommendView;
    using Game::Runtime::GenreRecommendViewController;
    using Game::Runtime::HeroRecruitView;
    using Game::Runtime::HeroRecruitViewController;
    // Stays null when the wait below runs out or the application quits, and then nothing is
    // pressed.
    Game::Runtime::HeroRecruitItemHelper* header = nullptr;
    // The header draws its red dot once shown; the frames before show the template's.
    int shown = 0;
    // The limit is 60 * 60 * 30 = 108000 frames, which is 30 minutes at 60 frames a second. The
    // screen is looked up again each frame because it can open and close many times meanwhile.
    for (int frame = 0; frame < 60 * 60 * 30 && !header && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
        auto* c = ControllerOf<HeroRecruitViewController>(Open<HeroRecruitView>());
        Game::Runtime::HeroRecruitItemHelper* h = c ? c->HeroRecruitItemHelperRef.Get() : nullptr;
        // Counts the frames in a row on which the button is visible, and starts again at 0 when it
        // is not: visible, visible, hidden, then visible three times gives 1, 2, 0, 1, 2, 3.
        shown =
            h && h->RecommendBtn && h->RecommendBtn->GetSceneObject()->ActiveInHierarchy() ? shown + 1 : 0;
        // The test for exactly 3 checks the dot once per showing. If the dot is off or the player
        // is still in chapter 1 on that frame, this showing is passed over, and the next chance
        // comes after the button has been hidden and shown again.
        if (shown == 3 && chapters->HighestChapter() > 1 && h->RecommendRedDot &&
            h->RecommendRedDot->ActiveInHierarchy())
            header = h;
    }
    if (!header || !Press(header->RecommendBtn.Get())) co_return;
    auto opening = WaitForScreen<GenreRecommendView>(60);
    GenreRecommendView* view = co_await opening;
    auto* g = ControllerOf<GenreRecommendViewController>(view);
    if (!g || !g->GenreRect) {
        Say("HeroRecruitView's recommendation button: GenreRecommendView did not open");
        co_return;
    }
    std::string line;
    Engine::Transform* list = g->GenreRect.Get();
    for (int i = 0; i < list->ChildCount(); ++i) {
        Engine::SceneObject* child = list->GetChild(i)->GetSceneObject();
        // Inactive children and children without a GenreItem give null and are skipped.
        auto* item = child->ActiveSelf() ? child->GetComponent<GenreItem>() : nullptr;
        if (!item) continue;
        // Must be read before the press, since expanding the entry clears its unread state.
        const bool unread = item->RedDot && item->RedDot->ActiveSelf();
        Press(item->ExpandBtn.Get());
        line += " " + (item->GenreName ? PlainText(item->GenreName->GetText()) : std::string("?")) + " (" +
                (item->HeroTrans ? std::to_string(item->HeroTrans->ChildCount()) : std::string("0")) +
                " heroes, " +
                (item->GemTrans ? std::to_string(item->GemTrans->ChildCount()) : std::string("0")) + " gems" +
                (unread ? ", was unread" : "") + (item->IsExpand() ? ", expanded" : "") + ");";
    }
    // The dot's own active flag is read here, not its visibility in the hierarchy, so the answer
    // does not depend on whether the recruit screen's parents are active under the opened view.
    Say("build recommendations played: HeroRecruitView's recommendation button opens GenreRecommendView:" +
        line + " the header's red dot " +
        (header->RecommendRedDot && header->RecommendRedDot->ActiveSelf() ? "stays" : "goes"));
    Press(g->CloseBtn.Get());
}
} // namespace

// Hero growth along the session: the saved roster at start, each chapter-1 level's team values
// from the hero formula, and a one-key upgrade once the chapter run is back home.
void FollowHeroGrowth(Lumo::Architecture::IArchitecture* arch,
                      std::vector<Lumo::Event::UnregisterPtr>& registrations) {
    auto* roster = arch->GetModel<HeroModel>();
    auto* heroes = arch->GetSystem<HeroSystem>();
    auto* run = arch->GetModel<CombatPrepareModle>();
    // The handlers below keep these pointers and use them without another check, so nothing is
    // registered unless all three exist. They must also outlive the registrations.
    if (!roster || !heroes || !run) {
        Say("the game has no hero roster");
        return;
    }
    Say("the roster (saved): " + RosterLine(*roster));
    // Started and let go: it waits in the background for up to half an hour of frames while this
    // function goes on to register its handlers.
    if (auto* chapters = arch->GetModel<Game::Runtime::ChapterModle>())
        ReadBuildRecommendations(chapters).Forget();
    // Shared by the two handlers: entering a chapter-1 level sets it and coming home clears it. It
    // lives on the heap because both handlers run after this function has returned.
    auto ranChapter = std::make_shared<bool>(false);
    using namespace Game::Battle;
    registrations.push_back(arch->RegisterEvent<EnterBattleEvent>(
        Lumo::Action<const EnterBattleEvent&>([heroes, run, ranChapter](const EnterBattleEvent& e) {
            // Other level types and other chapters neither print a line nor mark the run.
            if (e.LevelType != LevelType::Normal || run->CurChapter != 1) return;
            *ranChapter = true;
            std::string line = "level " + std::to_string(run->CurLevel) + ": the team from the hero formula:";
            for (const Game::Runtime::CombatPrepareHero& place : run->GetTeamListNow()) {
                // A place with a negative ID is skipped, while 0 still passes as a hero ID.
                if (place.ID < 0) continue;
                // The hero may be missing from the roster, and its level is then written as 0. The
                // three attributes are asked for by ID and by the star of this place, so the same
                // hero can give different values at different stars.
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
            // Leaving a battle without returning home keeps the mark, so a run of several levels
            // leads to one visit. For example, three levels entered and then a return home start
            // the upgrade once; a later return home starts nothing until chapter 1 is entered
            // again.
            if (!e.IsReturnMain || !*ranChapter) return;
            *ranChapter = false;
            UpgradeHeroesAtHome(arch).Forget();
        })));
}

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
    // An assistant that does not open is reported but does not end the route; the manuals, the
    // equipment tab and the meridians still follow.
    if (!a) {
        Say("presses MainView's strengthen button: StrengthenAssistantView did not open");
    } else {
        std::string order;
        // The sections are reached through the parent of one known section, and are listed in
        // child order. Calling that order "furthest behind first" relies on the view having sorted
        // its children.
        if (Engine::Transform* section = a->EquipTrans.Get())
            if (Engine::Transform* content = section->Parent())
                for (int i = 0; i < content->ChildCount(); ++i) {
                    Engine::SceneObject* child = content->GetChild(i)->GetSceneObject();
                    Engine::Transform* t = child->GetTransform()->Find("Progress/AveLevel");
                    auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
                    // The first entry gets a leading space and later ones a comma, as in " A 12, B
                    // 15". A section without the level text is still listed, by its name alone.
                    order += std::string(i ? ", " : " ") + child->name + " " + (text ? text->GetText() : "");
                }
        Say("presses MainView's strengthen button: StrengthenAssistantView shows " +
            (a->Chapter ? a->Chapter->GetText() : std::string()) + ", furthest behind first:" + order);
        Press(a->BackBtn.Get());
    }
    auto settle = WaitFrames(30);
    co_await settle;
    // The two visits are awaited one after the other, so they never press buttons at the same
    // time.
    auto manuals = LevelManuals(arch);
    co_await manuals;
    auto inherit = InheritFromEquipTab(arch);
    co_await inherit;
    // The home controller is fetched again because other screens have been opened since it was
    // first found.
    auto backHome = WaitForScreen<MainView>();
    home = ControllerOf<MainViewController>(co_await backHome);
    if (!home || !Press(home->VeinBtn.Get())) {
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
    // Reads the labels anew on each call, so the same helper gives the text before and after the
    // punch.
    auto shows = [v] {
        return (v->VeinLevel ? v->VeinLevel->GetText() : std::string()) + " " +
               (v->ProcessNum ? v->ProcessNum->GetText() : std::string());
    };
    Say("presses MainView's meridian button: VeinMainView shows " + shows());
    // The meridian is read straight after the press, with no frame in between. If the press works
    // but there is no current meridian, nothing is reported.
    if (Press(v->PunchHoleBtn.Get()) && veins->CurVeinItem())
        Say("presses VeinMainView's punch: meridian " + VeinName(*veins->CurVeinItem()) +
            "; VeinMainView shows " + shows());
    // Tried even when the punch was not possible, so a meridian already waiting can still be
    // claimed. The number printed is the size of the whole collection after the claim, not the
    // number just gained.
    if (Press(v->CurGetVeinItemBtn.Get()))
        Say("presses VeinMainView's claim: " + std::to_string(veins->GetVeinsPackage().size()) +
            " meridian(s) collected");
    Press(v->BackBtn.Get());
    // Lets the screen close before the caller's next step begins.
    auto done = WaitFrames(30);
    co_await done;
}

} // namespace App::Play
