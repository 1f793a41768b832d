/*
 * Checks the view that rerolls secondaries at a cost in iron and the view that lists inherited
 * pieces. The baptize tests open the view on a bag piece, tap row locks and the baptize button,
 * and compare price, cost, colours and iron left. Locks are kept on the piece's own attributes, so
 * the view and the ring can be checked against each other. The inherit view gets no parameter and
 * draws from the model, which has to be filled before it opens.
 */
#include <gtest/gtest.h>

#include "engine/core/ColorUtility.h"
#include "game/features/equipment/gear/refine/EquipBaptizeView.h"
#include "game/features/equipment/gear/refine/EquipInheritView.h"
#include "tests/game/features/equipment/gear/refine/RefineViewsFixture.h"

namespace RefineViewsTest {
namespace {

// The parsed result is used without a check, so the string must be a well-formed HTML colour such
// as "#21925A".
Engine::Color Hex(const char* hex) {
    return *Engine::ColorUtility::TryParseHtmlString(hex);
}
// A missing object or text gives a default colour, so a wrong path ends in a failed comparison and
// not in a crash.
Engine::Color ColorOf(Engine::SceneObject* o) {
    auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
    return t ? t->GetColor() : Engine::Color();
}

class BaptizeViewTest : public RefineViewsTest {
protected:
    EquipBaptizeView* OpenBaptize(const EquipPtr& piece) {
        return OpenWith<EquipBaptizeView>(std::make_shared<EquipBaptizeViewParam>(piece));
    }
    // An SSR ring of three secondaries.
    EquipPtr Ring() {
        return Bag(
            kRing, TypeQuality::SSR, 12,
            {Sec(AttrType::AttackP, 0.031f), Sec(AttrType::HPP, 0.02f, 2), Sec(AttrType::DefP, 0.045f, 3)});
    }
    Engine::SceneObject* Row(EquipBaptizeView* view, int i) {
        // Rows are named from 1 while tests count from 0: i = 2 finds Row3.
        return Find(view->ViewObject.Get(), "Bg/CanBaptize/SecAttrs/Row" + std::to_string(i + 1));
    }
    Engine::SceneObject* Cost(EquipBaptizeView* view) {
        auto cells = Children(Find(view->ViewObject.Get(), "Bg/CanBaptize/Costs"));
        // Each redraw builds new cost cells and the old ones stay until the end of the frame, so
        // the last cell is the current one.
        return cells.empty() ? nullptr : cells.back();
    }
    std::string Price(EquipBaptizeView* view) { return TextAt(view, "Bg/CanBaptize/Price"); }
    // Taps the row's lock button, which toggles: a second call on the same row unlocks it. The
    // result says whether the tap landed, not whether the row is now locked.
    bool Lock(EquipBaptizeView* view, int i) {
        const bool ok = TapObject(Find(Row(view, i), "SelectBtn"));
        Engine::TestLoop::Frames(1); // the old cost cells go at the end of the frame
        return ok;
    }
};

TEST_F(BaptizeViewTest, EachLockRaisesThePriceAndTheCostsAndTheThirdLockRefusesTheBaptize) {
    Build();
    SetCount(kIron, 100);
    EquipPtr ring = Ring();
    auto* view = OpenBaptize(ring);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "Top/Title"), "装备洗练");
    EXPECT_EQ(TextAt(view, "Bg/QualityBg/Level"), "+12");
    EXPECT_FALSE(ShownAt(view, "Bg/QualityBg/Star")) << "no stars below UR";
    EXPECT_TRUE(ShownAt(view, "Bg/CanBaptize"));
    EXPECT_FALSE(ShownAt(view, "Bg/NotCanBaptize"));
    // Rows beyond the ring's three secondaries must stay hidden.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Shown(Row(view, i)), i < 3) << "row " << i;
    // Values are shown in whole percents: 0.031 reads 3% and 0.045 reads 4%.
    EXPECT_EQ(TextOf(Row(view, 0), "Num"), "3%");
    EXPECT_EQ(TextOf(Row(view, 2), "Num"), "4%");
    EXPECT_EQ(ColorOf(Find(Row(view, 0), "AttrName")), Hex("#21925A"));
    EXPECT_FALSE(Shown(Row(view, 0), "SelectBtn/Lock"));
    EXPECT_TRUE(Shown(Row(view, 0), "SelectBtn/UnLock"));

