// Manuals and cultivation ranks: the two condition and effect families with their type ids, the
// references inside them, and the skill, cost, attribute and rank-rise rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/TableWriter.h"
#include "config/tables/cheats/CheatsTables.h"
#include "config/tables/ranks/RankTables.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"

namespace {

using cfg::TypeQuality;
using ConfigTest::ConfigFixture;

// SetUp only fills in the sources and each test calls Load itself, so a test can first swap one
// table for its own bytes, as the unknown-kind test does.
class CheatsTables : public ConfigFixture {
protected:
    void SetUp() override {
        pack.sources["items_item"] = R"([{"ID": 20001, "Quality": "SR"}, {"ID": 2007}])";
        // Bond row 1 is the only one. Skill 2 names it and resolves, and skill 3 names 9 and does
        // not.
        pack.sources["heros_fetters"] = R"([{"ID": 1}])";
        pack.sources["skill_cheatskill"] = R"([
            {"ID": 1, "Name": "锋芒", "CheatsSkillConType": {"$type": "CheatsSkill.ConTypeUpEquipAttr", "Type": "Ring",
             "LiftNum": 0.1}, "SkillValue": 10, "Des": "提升{}%，最多{}%"},
            {"ID": 2, "CheatsSkillConType": {"$type": "CheatsSkill.ConTypeSectShow", "Id": 1, "LiftNum": 50}},
            {"ID": 3, "CheatsSkillConType": {"$type": "CheatsSkill.ConTypeSectShow", "Id": 9}},
            {"ID": 4, "CheatsSkillConType": {"$type": "CheatsSkill.ConTypeSwordManDamageIncrease", "Id": 30001}},
            {"ID": 5, "CheatsSkillConType": {"$type": "CheatsSkill.ConTypeHangGold", "LiftNum": 0.05}},
            {"ID": 6, "CheatsSkillConType": {"$type": "CheatsSkill.ConTypeThroughCustoms", "LiftNum": 0.02}}])";
        // The second skill, 99, has no row in the skill table, which gives the manual one
        // reference that resolves and one that stays null.
        pack.sources["cheats_cheatsattr"] = R"([{"Id": 20001, "Type": "SR",
            "SkillItemList": [{"SkillId": 1, "UnlockLevel": 1}, {"SkillId": 99, "UnlockLevel": 3}],
            "BaseAttrList": [{"Type": "Attack", "Value": 0.5}], "ItemID": 20001}])";
        // Writes levels 1 to 10 with a comma before each row but the first. Level 10 is the last
        // row and therefore the top level that the level-up rules compare against. Prices are
        // given for SSR and N alone.
        std::string levels = "[";
        for (int l = 1; l <= 10; ++l)
            levels += std::string(l > 1 ? "," : "") + R"({"Level": )" + std::to_string(l) +
                      R"(, "ComsumGoldSSR": {"Id": 2007, "Num": 4}, "ComsumGoldN": {"Id": 2007, "Num": 1}})";
        pack.sources["cheats_cheatsuplevel"] = levels + "]";
    }
};

TEST_F(CheatsTables, SkillKindsAndTheirReferencesResolve) {
    cfg::Tables& t = pack.Load();
    const auto& manual = t.CheatsAttr->Get(20001);
    EXPECT_TRUE(manual.ItemID_Ref);
    EXPECT_EQ(manual.SkillItemList[0].SkillId_Ref->ID, 1);
    EXPECT_FALSE(manual.SkillItemList[1].SkillId_Ref);

    // The skill's effect is held through a base pointer. The cast succeeds only if the loader
    // built the class named by "$type", so it checks the kind before the kind's own field is read.
    auto* up = dynamic_cast<const cfg::CheatsSkill::ConTypeUpEquipAttr*>(
        t.CheatSkill->Get(1).CheatsSkillConType.get());
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->Type, cfg::Items::EquipType::Ring);
    // Returns a pointer into the loaded row, or null when the skill is of another kind. The
    // callers use it unchecked, so it suits only skills 2 and 3 of this fixture.
    auto sect = [&](int32_t id) {
        return dynamic_cast<const cfg::CheatsSkill::ConTypeSectShow*>(
            t.CheatSkill->Get(id).CheatsSkillConType.get());
    };
    EXPECT_TRUE(sect(2)->Id_Ref);
    EXPECT_FALSE(sect(3)->Id_Ref) << "a career without a bond row loads with a null reference";
    // The row has LiftNum 0.1 and SkillValue 10, and both placeholders come out as 10: a share is
    // shown as a percentage.
    EXPECT_EQ(t.CheatSkill->Get(1).Describe(), "提升10%，最多10%");

    std::vector<std::string> order;
    // The callback hands each text back unchanged and is there to record the order of the keys.
    // The search from position 0 is a prefix test, and the dot after the 1 keeps a row such as 10
    // from matching.
    t.TranslateText([&](const std::string& key, const std::string& text) {
        if (key.rfind("Skill.CheatSkill.1.", 0) == 0) order.push_back(key);
        return text;
    });
    EXPECT_EQ(order, (std::vector<std::string>{"Skill.CheatSkill.1.Name", "Skill.CheatSkill.1.Des"}));
}

