/*
 * Checks the home screen as the player sees it: which entries show, the chapter arrows, the idle
 * box, the elite switch, the start button and what lies over or under the screen. A test first
 * sets the state in the models or hooks, then opens the view and reads texts and visibility by
 * object path, or taps a button and follows the result into the run or the next view. Where
 * several states are tried in one world, the view is closed and opened again between them, so each
 * reading comes from a newly opened screen.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonDataAsset.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonView.h"
#include "game/features/payment/views/ShopPageViews.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/stages/views/ChapterPassGainView.h"
#include "game/features/stages/views/EliteChapterPassGainView.h"
#include "game/features/stages/views/EliteSelectEffectView.h"
#include "tests/game/features/home/views/HomeViewsFixture.h"

namespace HomeViews {
namespace {

using Game::Runtime::HomeNeighbours;
using Game::Runtime::StaticHelper;
using Lumo::Utils::TimeUtil;

// Paths count from the view's root. The slash at the end lets a test append the object's name
// directly.
constexpr const char* kChapter = "Middle/Chapter/";
// The stamina cost on the start button: the grandparent of its cost text.
constexpr const char* kStartGroup = "Middle/Start/StartBtn/StartCost";

class MainViewTest : public HomeViewsTest {
protected:
    void SetUp() override {
        HomeViewsTest::SetUp();
        TestSupport::ExpectLog("is not part of this build");
    }
    // The highest chapter reached (the one after the last passed), shown on the home screen.
    void Reach(int32_t highest) {
        // Both values are set, so the screen opens on the chapter just reached and not on an
        // earlier one.
        Chapters().SetHighestChapter(highest);
        Chapters().SetCurrentChapter(highest);
    }
};

TEST_F(MainViewTest, TheEntriesFollowTheChapterLocksAndWhetherPaymentsAreOn) {
    // Every hook of the payment features says "there is something to show"; with payments off the
    // celebration counts as over, so the seven-day login shows in its place.
    HomeNeighbours& hooks = HomeNeighbours::Get();
    // One lambda goes to all three hooks, so what still hides their entries is the payment switch
    // or a chapter lock.
    hooks.FirstRechargeIsNotGetAll = hooks.GrowthUpIsNotGetAll =
        hooks.IsGiftTriggerShow = [] { return true; };
    hooks.EverydayGiftLeft = [] { return true; };
    hooks.IsNotSevenCelDayTime = [] { return false; };
    // Exactly the fixture's CustomerFocusedUnLockCount of 100, so the limit itself is enough to
    // open the entry.
    hooks.CumulativeRecharge = [] { return int64_t{100}; };
    struct Case {
        bool pay;
        int32_t highest;
        // Task FirstBuy GrowthGold SevenLogin GiftPack SevenDayCel EverydayGift Activey CustomerFocused
        const char* shown;
    };
    // With payments on, chapter 2 adds F and G because lock rows 3 and 4 open there, and chapter 3
    // adds A through row 6. With payments off, L takes the place of S, and F, G and E stay hidden
    // even at chapter 3.
    const Case cases[] = {
        {false, 1, "T--Lg---C"}, {false, 3, "T--Lg--AC"}, {true, 1, "T---GSE-C"},
        {true, 2, "TFG-GSE-C"},  {true, 3, "TFG-GSEAC"},
    };
    BuildHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pay) + " chapter " + std::to_string(c.highest));
        // The switch and the chapter are set while no home screen is open, so the view reads them
        // as it opens.
        StaticHelper::IsCanPay = c.pay;
        Reach(c.highest);
        auto* view = OpenHome();
        ASSERT_NE(view, nullptr);
        auto shown = [&](const char* path) { return Shown(view, path); };
        // One letter per entry in the order of the table's heading, so a failed comparison shows
        // at once which entry differs. The gift packs use a small g for hidden, which keeps them
        // apart from the growth entry's G.
        std::string s;
        s += shown("Right/Task") ? 'T' : '-';
        s += shown("Left/FirstBuy") ? 'F' : '-';
        s += shown("Left/GrowthGold") ? 'G' : '-';
        s += shown("Left/SevenLoginBtn") ? 'L' : '-';
        s += shown("Left/GiftPacksRoot") ? 'G' : 'g';
        s += shown("Left/SevenDayCelBtn") ? 'S' : '-';
        s += shown("Left/EverydayGiftBtn") ? 'E' : '-';
        // A greyed entry shows its lock mark.
        s += Shown(view, "Left/Activey/Lock") ? '-' : 'A';
        s += shown("Top/CustomerFocusedBtn") ? 'C' : '-';
        EXPECT_EQ(s, c.shown);
        Manager()->CloseView<MainView>();
        Engine::TestLoop::Frames(2);
    }
}

TEST_F(MainViewTest, TheArrowsHideAtChapterOneAndAtTheHighestChapter) {
    BuildHome();
    // Two chapters are enough for both ends: at 2 there is nothing further to the right, at 1
    // nothing to the left, so one tap has to swap the arrows.
    Reach(2);
    auto* view = OpenHome();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, std::string(kChapter) + "CurrentChapter"), "第2章");
    EXPECT_TRUE(Shown(view, std::string(kChapter) + "LeftBtn"));
    EXPECT_FALSE(Shown(view, std::string(kChapter) + "RightBtn")) << "the highest chapter reached";
    EXPECT_EQ(TextAt(view, std::string(kChapter) + "HightestInChapter"), "最高波次：1/2");

    ASSERT_TRUE(Tap(view, std::string(kChapter) + "LeftBtn"));
    EXPECT_EQ(TextAt(view, std::string(kChapter) + "CurrentChapter"), "第1章");
    EXPECT_FALSE(Shown(view, std::string(kChapter) + "LeftBtn"));
    EXPECT_TRUE(Shown(view, std::string(kChapter) + "RightBtn"));
    EXPECT_EQ(TextAt(view, std::string(kChapter) + "HightestInChapter"),
              "最高波次：<color=#FF841F>3/3</color>")
        << "an earlier chapter counts as done";
    ASSERT_TRUE(Tap(view, std::string(kChapter) + "RightBtn"));
    EXPECT_EQ(TextAt(view, std::string(kChapter) + "CurrentChapter"), "第2章");
}

// The animation a skeleton plays on track 0, "" for none.
std::string Playing(Lumo::UI::UIView* view, const std::string& path) {
    // The path has to name an existing object, as the result of At is used directly. A missing
    // skeleton component, animation state or track entry gives the empty text instead.
    auto* spine = HomeViewsTest::At(view, path)->GetComponent<Engine::SkeletonGraphic>();
    Engine::AnimationState* state = spine ? spine->GetAnimationState() : nullptr;
    Engine::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->AnimationName() : "";
}

TEST_F(MainViewTest, TheIdleBoxTimerIsCappedWhileTheChestFollowsTheWholeIdleTime) {
    BuildHome();
    struct Case {
        double seconds;
        const char* timer;
        const char* chest;
    };
    // The privilege level caps the idle time at 12 h.
    for (const Case& c :
         {Case{2 * 3600 + 5 * 60 + 7, "2:05:07", "box_idle_2"}, Case{45 * 60 + 3, "45:03", "box_idle_1"},
          Case{5 * 3600, "5:00:00", "box_idle_3"}, Case{30 * 3600, "12:00:00", "box_idle_3"}}) {
        SCOPED_TRACE(c.timer);
        // The start is moved back instead of the clock forward, so the idle time is there as soon
        // as the view opens.
        Idle().StarTime = TimeUtil::LocalNow().AddSeconds(-c.seconds);
        auto* view = OpenHome();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(TextAt(view, "Middle/Box/BoxTime"),
                  std::string("挂机时长:<color=#4AFD8B>") + c.timer + "</color>");
        EXPECT_EQ(Playing(view, "Middle/Box/BoxSpine"), c.chest);
        Manager()->CloseView<MainView>();
        Engine::TestLoop::Frames(2);
    }
    // Below one hour the text has minutes and seconds, both with two digits, so an empty box still
    // shows a full timer.
    EXPECT_EQ(MainView::FormatBoxTime(0), "00:00");
}

TEST_F(MainViewTest, TheBoxNeedsAWholeMinuteAndThenOpensTheIdleEarnings) {
    // The fixture does not register these views, and the second half of the test needs the
    // earnings popup to open.
    Game::Runtime::RegisterShopPageViews();
    BuildHome();
    // One second short of the minute the box asks for. The tap has to end in the toast and leave
    // the silver as it was.
    Idle().StarTime = TimeUtil::LocalNow().AddSeconds(-59);
    auto* view = OpenHome();
    ASSERT_NE(view, nullptr);
    const int64_t silver = Count(1001);
    ASSERT_TRUE(Tap(view, "Middle/Box"));
    EXPECT_TRUE(Toasted("挂机时间不足"));
    EXPECT_EQ(Count(1001), silver);

    Idle().StarTime = TimeUtil::LocalNow().AddMinutes(-30);
    ASSERT_TRUE(Tap(view, "Middle/Box"));
    Engine::TestLoop::Seconds(0.3);
    EXPECT_NE(Manager()->GetSingletonView<Game::Runtime::GuajiGainView>(), nullptr);
    EXPECT_EQ(Count(1001), silver + 30 * 100) << "the idle earnings popup pays as it opens";
    // A few seconds are allowed, because time goes on between the payout and this check.
    EXPECT_LT(Idle().GuaJiSpan().TotalSeconds(), 5) << "and the idle period starts again";
}

TEST_F(MainViewTest, EliteNeedsItsChapterAndHidesTheStartGroup) {
    BuildHome();
    // Elite asks for chapter 1 to be passed (EliteUnLockChapterReq is 1). Highest chapter 1 means
    // that nothing is passed yet, highest 2 means that chapter 1 is.
    Reach(1);
    auto* view = OpenHome();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view, "Middle/Mode/EliteChapterBtn/EliteLock"));
    ASSERT_TRUE(Tap(view, "Middle/Mode/EliteChapterBtn"));
    EXPECT_TRUE(Toasted("通关第1章解锁"));
    EXPECT_FALSE(Run().IsElite());
    EXPECT_TRUE(Shown(view, kStartGroup));

    Manager()->CloseView<MainView>();
    Engine::TestLoop::Frames(2);
    Reach(2);
    view = OpenHome();
    // Kept for the comparison after the switch to elite, which must change the start group and the
    // pass rewards but not this entry.
    const bool wipe = Shown(view, "Middle/WipeParent");
    EXPECT_TRUE(wipe) << "the mop-up opens with chapter 2";
    ASSERT_TRUE(Tap(view, "Middle/Mode/EliteChapterBtn"));
    EXPECT_TRUE(Run().IsElite());
    EXPECT_FALSE(Shown(view, kStartGroup)) << "an elite run costs no stamina";
    EXPECT_TRUE(Shown(view, "Middle/Start/StartBtn")) << "the start button enters the elite chapter";
    EXPECT_TRUE(Shown(view, "Middle/ElitePassReward"));
    EXPECT_FALSE(Shown(view, "Middle/NormalPassReward"));
    EXPECT_EQ(Shown(view, "Middle/WipeParent"), wipe) << "the mop-up stays as it was";
    // The space at the end of the path is part of the object's name, and the lookup needs it.
    EXPECT_EQ(TextAt(view, "Middle/ElitePassReward/PassLevelText "), "精英关卡通关奖励");
    ASSERT_TRUE(Tap(view, "Middle/Start/StartBtn"));
    EXPECT_NE(WaitForView<Game::Runtime::EliteSelectEffectView>(), nullptr) << "its effect choice opens";
    // The effect choice is closed again so that the home screen is back on top for the next tap.
    Manager()->CloseView<Game::Runtime::EliteSelectEffectView>();
    Engine::TestLoop::Frames(2);
    ASSERT_TRUE(Tap(view, "Middle/Mode/NormalChapterBtn"));
    EXPECT_FALSE(Run().IsElite());
    EXPECT_TRUE(Shown(view, kStartGroup));
}

TEST_F(MainViewTest, TheStartButtonEntersTheChapterOnDisplayAndThePassRewardsOpenTheirViews) {
    BuildHome();
    Reach(2);
    auto* view = OpenHome();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "Middle/NormalPassReward/PassRewardBoxBtn"));
    EXPECT_NE(WaitForView<Game::Runtime::ChapterPassGainView>(), nullptr);
    Manager()->CloseView<Game::Runtime::ChapterPassGainView>();
    Engine::TestLoop::Frames(2);

    // Moves the display to chapter 1 while 2 stays the highest, so the chapter of the run shows
    // which of the two the start button uses.
    ASSERT_TRUE(Tap(view, "Middle/Chapter/LeftBtn"));
    ASSERT_TRUE(Tap(view, "Middle/Start/StartBtn"));
    Engine::TestLoop::Frames(3);
    EXPECT_TRUE(Run().IsBattling);
    EXPECT_EQ(Run().CurChapter, 1);
}

TEST_F(MainViewTest, TheRecruitViewOfANewRunClosesTheHomeScreen) {
    BuildHome();
    ASSERT_NE(OpenHome(), nullptr);
    // The run starts through the service and not through the start button, so the closing of the
    // home screen is tied to the recruit view and not to a button press.
    auto start = Prepare().ReStarChallenge(1, Game::Battle::LevelType::Normal);
    TestSupport::Await(start);
    EXPECT_NE(WaitForView<Game::Runtime::HeroRecruitView>(), nullptr);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Manager()->GetSingletonView<MainView>(), nullptr);
}

TEST_F(MainViewTest, ALateChapterAnimationIsDropped) {
    BuildHome();
    Reach(2);
    // Chapter 2's animation is loaded already; chapter 1's arrives a frame later.
    auto preload = Lumo::Manager::ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>("Chapter2_Skeleton");
    TestSupport::Await(preload);
    auto* view = OpenHome();
    ASSERT_NE(view, nullptr);
    auto* ctrl = Prepare().ChapterDataCtrl();
    // Back to chapter 1 and forward to 2 with no frame between: chapter 1's load is asked for, but
    // the display has returned to chapter 2 when it arrives.
    ctrl->AddCurChapter(-1);
    ctrl->AddCurChapter(1);
    Engine::TestLoop::Frames(5);
    auto* spine = At(view, "Middle/Chapter/CurrentChapterSpine")->GetComponent<Engine::SkeletonGraphic>();
    ASSERT_NE(spine->GetSkeletonDataAsset(), nullptr);
    EXPECT_EQ(spine->GetSkeletonDataAsset()->name, "Chapter2_Skeleton");
    EXPECT_EQ(view->CurChapterCfg()->ChapterID, 2);
    // The late asset is kept in the view's list even though it is not shown, so it did arrive and
    // was turned down for display.
    EXPECT_TRUE(view->ChapterResList().contains("Chapter1_Skeleton"));
}

TEST_F(MainViewTest, HomeIsTheTabBarWithTheHomeScreenOverIt) {
    BuildHome();
    // Uses the screen service, as the game does, instead of the fixture's OpenHome, which opens
    // the home view alone.
    auto home = Game::Runtime::PrepareServices::Screens().OpenHome();
    TestSupport::Await(home);
    Engine::TestLoop::Frames(2);
    EXPECT_NE(Manager()->GetSingletonView<Game::Runtime::CommonView>(), nullptr);
    ASSERT_NE(Manager()->GetTopView(), nullptr);
    EXPECT_EQ(Manager()->GetTopView()->Name, "MainView");
}

} // namespace
} // namespace HomeViews
