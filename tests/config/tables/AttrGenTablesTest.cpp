// The attribute table's final-value rule, and the Gen perks: stars, descriptions, pool and offers.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "config/tables/attrs/AttrTables.h"
#include "config/tables/gens/GenTables.h"
#include "tests/config/PackFixture.h"

namespace {

using cfg::Role::AttrType;
using ConfigTest::ConfigFixture;

// Builds a roll that ignores the range it is asked for and hands out the given numbers from the
// front. The lambda owns its own copy of the queue and is mutable so that each call can shorten
// it. There is no check for an empty queue, so a script needs at least as many numbers as the code
// under test will roll.
cfg::RollInt Scripted(std::deque<int32_t> values) {
    return [values](int32_t, int32_t) mutable {
        int32_t v = values.front();
        values.pop_front();
        return v;
    };
}

TEST_F(ConfigFixture, AttributeRowsByKeyAndTheirDescriptions) {
    // Rows 1 and 2 share the key Attack, to show which one a lookup picks. Row 3 writes its key as
    // the number 12 instead of a name, and the lookup for CritRate below finds it.
    pack.sources["role_attr"] = R"([
        {"ID": 1, "Name": "攻击", "Key": "Attack", "MaxValue": 100, "BitKey": "AttackP", "Desc": "攻击"},
        {"ID": 2, "Name": "再攻击", "Key": "Attack", "MaxValue": 5, "Desc": "later"},
        {"ID": 3, "Name": "暴击", "Key": 12}])";
    cfg::Tables& t = pack.Load();
    const auto* attack = t.Attr->FindByKey(AttrType::Attack);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->ID, 1) << "the first row of a key describes it";
    EXPECT_EQ(t.Attr->FindByKey(AttrType::CritRate)->ID, 3);
    EXPECT_EQ(t.Attr->FindByKey(AttrType::Dodge), nullptr);
    cfg::Role::AddAttr add;
    add.Type = AttrType::Attack;
    add.Value = 20;
    EXPECT_EQ(t.Attr->Describe(add), "攻击+20%");
    // No row has the key Dodge, so the description is an empty text and not an error, even though
    // the amount is still 20.
    add.Type = AttrType::Dodge;
    EXPECT_EQ(t.Attr->Describe(add), "");
    // KeyName was left out of the source and prints as nothing between its colon and comma. The
    // last field also keeps its comma before the closing brace.
    EXPECT_EQ(attack->ToString(),
              "{ ID:1,Name:攻击,Key:Attack,KeyName:,MaxValue:100,BitKey:AttackP,Desc:攻击,}");
    EXPECT_EQ(cfg::Role::AttrCfg::TypeId, 2038481723);
    EXPECT_EQ(cfg::AttrTypeRange::TypeId, -507493614);
}

TEST(AttrRules, FinalValue) {
    struct Case {
        int32_t maxValue;
        AttrType bitKey;
        int64_t sum, partner, expected;
    };
    // A MaxValue of 0 or -1 sets no cap, so 130 stays 130. The partner is a percentage of the sum:
    // 200 with 50 gives 300, and 3 with 50 gives 4.5, cut to 4. The cap comes before the
    // percentage: 130 is held to 100 and then raised by 10 percent to 110, above the cap. A
    // partner of -200 turns 100 into -100, so the result is not held at zero.
    const Case cases[] = {
        {100, AttrType::NU, 130, 0, 100},        {0, AttrType::NU, 130, 0, 130},
        {-1, AttrType::NU, 130, 0, 130},         {0, AttrType::AttackP, 200, 50, 300},
        {0, AttrType::AttackP, 3, 50, 4},        {100, AttrType::AttackP, 130, 10, 110},
        {0, AttrType::AttackP, 100, -200, -100}, {0, AttrType::AttackP, 77, 0, 77},
    };
    for (auto& c : cases) {
        cfg::Role::AttrCfg row;
        row.MaxValue = c.maxValue;
        row.BitKey = c.bitKey;
        EXPECT_EQ(row.FinalValue(c.sum, c.partner), c.expected) << c.sum << " " << c.partner;
    }
}