TEST_F(CheatsTables, AnUnknownSkillKindFailsTheLoad) {
    // Writes a row up to the id of its effect kind and then stops. The id decides which fields
    // follow, so with an unknown one the reader cannot go on and has to refuse the table. The
    // message must name both the table and the id, so that the bad data can be found.
    cfg::TableWriter w;
    w.WriteInt(1); // one row
    w.WriteInt(7); // ID
    w.WriteString("k");
    w.WriteString("名");
    w.WriteInt(0);     // Type
    w.WriteInt(12345); // no kind has this id
    pack.raw["skill_cheatskill"] = w.Take();
    try {
        pack.Load();
        // Reached only when Load returns normally. An exception of another type would leave the
        // try block and fail the test as well.
        ADD_FAILURE() << "accepted";
    } catch (const Lumo::ConfigFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("\"skill_cheatskill\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("unknown type id 12345"), std::string::npos) << e.what();
    }
}

TEST_F(CheatsTables, LevelCostsAndTheTopLevel) {
    cfg::Tables& t = pack.Load();
    const auto& row = t.CheatsUpLevel->Get(3);
    EXPECT_EQ(row.CostFor(TypeQuality::SSR).Num, 4);
    EXPECT_EQ(row.CostFor(TypeQuality::N).Num, 1);
    // A quality without a price gives an item with Id 0 and Num 0 instead of an error, so a caller
    // has to expect an empty cost.
    for (TypeQuality q : {TypeQuality::UR, TypeQuality::UR9}) {
        EXPECT_EQ(row.CostFor(q).Id, 0);
        EXPECT_EQ(row.CostFor(q).Num, 0);
    }
    struct Ready {
        bool owned;
        int64_t books;
        int32_t level;
        bool affordable, ready;
    };
    // The first case meets every condition: 3 books suffice at level 3. Each later one breaks a
    // single condition in turn: 2 books are too few at level 3, the manual is not owned, level 10
    // is the top however many books there are, and the cost cannot be paid.
    for (auto c :
         {Ready{true, 3, 3, true, true}, Ready{true, 2, 3, true, false}, Ready{false, 9, 3, true, false},
          Ready{true, 99, 10, true, false}, Ready{true, 9, 9, false, false}})
        EXPECT_EQ(t.CheatsUpLevel->ReadyToLevelUp(c.owned, c.books, c.level, c.affordable), c.ready)
            << c.books << " books at " << c.level;
    EXPECT_TRUE(t.CheatsUpLevel->IsTopLevel(10));
}

TEST(CheatsRules, ActiveSkillsAndAttributeAmounts) {
    cfg::Cheats::SkillItem item;
    item.UnlockLevel = 3;
    struct Case {
        bool owned;
        int32_t level;
        bool inUse, worksUnused, active;
    };
    // The skill unlocks at level 3. Level 3 itself counts and level 2 does not, even in use. At
    // level 5 an unused manual works only if its skills are marked as working unused, and a manual
    // that is not owned never gives an active skill.
    for (auto c : {Case{true, 3, true, false, true}, Case{true, 2, true, true, false},
                   Case{true, 5, false, false, false}, Case{true, 5, false, true, true},
                   Case{false, 5, true, true, false}})
        EXPECT_EQ(cfg::Cheats::SkillActive(c.owned, c.level, item, c.inUse, c.worksUnused), c.active)
            << c.level << " " << c.inUse << " " << c.worksUnused;
    // The figures follow 2 * (1 + 0.5) * (1 + 0.25) = 3.75. When the flag is false the last
    // argument scales the result, here by 0.5 to 1.875. The inputs are exact in binary, so the
    // comparison is not upset by rounding.
    EXPECT_DOUBLE_EQ(cfg::Cheats::BaseAttrAmount(2.0f, 0.5f, 0.25f, true, 0.5f), 3.75);
    EXPECT_DOUBLE_EQ(cfg::Cheats::BaseAttrAmount(2.0f, 0.5f, 0.25f, false, 0.5f), 1.875);
}

class RankTables : public ConfigFixture {
protected:
    void SetUp() override {
        // Chapter 1 is the only row, so the condition of rank 2 finds its chapter and that of rank
        // 3, which asks for chapter 4, does not.
        pack.sources["chapter_unlockbychapter"] = R"([{"ChapterID": 1}])";
        // Rank 3 carries seven of the eight condition kinds and rank 2 has the remaining one,
        // AcquireSwordman. Ranks 1 and 4 have no conditions at all.
        pack.sources["upgrade_upgrad"] = R"([
            {"Level": 1},
            {"Level": 2, "UpGradeConType": [{"$type": "UpGrade.PassChapter", "ChapterId": 1},
                                            {"$type": "UpGrade.AcquireSwordman", "SwordManNum": 3}]},
            {"Level": 3, "Type": "Rainbow", "UpGradeConType": [{"$type": "UpGrade.PassChapter", "ChapterId": 4},
                {"$type": "UpGrade.WearEquipmentByQuality", "Type": "SSR", "EquipNum": 2},
                {"$type": "UpGrade.WearEquipmentByStartLevel", "StartLevel": 2, "EquipNum": 1},
                {"$type": "UpGrade.SwordmanLevelUp", "SwordManNum": 2, "LevelValue": 30},
                {"$type": "UpGrade.CheatsLevelUp", "CheatsNum": 1, "LevelValue": 3},
                {"$type": "UpGrade.EquipmentLevelUp", "EquipNum": 6, "LevelValue": 5},
                {"$type": "UpGrade.AcquireCheats", "CheatsNum": 2}]},
            {"Level": 4}])";
        // Index is the number that a condition's Position returns, which is how a condition finds
        // its text. X and Y in the text are replaced by the condition's own values.
        pack.sources["upgrade_upgradtype"] =
            R"([{"Index": 0, "Des": "穿戴X品质装备Y件"}, {"Index": 1, "Des": "X星Y件"},
            {"Index": 2, "Des": "拥有X名侠客"}, {"Index": 3, "Des": "X名侠客Y级"}, {"Index": 4, "Des": "通关第X章"},
            {"Index": 5, "Des": "X本Y级"}, {"Index": 6, "Des": "X件Y级"}, {"Index": 7, "Des": "拥有X本"}])";
    }
};

