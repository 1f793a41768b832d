// A piece's values in hundredths (single precision, in the fixed order), the "Equip" contribution
// of the selected scheme, the totals with the manual bonus and the change snapshot.
#include <gtest/gtest.h>

#include "framework/events/TypeEventSystem.h"
#include "game/features/equipment/manuals/CheatsEvents.h"
#include "tests/game/features/equipment/gear/EquipFixture.h"

namespace EquipTest {
namespace {

using EquipValuesTest = EquipFixture;

TEST_F(EquipValuesTest, TheMainEntryIsComputedInSinglePrecision) {
    Build();
    Model().ResonanceLevel = 1; // 10 percent
    // The percentage is the sum of the base and the bonus, 0.045 + 0.005 = 0.05.
    EquipPtr piece = Piece(kWeapon, TypeQuality::R, 0, {Sec(AttrType::MainAttrP, 0.045f, 0.005f)});
    piece->MainAttr.BaseValue = 100;
    piece->MainAttr.AdditionalValue = 20;
    const EquipSystem::AttrMap values = System().GetEquipAttrValue(*piece);
    // The main value is 120 × 1.05 × 1.10 = 138.6, or 13860 hundredths in exact arithmetic. In
    // single precision the product falls just below and is cut to 13859. MainAttrP is already part
    // of this value, so it gets no entry of its own.
    EXPECT_EQ(values, (EquipSystem::AttrMap{{AttrType::Attack, 13859}}))
        << "double precision would give 13860";
    EXPECT_EQ(System().GetEquipMainAttrValueByMainAttrPAdd(*piece), 12599)
        << "no resonance, no manual; 1.05f × 120 falls short of 126";
}

TEST_F(EquipValuesTest, SecondariesAddTheirHundredthsByType) {
    Build();
    struct Case {
        const char* name;
        std::vector<EquipAttr> secondaries;
        EquipSystem::AttrMap values;
    };
    // Secondaries are added by type after conversion: 8 + 2 gives 10 for AttackP, and a flat
    // Attack of 3.0 adds 300 to the main 10000. The awakening attribute keeps its own entry of 25
    // and lifts nothing in this map.
    const Case cases[] = {
        {"none", {}, {{AttrType::Attack, 10000}}},
        {"two AttackP",
         {Sec(AttrType::AttackP, 0.08f), Sec(AttrType::AttackP, 0.02f)},
         {{AttrType::Attack, 10000}, {AttrType::AttackP, 10}}},
        {"the main type's own", {Sec(AttrType::Attack, 3.0f)}, {{AttrType::Attack, 10300}}},
        {"awakening apart",
         {Sec(AttrType::SecondaryAllAttrP, 0.25f)},
         {{AttrType::Attack, 10000}, {AttrType::SecondaryAllAttrP, 25}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(System().GetEquipAttrValue(*Piece(kWeapon, TypeQuality::R, 0, c.secondaries)), c.values)
            << c.name;
}

TEST_F(EquipValuesTest, TotalsByTypeCountMainAttrPSecondariesAndTheManualBonus) {
    Build();
    Worn(kWeapon, TypeQuality::R, 0, {Sec(AttrType::MainAttrP, 0.05f), Sec(AttrType::Attack, 1.0f)});
    Worn(kHelmet, TypeQuality::R, 0, {Sec(AttrType::MainAttrP, 0.03f)});
    // Asked for by itself, MainAttrP is the sum over the worn pieces, 5 + 3. The map of all totals
    // leaves it out, because it is already worked into the main values.
    EXPECT_EQ(System().GetFinalAttrsValueByType(AttrType::MainAttrP), 8);
    EXPECT_EQ(System().GetFinalAttrsValueByType(AttrType::Attack), 10499 + 100)
        << "1.05f × 100 × 100 falls short";
    EXPECT_EQ(System().GetFinalAllAttrsValue().count(AttrType::MainAttrP), 0u);
    // The three functions supply a lift for the main value by slot, percentages by type and a flat
    // bonus by type.
    EquipCheatsTerms::SetForTests({[](int32_t slot) { return slot == kWeapon ? 0.5f : 0.0f; },
                                   [] {
                                       return std::map<AttrType, float>{{AttrType::DefP, 0.15f}};
                                   },
                                   [](AttrType t) { return t == AttrType::Attack ? 2.0f : 0.0f; }});
    // The lift is added to MainAttrP and not multiplied with it: 100 × (1 + 0.05 + 0.5) gives
    // 15500, where a product would give 15750. The secondary adds 100, and the manual's flat 2.0
    // adds 200.
    EXPECT_EQ(System().GetFinalAttrsValueByType(AttrType::Attack), 15500 + 100 + 200)
        << "lift 0.5 on the weapon";
    // No worn piece has DefP, so a type that comes from the manuals alone must still appear in the
    // map.
    EXPECT_EQ(System().GetAllAttrValueHaveCheatsAdd().at(AttrType::DefP), 15);
}

TEST_F(EquipValuesTest, RecountTakesTheSelectedSchemeOnly) {
    Build();
    Worn(kWeapon, TypeQuality::R, 0, {Sec(AttrType::AttackP, 0.04f)});
    EXPECT_EQ(Contribution(AttrType::Attack), 10000);
    EXPECT_EQ(Contribution(AttrType::AttackP), 4);
    const int refreshes = sent.refreshView;
    // Scheme 2 is empty. The recount has to withdraw the values of scheme 0 and not merely add
    // those of the new scheme, otherwise the old 10000 would remain.
    System().ChangeScheme(2);
    EXPECT_EQ(Contribution(AttrType::Attack), 0);
    EXPECT_EQ(Contribution(AttrType::AttackP), 0);
    EXPECT_GT(sent.refreshView, refreshes);
}

TEST_F(EquipValuesTest, TwoManualChangesBeforeADisplayKeepTheFirstSnapshot) {
    Build();
    EquipPtr weapon = Worn(kWeapon, TypeQuality::R);
    // Dressing the weapon left a change waiting to be shown. Showing it clears the flag, so the
    // next event starts a new snapshot.
    System().ShowChangeAttr();
    ASSERT_FALSE(System().AttrIsChange);
    auto& bus = Lumo::Event::TypeEventSystem::Global();
    bus.Send(GoingToChangeCheatsEvent{});
    EXPECT_TRUE(System().AttrIsChange);
    // Changes the piece without a recount, raising its main value from 100 to 150 between the two
    // events.
    weapon->MainAttr.AdditionalValue = 50;
    // A change is already pending, so this event must keep the first snapshot. Taking a new one
    // would lose the starting point of the difference shown to the player.
    bus.Send(GoingToChangeCheatsEvent{});
    EXPECT_EQ(System().Snapshot().at(AttrType::Attack), 10000);
    bus.Send(CheckCheatsChangeEvent{});
    EXPECT_EQ(Contribution(AttrType::Attack), 15000) << "the recount after the manual change";
    // The difference runs from the first snapshot to the recounted value: 15000 - 10000.
    EXPECT_EQ(System().GetChangeAttrDifferenceValueByType(AttrType::Attack), 5000);
    System().ShowChangeAttr();
    // One display came from the call at the start and one from the call just made.
    EXPECT_EQ(sent.showChange, 2);
}

} // namespace
} // namespace EquipTest
