// Tasks, task hints, the guide, the seven-day events and the activities: optional targets, list
// clamps, the login reward family, the gift bags' optional prices and the activity indexes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/AllTables.h"
#include "config/TableWriter.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"

namespace {

using ConfigTest::ConfigFixture;

// Checks the task, guide, seven-day and activity tables, mostly from JSON rows and in three places
// from bytes written by hand, where the exact layout or a damaged row matters. Each test fills the
// pack, loads it, reads rows back and, where texts are involved, translates them in place with
// English, whose EN prefix separates translated fields from untouched ones. Optional fields must
// stay empty when absent, and references must stay null when their row is missing. Repeated keys
// and unknown reward kinds must stop the load with an error that names the table.
std::string English(const std::string&, const std::string& text) {
    return "EN" + text;
}

// The row is written as bytes because the point is the flag in front of the optional target. The
// first stage has a target and the second has none, so one read covers both paths and the step
// from one to the other.
TEST_F(ConfigFixture, TaskStagesReadTheirOptionalTargetFromItsFlag) {
    cfg::TableWriter w;
    w.WriteInt(1);   // one row
    w.WriteInt(104); // Id
    w.WriteInt(1);   // MainLine
    w.WriteString("Tasks.Task.104.Desc");
    w.WriteString("通关难度{}");
    w.WriteInt(18); // PassDungeonDifficult
    w.WriteInt(2);  // two stages
    // True announces a target, so its ParentId and ChildId follow directly. After them come the
    // stage's TargetValue and then its reward, an item id and a long count.
    w.WriteBool(true);
    w.WriteInt(1); // ParentId
    w.WriteInt(2); // ChildId
    w.WriteInt(2); // TargetValue
    w.WriteInt(1002);
    w.WriteLong(40);
    w.WriteBool(false); // no target: the next bytes are the TargetValue
    // A reader that ignored the flag would take this 7 for a ParentId and every later value would
    // shift. The expected TargetValue of 7 rules that out.
    w.WriteInt(7);
    w.WriteInt(1002);
    w.WriteLong(5);
    pack.raw["tasks_task"] = w.Take();
    pack.sources["items_item"] = R"([{"ID": 1002}])";
    cfg::Tables& t = pack.Load();
    const auto& task = t.Task->Get(104);
    EXPECT_EQ(task.Type, cfg::Tasks::TaskType::MainLine);
    EXPECT_EQ(task.TaskCondition, cfg::Tasks::TaskConType::PassDungeonDifficult);
    // Ends the test here if the count is wrong, since the lines below index both stages.
    ASSERT_EQ(task.TargetValueAndReward.size(), 2u);
    ASSERT_TRUE(task.TargetValueAndReward[0].TargetId);
    EXPECT_EQ(task.TargetValueAndReward[0].TargetId->ChildId, 2);
    EXPECT_FALSE(task.TargetValueAndReward[1].TargetId);
    EXPECT_EQ(task.TargetValueAndReward[1].TargetValue, 7);
    EXPECT_TRUE(task.TargetValueAndReward[1].Reward.Id_Ref);
    // An absent target still prints its field name with nothing after the colon, so both stages
    // show the same three fields.
    EXPECT_EQ(
        task.ToString(),
        "{ Id:104,Type:MainLine,Desc:通关难度{},TaskCondition:PassDungeonDifficult,TargetValueAndReward:["
        "{ TargetId:{ ParentId:1,ChildId:2,},TargetValue:2,Reward:{ Id:1002,Num:40,},},"
        "{ TargetId:,TargetValue:7,Reward:{ Id:1002,Num:5,},}],}");
    t.TranslateText(&English);
    EXPECT_EQ(task.Desc, "EN通关难度{}");
}

TEST_F(ConfigFixture, HintsResolveTheirFocusAndPromptsTakeTheFirstRowOfTheirKind) {
    // Focus row 2 has an empty step list, which must load as an empty vector. The empty FocusView
    // in the second step of row 1 is accepted as well.
    pack.sources["taskcuefocus"] = R"([{"Id": 1, "Desc": "抽卡{}次", "TaskStep": [
        {"FocusView": "MainView", "ClickTarget": "Bottom/Shop"}, {"FocusView": "", "ClickTarget": "Shop/Draw"}]},
        {"Id": 2, "TaskStep": []}])";
    // Cue 1 leaves out ConnectId and points to an existing focus row. Cue 2 has a ConnectId but
    // names focus row 9, which does not exist, so each cue covers one present and one missing
    // link.
    pack.sources["taskfingercue"] = R"([
        {"Id": 1, "TaskCondition": "ExtractionRole", "TaskTarget": 1, "TaskCueFocusId": 1, "IsProcessNeedRecalculate": true},
        {"Id": 2, "TaskCondition": "PassDungeonDifficult", "ConnectId": {"ParentId": 1, "ChildId": 0}, "TaskTarget": 2,
         "TaskCueFocusId": 9}])";
    // Rows 1 and 2 share a ComerType on purpose. The type is not a unique key, so the load
    // succeeds and ForPrompt returns the earlier row, with icon a.
    pack.sources["newcomericonpath"] = R"([{"Id": 1, "ComerType": "ComerBattle", "Icon": "a"},
        {"Id": 2, "ComerType": "ComerBattle", "Icon": "b"}, {"Id": 3, "ComerType": "ComerHero", "Icon": "c"}])";
    cfg::Tables& t = pack.Load();
    EXPECT_EQ(t.TaskFingerCue->Get(1).TaskCueFocusId_Ref.Get(), t.TaskCueFocus->GetOrDefault(1));
    EXPECT_FALSE(t.TaskFingerCue->Get(2).TaskCueFocusId_Ref) << "a missing focus row stays null";
    EXPECT_FALSE(t.TaskFingerCue->Get(1).ConnectId);
    EXPECT_EQ(t.TaskFingerCue->Get(2).ConnectId->ParentId, 1);
    EXPECT_TRUE(t.TaskFingerCue->Get(1).IsProcessNeedRecalculate);
    EXPECT_EQ(t.TaskCueFocus->Get(1).TaskStep[1].ClickTarget, "Shop/Draw");
    EXPECT_TRUE(t.TaskCueFocus->Get(2).TaskStep.empty());
    EXPECT_EQ(t.NewComerIconPath->ForPrompt(cfg::ComerType::ComerBattle)->Icon, "a");
    EXPECT_EQ(t.NewComerIconPath->ForPrompt(cfg::ComerType::ComerHero)->Icon, "c");
    // The description of a focus row is text for the player and changes. View names and icons are
    // identifiers and must keep their values, or the lookups made with them would break.
    t.TranslateText(&English);
    EXPECT_EQ(t.TaskCueFocus->Get(1).Desc, "EN抽卡{}次");
    EXPECT_EQ(t.TaskCueFocus->Get(1).TaskStep[0].FocusView, "MainView");
    EXPECT_EQ(t.NewComerIconPath->Get(1).Icon, "a");

    // Loads the same pack again with this one table emptied. With no row to match, ForPrompt
    // returns null, so callers have to check its result. Nothing reads t after this second load.
    pack.sources["newcomericonpath"] = "[]";
    EXPECT_EQ(pack.Load().NewComerIconPath->ForPrompt(cfg::ComerType::ComerHero), nullptr);
}

