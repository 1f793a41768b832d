// The tutorial's engine and overlay: which group starts, when a group counts as completed (also
// across a restart), the end of the tutorial, and how dialog and press steps are played.
#include <optional>

#include "engine/core/Screen.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIView.h"
#include "framework/ui/components/Typewriter.h"
#include "game/features/home/guide/GuideEvents.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/game/features/home/guide/GuideFixture.h"
#include "tests/support/LogCapture.h"

namespace GuideTest {
namespace {

using namespace Game::Runtime;
using Lumo::Game::Storage::StorageManager;
using Lumo::Game::UI::GuideModel;
using Lumo::Game::UI::UIManagerExtension;

// Long enough to be still typing a few frames after a step opens: nine characters at 0.1 s each.
// That is why a case needs two taps for each such line.
constexpr const char* kLine = "欢迎来到江湖，少侠";

class GuideEngineTest : public GuideFixture {};

TEST_F(GuideEngineTest, OfTwoGroupsWhoseConditionsHoldTheEarlierRowStartsAndTheOtherAfterIt) {
    // Group 4 comes first in the table although its id is higher, so the case tells the order of
    // the rows from the order of the ids.
    Table(Group(4, "EnterGroup_4", 1, Dialog(1, kLine)) + "," +
          Group(1, "EnterGroup_1", 1, Dialog(1, kLine)));
    Build();
    // Chapter 2 lets EnterGroup_4 hold. EnterGroup_1 holds on the home screen in this chapter too,
    // so both groups are ready at the same moment.
    Chapters().SetHighestChapter(2);
    OpenHome();
    GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(OverlayGroup(), 4);
    EXPECT_TRUE(Engine_()->IsGuideShowing());
    TapDialog(); // the whole line
    TapDialog(); // the end of the group
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Completed(), std::vector<int32_t>{4});
    // Nothing had to be opened or called again: the engine looks for the next group by itself once
    // the first has ended.
    EXPECT_EQ(OverlayGroup(), 1);
}

TEST_F(GuideEngineTest, EndTypeZeroCountsOnceOpenEndTypeOneOnlyAtItsEndAndReplaysAfterARestart) {
    // Kept in a local of its own, which hides the fixture's member, so the case has to end it
    // itself in its last line.
    std::optional<TestSupport::ArchiveOnDisk> archive;
    archive.emplace("guide");
    TestSupport::ArchiveOnDisk::Start();
    // Two steps in each group, so that both can be broken off in the middle. The first has EndType
    // 0 and the second EndType 1.
    Table(Group(1, "EnterGroup_1", 0, Dialog(1, kLine) + "," + Dialog(2, kLine)) + "," +
          Group(4, "EnterGroup_4", 1, Dialog(1, kLine) + "," + Dialog(2, kLine)));
    Build();
    Chapters().SetHighestChapter(2);
    OpenHome();
    GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    ASSERT_EQ(OverlayGroup(), 1);
    EXPECT_EQ(Completed(), std::vector<int32_t>{1}) << "recorded as soon as its overlay is open";
    EXPECT_EQ(StepId(), 1);
    // The archive is written with group 1 half played: it stays completed.
    StorageManager::SaveData(false);
    // The write has to be on the disk before the restart below, which keeps nothing but the
    // archive.
    TestSupport::ArchiveOnDisk::Settle();
    UIManagerExtension::CloseGuide(Manager());
    Engine::TestLoop::Frames(2);

    // Plays a restart of the game: the views close while their world still exists, then the world
    // is dropped, the archive is opened again and everything is built anew. Whatever is known
    // about the groups afterwards was read back from the disk. The resolution is set again for the
    // reopened engine, and the chapter is set again so that EnterGroup_4 holds.
    auto restart = [&] {
        if (auto* ui = Manager()) ui->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        CommonServices::Architecture() = nullptr;
        architecture.reset();
        ItemHelper::Shutdown();
        archive->Reopen([] { Engine::Screen::SetResolution(1080, 2160); });
        Build();
        Chapters().SetHighestChapter(2);
        OpenHome();
        GuideSystem::Instance();
        Engine::TestLoop::Frames(3);
    };
    restart();
    EXPECT_EQ(OverlayGroup(), 4) << "group 1 does not play again";
    // Group 4 is already on the screen here, yet missing from the list, in contrast to group 1 at
    // the same stage.
    EXPECT_EQ(Completed(), std::vector<int32_t>{1}) << "group 4 counts only at its end";
    TapDialog();
    TapDialog();
    EXPECT_EQ(StepId(), 2);
    // Saved while group 4 stands at its second step. The step is not part of the saved model,
    // which holds just the completed ids and the last of them.
    StorageManager::SaveData(false);
    TestSupport::ArchiveOnDisk::Settle();

    restart();
    EXPECT_EQ(OverlayGroup(), 4);
    EXPECT_EQ(StepId(), 1) << "an interrupted group plays again from its first step";
    archive.reset();
}

TEST_F(GuideEngineTest, ASaveWithoutTheListStartsFromAnEmptyOne) {
    // The archive's null list, as an older save holds it.
    GuideModel model;
    // Pins the saved form of a fresh model, where the list is null and not an empty array. The
    // engine has to cope with exactly this when it reads a save.
    EXPECT_EQ(TestSupport::ArchiveOnDisk::Saved(model).dump(),
              R"({"completedGroupIds":null,"lastCompletedGroupId":0})");
    Table(Group(1, "EnterGroup_1", 0, Dialog(1, kLine)));
    Build();
    // The list must exist before anyone reads it, since Completed dereferences it without a check.
    EXPECT_TRUE(GuideSystem::Instance()->Model().completedGroupIds.has_value());
    // Still empty although the group has EndType 0: the home screen is not open and no frame has
    // run, so no overlay could open and record it.
    EXPECT_TRUE(Completed().empty());
}

TEST_F(GuideEngineTest, ACompleteTutorialClosesTheOverlayAndRemovesTheEngine) {
    // The second row has id 2 but uses the condition EnterGroup_4, so an id and the number in a
    // condition's name need not agree.
    Table(Group(1, "EnterGroup_1", 0, Dialog(1, kLine)) + "," +
          Group(2, "EnterGroup_4", 1, Dialog(1, kLine)));
    Build();
    Chapters().SetHighestChapter(2);
    OpenHome();
    GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    ASSERT_EQ(OverlayGroup(), 1);
    // The developer panel's skip: every row ended.
    for (int32_t id : {1, 2, 1})
        Engine_()->EndGuide(id);
    // Group 1 was already recorded when its overlay opened, and the loop ends it twice more. The
    // list still holds it once.
    EXPECT_EQ(Completed(), (std::vector<int32_t>{1, 2})) << "each id once";
    // The engine finds out that no row is left in its own update, so the overlay and the engine go
    // a few frames later and not inside EndGuide.
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(GuideSystem::HasInstance());
}

TEST_F(GuideEngineTest, AGroupWhoseOverlayIsClosedBeforeItsEndPlaysAgain) {
    // EndType 1, so closing the overlay half way must leave the group unrecorded.
    Table(Group(1, "EnterGroup_1", 1, Dialog(1, kLine) + "," + Dialog(2, kLine)));
    Build();
    OpenHome();
    GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    TapDialog();
    TapDialog();
    // The group has to be past its first step, or starting again at step 1 would show nothing.
    ASSERT_EQ(StepId(), 2);
    // A battle's start closes every view but the first screen.
    Manager()->CloseAllView({typeid(HomeStandInView)}, true);
    // Checked after one frame, when the closing has been noticed, to show that a closed overlay is
    // not taken for a finished group.
    Engine::TestLoop::Frames(1);
    EXPECT_TRUE(Completed().empty());
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(OverlayGroup(), 1) << "not held up for ever";
    EXPECT_EQ(StepId(), 1);
}

TEST_F(GuideEngineTest, ALastPressThatClosesEveryViewStillEndsItsGroup) {
    // The second row is there to keep the tutorial incomplete. With group 1 alone the engine would
    // remove itself at the end, and the last line could not ask it whether a guide is showing.
    Table(Group(1, "EnterGroup_1", 1,
                Press(1, "HomeStandInView/Btn", R"("LeaveAction": "UnregisterHeroTip")")) +
          "," + Group(4, "EnterGroup_4", 1, Dialog(1, kLine)));
    Build();
    Lumo::UI::UIView* home = OpenHome();
    // The control starts a battle, which closes every view.
    At(home, "Btn")->GetComponent<Engine::Button>()->onClick.AddListener([] {
        Manager()->CloseAllView({}, true);
    });
    GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    ASSERT_EQ(StepId(), 1);
    // The overlay hands the press to the real button, whose listener closes the overlay in the
    // middle of that same press. The step's end must therefore not depend on the overlay still
    // being there.
    TapTarget();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(Completed(), std::vector<int32_t>{1});
    EXPECT_FALSE(Engine_()->IsGuideShowing());
}

// A guide whose overlay did not open holds nothing back: it is taken up again once the overlay
// can open (a flag left set would stop every later guide, hint and daily gift).
TEST_F(GuideEngineTest, AnOverlayThatFailsToOpenLeavesNoGuideShowing) {
    Table(Group(1, "EnterGroup_1", 1, Dialog(1, kLine)));
    Build();
    OpenHome();
    // The overlay is closed while it is still being made: its open ends without a view.
    TestSupport::ExpectLog("尚未初始化完成就被关闭了");
    // Closes the overlay as soon as it is created, before it is initialized. The cast lets other
    // views pass.
    auto closeEarly = Lumo::Event::TypeEventSystem::Global().Register<Lumo::UI::OnViewCreatedEvent>(
        Lumo::Action<const Lumo::UI::OnViewCreatedEvent&>([](const Lumo::UI::OnViewCreatedEvent& e) {
            if (dynamic_cast<UIGuideView*>(e.view)) e.view->Close();
        }));
    GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Overlay(), nullptr);
    // The engine says itself that the group was not shown, apart from the view framework's own
    // message about the early close.
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "group 1 could not be shown"));
    // The handler sits in the global event system and would close the overlay again at each new
    // try.
    closeEarly->Unregister();
    Engine::TestLoop::Frames(5);
    // The same engine has tried again by itself. This works only if the failed open took back the
    // showing flag.
    EXPECT_EQ(OverlayGroup(), 1) << "the guide is not held up for ever";
    EXPECT_TRUE(Completed().empty());
}

