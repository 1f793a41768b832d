/*
 * Drives the star-rise screen by taps and checks what it draws against the artifact model and the
 * item counts. A test builds the world, gives itself an artifact with Own, opens the screen for
 * one ArtifactUpType and reads texts, sprites and stars by path. On an accepted press the success
 * popup comes first and the model changes after it, so the tests read the popup, the model and the
 * screen below in that order. Build must run before Own and SetCount, because both work on the
 * models and item data it registers.
 */
#include <gtest/gtest.h>

#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIView.h"
#include "game/features/growth/artifacts/views/ArtifactStarRiseView.h"
#include "tests/game/features/growth/artifacts/views/ArtifactViewsFixture.h"

namespace ArtifactViewsTest {
namespace {

class ArtifactStarRiseViewTest : public ArtifactViewsTest {
protected:
    // Null when the screen does not open in time, so callers assert before they use the pointer.
    // The type decides what the button does: StartUp raises a star, QuenChing raises the quench
    // level.
    ArtifactStarRiseView* OpenRise(int32_t id, ArtifactUpType type) {
        return OpenAndWait<ArtifactStarRiseView>(std::make_shared<ArtifactStarRiseViewParam>(id, type));
    }
};

TEST_F(ArtifactStarRiseViewTest, AtFullStarsTheButtonIsSpentAndTheAmountsReadZero) {
    Build();
    // Level 0, star 5, two spare copies. Five is the last star, so no next step has a price: the
    // copies read 2 held against 0 needed and the debris cost reads 0, both in the colour of a
    // covered amount.
    Own(kSSR, 0, 5, 2);
    ArtifactStarRiseView* view = OpenRise(kSSR, ArtifactUpType::StartUp);
    ASSERT_NE(view, nullptr);
    Engine::SceneObject* button = At(view, "StarRiseBtn");
    EXPECT_FALSE(Interactable(button));
    EXPECT_EQ(SpriteOf(button), "Common_Btn_1_2_n");
    EXPECT_EQ(TextAt(view, "StarRiseBtn/Text"), "已满星");
    EXPECT_EQ(TextAt(view, "Cost/ShowResBtn/ResNum"), "<color=#31415A>0</color>");
    EXPECT_EQ(TextAt(view, "Cost/ShowArtifactBtn/CostArtifactNum"), "<color=#31415A>2</color>/0");
    EXPECT_EQ(Stars(At(view, "StarGroup")), "11111");
    EXPECT_EQ(TextAt(view, "Effect/After/Title"), "已满级");
}

// One refused press: star and spare set up the artifact, copies and cost are the exact rich text
// expected for it. #AA472F colours an amount that falls short, #31415A one that is covered.
struct ShortCase {
    const char* name;
    ArtifactUpType type;
    int16_t star;
    int32_t spare;
    const char* copies;
    const char* cost;
};

TEST_F(ArtifactStarRiseViewTest, OneCopyShortColoursTheCopiesAndAPressToastsInBothModes) {
    const ShortCase cases[] = {
        {"star 3 to 4 takes 3 copies", ArtifactUpType::StartUp, 3, 2, "<color=#AA472F>2</color>/3",
         "<color=#31415A>40</color>"},
        {"the first quench takes 1 copy", ArtifactUpType::QuenChing, 5, 0, "<color=#AA472F>0</color>/1",
         "<color=#31415A>5</color>"},
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        // 100 debris covers both costs, 40 and 5, so the missing copy alone causes the refusal.
        SetCount(kDebris, 100);
        Own(kSSR, 0, c.star, c.spare);
        ArtifactStarRiseView* view = OpenRise(kSSR, c.type);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(TextAt(view, "Cost/ShowArtifactBtn/CostArtifactNum"), c.copies);
        EXPECT_EQ(TextAt(view, "Cost/ShowResBtn/ResNum"), c.cost);
        // A shortage leaves the button live; the player learns of it from the toast after the
        // press.
        EXPECT_TRUE(Interactable(At(view, "StarRiseBtn")));
        ASSERT_TRUE(Tap(view, "StarRiseBtn"));
        EXPECT_TRUE(Toasted("升星材料不足"));
        EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Star, c.star);
        EXPECT_EQ(Count(kDebris), 100);
        view->Close(true);
        // Both cases expect the same text, so a toast left over from the first would satisfy the
        // check of the second.
        Engine::TestLoop::Frames(40); // the toasts go
    }
}

TEST_F(ArtifactStarRiseViewTest, ASilverChangeRedrawsTheCostColour) {
    Build();
    Own(kUR, 0, 1, 0); // star 2 costs the UR column: 40 debris
    SetCount(kDebris, 10);
    ArtifactStarRiseView* view = OpenRise(kUR, ArtifactUpType::StartUp);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view, "YuanBaoTopGo"));
    EXPECT_EQ(TextAt(view, "Cost/ShowResBtn/ResNum"), "<color=#AA472F>40</color>");
    SetCount(kDebris, 40);
    EXPECT_EQ(TextAt(view, "Cost/ShowResBtn/ResNum"), "<color=#AA472F>40</color>")
        << "only silver is watched";
    // The silver amount itself does not matter. Its change triggers the redraw, which reads the
    // debris again, and 40 held against 40 needed counts as enough.
    SetCount(kSilver, 5);
    EXPECT_EQ(TextAt(view, "Cost/ShowResBtn/ResNum"), "<color=#31415A>40</color>");
}