TEST_F(ConfigFixture, GuideStepsReadEveryFieldAndActionParamsTakeTheBytesLeft) {
    // The double backslash is a JSON escape, so the dialog holds a backslash and the letter n as
    // two characters, not a line break. Loading and translating both keep them as they are. The
    // second group has Id 0, a valid key, and no StepList.
    pack.sources["tbguide"] = R"([{"Id": 1, "Condition": "FirstLogin", "EndType": 1, "StepList": [
        {"Id": 10, "NextId": 11, "EnterAction": "EnterHeroCall", "Type": 2, "FocusView": "MainView",
         "Dialog": "点击这里\\n招募", "ClickTarget": "Bottom/Hero", "HandRotation": 45.5, "HandOffset": [10, -20],
         "TipType": 1, "TipYoffset": 120}]}, {"Id": 0, "Condition": "Never"}])";
    cfg::TableWriter w;
    w.WriteInt(1);
    w.WriteString("EnterGen");
    w.WriteLong(5000);
    // The declared length is larger than what follows. Each of these small ids takes one byte, so
    // the three bytes left limit the list to three entries, and the reader does not run past the
    // end or fail.
    w.WriteInt(10); // ten ids declared, three bytes left
    w.WriteInt(7);
    w.WriteInt(8);
    w.WriteInt(9);
    // One pack can mix both forms: this table comes from raw bytes while the guide above comes
    // from JSON.
    pack.raw["guidestepaction"] = w.Take();
    cfg::Tables& t = pack.Load();
    const auto& step = t.TbGuide->Get(1).StepList[0];
    EXPECT_EQ(step.EnterAction, "EnterHeroCall");
    EXPECT_EQ(step.Type, 2);
    EXPECT_FLOAT_EQ(step.HandRotation, 45.5f);
    // The two-element array fills the offset in order, so -20 is the y part and keeps its sign.
    EXPECT_FLOAT_EQ(step.HandOffset.y, -20);
    EXPECT_EQ(step.TipType, 1);
    EXPECT_FLOAT_EQ(step.TipYoffset, 120);
    EXPECT_TRUE(t.TbGuide->Get(0).StepList.empty());
    const auto& action = t.GuideStepAction->Get("EnterGen");
    EXPECT_EQ(action.CoppersNum, 5000);
    EXPECT_EQ(action.Params, (std::vector<int32_t>{7, 8, 9})) << "the count is clamped to the bytes left";
    // Keys are compared with case, so a lower-case spelling finds nothing.
    EXPECT_EQ(t.GuideStepAction->GetOrDefault("entergen"), nullptr);
    t.TranslateText(&English);
    EXPECT_EQ(step.Dialog, "EN点击这里\\n招募");
    EXPECT_EQ(step.ClickTarget, "Bottom/Hero");
    EXPECT_EQ(t.TbGuide->Get(1).Condition, "FirstLogin");
}

