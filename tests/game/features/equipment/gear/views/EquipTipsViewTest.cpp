/*
 * Exercises the popup that shows one piece of gear, from its texts and attribute rows to its
 * buttons. The parameter given at opening carries the piece and a tip type; the type decides which
 * blocks appear, while quality, level and unlocks decide between intensifying, promoting and the
 * cap notice. Taps change the piece or the bag, and a refresh event makes the open popup draw
 * itself again, which takes some frames. Tests therefore run frames before reading redrawn nodes,
 * and close the popup before opening it for another piece.
 */
#include <gtest/gtest.h>

#include "game/features/equipment/gear/EquipEvents.h"
#include "game/features/equipment/gear/views/DecompositionView.h"
#include "game/features/equipment/gear/views/EquipTipsView.h"
#include "tests/game/features/equipment/gear/views/GearViewsFixture.h"
#include "tests/support/LogCapture.h"

namespace GearViews {
namespace {

class EquipTipsViewTest : public GearViewsTest {
protected:
    // The default type is the one the equipment screen passes for a bag cell or a slot, with the
    // bottom buttons shown.
    EquipTipsView* OpenTips(const EquipPtr& e, EquipTipType type = EquipTipType::ShowBottomInfo) {
        return OpenAndWait<EquipTipsView>(std::make_shared<EquipTipsViewParam>(e, type));
    }
    static std::vector<Engine::SceneObject*> Rows(EquipTipsView* v) {
        return ActiveChildren(At(v, "Bg/Top/Attrs/SecondaryAttrs/Group"));
    }
    // Ends with a slash so that a button's name can be appended directly to form its path.
    static constexpr const char* kGroup = "Bg/Buttom/ButtonGroup/";
};

TEST_F(EquipTipsViewTest, TipTypeAndLevelCapDecideTheControls) {
    Build(5); // promotion open
    // One row pairs a tip type and a piece with the expected state of each control. The flags are
    // filled by position, so their order here must match the rows below.
    struct Case {
        const char* name;
        EquipTipType type;
        TypeQuality q;
        int level;
        bool bottom, lockBtn, select, intensify, promote, capped, lockMarks;
    };
    // The caps in play are 50 for SSR and 60 for UR. At its cap SSR swaps the intensify buttons
    // for promotion, while UR has no promotion to offer and shows the limit notice instead.
    const Case cases[] = {
        {"screen, SSR below its cap", EquipTipType::ShowBottomInfo, TypeQuality::SSR, 10, true, true, false,
         true, false, false, true},
        {"screen, SSR at its cap", EquipTipType::ShowBottomInfo, TypeQuality::SSR, 50, true, true, false,
         false, true, false, true},
        {"screen, UR at its cap", EquipTipType::ShowBottomInfo, TypeQuality::UR, 60, true, true, false, false,
         false, true, true},
        {"owned elsewhere", EquipTipType::CommonGet, TypeQuality::R, 1, false, false, false, true, false,
         false, true},
        {"awakening pick", EquipTipType::ShowSelect, TypeQuality::UR9, 1, false, false, true, true, false,
         false, true},
        {"preview", EquipTipType::CommonNotGet, TypeQuality::SR, 0, false, false, false, true, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case, the preview included, uses a real piece from the bag, so the missing lock
        // marks and buttons follow from the tip type and not from how the piece was made.
        EquipTipsView* v = OpenTips(Bag(kWeapon, c.q, c.level, {Sec(AttrType::HPP, 0.02f)}), c.type);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(Shown(v, "Bg/Buttom"), c.bottom);
        EXPECT_EQ(Shown(v, "Bg/Top/LockBtn"), c.lockBtn);
        EXPECT_EQ(Shown(v, "Bg/SelectBtn"), c.select);
        // ActiveSelf reads the node's own switch and ignores its parents. "Owned elsewhere" relies
        // on that: the whole bottom block is hidden, yet its intensify buttons are still switched
        // on.
        EXPECT_EQ(At(v, std::string(kGroup) + "IntensifyBtn")->ActiveSelf(), c.intensify);
        EXPECT_EQ(At(v, std::string(kGroup) + "OneKeyIntensifyBtn")->ActiveSelf(), c.intensify);
        EXPECT_EQ(At(v, std::string(kGroup) + "PromotionBtn")->ActiveSelf(), c.promote);
        EXPECT_EQ(At(v, std::string(kGroup) + "AlreadyUplimit")->ActiveSelf(), c.capped);
        // The cost list gives way only to the limit notice; a piece waiting for promotion keeps
        // it, with the promotion's costs.
        EXPECT_EQ(At(v, std::string(kGroup) + "ResGroup")->ActiveSelf(), !c.capped);
        EXPECT_FALSE(At(v, std::string(kGroup) + "AwakeBtn")->ActiveSelf()) << "never an entry to awakening";
        // Either icon counts, because the bag pieces here may be drawn with the open or the closed
        // lock; a preview must show neither.
        EXPECT_EQ(Shown(v, "Bg/Top/Top/Equip/Views/Lock") || Shown(v, "Bg/Top/Top/Equip/Views/UnLock"),
                  c.lockMarks);
        if (c.promote) {
            EXPECT_TRUE(Shown(v, std::string(kGroup) + "PromotionBtn/UnLockStatus"));
            EXPECT_EQ(TextAt(v, std::string(kGroup) + "ResItem").size() > 0, true);
        }
        // Destroys the popup so that no node state from this case is carried into the next.
        v->Close(true);
        Engine::TestLoop::Frames(2);
    }
}

TEST_F(EquipTipsViewTest, ThePiecesTextsStarsAndCosts) {
    Build();
    EquipPtr e =
        Bag(kWeapon, TypeQuality::UR2, 12, {Sec(AttrType::AttackP, 0.03f, 2), Sec(AttrType::HPP, 0.01f)});
    // Set before opening, because the popup reads it while drawing. The badge takes the inherited
    // 20 over the piece's own 12, whereas the intensify line keeps counting the own level, 12 of
    // 60.
    e->InheritAddLevel = 20;
    EquipTipsView* v = OpenTips(e);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(TextAt(v, "Bg/Top/Top/Equip/Views/Level"), "+20");
    EXPECT_EQ(Hex(At(v, "Bg/Top/Top/Equip/Views/Level")), "#FED452") << "an inherited level";
    EXPECT_EQ(TextAt(v, "Bg/Top/Top/Intensify/Level"), "12/60") << "its own level over the cap";
    EXPECT_EQ(TextAt(v, "Bg/Top/Top/Intensify/Text"), "强化");
    EXPECT_EQ(TextAt(v, "Bg/Top/Attrs/SecondaryAttrs/Title/Text (Legacy)"), "(副属性条数：4)");
    // Nine star nodes are active although the piece is only UR2, so their number says nothing
    // about its star grade.
    ASSERT_EQ(ActiveChildren(At(v, "Bg/Top/Top/StarGroup")).size(), 9u);
    EXPECT_TRUE(Shown(v, "Bg/Top/Top/QualitySpine"));
    const auto rows = Rows(v);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextOf(Under(rows[0], "AttrDes/Value")), "+3%");
    EXPECT_EQ(TextOf(Under(rows[0], "AttrDes/Name")), "AttackP");
    EXPECT_EQ(TextAt(v, "Bg/Buttom/DressBtn/Text"), "装备");
    const auto costs = ActiveChildren(At(v, std::string(kGroup) + "ResGroup"));
    ASSERT_EQ(costs.size(), 2u) << "the next level's silver and iron";
    // Silver for one level is 10 times the level being reached. From 12 to 13 that is 130, which
    // is also the difference of the running totals, 5 × 13 × 14 − 5 × 12 × 13 = 910 − 780.
    EXPECT_EQ(TextOf(Under(costs[0], "Num")), "130");
    EXPECT_EQ(Hex(Under(costs[0], "Num")), "#FD4242") << "not owned";

    // A redraw rebuilds the rows rather than adding to them.
    architecture->SendEvent(RefreshEquipTipsEvent{e});
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Rows(v).size(), 2u);
    EXPECT_EQ(ActiveChildren(At(v, "Bg/Top/Top/StarGroup")).size(), 9u);
}

TEST_F(EquipTipsViewTest, APreviewHintsAtTheRangeOfSecondaries) {
    struct Case {
        const char* rates;
        const char* hint;
        size_t rows;
    };
    // The hint spans the lowest and highest counts whose rate is not zero, and the popup draws as
    // many rows as the highest. Rates on 2, 3 and 4 give "2-4" with four rows; a rate on 3 alone
    // gives a single number and three rows.
    const Case cases[] = {
        {R"("Rate0": 0, "Rate1": 0, "Rate2": 1, "Rate3": 1, "Rate4": 1)", "(副属性条数：2-4)", 4},
        {R"("Rate0": 0, "Rate1": 0, "Rate2": 0, "Rate3": 1, "Rate4": 0)", "(副属性条数：3)", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        std::string rates = "[";
        // Builds a JSON array with one entry for each quality from 0 to 12, all with the same
        // rates. The comma goes before every entry but the first.
        for (int q = 0; q <= 12; ++q)
            rates += std::string(q ? "," : "") + R"({"Quality": ")" + QualityName(q) + "\", " + c.rates + "}";
        // The order matters: the new source goes in first, Reset drops the tables already loaded,
        // and Build then works with the replaced rates. Without the Reset the second case could
        // still see the first case's rates.
        pack.sources["equipments_equipattrrate"] = rates + "]";
        ConfigManager::Reset();
        Build();
        EquipTipsView* v =
            OpenTips(System().MakePreviewEquip(ItemId(kWeapon, TypeQuality::SR)), EquipTipType::CommonNotGet);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(TextAt(v, "Bg/Top/Attrs/SecondaryAttrs/NotGetAttrDes"), c.hint);
        const auto rows = Rows(v);
        ASSERT_EQ(rows.size(), c.rows);
        // A preview has no rolled attributes, so each row hides its name and value and shows the
        // "not obtained" text in their place.
        for (Engine::SceneObject* r : rows) {
            EXPECT_FALSE(ShownUnder(r, "AttrDes"));
            EXPECT_EQ(TextOf(Under(r, "NoneAttr")), "未获得");
        }
        v->Close(true);
        Engine::TestLoop::Frames(2);
    }
}

TEST_F(EquipTipsViewTest, AnEmptyListHidesTheSecondaryBlockAndAnAwakenedUR9ListsItsAwakeningApart) {
    Build();
    EquipTipsView* v = OpenTips(Bag(kWeapon, TypeQuality::SR, 1, {}));
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(Shown(v, "Bg/Top/Attrs/SecondaryAttrs"));
    EXPECT_FALSE(Shown(v, "Bg/Top/Attrs/AwakeAttr"));
    v->Close(true);
    Engine::TestLoop::Frames(2);

    EquipPtr e = Bag(kWeapon, TypeQuality::UR9, 1,
                     {Sec(AttrType::AttackP, 0.02f), Sec(AttrType::SecondaryAllAttrP, 0.3f)});
    // The awakening block needs the awakened level as well as the attribute, and the level is set
    // before the popup draws.
    e->AwakenLevel = 1;
    v = OpenTips(e);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(Rows(v).size(), 1u) << "the awakening attribute is no secondary row";
    EXPECT_EQ(TextOf(Under(Rows(v)[0], "AttrDes/Name")), "AttackP");
    EXPECT_TRUE(Shown(v, "Bg/Top/Attrs/AwakeAttr"));
    EXPECT_EQ(TextAt(v, "Bg/Top/Attrs/AwakeAttr/Name"), "SecondaryAllAttrP");
    EXPECT_EQ(TextAt(v, "Bg/Top/Attrs/AwakeAttr/Value"),
              "+" + std::to_string(static_cast<int64_t>(System().GetAwakeAttrValue(*e, 1) * 100)) + "%");
}

TEST_F(EquipTipsViewTest, DressWearsThePieceAsksTheRankAgainAndCloses) {
    Build();
    EquipPtr e = Bag(kHelmet, TypeQuality::R, 1);
    EquipTipsView* v = OpenTips(e);
    ASSERT_NE(v, nullptr);
    // The counter is shared by the whole fixture, so only its growth is compared. The check asks
    // for at least one more, leaving room for wearing a piece to trigger further queries.
    const int before = *canUpGrade;
    ASSERT_TRUE(Tap(v, "Bg/Buttom/DressBtn"));
    EXPECT_EQ(Model().GetEquipFromSlot(kHelmet), e);
    EXPECT_GE(*canUpGrade, before + 1);
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(Manager()->GetSingletonView<EquipTipsView>(), nullptr);
}

TEST_F(EquipTipsViewTest, IntensifyAndPromoteShortagesToastAndChangeNothing) {
    Build(5);
    EquipPtr e = Bag(kWeapon, TypeQuality::SR, 3);
    EquipTipsView* v = OpenTips(e);
    ASSERT_NE(v, nullptr);
    // Nothing is owned yet. Both buttons still accept the tap, and each answers with its own
    // toast, which is why the same text is expected twice.
    ASSERT_TRUE(Tap(v, std::string(kGroup) + "IntensifyBtn"));
    ASSERT_TRUE(Tap(v, std::string(kGroup) + "OneKeyIntensifyBtn"));
    EXPECT_EQ(e->Level, 3);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"材料不足", "材料不足"}));

    SetHave(kSilver, 10'000);
    SetHave(kIron, 100);
    ASSERT_TRUE(Tap(v, std::string(kGroup) + "IntensifyBtn"));
    EXPECT_EQ(e->Level, 4);
    EXPECT_TRUE(Shown(v, "Bg/Top/IntensifySpine"));
    ASSERT_TRUE(Tap(v, std::string(kGroup) + "OneKeyIntensifyBtn"));
    // How far one tap goes is left open; the redrawn text is compared with whatever level was
    // reached, over the SR cap of 30.
    EXPECT_GT(e->Level, 4);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(TextAt(v, "Bg/Top/Top/Intensify/Level"), std::to_string(e->Level) + "/30") << "redrawn";
    v->Close(true);
    Engine::TestLoop::Frames(2);

    // Level 50 is the SSR cap, without which the promote button would not be offered. The silver
    // and iron granted above do not cover a promotion, so the quality must stay as it is.
    EquipPtr ssr = Bag(kRing, TypeQuality::SSR, 50);
    v = OpenTips(ssr);
    ASSERT_TRUE(Tap(v, std::string(kGroup) + "PromotionBtn"));
    EXPECT_EQ(ssr->Quality, Int(TypeQuality::SSR));
    EXPECT_TRUE(Toasted("晋升材料不足"));
}