TEST_F(RankTables, ConditionsKeepTheirKindsOrderAndReferences) {
    cfg::Tables& t = pack.Load();
    const auto& conds = t.UpGrad->Get(3).UpGradeConType;
    ASSERT_EQ(conds.size(), 7u);
    std::vector<int32_t> positions;
    for (auto& c : conds)
        positions.push_back(c->Position());
    // The conditions stay in the order of the source and are not sorted by position. Position 2 is
    // absent because AcquireSwordman belongs to rank 2.
    EXPECT_EQ(positions, (std::vector<int32_t>{4, 0, 1, 3, 5, 6, 7}));
    // Looks at the first condition without checking that there is one, so it may be called for
    // ranks 2 and 3 but not for 1 or 4.
    auto pass = [&](int32_t rank) {
        return dynamic_cast<const cfg::UpGrade::PassChapter*>(t.UpGrad->Get(rank).UpGradeConType[0].get());
    };
    EXPECT_TRUE(pass(2)->ChapterId_Ref);
    EXPECT_FALSE(pass(3)->ChapterId_Ref) << "no chapter row 4: null, still read by number";
    EXPECT_EQ(pass(3)->Target(), 4);
    EXPECT_EQ(t.UpGrad->Get(3).Type, cfg::UpGrade::UpGradeType::Rainbow);

    // at is an index into the conditions of rank 3, count the progress so far, and x a ready-made
    // text for X, filled in only for the quality condition.
    struct Line {
        size_t at;
        int64_t count;
        std::string x, line;
    };
    // The brackets compare progress with the number of things asked for, not with their level: two
    // swordsmen at level 30 read (2/2). For a chapter the target is the chapter number itself, so
    // no progress towards chapter 4 reads (0/4).
    for (auto& c :
         {Line{1, 1, "史诗", "穿戴史诗品质装备2件(1/2)"}, Line{0, 0, "", "通关第4章(0/4)"},
          Line{3, 2, "", "2名侠客30级(2/2)"}, Line{2, 0, "", "2星1件(0/1)"}, Line{6, 1, "", "拥有2本(1/2)"}})
        EXPECT_EQ(t.UpGradType->ConditionLine(*conds[c.at], c.count, c.x), c.line);
}

