/*
 * Opens the intensify screen on a built game and checks what a player sees and can press in three
 * states: room to grow, stopped by the star cap, and at the end of the level table. Stock and
 * artifact are prepared before the view opens; afterwards the tests tap the button or change the
 * bag, then read texts, sprites and animations by their path in the view. Those paths and the
 * rich-text colours are part of what is checked, so changes to the view's layout show up here.
 */
#include <gtest/gtest.h>

#include "game/features/growth/artifacts/views/ArtifactIntensifyView.h"
#include "tests/game/features/growth/artifacts/views/ArtifactViewsFixture.h"

namespace ArtifactViewsTest {
namespace {

class ArtifactIntensifyViewTest : public ArtifactViewsTest {
protected:
    // Waits for the open to finish; the tests stop on a null result before they read anything from
    // the view.
    ArtifactIntensifyView* OpenIntensify(int32_t id) {
        return OpenAndWait<ArtifactIntensifyView>(std::make_shared<ArtifactIntensifyViewParam>(id));
    }
    // Finds a cost entry by its position under ResGroup. Entry 0 is the template object itself,
    // reused for the first cost.
    static Engine::SceneObject* Cost(ArtifactIntensifyView* view, int index) {
        return At(view, "ResGroup")->GetTransform()->GetChild(index)->GetSceneObject();
    }
};

TEST_F(ArtifactIntensifyViewTest, ALevelIsPaidRedrawnAndCelebratedAndTheCostFollowsTheBag) {
    Build();
    Own(kSR, 4, 2); // cap 10; level 5 costs 5 debris
    SetCount(kDebris, 3);
    ArtifactIntensifyView* view = OpenIntensify(kSR);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view, "SiliverTopGo"));
    EXPECT_FALSE(Shown(view, "YuanBaoTopGo"));
    EXPECT_EQ(TextAt(view, "Name"), "小玉");
    EXPECT_EQ(Playing(At(view, "ArtifactSpine")), "animation");
    EXPECT_EQ(TextAt(view, "Title"), "神器强化");
    EXPECT_EQ(TextAt(view, "Level"), "强化等级 +4/10");
    EXPECT_EQ(TextAt(view, "IntensifyBg/Center/IntensifyPre/NameAndLevel"), "小玉<color=#229258>+4</color>");
    EXPECT_EQ(TextAt(view, "IntensifyBg/Center/IntensifyAfter/NotUpLimit/NameAndLevel"),
              "小玉<color=#229258>+5</color>");
    // The text is cut to one decimal and not rounded, so a value just below 105 reads 104.9.
    EXPECT_EQ(TextAt(view, "IntensifyBg/Center/IntensifyAfter/NotUpLimit/Attr"),
              "攻击<color=#229258>+104.9%</color>")
        << "100 × 1.05 in single precision is just below 105";
    EXPECT_EQ(TextAt(view, "IntensifyBg/Center/IntensifyAfter/Title"), "下一级");
    ASSERT_EQ(At(view, "ResGroup")->GetTransform()->ChildCount(), 1) << "one cost: the template itself";
    EXPECT_EQ(TextOf(Under(Cost(view, 0), "ResNumBg/Num")), "<color=#AA472F>5</color>");
    EXPECT_EQ(SpriteOf(Under(Cost(view, 0), "CommonItem/Views")), "cube_SSR");

    SetCount(kDebris, 10); // a count change elsewhere redraws the list at once
    // The colour tells whether the stock covers the price: 3 of 5 gave the red tone above, 10 of 5
    // gives the normal one.
    EXPECT_EQ(TextOf(Under(Cost(view, 0), "ResNumBg/Num")), "<color=#31415A>5</color>");

    ASSERT_TRUE(Tap(view, "IntensifyBtn"));
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSR)->Level, 5);
    EXPECT_EQ(Count(kDebris), 5);
    // What was the next level before the tap is now the current one, so the left side takes over
    // the same value.
    EXPECT_EQ(TextAt(view, "IntensifyBg/Center/IntensifyPre/Attr"), "攻击<color=#229258>+104.9%</color>");
    EXPECT_EQ(TextAt(view, "Level"), "强化等级 +5/10");
    EXPECT_EQ(Playing(At(view, "IntensifySpine")), "animation");
    EXPECT_TRUE(Shown(view, "IntensifySpine"));

    SetCount(kDebris, 0);
    // The button stays pressable without enough debris; the press answers with a toast and leaves
    // the level alone.
    ASSERT_TRUE(Tap(view, "IntensifyBtn"));
    EXPECT_TRUE(Toasted("材料不足"));
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSR)->Level, 5);
}

TEST_F(ArtifactIntensifyViewTest, AtTheStarCapTheNextLevelIsHiddenAndAPressToastsTheCap) {
    Build();
    Own(kSSR, 5, 1); // star 1 caps level 5
    SetCount(kDebris, 100);
    ArtifactIntensifyView* view = OpenIntensify(kSSR);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "IntensifyBg/Center/IntensifyAfter/Title"), "已满级");
    EXPECT_FALSE(Shown(view, "IntensifyBg/Center/IntensifyAfter/NotUpLimit"));
    EXPECT_TRUE(Shown(view, "IntensifyBg/Center/IntensifyAfter/UpLimit"));
    EXPECT_EQ(TextAt(view, "IntensifyBg/Center/IntensifyPre/Attr"), "生命<color=#229258>+12.2%</color>");
    EXPECT_TRUE(Interactable(At(view, "IntensifyBtn")));
    EXPECT_EQ(TextAt(view, "IntensifyBtn/Text"), "强化");
    // Unlike at the table's end, the button stays active here, because the press is what tells the
    // player to raise the star. It costs nothing.
    ASSERT_TRUE(Tap(view, "IntensifyBtn"));
    EXPECT_TRUE(Toasted("请先升星"));
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Level, 5);
    EXPECT_EQ(Count(kDebris), 100);
}

TEST_F(ArtifactIntensifyViewTest, AtTheTablesEndTheButtonIsSpentAndEveryAmountReadsZero) {
    Build();
    Own(kUR, 15, 5);
    // Two quenches on top of star 5 lift the star's cap of 14, so that level 15 is stopped by the
    // table and not by star or quench.
    Model().SetArtifactQuenChingValue(kUR);
    Model().SetArtifactQuenChingValue(kUR);
    ArtifactIntensifyView* view = OpenIntensify(kUR);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view, "YuanBaoTopGo")) << "a UR artifact shows the yuanbao bar";
    EXPECT_FALSE(Shown(view, "SiliverTopGo"));
    Engine::SceneObject* button = At(view, "IntensifyBtn");
    EXPECT_FALSE(Interactable(button));
    EXPECT_EQ(SpriteOf(button), "Common_Btn_1_2_n");
    EXPECT_EQ(TextAt(view, "IntensifyBtn/Text"), "已满级");
    // The first level's UR cost, debris and silver, each at 0.
    ASSERT_EQ(At(view, "ResGroup")->GetTransform()->ChildCount(), 2);
    // No stock was set up, yet both amounts keep the normal colour, since a price of 0 is always
    // covered.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(TextOf(Under(Cost(view, i), "ResNumBg/Num")), "<color=#31415A>0</color>");
}

} // namespace
} // namespace ArtifactViewsTest
