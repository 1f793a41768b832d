// Promotion of an SSR piece at its limit into a red piece, and baptize of its secondaries.
#include <gtest/gtest.h>

#include "config/tables/tasks/TaskTables.h"
#include "game/features/equipment/gear/EquipCommands.h"
#include "tests/game/features/equipment/gear/EquipFixture.h"
#include "tests/support/LogCapture.h"

namespace EquipTest {
namespace {

// Adds a piece that is ready for promotion, with exactly the price in hand. Each test then varies
// one condition: the chapter, the stock, the network or whether the piece is worn.
class EquipPromoteTest : public EquipFixture {
protected:
    // Level 50 is the SSR cap, and the two secondaries let a test check that promotion keeps their
    // number. Build must have run before this, since the piece goes into the current model.
    EquipPtr AtLimit(bool worn) {
        EquipPtr piece =
            Bag(kWeapon, TypeQuality::SSR, 50, {Sec(AttrType::AttackP, 0.03f), Sec(AttrType::HPP, 0.02f)});
        if (worn) System().DressOrUnEquip(piece);
        // Three blood is the exact price of a promotion: a success leaves 0 and a stock of 2 is
        // refused. A test that needs another amount sets it after this call.
        SetHave(kBlood, 3);
        return piece;
    }
};

// The highest chapter decides which star rows can be drawn: none at 0, stars 1 to 3 at chapter 3,
// all nine at chapter 6. Star 3 weighs 10 both as the last reachable row and in the middle of the
// full list, so the higher weight of 12 belongs to the table's last row and not to the last
// reachable one.
TEST_F(EquipPromoteTest, TheStarWeightsAreTheReachableRowsAndTheLastRowTakesThePrivilege) {
    struct Case {
        int32_t highestChapter;
        std::vector<std::pair<int32_t, float>> weights;
    };
    const Case cases[] = {
        {0, {}},
        {3, {{1, 60}, {2, 30}, {3, 10}}},
        {6, {{1, 60}, {2, 30}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 10}, {9, 12}}},
    };
    for (const Case& c : cases) {
        Build(c.highestChapter);
        EXPECT_EQ(System().GetPromoteWeights(), c.weights) << "highest chapter " << c.highestChapter;
    }
}

// Promotion changes the piece in place, so the pointer held here shows the new row, quality and
// star.
TEST_F(EquipPromoteTest, APromotedPieceIsRedKeepsItsLevelAndUploadsAtOnce) {
    Build(3);
    EquipPtr piece = AtLimit(false);
    // The row id is taken before the command, because promotion overwrites it and the event must
    // still report the old one.
    const int32_t before = piece->Id;
    architecture->SendCommand(PromotionEquipCommand{piece});
    // The star is drawn at random, so only its range can be checked. At chapter 3 the stars are 1
    // to 3, and with Quality = Star + 3 the quality lies between 4 and 6.
    EXPECT_GE(piece->Quality, Int(TypeQuality::UR));
    EXPECT_LE(piece->Quality, Int(TypeQuality::UR3));
    EXPECT_EQ(piece->Star, piece->Quality - 3);
    EXPECT_EQ(piece->Id, ItemId(kWeapon, static_cast<TypeQuality>(piece->Quality)));
    EXPECT_EQ(piece->Level, 50);
    // The level bonus is counted again on the new row, where each of the 50 levels adds 2 to the
    // main value.
    EXPECT_FLOAT_EQ(piece->MainAttr.AdditionalValue, 2 * 50);
    EXPECT_EQ(piece->SecondaryAttrs->size(), 2u);
    EXPECT_EQ(Have(kBlood), 0);
    EXPECT_TRUE(Model().LastSaveUploadNow);
    ASSERT_EQ(sent.promotions.size(), 1u);
    EXPECT_EQ(sent.promotions[0].PrePromotionId, before);
    EXPECT_EQ(sent.closeTips, 1);
    ASSERT_FALSE(sent.tasks.empty());
    EXPECT_EQ(sent.tasks.back().ConType,
              static_cast<int32_t>(cfg::Tasks::TaskConType::RedQualityEquipAchieveStar));
    EXPECT_EQ(sent.tasks.back().Value, piece->Star);
    // The level is still 50, but the cap check asks for SSR quality as well, so the red piece
    // cannot be promoted a second time.
    EXPECT_FALSE(System().IsSSRLevelUpLimit(*piece));
}

TEST_F(EquipPromoteTest, AWornPieceMovesItsContributionToTheRedValues) {
    Build(3);
    EquipPtr piece = AtLimit(true);
    // The secondary's 0.03 counts as 3 hundredths. This is the value the snapshot must still hold
    // after the promotion.
    ASSERT_EQ(Contribution(AttrType::AttackP), 3);
    System().PromotionEquip(piece);
    EXPECT_EQ(Contribution(AttrType::Attack), System().GetEquipAttrValue(*piece).at(AttrType::Attack));
    // The expected sum is read from the promoted piece. Each secondary is cut to whole hundredths
    // before it is added, since adding the floats first could round to a different total.
    int64_t attackP = 0;
    for (const EquipAttr& a : *piece->SecondaryAttrs)
        if (a.Type == Int(AttrType::AttackP))
            attackP += static_cast<int64_t>((a.BaseValue + a.AdditionalValue) * 100.0f);
    EXPECT_EQ(Contribution(AttrType::AttackP), attackP);
    EXPECT_TRUE(System().AttrIsChange) << "the command shows it";
    EXPECT_EQ(System().Snapshot().at(AttrType::AttackP), 3);
}

// Promotion is offered for an SSR piece at its cap only; a command for any other piece is refused.
TEST_F(EquipPromoteTest, APieceNotAtTheSSRCapIsNotPromoted) {
    struct Case {
        const char* name;
        TypeQuality quality;
        int32_t level;
    };
    // Each case fails one half of the condition or both: N at 0 has neither quality nor level, SSR
    // at 49 is one level short, and UR2 at 50 has the level but is past SSR.
    for (const Case& c : {Case{"an N piece at level 0", TypeQuality::N, 0},
                          Case{"an SSR piece below its cap", TypeQuality::SSR, 49},
                          Case{"a red piece", TypeQuality::UR2, 50}}) {
        SCOPED_TRACE(c.name);
        Build(3);
        EquipPtr piece = Bag(kWeapon, c.quality, c.level);
        // The full price is in hand, so the refusal can only come from the piece and not from a
        // shortage.
        SetHave(kBlood, 3);
        architecture->SendCommand(PromotionEquipCommand{piece});
        EXPECT_EQ(piece->Quality, Int(c.quality));
        EXPECT_EQ(Have(kBlood), 3);
        EXPECT_TRUE(sent.promotions.empty());
        EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning,
                                                      "only an SSR piece at its level cap"));
    }
}

