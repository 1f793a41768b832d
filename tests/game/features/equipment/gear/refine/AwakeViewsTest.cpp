/*
 * Follows a piece through its awakening: the awake view, the picker of materials and the result
 * view. Pieces go into the bag first, then a view is opened and driven by taps or by the system's
 * pick calls. The picks live in the model's CurAwakeEwuipMaterials, each with a confirmed flag,
 * and both the picker's marks and the awake view's material slot follow them. Confirming fills
 * that slot, and the awake button opens up once the stone is there too.
 */
#include <gtest/gtest.h>

#include "game/features/equipment/gear/refine/EquipAwakeViews.h"
#include "tests/game/features/equipment/gear/refine/RefineViewsFixture.h"

namespace RefineViewsTest {
namespace {

class AwakeViewsTest : public RefineViewsTest {
protected:
    // A UR9 weapon of four secondaries, never awakened: it needs two materials and one stone.
    EquipPtr Target() {
        return Bag(kWeapon, TypeQuality::UR9, 40,
                   {Sec(AttrType::AttackP, 0.02f), Sec(AttrType::HPP, 0.02f), Sec(AttrType::DefP, 0.02f),
                    Sec(AttrType::CGSYP, 0.02f)});
    }
    // A piece allowed as its material: UR9, same slot, four secondaries of one kind.
    EquipPtr Material() {
        // Four entries of the same attribute type are what makes the piece a candidate; the
        // target's four differ, so it could not serve as one.
        return Bag(kWeapon, TypeQuality::UR9, 0,
                   {Sec(AttrType::AttackP, 0.01f), Sec(AttrType::AttackP, 0.01f),
                    Sec(AttrType::AttackP, 0.01f), Sec(AttrType::AttackP, 0.01f)});
    }
    EquipAwakeView* OpenAwake(const EquipPtr& piece) {
        return OpenWith<EquipAwakeView>(std::make_shared<EquipAwakeViewParam>(piece));
    }
    // The picker as the slot opens it, once it is shown.
    EquipAwakeSelectView* OpenSelect(const EquipPtr& piece) {
        System().OnClickSelfSelectBtn(piece);
        return WhenShown<EquipAwakeSelectView>();
    }
    // Polls for a view that opens over several frames. It gives up after 30 frames and returns
    // null, so callers assert on the result before they read from it.
    template <class V> V* WhenShown() {
        for (int frame = 0; frame < 30; ++frame) {
            V* view = Manager()->GetSingletonView<V>();
            // The view can be registered before its initialisation is done, and its texts and
            // cells are not ready to read until then.
            if (view && view->IsInitialized) {
                Engine::TestLoop::Frames(2); // shown after its initialisation
                return view;
            }
            Engine::TestLoop::Frames(1);
        }
        return nullptr;
    }
    std::vector<Engine::SceneObject*> Cells(EquipAwakeSelectView* view) {
        std::vector<Engine::SceneObject*> out;
        // Inactive children are left out, so the count is of the cells a player can see.
        for (Engine::SceneObject* c : Children(Find(view->ViewObject.Get(), "Grid/Viewport/Content")))
            if (c->ActiveSelf()) out.push_back(c);
        return out;
    }
    std::vector<int32_t> Picks() {
        std::vector<int32_t> ids;
        // The confirmed flag is dropped, so picks not yet confirmed are listed too. The order is
        // the model's, oldest first, which the replacement test relies on.
        for (const auto& [piece, confirmed] : Model().CurAwakeEwuipMaterials)
            ids.push_back(piece->OnlyId);
        return ids;
    }
};

TEST_F(AwakeViewsTest, ANeverAwakenedPieceShowsNoAttributeNowAndTheFirstLevelNext) {
    Build(6);
    auto* view = OpenAwake(Target());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "RedStarNumText"), "×1");
    // With no awakening yet the left side swaps its attribute block for a plain notice, while the
    // right side already shows the first level's attribute.
    EXPECT_FALSE(ShownAt(view, "AttrItemGoFront/DesAttrGo"));
    EXPECT_TRUE(ShownAt(view, "AttrItemGoFront/NoneAttrText"));
    EXPECT_EQ(TextAt(view, "AttrItemGoFront/NoneAttrText"), "无词条");
    EXPECT_TRUE(ShownAt(view, "AttrItemGoAfter/DesAttrGo"));
    EXPECT_EQ(TextAt(view, "AttrItemGoAfter/DesAttrGo/AttrName"), "SecondaryAllAttrP");
    EXPECT_EQ(TextAt(view, "EquipItemFront/Level"), "+40");
    EXPECT_EQ(TextAt(view, "EquipItemFront/StarNumText"), "9");
}