TEST_F(ConfigFixture, GenPerksStarsDescriptionsAndOrder) {
    // This is the one battle skill loaded, so in perk 2 the skill ids 2 and 3 point at no row.
    pack.sources["battleskill"] = R"([{"ID": 1, "Deploy": {"$type": "SkillDeployPA"},
                                       "Generate": {"$type": "SkillGenerateDefault"}}])";
    pack.sources["genconfig"] = R"([
        {"ID": 1, "SkillId": [1], "GenDec": "攻击+{0}%", "GenDecNumList": [["5", "10", "15"]], "Quality": "R"},
        {"ID": 2, "SkillId": [1, 2, 3], "GenDec": {"key": "gen.two", "text": "{0}/{1}"},
         "GenDecNumList": [["a"], ["b", "c"]], "UnLockChapter": 3, "Quality": "SSR"},
        {"ID": 3, "SkillId": [1], "UnLockChapter": 2, "Quality": "SR"}])";
    cfg::Tables& t = pack.Load();
    const auto& one = t.GenConfig->Get(1);
    // A perk with a single skill starts at star -1, and that star also leads to its skill. With
    // three skills the start is star 1, stars 1 to 3 pick the skills in order, and star 4 gives 0.
    EXPECT_EQ(one.InitialStar(), -1);
    EXPECT_EQ(one.SkillAt(-1), 1);
    EXPECT_EQ(one.Description(), "攻击+5/10/15%");
    // A description written as plain text gets a key made of table, row id and field name. Perk 2
    // brings its own key, which is kept.
    EXPECT_EQ(one.GenDec_l10n_key, "GenConfig.1.GenDec");
    const auto& two = t.GenConfig->Get(2);
    EXPECT_EQ(two.InitialStar(), 1);
    EXPECT_EQ(two.SkillAt(1), 1);
    EXPECT_EQ(two.SkillAt(3), 3);
    EXPECT_EQ(two.SkillAt(4), 0);
    EXPECT_TRUE(two.SkillId_Ref[0]);
    EXPECT_FALSE(two.SkillId_Ref[1]);
    // Each inner list fills the placeholder of its own position with its entries joined by
    // slashes: {0} becomes a and {1} becomes b/c.
    EXPECT_EQ(two.Description(), "a/b/c");
    EXPECT_EQ(two.GenDec_l10n_key, "gen.two");

    std::vector<int32_t> pool;
    for (auto* g : t.GenConfig->OfferPool(3))
        pool.push_back(g->ID);
    EXPECT_EQ(pool, (std::vector<int32_t>{1, 3})) << "highest chapter 3 unlocks 2, not 3";
    std::vector<int32_t> book;
    // Perk 2 has the best quality, SSR, but needs chapter 3 and so comes last. Among the unlocked
    // ones SR goes before R, which puts 3 ahead of 1.
    for (auto* g : t.GenConfig->HandbookOrder(3))
        book.push_back(g->ID);
    EXPECT_EQ(book, (std::vector<int32_t>{3, 1, 2})) << "unlocked first, then by quality";
    EXPECT_EQ(cfg::GenItemCfg::TypeId, -1015391487);
}

TEST(GenRules, ThreeOffersByWeight) {
    auto gen = [](int32_t id, int32_t weight, int32_t career) {
        cfg::GenItemCfg g;
        g.ID = id;
        g.Weight = weight;
        g.BelongCareerID = career;
        return g;
    };
    cfg::GenItemCfg a = gen(1, 10, 1), b = gen(2, 0, 2), c = gen(3, 5, 3);
    std::vector<const cfg::GenItemCfg*> pool = {&a, &b, &c};
    // An empty offer is a null pointer and is shown as 0, so the expected lists can hold plain
    // ids.
    auto ids = [](const std::vector<const cfg::GenItemCfg*>& offers) {
        std::vector<int32_t> v;
        for (auto* g : offers)
            v.push_back(g ? g->ID : 0);
        return v;
    };
    // 15 in all: 12 falls to c; then 10 is left, all a's; b weighs 0 and is never taken.
    EXPECT_EQ(ids(cfg::DrawGenOffers(pool, 3, 0, 0, Scripted({12, 1}))), (std::vector<int32_t>{3, 1, 0}));
    // The guide's career adds its weight: b weighs 20 of 35.
    EXPECT_EQ(ids(cfg::DrawGenOffers(pool, 1, 2, 20, Scripted({11}))), (std::vector<int32_t>{2}));
    // Two perks give two offers and an empty one; all weights 0 give three empty offers.
    std::vector<const cfg::GenItemCfg*> two = {&a, &c};
    // The script has two numbers for three offers. Once both perks are taken the third offer has
    // to be left empty without a roll, or the roll would read from an empty queue.
    EXPECT_EQ(ids(cfg::DrawGenOffers(two, 3, 0, 0, Scripted({1, 1}))), (std::vector<int32_t>{1, 3, 0}));
    std::vector<const cfg::GenItemCfg*> zero = {&b};
    // With an empty script this also checks that no roll is made when the weights add up to 0.
    EXPECT_EQ(ids(cfg::DrawGenOffers(zero, 3, 0, 0, Scripted({}))), (std::vector<int32_t>{0, 0, 0}));
}

} // namespace
