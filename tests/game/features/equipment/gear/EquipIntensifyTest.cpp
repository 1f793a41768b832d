// Intensify (single and one-key) on cumulative prices, the level caps and the SSR limit, and the
// two level statistics.
#include <gtest/gtest.h>

#include "config/tables/tasks/TaskTables.h"
#include "game/features/equipment/gear/EquipCommands.h"
#include "tests/game/features/equipment/gear/EquipFixture.h"
#include "tests/support/LogCapture.h"

namespace EquipTest {
namespace {

using EquipIntensifyTest = EquipFixture;
using cfg::Tasks::TaskConType;

TEST_F(EquipIntensifyTest, OneKeyBuysTheLevelsItCanPayInOnePayment) {
    Build();
    EquipPtr piece = Bag(kWeapon, TypeQuality::R, 10); // cap 20
    // Levels 11 to 14 cost 110 + 120 + 130 + 140 = 500 silver, and 5 more must be left over. Level
    // 15 would need 150 silver and a fifth iron, so both materials stop the purchase there.
    SetHave(kSilver, CumSilver(14) - CumSilver(10) + 5);
    SetHave(kIron, 4);
    architecture->SendCommand(OneKeyIntensifyEquipCommand{piece});
    EXPECT_EQ(piece->Level, 14);
    EXPECT_EQ(Have(kSilver), 5);
    EXPECT_EQ(Have(kIron), 0);
    EXPECT_FLOAT_EQ(piece->MainAttr.AdditionalValue, 2 * 14);
    // One purchase of four levels sends two events, not two per level: the first carries the level
    // reached, the second the number of levels gained.
    ASSERT_EQ(sent.tasks.size(), 2u);
    EXPECT_EQ(sent.tasks[0].ConType, static_cast<int32_t>(TaskConType::EquipAchieveLevel));
    EXPECT_EQ(sent.tasks[0].Value, 14);
    EXPECT_TRUE(sent.tasks[0].IsJudgeMaxNum);
    EXPECT_EQ(sent.tasks[1].ConType, static_cast<int32_t>(TaskConType::UpgradeEquip));
    EXPECT_EQ(sent.tasks[1].Value, 4);
    EXPECT_TRUE(sent.tasks[1].IsSaveData);
}

// Cost rows up to level 12 under a cap of 20: level 13 has no price, so neither path reaches it.
TEST_F(EquipIntensifyTest, ALevelWithoutItsCostRowIsNotReachedAndCostsNothing) {
    std::string rows = Costs();
    // The search text begins with the comma before level 13, so the cut removes that separator too
    // and the added bracket closes a valid array.
    rows = rows.substr(0, rows.find(R"(,{"Level": 13,)")) + "]";
    pack.sources["equipments_equippromotecost"] = rows;
    Build();
    EquipPtr piece = Bag(kWeapon, TypeQuality::R, 12);
    SetHave(kSilver, 100000);
    SetHave(kIron, 100);
    // The cap of 20 would allow level 13 and the materials would pay for it, so only the absent
    // row can hold the piece at 12.
    architecture->SendCommand(IntensifyEquipCommand{piece});
    EXPECT_EQ(piece->Level, 12);
    EXPECT_EQ(Have(kSilver), 100000);
    EXPECT_EQ(Have(kIron), 100);
    EXPECT_TRUE(
        TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "no EquipPromoteCost row for level 13"));