    struct Step {
        int row;
        const char* price;
        const char* cost;
    };
    // Row -1 stands for the state before the first lock. Locks add up from step to step, and each
    // adds one more base price: with two locks 100% x (1 + 2) = 300% and 2 x (1 + 2) = 6 iron.
    const Step steps[] = {{-1, "100%", "2"}, {0, "200%", "4"}, {1, "300%", "6"}, {2, "400%", "8"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.price);
        if (s.row >= 0) {
            ASSERT_TRUE(Lock(view, s.row));
        }
        EXPECT_EQ(Price(view), std::string("洗练费用：<color=#21925A>") + s.price + "</color>");
        EXPECT_EQ(TextOf(Cost(view), "Num"), s.cost);
        // 100 iron covers even the dearest step of 8, so the cost keeps its normal colour
        // throughout.
        EXPECT_EQ(ColorOf(Find(Cost(view), "Num")), Hex("#313C52"));
    }
    EXPECT_TRUE(ring->SecondaryAttrs->at(0).IsLock);
    EXPECT_TRUE(Shown(Row(view, 0), "SelectBtn/Lock"));
    EXPECT_EQ(ColorOf(Find(Row(view, 0), "Num")), Hex("#AA472F"));

    // Every secondary locked: refused at the button.
    const std::vector<EquipAttr> before = *ring->SecondaryAttrs;
    ASSERT_TRUE(TapAt(view, "Bg/CanBaptize/BaptizeBtn"));
    EXPECT_TRUE(Toasted("副属性已全部锁定"));
    // A refused baptize must not take iron.
    EXPECT_EQ(ItemHelper::GetItem(kIron)->LeftNum, 100);

    // With the third open again the baptize goes through at triple cost; locked rows keep their values.
    ASSERT_TRUE(Lock(view, 2));
    ASSERT_TRUE(TapAt(view, "Bg/CanBaptize/BaptizeBtn"));
    // Two locks are left, so the cost is 6 and 100 - 6 = 94.
    EXPECT_EQ(ItemHelper::GetItem(kIron)->LeftNum, 94);
    EXPECT_FLOAT_EQ(ring->SecondaryAttrs->at(0).BaseValue, before[0].BaseValue);
    EXPECT_FLOAT_EQ(ring->SecondaryAttrs->at(1).BaseValue, before[1].BaseValue);
    // The effect plays on the row that was rerolled and stays off on a locked one.
    EXPECT_TRUE(Shown(Row(view, 2), "BaptizeSpine"));
    EXPECT_EQ(Playing(Row(view, 2), "BaptizeSpine"), "3");
    EXPECT_FALSE(Shown(Row(view, 0), "BaptizeSpine"));
}

TEST_F(BaptizeViewTest, ShortCostsOpenTheGetMoreDialogAndAnIronGainRecoloursTheCostAtOnce) {
    Build();
    // One iron against a cost of 2 with no locks: too little, so the cost is red from the start.
    SetCount(kIron, 1);
    EquipPtr ring = Ring();
    auto* view = OpenBaptize(ring);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ColorOf(Find(Cost(view), "Num")), Hex("#AA472F"));
    ASSERT_TRUE(TapAt(view, "Bg/CanBaptize/BaptizeBtn"));
    EXPECT_TRUE(Toasted("洗练材料不足"));
    // The dialog is asked for with the item that ran short; the recorder notes its id.
    EXPECT_EQ(screens->getMore, std::vector<int32_t>{kIron});
    EXPECT_EQ(ItemHelper::GetItem(kIron)->LeftNum, 1);

    // The stock becomes 1 + 5 = 6. No event is sent by the test, so the view has to notice the
    // change by itself.
    ItemHelper::AddItem(kIron, 5); // while the view is open, from anywhere
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(ColorOf(Find(Cost(view), "Num")), Hex("#313C52"));
}

