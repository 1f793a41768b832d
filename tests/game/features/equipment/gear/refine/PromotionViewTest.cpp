/*
 * Replays a promotion that has already happened and checks it against the clock. The view gets the
 * finished piece and the id it had before, draws the old one, then plays one step of 2 seconds for
 * each star won, plus a failed step if the piece stopped below the allowed maximum. After that it
 * shows the red piece and the close button. Closing, even midway, reports the stars once through
 * an event. Tests move time with Seconds and read between the steps.
 */
#include <gtest/gtest.h>

#include "game/common/CommonEvents.h"
#include "game/features/equipment/gear/refine/EquipPromotionView.h"
#include "game/features/stages/dungeons/DungeonSystem.h"
#include "tests/game/features/equipment/gear/refine/RefineViewsFixture.h"

namespace RefineViewsTest {
namespace {

class PromotionViewTest : public RefineViewsTest {
protected:
    // A weapon promoted from SSR to a red piece of `stars` stars, with two secondaries.
    EquipPromotionView* OpenPromoted(int32_t stars) {
        // Red qualities follow SSR in the numbering, so 3 stars give 3 + 3 = 6, which is UR3, and
        // 9 stars give 12, the last quality in RankRows.
        promoted = Bag(kWeapon, static_cast<TypeQuality>(3 + stars), 50,
                       {Sec(AttrType::AttackP, 0.031f), Sec(AttrType::HPP, 0.02f, 2)});
        auto param = std::make_shared<EquipPromotionViewParam>();
        param->Equip = promoted;
        // The id of the SSR weapon in the same slot, from which the view draws the piece before
        // its promotion.
        param->PrePromotionId = ItemId(kWeapon, TypeQuality::SSR);
        auto* view = Open<EquipPromotionView>(param);
        // Just one more frame, so the replay has barely begun when the tests start to count time.
        Engine::TestLoop::Frames(1);
        return view;
    }
    Engine::SceneObject* StarCopy(EquipPromotionView* view, int i) {
        auto stars = Children(Find(view->ViewObject.Get(), "StarGroup"));
        // Past the last star the result is null, which Shown reads as hidden and Playing as no
        // animation.
        return i < static_cast<int>(stars.size()) ? stars[static_cast<size_t>(i)] : nullptr;
    }
    void ListenGifts() {
        // Needs the architecture, so it can be called only after Build, and it must come before
        // the view closes or the report is missed.
        architecture->RegisterEvent<RecordGiftProgressEvent>(Lumo::Action<const RecordGiftProgressEvent&>(
            [this](const RecordGiftProgressEvent& e) { gifts.push_back(e); }));
    }