TEST_F(EquipPromoteTest, ARefusedPromotionChangesNothing) {
    struct Case {
        const char* name;
        int32_t highestChapter;
        int64_t blood;
        bool online;
        std::vector<int32_t> getMore;
    };
    // Only a shortage opens the get-more dialog, and it asks for the missing item. Without a
    // network or a reachable star the promotion ends with no dialog for items, although the price
    // could be paid.
    const Case cases[] = {
        {"short of the price", 3, 2, true, {kBlood}},
        {"no network", 3, 3, false, {}},
        {"no reachable star", 0, 3, true, {}},
    };
    for (const Case& c : cases) {
        Build(c.highestChapter);
        // A new device for each case keeps the unreachable network of one case from carrying over
        // into the next.
        auto device = std::make_shared<Engine::FakeDevice>();
        if (!c.online) {
            device->reachability = Engine::NetworkReachability::NotReachable;
            // The no-network alert has no template in this world.
            TestSupport::ExpectLog("UIViewInfoAttribute");
        }
        Engine::Device::SetBackend(device);
        // The list is emptied for each case, so that a dialog opened by the shortage case is not
        // counted in the two that follow.
        screens->getMore.clear();
        EquipPtr piece = AtLimit(true);
        // Replaces the three blood that AtLimit has just set, so it has to come after that call.
        SetHave(kBlood, c.blood);
        // Read after the piece is put on, so it includes the piece's own share. An equal value
        // afterwards means the contribution was neither withdrawn nor counted twice.
        const int64_t attack = Contribution(AttrType::Attack);
        System().PromotionEquip(piece);
        EXPECT_EQ(piece->Quality, Int(TypeQuality::SSR)) << c.name;
        EXPECT_EQ(Have(kBlood), c.blood) << c.name;
        EXPECT_EQ(Contribution(AttrType::Attack), attack) << c.name;
        EXPECT_EQ(screens->getMore, c.getMore) << c.name;
        EXPECT_TRUE(sent.promotions.empty()) << c.name;
    }
}

