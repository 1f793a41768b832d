// Martial studies and meridians: rows, references, and the slot, tier, level-up, decomposition,
// punch and meridian-level rules.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "config/tables/studies/StudyTables.h"
#include "config/tables/veins/VeinTables.h"
#include "tests/config/PackFixture.h"

namespace {

using cfg::TypeQuality;
using ConfigTest::ConfigFixture;

// Checks the rules that study books and meridians add on top of their rows: lookups by item and
// quality, level costs and refunds, slot unlocking, tier changes, and the draws of a punch. The
// two fixtures supply JSON packs whose numbers are small enough to follow by hand, and each test
// loads them and calls the rule methods on the tables or rows. Random choice is taken out by
// passing the draw in, either as a plain float or through Always, which ignores the range it is
// asked for and returns one fixed number, so the caller must pick a value inside the range.
cfg::RollInt Always(int32_t v) {
    return [v](int32_t, int32_t) { return v; };
}

// Books 5 and 6 share an item and book 7 names one that does not exist. The UR costs are 1, 2 and
// 3 for levels 1 to 3, so a refund list shows which levels went into it. The N cost is given for
// level 2 alone.
class StudyTables : public ConfigFixture {
protected:
    void SetUp() override {
        pack.sources["items_item"] = R"([{"ID": 70001, "Quality": "UR"}, {"ID": 2017}])";
        pack.sources["excellentlearn"] = R"([
            {"Id": 5, "Type": "HD", "ItemID": 70001, "BaseAttr": {"Type": "AttackP", "Value": 3}},
            {"Id": 6, "Type": "ZF", "ItemID": 70001},
            {"Id": 7, "Type": "QG", "ItemID": 123}])";
        pack.sources["excellentlearngain"] = R"([
            {"Type": "N", "ConsumRes": {"Id": 2017, "Num": 10}, "UpPre": 0.5, "RankProbability": [0, 1]},
            {"Type": "UR", "ExpSimple": {"Id": 2017, "Num": 4}, "RewardRes": {"Id": 2017, "Num": 1}}])";
        pack.sources["excellentlearntypedes"] =
            R"([{"ExcellentLearnType": "HD", "TypeName": "护体", "Des": "减伤X%，上限X%"}])";
        pack.sources["excellentlearnuplevel"] = R"([
            {"Level": 1, "ComsumGoldUR": {"Id": 2017, "Num": 1}},
            {"Level": 2, "ComsumGoldUR": {"Id": 2017, "Num": 2}, "ComsumGoldN": {"Id": 2017, "Num": 9}},
            {"Level": 3, "ComsumGoldUR": {"Id": 2017, "Num": 3}}])";
    }
};

TEST_F(StudyTables, BooksResolveAndAGrantedItemMakesTheFirstRowOfIt) {
    cfg::Tables& t = pack.Load();
    const auto& rows = t.ExcellentLearn->DataList();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Id, 5);
    EXPECT_EQ(rows[2]->Id, 7);
    EXPECT_EQ(rows[0]->ItemID_Ref->Quality, TypeQuality::UR);
    EXPECT_FALSE(rows[2]->ItemID_Ref) << "an unknown item leaves the reference null";
    EXPECT_EQ(t.ExcellentLearn->ForItem(70001)->Id, 5) << "two rows of one item: the first";
    EXPECT_EQ(t.ExcellentLearn->ForItem(999), nullptr);
    // The book rows state no quality, so it comes from the item each one refers to. Books 5 and 6
    // count as UR through item 70001, and book 7 has no item to take a quality from.
    EXPECT_EQ(t.ExcellentLearn->OfQuality(TypeQuality::UR).size(), 2u);
    EXPECT_TRUE(t.ExcellentLearn->OfQuality(TypeQuality::SSR).empty()) << "no book of that quality";
    // The base value is 3, so level 4 gives 3 × 4 = 12.
    EXPECT_EQ(rows[0]->ValueAt(4), 12);
    EXPECT_EQ(rows[0]->SourceKey(), "juexueHD");

    const auto& tier = t.ExcellentLearnGain->Get(TypeQuality::N);
    EXPECT_FALSE(tier.RewardRes) << "an absent optional reward stays absent";
    EXPECT_TRUE(tier.ConsumRes.Id_Ref);
    const auto& ur = t.ExcellentLearnGain->Get(TypeQuality::UR);
    ASSERT_TRUE(ur.RewardRes);
    EXPECT_TRUE(ur.RewardRes->Id_Ref) << "the optional record is resolved too";

    const auto& des = t.ExcellentLearnTypeDes->Get(cfg::ExcellentLearnType::HD);
    // Every X in the text is replaced by the value, not just the first, hence 12 in both places.
    EXPECT_EQ(des.Describe(12), "减伤12%，上限12%");
    // The text key is made of the table name, the row's key and the field name. An enum key
    // appears as its number, so HD gives 4.
    EXPECT_EQ(des.TypeName_l10n_key, "ExcellentLearnTypeDes.4.TypeName");
}

