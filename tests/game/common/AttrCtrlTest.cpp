/*
 * Checks how an attribute's total is built from named contributions, turned into a final value by
 * a percentage partner, and carried through save data and JSON text. Each case starts from a
 * four-row table that SetUp loads through the configuration and hands to attrs. Values go in by
 * type and source name, and the expected numbers depend on which sources earlier lines of the same
 * case have already created.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/common/AttrCtrl.h"
#include "tests/game/common/CommonFixture.h"

namespace CommonTest {
namespace {

using cfg::Role::AttrType;

// Only Attack names a BitKey, which makes AttackP its percentage partner, and only HP has a
// MaxValue. The row order matters too: the cases use index 0 as Attack and index 2 as Def.
constexpr const char* kAttrs = R"([
 {"ID": 1, "Name": "攻击", "Key": "Attack", "KeyName": "Attack", "BitKey": "AttackP", "Desc": "攻击"},
 {"ID": 2, "Name": "生命", "Key": "HP", "KeyName": "HP", "MaxValue": 500, "Desc": "生命"},
 {"ID": 3, "Name": "防御", "Key": "Def", "KeyName": "Def", "Desc": "防御"},
 {"ID": 4, "Name": "攻击加成", "Key": "AttackP", "KeyName": "AttackP", "Desc": "攻击加成"}
])";

class AttrCtrlTest : public CommonFixture {
protected:
    // The JSON has to be in pack.sources before Start, because Start loads the pack. The rows
    // point into the loaded table, so they can be collected only afterwards.
    void SetUp() override {
        CommonFixture::SetUp();
        pack.sources["role_attr"] = kAttrs;
        Start();
        for (const auto* row : ConfigManager::Tables()->Attr->DataList())
            rows.push_back(row);
        attrs.Init(rows);
    }
    std::vector<const AttrCfg*> rows;
    AllAttrsCtrl attrs;
};

TEST_F(AttrCtrlTest, ContributionsByNamedSource) {
    attrs.AddValue(AttrType::Def, 100, "level", true);
    // 100 - 150 would be -50, but "level" already exists, so it stops at 0.
    attrs.AddValue(AttrType::Def, -150, "level", true);
    EXPECT_EQ(attrs.GetAttrCtrl(AttrType::Def)->GetValue("level"), 0) << "a present source stops at 0";
    attrs.AddValue(AttrType::Def, -150, "buff", true);
    EXPECT_EQ(attrs.GetAttrValue(AttrType::Def), -150) << "a new source keeps a negative value";
    // SetValue replaces the -150 instead of adding to it, so the total becomes 0 + 40 + 60 = 100
    // once "star" joins.
    attrs.SetValue(AttrType::Def, 40, "buff", true);
    attrs.AddValue(AttrType::Def, 60, "star", true);
    EXPECT_EQ(attrs.GetAttrValue(AttrType::Def), 100);
    attrs.ResetValue("star", true);
    EXPECT_EQ(attrs.GetAttrValue(AttrType::Def), 40);

    attrs.AddValue(AttrType::HP, 300, "a", false);
    // 300 + 400 = 700 is cut to 500. Without "a" the total would be 400, so the result also shows
    // that a value added with false is counted.
    attrs.AddValue(AttrType::HP, 400, "b", true);
    EXPECT_EQ(attrs.GetAttrValue(AttrType::HP), 500) << "MaxValue caps the total";
    attrs.AddValue(AttrType::Def, 1, "unknown type is ignored", true);
    // CGSY has no row in kAttrs, so there is nothing to hold the contribution and the total reads
    // 0.
    attrs.AddValue(AttrType::CGSY, 1, "x", true);
    EXPECT_EQ(attrs.GetAttrValue(AttrType::CGSY), 0);
}

TEST_F(AttrCtrlTest, FinalValueInSinglePrecision) {
    struct Case {
        int64_t attack;
        int64_t percent;
        int64_t expected;
    };
    // The rule is attack * (1 + percent / 100), cut to a whole number: 1000 at 25 gives 1250. For
    // the last row exact arithmetic gives 135802467, but floats of that size are 16 apart, hence
    // 135802480. Computing in double would break both large rows.
    const Case cases[] = {
        {1000, 25, 1250},           {1000, -50, 500}, {1000, 0, 1000}, {999, 10, 1098}, // 1098.9 truncated
        {16777217, 0, 16777216},    // above 2^24 single precision loses the last digit
        {123456789, 10, 135802480}, // what other clients compute for the same numbers
    };
    for (const Case& c : cases) {
        // Reusing the source "base" lets each row replace the one before; AddValue would pile them
        // up.
        attrs.SetValue(AttrType::Attack, c.attack, "base", true);
        attrs.SetValue(AttrType::AttackP, c.percent, "base", true);
        EXPECT_EQ(attrs.GetFinalAttrValue(AttrType::Attack), c.expected)
            << c.attack << " at " << c.percent << "%";
    }
    // Only Attack is added here, so its partner AttackP is missing and the plain 1000 comes back.
    // HP was not added at all and yields 0.
    AllAttrsCtrl noPartner;
    noPartner.AddAttrs(AttrType::Attack, rows[0]);
    noPartner.SetValue(AttrType::Attack, 1000, "base", true);
    EXPECT_EQ(noPartner.GetFinalAttrValue(AttrType::Attack), 1000);
    EXPECT_EQ(noPartner.GetFinalAttrValue(AttrType::HP), 0);
}

TEST_F(AttrCtrlTest, CallbacksFollowTheFinalValue) {
    int calls = 0;
    Lumo::Action<> cb = [&] { ++calls; };
    attrs.RegisterOnValueChanged(AttrType::Attack, cb);
    attrs.AddValue(AttrType::AttackP, 10, "buff", true);
    EXPECT_EQ(calls, 1) << "the percentage partner is an input too";
    // The total does not move, but "none" is a new source, and that alone fires the callback.
    attrs.SetValue(AttrType::Attack, 0, "none", true);
    EXPECT_EQ(calls, 2);
    attrs.SetValue(AttrType::Attack, 0, "none", true);
    EXPECT_EQ(calls, 2) << "the same value again recalculates nothing";
    // Resetting a key that was never set still notifies, unlike setting an equal value.
    attrs.GetAttrCtrl(AttrType::Attack)->ResetByKey("absent", true);
    EXPECT_EQ(calls, 3);
    attrs.UnRegisterOnValueChanged(AttrType::Attack, cb);
    // AttackP really changes here, from 10 to 20, so only the unregistering can keep the count at
    // 3.
    attrs.AddValue(AttrType::AttackP, 10, "buff", true);
    EXPECT_EQ(calls, 3);
}

TEST_F(AttrCtrlTest, SaveDataSharesTheContributionMaps) {
    attrs.AddValue(AttrType::Def, 30, "level", true);
    AttrsSaveData saved;
    attrs.ToSaveData(&saved);
    ASSERT_EQ(saved.AllRoleAttrsKey.size(), 4u);
    // Keys and details are parallel lists in row order, so index 2 is Def in both.
    EXPECT_EQ(saved.AllRoleAttrsKey[2], 3);
    attrs.AddValue(AttrType::Def, 5, "level", true);
    EXPECT_EQ(saved.AllRoleAttrsDetail[2]->at("level"), 35) << "shared, not copied";

    AllAttrsCtrl other;
    other.Init(rows);
    // The saved maps bring 30 + 5 = 35 into a controller that had no contributions of its own.
    other.UseSaveData(&saved);
    EXPECT_EQ(other.GetAttrValue(AttrType::Def), 35);
    other.Init(rows); // a second Init adds nothing
    EXPECT_EQ(other.AllAttrs().size(), 4u);
}

TEST_F(AttrCtrlTest, UsefulAttrsTextIsWhatOtherClientsRead) {
    attrs.SetValue(AttrType::Def, 300, "base", true);
    // Only Def has a value, and the attributes at 0 are left out of the text. The spelling
    // "FinnalAttrDict" belongs to the format and has to stay.
    const std::string text = UsefulAttrsUtil::StrTo(&attrs);
    EXPECT_EQ(text, R"({"FinnalAttrDict":{"3":300}})");

    attrs.SetValue(AttrType::Attack, 1200, "base", true);
    attrs.SetValue(AttrType::HP, 450, "base", true);
    const auto parsed = UsefulAttrsUtil::StrToUsefulAttrs(R"({"FinnalAttrDict":{"1":1200,"2":450,"77":5}})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->FinnalAttrDict.at(1), 1200);

    AllAttrsCtrl target;
    target.Init(rows);
    // This older Def contribution must be gone after the conversion, because the target ends up
    // with the listed types only. Type 77 has no row and is dropped, which leaves Attack and HP.
    target.SetValue(AttrType::Def, 9, "old", true);
    ASSERT_TRUE(UsefulAttrsUtil::UsefulAttrsToAllAttrsCtrl(parsed, target));
    EXPECT_EQ(target.AllAttrs().size(), 2u) << "exactly the listed types the table knows";
    EXPECT_EQ(target.GetAttrCtrl(AttrType::HP)->GetValue("UsefulAttrs"), 450);
    EXPECT_EQ(target.GetAttrCtrl(AttrType::Def), nullptr);

    EXPECT_EQ(UsefulAttrsUtil::StrToUsefulAttrs(""), std::nullopt);
    EXPECT_EQ(UsefulAttrsUtil::UsefulAttrsToStr(std::nullopt), "");
    EXPECT_EQ(UsefulAttrsUtil::UsefulAttrsToAllAttrsCtrl(std::nullopt), nullptr);
    // In turn: no JSON at all, a root that is not an object, a key that is not a number, and a
    // value that is not a number.
    for (const char* bad :
         {"not json", R"([1])", R"({"FinnalAttrDict":{"x":1}})", R"({"FinnalAttrDict":{"1":"a"}})"})
        EXPECT_THROW(UsefulAttrsUtil::StrToUsefulAttrs(bad), std::invalid_argument) << bad;
}

} // namespace
} // namespace CommonTest
