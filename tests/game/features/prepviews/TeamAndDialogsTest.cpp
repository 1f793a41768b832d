/*
 * Exercises the team ordering view and the dialogs around a run: revive, fast challenge, career
 * tips, new gen and guide popups. The team view edits a working copy, so its tests compare
 * WorkingCopy with the live team read from the run, before and after a save or a close. Dialog
 * tests pass callbacks through the parameter object, tap the buttons, and then check both the
 * callback counts and whether the view manager still holds the dialog. Closing and opening take
 * frames, so the checks run some frames after a tap or wait for the view.
 */
#include <gtest/gtest.h>

#include "config/text/LanguageManager.h"
#include "engine/ui/UITestInput.h"
#include "framework/ui/views/UIAlertView.h"
#include "game/features/prepare/views/CareerTipsView.h"
#include "game/features/prepare/views/CombatPrepareTeamView.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/prepare/views/NewGenShowView.h"
#include "game/features/prepare/views/UIAlertDeathView.h"
#include "tests/fixtures/content/ShippedContent.h"
#include "tests/game/features/prepviews/PrepViewsFixture.h"

namespace PrepViews {
namespace {

using namespace Game::Runtime;

class TeamAndDialogsTest : public PrepViewsTest {
protected:
    // The hero ids of the live team in place order. Set against the view's WorkingCopy, they tell
    // a saved change from one that is still a draft.
    std::vector<int32_t> LiveIds() {
        std::vector<int32_t> out;
        for (const CombatPrepareHero& p : Run().GetTeamListNow(-1))
            out.push_back(p.ID);
        return out;
    }
    // Drags take screen positions, so a scene object is turned into the screen point at its
    // centre.
    static Engine::Vector2 CentreOf(Engine::SceneObject* o) {
        return Engine::UITestInput::ScreenCenterOf(*o->GetRectTransform());
    }
};

TEST_F(TeamAndDialogsTest, DraggingAHeroOntoAnotherPlaceSwapsThemInTheCopyUntilSaved) {
    Build();
    // The returned task is dropped, so the frames give the run time to start before heroes are
    // added to it.
    Prepare().ReStarChallenge(1, LevelType::Normal).Forget();
    Engine::TestLoop::Frames(3);
    // Heroes fill the places in the order they are added: 30001, 30003, 30004 at indexes 0, 1 and
    // 2.
    ASSERT_TRUE(Run().AddHeroInList(30001, 1));
    ASSERT_TRUE(Run().AddHeroInList(30003, 1));
    ASSERT_TRUE(Run().AddHeroInList(30004, 1));
    ASSERT_TRUE(Run().AddHeroInList(30004, 1)); // a spare copy travels with its hero
    // Noted before the drag, to show later that the count moved along with hero 30004 to place 0.
    const int32_t copies = Run().teamList.Place(2).StayNum;
    auto param = std::make_shared<CombatPrepareTeamViewParam>();
    auto* view = Open<CombatPrepareTeamView>(param);
    ASSERT_NE(view, nullptr);
    Engine::TestLoop::Frames(2);
    // The view lists all ten places, including the empty and the locked ones.
    ASSERT_EQ(view->Places().size(), 10u);
    // Scene names and labels count from 1 and Places() from 0, so Place3 is Places()[2].
    EXPECT_EQ(TextAt(view, "TeamList/Place1/PoisiotnNeme"), "1号位");
    EXPECT_FLOAT_EQ(At(view, "TeamList/Place1")->GetTransform()->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(At(view, "TeamList/Place2")->GetTransform()->LocalScale().x, -1)
        << "even places face the other way";
    // Empty and locked places take no drag and no drop.
    EXPECT_FALSE(view->Places()[3]->DragHandler()->Enabled());
    EXPECT_FALSE(view->Places()[9]->_dargEnd->Enabled());
    EXPECT_TRUE(view->Places()[0]->DragHandler()->Enabled());

    // Drops the first hero on the third. The one between them must not move, which tells a swap
    // from an insertion.
    Engine::UITestInput::Drag(CentreOf(At(view, "TeamList/Place1/Hero")),
                              CentreOf(At(view, "TeamList/Place3/Hero")), 8);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(view->WorkingCopy()[0].ID, 30004);
    EXPECT_EQ(view->WorkingCopy()[2].ID, 30001);
    // Without the save, the run still has 30001 in front although the view already draws 30004
    // there.
    EXPECT_EQ(LiveIds()[0], 30001) << "nothing changes before the save";
    EXPECT_EQ(view->Places()[0]->item->ShownHeroId(), 30004) << "the places redraw";

    int refreshes = 0;
    // Registered after the heroes were added and the drag was done, so the single event counted
    // below belongs to the save.
    architecture->RegisterEvent<RecruitTeamListRefreshEvent>(Lumo::Action<const RecruitTeamListRefreshEvent&>(
        [&](const RecruitTeamListRefreshEvent&) { ++refreshes; }));
    ASSERT_TRUE(Tap(view, "SaveBtn"));
    // A swap gives 30004, 30003, 30001; moving the hero in front and shifting the others would
    // give 30004, 30001, 30003.
    EXPECT_EQ(LiveIds()[0], 30004);
    EXPECT_EQ(LiveIds()[1], 30003);
    EXPECT_EQ(LiveIds()[2], 30001);
    EXPECT_EQ(Run().teamList.Place(0).StayNum, copies) << "copies and stars travel with the hero";
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(Toasted("保存成功"));
    EXPECT_EQ(Manager()->GetTopView(), view) << "the view stays open";
}

TEST_F(TeamAndDialogsTest, ClosingWithoutSavingLeavesTheTeamAsItWas) {
    Build();
    Prepare().ReStarChallenge(1, LevelType::Normal).Forget();
    Engine::TestLoop::Frames(3);
    ASSERT_TRUE(Run().AddHeroInList(30001, 1));
    ASSERT_TRUE(Run().AddHeroInList(30003, 1));
    auto* view = Open<CombatPrepareTeamView>(std::make_shared<CombatPrepareTeamViewParam>());
    ASSERT_NE(view, nullptr);
    Engine::TestLoop::Frames(2);
    Engine::UITestInput::Drag(CentreOf(At(view, "TeamList/Place1/Hero")),
                              CentreOf(At(view, "TeamList/Place2/Hero")), 8);
    Engine::TestLoop::Frames(2);
    // Proves that the drag took effect in the working copy; otherwise the unchanged team below
    // would show nothing.
    EXPECT_EQ(view->WorkingCopy()[0].ID, 30003);
    ASSERT_TRUE(Tap(view, "CloseBtn"));
    EXPECT_EQ(LiveIds()[0], 30001);
    // Opened anew, the view must build its working copy from the live team and not bring back the
    // dropped draft.
    auto* again = Open<CombatPrepareTeamView>(std::make_shared<CombatPrepareTeamViewParam>());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->WorkingCopy()[0].ID, 30001) << "reopened, it shows the live order";
}

// The revive dialog: free while today's free revives last, else paid, else refused.
TEST_F(TeamAndDialogsTest, TheReviveDialogIsFreePaidOrRefused) {
    Build();
    int confirms = 0, cancels = 0;
    // Opens the dialog with a fresh parameter each time, while the counters run on through all
    // three openings.
    auto open = [&] {
        auto param = std::make_shared<UIAlertDeathViewParam>();
        // The callback carries out the revive, so the checks after a tap see its whole effect: the
        // count of free revives and the JiangHuLing left.
        param->btnConfirmCallback = [&] {
            ++confirms;
            Prepare().DoRevive();
        };
        param->btnCancelCallback = [&] { ++cancels; };
        return Open<UIAlertDeathView>(param);
    };
    // One free revive and the price of exactly one paid revive lead through the three cases: 1 and
    // 5, then 0 and 5, then 0 and 0.
    Run().CurFreeReviveEveryDay = 1;
    SetCount(kJHL, 5);
    auto* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Shown(dialog, "Container/ButtonGroup/Btn_FreeFuhuo"));
    EXPECT_FALSE(Shown(dialog, "Container/ButtonGroup/Btn_CostFuhuo"));
    EXPECT_EQ(TextAt(dialog, "Container/ButtonGroup/Btn_FreeFuhuo/freeNumber"), "免费复活(1)");
    ASSERT_TRUE(Tap(dialog, "Container/ButtonGroup/Btn_FreeFuhuo"));
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(Run().CurFreeReviveEveryDay, 0);
    EXPECT_EQ(Count(kJHL), 5) << "the free revive costs nothing";
    // The dialog leaves the manager only after some frames, so it is looked up after them.
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Manager()->GetSingletonView<UIAlertDeathView>(), nullptr);

    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Shown(dialog, "Container/ButtonGroup/Btn_FreeFuhuo"));
    EXPECT_TRUE(Shown(dialog, "Container/ButtonGroup/Btn_CostFuhuo"));
    EXPECT_EQ(TextAt(dialog, "Container/ButtonGroup/Btn_CostFuhuo/costNumber"), "5");
    ASSERT_TRUE(Tap(dialog, "Container/ButtonGroup/Btn_CostFuhuo"));
    EXPECT_EQ(confirms, 2);
    EXPECT_EQ(Count(kJHL), 0);
    Engine::TestLoop::Frames(3);

    dialog = open();
    ASSERT_NE(dialog, nullptr);
    // With nothing left the paid button is still shown and takes the tap; the refusal comes before
    // the confirm callback.
    ASSERT_TRUE(Tap(dialog, "Container/ButtonGroup/Btn_CostFuhuo"));
    EXPECT_EQ(confirms, 2) << "refused: the revive is not confirmed";
    EXPECT_TRUE(Toasted("江湖令不足，无法复活"));
    // The same object as before, so the dialog was kept and not closed and opened again.
    EXPECT_EQ(Manager()->GetSingletonView<UIAlertDeathView>(), dialog) << "the dialog stays open";
    // After a refusal, giving up is still possible and runs the cancel callback once.
    ASSERT_TRUE(Tap(dialog, "Container/ButtonGroup/Btn_GiveUp"));
    EXPECT_EQ(cancels, 1);
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Manager()->GetSingletonView<UIAlertDeathView>(), nullptr);
}