TEST_F(RankTables, AnUnknownConditionKindFailsTheLoad) {
    // Here the unknown kind sits inside a list, so the row's plain fields and the list count must
    // be written first, in the order the reader takes them. A missing or extra write would shift
    // the bytes and test another error.
    cfg::TableWriter w;
    w.WriteInt(1); // one row
    w.WriteInt(2); // Level
    w.WriteString("");
    w.WriteInt(0); // Type
    w.WriteFloat(0);
    w.WriteFloat(0);
    w.WriteString("");
    w.WriteString("");
    w.WriteInt(1);     // one condition
    w.WriteInt(12345); // no kind has this id
    pack.raw["upgrade_upgrad"] = w.Take();
    try {
        pack.Load();
        ADD_FAILURE() << "accepted";
    } catch (const Lumo::ConfigFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("\"upgrade_upgrad\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("unknown type id 12345"), std::string::npos) << e.what();
    }
}

TEST(CheatsRankTypeIds, MatchTheirClassNames) {
    struct TypeCase {
        int32_t id, expected;
    };
    using namespace cfg;
    // A pack stores the id of a skill effect or rank condition ahead of its fields, and the reader
    // picks the class by it. A changed id would make packs written before the change fail to load,
    // so the numbers are fixed here one by one.
    for (auto c : {TypeCase{Cheats::CheatsAttrCfg::TypeId, 1655575333},
                   TypeCase{Cheats::SkillItem::TypeId, 956307094},
                   TypeCase{Cheats::BaseAttrItem::TypeId, -888486973},
                   TypeCase{Skill::CheatSkillCfg::TypeId, 569094441},
                   TypeCase{Cheats::CheatsUpLevelCfg::TypeId, -1341304247},
                   TypeCase{CheatsSkill::ConTypeUpEquipAttr::TypeId, -908534393},
                   TypeCase{CheatsSkill::ConTypeSectShow::TypeId, -1594564641},
                   TypeCase{CheatsSkill::ConTypeSwordManDamageIncrease::TypeId, 1605029901},
                   TypeCase{CheatsSkill::ConTypeHangGold::TypeId, 1756874737},
                   TypeCase{CheatsSkill::ConTypeThroughCustoms::TypeId, 171546972},
                   TypeCase{UpGrade::UpGradeCfg::TypeId, -1345027014},
                   TypeCase{UpGrade::UpGradeTypeCfg::TypeId, -1853382752},
                   TypeCase{UpGrade::WearEquipmentByQuality::TypeId, 932994315},
                   TypeCase{UpGrade::WearEquipmentByStartLevel::TypeId, 527281334},
                   TypeCase{UpGrade::AcquireSwordman::TypeId, -1960419071},
                   TypeCase{UpGrade::SwordmanLevelUp::TypeId, -1877980144},
                   TypeCase{UpGrade::PassChapter::TypeId, -917511734},
                   TypeCase{UpGrade::CheatsLevelUp::TypeId, -358534547},
                   TypeCase{UpGrade::EquipmentLevelUp::TypeId, 193537475},
                   TypeCase{UpGrade::AcquireCheats::TypeId, 544720324}})
        EXPECT_EQ(c.id, c.expected);
}

} // namespace