TEST_F(StudyTables, LevelUpAndDecomposition) {
    cfg::Tables& t = pack.Load();
    const auto& up = *t.ExcellentLearnUpLevel;
    EXPECT_EQ(up.MaxLevel(), 3);
    EXPECT_EQ(up.Get(2).CostFor(TypeQuality::N)->Num, 9);
    EXPECT_EQ(up.Get(2).CostFor(TypeQuality::UR2), nullptr) << "above UR there is no cost column";
    struct Case {
        int32_t level;
        std::vector<int64_t> refund;
    };
    // The refund is the cost of each level from 1 up to the given one, as separate entries and not
    // as a sum: level 2 returns 1 and 2. Level 0 returns nothing, and level 9 stops at the last
    // row, the same as level 3.
    for (auto c : {Case{0, {}}, Case{1, {1}}, Case{2, {1, 2}}, Case{3, {1, 2, 3}}, Case{9, {1, 2, 3}}}) {
        std::vector<int64_t> got;
        for (auto& s : up.DecomposeRefund(TypeQuality::UR, c.level))
            got.push_back(s.Num);
        EXPECT_EQ(got, c.refund) << c.level;
    }
}

TEST(StudyRules, SlotsAndTiers) {
    cfg::ExcellentLearnGainCfg g;
    g.UpPre = 0.5f;
    struct Tier {
        int32_t tier;
        float draw;
        int32_t next;
    };
    // UpPre is 0.5 and a draw equal to it still succeeds, so 0.5 lifts tier 0 to 1 while 0.51
    // drops tier 1 to 0. With 3 as the last argument, tier 2 is the top and a winning draw leaves
    // it there.
    for (auto c : {Tier{0, 0.2f, 1}, Tier{0, 0.5f, 1}, Tier{1, 0.51f, 0}, Tier{2, 0.1f, 2}})
        EXPECT_EQ(g.NextTier(c.tier, c.draw, 3), c.next) << c.tier << " " << c.draw;
}

TEST_F(ConfigFixture, OpenSlotsWalkTheRowsUntilOneIsLocked) {
    struct Case {
        std::string rows;
        int32_t passed, slots;
    };
    // The first row is open whatever it asks for: 99 against 0 still gives one slot. After it the
    // walk ends at the first locked row, so in the third case row 3 does not count although 10001
    // would satisfy it. An empty table gives 0.
    for (auto& c :
         {Case{R"([{"Id": 1, "UnLockJYChapter": 99}])", 0, 1},
          Case{R"([{"Id": 1}, {"Id": 2, "UnLockJYChapter": 10001}, {"Id": 3, "UnLockJYChapter": 10002}])",
               10001, 2},
          Case{R"([{"Id": 1}, {"Id": 2, "UnLockJYChapter": 10002}, {"Id": 3, "UnLockJYChapter": 10001}])",
               10001, 1},
          Case{"[]", 5, 0}}) {
        ConfigTest::PackFixture p;
        p.sources["excellentlearncolumnunlock"] = c.rows;
        EXPECT_EQ(p.Load().ExcellentLearnColumnUnLock->OpenSlots(c.passed), c.slots) << c.rows;
        // Clears the static manager while p is still alive, so the next case starts with its own
        // pack.
        Game::Runtime::ConfigManager::Reset();
    }
}

class VeinTables : public ConfigFixture {
protected:
    void SetUp() override {
        pack.sources["veinlevel"] = R"([{"Level": 1, "NeedExpValue": 30}, {"Level": 2, "NeedExpValue": 80},
                                        {"Level": 3, "NeedExpValue": 150}])";
        pack.sources["pubicregionlevel"] = R"([{"Level": 1, "VeinGainProList": [70, 0, 30]}])";
        pack.sources["veinqualitytype"] = R"([{"VeinQuality": "XP", "TypeName": "下品",
            "AttrTypeRangeList": [{"Type": "Dodge", "Min": 1, "Max": 3}, {"Type": "Dodge", "Min": 8, "Max": 9}],
            "Rate1": 0.5, "Rate2": 0.3, "Rate3": 0.2}])";
        pack.sources["vein"] =
            R"([{"Id": 1, "VeinType": 2, "VeinQuality": 1}, {"Id": 2, "VeinType": 1, "VeinQuality": 0},
                                   {"Id": 3, "VeinType": 5, "VeinQuality": 1}])";
        pack.sources["veintypename"] = R"([{"VeinType": "YaWM", "TypeName": "阳维脉"}])";
    }
};