TEST_F(ConfigFixture, SevenDayRowsReadTheirRewardsAndOptionalPrices) {
    // ID 40002 is both an item and a pool row. The pool reward below refers to it as a pool, so
    // the row in items_randomitempool is the one that matters.
    pack.sources["items_item"] = R"([{"ID": 1002}, {"ID": 40002}])";
    pack.sources["items_randomitempool"] = R"([{"ID": 40002}])";
    pack.sources["shop_card"] = R"([{"Id": 1009, "PackageId": "1009"}])";
    pack.sources["sevenlogins_sevenlogin"] = R"([
        {"Id": 1, "Name": "元宝", "RewardItem": {"$type": "item.RewardInTable", "Item": {"Id": 1002, "Num": 100}}},
        {"Id": 2, "Name": "宝箱", "RewardItem": {"$type": "item.RewardInPools", "Pools": {"ID": 40002, "Num": 1, "Weight": 1}}}])";
    pack.sources["celebrationtask"] =
        R"([{"Id": 1, "Type": "DayTwo", "Desc": "登录", "TaskCondition": "Login",
        "TargetValueAndReward": [{"TargetValue": 1, "Reward": {"Id": 1002, "Num": 20}}]}])";
    // The three bags cover the optional fields: one priced in items without a package, one paid
    // through an existing card, and one whose card 1010 has no row. What a bag leaves out must
    // read as absent, not as zero.
    pack.sources["celebrationgift"] = R"([{"Id": 5, "Des": "第一天", "CelebrationGiftBag": [
        {"OldPriceSimple": {"Id": 1002, "Num": 100}, "ItemList": [{"Id": 1002, "Num": 1}], "CurPriceSimple": {"Id": 1002, "Num": 50},
         "IsNeedPay": false, "GiftBagId": 1},
        {"ItemList": [], "IsNeedPay": true, "PackageId": 1009, "OldPay": 30, "GiftBagId": 2},
        {"IsNeedPay": true, "PackageId": 1010, "GiftBagId": 3}]}])";
    pack.sources["tasknodereward"] =
        R"([{"Id": 1, "TargetFinishTaskNum": 6, "Rewardtem": {"Id": 1002, "Num": 1}}])";
    cfg::Tables& t = pack.Load();
    auto* fixed = dynamic_cast<const cfg::item::RewardInTable*>(t.SevenLogin->Get(1).RewardItem.get());
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(fixed->Item.Id_Ref);
    auto* pool = dynamic_cast<const cfg::item::RewardInPools*>(t.SevenLogin->Get(2).RewardItem.get());
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->Pools.ID_Ref);
    EXPECT_EQ(t.CelebrationTask->Get(1).Type, cfg::CelTaskType::DayTwo);

    const auto& bags = t.CelebrationGift->Get(5).CelebrationGiftBag;
    ASSERT_EQ(bags.size(), 3u);
    // The optional is tested first, so an absent price fails the check and is not dereferenced.
    EXPECT_TRUE(bags[0].OldPriceSimple && bags[0].OldPriceSimple->Id_Ref);
    EXPECT_EQ(bags[0].CurPriceSimple->Num, 50);
    EXPECT_FALSE(bags[0].PackageId);
    EXPECT_FALSE(bags[0].PackageId_Ref) << "no package: no card";
    EXPECT_EQ(bags[1].PackageId_Ref.Get(), t.Card->GetOrDefault(1009));
    EXPECT_EQ(bags[1].OldPay, 30);
    EXPECT_FALSE(bags[1].OldPriceSimple);
    // The package id is present here and its reference is still null. A null reference therefore
    // does not prove that the bag has no package.
    EXPECT_FALSE(bags[2].PackageId_Ref) << "a card id without a row";
    EXPECT_FALSE(bags[2].OldPay);
    // Absent prices print as an empty value after the colon, an empty list prints as two brackets,
    // and a bool prints as True with a capital letter.
    EXPECT_EQ(
        bags[1].ToString(),
        "{ "
        "OldPriceSimple:,ItemList:[],CurPriceSimple:,IsNeedPay:True,PackageId:1009,OldPay:30,GiftBagId:2,}");
    EXPECT_TRUE(t.TaskNodeReward->Get(1).Rewardtem.Id_Ref);

    // Login names and task descriptions are translated, but the Des of a gift row is not and keeps
    // its Chinese text.
    t.TranslateText(&English);
    EXPECT_EQ(t.SevenLogin->Get(1).Name, "EN元宝");
    EXPECT_EQ(t.CelebrationTask->Get(1).Desc, "EN登录");
    EXPECT_EQ(t.CelebrationGift->Get(5).Des, "第一天");
}