TEST_F(AwakeViewsTest, TooFewMaterialsOrTooLittleStoneKeepTheButtonDisabledAndSayWhichInRed) {
    Build(6);
    EquipPtr target = Target();
    // Both materials lie in the bag from the start, so the red count below comes from nothing
    // being picked, not from a lack of pieces.
    EquipPtr a = Material(), b = Material();
    auto* view = OpenAwake(target);
    ASSERT_NE(view, nullptr);
    auto* button = Find(view->ViewObject.Get(), "AwakeBtn")->GetComponent<Engine::Button>();
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(TextAt(view, "AwakeBtn/Text"), "<color=#45423A>觉醒</color>");
    // The number is the need, not what is held: it stays 2 before and after picking, and only the
    // colour tells whether it is met.
    EXPECT_EQ(TextAt(view, "EquipItemSelectNumText"), "<color=#A6472E>2</color>");
    EXPECT_EQ(TextAt(view, "ResBtn/ResNumText"), "<color=#A6472E>1</color>");
    auto* slotIcon = Find(view->ViewObject.Get(), "EquipItemSelectGo/Icon")->GetComponent<Engine::Image>();
    // An empty slot draws its icon as a black shadow at 45% opacity; a filled one is checked for
    // full opacity further down.
    EXPECT_FLOAT_EQ(slotIcon->GetColor().a, 0.45f);
    EXPECT_FLOAT_EQ(slotIcon->GetColor().r, 0.0f);
    EXPECT_TRUE(ShownAt(view, "SelectIconGo"));
    EXPECT_FALSE(ShownAt(view, "EquipItemSelectGo/Level"));

    // The empty slot opens the picker; two picks confirmed fill it.
    ASSERT_TRUE(TapAt(view, "EquipItemSelectGo"));
    auto* picker = WhenShown<EquipAwakeSelectView>();
    ASSERT_NE(picker, nullptr);
    // Picks go straight to the system, as the tips popup is only recorded in these tests and has
    // no button to tap.
    System().OnClickSelectBtn(a);
    System().OnClickSelectBtn(b);
    ASSERT_TRUE(TapAt(picker, "ConFirmBtn"));
    EXPECT_EQ(TextAt(view, "EquipItemSelectNumText"), "<color=#31415A>2</color>");
    EXPECT_FALSE(ShownAt(view, "SelectIconGo"));
    EXPECT_TRUE(ShownAt(view, "SelectSpine"));
    EXPECT_FLOAT_EQ(slotIcon->GetColor().a, 1.0f);
    // Materials and stone are both needed; with the materials picked the stone alone holds the
    // button back.
    EXPECT_FALSE(button->Interactable()) << "no stone yet";
    EXPECT_EQ(TextAt(view, "ResBtn/ResNumText"), "<color=#A6472E>1</color>");

    // With the stone the awakening goes through, closes the view and shows the result.
    SetCount(kAwakeStone, 1);
    // The count was set behind the view's back, so the event asks the open view to read it again.
    architecture->SendEvent(RefreshEquipAwakeUIEvent{});
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(TextAt(view, "AwakeBtn/Text"), "<color=#61481E>觉醒</color>");
    ASSERT_TRUE(TapAt(view, "AwakeBtn"));
    auto* result = WhenShown<EquipAwakeSuccessView>();
    EXPECT_EQ(target->AwakenLevel, 1);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Manager()->GetSingletonView<EquipAwakeView>(), nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(TextAt(result, "StartNumText"), "1");
    auto stars = Children(Find(result->ViewObject.Get(), "StarContent"));
    ASSERT_EQ(stars.size(), 9u);
    // At awaken level 1 the first of the nine stars has a different sprite from the rest.
    EXPECT_EQ(SpriteOf(stars[0]), "Common_Icon_Star_1_2");
    EXPECT_EQ(SpriteOf(stars[1]), "Common_Icon_Star_1_1");
    EXPECT_TRUE(ShownAt(result, "AttrItemGo/DesAttrGo"));
    ASSERT_TRUE(TapAt(result, "ButtonConfirm"));
    EXPECT_EQ(Manager()->GetSingletonView<EquipAwakeSuccessView>(), nullptr);
}

