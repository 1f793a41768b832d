// The bag and its schemes: a first start, unique ids and their reuse, the bag's order, lookups by
// unique id and the bag limit.
#include <gtest/gtest.h>

#include "tests/game/features/equipment/gear/EquipFixture.h"
#include "tests/support/LogCapture.h"

namespace EquipTest {
namespace {

using EquipModelTest = EquipFixture;

// A start without saved equipment has to leave a usable state: scheme 0 of the three selected, the
// bag empty and a save already requested. The migration flag is set from the outset, because a new
// bag holds no piece for the one-time migration to convert.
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

// Freed ids form a first-in, first-out queue that is emptied before the counter moves on.
TEST_F(EquipModelTest, FreedIdsAreReusedInTheOrderTheyWereFreedThenCountingGoesOn) {
    Build();
    std::vector<EquipPtr> pieces;
    for (int i = 0; i < 4; ++i)
        pieces.push_back(Bag(kWeapon, TypeQuality::R));
    // Counting starts at 1, so the fourth piece holds id 4. Removing pieces[2] and then pieces[0]
    // below queues 3 and then 1.
    ASSERT_EQ(pieces[3]->OnlyId, 4);
    EXPECT_TRUE(Model().DecompositionEquip(*pieces[2]));
    EXPECT_TRUE(Model().DecompositionEquip(*pieces[0]));
    // Each call consumes the id it returns: 3 and 1 come from the queue, then the counter goes on
    // from 4 to 5. Ids sorted by size would give 1 first.
    EXPECT_EQ(Model().RandomOnlyId(), 3);
    EXPECT_EQ(Model().RandomOnlyId(), 1);
    EXPECT_EQ(Model().RandomOnlyId(), 5);
}

// The id may be queued once per removal only. If the failed second removal queued it again, two
// later pieces would be given the same unique id.
TEST_F(EquipModelTest, AnIdIsQueuedOnlyWhenItsPieceReallyLeavesTheBag) {
    Build();
    EquipPtr piece = Bag(kWeapon, TypeQuality::R);
    EXPECT_TRUE(Model().DecompositionEquip(*piece));
    EXPECT_FALSE(Model().DecompositionEquip(*piece)) << "a second removal of the same piece";
    EXPECT_EQ(Model().FreedIds(), std::vector<int32_t>{piece->OnlyId});
}

// Level outranks quality, so the R piece of level 9 comes before both UR pieces of level 5. The
// two UR pieces tie on level and quality, and the higher row id, here the shoes, goes first. The
// pieces are bagged in a different order, so insertion order cannot pass for the sort.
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
    // The weapon was put on in scheme 0. Selecting scheme 1 hides it from the lookup without
    // taking it off, which is why GetAllSlots, which walks the schemes, still returns it.
    System().ChangeScheme(1);
    EXPECT_EQ(Model().GetEquipByOnlyId(worn->OnlyId), nullptr) << "worn in a scheme that is not selected";
    EXPECT_EQ(Model().GetAllSlots(), std::vector<EquipPtr>{worn});
}

// Three places: rewards take the bag past them; only a runaway count is cut, to the larger of the
// places and a thousand.
TEST_F(EquipModelTest, RewardsTakeTheBagPastItsPlacesAndOnlyARunawayCountIsCut) {
    Build();
    Bag(kWeapon, TypeQuality::R);
    std::vector<ItemExtend> granted;
    // One piece is in the bag and six are granted, so it holds 7 against three places. The out
    // list gets one entry for each piece made, not one for the whole grant.
    ItemHelper::AddItem(ItemId(kHelmet, TypeQuality::SR), 6, &granted);
    EXPECT_EQ(granted.size(), 6u);
    EXPECT_EQ(Model().PackageUseVolum(), 7);
    EXPECT_TRUE(System().PackageIsFull());
    ItemHelper::AddItem(ItemId(kHelmet, TypeQuality::SR), 1);
    EXPECT_EQ(Model().PackageUseVolum(), 8) << "a full bag still takes a reward";
    EquipPtr worn = Worn(kShoes, TypeQuality::R);
    System().UnEquip(worn);
    EXPECT_EQ(Model().PackageUseVolum(), 9) << "undressing into a full bag";

    struct Case {
        int32_t places;
        int64_t made;
    };
    // The cut applies to the pieces of one grant, not to the bag's total. With 3 places the larger
    // number is 1000, and with 1200 places it is 1200. The second grant still makes its 1200
    // although the bag already holds 1009.
    for (const Case& c : {Case{3, 1000}, Case{1200, 1200}}) {
        // The place count is changed on the privilege row itself, so the next grant works with the
        // new limit without another Build.
        privilege->row.EquipPlaceNum = c.places;
        const int32_t before = Model().PackageUseVolum();
        ItemHelper::AddItem(ItemId(kRing, TypeQuality::N), 1'000'000'000);
        EXPECT_EQ(Model().PackageUseVolum() - before, c.made) << c.places << " places";
        EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning,
                                                      "a grant of 1000000000 pieces of item " +
                                                          std::to_string(ItemId(kRing, TypeQuality::N)) +
                                                          " is cut to " + std::to_string(c.made)));
    }
}

// The limit is inclusive: two pieces in three places leave room, and the third one makes the bag
// full.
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