using EquipBaptizeTest = EquipFixture;

TEST_F(EquipBaptizeTest, ThePriceGrowsWithEveryLockedSecondaryButNotTheAwakeningAttribute) {
    Build();
    EquipPtr piece = Piece(kWeapon, TypeQuality::SSR, 0,
                           {Sec(AttrType::AttackP, 0.03f), Sec(AttrType::HPP, 0.02f),
                            Sec(AttrType::DefP, 0.02f), Sec(AttrType::SecondaryAllAttrP, 0.3f)});
    struct Case {
        std::vector<size_t> locked;
        int64_t price;
    };
    // The price is the base of 2 times one more than the number of locked ordinary secondaries. No
    // lock gives 2, two locks give 2 × 3 = 6. Locking 0 and 3 gives 2 × 2 = 4, because index 3 is
    // the awakening attribute and does not count.
    for (const Case& c : {Case{{}, 2}, Case{{0, 2}, 6}, Case{{0, 3}, 4}}) {
        // The same piece serves all cases, so the locks of the previous case are cleared first.
        for (EquipAttr& a : *piece->SecondaryAttrs)
            a.IsLock = false;
        for (size_t i : c.locked)
            (*piece->SecondaryAttrs)[i].IsLock = true;
        const EquipSystem::ItemList price = System().GetEndBaptizeCost(*piece);
        ASSERT_EQ(price.size(), 1u);
        EXPECT_EQ(price[0].Num, c.price);
    }
}

TEST_F(EquipBaptizeTest, UnlockedSecondariesAreRedrawnAtTheirLevelLockedOnesAndTheAwakeningStay) {
    Build();
    EquipPtr piece = Worn(kWeapon, TypeQuality::SSR, 0,
                          {Sec(AttrType::AttackP, 0.03f, 0.02f, 3), Sec(AttrType::HPP, 0.02f, 0, 1),
                           Sec(AttrType::SecondaryAllAttrP, 0.3f, 0, 1)});
    (*piece->SecondaryAttrs)[1].IsLock = true;
    // These are copies, not references: the baptize rewrites the list in place, and a reference
    // would then compare the new value with itself.
    const EquipAttr locked = (*piece->SecondaryAttrs)[1];
    const EquipAttr awakening = (*piece->SecondaryAttrs)[2];
    SetHave(kBlood, 4);
    System().ShowChangeAttr();
    architecture->SendCommand(EquipBaptizeCommand{piece});
    EXPECT_EQ(Have(kBlood), 0) << "one lock: twice the base price";
    const auto& after = *piece->SecondaryAttrs;
    // The redraw may change the type and the base value but carries the quality level over. The
    // bonus follows from that level: 0.01 for each step above the row's first level, so level 3
    // gives 0.01 × (3 - 1) = 0.02.
    EXPECT_EQ(after[0].AttrQualityLevel, 3);
    EXPECT_FLOAT_EQ(after[0].AdditionalValue, 0.01f * 2) << "level 3 on a row starting at 1";
    EXPECT_NE(after[0].Type, Int(AttrType::SecondaryAllAttrP));
    EXPECT_EQ(after[1].Type, locked.Type);
    EXPECT_EQ(after[1].BaseValue, locked.BaseValue);
    EXPECT_EQ(after[2].Type, awakening.Type);
    EXPECT_EQ(after[2].BaseValue, awakening.BaseValue);
    EXPECT_EQ(sent.baptized, 1);
    const EquipSystem::AttrMap values = System().GetEquipAttrValue(*piece);
    // The piece is the only one worn, so the contribution of each type it has must equal the
    // piece's own value after the redraw. A missing recount would leave the old numbers here.
    for (const auto& [type, value] : values)
        EXPECT_EQ(Contribution(type), value) << static_cast<int>(type);
}