// The fast-challenge dialog's title and buttons are the catalogue's texts, so they follow the
// language like every other text.
TEST_F(TeamAndDialogsTest, TheFastChallengeDialogTakesItsTitleAndButtonsFromTheTexts) {
    // The texts are put into the sources before Build. The update adds the three shipped entries,
    // or replaces them, and leaves the other texts in place.
    nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
    texts.update(nlohmann::json::parse(TestSupport::ShippedTexts({"TipDesc", "SureDesc", "CancelDesc"})));
    pack.sources["codei18n"] = texts.dump();
    pack.sources["textmapper"] = TestSupport::ShippedTable("textmapper").dump();
    Build();
    // Needs the tables, so it comes after Build, and before the dialog opens, so the dialog is
    // filled in English.
    LanguageManager::SwitchLanguages(ConfigManager::Tables(), LanguageType::Eng);
    int confirms = 0;
    PrepareServices::Screens().OpenFastChallengeDialog(
        "从第3关开始", [&] { ++confirms; }, [] {});
    Lumo::Game::UI::UIAlertView* dialog = nullptr;
    // The call that opens the dialog hands back no view, so the manager is polled for at most 60
    // frames. The view may be listed before it is initialized, hence the second condition.
    Engine::TestLoop::FramesUntil(
        [&] {
            auto views = Manager()->GetViews(typeid(Lumo::Game::UI::UIAlertView));
            // The list may be null or empty while the dialog is loading. The cast fits because the
            // list was asked for by this very type.
            if (views && !views->empty()) dialog = static_cast<Lumo::Game::UI::UIAlertView*>(views->front());
            return dialog && dialog->IsInitialized;
        },
        60);
    ASSERT_NE(dialog, nullptr);
    Engine::TestLoop::Seconds(0.5); // its texts and opening animation
    auto& c = *static_cast<Lumo::Game::UI::UIAlertViewController*>(dialog->Controller.Get());
    EXPECT_EQ(c.txtTitle->GetText(), "Notice");
    EXPECT_TRUE(c.txtTitle->GetSceneObject()->ActiveInHierarchy());
    // The content is the caller's string and stays as given, while the title and buttons follow
    // the language.
    EXPECT_EQ(c.txtContent->GetText(), "从第3关开始");
    EXPECT_EQ(c.txtBtnConfirm->GetText(), "OK");
    EXPECT_EQ(c.txtBtnCancel->GetText(), "Cancel");
    ASSERT_TRUE(Engine::UITestInput::Tap(*c.btnConfirm->GetSceneObject()));
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(confirms, 1);
}

