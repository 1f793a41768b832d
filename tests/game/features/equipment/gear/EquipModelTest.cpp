// The bag and its schemes: a first start, unique ids and their reuse, the bag's order, lookups by
// unique id and the bag limit.
#include <gtest/gtest.h>

#include "tests/game/features/equipment/gear/EquipFixture.h"
#include "tests/support/LogCapture.h"

namespace EquipTest {
namespace {

using EquipModelTest = EquipFixture;

TEST_F(EquipModelTest, AFirstStartHasThreeEmptySchemesTheFirstSelectedAndSaves) {
    Build();
    EXPECT_EQ(Model().GetEquipSlots().size(), 3u);
    for (const EquipSlotMap& scheme : Model().GetEquipSlots())
        EXPECT_TRUE(scheme.empty());
    EXPECT_EQ(Model().CurrSelectEquipScheme, 0);
    EXPECT_EQ(Model().PackageUseVolum(), 0);
    EXPECT_GE(Model().SaveRequests, 1);
    EXPECT_TRUE(Model().IsHaveReSetValue);
}

TEST_F(EquipModelTest, FreedIdsAreReusedInTheOrderTheyWereFreedThenCountingGoesOn) {
    Build();
    std::vector<EquipPtr> pieces;
    for (int i = 0; i < 4; ++i)
        pieces.push_back(Bag(kWeapon, TypeQuality::R));
    ASSERT_EQ(pieces[3]->OnlyId, 4);
    EXPECT_TRUE(Model().DecompositionEquip(*pieces[2]));
    EXPECT_TRUE(Model().DecompositionEquip(*pieces[0]));
    EXPECT_EQ(Model().RandomOnlyId(), 3);
    EXPECT_EQ(Model().RandomOnlyId(), 1);
    EXPECT_EQ(Model().RandomOnlyId(), 5);
}

TEST_F(EquipModelTest, AnIdIsQueuedOnlyWhenItsPieceReallyLeavesTheBag) {
    Build();
    EquipPtr piece = Bag(kWeapon, TypeQuality::R);
    EXPECT_TRUE(Model().DecompositionEquip(*piece));
    EXPECT_FALSE(Model().DecompositionEquip(*piece)) << "a second removal of the same piece";
    EXPECT_EQ(Model().FreedIds(), std::vector<int32_t>{piece->OnlyId});
}

TEST_F(EquipModelTest, TheBagListsLevelThenQualityThenRowIdDescending) {
    Build();
    EquipPtr ssr5 = Bag(kWeapon, TypeQuality::SSR, 5);
    EquipPtr urWeapon5 = Bag(kWeapon, TypeQuality::UR, 5);
    EquipPtr urShoes5 = Bag(kShoes, TypeQuality::UR, 5);
    EquipPtr r9 = Bag(kHelmet, TypeQuality::R, 9);
    EquipPtr n0 = Bag(kRing, TypeQuality::N, 0);
    EXPECT_EQ(BagOnlyIds(), (std::vector<int32_t>{r9->OnlyId, urShoes5->OnlyId, urWeapon5->OnlyId,
                                                  ssr5->OnlyId, n0->OnlyId}));
}

TEST_F(EquipModelTest, LookupByUniqueIdSeesTheBagAndTheSelectedSchemeOnly) {
    Build();
    EquipPtr worn = Worn(kWeapon, TypeQuality::R);
    EquipPtr bagged = Bag(kHelmet, TypeQuality::R);
    EXPECT_EQ(Model().GetEquipByOnlyId(worn->OnlyId), worn);
    EXPECT_EQ(Model().GetEquipByOnlyId(bagged->OnlyId), bagged);
    System().ChangeScheme(1);
    EXPECT_EQ(Model().GetEquipByOnlyId(worn->OnlyId), nullptr) << "worn in a scheme that is not selected";
    EXPECT_EQ(Model().GetAllSlots(), std::vector<EquipPtr>{worn});
}

// Three places: a grant of a billion pieces into a bag holding one makes two, at once.
TEST_F(EquipModelTest, AGrantNeverTakesTheBagPastItsPlaces) {
    Build();
    Bag(kWeapon, TypeQuality::R);
    EXPECT_EQ(System().PackageRoom(), 2);
    std::vector<ItemExtend> granted;
    ItemHelper::AddItem(ItemId(kHelmet, TypeQuality::SR), 1'000'000'000, &granted);
    EXPECT_EQ(granted.size(), 2u);
    EXPECT_EQ(Model().PackageUseVolum(), 3);
    EXPECT_TRUE(
        TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "the bag has room for 2 of 1000000000"));
    ItemHelper::AddItem(ItemId(kHelmet, TypeQuality::SR), 1);
    EXPECT_EQ(Model().PackageUseVolum(), 3) << "a full bag takes none";
}

TEST_F(EquipModelTest, TheBagIsFullAtExactlyThePrivilegesPlaces) {
    Build();
    Bag(kWeapon, TypeQuality::R);
    Bag(kWeapon, TypeQuality::R);
    EXPECT_FALSE(System().PackageIsFull());
    Bag(kWeapon, TypeQuality::R);
    EXPECT_TRUE(System().PackageIsFull());
}

} // namespace
} // namespace EquipTest
