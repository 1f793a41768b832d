// The cultivation rank screens: the conditions of the next rank, the promote button that does
// nothing while one is unmet, the confirm popup raising the rank and the screen behind redrawing,
// and the last rank.
#include <gtest/gtest.h>

#include "engine/anim/AnimationState.h"
#include "game/features/equipment/manuals/CheatsEvents.h"
#include "game/features/growth/heroes/views/UpGradeView.h"
#include "game/features/home/HomeNeighbours.h"
#include "tests/fixtures/growth/HeroViewsFixture.h"
#include "tests/support/Matchers.h"

namespace HeroViews {
namespace {

using Game::Runtime::UpGradeModel;
using Game::Runtime::UpGradeView;
using Game::Runtime::UpGreadeSuccessView;

// Paths are relative to the opened view. Object1 is the panel of the rank held and Object2 that of
// the rank to come, which is why the two levels differ by one until the last rank.
constexpr const char* kFront = "Middle/MiddleCenter/Object1/";
constexpr const char* kBack = "Middle/MiddleCenter/Object2/";
constexpr const char* kRows = "MiddleBottom/Object3/DescRoot";
constexpr const char* kPromote = "Middle/MiddleBottom/Btn";

class UpGradeViewTest : public HeroViewsTest {
protected:
    // Dereferences the model without a check, so a test calls this after BuildGrowth.
    UpGradeModel& Rank() { return *architecture->GetModel<UpGradeModel>(); }
};

TEST_F(UpGradeViewTest, AnUnmetConditionShowsRedAndThePromoteButtonDoesNothing) {
    BuildGrowth(); // three heroes owned, no chapter passed
    auto* view = Open<UpGradeView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, std::string(kFront) + "Level"), "1");
    EXPECT_EQ(TextAt(view, std::string(kBack) + "Level"), "2");
    EXPECT_EQ(TextAt(view, std::string(kBack) + "Desc/Des2/Data"), "15%") << "a lift of 0.15";
    EXPECT_EQ(TextAt(view, std::string(kBack) + "Desc/Des1/Data"), "35%");
    EXPECT_EQ(TextAt(view, std::string(kFront) + "Desc/Des1/Data"), "30%");
    EXPECT_EQ(TextAt(view, std::string(kFront) + "Desc/Des1/Text1"), "1.未使用秘籍加成");
    EXPECT_EQ(SpriteAt(view, std::string(kBack) + "IconGrade"), "") << "no badge sprite in the demo atlas";
    const auto rows = ShownChildren(view, kRows);
    // One row per condition of rank 2. The hero row is met (3 of 3) and gets green text and its
    // Select mark; the chapter row (0 of 1) gets red text and no mark. That single unmet row is
    // enough to make IsCanUpGrade false.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextIn(rows[0], "Text"), "拥有3名侠客(3/3)");
    EXPECT_THAT(TextOf(rows[0], "Text")->GetColor(), TestSupport::ColorEq(Hex("#22925B")));
    EXPECT_TRUE(ShownIn(rows[0], "Select"));
    EXPECT_EQ(TextIn(rows[1], "Text"), "通关第1章(0/1)");
    EXPECT_THAT(TextOf(rows[1], "Text")->GetColor(), TestSupport::ColorEq(Hex("#FE4443")));
    EXPECT_FALSE(ShownIn(rows[1], "Select"));
    EXPECT_FALSE(view->IsCanUpGrade());
    EXPECT_EQ(SpriteAt(view, kPromote), "Common_Btn_1_2_n");
    EXPECT_THAT(ColorAt(view, std::string(kPromote) + "/Text"), TestSupport::ColorEq(Hex("#4B483F")));
    EXPECT_FALSE(Shown(view, "MiddleBottom/Object3/ManJi"));
    // The tap has to land for this check to mean anything: the button still takes the press here,
    // and it is the click that leads nowhere.
    ASSERT_TRUE(Tap(view, kPromote));
    // A second of engine time lets a popup that opens late appear, so the null below is not just
    // read too early.
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(Manager()->GetSingletonView<UpGreadeSuccessView>(), nullptr);
}

