// Wearing into a slot, undressing, switching schemes, and the locks of pieces and attributes.
#include <gtest/gtest.h>

#include "game/features/equipment/gear/EquipCommands.h"
#include "tests/game/features/equipment/gear/EquipFixture.h"

namespace EquipTest {
namespace {

using EquipWearTest = EquipFixture;

// Drives wearing, undressing, scheme changes and locks through commands or direct system calls, in
// a world that Build must set up before pieces are made. Each test puts pieces in the bag or on,
// acts once or more, then reads the slot, the bag, the summed attributes and the counters of saves
// and sent events. The last two only grow, so a test takes a starting value or clears them before
// the step it measures.
TEST_F(EquipWearTest, DressingIntoAFullSlotSwapsThePiecesAndTheirValues) {
    Build();
    EquipPtr old = Worn(kWeapon, TypeQuality::R, 2, {Sec(AttrType::AttackP, 0.03f)});
    EquipPtr other = Bag(kHelmet, TypeQuality::R, 9);
    EquipPtr better = Bag(kWeapon, TypeQuality::SSR, 5, {Sec(AttrType::HPP, 0.04f)});
    ASSERT_EQ(Contribution(AttrType::Attack), 10400);
    ASSERT_EQ(Contribution(AttrType::AttackP), 3);
    const int saves = Model().SaveRequests;
    architecture->SendCommand(EquipOrUnEquipCommand{better});
    EXPECT_EQ(Model().GetEquipFromSlot(kWeapon), better);
    // The old weapon was made before the helmet yet is expected behind it, so the bag is not in
    // order of making.
    EXPECT_EQ(BagOnlyIds(), (std::vector<int32_t>{other->OnlyId, old->OnlyId})) << "back in the bag in order";
    EXPECT_EQ(Contribution(AttrType::Attack), 11000);
    EXPECT_EQ(Contribution(AttrType::AttackP), 0);
    EXPECT_EQ(Contribution(AttrType::HPP), 4);
    EXPECT_GT(Model().SaveRequests, saves) << "wearing is saved at once";
    // The new total less the old one: 11000 - 10400 = 600.
    EXPECT_EQ(System().GetChangeAttrDifferenceValueByType(AttrType::Attack), 600);
    EXPECT_FALSE(System().AttrIsChange) << "the command showed the change";
    EXPECT_GE(sent.showChange, 1);
    EXPECT_GE(sent.dataChange, 1);
    EXPECT_GE(sent.resonanceStatus, 0);
}

TEST_F(EquipWearTest, UndressingEmptiesTheSlot) {
    Build();
    EquipPtr weapon = Worn(kWeapon, TypeQuality::R);
    // The same call that dresses a piece takes it off when it is already worn in the current
    // scheme.
    System().DressOrUnEquip(weapon);
    EXPECT_FALSE(Model().CurrSlotsHasEquip(kWeapon));
    EXPECT_EQ(BagOnlyIds(), std::vector<int32_t>{weapon->OnlyId});
    EXPECT_EQ(Contribution(AttrType::Attack), 0);
}

TEST_F(EquipWearTest, ReselectingTheSchemeStillRecountsSavesAndTellsEveryone) {
    Build(2);
    Worn(kWeapon, TypeQuality::R);
    const int saves = Model().SaveRequests;
    // Wearing the weapon sent events of its own; clearing the counters lets the exact counts of 1
    // below hold.
    sent = {};
    architecture->SendCommand(ChangeSchemeCommand{0});
    EXPECT_GT(Model().SaveRequests, saves);
    EXPECT_EQ(sent.refreshView, 1);
    EXPECT_EQ(sent.canUpGrade, 1);
    EXPECT_EQ(sent.resonanceStatus, 1);
    EXPECT_EQ(sent.dataChange, 1);
    EXPECT_EQ(sent.showChange, 1);
    EXPECT_EQ(System().GetChangeAttrDifferenceValueByType(AttrType::Attack), 0);
    EXPECT_EQ(Contribution(AttrType::Attack), 10000);
}

TEST_F(EquipWearTest, APieceWornInOneSchemeCannotBeWornInAnother) {
    Build();
    EquipPtr weapon = Worn(kWeapon, TypeQuality::R);
    System().ChangeScheme(1);
    System().DressOrUnEquip(weapon);
    EXPECT_FALSE(Model().CurrSlotsHasEquip(kWeapon));
    System().ChangeScheme(0);
    EXPECT_EQ(Model().GetEquipFromSlot(kWeapon), weapon) << "the other scheme keeps its piece";
}

TEST_F(EquipWearTest, LocksFlipAndAreSavedAtOnce) {
    Build();
    EquipPtr piece = Bag(kWeapon, TypeQuality::R, 0, {Sec(AttrType::HPP, 0.02f)});
    const int saves = Model().SaveRequests;
    architecture->SendCommand(LockEquipCommand{piece});
    EXPECT_TRUE(piece->IsLock);
    architecture->SendCommand(LockEquipCommand{piece});
    EXPECT_FALSE(piece->IsLock);
    architecture->SendCommand(SetEquipAttrLockStatusCommand{&piece->SecondaryAttrs->front()});
    EXPECT_TRUE(piece->SecondaryAttrs->front().IsLock);
    // Three commands make three saves but two view refreshes, so a refresh added to each of them
    // would break the next count.
    EXPECT_EQ(Model().SaveRequests - saves, 3);
    EXPECT_EQ(sent.refreshView, 2);
}

} // namespace
} // namespace EquipTest