TEST_F(ArtifactStarRiseViewTest, TheSuccessPopupShowsTheStarBeingGainedBeforeTheChangeIsApplied) {
    Build();
    SetCount(kDebris, 100);
    // Star 3 to 4 takes 3 copies and 40 debris, so the copies are met exactly: 3 - 3 leaves 0, and
    // 100 - 40 leaves 60.
    Own(kSSR, 0, 3, 3);
    ArtifactStarRiseView* view = OpenRise(kSSR, ArtifactUpType::StartUp);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Stars(At(view, "StarGroup")), "11100");
    ASSERT_TRUE(Tap(view, "StarRiseBtn"));
    auto* popup = WaitForView<ArtifactStarRiseSuccessView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Stars(At(popup, "Panel/StarGroup")), "11110") << "a 3-star artifact shows 4 lit stars";
    EXPECT_TRUE(Shown(popup, "Panel/StarUpSuccessSpineGo"));
    EXPECT_FALSE(Shown(popup, "Panel/QuenChingSuccessSpineGo"));
    // The description below has two nested colour tags because the coloured number replaces {0}
    // inside a tag of the configured text. Star 3 picks the third number of the shield's list, 12.
    EXPECT_EQ(TextAt(popup, "Panel/Name"), "玄铁盾");
    EXPECT_EQ(TextAt(popup, "Panel/PreDesc"),
              "当前：<color=#ffffff>治疗<color=#229258><color=#52FF8B>12</color></color>%生命</color>");
    // Once shown, the star rises and the screen below redraws with its effect.
    const Artifact& a = *Model().GetArtifactInDressedOrAlreadyHave(kSSR);
    EXPECT_EQ(a.Star, 4);
    EXPECT_EQ(a.Num, 0);
    EXPECT_EQ(Count(kDebris), 60);
    EXPECT_EQ(Stars(At(view, "StarGroup")), "11110");
    EXPECT_EQ(Playing(At(view, "StarRiseSpine")), "ShenQi_up");
    EXPECT_TRUE(Shown(view, "StarRiseSpine"));
    ASSERT_TRUE(Tap(popup, "Panel/ConfirmBtn"));
    Engine::TestLoop::Frames(30);
    EXPECT_FALSE(IsOpen<ArtifactStarRiseSuccessView>());
    EXPECT_TRUE(IsOpen<ArtifactStarRiseView>());
}

TEST_F(ArtifactStarRiseViewTest, ARiseRefusedOnceThePopupOpenedTakesThePopupAwayAndToasts) {
    Build();
    SetCount(kDebris, 100);
    Own(kSSR, 0, 3, 3);
    ArtifactStarRiseView* view = OpenRise(kSSR, ArtifactUpType::StartUp);
    ASSERT_NE(view, nullptr);
    // The price is spent elsewhere while the popup is being made.
    auto spend = Lumo::Event::TypeEventSystem::Global().Register<Lumo::UI::OnViewCreatedEvent>(
        Lumo::Action<const Lumo::UI::OnViewCreatedEvent&>([](const Lumo::UI::OnViewCreatedEvent& e) {
            // The cast limits the spending to the success popup, so other views leave the debris
            // alone. The press has already been accepted with 100 debris by then, and the rise
            // itself meets 0.
            if (dynamic_cast<ArtifactStarRiseSuccessView*>(e.view)) SetCount(kDebris, 0);
        }));
    ASSERT_TRUE(Tap(view, "StarRiseBtn"));
    // Tap has run three frames by now, and the popup must be created within them for the handler
    // to act. The handler sits in the global event system, so it is removed before anything else
    // opens.
    spend->Unregister();
    Engine::TestLoop::Frames(30);
    EXPECT_FALSE(IsOpen<ArtifactStarRiseSuccessView>()) << "no popup shows a star not gained";
    EXPECT_TRUE(Toasted("升星材料不足"));
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Star, 3);
    EXPECT_EQ(Stars(At(view, "StarGroup")), "11100");
}

TEST_F(ArtifactStarRiseViewTest, AQuenchPopupShowsTheCurrentStars) {
    Build();
    SetCount(kDebris, 100);
    // The first quench takes exactly this one spare copy, and 5 of the 100 debris.
    Own(kSSR, 0, 5, 1);
    ArtifactStarRiseView* view = OpenRise(kSSR, ArtifactUpType::QuenChing);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "StarRiseBtn"));
    auto* popup = WaitForView<ArtifactStarRiseSuccessView>();
    ASSERT_NE(popup, nullptr);
    // A quench does not touch the stars, so the popup draws the five held and not one more, as it
    // does for a rise.
    EXPECT_EQ(Stars(At(popup, "Panel/StarGroup")), "11111");
    EXPECT_TRUE(Shown(popup, "Panel/QuenChingSuccessSpineGo"));
    EXPECT_FALSE(Shown(popup, "Panel/StarUpSuccessSpineGo"));
    EXPECT_EQ(Model().GetArtifactQuenChingValue(kSSR), 1);
}

} // namespace
} // namespace ArtifactViewsTest
