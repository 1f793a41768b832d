/*
 * Drives the resonance screen through its view tree and reads back texts, colours and visibility
 * by node path. Each test builds the fixture first, puts the model into a state, either by setting
 * the level or by wearing pieces, and then opens the view. The conditions are computed from the
 * worn pieces, and a tap on the upgrade button either leaves the model alone or raises the level,
 * opens the success popup and redraws the screen below it. Expected numbers depend on the
 * configured resonance levels, so a change of that data shows up here.
 */
#include <gtest/gtest.h>

#include "engine/core/ColorUtility.h"
#include "game/features/equipment/gear/refine/EquipResonanceViews.h"
#include "tests/game/features/equipment/gear/refine/RefineViewsFixture.h"

namespace RefineViewsTest {
namespace {

class ResonanceViewTest : public RefineViewsTest {
protected:
    EquipResonanceView* OpenResonance() { return OpenWith<EquipResonanceView>(nullptr); }
    // Worn UR3 pieces (3 stars each), each with one AttackP secondary.
    void WearSame(int pieces) {
        // Slots count from 1. With one AttackP on each piece, the argument is also the number of
        // equal secondaries: WearSame(3) gives 3/5 on the first condition and 3 × 3 = 9 stars, so
        // 9/6, on the second.
        for (int slot = 1; slot <= pieces; ++slot)
            Worn(slot, TypeQuality::UR3, 10, {Sec(AttrType::AttackP, 0.02f)});
    }
    static Engine::Color ColorAt(Lumo::UI::UIView* view, const char* path) {
        // A wrong path or a node without Text yields a default Color, so the caller's comparison
        // fails instead of dereferencing null.
        Engine::SceneObject* o = Find(view->ViewObject.Get(), path);
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->GetColor() : Engine::Color();
    }
    static constexpr const char* kCondition1 = "Center/Object3/Conditions/Condition1";
    static constexpr const char* kCondition2 = "Center/Object3/Conditions/Condition2";
};

TEST_F(ResonanceViewTest, AtTheTopLevelBothColumnsShowTheLastLevelAndTheButtonSaysSo) {
    Build(6);
    // The level is set directly and nothing is worn, so this state depends on level 2 being the
    // last configured one and not on the conditions.
    Model().SetResonanceLevel(2);
    auto* view = OpenResonance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "Center/Object1/CurrLevel"), "2");
    EXPECT_EQ(TextAt(view, "Center/Object2/NextLevel"), "2");
    EXPECT_EQ(TextAt(view, "Center/Object1/CurrAdd"), "1.所有装备主属性+20%");
    EXPECT_EQ(TextAt(view, "Center/Object2/NextAdd"), TextAt(view, "Center/Object1/CurrAdd"));
    EXPECT_FALSE(ShownAt(view, "Center/Object3/Conditions"));
    EXPECT_TRUE(ShownAt(view, "Center/Object3/ManJi"));
    EXPECT_EQ(TextAt(view, "Center/Object3/ManJi/Text"), "共鸣已满级");
    EXPECT_EQ(TextAt(view, "UpgradeBtn/Desc"), "<color=#4B483F>已满级</color>");
    // The texts are read as soon as the view is open; the sprite name gets two more frames before
    // it is compared.
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(SpriteOf(view->ViewObject.Get(), "UpgradeBtn"), "Common_Btn_1_2_n");
    EXPECT_EQ(TextAt(view, "Top/Title"), "装备共鸣");
    EXPECT_EQ(TextAt(view, "Center/Object3/Bg/TopTitle/Text"), "升级条件");
}

TEST_F(ResonanceViewTest, AnUnmetConditionIsRedWithoutItsTickAndARaiseChangesNothing) {
    Build(6);
    WearSame(3); // 3 of 5 same secondaries; 9 of 6 stars
    auto* view = OpenResonance();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ShownAt(view, "Center/Object3/Conditions"));
    EXPECT_FALSE(ShownAt(view, "Center/Object3/ManJi"));
    EXPECT_EQ(TextAt(view, "Center/Object2/NextLevel"), "1");
    EXPECT_EQ(TextAt(view, "Center/Object2/NextAdd"), "1.所有装备主属性+10%");
    EXPECT_EQ(TextAt(view, kCondition1), "5条相同副属性 (3/5)");
    EXPECT_EQ(ColorAt(view, kCondition1), *Engine::ColorUtility::TryParseHtmlString("#FE4344"));
    EXPECT_FALSE(ShownAt(view, "Center/Object3/Conditions/Select1"));
    EXPECT_EQ(TextAt(view, kCondition2), "穿戴装备总星数达到6 (9/6)");
    EXPECT_EQ(ColorAt(view, kCondition2), *Engine::ColorUtility::TryParseHtmlString("#22925B"));
    EXPECT_TRUE(ShownAt(view, "Center/Object3/Conditions/Select2"));
    EXPECT_EQ(TextAt(view, "UpgradeBtn/Desc"), "<color=#4B483F>升级</color>");

    // A true result from TapAt covers the clickable part; the refusal itself is proved by the
    // level staying 0 and by the absent popup.
    ASSERT_TRUE(TapAt(view, "UpgradeBtn")) << "the button stays clickable";
    EXPECT_EQ(Model().ResonanceLevel, 0);
    EXPECT_EQ(Manager()->GetSingletonView<ResonanceUpgradeSuccessView>(), nullptr);
}

TEST_F(ResonanceViewTest, ARaiseOpensTheSuccessPopupWithBothLevelsAndRedrawsTheView) {
    Build(6);
    // Five pieces meet both conditions: 5 of 5 equal secondaries and 15 stars where 6 are needed.
    // The label colour differs from the unmet case accordingly.
    WearSame(5);
    auto* view = OpenResonance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "UpgradeBtn/Desc"), "<color=#543D1A>升级</color>");
    ASSERT_TRUE(TapAt(view, "UpgradeBtn"));
    EXPECT_EQ(Model().ResonanceLevel, 1);
    auto* popup = Manager()->GetSingletonView<ResonanceUpgradeSuccessView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextAt(popup, "Bg/UpgradePre/PreLevel"), "0");
    EXPECT_EQ(TextAt(popup, "Bg/UpgradeAfter/AfterLevel"), "1");
    // The character after "1." is a no-break space, so an ordinary space typed here would not
    // compare equal.
    EXPECT_EQ(TextAt(popup, "Bg/UpgradePreValue"),
              "1.\u00A0所有装备的最终主属性属性提升<color=#51FA89>+0%</color>");
    EXPECT_EQ(TextAt(popup, "Bg/UpgradeAfter/UpgradeAfterValue"), "+10%");
    EXPECT_EQ(Playing(popup->ViewObject.Get(), "Title"), "Jinji");
    // The same view pointer is read again without reopening, which shows that the raise redrew the
    // open screen.
    EXPECT_EQ(TextAt(view, "Center/Object1/CurrLevel"), "1");
    EXPECT_EQ(TextAt(view, "Center/Object2/NextLevel"), "2");
    ASSERT_TRUE(TapAt(popup, "ConfirmBtn"));
    EXPECT_EQ(Manager()->GetSingletonView<ResonanceUpgradeSuccessView>(), nullptr);
}

} // namespace
} // namespace RefineViewsTest
