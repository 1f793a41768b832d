/*
 * Plays the finger overlay with simulated taps on a running home screen. The tests wait out the
 * idle time so that the hints open the finger, tap inside or outside its hole, run a few frames
 * and look the finger up again, because a press can move it to another step or close it. The hint
 * system's own showing flag is checked beside the view, since the two have to agree once the
 * finger has gone.
 */
#include <gtest/gtest.h>

#include "engine/ui/UITestInput.h"
#include "tests/game/features/home/views/HomeViewsFixture.h"

namespace HomeViews {
namespace {

class FingerOverlayTest : public HomeViewsTest {
protected:
    void SetUp() override {
        HomeViewsTest::SetUp();
        TestSupport::ExpectLog("is not part of this build");
    }
    // The home screen with the finger opened by the idle wait.
    UITaskFingerCueView* OpenByIdle(MainView*& home) {
        // Edits to pack.sources have to be made before this call, as the last test does with its
        // cue rows.
        pack.Load();
        BuildHome();
        home = OpenHome();
        Seconds(6);
        Engine::TestLoop::Frames(3);
        return Finger();
    }
};

TEST_F(FingerOverlayTest, APressInsideTheHoleGoesOnAndReachesTheControlBelowAPressOutsideCloses) {
    MainView* home = nullptr;
    UITaskFingerCueView* finger = OpenByIdle(home);
    ASSERT_NE(finger, nullptr);
    ASSERT_NE(finger->Target(), nullptr);
    EXPECT_EQ(finger->Target()->GetSceneObject()->name, "StartBtn");
    // Taken from the target itself, so the tap lands in the hole wherever the layout puts the
    // button.
    const Engine::Vector2 start = Engine::UITestInput::ScreenCenterOf(*finger->Target());

    // Inside the hole: the start button below is pressed and the next step (no view to wait for)
    // points at once.
    Engine::UITestInput::TapAt(start);
    Engine::TestLoop::Frames(3);
    EXPECT_TRUE(Run().IsBattling) << "the press reached the start button";
    finger = Finger();
    ASSERT_NE(finger, nullptr);
    ASSERT_NE(finger->Target(), nullptr);
    EXPECT_EQ(finger->Target()->GetSceneObject()->name, "NormalChapterBtn");
    EXPECT_TRUE(finger->Steps().empty()) << "the last step stays shown";

    // Outside the hole: closed, and the idle wait starts again from 0.
    Engine::UITestInput::TapAt({20, 1200});
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Finger(), nullptr);
    EXPECT_FALSE(Hints().IsFingerCueShowing());
}

TEST_F(FingerOverlayTest, APressInsideTheHoleOnTheLastStepCloses) {
    MainView* home = nullptr;
    ASSERT_NE(OpenByIdle(home), nullptr);
    Engine::UITestInput::TapAt(Engine::UITestInput::ScreenCenterOf(*Finger()->Target()));
    Engine::TestLoop::Frames(3);
    ASSERT_NE(Finger(), nullptr);
    // Cue 1 has two steps, so this second press is on the last one. The finger is looked up again
    // because its target has moved on.
    Engine::UITestInput::TapAt(Engine::UITestInput::ScreenCenterOf(*Finger()->Target()));
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Finger(), nullptr);
}

TEST_F(FingerOverlayTest, ACueWithoutStepsClosesAtOnceAndAClaimClosesAnOpenFinger) {
    nlohmann::json cues = nlohmann::json::parse(kCues);
    cues[0]["TaskCueFocusId"] = 3; // no steps
    pack.sources["taskfingercue"] = cues.dump();
    pack.Load();
    BuildHome();
    OpenHome();
    Seconds(6);
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Finger(), nullptr);
    EXPECT_FALSE(Hints().IsFingerCueShowing());
    // A second world follows in the same test, so the first is taken down by hand: views, then
    // architecture, items and config.
    Manager()->CloseAllView({}, true);
    Engine::TestLoop::Frames(2);
    architecture.reset();
    ItemHelper::Shutdown();
    ConfigManager::Reset();

    MainView* home = nullptr;
    pack.sources["taskfingercue"] = kCues;
    ASSERT_NE(OpenByIdle(home), nullptr);
    // One run meets cue 1's target of 1, so the click below claims the reward instead of pointing.
    Report(cfg::Tasks::TaskConType::ChallengeLevel, 1);
    // A press outside the hole would close the finger by itself, so the click goes straight to the
    // system and the closing comes from the claim.
    Hints().OnClickTaskFingerCueBtn();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Finger(), nullptr) << "claimed while the finger showed";
}

} // namespace
} // namespace HomeViews