TEST_F(ConfigFixture, ALoginRewardOfNoKnownKindFailsTheLoad) {
    cfg::TableWriter w;
    w.WriteInt(1);
    w.WriteInt(1);
    w.WriteString("SevenLogins.SevenLogin.1.Name");
    w.WriteString("第一天");
    // The id is a proper hash of a class name, but no reward kind is registered under that name.
    // The item id and the count after it are plausible data, so the unknown kind is what has to
    // stop the load.
    w.WriteInt(cfg::HashTypeName("item.RewardInBag"));
    w.WriteInt(1002);
    w.WriteLong(1);
    pack.raw["sevenlogins_sevenlogin"] = w.Take();
    try {
        pack.Load();
        ADD_FAILURE() << "an unknown reward kind was accepted";
    } catch (const Lumo::ConfigFormatError& e) {
        // The error names the file key of the table, the same text used for pack.raw above.
        EXPECT_NE(std::string(e.what()).find("sevenlogins_sevenlogin"), std::string::npos) << e.what();
    }
}

TEST_F(ConfigFixture, ActivityListsFindRowsByIdAndByTypeOrStage) {
    pack.sources["items_item"] = R"([{"ID": 2012}])";
    // Row 2 has the type CheatsPool and no row has EquipPool, so the lookup by type is checked
    // once for a hit and once for null.
    pack.sources["activity_wishingtreasurebox"] =
        R"([{"Id": 1, "Name": "许愿", "Type": "HeroPool", "Time": 3},
        {"Id": 2, "Type": "CheatsPool", "HandredLotteryCost": {"Id": 2010, "Num": 100}}])";
    // ExchangeTreasureCost is a bare item id without a count, yet it gets a reference of its own,
    // just as the ids inside DailyRewards do. The row's Id is 7, so a lookup by Id 1 must give
    // null.
    pack.sources["activity_treasureexchange"] = R"([{"Id": 7, "Stage": "Stage2", "ExchangeTreasureCost": 2012,
        "DailyRewards": [{"Id": 2012, "Num": 10}]}])";
    pack.sources["activity_accumulativerecharge"] = R"([{"Id": 1, "Stage": "Stage1", "Time": 7}])";
    pack.sources["activity_accumulativerechargerewards"] =
        R"([{"Id": 1, "Amount": 650, "StageRewards1": [], "StageRewards2": [{"Id": 2012, "Num": 1}]}])";
    pack.sources["activity_sustainrecharge"] =
        R"([{"Id": 1, "Day": 3, "Rewards": [{"Id": 2012, "Num": 2}]}])";
    pack.sources["activity_treasureexchangeitem"] = R"([{"Id": 1, "ExchangeNum": 3, "Stage": "Stage2"}])";
    cfg::Tables& t = pack.Load();
    EXPECT_EQ(t.WishingTreasureBox->GetByType(cfg::CardPoolType::CheatsPool)->Id, 2);
    EXPECT_EQ(t.WishingTreasureBox->GetByType(cfg::CardPoolType::EquipPool), nullptr);
    EXPECT_EQ(t.WishingTreasureBox->GetById(2)->HandredLotteryCost.Num, 100);
    EXPECT_EQ(t.TreasureExchange->GetByStage(cfg::Activity::StageType::Stage2)->Id, 7);
    EXPECT_EQ(t.TreasureExchange->GetByStage(cfg::Activity::StageType::Stage1), nullptr);
    EXPECT_EQ(t.TreasureExchange->GetById(1), nullptr);
    EXPECT_TRUE(t.TreasureExchange->GetById(7)->ExchangeTreasureCost_Ref);
    EXPECT_TRUE(t.TreasureExchange->GetById(7)->DailyRewards[0].Id_Ref);
    EXPECT_EQ(t.AccumulativeRecharge->GetByStage(cfg::Activity::StageType::Stage1)->Time, 7);
    EXPECT_EQ(t.AccumulativeRechargeRewards->Get(1).Amount, 650) << "kept in cents";
    EXPECT_TRUE(t.AccumulativeRechargeRewards->Get(1).StageRewards1.empty());
    EXPECT_EQ(t.SustainRecharge->Get(1).Day, 3);
    EXPECT_EQ(t.TreasureExchangeItem->Get(1).Stage, cfg::Activity::StageType::Stage2);
    t.TranslateText(&English);
    EXPECT_EQ(t.WishingTreasureBox->GetById(1)->Name, "EN许愿");

    struct Case {
        const char* file;
        const char* rows;
        const char* table;
    };
    // Each list has two keys and refuses a repeat in either. The first two cases use different Ids
    // with one type or one stage twice; the third repeats Id 3 with two different stages. The last
    // text is the table name the error has to contain.
    for (auto c : {Case{"activity_wishingtreasurebox", R"([{"Id": 1, "Type": 1}, {"Id": 2, "Type": 1}])",
                        "Activity.WishingTreasureBox"},
                   Case{"activity_treasureexchange", R"([{"Id": 1, "Stage": 0}, {"Id": 2, "Stage": 0}])",
                        "Activity.TreasureExchange"},
                   Case{"activity_accumulativerecharge", R"([{"Id": 3, "Stage": 0}, {"Id": 3, "Stage": 1}])",
                        "Activity.AccumulativeRecharge"}}) {
        // A new pack for each case keeps the valid rows loaded above out of it, so the repeated
        // key is the single reason to fail.
        ConfigTest::PackFixture p;
        p.sources[c.file] = c.rows;
        try {
            p.Load();
            ADD_FAILURE() << c.rows << " was accepted";
        } catch (const Lumo::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.table), std::string::npos) << e.what();
        }
    }
}