TEST_F(BaptizeViewTest, APieceWithoutSecondariesShowsOnlyTheNothingToBaptizeBlock) {
    Build();
    auto* view = OpenBaptize(Bag(kWeapon, TypeQuality::UR3, 5));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ShownAt(view, "Bg/NotCanBaptize"));
    EXPECT_EQ(TextAt(view, "Bg/NotCanBaptize/Desc"), "没有可洗练的副属性");
    EXPECT_FALSE(ShownAt(view, "Bg/CanBaptize"));
    EXPECT_TRUE(ShownAt(view, "Bg/QualityBg/Star"));
    EXPECT_EQ(TextAt(view, "Bg/QualityBg/Star/Num"), "3");
    // A UR3 piece lights the stars up to the third; the fourth has no sprite at all.
    EXPECT_EQ(SpriteOf(view->ViewObject.Get(), "Bg/StarGroup/Star3"), "Common_Icon_Star_2_1");
    EXPECT_EQ(SpriteOf(view->ViewObject.Get(), "Bg/StarGroup/Star4"), "");
}

class InheritViewTest : public RefineViewsTest {};

TEST_F(InheritViewTest, LevelZeroShowsOnlyTheLockedTextWithTheRuleSetButHidden) {
    Build();
    auto* view = OpenWith<EquipInheritView>(nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ShownAt(view, "Bg/Center/NotCanInheritDesc"));
    EXPECT_FALSE(ShownAt(view, "Bg/Center/Rule"));
    // Text is readable on a hidden object too, which shows that the rule is filled in even while
    // it is not shown.
    EXPECT_EQ(TextAt(view, "Bg/Center/Rule"), "传承规则");
    EXPECT_EQ(TextAt(view, "Bg/Buttom/InheritLevel"), "0");
    EXPECT_EQ(TextAt(view, "Bg/Top/Title"), "装备传承");
    EXPECT_TRUE(Children(Find(view->ViewObject.Get(), "Bg/Center/Equips")).empty());
}

TEST_F(InheritViewTest, AnInheritLevelListsItsPiecesWithLevelsAndRedStars) {
    Build();
    // Piece makes them without adding them to the bag, so the view can have them only from the
    // model's inherit list.
    Model().SetInheritEquips({Piece(kWeapon, TypeQuality::UR2, 30), Piece(kRing, TypeQuality::SR, 0)});
    // The level is set by hand, and the view must show this number as it stands.
    Model().InheritLevel = 15;
    auto* view = OpenWith<EquipInheritView>(nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(ShownAt(view, "Bg/Center/NotCanInheritDesc"));
    EXPECT_TRUE(ShownAt(view, "Bg/Center/Rule"));
    EXPECT_EQ(TextAt(view, "Bg/Buttom/InheritLevel"), "15");
    auto cells = Children(Find(view->ViewObject.Get(), "Bg/Center/Equips"));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(Shown(cells[0]));
    EXPECT_EQ(TextOf(cells[0], "Views/Level"), "+30");
    EXPECT_TRUE(Shown(cells[0], "Views/Star"));
    EXPECT_EQ(TextOf(cells[0], "Views/Star/Num"), "2");
    EXPECT_EQ(SpriteOf(cells[0], "Views"), "cube_UR2");
    EXPECT_FALSE(Shown(cells[1], "Views/Level")) << "level 0 shows none";
    // Stars belong to the UR qualities; an SR piece shows none.
    EXPECT_FALSE(Shown(cells[1], "Views/Star"));
}

} // namespace
} // namespace RefineViewsTest
