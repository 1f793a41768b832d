// What the manuals and the cultivation rank ask of the equipment, answered by the real pieces.
#include <gtest/gtest.h>

#include "game/features/equipment/manuals/CheatsEquipTerms.h"
#include "tests/game/features/equipment/gear/EquipFixture.h"

namespace EquipTest {
namespace {

using namespace Game::Runtime;

// Inside this unnamed namespace these hide the fixture's constants of the same names. Slot 3 is
// the one the fixture calls kNecklace; only the number reaches the pieces.
constexpr int32_t kWeapon = 1, kHelmet = 2, kArmour = 3;

TEST_F(EquipFixture, TheRanksCountsSeeTheWornSchemeAndForLevelsTheBagToo) {
    Build();
    Worn(kWeapon, TypeQuality::UR3, 12);
    Worn(kHelmet, TypeQuality::SSR, 5);
    Worn(kArmour, TypeQuality::UR, 3);
    // The bag piece has the best quality and the highest level, so it would raise every worn count
    // by one if the bag were included by mistake.
    Bag(kWeapon, TypeQuality::UR9, 20);
    auto* arch = architecture.get();
    struct Case {
        const char* what;
        int32_t got, want;
    };
    // The limits are inclusive: level 5 counts 12, 5 and 20. With no star needed the SSR piece is
    // still left out, because that count looks at red pieces only.
    const Case cases[] = {
        {"worn of quality SSR or better",
         CheatsEquipTerms::CalWearEquipmentByQuality(arch, Int(TypeQuality::SSR)), 3},
        {"worn of quality UR or better",
         CheatsEquipTerms::CalWearEquipmentByQuality(arch, Int(TypeQuality::UR)), 2},
        {"worn UR with two stars", CheatsEquipTerms::CalWearEquipmentByStartLevel(arch, 2), 1},
        {"worn UR, no star needed", CheatsEquipTerms::CalWearEquipmentByStartLevel(arch, 0), 2},
        {"worn and bag at level 5", CheatsEquipTerms::CalEquipmentLevelUp(arch, 5), 3},
        {"worn and bag at level 13", CheatsEquipTerms::CalEquipmentLevelUp(arch, 13), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(EquipFixture, TheManualsSeeAndShowTheEquipmentsChange) {
    Build();
    auto* arch = architecture.get();
    EXPECT_FALSE(CheatsEquipTerms::AttrIsChange(arch));
    System().AttrIsChange = true;
    EXPECT_TRUE(CheatsEquipTerms::AttrIsChange(arch));
    // Showing the change clears the system's flag and sends a single event.
    CheatsEquipTerms::ShowChangeAttr(arch);
    EXPECT_FALSE(System().AttrIsChange);
    EXPECT_EQ(sent.showChange, 1);
    EXPECT_EQ(CheatsEquipTerms::CalEquipmentLevelUp(nullptr, 0), 0) << "no equipment, nothing counted";
}

} // namespace
} // namespace EquipTest
