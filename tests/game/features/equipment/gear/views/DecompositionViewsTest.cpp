/*
 * Checks the two ways of breaking gear down: the confirmation for one piece and the quick dialog
 * that works by quality. Pieces are put into the bag, a view is opened, and the tests compare the
 * listed gains with the bag count, the owned iron and the rewards shown. Views close over later
 * frames while the model changes at once, so model checks can follow a tap directly but checks for
 * a closed view run some frames first. The quality ticks belong to the system and outlive the
 * dialog.
 */
#include <gtest/gtest.h>

#include "config/constants/Vertical.h"
#include "game/features/equipment/gear/views/DecompositionView.h"
#include "game/features/growth/martial/views/RapidDecompositionView.h"
#include "tests/game/features/equipment/gear/views/GearViewsFixture.h"

namespace GearViews {
namespace {

class DecompositionViewTest : public GearViewsTest {
protected:
    DecompositionView* OpenFor(const EquipPtr& e) {
        return OpenAndWait<DecompositionView>(std::make_shared<DecompositionViewParam>(e));
    }
    static std::vector<Engine::SceneObject*> Gains(DecompositionView* v) {
        // Inactive children are left out, so the size is the number of gains a player would see.
        return ActiveChildren(At(v, "Bg/Center/Gains"));
    }
};

TEST_F(DecompositionViewTest, ThePieceItsGainsAndTheRule) {
    Build();
    EquipPtr e = Bag(kWeapon, TypeQuality::R, 0);
    DecompositionView* v = OpenFor(e);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(TextAt(v, "Bg/Top/Title/Text"), "分解可获得");
    EXPECT_EQ(TextAt(v, "Bg/Buttom/DecompositionBtn/Text"), "分解");
    EXPECT_FALSE(Shown(v, "Bg/Center/Equip/Views/Level")) << "level 0 shows no level";
    EXPECT_FALSE(Shown(v, "Bg/Center/Equip/Views/Star"));
    ASSERT_EQ(Gains(v).size(), 1u) << "the piece's own reward, no level refund at level 0";
    EXPECT_EQ(TextOf(Under(Gains(v)[0], "Num")), "5");
    EXPECT_EQ(TextAt(v, "Bg/Center/Des"), ConfigManager::Tables()->Vertical->Data().EquipDecompositionRule);
    // Close(true) destroys the view instead of keeping it cached, and the two frames let that
    // finish, so the next piece is drawn on a fresh view.
    v->Close(true);
    Engine::TestLoop::Frames(2);

    // Level 60 refunds 5 × 60 × 61 silver beside the iron: the large-number form.
    e = Bag(kWeapon, TypeQuality::UR, 60);
    v = OpenFor(e);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(TextAt(v, "Bg/Center/Equip/Views/Level"), "+60");
    EXPECT_TRUE(Shown(v, "Bg/Center/Equip/Views/Star")) << "exactly UR shows its stars";
    const auto gains = Gains(v);
    ASSERT_EQ(gains.size(), 2u);
    // 5 for the piece itself plus one iron for each of its 60 levels. The level 2 piece in the
    // next test follows the same sum, 5 + 2.
    EXPECT_EQ(TextOf(Under(gains[0], "Num")), "65");
    EXPECT_EQ(TextOf(Under(gains[1], "Num")), StaticHelper::LongFormat(CumSilver(60)));
    // Guards the check above: if the large-number form equalled the plain digits, that check could
    // not tell whether the view formats the amount.
    EXPECT_NE(StaticHelper::LongFormat(CumSilver(60)), std::to_string(CumSilver(60)));
    // The view is still open here, so a list that was appended to would hold four entries.
    EXPECT_EQ(Gains(OpenFor(e)).size(), 2u) << "a second show rebuilds the list";
    v->Close(true);
    Engine::TestLoop::Frames(2);

    v = OpenFor(Bag(kWeapon, TypeQuality::UR2, 1));
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(Shown(v, "Bg/Center/Equip/Views/Star")) << "the red grades above UR show none here";
}

TEST_F(DecompositionViewTest, ConfirmingDecomposesAndClosingKeepsThePiece) {
    Build();
    EquipPtr keep = Bag(kWeapon, TypeQuality::R, 2);
    DecompositionView* v = OpenFor(keep);
    ASSERT_NE(v, nullptr);
    // Leaving by the close button must have no effect on the model: the piece stays counted and no
    // reward is shown.
    ASSERT_TRUE(Tap(v, "Bg/CloseBtn"));
    EXPECT_EQ(Model().PackageUseVolum(), 1);
    EXPECT_TRUE(shownRewards.empty());

    v = OpenFor(keep);
    ASSERT_TRUE(Tap(v, "Bg/Buttom/DecompositionBtn"));
    EXPECT_EQ(Model().PackageUseVolum(), 0);
    EXPECT_EQ(Have(kIron), 5 + 2);
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Manager()->GetSingletonView<DecompositionView>(), nullptr);
}

class QuickDecompositionTest : public GearViewsTest {
protected:
    // Goes through the button on the equipment screen, so the dialog is set up with the arguments
    // that screen passes and lists equipment qualities.
    RapidDecompositionView* OpenFromScreen() {
        auto* screen = OpenAndWait<EquipView>();
        // A gtest ASSERT cannot be used in a function that returns a value, hence the EXPECT
        // followed by an explicit null return, which callers must check.
        EXPECT_NE(screen, nullptr);
        if (!screen || !Tap(screen, "PackageBg/Top/RapidDecompositionBtn")) return nullptr;
        return WaitForView<RapidDecompositionView>();
    }
    static std::vector<Engine::SceneObject*> QualityRows(RapidDecompositionView* v) {
        return ActiveChildren(At(v, "Bg/QualityGroup"));
    }
};

TEST_F(QuickDecompositionTest, TheEquipmentDialogListsSixQualitiesAndClosesAfterADecomposition) {
    Build();
    Bag(kWeapon, TypeQuality::N);
    Bag(kHelmet, TypeQuality::N);
    Bag(kRing, TypeQuality::SR);
    RapidDecompositionView* v = OpenFromScreen();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(TextAt(v, "Bg/Title/Text"), "快速分解");
    auto rows = QualityRows(v);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(TextOf(Under(rows[0], "Text")), "绿色装备");
    EXPECT_EQ(TextOf(Under(rows[4], "Text")), "红色装备");
    EXPECT_EQ(TextOf(Under(rows[5], "Text")), "九星装备") << "UR9 is the sixth row";

    // The first press comes before any tick on purpose, and the bag still holding 3 pieces shows
    // that an empty selection is not read as "all".
    ASSERT_TRUE(Tap(v, "Bg/RapidDecompositionBtn"));
    EXPECT_TRUE(Toasted("请先选择品质")) << "nothing ticked";
    EXPECT_NE(Manager()->GetSingletonView<RapidDecompositionView>(), nullptr) << "stays open";
    EXPECT_EQ(Model().PackageUseVolum(), 3);

    ASSERT_TRUE(TapObject(Under(rows[0], "Frame")));
    EXPECT_TRUE(ShownUnder(rows[0], "Frame/Check"));
    // The tick is written through to the system under the row's index, and that stored state is
    // what the reopened dialog shows below.
    EXPECT_TRUE(System().GetCheckStatusByQuality(0));
    ASSERT_TRUE(Tap(v, "Bg/RapidDecompositionBtn"));
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Model().PackageUseVolum(), 1) << "the two N pieces went";
    EXPECT_EQ(Manager()->GetSingletonView<RapidDecompositionView>(), nullptr);
    // Both pieces are reported in one reward popup, not one for each.
    EXPECT_EQ(shownRewards.size(), 1u);

    v = OpenFromScreen();
    ASSERT_NE(v, nullptr);
    rows = QualityRows(v);
    ASSERT_EQ(rows.size(), 6u) << "every quality once on a new showing";
    EXPECT_TRUE(ShownUnder(rows[0], "Frame/Check")) << "the tick is the model's and stays";
}

} // namespace
} // namespace GearViews