TEST_F(GuideEngineTest, EndGuideOfNoGroupOnlyStopsTheShowing) {
    Table(Group(1, "EnterGroup_1", 1, Dialog(1, kLine)));
    Build();
    OpenHome();
    GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    ASSERT_TRUE(Engine_()->IsGuideShowing());
    // 0 is no group's id, so this clears the showing flag and records nothing.
    Engine_()->EndGuide(0);
    // No frame runs between the call and this check. With the home screen still on top, the engine
    // would be free to start the group again in the next one.
    EXPECT_FALSE(Engine_()->IsGuideShowing());
    EXPECT_TRUE(Completed().empty());
}

TEST_F(GuideEngineTest, ADialogStepShowsItsWholeLineAtTheFirstPressAndMovesOnAtTheSecond) {
    Table(Group(1, "EnterGroup_1", 1, Dialog(1, kLine) + "," + Dialog(2, "第二句")));
    Build();
    OpenHome();
    GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    UIGuideView* view = Overlay();
    ASSERT_NE(view, nullptr);
    auto* c = view->GuideController();
    EXPECT_TRUE(c->goDialog->ActiveSelf());
    EXPECT_FALSE(c->goNext->ActiveSelf()) << "still typing";
    // Differs from the whole line because only its beginning has been typed so far.
    EXPECT_NE(c->txtDialog->GetText(), kLine);
    TapDialog();
    // The first tap fills in the rest of the line and shows the sign to go on, but the step stays
    // the same.
    EXPECT_EQ(c->txtDialog->GetText(), kLine);
    EXPECT_TRUE(c->goNext->ActiveSelf());
    EXPECT_EQ(StepId(), 1);
    TapDialog();
    EXPECT_EQ(StepId(), 2);
    // Left alone, a line types itself out on real time, one character every 0.1 s.
    Seconds(1.0);
    // Three characters take 0.3 s, well within the second that has passed. The line is then whole,
    // so the single tap below is enough to end the group.
    EXPECT_EQ(c->txtDialog->GetText(), "第二句");
    EXPECT_TRUE(c->goNext->ActiveSelf());
    TapDialog();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(GuideSystem::HasInstance()) << "its only group is over";
}

