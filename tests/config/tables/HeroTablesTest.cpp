// Heroes, bonds, star and growth tables, passive skills, quality visuals, skins and their levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/tables/heros/HeroTables.h"
#include "tests/config/PackFixture.h"

namespace {

using ConfigTest::ConfigFixture;

TEST_F(ConfigFixture, HeroRowsAndTheirReferences) {
    pack.sources["items_item"] = R"([{"ID": 30001, "Name": "侠", "Quality": "SSR"}])";
    pack.sources["battleskill"] = R"([{"ID": 1001, "Deploy": {"$type": "SkillDeployRole"},
                                       "Generate": {"$type": "SkillGenerateDefault"}}])";
    pack.sources["heros_fetters"] =
        R"([{"ID": 1, "CareerName": "剑客", "FettersInvokeNum": [2, 4], "Skills": [1001]}])";
    pack.sources["heros_heropassiveskill"] = R"([{"Id": 7, "UnlockCondition": 5,
                                                  "EffectAttr": {"Type": "AttackP", "Value": 5}}])";
    // Each list mixes ids with and without a row: skill 1001 resolves and 1002 does not, passive
    // skill 7 resolves and 8 does not. Bond 9 has no row, while career 1 points at the bond row
    // above.
    pack.sources["heros_hero"] = R"([{"ID": 30001, "SkillList": [1001, 1002], "PassiveSkillList": [7, 8],
        "Sex": "Female", "HeroRank": "SSR", "HeroFetter": [9], "Careers": [1], "SkilEffect": "斩", "ItemID": 30001}])";
    cfg::Tables& t = pack.Load();
    const auto& h = t.Hero->Get(30001);
    EXPECT_EQ(h.ItemID_Ref->Name, "侠");
    // An id without a row leaves a null entry in the reference list and does not shorten it, so an
    // index into SkillList is valid in SkillList_Ref too.
    ASSERT_EQ(h.SkillList_Ref.size(), 2u);
    EXPECT_TRUE(h.SkillList_Ref[0]);
    EXPECT_FALSE(h.SkillList_Ref[1]);
    EXPECT_EQ(h.PassiveSkillList_Ref[0]->EffectAttr.Value, 5);
    EXPECT_FALSE(h.PassiveSkillList_Ref[1]);
    EXPECT_EQ(h.Careers_Ref[0]->CareerName, "剑客");
    ASSERT_EQ(h.HeroFetter_Ref.size(), 1u);
    EXPECT_FALSE(h.HeroFetter_Ref[0]) << "the id stays, the row is null";
    EXPECT_EQ(h.HeroFetter[0], 9);
    // The text key is built from the table name, the row id and the field name, so changing any of
    // them changes the key a translation is found by.
    EXPECT_EQ(h.SkilEffect_l10n_key, "Heros.Hero.30001.SkilEffect");
    EXPECT_EQ(h.Sex, cfg::SexType::Female);
    // The check covers both id lists: 1 comes from Careers and 9 from HeroFetter. It compares ids
    // and not references, so 9 counts although its row is null; 2 is in neither list.
    EXPECT_TRUE(h.HoldsFetter(1));
    EXPECT_TRUE(h.HoldsFetter(9));
    EXPECT_FALSE(h.HoldsFetter(2));

    struct TypeCase {
        int32_t id, expected;
    };
    for (auto c : {TypeCase{cfg::Heros::HeroCfg::TypeId, 812104853},
                   TypeCase{cfg::Heros::FettersCfg::TypeId, 576027378},
                   TypeCase{cfg::Heros::AttrEffectCfg::TypeId, 2127128685},
                   TypeCase{cfg::Heros::HeroUpgradeCostCfg::TypeId, -600196406},
                   TypeCase{cfg::Heros::UpgradeGrowingRateCfg::TypeId, 590713340},
                   TypeCase{cfg::Heros::HeroPassiveSkillCfg::TypeId, 1357252427},
                   TypeCase{cfg::RankToResCfg::TypeId, 1763710571},
                   TypeCase{cfg::HeroRefreshProbabilityCfg::TypeId, -1591030864},
                   TypeCase{cfg::GenreRecommendCfg::TypeId, 320331531},
                   TypeCase{cfg::Individuation::SkinCfg::TypeId, 966589504},
                   TypeCase{cfg::Individuation::SkinLevelCfg::TypeId, 1807031268},
                   TypeCase{cfg::Individuation::HeadPortraitCfg::TypeId, 881380962}})
        EXPECT_EQ(c.id, c.expected);
}