    EquipPtr promoted;
    std::vector<RecordGiftProgressEvent> gifts;
};

TEST_F(PromotionViewTest, ThreeStarsOfFiveReplayFourStepsOfTwoSecondsThenShowTheRedPiece) {
    Build(1); // stars 1 to 5 allowed of 9
    ListenGifts();
    auto* view = OpenPromoted(3);
    ASSERT_NE(view, nullptr);
    Engine::SceneObject* root = view->ViewObject.Get();
    EXPECT_EQ(SpriteOf(root, "EquipBg"), "cube_SSR") << "drawn as it was first";
    EXPECT_EQ(TextOf(root, "EquipBg/Level"), "+50");
    EXPECT_TRUE(Shown(root, "PromoteDescs"));
    // The two fives differ in meaning: star 5 is the highest allowed now, and chapter 5 is what
    // star 6 asks for in kViewStars.
    EXPECT_EQ(TextOf(root, "PromoteDescs/MaxStarDesc"), "当前晋级最高星级：<color=#52FF8C>5</color>");
    EXPECT_EQ(TextOf(root, "PromoteDescs/PassChapterDesc"),
              "解锁下个星级需要通关章节：<color=#52FF8C>5</color>");
    ASSERT_EQ(Children(Find(root, "StarGroup")).size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Shown(StarCopy(view, i), "Lock"), i >= 5) << "star " << i;
    EXPECT_FALSE(Shown(root, "CloseBtn"));
    EXPECT_FALSE(Shown(root, "Attrs"));

    // Steps 0 to 2 succeed, step 3 fails; each waits 2 s. Checked in the middle of each step.
    const char* expected[] = {"chenggong", "chenggong", "chenggong", "shibai"};
    // One second in is the middle of step 0; adding 2 seconds a time reads the steps at 1, 3, 5
    // and 7 seconds.
    Seconds(1);
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        EXPECT_TRUE(Shown(StarCopy(view, step), "StarSpine"));
        EXPECT_EQ(Playing(StarCopy(view, step), "StarSpine"), expected[step]);
        EXPECT_FALSE(Shown(StarCopy(view, step + 1), "StarSpine"));
        // A finished step has put its animation away and left a lit star behind.
        for (int done = 0; done < step; ++done) {
            EXPECT_FALSE(Shown(StarCopy(view, done), "StarSpine"));
            EXPECT_EQ(SpriteOf(StarCopy(view, done)), "Common_Icon_Star_2_1");
        }
        EXPECT_FALSE(Shown(root, "CloseBtn")) << "still replaying";
        // No wait after the last step, so the clock stands at 7 seconds when the loop ends.
        if (step < 3) Seconds(2);
    }
    Seconds(0.8); // 7.8 s
    EXPECT_FALSE(Shown(root, "CloseBtn"));
    Seconds(0.4); // 8.2 s
    // The result after 8 s.
    EXPECT_TRUE(Shown(root, "CloseBtn"));
    EXPECT_TRUE(Shown(root, "Attrs"));
    EXPECT_FALSE(Shown(root, "Title"));
    EXPECT_FALSE(Shown(root, "PromoteDescs"));
    EXPECT_TRUE(Shown(root, "EquipBg/Star"));
    EXPECT_EQ(TextOf(root, "EquipBg/Star/Num"), "3");
    EXPECT_EQ(Playing(root, "Success"), "Jinji");
    EXPECT_EQ(Playing(root, "RoundStarSpine"), "Jinji2");
    // In the result the locks are gone and the three won stars play together; the failed one and
    // those after it do not.
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(Shown(StarCopy(view, i), "Lock")) << i;
        EXPECT_EQ(Playing(StarCopy(view, i), "StarSpine") == "chenggong", i < 3) << i;
    }
    EXPECT_EQ(SpriteOf(StarCopy(view, 3)), "") << "the failed star stays unlit";
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(SpriteOf(root, "EquipBg"), "cube_UR3");
    // The attributes: the main value and one row per secondary.
    EXPECT_EQ(TextOf(root, "Attrs/MainAttr/Value"), "+20000%") << "(100 + 2 x 50) x 100";
    auto rows = Children(Find(root, "Attrs/SecondaryAttr/Group"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextOf(rows[0], "Name"), "AttackP");
    EXPECT_EQ(TextOf(rows[0], "Value"), "+3%");
    EXPECT_EQ(TextOf(rows[1], "Value"), "+2%");

    // Nothing may be reported before the view closes.
    EXPECT_TRUE(gifts.empty());
    ASSERT_TRUE(TapAt(view, "CloseBtn"));
    ASSERT_EQ(gifts.size(), 1u) << "closing reports the red piece's stars to the gift packs";
    EXPECT_EQ(gifts[0].Type, 3);
    EXPECT_EQ(gifts[0].Num, 3);
}

TEST_F(PromotionViewTest, ARollAtTheAllowedMaximumReplaysOnlySuccesses) {
    Build(1);
    auto* view = OpenPromoted(5);
    ASSERT_NE(view, nullptr);
    // Five stars of five allowed leave no failed step, so the replay lasts 5 x 2 = 10 seconds.
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(Playing(StarCopy(view, step), "StarSpine"), "chenggong") << step;
        // The extra 0.05 puts each reading just after its step has begun, and the end at 10.25
        // seconds, past the replay.
        Seconds(2.05);
    }
    EXPECT_TRUE(ShownAt(view, "CloseBtn")) << "five steps, no failure";
}

TEST_F(PromotionViewTest, WithEveryStarAllowedNoLimitOrLockShows) {
    Build(6); // chapter 5 passed: all nine
    auto* view = OpenPromoted(2);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(ShownAt(view, "PromoteDescs"));
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(Shown(StarCopy(view, i), "Lock")) << i;
    // Three steps of 2 seconds end at 6; the 0.1 on top lets the result appear.
    Seconds(6.1); // two successes and the failure
    EXPECT_TRUE(ShownAt(view, "CloseBtn"));
}

TEST_F(PromotionViewTest, AViewClosedMidWayStopsItsReplayAndStillReports) {
    Build(1);
    ListenGifts();
    auto* view = OpenPromoted(3);
    ASSERT_NE(view, nullptr);
    // Three seconds fall in the middle of the second step, with two more still to come.
    Seconds(3);
    Manager()->CloseView<EquipPromotionView>();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Manager()->GetSingletonView<EquipPromotionView>(), nullptr);
    Seconds(10); // the waits end with nothing left to touch
    // One report from the closing, and no second one from the replay's remaining waits.
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].Num, 3);
}

} // namespace
} // namespace RefineViewsTest
