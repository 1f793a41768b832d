/*
 * Checks the sweep screen: its tiers, its first-pass rewards, its daily plays and the way back to
 * the hub. Each test writes the sweep model first and then opens the screen through the sweep
 * flow, so the first drawing already shows those values. Later steps tap the real buttons and
 * compare the drawn texts, colours and marks with the model. No battle is fought: kills come from
 * a replaced source and the result is sent as an event.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/ColorUtility.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "framework/audio/AudioManager.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonView.h"
#include "game/features/stages/views/MainDungeonView.h"
#include "game/features/stages/views/SweepChallengeView.h"
#include "tests/game/features/stageviews/StageViewsFixture.h"

namespace StageViews {
namespace {

using Game::Runtime::SweepChallengeView;
using Game::Runtime::SweepRewardListAdapter;

// Two tiers; tier 1's first-pass rewards need 10 and 50 kills; 5 plays a day.
class SweepViewTest : public StageViewsTest {
protected:
    void SetUp() override {
        StageViewsTest::SetUp();
        BuildStages();
    }
    SweepChallengeView* OpenSweep() {
        SweepFlow().Enter();
        return WaitForView<SweepChallengeView>();
    }
    static Engine::Toggle* Tier(SweepChallengeView* view, int i) {
        // Tiers are indexed from 0 here and in DifCount(), but named from 1 in the scene: index 0
        // is "Tier1".
        return At(view, "Root/AllDifToggles/Tier" + std::to_string(i + 1))->GetComponent<Engine::Toggle>();
    }
    static Engine::SceneObject* Row(SweepChallengeView* view, int index) {
        auto* list = At(view, "Root/RewardList")->GetComponent<SweepRewardListAdapter>();
        Engine::ItemViewsHolder* h = list->GetItemViewsHolderIfVisible(index);
        // Null when the row is not on screen, so tests assert the row before reading it.
        return h ? h->Object() : nullptr;
    }
    static std::string RowText(Engine::SceneObject* row, const std::string& path) {
        return row->GetTransform()->Find(path)->GetSceneObject()->GetComponent<Engine::Text>()->GetText();
    }
    static bool RowShown(Engine::SceneObject* row, const std::string& path) {
        // Counts a child as hidden when one of its parents is switched off, not only when it is
        // off itself.
        return row->GetTransform()->Find(path)->GetSceneObject()->ActiveInHierarchy();
    }
};

TEST_F(SweepViewTest, TiersOpenUpToTheNextUnpassedOneAndTheSweepButtonShowsForPassedTiersOnly) {
    Sweep().PlayReaminCount = 2;
    // UnLockDifCount is the number of tiers passed. With 0 only the first tier can be picked; with
    // 1 the second opens too.
    Sweep().UnLockDifCount = 0;
    auto* view = OpenSweep();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "Root/AllDifToggles/Tier1/Des/Text"), "初");
    EXPECT_EQ(TextAt(view, "Root/AllDifToggles/Tier2/Des/Text"), "中");
    EXPECT_EQ(TextAt(view, "Root/LevelGetBg/Num"), "（2/5）");
    EXPECT_EQ(TextAt(view, "Root/PlayNum"), "2/5");
    EXPECT_EQ(TextAt(view, "Root/LevelGetBg/Btn/Des"), "扫荡");
    EXPECT_TRUE(Tier(view, 0)->IsOn());
    EXPECT_TRUE(Tier(view, 0)->IsInteractable());
    EXPECT_FALSE(Tier(view, 1)->IsInteractable());
    EXPECT_TRUE(Shown(view, "Root/AllDifToggles/Tier2/Des/Lock"));
    EXPECT_FALSE(Shown(view, "Root/AllDifToggles/Tier1/Des/Lock"));
    EXPECT_EQ(At(view, "Root/AllDifToggles/Tier1/Des")->GetComponent<Engine::LayoutGroup>()->Padding().left,
              3);
    EXPECT_FALSE(Shown(view, "Root/LevelGetBg/Btn")) << "nothing passed yet";
    (void)Engine::UITestInput::Tap(*At(view, "Root/AllDifToggles/Tier2"));
    // The result of the tap above is dropped because a locked toggle may refuse it; what counts is
    // that the selection has not moved.
    Engine::TestLoop::Frames(2);
    EXPECT_FALSE(Tier(view, 1)->IsOn()) << "a locked tier";
    EXPECT_EQ(view->DifCount(), 0);

    // Tier 1 passed: two tiers open, the sweep button for the first only.
    Sweep().UnLockDifCount = 1;
    // The count was written straight into the model, so the event is sent by hand to make the open
    // screen redraw.
    architecture->SendEvent(Game::Runtime::RefreshSweepUI{});
    Engine::TestLoop::Frames(2);
    EXPECT_TRUE(Shown(view, "Root/LevelGetBg/Btn"));
    ASSERT_TRUE(Tap(view, "Root/AllDifToggles/Tier2"));
    EXPECT_EQ(view->DifCount(), 1);
    EXPECT_TRUE(Tier(view, 1)->IsOn());
    EXPECT_FALSE(Tier(view, 0)->IsOn());
    // The sweep button needs the picked tier to be passed already: with one tier passed, index 0
    // shows it and index 1, open but not yet beaten, does not.
    EXPECT_FALSE(Shown(view, "Root/LevelGetBg/Btn"));
    // The picked tier's label and the other one have different colours, and both must have changed
    // after the tap.
    EXPECT_EQ(At(view, "Root/AllDifToggles/Tier2/Des/Text")->GetComponent<Engine::Text>()->GetColor(),
              *Engine::ColorUtility::TryParseHtmlString("#862E1A"));
    EXPECT_EQ(At(view, "Root/AllDifToggles/Tier1/Des/Text")->GetComponent<Engine::Text>()->GetColor(),
              *Engine::ColorUtility::TryParseHtmlString("#6C5952"));
    EXPECT_EQ(At(view, "Root/RewardList")->GetComponent<SweepRewardListAdapter>()->GetItemsCount(), 0)
        << "tier 2 has no first-pass rewards";
}

TEST_F(SweepViewTest, ARewardRowIsClaimableAtItsKillCountAndShowsTheMarkOnceClaimed) {
    // Ten kills on tier 1 are exactly the first reward's target, which shows that reaching the
    // number is enough; the second reward, at 50, is still 40 short.
    Sweep().SetKillEnenmyCountDicValue(1, 10);
    auto* view = OpenSweep();
    ASSERT_NE(view, nullptr);
    Engine::TestLoop::Frames(2);
    Engine::SceneObject* reached = Row(view, 0);
    Engine::SceneObject* short_ = Row(view, 1);
    ASSERT_NE(reached, nullptr);
    ASSERT_NE(short_, nullptr);
    // A reached row colours the count and the target differently, while a row that falls short
    // draws both parts in the same warning colour.
    EXPECT_EQ(RowText(reached, "NumDes"), "<color=#1F9058>10</color><color=#313C52>/10</color>");
    EXPECT_EQ(RowText(short_, "NumDes"), "<color=#A9472E>10</color><color=#A9472E>/50</color>");
    EXPECT_EQ(RowText(reached, "Desc"), "累计击杀");
    EXPECT_EQ(RowText(reached, "RewardStatus/GetRewardBtn/Text"), "领取");
    EXPECT_EQ(reached->GetTransform()->Find("Content")->ChildCount(), 1);
    EXPECT_EQ(RowText(reached->GetTransform()->Find("Content")->GetChild(0)->GetSceneObject(), "Views/Num"),
              "9");
    EXPECT_FALSE(short_->GetTransform()
                     ->Find("RewardStatus/GetRewardBtn")
                     ->GetSceneObject()
                     ->GetComponent<Engine::Button>()
                     ->IsInteractable());
    (void)Engine::UITestInput::Tap(
        *short_->GetTransform()->Find("RewardStatus/GetRewardBtn")->GetSceneObject());
    Engine::TestLoop::Frames(2);
    // Rewards are looked up by number from 1, so row index 1 is reward 2.
    EXPECT_FALSE(Sweep().GetFirstPassRewardDicDicValue(2));
    EXPECT_EQ(Count(1002), 0) << "a disabled button claims nothing";

    ASSERT_TRUE(TapObject(reached->GetTransform()->Find("RewardStatus/GetRewardBtn")->GetSceneObject()));
    EXPECT_EQ(Count(1002), 9);
    EXPECT_TRUE(Sweep().GetFirstPassRewardDicDicValue(1));
    // The row is fetched again because claiming redraws the list, and the holder seen before need
    // not be the one now showing row 0.
    Engine::SceneObject* claimed = Row(view, 0);
    ASSERT_NE(claimed, nullptr);
    EXPECT_FALSE(RowShown(claimed, "RewardStatus/GetRewardBtn"));
    EXPECT_TRUE(RowShown(claimed, "RewardStatus/Check"));
    // Claiming the first reward must leave the second untouched.
    EXPECT_FALSE(Sweep().GetFirstPassRewardDicDicValue(2));
}

TEST_F(SweepViewTest, NoPlayLeftRefusesTheRunAndTheBackButtonReturnsToTheHub) {
    Sweep().PlayReaminCount = 0;
    auto* view = OpenSweep();
    ASSERT_NE(view, nullptr);
    // The button still takes the tap with no play left; the refusal comes as a toast.
    ASSERT_TRUE(Tap(view, "Root/ChallengeBtn"));
    EXPECT_TRUE(Toasted("今日次数已用完"));
    ASSERT_TRUE(Tap(view, "Root/BackBtn"));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Manager()->GetSingletonView<SweepChallengeView>(), nullptr);
    EXPECT_NE(WaitForView<Game::Runtime::MainDungeonView>(), nullptr) << "on the hub";
}

// The battle closed every view: the run's end reopens the tab bar and the sweep view with the home
// music, and back from there is the hub.
TEST_F(SweepViewTest, ARunEndsOnTheSweepViewAndItsBackGoesToTheHub) {
    Prepare().SetCurBattleFlowCtrl(LevelType::SweepEnemy); // as the hub's entry does
    auto* view = OpenSweep();
    ASSERT_NE(view, nullptr);
    // Stands in for the battle's kill counter, and is set before the run starts so that the result
    // finds it.
    SweepFlow().LevelKillSource = [] { return 3; };
    ASSERT_TRUE(Tap(view, "Root/ChallengeBtn"));
    Prepare().EnterBattle();
    Manager()->CloseAllView({}, true); // the battle takes the screen
    Engine::TestLoop::Frames(2);
    Game::Battle::LevelResultEvent lost;
    lost.LevelType = LevelType::SweepEnemy;
    // A lost battle ends the run, so its result popup leads out of the run and not to a next
    // level.
    lost.LevelResult = LevelResult::Fail;
    architecture->SendEvent(lost);
    auto* popup = WaitForView<Game::Runtime::CommonBattleOverAchiveRewardView>();
    ASSERT_NE(popup, nullptr);
    // With no battle scene to leave, the fixture's LeaveBattleEvent handler runs the flow's way
    // back at once; the second that follows gives the screens and the music time to settle.
    ASSERT_TRUE(Tap(popup, "CommonBtn"));
    Seconds(1);
    EXPECT_NE(Manager()->GetSingletonView<Game::Runtime::CommonView>(), nullptr);
    // Looked up again, since the earlier view was closed along with all the others.
    view = WaitForView<SweepChallengeView>();
    ASSERT_NE(view, nullptr);
    auto* audio = Lumo::Manager::AudioManager::Instance();
    ASSERT_NE(audio->CurrentBGMClip(), nullptr);
    EXPECT_EQ(audio->CurrentBGMClip()->name, "BGM_zhujiemian");

    ASSERT_TRUE(Tap(view, "Root/BackBtn"));
    EXPECT_NE(WaitForView<Game::Runtime::MainDungeonView>(), nullptr);
}

// The view is cached: the tier picked stays while the hub is open, otherwise the last tier entered
// is shown.
TEST_F(SweepViewTest, ThePickedTierStaysWhileTheHubIsOpen) {
    // Tier 1 has to be passed, or tier 2 would be locked and could not be picked.
    Sweep().UnLockDifCount = 1;
    ASSERT_NE(Open<Game::Runtime::MainDungeonView>(), nullptr);
    auto* view = OpenSweep();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "Root/AllDifToggles/Tier2"));
    ASSERT_EQ(view->DifCount(), 1);
    Manager()->CloseView<SweepChallengeView>();
    // Lets the closing finish, so that the next OpenSweep is a real reopening.
    Seconds(0.5);
    // The same pointer shows that the cached view came back, so the tier checked next was kept
    // through a close and not set on a new object.
    ASSERT_EQ(OpenSweep(), view);
    EXPECT_EQ(view->DifCount(), 1);
    EXPECT_TRUE(Tier(view, 1)->IsOn());

    Manager()->CloseView<SweepChallengeView>();
    Manager()->CloseView<Game::Runtime::MainDungeonView>();
    Seconds(0.5);
    // Again the same object, so the return to the first tier comes from reopening without the hub
    // and not from a new view.
    ASSERT_EQ(OpenSweep(), view);
    EXPECT_EQ(view->DifCount(), 0) << "no tier entered yet: the first";
    EXPECT_TRUE(Tier(view, 0)->IsOn());
}

} // namespace
} // namespace StageViews