TEST(HeroRules, SkillsByStarAndBondLevels) {
    cfg::Heros::HeroCfg h;
    h.SkillList = {11, 12, 13};
    struct Case {
        int32_t star, skill;
    };
    // Stars count from one, so star 1 gives the first skill and star 3 the last. Star 0, a
    // negative star and a star beyond the list all give 0 instead of reading outside it.
    for (auto c : {Case{0, 0}, Case{1, 11}, Case{3, 13}, Case{4, 0}, Case{-1, 0}})
        EXPECT_EQ(h.SkillAt(c.star), c.skill) << c.star;

    cfg::Heros::FettersCfg f;
    // The thresholds are out of order so that the walk shows. Five heroes meet 2 but not 6, and
    // the walk stops there at level 1, although the later threshold of 3 is met. Six heroes pass
    // all three and reach level 3.
    f.FettersInvokeNum = {2, 6, 3};
    f.Skills = {21, 22};
    struct Level {
        int32_t heroes, level, skill;
    };
    for (auto c : {Level{1, 0, 0}, Level{2, 1, 21}, Level{5, 1, 21}, Level{6, 3, 0}})
        EXPECT_EQ(f.LevelFor(c.heroes), c.level) << c.heroes;
    // Bond levels count from one as well, and level 0 means that no bond is active, so it has no
    // skill.
    EXPECT_EQ(f.SkillAt(0), 0);
    EXPECT_EQ(f.SkillAt(2), 22);
    EXPECT_EQ(f.SkillAt(3), 0) << "a level beyond the skills gives none";

    cfg::Heros::HeroUpgradeCostCfg cost;
    cost.QualitySSRCost = cfg::item::Simple(1001, 200);
    // The cost comes back as a pointer. A quality whose cost was never set gives null, so callers
    // must check before reading Num.
    EXPECT_EQ(cost.CostFor(cfg::TypeQuality::SSR)->Num, 200);
    EXPECT_EQ(cost.CostFor(cfg::TypeQuality::UR), nullptr);
}

TEST_F(ConfigFixture, SkinsAndSkinLevels) {
    // Exp holds total thresholds, and level 3 asks for less than level 2 so that the order of the
    // walk matters.
    pack.sources["individuation_skinlevel"] = R"([{"Level": 0, "Exp": 5}, {"Level": 1, "Exp": 10},
                                                  {"Level": 2, "Exp": 40}, {"Level": 3, "Exp": 30}])";
    pack.sources["individuation_skin"] = R"([{"Id": 1, "Type": "SpriteHead", "UIRes": [], "Offsets": [0.5],
        "Animations": ["idle"]}, {"Id": 2, "Type": "SkeletonHeadTail", "UIRes": ["h", "t"],
        "Animations": ["idle", "move"], "Offsets": [0.6, 0.4]}])";
    cfg::Tables& t = pack.Load();
    struct Case {
        int64_t exp;
        int32_t level;
    };
    // Reaching a threshold is enough, so 5 gives level 0, and experience below the first row gives
    // 0 too. At 35 the walk stops at the 40 of level 2 and stays at level 1, without looking at
    // the 30 of level 3. At 100 every row is passed.
    for (auto c : {Case{0, 0}, Case{5, 0}, Case{12, 1}, Case{35, 1}, Case{100, 3}})
        EXPECT_EQ(t.SkinLevel->LevelFor(c.exp), c.level) << c.exp;
    EXPECT_TRUE(t.SkinLevel->IsAtCap(3));
    EXPECT_FALSE(t.SkinLevel->IsAtCap(2));

    const auto& one = t.Skin->Get(1);
    // An empty UIRes list means no picture.
    EXPECT_FALSE(one.HasUIPicture());
    EXPECT_EQ(one.HeadOffset(), 0.5f);
    // With a single entry in Offsets only the head has a value, and the tail falls back to 0
    // instead of reading past the list.
    EXPECT_EQ(one.TailOffset(), 0.0f);
    // One animation is not enough for battle; the second skin, with two, passes.
    EXPECT_FALSE(one.HasBattleAnimations());
    const auto& two = t.Skin->Get(2);
    EXPECT_TRUE(two.HasUIPicture());
    EXPECT_EQ(two.TailOffset(), 0.4f);
    EXPECT_TRUE(two.HasBattleAnimations());
}

} // namespace