TEST_F(VeinTables, TheMeridianLevelWalksTheThresholds) {
    cfg::Tables& t = pack.Load();
    struct Case {
        int64_t exp;
        int32_t level;
    };
    // The thresholds 30, 80 and 150 are compared with the whole experience and are not added up:
    // 100 is past 80 and gives level 3, though it is below 30 + 80. Reaching a threshold exactly
    // is enough, as 29 gives 1 and 30 gives 2.
    for (auto c : {Case{0, 1}, Case{29, 1}, Case{30, 2}, Case{100, 3}, Case{1000000, 3}})
        EXPECT_EQ(t.VeinLevel->LevelFor(c.exp), c.level) << c.exp << ": the last threshold plays no part";
}

TEST_F(VeinTables, APunchDrawsAQualityAPoolAndItsAttributes) {
    cfg::Tables& t = pack.Load();
    const auto& region = t.PubicRegionLevel->Get(1);
    struct Case {
        int32_t roll, quality;
    };
    // The weights 70, 0 and 30 split the rolls 1 to 100: up to 70 is quality 0, and from 71 on is
    // quality 2. The result is the position in the list.
    for (auto c : {Case{1, 0}, Case{70, 0}, Case{71, 2}, Case{100, 2}})
        EXPECT_EQ(region.DrawQuality(Always(c.roll)), c.quality)
            << c.roll << ": a weight of 0 is never drawn";
    // A region without weights has nothing to draw and answers -1, which a caller must check
    // before using it as a quality.
    cfg::PubicRegionLevelCfg empty;
    EXPECT_EQ(empty.DrawQuality(Always(1)), -1);

    std::vector<int32_t> pool;
    for (auto* v : t.Vein->OfQuality(1))
        pool.push_back(v->Id);
    EXPECT_EQ(pool, (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(t.Vein->OfQuality(7).empty());

    const auto& q = t.VeinQualityType->Get(cfg::VeinQuality::XP);
    EXPECT_EQ(q.SecondaryRange(cfg::Role::AttrType::Dodge)->Max, 3) << "the first entry of a type";
    EXPECT_EQ(q.SecondaryRange(cfg::Role::AttrType::CritRate), nullptr) << "no entry: the value is 0";
    struct Count {
        float draw;
        int32_t n;
    };
    // The rates 0.5, 0.3 and 0.2 add up to limits of 0.5, 0.8 and 1, each belonging to the lower
    // count: 0.5 gives 1, 0.6 gives 2, 0.81 gives 3. A draw of exactly 1 stays at 3.
    for (auto c : {Count{0, 1}, Count{0.5f, 1}, Count{0.6f, 2}, Count{0.81f, 3}, Count{1, 3}})
        EXPECT_EQ(q.SecondaryCount(c.draw), c.n) << c.draw;
}

TEST_F(VeinTables, NamesAreTextsAndTypeIdsMatch) {
    cfg::Tables& t = pack.Load();
    // Returning the key instead of the text leaves each translated field holding its own key. That
    // shows the enum numbers in it, 5 for YaWM and 1 for XP.
    t.TranslateText([](const std::string& key, const std::string&) { return key; });
    EXPECT_EQ(t.VeinTypeName->Get(cfg::VeinType::YaWM).TypeName, "VeinTypeName.5.TypeName");
    EXPECT_EQ(t.VeinQualityType->Get(cfg::VeinQuality::XP).TypeName, "VeinQualityType.1.TypeName");

    struct TypeCase {
        int32_t id, expected;
    };
    for (auto c :
         {TypeCase{cfg::ExcellentLearnCfg::TypeId, 2067116470},
          TypeCase{cfg::ExcellentLearnColumnUnLockCfg::TypeId, 1270332924},
          TypeCase{cfg::ExcellentLearnGainCfg::TypeId, 1817825463},
          TypeCase{cfg::ExcellentLearnTypeDesCfg::TypeId, 852093242},
          TypeCase{cfg::ExcellentLearnUpLevelCfg::TypeId, -1437580183},
          TypeCase{cfg::VeinQualityTypeCfg::TypeId, -605355489},
          TypeCase{cfg::VeinLevelCfg::TypeId, -1069867372},
          TypeCase{cfg::PubicRegionLevelCfg::TypeId, 78555627}, TypeCase{cfg::VeinCfg::TypeId, 2007763856},
          TypeCase{cfg::VeinTypeNameCfg::TypeId, 1672245355}})
        EXPECT_EQ(c.id, c.expected);
}

} // namespace