TEST_F(EquipTipsViewTest, PromoteBeforeItsChapterToasts) {
    // With this argument promotion is still locked, yet a capped SSR shows its button in the
    // locked form. The button accepts the tap and explains itself with a toast.
    Build(0);
    EquipTipsView* v = OpenTips(Bag(kRing, TypeQuality::SSR, 50));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(Shown(v, std::string(kGroup) + "PromotionBtn/LockStatus"));
    EXPECT_EQ(TextAt(v, std::string(kGroup) + "PromotionBtn/LockStatus/Desc"), "（通关第1章解锁）");
    ASSERT_TRUE(Tap(v, std::string(kGroup) + "PromotionBtn"));
    EXPECT_TRUE(Toasted("晋升尚未解锁"));
}

TEST_F(EquipTipsViewTest, ALockedPieceIsNotDecomposedAndAnUnlockedOneGoesToTheConfirmation) {
    Build();
    EquipPtr e = Bag(kWeapon, TypeQuality::R, 1);
    EquipTipsView* v = OpenTips(e);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(Tap(v, "Bg/Top/LockBtn"));
    EXPECT_TRUE(e->IsLock);
    EXPECT_TRUE(Shown(v, "Bg/Top/LockBtn/LockIcon"));
    EXPECT_FALSE(Shown(v, "Bg/Top/LockBtn/UnLockIcon"));
    ASSERT_TRUE(Tap(v, std::string(kGroup) + "DecompositionBtn"));
    EXPECT_TRUE(Toasted("已锁定的装备不能分解"));
    // Gives a confirmation opened by mistake time to appear; checking at once could pass merely
    // because the view had not been created yet.
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Manager()->GetSingletonView<DecompositionView>(), nullptr);
    // The same button toggles, so this second tap unlocks the piece and the next decomposition
    // attempt is let through.
    ASSERT_TRUE(Tap(v, "Bg/Top/LockBtn"));
    ASSERT_TRUE(Tap(v, std::string(kGroup) + "DecompositionBtn"));
    EXPECT_NE(WaitForView<DecompositionView>(), nullptr);
    EXPECT_EQ(Manager()->GetSingletonView<EquipTipsView>(), nullptr);
}

