// The automated tester's two tables: rows through the pack writer in file order and by id, an empty
// table, an absent id, and a list count that claims more than the file holds.
#include <gtest/gtest.h>

#include "config/TableWriter.h"
#include "config/tables/auto/AutoTables.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"

namespace {

using ConfigTest::ConfigFixture;

TEST_F(ConfigFixture, TheTesterTablesRoundTripThroughThePack) {
    // Id 7 stands before id 3, so that file order and id order differ and the checks on the row
    // list can tell them apart.
    pack.sources["auto_expression"] = R"([
        {"ID": 7, "TypeName": "DelayExpression", "IntPara": [1500]},
        {"ID": 3, "TypeName": "RandomClickUIItemExpression", "StrPara": ["Left/A", "Right/B"]}])";
    pack.sources["auto_gamerunstate"] = R"([
        {"ID": 1, "BindUIName": "MainView", "TypeName": "NormalGameRunState", "Priority": 1, "IsLoop": true,
         "ExpressionIDs": [7, 3]},
        {"ID": 2, "BindUIName": "Top/TaskView", "TypeName": "RandomBranchRunState", "Priority": 5,
         "ExpressionIDs": [3], "SecondExpressionIDs": [7]}])";
    cfg::Tables& t = pack.Load();
    ASSERT_NE(t.Expression, nullptr);
    const auto& actions = t.Expression->DataList();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]->ID, 7) << "file order, not id order";
    EXPECT_EQ(actions[0]->IntPara, std::vector<int32_t>{1500});
    EXPECT_EQ(t.Expression->Get(3).StrPara, (std::vector<std::string>{"Left/A", "Right/B"}));
    // An id without a row gives null here, so callers of GetOrDefault have to test the result.
    EXPECT_EQ(t.Expression->GetOrDefault(4), nullptr);

    const cfg::Auto::GameRunStateDefine* state = t.GameRunState->GetOrDefault(2);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->BindUIName, "Top/TaskView");
    EXPECT_EQ(state->TypeName, "RandomBranchRunState");
    EXPECT_EQ(state->Priority, 5);
    // Row 2 leaves IsLoop out and reads as false, while row 1 sets it and reads as true.
    EXPECT_FALSE(state->IsLoop);
    EXPECT_EQ(state->SecondExpressionIDs, std::vector<int32_t>{7});
    EXPECT_TRUE(t.GameRunState->Get(1).IsLoop);
    EXPECT_EQ(actions[0]->ToString(), "{ ID:7,TypeName:DelayExpression,IntPara:[1500],StrPara:[],}");
}

TEST_F(ConfigFixture, EmptyTesterTablesHoldNoRows) {
    // A source without rows still yields a table object. The list and the map are both empty, so
    // loops over them simply do nothing.
    pack.sources["auto_expression"] = "[]";
    pack.sources["auto_gamerunstate"] = "[]";
    cfg::Tables& t = pack.Load();
    EXPECT_TRUE(t.Expression->DataList().empty());
    EXPECT_TRUE(t.GameRunState->DataMap().empty());
}

TEST_F(ConfigFixture, AListCountBeyondTheFileIsCappedAndTheShortFileRefused) {
    // The bytes are written by hand because a JSON list carries no count that could disagree with
    // its elements. The writes have to follow the order of the row's fields, or the reader would
    // stumble before it reaches the false count.
    cfg::TableWriter w;
    w.WriteInt(1);          // one row
    w.WriteInt(9);          // ID
    w.WriteString("Delay"); // TypeName
    w.WriteInt(1'000'000);  // IntPara claims a million elements
    // One element follows the claimed million, so the data ends while the list is still being
    // read. The load has to end in a format error and must not hand out a half-filled row.
    w.WriteInt(5);
    pack.raw["auto_expression"] = w.Take();
    EXPECT_THROW(pack.Load(), Lumo::ConfigFormatError);
}

} // namespace