// Two rules meet here: the awakening attribute is left out of the redraw even when unlocked, and
// it is not among the types a redraw can give. Breaking the first could lose it, and breaking the
// second could produce two.
TEST_F(EquipBaptizeTest, ABaptizeNeverRollsASecondAwakeningAttribute) {
    Build();
    EquipPtr piece = Bag(
        kWeapon, TypeQuality::UR9, 0,
        {Sec(AttrType::AttackP, 0.03f), Sec(AttrType::HPP, 0.02f), Sec(AttrType::SecondaryAllAttrP, 0.3f)});
    piece->AwakenLevel = 1;
    // A baptize that cannot be paid for leaves the piece as it was, and the count below would then
    // hold without a redraw. The large stock is what lets the rounds take place.
    SetHave(kBlood, 1000);
    // The drawn type is random, so a single round would say little; forty rounds give an excluded
    // type many chances to appear.
    for (int i = 0; i < 40; ++i) {
        System().EquipBaptize(piece);
        int awakening = 0;
        for (const EquipAttr& a : *piece->SecondaryAttrs)
            awakening += a.Type == Int(AttrType::SecondaryAllAttrP);
        ASSERT_EQ(awakening, 1);
    }
}

// An unlocked awakening attribute does not count as something to redraw. With both ordinary
// secondaries locked nothing is left, and the command must stop before it takes the price.
TEST_F(EquipBaptizeTest, WithEverySecondaryLockedNothingIsRerolledOrPaid) {
    Build();
    EquipPtr piece = Bag(
        kWeapon, TypeQuality::UR9, 0,
        {Sec(AttrType::AttackP, 0.03f), Sec(AttrType::HPP, 0.02f), Sec(AttrType::SecondaryAllAttrP, 0.3f)});
    piece->AwakenLevel = 1;
    (*piece->SecondaryAttrs)[0].IsLock = true;
    (*piece->SecondaryAttrs)[1].IsLock = true; // the awakening attribute is never re-rolled
    // A copy of the whole list, since the values are compared after the command has had the chance
    // to change them.
    const std::vector<EquipAttr> before = *piece->SecondaryAttrs;
    SetHave(kBlood, 100);
    architecture->SendCommand(EquipBaptizeCommand{piece});
    EXPECT_EQ(Have(kBlood), 100);
    EXPECT_EQ(sent.baptized, 0);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ((*piece->SecondaryAttrs)[i].BaseValue, before[i].BaseValue) << i;
    EXPECT_TRUE(
        TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "is locked; the baptize is refused"));
}

TEST_F(EquipBaptizeTest, ShortOfThePriceTheGetMoreDialogOpensAndThePieceStays) {
    Build();
    EquipPtr piece = Bag(kWeapon, TypeQuality::SSR, 0, {Sec(AttrType::AttackP, 0.03f)});
    // One short of the base price of 2 that applies without a lock.
    SetHave(kBlood, 1);
    System().EquipBaptize(piece);
    // Exact equality is right for the float here, because the value must be untouched and not
    // merely close.
    EXPECT_EQ(piece->SecondaryAttrs->front().BaseValue, 0.03f);
    EXPECT_EQ(screens->getMore, std::vector<int32_t>{kBlood});
    EXPECT_EQ(sent.baptized, 0);
}

} // namespace
} // namespace EquipTest
