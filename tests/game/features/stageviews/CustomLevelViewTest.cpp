/*
 * Drives the story view of the scripted levels step by step, up to the battle or the career pick
 * that ends each story. CustomFlow().Enter opens the view, each tap on BtnContinue moves one step
 * on, and the battles that get started are found in entered. The waits are chosen around the
 * typing time and the 1.5 s animation, so a change to the step data shifts what each check sees.
 */
#include <gtest/gtest.h>

#include "config/tables/enemies/EnemyTables.h"
#include "framework/audio/AudioManager.h"
#include "game/features/stages/views/CustomLevelView.h"
#include "tests/game/features/stageviews/StageViewsFixture.h"

namespace StageViews {
namespace {

using Game::Runtime::CustomLevelView;

class CustomLevelViewTest : public StageViewsTest {
protected:
    // Empty without an audio manager or a current clip, so missing music fails a comparison
    // instead of dereferencing null.
    static std::string Music() {
        auto* audio = Lumo::Manager::AudioManager::Instance();
        Engine::AudioClip* clip = audio ? audio->CurrentBGMClip() : nullptr;
        return clip ? clip->name : "";
    }
    CustomLevelView* StartStage() {
        CustomFlow().Enter();
        return WaitForView<CustomLevelView>();
    }
};

TEST_F(CustomLevelViewTest, StepsGoOnOnlyOnceBothTheAnimationAndTheLineHaveFinished) {
    BuildStages();
    CustomLevelView* view = StartStage();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view, "GetCheatsTrans"));
    EXPECT_TRUE(Shown(view, "ObjDialog"));

    // Four characters at 0.1 s are typed long before the 1.5 s animation ends.
    Seconds(0.8);
    EXPECT_EQ(Music(), "bgm_story");
    EXPECT_EQ(TextAt(view, "ObjDialog/TxtDialog"), "江湖风雨");
    EXPECT_FALSE(Shown(view, "BtnContinue")) << "the animation still plays";
    EXPECT_EQ(view->NextTapTarget(), nullptr);
    Seconds(1.0);
    ASSERT_TRUE(Shown(view, "BtnContinue"));
    // The index already counts the finished step while the button still waits for its tap.
    EXPECT_EQ(view->CurIndex(), 1);
    EXPECT_EQ(view->NextTapTarget(), At(view, "BtnContinue")->GetComponent<Engine::Button>());

    // The silent step hides the dialogue box and keeps the music; it waits on its animation only.
    ASSERT_TRUE(Tap(view, "BtnContinue"));
    EXPECT_FALSE(Shown(view, "BtnContinue"));
    EXPECT_FALSE(Shown(view, "ObjDialog"));
    Seconds(1.5);
    ASSERT_TRUE(Shown(view, "BtnContinue"));
    EXPECT_EQ(Music(), "bgm_story");
    // Both steps have played to their end here, yet the battle must wait for the last tap.
    EXPECT_TRUE(entered.empty());

    // After the last step the stage's only battle starts and the story closes.
    ASSERT_TRUE(Tap(view, "BtnContinue"));
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].LevelType, LevelType::Custom);
    ASSERT_NE(entered[0].EnemyLevelCfg, nullptr);
    EXPECT_EQ(entered[0].EnemyLevelCfg->Level, 1);
    // Gives the view time to close. GetSingletonView then returns null although the object stays
    // cached for the next story.
    Seconds(0.5);
    EXPECT_EQ(Manager()->GetSingletonView<CustomLevelView>(), nullptr);
}

TEST_F(CustomLevelViewTest, TappingTheLineWhileItTypesShowsItWholeAndTheButtonFollowsTheAnimation) {
    BuildStages();
    CustomLevelView* view = StartStage();
    ASSERT_NE(view, nullptr);
    // The tap has to land while the line is still typing; with the text already whole, the case
    // would prove nothing.
    ASSERT_NE(TextAt(view, "ObjDialog/TxtDialog"), "江湖风雨") << "still typing";
    ASSERT_TRUE(Tap(view, "ObjDialog"));
    EXPECT_EQ(TextAt(view, "ObjDialog/TxtDialog"), "江湖风雨");
    EXPECT_FALSE(Shown(view, "BtnContinue"));
    // Showing the whole line must not cut the animation short: the button is absent right after
    // the tap and there once 1.6 s have outlasted the 1.5 s.
    Seconds(1.6);
    EXPECT_TRUE(Shown(view, "BtnContinue"));
    EXPECT_EQ(view->CurIndex(), 1);
}

// The view stays cached between the two stories: the second one still starts at its first step.
TEST_F(CustomLevelViewTest, TheSecondStoryStartsAtItsFirstStepAndEndsInTheCareerPick) {
    BuildStages();
    CustomLevelView* view = StartStage();
    ASSERT_NE(view, nullptr);
    for (int step = 0; step < 2; ++step) {
        // Two seconds outlast a step's animation, so the button is there to tap.
        Seconds(2);
        ASSERT_TRUE(Tap(view, "BtnContinue")) << step;
    }
    ASSERT_EQ(entered.size(), 1u);
    Seconds(0.5);

    // The first battle is over; the way back opens the second stage's story.
    auto back = CustomFlow().DoLeaveBattleEvent();
    // The stage moves on inside this task, so it has to finish before Stage is read.
    TestSupport::Await(back);
    EXPECT_EQ(CustomFlow().Stage, 2);
    CustomLevelView* again = WaitForView<CustomLevelView>();
    ASSERT_EQ(again, view) << "the cached view is shown again";
    // The first story moved the index past 0, so a reused view that kept its old state would fail
    // here.
    EXPECT_EQ(again->CurIndex(), 0);
    EXPECT_TRUE(Shown(again, "ObjDialog"));
    EXPECT_FALSE(Shown(again, "GetCheatsTrans"));
    Seconds(2);
    EXPECT_EQ(TextAt(again, "ObjDialog/TxtDialog"), "前路未卜");
    EXPECT_EQ(Music(), "bgm_battle");
    ASSERT_TRUE(Tap(again, "BtnContinue"));

    // Stage 2's two rows become two career cards.
    ASSERT_TRUE(Shown(again, "GetCheatsMask"));
    ASSERT_TRUE(Shown(again, "GetCheatsTrans"));
    Engine::Transform* content = again->ViewObject->GetTransform()->Find("GetCheatsTrans/Content");
    ASSERT_EQ(content->ChildCount(), 2);
    Engine::SceneObject* second = content->GetChild(1)->GetSceneObject();
    EXPECT_EQ(second->GetTransform()->Find("Name")->GetSceneObject()->GetComponent<Engine::Text>()->GetText(),
              "刀客");
    EXPECT_EQ(again->NextTapTarget(), content->GetChild(0)->GetSceneObject()->GetComponent<Engine::Button>());
    // Picks the second card, not the one NextTapTarget suggests, so a flow that took the first row
    // regardless would fail: the choice must give row 3 and its level 3.
    ASSERT_TRUE(TapObject(second));
    ASSERT_EQ(entered.size(), 2u);
    ASSERT_NE(CustomFlow().CurrSelectCustomLevelCfg(), nullptr);
    EXPECT_EQ(CustomFlow().CurrSelectCustomLevelCfg()->Id, 3);
    EXPECT_EQ(entered[1].EnemyLevelCfg->Level, 3);
    Seconds(0.5);
    EXPECT_EQ(Manager()->GetSingletonView<CustomLevelView>(), nullptr);
}

} // namespace
} // namespace StageViews
