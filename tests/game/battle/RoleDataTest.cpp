/*
 * Checks how a role's attributes turn into the fields that combat reads, and how its health reacts
 * to damage, healing and protective states. Attribute tests put values with source keys into
 * AllAttrsCtrl; SetInitValue derives the fields once, and BindAttrs makes later changes carry
 * through. Health tests take a role from MakeRole, call AddHP and follow the outcome through its
 * change, death and hero-share events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "framework/events/TypeEventSystem.h"
#include "game/battle/BattleEvents.h"
#include "tests/fixtures/battle/BattleRoleFixture.h"

using namespace Game::Battle;
using AT = cfg::Role::AttrType;
using BattleTest::AttrRows;

namespace {

// One SetValue call. Values under different keys of an attribute add up, while a repeated key
// replaces its own: Def 100, then 40 under origin, plus 5 under defense, gives 45.
struct Contribution {
    AT type;
    int64_t value;
    const char* key;
};

TEST(RoleDataTest, DerivedFieldsFollowTheirAttributes) {
    struct Case {
        const char* name;
        std::vector<Contribution> set;
        // Percent attributes hold whole numbers: AttSpeedP 50 gives 1 + 0.5 = 1.5, and CritHurtP
        // 250 with CritHurtP2 30 gives 2.5 + 0.3 = 2.8. A partner attribute scales its base, so HP
        // 1000 with HPP 20 gives 1200, and MoveSpeed 300 with MoveSpeedP 50 gives 3 * 1.5 = 4.5.
        std::function<double(const RoleData&)> field;
        // Results are kept in range: -150 on attack speed would leave -0.5 and reads 0, a Dodge of
        // 80 + 50 stops at 100, and a count of 2^40 becomes the largest int32_t.
        double want;
    } cases[] = {
        {"crit damage is at least double",
         {{AT::CritHurtP, 150, "origin"}},
         [](auto& d) { return d.CritHurtP; },
         2.0},
        {"crit damage above double",
         {{AT::CritHurtP, 250, "origin"}},
         [](auto& d) { return d.CritHurtP; },
         2.5},
        {"second crit damage adds",
         {{AT::CritHurtP, 250, "origin"}, {AT::CritHurtP2, 30, "origin"}},
         [](auto& d) { return d.CritHurtP; },
         2.8},
        {"second crit damage alone",
         {{AT::CritHurtP2, 30, "origin"}},
         [](auto& d) { return d.CritHurtP2; },
         0.3},
        {"crit rates add",
         {{AT::CritRate, 10, "origin"}, {AT::CritRate2, 5, "origin"}},
         [](auto& d) { return static_cast<double>(d.CritRate); },
         15},
        {"attack speed never below 0",
         {{AT::AttSpeedP, -150, "origin"}},
         [](auto& d) { return d.AttackSpeed; },
         0},
        {"attack speed", {{AT::AttSpeedP, 50, "origin"}}, [](auto& d) { return d.AttackSpeed; }, 1.5},
        {"knock-back has no + 1",
         {{AT::KnockBackP, 30, "origin"}},
         [](auto& d) { return d.KnockBackP; },
         0.3},
        {"per-target area damage has no + 1",
         {{AT::AddRangeEachAttHurtP, 40, "origin"}},
         [](auto& d) { return d.AddRangeEachAttHurtP; },
         0.4},
        {"skill damage", {{AT::AddSkillHurtP, 20, "origin"}}, [](auto& d) { return d.AddSkillHurtP; }, 1.2},
        {"move speed with its partner",
         {{AT::MoveSpeed, 300, "origin"}, {AT::MoveSpeedP, 50, "buff"}},
         [](auto& d) { return d.MoveSpeed; },
         4.5},
        {"max HP with its partner",
         {{AT::HP, 1000, "origin"}, {AT::HPP, 20, "TeQuan"}},
         [](auto& d) { return static_cast<double>(d.MaxHP); },
         1200},
        {"negative attack reads 0",
         {{AT::Attack, -5, "origin"}},
         [](auto& d) { return static_cast<double>(d.CurAttack); },
         0},
        {"a key set again replaces its value",
         {{AT::Def, 100, "origin"}, {AT::Def, 40, "origin"}, {AT::Def, 5, "defense"}},
         [](auto& d) { return static_cast<double>(d.CurDef); },
         45},
        {"capped at the row's maximum",
         {{AT::Dodge, 80, "origin"}, {AT::Dodge, 50, "buff"}},
         [](auto& d) { return static_cast<double>(d.Dodge); },
         100},
        {"a count beyond 32 bits is clamped",
         {{AT::AddTargetNum, int64_t{1} << 40, "origin"}},
         [](auto& d) { return static_cast<double>(d.AddTargetNum); },
         std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        // Derived both at initialisation and on a later change.
        RoleData early(AttrRows());
        for (const Contribution& x : c.set)
            early.AllAttrsCtrl.SetValue(x.type, x.value, x.key, true);
        // Must follow the SetValue calls, since nothing is bound on this sheet and the fields are
        // filled from what is stored now.
        early.SetInitValue();
        EXPECT_NEAR(c.field(early), c.want, 1e-5) << c.name << " (initial values)";

        RoleData late(AttrRows());
        late.SetInitValue();
        // From here each SetValue updates the fields itself; the values set below come too late
        // for SetInitValue.
        late.BindAttrs();
        for (const Contribution& x : c.set)
            late.AllAttrsCtrl.SetValue(x.type, x.value, x.key, true);
        EXPECT_NEAR(c.field(late), c.want, 1e-5) << c.name << " (on change)";
    }
}

TEST(RoleDataTest, ClearDropsContributionsAndDerivations) {
    RoleData d(AttrRows());
    d.AllAttrsCtrl.SetValue(AT::HP, 500, "origin", true);
    d.SetInitValue();
    d.BindAttrs();
    int speedEvents = 0;
    d.MoveSpeedChangeEvent.Register(Lumo::Action<>([&] { ++speedEvents; }));
    d.AllAttrsCtrl.SetValue(AT::MoveSpeed, 200, "origin", true);
    EXPECT_EQ(speedEvents, 1);
    d.AllAttrsCtrl.SetValue(AT::MoveSpeed, 200, "origin", true); // the same value changes nothing
    EXPECT_EQ(speedEvents, 1);
    d.Clear();
    EXPECT_EQ(d.MaxHP, 0);
    EXPECT_EQ(d.CurHP, 500) << "clearing leaves the current HP to the next initialisation";
    // With the binding gone this 400 reaches neither the event nor the field, so MoveSpeed still
    // reads 2.0 from the earlier 200.
    d.AllAttrsCtrl.SetValue(AT::MoveSpeed, 400, "origin", true);
    EXPECT_EQ(speedEvents, 1) << "the derivations went with the reset";
    EXPECT_FLOAT_EQ(d.MoveSpeed, 2.0f);
}

TEST(RoleDataTest, HPChangesCarryTheirDeltaAndSaveStatesHoldOnce) {
    auto* role = BattleTest::MakeRole<RoleData>("enemy", true, 100);
    auto* buffs = role->GetComponent<BattleTest::RecordingBuffs>();
    std::vector<int64_t> deltas;
    int deaths = 0;
    role->sheet->HPChangeEvent.Register(Lumo::Action<int64_t>([&](int64_t d) { deltas.push_back(d); }));
    role->OverEvent().Register(Lumo::Action<>([&] { ++deaths; }));

    // Saving works on the outcome of a hit: 100 - 150 would be below 0, so HP stops at 1 and the
    // state is handed to the buffs for removal.
    role->AddStateBit(RoleState::AvoidDie, "impact", {});
    role->sheet->AddHP(-150);
    EXPECT_EQ(role->sheet->CurHP, 1) << "saved at 1 HP";
    EXPECT_EQ(buffs->removed, std::vector<int32_t>{RoleState::AvoidDie});
    EXPECT_EQ(deaths, 0);
    role->CancelStateBit(RoleState::AvoidDie, "impact");
    role->sheet->AddHP(-10);
    EXPECT_EQ(role->sheet->CurHP, -9) << "no lower bound";
    EXPECT_EQ(deaths, 1);
    role->sheet->AddHP(5); // still at or below 0: the death is raised again
    EXPECT_EQ(deaths, 2);
    role->sheet->AddHP(1000);
    EXPECT_EQ(role->sheet->CurHP, 100) << "never above the maximum";
    role->sheet->ResetHP();
    // The event reports the change asked for, not the one applied: -150 although HP fell by 99,
    // and 1000 although it rose by 104. ResetHP reports the full 100 even though HP was already
    // there.
    EXPECT_EQ(deltas, (std::vector<int64_t>{-150, -10, 5, 1000, 100}));
}

TEST(RoleDataTest, AHeroShieldAbsorbsOneHitWhileHealsApply) {
    auto* hero = BattleTest::MakeRole("hero", false, 1000, 12);
    auto& sheet = static_cast<HeroData&>(*hero->sheet);
    auto* buffs = hero->GetComponent<BattleTest::RecordingBuffs>();
    std::vector<std::pair<int32_t, float>> shares;
    Lumo::Action<const HeroHPEvent&> listener(
        [&](const HeroHPEvent& e) { shares.emplace_back(e.HeroId, e.CurPer); });
    Lumo::Event::TypeEventSystem::Global().Register<HeroHPEvent>(listener);

    sheet.AddHP(-300);
    hero->AddStateBit(RoleState::DefenseHurt, "shield", {});
    sheet.AddHP(-500);
    EXPECT_EQ(sheet.CurHP, 700) << "the shield takes the whole hit";
    EXPECT_EQ(buffs->removed, std::vector<int32_t>{RoleState::DefenseHurt});
    sheet.AddHP(100);
    EXPECT_EQ(sheet.CurHP, 800) << "a heal while shielded applies";
    EXPECT_FLOAT_EQ(sheet.CurHPPer, 0.8f);
    // The absorbed hit sends no share event, so only the shares after -300 and +100 are here: 700
    // / 1000 and 800 / 1000.
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0], std::make_pair(12, 0.7f));

    // No maximum HP: the share is 0, not a NaN.
    hero->CancelStateBit(RoleState::DefenseHurt, "shield");
    sheet.MaxHP = 0;
    sheet.AddHP(-1);
    EXPECT_EQ(sheet.CurHPPer, 0.0f);
    EXPECT_EQ(shares.back().second, 0.0f);
    // The listener writes to a local vector while the bus is global, so it is taken off at the
    // end.
    Lumo::Event::TypeEventSystem::Global().Unregister<HeroHPEvent>(listener);
}

} // namespace
