// The attribute formula: star factor × base × growth, × the shared set's percentage on its own,
// × one factor that adds artifacts, skin level and martial studies; and the per-hero battle set.
#include <gtest/gtest.h>

#include "tests/game/features/growth/heroes/HeroFixture.h"

namespace HeroTest {
namespace {

// ((1 × 5) / 100 + 1) × 100 in single precision, as the artifact total computes it.
const float kJustBelow105 = (static_cast<float>(1 * 5) / 100.0f + 1.0f) * 100.0f;

TEST_F(HeroFixture, TheFormulaTakesEveryTermInSinglePrecisionAndCutsTowardZero) {
    // The case expecting 2050 means something only if this constant really rounds to below 105, so
    // the test stops here otherwise.
    ASSERT_LT(kJustBelow105, 105.0f);
    struct Case {
        const char* what;
        AttrType type;
        int16_t level; // the hero's level; the formula uses one less
        int32_t star;
        // All four are percentages: S from the shared set, A from artifacts, K from the skin
        // level, J from martial studies. A alone is a float and can carry a fraction.
        int64_t S;
        float A;
        int64_t K, J;
        int64_t value;
    };
    // The SSR hero: Attack 100, HP 1000, Def 50, growth 0.1 a level; star 2 is × 1.5 (Def × 1.4).
    const Case cases[] = {
        {"level 1, no bonus", AttrType::Attack, 1, 1, 0, 0, 0, 0, 100},
        {"level 5: four levels of growth", AttrType::Attack, 5, 1, 0, 0, 0, 0, 140},
        {"star 2", AttrType::Attack, 1, 2, 0, 0, 0, 0, 150},
        {"HP at level 3 and star 2", AttrType::HP, 3, 2, 0, 0, 0, 0, 1800},
        {"Def at star 2", AttrType::Def, 1, 2, 0, 0, 0, 0, 70},
        {"the shared set alone", AttrType::Attack, 1, 1, 20, 0, 0, 0, 120},
        {"×1.2×1.2, not ×1.2×1.1×1.05×1.05", AttrType::Attack, 1, 1, 20, 10, 5, 5, 144},
        {"a fraction of artifacts, cut", AttrType::Attack, 1, 1, 0, 2.5f, 0, 0, 102},
        // The artifact total of base 100, intensify 1 % at level 5 lies just below 105 in single
        // precision; the formula's own single-precision steps then give 2050 (in double, 2049).
        {"the artifacts' total just below 105", AttrType::HP, 1, 1, 0, kJustBelow105, 0, 0, 2050},
        {"martial studies alone", AttrType::Def, 1, 1, 0, 0, 0, 10, 55},
        {"skin level alone", AttrType::HP, 2, 1, 0, 0, 20, 0, 1320},
        {"a type that is not a main value", AttrType::AttackP, 1, 1, 20, 10, 5, 5, 0},
        {"no such star", AttrType::Attack, 1, 9, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh roster for each case, so the shared set does not keep the percentage of the case
        // before.
        Build();
        // Bonuses are stored under the percentage type, not the main one. AttackP itself falls to
        // the last branch, so its case has real bonuses in place and must still give 0.
        const AttrType percent = c.type == AttrType::HP    ? AttrType::HPP
                                 : c.type == AttrType::Def ? AttrType::DefP
                                                           : AttrType::AttackP;
        Model().AllAttrsCtrl.SetValue(percent, c.S, "Equip", true);
        HeroGrowthTerms::Overrides terms;
        // The terms answer for the percentage type alone; a formula that asked for the main type
        // would get nothing and miss the expected value.
        terms.Artifact = [&](AttrType t) { return t == percent ? c.A : 0.0f; };
        terms.Skin = [&](AttrType t) { return t == percent ? c.K : 0; };
        // Studies belong to one hero, so this term also checks that the right id is passed in.
        terms.Excellent = [&](int32_t id, AttrType t) { return id == kSSR && t == percent ? c.J : 0; };
        HeroGrowthTerms::SetForTests(terms);
        H(kSSR).SetNewLevel(c.level);
        EXPECT_EQ(System().GetPreUpgradeAttrValue(kSSR, c.type, c.star), c.value) << c.what;
    }
}

// The preview shown before an upgrade must equal the value found after it. Before the cut, HP at
// star 2 is 1000 × 1.5 × 1.1 × 1.15 = 1897.5 at level 2 and 1000 × 1.5 × 1.2 × 1.15 = 2070 at
// level 3.
TEST_F(HeroFixture, TheValueAfterTheNextUpgradeIsTheValueOnceUpgraded) {
    Build();
    Model().AllAttrsCtrl.SetValue(AttrType::HPP, 15, "Equip", true);
    Hero& hero = Owned(kSSR, 2, 10);
    SetCount(kSilver, 1000);
    const int64_t after = System().GetAfterUpgradeAttrValue(kSSR, AttrType::HP, 2);
    EXPECT_GT(after, System().GetPreUpgradeAttrValue(kSSR, AttrType::HP, 2));
    System().Upgrade(kSSR);
    // Stops the test if the upgrade was refused, as the next comparison would then be made at the
    // old level.
    ASSERT_EQ(hero.Level, 3);
    EXPECT_EQ(System().GetPreUpgradeAttrValue(&hero, AttrType::HP, 2), after);
    // A null hero and an id without a roster entry both give 0.
    EXPECT_EQ(System().GetPreUpgradeAttrValue(static_cast<const Hero*>(nullptr), AttrType::HP, 2), 0);
    EXPECT_EQ(System().GetPreUpgradeAttrValue(39999, AttrType::HP, 2), 0);
}

// The hero is at level 5 with 50 % and 40 % bonuses, none of which may show. The given level is
// used as it is, not reduced by one as in the other formula: level 1 at star 2 gives 100 × 1.5 ×
// 1.1 = 165.
TEST_F(HeroFixture, TheScriptedLevelsValueTakesTheGivenLevelAndNoBonus) {
    Build();
    Owned(kSSR, 5, 0);
    Model().AllAttrsCtrl.SetValue(AttrType::AttackP, 50, "Equip", true);
    HeroGrowthTerms::Overrides terms;
    terms.Artifact = [](AttrType) { return 40.0f; };
    HeroGrowthTerms::SetForTests(terms);
    // The battle passes level 1: one level of growth, whatever the hero's own level.
    EXPECT_EQ(System().GetInitialAttrValue(kSSR, AttrType::Attack, 1, 2), 165);
    // Level 0 means no growth, so the bare base comes back.
    EXPECT_EQ(System().GetInitialAttrValue(kSSR, AttrType::HP, 0, 1), 1000);
    EXPECT_EQ(System().GetInitialAttrValue(kSSR, AttrType::CritRate, 1, 1), 0);
}

// The set is refilled on each call and the same object is returned, so a caller must finish
// reading one hero's set before asking for the next.
TEST_F(HeroFixture, TheBattleSetIsOneObjectHoldingOnlyTheLastHerosPassivesAndStudies) {
    Build();
    Owned(kSSR, 3, 0);
    HeroGrowthTerms::Overrides terms;
    // The callback writes into the set it is handed, and only for kSSR; kN's set must then show no
    // trace of it.
    terms.ExcellentNotUsed = [](int32_t id, AllAttrsCtrl* set) {
        if (id == kSSR) set->SetValue(AttrType::CritRate, 4, "excellent", true);
    };
    HeroGrowthTerms::SetForTests(terms);
    const AllAttrsCtrl* first = System().GetHeroAttrsCtrl(kSSR);
    ASSERT_NE(first, nullptr);
    // A passive is entered under "pskill" and its Id, so each source can be read apart from the
    // others.
    EXPECT_EQ(first->GetAttrCtrl(AttrType::AttackP)->GetValue("pskill2"), 10) << "opened at 3";
    EXPECT_EQ(first->GetAttrCtrl(AttrType::CritRate)->GetValue("pskill3"), 7);
    EXPECT_EQ(first->GetAttrCtrl(AttrType::CritRate)->GetValue("excellent"), 4);
    // Different keys of one attribute add up: 7 from the passive and 4 from the studies.
    EXPECT_EQ(first->GetAttrValue(AttrType::CritRate), 11);
    EXPECT_EQ(first->GetAttrValue(AttrType::CGSYP), 0) << "opens at 4";

    const AllAttrsCtrl* second = System().GetHeroAttrsCtrl(kN);
    // From here on first also shows kN's values, as both pointers name the same set.
    EXPECT_EQ(second, first) << "one set reused";
    EXPECT_EQ(second->GetAttrValue(AttrType::CritRate), 0);
    EXPECT_EQ(second->GetAttrValue(AttrType::AttackP), 0);
    EXPECT_EQ(second->GetAttrCtrl(AttrType::GJSYP)->GetValue("pskill1"), 5);
    // An unknown id still gets a set rather than null, and the 5 that kN left in it must be gone.
    EXPECT_EQ(System().GetHeroAttrsCtrl(39999)->GetAttrValue(AttrType::GJSYP), 0) << "no roster entry";
}

} // namespace
} // namespace HeroTest