    EquipPtr lower = Bag(kHelmet, TypeQuality::R, 10);
    architecture->SendCommand(OneKeyIntensifyEquipCommand{lower});
    EXPECT_EQ(lower->Level, 12) << "up to the last priced level";
    // Levels 11 and 12 cost 780 - 550 = 230 silver, and one iron each leaves 98.
    EXPECT_EQ(Have(kSilver), 100000 - (CumSilver(12) - CumSilver(10)));
    EXPECT_EQ(Have(kIron), 98);
}

TEST_F(EquipIntensifyTest, AtTheCapNothingChangesButTheScreensRedraw) {
    Build();
    EquipPtr piece = Bag(kWeapon, TypeQuality::N, 10); // cap 10
    SetHave(kSilver, 100000);
    SetHave(kIron, 100);
    // The shared record has no counter for this event, so the test registers its own.
    int tipsRefreshed = 0;
    architecture->RegisterEvent<RefreshEquipTipsEvent>(
        Lumo::Action<const RefreshEquipTipsEvent&>([&](const RefreshEquipTipsEvent&) { ++tipsRefreshed; }));
    // Materials are plentiful, so the cap alone stops the purchase. Nothing is paid and no task is
    // reported, yet both redraw events go out once.
    architecture->SendCommand(OneKeyIntensifyEquipCommand{piece});
    EXPECT_EQ(piece->Level, 10);
    EXPECT_EQ(Have(kSilver), 100000);
    EXPECT_TRUE(sent.tasks.empty());
    EXPECT_EQ(tipsRefreshed, 1);
    EXPECT_EQ(sent.refreshView, 1);
    EXPECT_TRUE(System().IsLevelUpLimit(*piece));
}

TEST_F(EquipIntensifyTest, ASingleLevelShortOfOneItemOpensItsGetMoreDialogOnly) {
    Build();
    EquipPtr piece = Bag(kWeapon, TypeQuality::R, 3);
    // Level 4 costs 40 silver and 1 iron. The silver is exactly enough, so only iron may be asked
    // for, and the silver must stay untouched because a price is paid whole or not at all.
    SetHave(kSilver, 40);
    SetHave(kIron, 0);
    architecture->SendCommand(IntensifyEquipCommand{piece});
    EXPECT_EQ(piece->Level, 3);
    EXPECT_EQ(screens->getMore, std::vector<int32_t>{kIron});
    EXPECT_EQ(Have(kSilver), 40);
    SetHave(kIron, 1);
    architecture->SendCommand(IntensifyEquipCommand{piece});
    EXPECT_EQ(piece->Level, 4);
    EXPECT_EQ(Have(kSilver), 0);
}

TEST_F(EquipIntensifyTest, AnEntryThatOnlyTheLowerLevelHoldsIsNeitherAskedNorPaid) {
    // Level 2's refund lists blood stone, level 3's does not: the difference holds a negative
    // blood stone entry, which must not turn into a grant.
    pack.sources["equipments_equippromotecost"] = R"([
 {"Level": 1, "CostItems": [{"Id": 1001, "Num": 10}], "DecompositionRewards": [{"Id": 1001, "Num": 10}]},
 {"Level": 2, "CostItems": [{"Id": 2002, "Num": 1}], "DecompositionRewards": [{"Id": 1001, "Num": 10}, {"Id": 2002, "Num": 1}]},
 {"Level": 3, "CostItems": [{"Id": 1001, "Num": 30}], "DecompositionRewards": [{"Id": 1001, "Num": 40}]}])";
    Build();
    // Level 3's refund less level 2's is 40 - 10 = 30 silver and 0 - 1 = -1 blood stone. The piece
    // starts at level 2 so that this is the difference used.
    EquipPtr piece = Bag(kWeapon, TypeQuality::R, 2);
    SetHave(kSilver, 30);
    // Starting from none makes a wrongly granted blood stone visible.
    SetHave(kBlood, 0);
    System().IntensifyEquip(piece, false);
    EXPECT_EQ(piece->Level, 3);
    EXPECT_EQ(Have(kSilver), 0);
    EXPECT_EQ(Have(kBlood), 0) << "a negative entry grants nothing";
    EXPECT_TRUE(screens->getMore.empty());
}

TEST_F(EquipIntensifyTest, AWornPieceMovesItsContributionABagPieceIsResorted) {
    Build();
    EquipPtr worn = Worn(kWeapon, TypeQuality::R, 0);
    EquipPtr low = Bag(kHelmet, TypeQuality::R, 0);
    EquipPtr high = Bag(kRing, TypeQuality::R, 1);
    SetHave(kSilver, 1000);
    SetHave(kIron, 100);
    // Wearing the weapon already changed the attributes. Showing that change first clears the
    // flag, so the difference below covers the new level alone.
    System().ShowChangeAttr();
    System().IntensifyEquip(worn, false);
    // Main attribute 100 + 2 in hundredths is 10200, and the one level accounts for 200 of it.
    EXPECT_EQ(Contribution(AttrType::Attack), 10200);
    EXPECT_TRUE(System().AttrIsChange);
    EXPECT_EQ(System().GetChangeAttrDifferenceValueByType(AttrType::Attack), 200);
    System().IntensifyEquip(low, true);
    System().IntensifyEquip(low, false);
    // Both bag pieces are R and low began one level below high, so it comes first only if the bag
    // is put in order again after the upgrade.
    EXPECT_EQ(BagOnlyIds().front(), low->OnlyId);
    // A helmet's main attribute is HP, so any contribution from the bag would show here.
    EXPECT_EQ(Contribution(AttrType::HP), 0);
    (void)high;
}

