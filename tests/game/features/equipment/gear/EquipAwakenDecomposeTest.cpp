// Awakening steps with their materials, and decomposition of one piece or by quality with the
// refunds both give.
#include <gtest/gtest.h>

#include "game/features/equipment/gear/EquipCommands.h"
#include "tests/game/features/equipment/gear/EquipFixture.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"

namespace EquipTest {
namespace {

// Most tests follow Target, Material, Pick, Step. The number of materials a step needs depends on
// the secondaries the target shows: one for three shown, two for four. Changing the list in Target
// therefore changes what the tests must pick.
class EquipAwakenTest : public EquipFixture {
protected:
    // A UR9 piece showing three secondaries, and materials of the top star count for it.
    EquipPtr Target(bool worn) {
        // The three types differ on purpose, so a check on one attribute is not mixed with another
        // entry of the same type.
        auto secondaries = std::vector<EquipAttr>{Sec(AttrType::AttackP, 0.02f), Sec(AttrType::HPP, 0.03f),
                                                  Sec(AttrType::DefP, 0.04f)};
        // A worn target feeds the heroes' attributes and takes no room in the bag; an unworn one
        // counts in PackageUseVolum. The expected volumes below depend on this choice.
        return worn ? Worn(kWeapon, TypeQuality::UR9, 0, secondaries)
                    : Bag(kWeapon, TypeQuality::UR9, 0, secondaries);
    }
    // As many secondaries of one type as the target shows.
    EquipPtr Material(int32_t slot = kWeapon, TypeQuality q = TypeQuality::UR9) {
        return Bag(slot, q, 0, std::vector<EquipAttr>(3, Sec(AttrType::AttackP, 0.01f)));
    }
    // The order matters: the target is set first, then the material is picked for it, then the
    // pick is confirmed. An unconfirmed pick would be dropped by a cancel.
    void Pick(const EquipPtr& target, const EquipPtr& material) {
        System().GetSeftSelectEquip(target);
        System().OnClickSelectBtn(material);
        System().AwakeMaterialsSelectComfirm();
    }
    // The button starts an asynchronous step, so it is awaited here and the checks that follow see
    // its finished result.
    void Step(const EquipPtr& target) {
        auto step = System().OnClickAwakeBtn(target);
        TestSupport::Await(step);
    }
};

TEST_F(EquipAwakenTest, TheFactorScalesShownSecondariesFromTheirValueBeforeAwakening) {
    Build();
    EquipPtr piece = Piece(kWeapon, TypeQuality::UR9, 0,
                           {Sec(AttrType::AttackP, 2.0f), Sec(AttrType::SecondaryAllAttrP, 0.2f)});
    piece->AwakenLevel = 1; // a = 0.2 × 0.5 (the row's top)
    System().CalAwakeAddSecond(*piece);
    EXPECT_FLOAT_EQ(piece->SecondaryAttrs->at(0).BaseValue, 2.2f);
    piece->AwakenLevel = 2;
    System().CalAwakeAddSecond(*piece);
    // 2.4 is 2.0 × 1.2, taken from the value before awakening. Scaling the already raised 2.2 by
    // 1.2 would give 2.64, so repeated calls must not build on each other's result.
    EXPECT_FLOAT_EQ(piece->SecondaryAttrs->at(0).BaseValue, 2.4f);
    EXPECT_FLOAT_EQ(piece->SecondaryAttrs->at(1).BaseValue, 0.2f) << "the awakening attribute itself stays";
}

TEST_F(EquipAwakenTest, AStepAddsTheAwakeningAttributeOncePaysAndDestroysItsMaterials) {
    Build();
    EquipPtr target = Target(true);
    EquipPtr material = Material();
    // Three stones pay for exactly two steps: the first costs 1 and leaves 2, the second costs 2
    // and leaves 0.
    SetHave(kAwakeStone, 3);
    Pick(target, material);
    const int64_t attackPBefore = Contribution(AttrType::AttackP);
    Step(target);
    EXPECT_EQ(target->AwakenLevel, 1);
    ASSERT_EQ(target->SecondaryAttrs->size(), 4u);
    EXPECT_EQ(target->SecondaryAttrs->back().Type, Int(AttrType::SecondaryAllAttrP));
    EXPECT_EQ(Have(kAwakeStone), 2);
    // The worn target is not in the bag, so the destroyed material leaves it empty.
    EXPECT_EQ(Model().PackageUseVolum(), 0);
    // The id of the destroyed piece is released for reuse, and only that one.
    EXPECT_EQ(Model().FreedIds(), std::vector<int32_t>{material->OnlyId});
    EXPECT_TRUE(Model().CurAwakeEwuipMaterials.empty());
    EXPECT_EQ(screens->awakeViews.size(), 1u);
    EXPECT_EQ(sent.closeAwake, 1);
    // The heroes' set holds exactly the awakened piece's values, the awakening entry included.
    for (const auto& [type, value] : System().GetEquipAttrValue(*target))
        EXPECT_EQ(Contribution(type), value) << static_cast<int>(type);
    // For whole numbers, greater than the old value minus one means not lower than before.
    EXPECT_GT(Contribution(AttrType::AttackP), attackPBefore - 1);

    // The second step adds no second awakening attribute.
    EquipPtr more =
        Bag(kWeapon, TypeQuality::UR9, 0,
            {Sec(AttrType::AttackP, 0.01f), Sec(AttrType::HPP, 0.01f), Sec(AttrType::DefP, 0.01f)});
    Pick(target, more);
    Step(target);
    EXPECT_EQ(target->AwakenLevel, 2);
    // Three original secondaries plus the one awakening entry: the second step raises the level
    // and leaves the count at four.
    EXPECT_EQ(target->SecondaryAttrs->size(), 4u);
    EXPECT_EQ(Have(kAwakeStone), 0);
}

TEST_F(EquipAwakenTest, WithoutItsCostOrMaterialsAStepChangesNothing) {
    struct Case {
        const char* name;
        int64_t stones;
        bool pick;
    };
    // Each case lacks exactly one requirement and meets the other, so a refusal can be traced to
    // it. Build() runs again per case to start from a fresh state.
    for (const Case& c : {Case{"no stone", 0, true}, Case{"no material", 3, false}}) {
        Build();
        EquipPtr target = Target(true);
        EquipPtr material = Material();
        SetHave(kAwakeStone, c.stones);
        if (c.pick) Pick(target, material);
        const int64_t attack = Contribution(AttrType::Attack);
        Step(target);
        EXPECT_EQ(target->AwakenLevel, 0) << c.name;
        EXPECT_EQ(target->SecondaryAttrs->size(), 3u) << c.name;
        // The one piece in the bag is the material, which must survive the refused step.
        EXPECT_EQ(Model().PackageUseVolum(), 1) << c.name;
        EXPECT_EQ(Contribution(AttrType::Attack), attack) << c.name;
        EXPECT_TRUE(screens->awakeViews.empty()) << c.name;
    }
}

TEST_F(EquipAwakenTest, AMaterialAmongTheInheritPiecesLowersTheInheritLevel) {
    Build(2); // inherit open
    // The six shoes can fill all six places by themselves. With the level 40 material added, 15
    // drops out and 18 is the lowest; once it is destroyed, 15 moves back in.
    for (int level : {30, 25, 25, 20, 18, 15})
        Bag(kShoes, TypeQuality::SSR, level);
    EquipPtr target = Target(false);
    EquipPtr material =
        Bag(kWeapon, TypeQuality::UR9, 40, std::vector<EquipAttr>(3, Sec(AttrType::AttackP, 0.01f)));
    // Runs while the material is still in the bag, so that it is among the inherited pieces before
    // the step takes it away.
    System().EquipInherit();
    ASSERT_EQ(Model().InheritLevel, 18) << "the sixth best of 40, 30, 25, 25, 20, 18";
    SetHave(kAwakeStone, 3);
    Pick(target, material);
    Step(target);
    ASSERT_EQ(target->AwakenLevel, 1);
    EXPECT_FALSE(Model().IsInheritEquip(*material));
    EXPECT_EQ(Model().InheritLevel, 15) << "the sixth best of what is left";
}

// An edited save: an awakened piece whose secondary list is gone. The list had entries before it
// went, so a read through the empty optional touches freed storage and the sanitizer stops it.
TEST_F(EquipAwakenTest, AnAwakenedPieceWithoutASecondaryListStepsWithoutOne) {
    Build();
    EquipPtr target =
        Bag(kWeapon, TypeQuality::UR9, 0, {Sec(AttrType::AttackP, 0.02f), Sec(AttrType::HPP, 0.03f)});
    target->SecondaryAttrs.reset();
    target->AwakenLevel = 1;
    SetHave(kAwakeStone, 3);
    // The materials go straight into the model's list, which the step reads, without passing
    // through the picker.
    Model().AddCurAwakeEwuipMaterials(Material());
    Model().AddCurAwakeEwuipMaterials(Material());
    Step(target);
    EXPECT_EQ(target->AwakenLevel, 2);
    // The step must not create a list just to hold the awakening attribute.
    EXPECT_FALSE(target->SecondaryAttrs.has_value());
    // Going from level 1 to 2 costs two stones, which leaves one of three.
    EXPECT_EQ(Have(kAwakeStone), 1);
}

TEST_F(EquipAwakenTest, OnePieceListedTwiceCountsOnceTowardTheMaterialsNeeded) {
    Build();
    EquipPtr target = Target(false);
    target->SecondaryAttrs->push_back(Sec(AttrType::GJSYP, 0.01f)); // four shown: two materials
    EquipPtr material =
        Bag(kWeapon, TypeQuality::UR9, 0, std::vector<EquipAttr>(4, Sec(AttrType::AttackP, 0.01f)));
    SetHave(kAwakeStone, 3);
    // The picker ignores a repeated pick, so the double entry is placed in the model directly. The
    // step has to count distinct pieces: it finds one where two are needed and refuses.
    Model().AddCurAwakeEwuipMaterials(material);
    Model().AddCurAwakeEwuipMaterials(material);
    Step(target);
    EXPECT_EQ(target->AwakenLevel, 0);
    // Both the unworn target and the material are still in the bag.
    EXPECT_EQ(Model().PackageUseVolum(), 2);
    EXPECT_EQ(Have(kAwakeStone), 3);
    EXPECT_TRUE(Model().FreedIds().empty());
}

TEST_F(EquipAwakenTest, ThePickerTakesEachPieceOnceReplacesTheOldestAndCancelKeepsConfirmed) {
    Build();
    EquipPtr target = Target(false);
    target->SecondaryAttrs->push_back(Sec(AttrType::GJSYP, 0.01f)); // four shown: two materials
    std::vector<EquipPtr> m;
    for (int i = 0; i < 4; ++i)
        m.push_back(Bag(kWeapon, TypeQuality::UR9, 0,
                        {Sec(AttrType::AttackP, 0.01f), Sec(AttrType::HPP, 0.01f), Sec(AttrType::DefP, 0.01f),
                         Sec(AttrType::CGSYP, 0.01f)}));
    System().GetSeftSelectEquip(target);
    System().OnClickSelectBtn(m[0]);
    System().OnClickSelectBtn(m[0]);
    EXPECT_EQ(Model().CurAwakeEwuipMaterials.size(), 1u) << "a repeated pick is ignored";
    System().OnClickSelectBtn(m[1]);
    System().AwakeMaterialsSelectComfirm();
    // Two places are full with m[0] and m[1], so the third pick pushes out the one chosen first
    // and the list becomes m[1], m[2].
    System().OnClickSelectBtn(m[2]); // replaces m[0]
    ASSERT_EQ(Model().CurAwakeEwuipMaterials.size(), 2u);
    EXPECT_EQ(Model().CurAwakeEwuipMaterials[0].first, m[1]);
    EXPECT_EQ(Model().CurAwakeEwuipMaterials[1].first, m[2]);
    // Cancel removes m[2], which was never confirmed, and keeps m[1]. It does not bring back the
    // replaced m[0], so one entry remains.
    System().AwakeMaterialsSelectCancel();
    ASSERT_EQ(Model().CurAwakeEwuipMaterials.size(), 1u);
    EXPECT_EQ(System().GetFirstMaterialEquip(), m[1]);
}

TEST_F(EquipAwakenTest, OnlyFreeUnawakenedTopStarPiecesOfTheSlotWithOneTypeRepeatedAreMaterials) {
    Build();
    EquipPtr target = Target(false);
    EquipPtr good = Material();
    EquipPtr locked = Material();
    // From here on each piece breaks a single condition: locked, already awakened, a lower star,
    // another slot, three different types, and worn. Pieces whose pointer is not kept still lie in
    // the bag and would show up in the result.
    locked->IsLock = true;
    EquipPtr awakened = Material();
    awakened->AwakenLevel = 1;
    Material(kWeapon, TypeQuality::UR8);
    Material(kHelmet);
    Bag(kWeapon, TypeQuality::UR9, 0,
        {Sec(AttrType::AttackP, 0.01f), Sec(AttrType::HPP, 0.01f), Sec(AttrType::DefP, 0.01f)});
    EquipPtr worn = Material();
    // Material puts the piece into the bag; this call moves it onto the heroes.
    System().DressOrUnEquip(worn);
    // The call that sets the target also returns the candidates, and comparing the whole list
    // shows that nothing else slipped in.
    EXPECT_EQ(System().GetSeftSelectEquip(target), std::vector<EquipPtr>{good});
}

using EquipDecomposeTest = EquipFixture;

TEST_F(EquipDecomposeTest, APieceGivesItsRowItsIntensifyAndItsAwakeningBackOnce) {
    Build();
    EquipPtr piece = Bag(kWeapon, TypeQuality::UR9, 12);
    piece->AwakenLevel = 2;
    const EquipSystem::CostMap items = System().GetDecompositionItems(*piece);
    // Iron is 5 from the piece's row plus 12 for its twelve intensify levels, 17 in all. The 3
    // stones are the costs of both awakening steps, 1 + 2.
    EXPECT_EQ(items, (EquipSystem::CostMap{{kIron, 5 + 12}, {kSilver, CumSilver(12)}, {kAwakeStone, 3}}));
    architecture->SendCommand(DecompositionEquipCommand{piece});
    EXPECT_EQ(Have(kIron), 17);
    EXPECT_EQ(Have(kSilver), CumSilver(12));
    EXPECT_EQ(Have(kAwakeStone), 3);
    ASSERT_EQ(sent.rewards.size(), 1u);
    EXPECT_EQ(sent.rewards[0].Rewards.size(), 3u);
    // A second request for the same piece grants nothing and queues nothing.
    System().DecompositionEquip(piece, false);
    EXPECT_EQ(Have(kIron), 17);
    EXPECT_EQ(Model().FreedIds(), std::vector<int32_t>{piece->OnlyId});
    EXPECT_EQ(sent.rewards.size(), 1u);
}

TEST_F(EquipDecomposeTest, ALockedPieceStaysAWornOneLeavesTheHeroes) {
    Build(2);
    EquipPtr locked = Bag(kHelmet, TypeQuality::R);
    locked->IsLock = true;
    System().DecompositionEquip(locked, false);
    EXPECT_EQ(Model().PackageUseVolum(), 1);
    EquipPtr worn = Worn(kWeapon, TypeQuality::R, 3);
    // Putting the piece on sends events too, so the record is cleared to count only those of the
    // decomposition.
    sent = {};
    architecture->SendCommand(DecompositionEquipCommand{worn});
    EXPECT_FALSE(Model().CurrSlotsHasEquip(kWeapon));
    EXPECT_EQ(Contribution(AttrType::Attack), 0);
    EXPECT_EQ(sent.showChange, 1);
    EXPECT_GE(sent.resonanceStatus, 1);
    // The piece left is the locked helmet; the worn one was never in the bag.
    EXPECT_EQ(Model().PackageUseVolum(), 1);
}

TEST_F(EquipDecomposeTest, QuickDecompositionTakesTheTickedQualitiesWithTheSameRefund) {
    Build();
    EquipPtr ur = Bag(kWeapon, TypeQuality::UR, 1);
    EquipPtr ur8 = Bag(kHelmet, TypeQuality::UR8);
    ur8->AwakenLevel = 1;
    EquipPtr ur9 = Bag(kRing, TypeQuality::UR9);
    EquipPtr lockedUr = Bag(kShoes, TypeQuality::UR2);
    lockedUr->IsLock = true;
    EquipPtr sr = Bag(kShoes, TypeQuality::SR);
    Worn(kNecklace, TypeQuality::UR);
    // One tick covers UR and the starred UR8, but not UR9, which is ticked separately. The worn
    // necklace is passed over although its quality matches.
    System().SetQualityStatus(Int(TypeQuality::UR));
    System().OnRapidDecomposition();
    // Five pieces were in the bag and two are taken, the UR weapon and the UR8 helmet.
    EXPECT_EQ(Model().PackageUseVolum(), 3) << "UR9, the locked piece and the SR piece stay";
    EXPECT_TRUE(Model().CurrSlotsHasEquip(kNecklace));
    ASSERT_EQ(sent.rewards.size(), 1u);
    const auto& rewards = sent.rewards[0].Rewards;
    ASSERT_EQ(rewards.size(), 3u) << "one entry per item";
    EXPECT_EQ(rewards[0].ID, kIron);
    // Each of the two pieces gives 5 iron from its row and the weapon adds 1 for its single
    // intensify level. Refunds of the same item are summed into one entry.
    EXPECT_EQ(rewards[0].Num, 5 + 5 + 1);
    EXPECT_EQ(Have(kAwakeStone), 1) << "the awakening refund as in a single decomposition";
    EXPECT_EQ(sent.closeRapid, 1);
}

TEST_F(EquipDecomposeTest, NoMatchOrNoTickChangesNothing) {
    Build();
    Bag(kWeapon, TypeQuality::SR);
    System().SetQualityStatus(Int(TypeQuality::N));
    System().OnRapidDecomposition();
    EXPECT_EQ(Model().PackageUseVolum(), 1);
    EXPECT_TRUE(sent.rewards.empty());
    // With no matching piece the dialog stays open.
    EXPECT_EQ(sent.closeRapid, 0);
    // Setting the same quality again removes its tick, so the next call runs with nothing ticked.
    System().SetQualityStatus(Int(TypeQuality::N));
    EXPECT_FALSE(System().CurrHasSelectQuality());
    // The expected log must be announced before the call that writes it.
    TestSupport::ExpectLog("UIToast");
    System().OnRapidDecomposition();
    EXPECT_EQ(Model().PackageUseVolum(), 1);
}

TEST_F(EquipDecomposeTest, TheQualityRowsOfTheDialogHaveTheirLabels) {
    Build();
    // The labels name gear by colour, green, blue, purple, orange and red for 0 to 4, and 12 is
    // nine-star gear with a row of its own.
    const std::pair<int32_t, std::string> rows[] = {{0, "绿色装备"}, {1, "蓝色装备"}, {2, "紫色装备"},
                                                    {3, "橙色装备"}, {4, "红色装备"}, {12, "九星装备"}};
    for (const auto& [quality, label] : rows)
        EXPECT_EQ(System().GetColorAndDesByQuality(quality), label);
}

} // namespace
} // namespace EquipTest
