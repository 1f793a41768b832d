#include <gtest/gtest.h>

#include "game/common/CommonRewardViews.h"
#include "game/features/stages/sweep/SweepChallengeSystem.h"
#include "tests/game/features/stageviews/StageViewsFixture.h"

namespace StageViews {
namespace {

using Game::Runtime::CommonBattleOverAchiveRewardView;

// The result popup of each mode's flow, as the real view draws it: only a main-chapter run offers
// the reward again for an ad; a sweep shows the run's kills against the level's target.
class RunResultPopupTest : public StageViewsTest {
protected:
    void SetUp() override {
        StageViewsTest::SetUp();
        BuildStages();
        SetCount(kTiLi, 50);
    }
    void Result(LevelType type, LevelResult result) {
        Game::Battle::LevelResultEvent e;
        e.LevelType = type;
        e.LevelResult = result;
        architecture->SendEvent(e);
    }
    CommonBattleOverAchiveRewardView* Popup() {
        auto* popup = WaitForView<CommonBattleOverAchiveRewardView>();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    void Dismiss() {
        Manager()->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
    }
};

TEST_F(RunResultPopupTest, EachModeShowsItsOwnRows) {
    struct Drawn {
        bool doubled, sweepBar, permanentCard;
        std::string kills; // the sweep bar's text
    };
    auto drawn = [](CommonBattleOverAchiveRewardView* v) {
        return Drawn{Shown(v, "CommonBtnD (1)"), Shown(v, "SweepSlider"), Shown(v, "ForeverCarText"),
                     Shown(v, "SweepSlider") ? TextAt(v, "SweepSlider/ChapterText") : ""};
    };

    // The tutorial's scripted battle won: a pass without the double.
    Prepare().SetCurBattleFlowCtrl(LevelType::Custom);
    CustomFlow().EnterBattlePrepare(1);
    Result(LevelType::Custom, LevelResult::Win);
    {
        Drawn d = drawn(Popup());
        EXPECT_FALSE(d.doubled) << "custom";
        EXPECT_FALSE(d.sweepBar);
    }
    Dismiss();

    // A sweep: 7 kills on level 1 (target 5) mid-run, then 4 more at the end of level 3 (target 15).
    Prepare().SetCurBattleFlowCtrl(LevelType::SweepEnemy);
    int32_t kills = 7;
    SweepFlow().LevelKillSource = [&kills] { return kills; };
    SweepFlow().EnterHeroRecruitView(0);
    Engine::TestLoop::Frames(2);
    Prepare().EnterBattle();
    Result(LevelType::SweepEnemy, LevelResult::Win);
    {
        Drawn d = drawn(Popup());
        EXPECT_FALSE(d.doubled) << "sweep, mid-run";
        EXPECT_TRUE(d.sweepBar);
        EXPECT_FALSE(d.permanentCard);
        EXPECT_EQ(d.kills, "7/5");
    }
    Dismiss();
    Run().CurLevel = 3;
    kills = 4;
    Prepare().EnterBattle();
    Result(LevelType::SweepEnemy, LevelResult::Win);
    {
        Drawn d = drawn(Popup());
        EXPECT_FALSE(d.doubled) << "sweep, end";
        EXPECT_TRUE(d.permanentCard);
        EXPECT_EQ(d.kills, "11/15");
    }
    Dismiss();

    // An elite chapter passed with one effect.
    Run().SetElite(true);
    Prepare().SetCurBattleFlowCtrl(LevelType::Elite);
    EliteFlow().Enter();
    EliteFlow().TempChatperEffectBaseList().at(0)->SetIsSelect(true);
    EliteFlow().EnterHeroRecruit();
    Engine::TestLoop::Frames(2);
    Run().CurLevel = Elite().GetCurChapterMaxLevel();
    EliteFlow().ChapterOver(false);
    {
        Drawn d = drawn(Popup());
        EXPECT_FALSE(d.doubled) << "elite";
        EXPECT_FALSE(d.sweepBar);
    }
    Dismiss();

    // The main chapter passed: the one run that offers the double.
    Run().SetElite(false);
    Prepare().SetCurBattleFlowCtrl(LevelType::Normal);
    auto start = Prepare().ReStarChallenge(1, LevelType::Normal);
    TestSupport::Await(start);
    Run().CurLevel = Chapters().GetCurChapterMaxLevel();
    Flow().ChapterOver(false);
    {
        Drawn d = drawn(Popup());
        EXPECT_TRUE(d.doubled) << "main chapter";
        EXPECT_FALSE(d.sweepBar);
    }
}

// The mop-up grants chapter 1's gains at once and offers them again for an ad: the reward popup
// with the double, not the plain one.
TEST_F(RunResultPopupTest, TheMopUpOffersItsGainsAgainForAnAd) {
    Chapters().SetHighestChapter(2);
    Flow().ChapterSlapReward();
    EXPECT_NE(WaitForView<Game::Runtime::CommonAchiveRewardView>(), nullptr);
    EXPECT_EQ(Manager()->GetSingletonView<Game::Runtime::CommonFinalAchiveRewardView>(), nullptr);
}

} // namespace
} // namespace StageViews