TEST(TaskEventTypeIds, MatchTheListedConstants) {
    using namespace cfg;
    struct TypeCase {
        int32_t id, expected;
    };
    // These numbers are written out by hand, so an id that changes shows up here even when nothing
    // else in the code disagrees with it.
    for (auto c : {TypeCase{Tasks::TaskCfg::TypeId, 2005405183},
                   TypeCase{Tasks::TargetAndReward::TypeId, -1968431435},
                   TypeCase{TaskFingerCueCfg::TypeId, 103718975},
                   TypeCase{TaskCueFocusCfg::TypeId, -1869914918},
                   TypeCase{TaskCueStep::TypeId, 374957626},
                   TypeCase{NewComerIconPathCfg::TypeId, 1980830232},
                   TypeCase{GuideGroup::TypeId, 2036802819},
                   TypeCase{GuideStep::TypeId, -72484920},
                   TypeCase{GuideStepActionCfg::TypeId, 263962470},
                   TypeCase{SevenLogins::SevenLoginCfg::TypeId, -2033623535},
                   TypeCase{CelebrationTaskCfg::TypeId, 396531317},
                   TypeCase{CelebrationGiftCfg::TypeId, 1961180906},
                   TypeCase{CelebrationGiftBag::TypeId, 523031391},
                   TypeCase{TaskNodeRewardCfg::TypeId, -28646098},
                   TypeCase{Activity::WishingTreasureBoxCfg::TypeId, -673605820},
                   TypeCase{Activity::TreasureExchangeCfg::TypeId, -1626199117},
                   TypeCase{Activity::TreasureExchangeItemCfg::TypeId, -2093040608},
                   TypeCase{Activity::AccumulativeRechargeCfg::TypeId, 1270171785},
                   TypeCase{Activity::AccumulativeRechargeRewardsCfg::TypeId, 140649179},
                   TypeCase{Activity::SustainRechargeCfg::TypeId, -669956263}})
        EXPECT_EQ(c.id, c.expected);
    // The login rewards are read by type id: their kinds follow the hash of the class name.
    for (auto& kind : KindsOf<item::RandomRewardItem>())
        EXPECT_EQ(kind.typeId, HashTypeName(kind.typeName)) << kind.typeName;
    // The loop above proves that ids and names agree with each other. These two literals also fix
    // the values themselves, so a change to the hash that moved both sides together would still
    // fail.
    EXPECT_EQ(item::RewardInTable::TypeId, -1452614721);
    EXPECT_EQ(item::RewardInPools::TypeId, -1455879224);
}

} // namespace