TEST_F(EquipTipsViewTest, RedrawsStartedDuringTheLoadOrTheFrameWaitEndInOneState) {
    Build();
    EquipPtr e = Bag(kWeapon, TypeQuality::SSR, 2, {Sec(AttrType::HPP, 0.02f)});
    // Forget drops the pending open instead of waiting for it, so the test can act while the popup
    // is still being drawn.
    Manager()
        ->OpenView<EquipTipsView>(std::make_shared<EquipTipsViewParam>(e, EquipTipType::ShowBottomInfo))
        .Forget();
    // Stops as soon as the view has its object, at most 60 frames on. That is earlier than the end
    // of the first drawing, which is the moment the test needs.
    Engine::TestLoop::FramesUntil(
        [] {
            auto* t = Manager()->GetSingletonView<EquipTipsView>();
            return t && t->ViewObject;
        },
        60);
    auto* v = Manager()->GetSingletonView<EquipTipsView>();
    ASSERT_NE(v, nullptr);
    // Two redraws while the first drawing waits, then one more while a drawing waits for its frame.
    architecture->SendEvent(RefreshEquipTipsEvent{e});
    architecture->SendEvent(RefreshEquipTipsEvent{e});
    Engine::TestLoop::Frames(1);
    architecture->SendEvent(RefreshEquipTipsEvent{e});
    Engine::TestLoop::Frames(5);
    // Overlapping redraws may replace one another, so the number of finished ones is only bounded
    // from below. What must be exact is the result: one row and two costs, not a multiple from
    // drawings that each added their own.
    EXPECT_GE(v->CompletedDraws(), 1);
    EXPECT_EQ(Rows(v).size(), 1u);
    EXPECT_EQ(ActiveChildren(At(v, std::string(kGroup) + "ResGroup")).size(), 2u);
    EXPECT_TRUE(Shown(v, "Bg/Top/Top/QualitySpine"));
    EXPECT_FALSE(Shown(v, "Bg/Top/Top/StarGroup")) << "no stars below UR";
}