TEST_F(TeamAndDialogsTest, ALostLevelOpensTheReviveDialogAndAFreeReviveEntersTheLevelAgain) {
    auto* recruit = StartRun<HeroRecruitView>();
    ASSERT_NE(recruit, nullptr);
    Run().CurFreeReviveEveryDay = 1;
    // A challenge is refused with an empty team, so one hero has to be bought first.
    ASSERT_TRUE(Tap(recruit, "MiddleGo/ItemHeroShowList/Card0/View/Buy"));
    ASSERT_TRUE(Tap(recruit, "Bottom/Chanllenge"));
    ASSERT_EQ(entered.size(), 1u);
    // Stands in for a lost battle: the event alone must bring up the dialog, which is why it is
    // waited for and not opened here.
    Game::Battle::LevelResultEvent lost;
    lost.LevelResult = LevelResult::Fail;
    architecture->SendEvent(lost);
    auto* dialog = WaitForView<UIAlertDeathView>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Tap(dialog, "Container/ButtonGroup/Btn_FreeFuhuo"));
    Seconds(0.3);
    // One entry from the challenge and a second from the revive, paid for by the one free revive.
    EXPECT_EQ(entered.size(), 2u) << "the same level is entered again";
    EXPECT_EQ(Run().CurFreeReviveEveryDay, 0);
}