TEST_F(GuideEngineTest, APressStepWaitsForItsTargetAndForwardsThePressInsideTheHole) {
    Table(Group(1, "EnterGroup_1", 1,
                Press(1, "HomeStandInView/Btn", R"("HandOffset": [10, -20])") + "," + Dialog(2, kLine)));
    Build();
    auto* home = static_cast<HomeStandInView*>(OpenHome());
    ASSERT_NE(home, nullptr);
    Engine::SceneObject* button = At(home, "Btn");
    // Hidden before the engine exists, so the step opens while its target cannot be found.
    button->SetActive(false);
    GuideSystem::Instance();
    Engine::TestLoop::Frames(5);
    UIGuideView* view = Overlay();
    ASSERT_NE(view, nullptr);
    auto* c = view->GuideController();
    EXPECT_TRUE(c->goClick->ActiveSelf());
    EXPECT_FALSE(c->rtAnimation->GetSceneObject()->ActiveSelf()) << "no hand before the target is there";
    // The step is open and the dimming is up, but there is no target yet, so the view keeps
    // looking on each frame instead of skipping the step.
    EXPECT_EQ(view->CurrentTarget(), nullptr);

    button->SetActive(true);
    Engine::TestLoop::Frames(2);
    ASSERT_NE(view->CurrentTarget(), nullptr);
    EXPECT_TRUE(c->rtAnimation->GetSceneObject()->ActiveSelf());
    // The hole is fitted to the very rect the step found, so it follows the control and not a
    // fixed place on the screen.
    EXPECT_EQ(c->unmask->FitTarget(), view->CurrentTarget());
    // A press outside the hole is taken by the dimming layer.
    EXPECT_EQ(Engine::UITestInput::TapAt({20, 20}), c->unmask->GetSceneObject());
    EXPECT_EQ(home->clicks, 0);
    EXPECT_EQ(StepId(), 1);
    // Inside the hole the overlay's button takes the press and hands it to the real control.
    EXPECT_EQ(TapTarget(), c->btn->GetSceneObject());
    // Exactly one click: the overlay's button is what was hit, and it passes the press on once.
    EXPECT_EQ(home->clicks, 1);
    EXPECT_EQ(StepId(), 2);
}