TEST_F(EquipTipsViewTest, TheItemShowHookOpensThePopup) {
    Build();
    // An item id names a kind of gear and not an owned piece, so the popup opens as a preview. The
    // lookup by OnlyId further down finds the owned piece and must hand over that very object.
    System().ShowEquipByItemId(ItemId(kShoes, TypeQuality::SSR));
    EquipTipsView* v = WaitForView<EquipTipsView>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->CurrentParam()->EquipTipType, EquipTipType::CommonNotGet);
    EXPECT_FALSE(Shown(v, "Bg/Buttom"));
    v->Close(true);
    Engine::TestLoop::Frames(2);

    EquipPtr owned = Bag(kShoes, TypeQuality::R, 1);
    System().ShowEquipByOnlyId(owned->OnlyId);
    v = WaitForView<EquipTipsView>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->CurrentParam()->Equip, owned);
    EXPECT_EQ(v->CurrentParam()->EquipTipType, EquipTipType::CommonGet);
}

TEST_F(EquipTipsViewTest, AMissingParamFailsTheShow) {
    Build();
    // The expectation is registered before the opening that triggers the message. The parameter
    // object exists but carries no piece, and the ten frames give the show time to reach its
    // failure.
    TestSupport::ExpectLog("EquipTipsViewParam not found");
    Manager()->OpenView<EquipTipsView>(std::make_shared<EquipTipsViewParam>()).Forget();
    Engine::TestLoop::Frames(10);
}

} // namespace
} // namespace GearViews
