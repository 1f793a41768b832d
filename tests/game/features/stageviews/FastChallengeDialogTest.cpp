/*
 * Checks the three ways out of the dialog that offers to start a chapter beyond level 1. SetUp
 * writes the dialog's text and the level step into the configuration and then builds the world,
 * with a best level of 2 and 10 stamina. Dialog enters the main flow and waits until the alert can
 * be tapped. The three buttons are then tried in one world, so what one case spends is missing in
 * the next.
 */
#include <gtest/gtest.h>

#include "config/constants/Vertical.h"
#include "framework/ui/views/UIAlertView.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/stages/ChapterModleData.h"
#include "tests/game/features/stageviews/StageViewsFixture.h"

namespace StageViews {
namespace {

using Lumo::Game::UI::UIAlertView;

// Chapter 1's best level is 2 with a step of 1: entering offers to start at level 3.
class FastChallengeDialogTest : public StageViewsTest {
protected:
    void SetUp() override {
        StageViewsTest::SetUp();
        // The sources are JSON text: each is parsed, given one key and written back, which keeps
        // its other entries. This comes before BuildStages so that the world is built from the
        // changed tables.
        nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
        texts["AlertDes1"] = "从第{}关开始";
        pack.sources["codei18n"] = texts.dump();
        nlohmann::json vertical = nlohmann::json::parse(pack.sources["vertical"]);
        vertical["FastChallengeLevel"] = 1;
        pack.sources["vertical"] = vertical.dump();
        BuildStages();
        Chapters().SetHighestLevel(2);
        SetCount(kTiLi, 10);
    }
    // The dialog is no single view: the first open one.
    static UIAlertView* OpenDialog() {
        auto views = Manager()->GetViews(typeid(UIAlertView));
        auto* v = views && !views->empty() ? static_cast<UIAlertView*>(views->front()) : nullptr;
        // A dialog that is still being set up counts as not open, so a caller gets null or one
        // that is ready.
        return v && v->IsInitialized ? v : nullptr;
    }
    UIAlertView* Dialog() {
        Flow().Enter();
        Engine::TestLoop::FramesUntil([] { return OpenDialog() != nullptr; }, 60);
        Seconds(0.5); // its opening animation
        return OpenDialog();
    }
};

TEST_F(FastChallengeDialogTest, ConfirmBooksTheLevelsCancelStartsAtOneAndCloseStartsNothing) {
    struct Case {
        const char* button;
        bool battling;
        int32_t level;
        int64_t stamina;
    };
    // Stamina is not refilled between cases, so the order matters: closing leaves 10, cancelling
    // spends 5 and leaves 5, confirming spends the last 5.
    for (const Case& c : {Case{"Panel/BtnClose", false, 0, 10}, Case{"Panel/BtnCancel", true, 1, 5},
                          Case{"Panel/BtnConfirm", true, 3, 0}}) {
        SCOPED_TRACE(c.button);
        UIAlertView* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextAt(dialog, "Panel/Content"), "从第3关开始");
        ASSERT_TRUE(Tap(dialog, c.button));
        Seconds(1);
        // A booked level may stop at its gen offers: the first is taken.
        for (int i = 0; i < 3 && c.level > 1 && Run().CurLevel < c.level && !Run().TempGenList.empty(); ++i) {
            architecture->SendEvent(Game::Runtime::GetGenEvent{Run().TempGenList[0]});
            Seconds(0.5);
        }
        EXPECT_EQ(OpenDialog(), nullptr);
        EXPECT_EQ(Run().IsBattling, c.battling);
        if (c.battling) {
            EXPECT_EQ(Run().CurLevel, c.level);
        }
        EXPECT_EQ(Count(kTiLi), c.stamina);
        // The next case uses the same world, so the battle flag and the views left by this one are
        // cleared by hand.
        Run().IsBattling = false;
        Manager()->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
    }
}

} // namespace
} // namespace StageViews