TEST_F(GuideEngineTest, AStepAfterRegisterHeroTipWaitsUntilTheHeroTipsPopupHasClosed) {
    // The three names work together: the enter action starts watching for the popup's closing, the
    // condition holds back the next step until it was seen, and the leave action ends the watch.
    Table(Group(1, "EnterGroup_1", 1,
                Press(1, "HomeStandInView/Btn",
                      R"("EnterAction": "RegisterHeroTip", "LeaveAction": "UnregisterHeroTip",
                         "NextAddCondition": "ShowHeroTipsOver")") +
                    "," + Dialog(2, kLine)));
    Build();
    OpenHome();
    // A popup closed before the watch began does not count.
    Game::Runtime::ViewKit::Send(Game::Runtime::HeroTipOverEvent{});
    GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    ASSERT_EQ(StepId(), 1);
    // The event sent before the engine existed left no trace, because nobody was listening yet.
    EXPECT_FALSE(Game::Runtime::StaticHelper::s_isShowHeroTipsOver);
    TapTarget();
    UIGuideView* view = Overlay();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GuideController()->goClick->ActiveSelf()) << "every part hidden while it waits";
    Engine::TestLoop::Frames(10);
    // Ten frames without the event change nothing, so it is the event that ends the wait and not
    // the passing of time.
    EXPECT_FALSE(view->GuideController()->goDialog->ActiveSelf());
    // The watch must still be on here, after the press, or this event would be missed and step 2
    // would not come. The leave action therefore runs after the wait and not at the press.
    Game::Runtime::ViewKit::Send(Game::Runtime::HeroTipOverEvent{});
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(StepId(), 2);
    EXPECT_TRUE(view->GuideController()->goDialog->ActiveSelf());
    // The leave action ended the watch.
    Game::Runtime::StaticHelper::s_isShowHeroTipsOver = false;
    Game::Runtime::ViewKit::Send(Game::Runtime::HeroTipOverEvent{});
    // The flag was cleared by hand just before, so a handler that was still registered would have
    // set it again.
    EXPECT_FALSE(Game::Runtime::StaticHelper::s_isShowHeroTipsOver);
}