TEST_F(AwakeViewsTest, ThePickerWithoutCandidatesShowsOnlyItsNotice) {
    Build(6);
    Bag(kWeapon, TypeQuality::UR8, 0, {Sec(AttrType::AttackP, 0.01f)}); // too few stars
    // The bag now holds the UR8 piece and the target itself, and neither may be offered.
    auto* picker = OpenSelect(Target());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(ShownAt(picker, "NoneConditionEquipText"));
    EXPECT_FALSE(ShownAt(picker, "Grid"));
    EXPECT_EQ(TextAt(picker, "Des"), "请选择2件<color=#A6472E>9星且4条副属性相同的装备</"
                                     "color>作为觉醒材料\n已穿戴与已锁定的装备不会出现在下方列表中");
}

TEST_F(AwakeViewsTest, APickOverTheNeedReplacesTheOldestAndTheMarksFollow) {
    Build(6);
    EquipPtr target = Target();
    EquipPtr m1 = Material(), m2 = Material(), m3 = Material();
    auto* picker = OpenSelect(target);
    ASSERT_NE(picker, nullptr);
    // Three cells for three materials: the target shares their bag, slot and quality but is not
    // listed.
    ASSERT_EQ(Cells(picker).size(), 3u);
    EXPECT_FALSE(ShownAt(picker, "NoneConditionEquipText"));
    // A cell opens the tips popup in its selecting form.
    ASSERT_TRUE(TapObject(Find(Cells(picker)[0], "Views")));
    // The popup is not really opened; the recorder keeps its parameters, and the piece to pick is
    // taken from there.
    ASSERT_EQ(screens->tips.size(), 1u);
    EXPECT_EQ(screens->tips[0].EquipTipType, EquipTipType::ShowSelect);
    EXPECT_TRUE(Shown(Cells(picker)[0], "Views/FrameSpine"));
    EXPECT_EQ(Playing(Cells(picker)[0], "Views/FrameSpine"), "3") << "UR9 loops frame 3";

    // Counts the cells that show the select mark; the collected indices serve only for their
    // number.
    auto marked = [&] {
        std::vector<int32_t> ids;
        for (Engine::SceneObject* cell : Cells(picker))
            if (Shown(cell, "Views/SelectIcon")) ids.push_back(cell->GetTransform()->GetSiblingIndex());
        return ids.size();
    };
    // The first cell's piece must be neither m2 nor m3 here, because a repeated piece is refused
    // and the counts below would not come out.
    System().OnClickSelectBtn(screens->tips[0].Equip);
    System().OnClickSelectBtn(m2);
    System().OnClickSelectBtn(m2); // the same piece twice is refused
    EXPECT_EQ(Picks().size(), 2u);
    EXPECT_EQ(marked(), 2u);
    const int32_t oldest = Picks()[0];
    // The need is 2, so with picks [first, m2] the third pick drops the first and leaves [m2, m3].
    System().OnClickSelectBtn(m3);
    ASSERT_EQ(Picks().size(), 2u);
    EXPECT_NE(Picks()[0], oldest) << "the earliest pick made room";
    EXPECT_EQ(Picks()[1], m3->OnlyId);
    EXPECT_EQ(marked(), 2u);
}

TEST_F(AwakeViewsTest, CancellingThePickerKeepsTheMaterialsConfirmedEarlier) {
    Build(6);
    EquipPtr target = Target();
    EquipPtr m1 = Material(), m2 = Material();
    auto* picker = OpenSelect(target);
    ASSERT_NE(picker, nullptr);
    System().OnClickSelectBtn(m1);
    // One pick out of the two needed can already be confirmed.
    ASSERT_TRUE(TapAt(picker, "ConFirmBtn"));
    picker = OpenSelect(target);
    ASSERT_NE(picker, nullptr);
    System().OnClickSelectBtn(m2);
    // The picker reopens with m1 still picked, so m2 makes two.
    ASSERT_EQ(Picks().size(), 2u);
    ASSERT_TRUE(TapAt(picker, "CanCelBtn"));
    // Only m2 goes, since it was picked after the last confirmation.
    EXPECT_EQ(Picks(), std::vector<int32_t>{m1->OnlyId});
    EXPECT_EQ(Manager()->GetSingletonView<EquipAwakeSelectView>(), nullptr);
}

} // namespace
} // namespace RefineViewsTest