TEST_F(UpGradeViewTest, ConfirmingThePopupRaisesTheRankAndTheScreenBehindRedraws) {
    BuildGrowth();
    Chapters().SetHighestChapter(2); // chapter 1 passed
    int nameIcon = 0, cheats = 0;
    // Both counters are hooked up before the view opens. The exact 1 expected later therefore also
    // shows that opening the screen and pressing promote raise neither event.
    architecture->RegisterEvent<Game::Runtime::RefreshUpGradeNameIconEvent>(
        Lumo::Action<const Game::Runtime::RefreshUpGradeNameIconEvent&>([&](const auto&) { ++nameIcon; }));
    architecture->RegisterEvent<Game::Runtime::RefreshCheatsAttrEvent>(
        Lumo::Action<const Game::Runtime::RefreshCheatsAttrEvent&>([&](const auto&) { ++cheats; }));
    auto* view = Open<UpGradeView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsCanUpGrade());
    EXPECT_EQ(SpriteAt(view, kPromote), "Common_Btn_1_1_n");
    ASSERT_TRUE(Tap(view, kPromote));
    auto* popup = Open<UpGreadeSuccessView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextAt(popup, "Content/FrontRect/Level"), "1");
    EXPECT_EQ(TextAt(popup, "Content/BackRect/Level"), "2");
    EXPECT_EQ(TextAt(popup, "ComfirmBtn/Text"), "确定");
    EXPECT_EQ(TextAt(popup, "Content/Bottom/Bg (1)/Text"), "2.使用秘籍加成");
    auto* animation = At(popup, "Animation")->GetComponent<Engine::SkeletonGraphic>();
    // Track 0 must hold an entry before its name is read, so this is an assert and not an expect.
    ASSERT_NE(animation->GetAnimationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(animation->GetAnimationState()->GetCurrent(0)->AnimationName(), "Jinji");

    ASSERT_TRUE(Tap(popup, "ComfirmBtn"));
    // The new rank, both events and the redraw are read straight after the press, with no wait in
    // between. The popup's disappearance is checked only after a further second.
    EXPECT_EQ(Rank().CurLevelId, 2);
    EXPECT_EQ(nameIcon, 1);
    EXPECT_EQ(cheats, 1);
    EXPECT_EQ(TextAt(view, std::string(kFront) + "Level"), "2");
    EXPECT_EQ(TextAt(view, std::string(kBack) + "Level"), "3");
    const auto rows = ShownChildren(view, kRows);
    // Rank 3 asks for one thing, five heroes. With three owned the row reads 3/5, so promotion is
    // blocked again, and the second row drawn for rank 2 must no longer show.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(TextIn(rows[0], "Text"), "拥有5名侠客(3/5)");
    EXPECT_FALSE(view->IsCanUpGrade());
    Engine::TestLoop::Seconds(1);
    EXPECT_EQ(Manager()->GetSingletonView<UpGreadeSuccessView>(), nullptr);
}

TEST_F(UpGradeViewTest, AtTheLastRankBothPanelsShowItAndNothingCanBePromoted) {
    BuildGrowth();
    // The rank is set before the view opens, so its first draw already finds no next rank.
    Rank().SetId(3);
    auto* view = Open<UpGradeView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, std::string(kFront) + "Level"), "3");
    // With no rank 4 to show, the back panel repeats rank 3 instead of going blank.
    EXPECT_EQ(TextAt(view, std::string(kBack) + "Level"), "3");
    EXPECT_TRUE(Shown(view, "MiddleBottom/Object3/ManJi"));
    EXPECT_FALSE(Shown(view, kRows));
    EXPECT_TRUE(ShownChildren(view, kRows).empty());
    EXPECT_EQ(SpriteAt(view, kPromote), "Common_Btn_1_2_n");
    // An unmet condition uses the same sprite but leaves the button pressable; at the last rank
    // the button itself is switched off.
    EXPECT_FALSE(At(view, kPromote)->GetComponent<Engine::Button>()->Interactable()) << "disabled";
    EXPECT_EQ(Rank().CurLevelId, 3);
}

} // namespace
} // namespace HeroViews