TEST_F(TeamAndDialogsTest, CareerTipsBrowseEveryHeroOrShowTheRunsTeam) {
    Build();
    auto browse = std::make_shared<CareerTipsViewParam>();
    browse->FetterItemDataValue.Id = 1;
    // A count of -1 asks for browsing: no count line is shown and no hero is shaded.
    browse->FetterItemDataValue.SetStayNum(-1);
    auto* tips = Open<CareerTipsView>(browse);
    ASSERT_NE(tips, nullptr);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(TextAt(tips, "Body/Name"), "剑客");
    EXPECT_FALSE(Shown(tips, "Body/StayNum"));
    auto* grid = At(tips, "Body/HeroGrid")->GetComponent<CarrerHerosGridAdapter>();
    ASSERT_EQ(grid->Data.size(), 3u);
    for (const IsOwnHeroCfg& h : grid->Data)
        EXPECT_TRUE(h.isOwn) << "browsing shades nobody";
    Engine::Transform* lines = At(tips, "Body/DecRoot")->GetTransform();
    // One line per level of the career, the first reached with 2 heroes.
    ASSERT_EQ(lines->ChildCount(), 3);
    EXPECT_EQ(lines->GetChild(0)->Find("Text")->GetSceneObject()->GetComponent<Engine::Text>()->GetText(),
              "【2】攻击+10%");
    // Kept as the colour of a line whose level is not reached, for comparison with the run's popup
    // after this one is closed.
    const Engine::Color plain =
        lines->GetChild(0)->Find("Text")->GetSceneObject()->GetComponent<Engine::Text>()->GetColor();
    // Closed first, so the wait for the popup further down cannot find this one.
    Manager()->CloseView<CareerTipsView>();
    Engine::TestLoop::Frames(2);

    // In a run: a tap on the header's fetter entry opens the popup on the guide layer.
    auto* recruit = [&] {
        auto start = Prepare().ReStarChallenge(1, LevelType::Normal);
        TestSupport::Await(start);
        Engine::TestLoop::Frames(3);
        return Manager()->GetSingletonView<HeroRecruitView>();
    }();
    ASSERT_NE(recruit, nullptr);
    ASSERT_TRUE(Run().AddHeroInList(30002, 1));
    ASSERT_TRUE(Run().AddHeroInList(30006, 1));
    // The heroes were added straight to the run, so the header learns of them through this event.
    architecture->SendEvent(RecruitTeamListRefreshEvent{});
    Engine::TestLoop::Frames(2);
    auto* careers = At(recruit, "Header/CareerList")->GetComponent<HeroRecruitViewCareerListAdapter>();
    Engine::ItemViewsHolder* entry = careers->GetItemViewsHolderIfVisible(0);
    ASSERT_NE(entry, nullptr);
    // Two heroes reach the first of the levels 2, 4 and 6, so the 2 and its separator are coloured
    // and the rest is plain.
    EXPECT_EQ(entry->Object()
                  ->GetTransform()
                  ->Find("NumList")
                  ->GetSceneObject()
                  ->GetComponent<Engine::Text>()
                  ->GetText(),
              "<color=#50F67B>2/</color>4/6")
        << "the separator goes before the colour run closes";
    ASSERT_TRUE(Engine::UITestInput::Tap(*entry->Object()));
    tips = WaitForView<CareerTipsView>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->Controller->canvas->SortingLayerID(), static_cast<int>(Lumo::UI::UILayer::UIGuide));
    EXPECT_EQ(TextAt(tips, "Body/StayNum"), "上阵：<color=#239057>2</color>");
    grid = At(tips, "Body/HeroGrid")->GetComponent<CarrerHerosGridAdapter>();
    // The career's three heroes again, now with the team's two in front. 30001 comes last although
    // its id is the lowest, because it is not in the team.
    ASSERT_EQ(grid->Data.size(), 3u);
    EXPECT_TRUE(grid->Data[0].isOwn);
    EXPECT_TRUE(grid->Data[1].isOwn);
    EXPECT_FALSE(grid->Data[2].isOwn) << "heroes outside the team come last, shaded";
    EXPECT_EQ(grid->Data[2].cfg->ID, 30001);
    lines = At(tips, "Body/DecRoot")->GetTransform();
    ASSERT_EQ(lines->ChildCount(), 3);
    // The same line that was plain while browsing now has its level reached by two heroes.
    EXPECT_NE(lines->GetChild(0)->Find("Text")->GetSceneObject()->GetComponent<Engine::Text>()->GetColor(),
              plain)
        << "the reached level stands out";
}

