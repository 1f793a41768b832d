// The account-wide resonance level and the inherit level of the best six pieces.
#include <gtest/gtest.h>

#include "game/features/equipment/gear/EquipCommands.h"
#include "tests/game/features/equipment/gear/EquipFixture.h"

namespace EquipTest {
namespace {

using EquipResonanceTest = EquipFixture;

// Repeats within one piece count as well as repeats across pieces. AttackP occurs 2 + 3 = 5 times
// and HPP once, and the result is the count of the most frequent type.
TEST_F(EquipResonanceTest, TheSameTypeCountIsTakenOverEveryWornPiece) {
    Build(2);
    Worn(kWeapon, TypeQuality::R, 0,
         {Sec(AttrType::AttackP, 0.01f), Sec(AttrType::AttackP, 0.01f), Sec(AttrType::HPP, 0.01f)});
    Worn(kHelmet, TypeQuality::R, 0,
         {Sec(AttrType::AttackP, 0.01f), Sec(AttrType::AttackP, 0.01f), Sec(AttrType::AttackP, 0.01f)});
    EXPECT_EQ(System().GetAllDressEquipSameSecAttrNum(), 5);
}

TEST_F(EquipResonanceTest, TheNextRowsNeedsDecideTheUpgrade) {
    struct Case {
        int attackP;
        TypeQuality quality; // two pieces of it
        bool upgrades;
    };
    // Only the first case meets both needs of the next level. The second is one AttackP short, and
    // the third has the five secondaries but on pieces of too low a quality.
    for (const Case& c : {Case{5, TypeQuality::UR3, true}, Case{4, TypeQuality::UR3, false},
                          Case{5, TypeQuality::UR2, false}}) {
        Build(2);
        // The helmet below brings two AttackP, so the weapon gets the rest: 3 + 2 for five, 2 + 2
        // for four.
        std::vector<EquipAttr> first(static_cast<size_t>(c.attackP - 2), Sec(AttrType::AttackP, 0.01f));
        Worn(kWeapon, c.quality, 0, first);
        Worn(kHelmet, c.quality, 0, {Sec(AttrType::AttackP, 0.01f), Sec(AttrType::AttackP, 0.01f)});
        EXPECT_EQ(System().EquipResonanceIsCanUpgrade(), c.upgrades) << c.attackP;
        // The command is sent whatever the check answered, so the refusal has to happen in the
        // upgrade itself and not only in the query a screen would use.
        architecture->SendCommand(EquipResonanceUpgradeCommand{});
        EXPECT_EQ(Model().ResonanceLevel, c.upgrades ? 1 : 0);
        EXPECT_EQ(sent.resonanceUp, c.upgrades ? 1 : 0);
    }
}

// The needs are checked at the moment of the upgrade only. Taking the pieces off lowers neither
// the level nor the bonus.
TEST_F(EquipResonanceTest, AReachedLevelStaysAndKeepsItsBonus) {
    Build(2);
    std::vector<EquipAttr> five(5, Sec(AttrType::AttackP, 0.01f));
    EquipPtr weapon = Worn(kWeapon, TypeQuality::UR3, 0, five);
    EquipPtr helmet = Worn(kHelmet, TypeQuality::UR3);
    System().EquipResonanceUpgrade();
    ASSERT_EQ(Model().ResonanceLevel, 1);
    // The weapon's main value of 100 counts as 10000 hundredths, and resonance level 1 lifts it by
    // a tenth to 11000.
    EXPECT_EQ(Contribution(AttrType::Attack), 11000) << "10 percent on the main value";
    System().DressOrUnEquip(helmet);
    System().DressOrUnEquip(weapon);
    EXPECT_EQ(Model().ResonanceLevel, 1);
    // The same call takes a worn piece off and puts a bagged one on, so this one dresses the
    // weapon again. It is worn alone now, which no longer meets the needs, and still gets the full
    // bonus.
    System().DressOrUnEquip(weapon);
    EXPECT_EQ(Contribution(AttrType::Attack), 11000);
}

TEST_F(EquipResonanceTest, AtTheTopOrBeforeTheUnlockNothingHappens) {
    Build(2);
    // Level 2 is the last one. It is set directly, and the counters are cleared afterwards so that
    // only the events of the upgrade call are seen.
    Model().ResonanceLevel = 2;
    sent = {};
    System().EquipResonanceUpgrade();
    EXPECT_EQ(Model().ResonanceLevel, 2);
    EXPECT_EQ(sent.resonanceUp + sent.resonanceStatus + sent.dataChange, 0);
    Build(1); // chapter 0 passed: resonance not open
    Worn(kWeapon, TypeQuality::R);
    EXPECT_EQ(sent.resonanceStatus, 0);
    EXPECT_FALSE(System().EquipResonanceIsCanUpgrade());
}

// Supplies seven levelled pieces, one more than the inherit level looks at, so that there is a
// piece outside the best six.
class EquipInheritTest : public EquipFixture {
protected:
    // Levels 30, 25, 25 worn and 20, 18, 15, 10 in the bag.
    std::vector<EquipPtr> Seven() {
        // The order matters to the callers, which pick pieces by index: 4 is the level-18 piece, 5
        // the level-15 piece that sets the floor, and 6 the level-10 piece left outside the six.
        std::vector<EquipPtr> pieces;
        pieces.push_back(Worn(kWeapon, TypeQuality::SSR, 30));
        pieces.push_back(Worn(kHelmet, TypeQuality::SSR, 25));
        pieces.push_back(Worn(kRing, TypeQuality::SSR, 25));
        for (int level : {20, 18, 15, 10})
            pieces.push_back(Bag(kShoes, TypeQuality::SSR, level));
        return pieces;
    }
};

TEST_F(EquipInheritTest, TheSixthBestLevelIsTheFloorOfEveryPieceUnderItsCap) {
    Build(2);
    std::vector<EquipPtr> pieces = Seven();
    System().EquipInherit();
    EXPECT_EQ(Model().InheritLevel, 15);
    EXPECT_EQ(Model().InheritEquips.size(), 6u);
    EXPECT_FALSE(Model().IsInheritEquip(*pieces[6]));
    // The field holds the level the piece counts with, not the difference: 15 and not 5. The main
    // value follows it with 2 for each level, giving 30, while the piece's own level of 10 stays
    // out of the sum.
    EXPECT_EQ(pieces[6]->InheritAddLevel, 15);
    EXPECT_FLOAT_EQ(pieces[6]->MainAttr.AdditionalValue, 2 * 15);
    EquipPtr n = System().GeneralEquipmentById(ItemId(kWeapon, TypeQuality::N));
    EquipPtr r = System().GeneralEquipmentById(ItemId(kWeapon, TypeQuality::R));
    // Entering the bag is enough to receive the floor; EquipInherit is not called again. Each new
    // piece takes the smaller of the floor and its own cap, so N stops at 10 and R reaches 15.
    System().AddEquip(n);
    System().AddEquip(r);
    EXPECT_FLOAT_EQ(n->MainAttr.AdditionalValue, 2 * 10) << "capped at 10";
    EXPECT_FLOAT_EQ(r->MainAttr.AdditionalValue, 2 * 15);

    // The ranking uses a piece's own level, not the raised one. Without the 18 the best six are
    // 30, 25, 25, 20, 15 and 10, so the floor falls to 10. Had the R piece counted with its
    // inherited 15, the floor would have stayed at 15.
    System().DecompositionEquip(pieces[4], false); // the level-18 piece
    EXPECT_EQ(Model().InheritLevel, 10);
    EXPECT_EQ(pieces[6]->InheritAddLevel, 10);
}

// A piece at level 0 does not enter the list. Six pieces are in the bag but only five qualify, and
// without a full six there is no floor.
TEST_F(EquipInheritTest, FivePiecesAboveZeroGiveNoInheritLevel) {
    Build(2);
    for (int level : {9, 8, 7, 6, 5})
        Bag(kWeapon, TypeQuality::SSR, level);
    Bag(kWeapon, TypeQuality::SSR, 0);
    System().EquipInherit();
    EXPECT_EQ(Model().InheritEquips.size(), 5u);
    EXPECT_EQ(Model().InheritLevel, 0);
}

// The list and the level are separate results: the six best are collected even while inherit is
// closed, but the level stays 0 and no piece is raised.
TEST_F(EquipInheritTest, BeforeTheUnlockTheListIsBuiltButNoPieceChanges) {
    Build(1);
    std::vector<EquipPtr> pieces = Seven();
    System().EquipInherit();
    EXPECT_EQ(Model().InheritEquips.size(), 6u);
    EXPECT_EQ(Model().InheritLevel, 0);
    EXPECT_EQ(pieces[6]->InheritAddLevel, 0);
}

TEST_F(EquipInheritTest, IntensifyingTheSixthPieceRaisesTheLevel) {
    Build(2);
    std::vector<EquipPtr> pieces = Seven();
    System().EquipInherit();
    SetHave(kSilver, 1000);
    SetHave(kIron, 10);
    // The level-15 piece goes to 16 and is still the sixth best, below the 18 and above the 10, so
    // the floor moves up with it.
    System().IntensifyEquip(pieces[5], false);
    EXPECT_EQ(Model().InheritLevel, 16);
}

TEST_F(EquipInheritTest, ANewHighestChapterOpensInheritAndResonanceChecks) {
    Build(1);
    std::vector<EquipPtr> pieces = Seven();
    // Clears what building and dressing sent, so that the single status event below can only come
    // from the new chapter.
    sent = {};
    // Passing the chapter must start the recount by itself. EquipInherit is not called here, yet
    // the floor of 15 appears.
    Chapters().SetHighestChapter(2);
    EXPECT_EQ(Model().InheritLevel, 15);
    EXPECT_EQ(sent.resonanceStatus, 1);
}

} // namespace
} // namespace EquipTest