TEST_F(GuideEngineTest, AStepThatCouldNeverEndIsReportedAndSkipped) {
    // A type outside 0..5, and a press and a highlight step without a target.
    TestSupport::ExpectLog("unknown type 9");
    TestSupport::ExpectLog("step 2: a press or highlight step without a target");
    TestSupport::ExpectLog("step 3: a press or highlight step without a target");
    // The first three steps are written out because Dialog and Press always give a step a valid
    // type or a target. Each is broken in its own way, and the fourth is a sound one to arrive at.
    Table(Group(1, "EnterGroup_1", 1,
                R"({"Id": 1, "Type": 9}, {"Id": 2, "Type": 1}, {"Id": 3, "Type": 3}, )" + Dialog(4, kLine)));
    Build();
    OpenHome();
    GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    // All three are passed over without a tap. Waiting on any one of them would leave the player
    // behind an overlay that cannot be finished.
    EXPECT_EQ(StepId(), 4);
    TapDialog();
    TapDialog();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Overlay(), nullptr) << "the tutorial goes on";
    EXPECT_FALSE(GuideSystem::HasInstance());
}

TEST_F(GuideEngineTest, GroupsWithAnIdBelowOneStayOutAndHoldNothingUp) {
    TestSupport::ExpectLog("group 0 (EnterGroup_1) has no valid id");
    // The invalid row comes first and its condition holds on the home screen, so it would be the
    // one to start if its id were accepted. Id 0 is also the value that EndGuide treats as no
    // group.
    Table(Group(0, "EnterGroup_1", 1, Dialog(1, kLine)) + "," +
          Group(4, "EnterGroup_4", 0, Dialog(1, kLine)));
    Build();
    Chapters().SetHighestChapter(2);
    OpenHome();
    GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(OverlayGroup(), 4) << "the row after it starts";
    Engine_()->EndGuide(4);
    Engine::TestLoop::Frames(3);
    // Group 0 can never be listed as completed, so counting it would keep the engine alive for
    // good.
    EXPECT_FALSE(GuideSystem::HasInstance()) << "the tutorial counts as complete without it";
}

TEST_F(GuideEngineTest, UnknownNamesAreReportedOnceAndSkipped) {
    // FocusView does exist in GuideCondition, but it takes a view's name as its argument and is
    // not among the conditions a row may call.
    TestSupport::ExpectLog("the entry condition \"FocusView\" of the guide table is not known");
    TestSupport::ExpectLog("the step action \"Dance\" of the guide table is not known");
    TestSupport::ExpectLog("the next-step condition \"Never\" of the guide table is not known");
    // The unknown condition stands in the first row, so group 1 starts only if that row is passed
    // over.
    Table(Group(2, "FocusView", 1, Dialog(1, kLine)) + "," + Group(1, "EnterGroup_1", 1, Dialog(1, kLine)));
    Build();
    OpenHome();
    GuideSystem* guide = GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(OverlayGroup(), 1);
    // Run twice for a single expected report, since a step's name could otherwise fill the log
    // each time it is used.
    guide->RunStepAction("Dance");
    guide->RunStepAction("Dance");
    // An unknown condition counts as not met, while a blank one, even if made of spaces, means
    // that there is nothing to wait for.
    EXPECT_FALSE(guide->CheckNextAddConditons("Never"));
    EXPECT_TRUE(guide->CheckNextAddConditons("  "));
}

} // namespace
} // namespace GuideTest