TEST_F(TeamAndDialogsTest, TheNewGenPopupRunsItsActionAndTheGuidePopupBreaksItsLines) {
    Build();
    int ok = 0;
    auto param = std::make_shared<NewGenShowViewParam>();
    // One gen in the list must give one item in the popup; at() throws if the config has no 503.
    param->NewUnlockGenCfgList = {Run().GenConfigMap.at(503)};
    param->OKAction = [&] { ++ok; };
    auto* popup = Open<NewGenShowView>(param);
    ASSERT_NE(popup, nullptr);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(At(popup, "Body/List")->GetComponent<NewGenShowListAdapter>()->GetItemsCount(), 1);
    // The button does both: it runs the action once and closes the popup.
    ASSERT_TRUE(Tap(popup, "Body/BtnSure"));
    EXPECT_EQ(ok, 1);
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Manager()->GetSingletonView<NewGenShowView>(), nullptr);

    auto guide = std::make_shared<GuideFetterViewParam>();
    guide->CareerName = "剑客";
    auto* tip = Open<GuideFetterView>(guide);
    ASSERT_NE(tip, nullptr);
    // The career's name is filled in, and the text must hold a real line break, not the two
    // characters of its escape.
    EXPECT_EQ(TextAt(tip, "Body/txtCareer"), "本章剑客更易出现\n权重+40");
}

} // namespace
} // namespace PrepViews