TEST_F(EquipIntensifyTest, TheFinalLevelIsTheLargerOfOwnAndInheritedUnderTheCap) {
    Build();
    EquipPtr piece = Bag(kWeapon, TypeQuality::SSR, 11); // cap 50
    // Own level 12 against an inherited 30 gives 30, so the main attribute gains 60 although the
    // piece's own level rises by only one. With 80 inherited the cap of 50 decides.
    piece->InheritAddLevel = 30;
    SetHave(kSilver, 1000);
    SetHave(kIron, 100);
    System().IntensifyEquip(piece, false);
    EXPECT_EQ(piece->Level, 12);
    EXPECT_EQ(System().GetFinalLevel(*piece), 30);
    EXPECT_FLOAT_EQ(piece->MainAttr.AdditionalValue, 2 * 30);
    piece->InheritAddLevel = 80;
    EXPECT_EQ(System().GetFinalLevel(*piece), 50);
}

TEST_F(EquipIntensifyTest, TheSSRLimitComesFromTheOwnOrTheInheritLevel) {
    Build();
    EquipPtr ssr = Bag(kWeapon, TypeQuality::SSR, 0);
    EXPECT_FALSE(System().IsSSRLevelUpLimit(*ssr));
    // Set on the model, not on the piece, whose own level stays 0. That is enough to reach the SSR
    // cap of 50.
    Model().InheritLevel = 50;
    EXPECT_TRUE(System().IsSSRLevelUpLimit(*ssr));
    EXPECT_FALSE(System().IsLevelUpLimit(*ssr)) << "promotion is offered instead";
    const EquipSystem::ItemList promote = System().GetIntensifyOrPromoteCost(*ssr);
    // The price is now the promotion's blood stone instead of the silver and iron of a level.
    ASSERT_EQ(promote.size(), 1u);
    EXPECT_EQ(promote[0].Id, kBlood);
    Model().InheritLevel = 0;
    // Without the inherit level the piece is an ordinary level 0 piece again and the next level's
    // price comes back.
    EXPECT_EQ(System().GetIntensifyOrPromoteCost(*ssr).front().Num, 10) << "level 1's silver";
}

TEST_F(EquipIntensifyTest, TheBestPiecesAverageCountsMissingPiecesAsZero) {
    Build();
    // Two pieces are worn and two lie in the bag, since the average draws on both.
    for (int level : {10, 8})
        Worn(level == 10 ? kWeapon : kHelmet, TypeQuality::R, level);
    for (int level : {6, 4})
        Bag(kRing, TypeQuality::R, level);
    // Only four pieces exist for six places: (10 + 8 + 6 + 4) / 6 is 4 after integer division.
    // Dividing by the four pieces present would give 7.
    EXPECT_EQ(System().GetMaxLevelNumPiecesEquipAveLevel(6), 4) << "28 / 6";
    EXPECT_EQ(System().GetMaxLevelNumPiecesEquipAveLevel(3), 8) << "the best three: 10, 8, 6";
}

TEST_F(EquipIntensifyTest, TheLevelRecordsReportTheHighestLevelAndStar) {
    Build();
    Bag(kWeapon, TypeQuality::R, 3);
    Worn(kHelmet, TypeQuality::UR3, 7);
    System().InitEquipLevelOrStartTask();
    // Exactly two records also shows that making and wearing the pieces reported no task by
    // itself.
    ASSERT_EQ(sent.tasks.size(), 2u);
    // The highest level is taken over worn and bag pieces together, so the helmet's 7 wins over
    // the weapon's 3.
    EXPECT_EQ(sent.tasks[0].Value, 7);
    EXPECT_EQ(sent.tasks[1].ConType, static_cast<int32_t>(TaskConType::RedQualityEquipAchieveStar));
    EXPECT_EQ(sent.tasks[1].Value, 3);
}

} // namespace
} // namespace EquipTest
