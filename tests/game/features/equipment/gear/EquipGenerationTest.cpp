// Pieces rolled from granted items: the number and types of secondaries, the red re-roll's
// upgrade points, saves per grant, the inherit level on new pieces, and what the show hook opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/game/features/equipment/gear/EquipFixture.h"

namespace EquipTest {
namespace {

using EquipGenerationTest = EquipFixture;

TEST_F(EquipGenerationTest, OnlyRate0GivesPiecesWithoutSecondaries) {
    // Replaced before Build, when the sources are read. The table now has a row for SR alone, so
    // the test rolls no other quality.
    pack.sources["equipments_equipattrrate"] =
        R"([{"Quality": "SR", "Rate0": 3, "Rate1": 0, "Rate2": 0, "Rate3": 0, "Rate4": 0}])";
    Build();
    for (int i = 0; i < 20; ++i) {
        EquipPtr piece = System().GeneralEquipmentById(ItemId(kWeapon, TypeQuality::SR));
        // The optional must hold a list, since a rolled piece with no secondaries differs from a
        // preview whose secondaries are unknown.
        ASSERT_TRUE(piece && piece->SecondaryAttrs);
        EXPECT_TRUE(piece->SecondaryAttrs->empty());
    }
}

TEST_F(EquipGenerationTest, APieceTakesItsRowsSlotQualityAndMainAttributeAndMayRepeatATypeSecondary) {
    Build();
    bool repeated = false;
    // Six types are open to an SSR piece, so even two independent draws match one time in six.
    // Sixty pieces without a repeat would be very unlikely.
    for (int i = 0; i < 60; ++i) {
        EquipPtr piece = System().GeneralEquipmentById(ItemId(kHelmet, TypeQuality::SSR));
        ASSERT_TRUE(piece && piece->SecondaryAttrs);
        EXPECT_EQ(piece->EquipType, kHelmet);
        EXPECT_EQ(piece->Quality, Int(TypeQuality::SSR));
        EXPECT_EQ(piece->Star, 0);
        EXPECT_EQ(piece->MainAttr.Type, Int(AttrType::HP));
        EXPECT_EQ(piece->MainAttr.BaseValue, 100);
        const size_t n = piece->SecondaryAttrs->size();
        EXPECT_TRUE(n == 2 || n == 3) << "only Rate2 and Rate3 have weight";
        std::set<int32_t> types;
        for (const EquipAttr& a : *piece->SecondaryAttrs) {
            types.insert(a.Type);
            EXPECT_GE(a.BaseValue, 0.01f);
            EXPECT_LE(a.BaseValue, 0.05f);
            // A value rounded to three decimals becomes a whole number when multiplied by 1000;
            // 0.037 gives 37.
            EXPECT_FLOAT_EQ(a.BaseValue * 1000, std::round(a.BaseValue * 1000)) << "three decimals";
        }
        repeated = repeated || types.size() < n;
    }
    EXPECT_TRUE(repeated) << "types are drawn independently";
}

TEST_F(EquipGenerationTest, ThreeStarsSpreadFourSingleUpgradesNoneAboveTheTop) {
    Build();
    for (int i = 0; i < 30; ++i) {
        EquipPtr piece = System().GeneralEquipmentById(ItemId(kWeapon, TypeQuality::UR3));
        ASSERT_TRUE(piece && piece->SecondaryAttrs);
        ASSERT_EQ(piece->Star, 3);
        int upgrades = 0;
        for (const EquipAttr& a : *piece->SecondaryAttrs) {
            EXPECT_LE(a.AttrQualityLevel, 4);
            // Secondaries start at level 1, so the level less one is the number of upgrades
            // received.
            upgrades += a.AttrQualityLevel - 1;
            // Each upgrade adds 0.01, so level 3 carries 0.02.
            EXPECT_NEAR(a.AdditionalValue, 0.01f * static_cast<float>(a.AttrQualityLevel - 1), 1e-6f);
        }
        // Two secondaries already have room for 2 × 3 = 6 upgrades, so none of the four points is
        // lost for want of space.
        EXPECT_EQ(upgrades, 4) << "1 + 1 + 2 points of the first three star rows";
    }
}

TEST_F(EquipGenerationTest, PointsForEveryRoomPutEverySecondaryAtTheTop) {
    Build();
    // Nine stars bring 1 + 1 + 7 × 2 = 16 points, while three secondaries have room for only 9.
    // The surplus must be dropped and the spreading must still end.
    EquipPtr piece = System().GeneralEquipmentById(ItemId(kWeapon, TypeQuality::UR9));
    ASSERT_TRUE(piece && piece->SecondaryAttrs);
    for (const EquipAttr& a : *piece->SecondaryAttrs) {
        EXPECT_EQ(a.AttrQualityLevel, 4);
        EXPECT_FLOAT_EQ(a.AdditionalValue, 0.03f) << "three levels of room";
    }
    // A red piece without secondaries keeps only its re-rolled main attribute.
    EquipPtr bare = Piece(kWeapon, TypeQuality::UR9, 5);
    // There is nothing to put the 16 points on, so this also checks that an empty list is handled.
    // The main attribute comes back as 2 × 5 = 10.
    System().ReSetRedEquipAttr(*bare);
    EXPECT_TRUE(bare->SecondaryAttrs->empty());
    EXPECT_FLOAT_EQ(bare->MainAttr.AdditionalValue, 10);
}

TEST_F(EquipGenerationTest, GrantsSaveOncePerPieceOrOnceForAList) {
    Build();
    privilege->row.EquipPlaceNum = 10; // room for every piece granted here
    // Saves are compared as differences, so requests made while the world was built do not matter.
    const int32_t before = Model().SaveRequests;
    std::vector<ItemExtend> entries;
    System().AddEquipById(ItemId(kWeapon, TypeQuality::R), 3, true, &entries);
    EXPECT_EQ(Model().SaveRequests - before, 3);
    ASSERT_EQ(entries.size(), 3u);
    // The entry's ID names the individual piece, while the row it points to gives the item id.
    EXPECT_EQ(entries[0].ID, 1) << "the piece's unique id";
    EXPECT_EQ(entries[0].Cfg->ID, ItemId(kWeapon, TypeQuality::R));
    const int32_t mid = Model().SaveRequests;
    // The list form grants the three pieces with one save, where the call above asked for one per
    // piece.
    ItemHelper::AddItems(std::vector<cfg::item::Simple>{{ItemId(kHelmet, TypeQuality::R), 3}}, nullptr);
    EXPECT_EQ(Model().SaveRequests - mid, 1);
    EXPECT_EQ(Model().PackageUseVolum(), 6);
}

TEST_F(EquipGenerationTest, NewPiecesTakeTheInheritLevelUpToTheirCap) {
    // Chapter 2 lies beyond the inherit threshold of 1; the default of 0 does not.
    Build(2);
    Model().InheritLevel = 40;
    EquipPtr sr = System().GeneralEquipmentById(ItemId(kWeapon, TypeQuality::SR));
    EquipPtr ssr = System().GeneralEquipmentById(ItemId(kWeapon, TypeQuality::SSR));
    System().AddEquip(sr);
    System().AddEquip(ssr);
    // The piece records the full 40 even though its cap is 30. The cap is applied when the
    // attribute is computed, so the SR piece gets 60 and the SSR piece 80.
    EXPECT_EQ(sr->InheritAddLevel, 40);
    EXPECT_FLOAT_EQ(sr->MainAttr.AdditionalValue, 2 * 30) << "capped at 30";
    EXPECT_FLOAT_EQ(ssr->MainAttr.AdditionalValue, 2 * 40) << "capped at 50";
}

TEST_F(EquipGenerationTest, TheShowHookOpensTheOwnedPieceOrAPreviewAndTheTwoKindsStayApart) {
    Build();
    constexpr int32_t kEquipType = static_cast<int32_t>(cfg::ItemType::Equip);
    const int32_t itemId = ItemId(kHelmet, TypeQuality::SR);
    std::vector<ItemExtend> granted;
    ItemHelper::AddItem(ItemId(kWeapon, TypeQuality::R), 1, &granted);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_TRUE(granted[0].IsInstance);
    // A granted entry carries a unique id and finds the owned piece, whereas a plain item id gives
    // a preview with no unique id and unset secondaries.
    ItemHelper::ShowGranted(granted[0], kEquipType); // a reward popup's cell
    ItemHelper::ShowItem(itemId, kEquipType, 1);     // a store's cell
    ASSERT_EQ(screens->tips.size(), 2u);
    EXPECT_EQ(screens->tips[0].Equip, Model().GetEquipByOnlyId(granted[0].ID));
    EXPECT_EQ(screens->tips[0].EquipTipType, EquipTipType::CommonGet);
    EXPECT_EQ(screens->tips[1].EquipTipType, EquipTipType::CommonNotGet);
    EXPECT_EQ(screens->tips[1].Equip->Id, itemId);
    EXPECT_FALSE(screens->tips[1].Equip->SecondaryAttrs.has_value());
    EXPECT_EQ(screens->tips[1].Equip->OnlyId, 0);

    // An item id that is also a live piece's unique id: each form shows its own kind.
    screens->tips.clear();
    auto clash = Piece(kRing, TypeQuality::N);
    // The ring takes 10202, the item id of an SR helmet, as its unique id. One number now names
    // both an item and a live piece, so only the form of the call can tell them apart.
    clash->OnlyId = itemId;
    Model().AddEquipToPackage(clash);
    ItemHelper::ShowItem(itemId, kEquipType, 1);
    ItemExtend clashing{itemId, ItemHelper::GetItemCfg(ItemId(kRing, TypeQuality::N)), 1};
    clashing.IsInstance = true;
    ItemHelper::ShowGranted(clashing, kEquipType);
    ASSERT_EQ(screens->tips.size(), 2u);
    EXPECT_EQ(screens->tips[0].Equip->Id, itemId);
    EXPECT_EQ(screens->tips[0].EquipTipType, EquipTipType::CommonNotGet) << "the item, not the piece";
    EXPECT_EQ(screens->tips[1].Equip, clash);
}

TEST_F(EquipGenerationTest, ThePossibleSecondaryCountIsTheRangeOfNonZeroWeights) {
    struct Case {
        float r0, r1, r2, r3, r4;
        std::pair<int32_t, int32_t> range;
    };
    // The result is the lowest and highest count with a weight. Counts between them need none:
    // weights on 1 and 4 give the range 1 to 4. No weight at all gives 0 to 0, the same as weight
    // on Rate0 alone. The call is static, so no world is built.
    for (const Case& c : {Case{0, 0, 1, 1, 0, {2, 3}}, Case{1, 0, 0, 0, 0, {0, 0}},
                          Case{0, 0, 0, 0, 0, {0, 0}}, Case{0, 1, 0, 0, 1, {1, 4}}}) {
        cfg::Equipments::EquipAttrRateCfg rate;
        rate.Rate0 = c.r0;
        rate.Rate1 = c.r1;
        rate.Rate2 = c.r2;
        rate.Rate3 = c.r3;
        rate.Rate4 = c.r4;
        EXPECT_EQ(EquipSystem::GetPosibleMaxAttrCount(rate), c.range);
    }
}

} // namespace
} // namespace EquipTest
