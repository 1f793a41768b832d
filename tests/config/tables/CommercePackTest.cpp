// The pack writer refuses commerce data that breaks what the features rely on, naming the table and
// the row; the demo pack holds the commerce rows the shop, stores, gifts, passes and events run on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "config/AllTables.h"
#include "config/PackWriter.h"
#include "config/tables/CommerceChecks.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"
#include "tests/support/TempDir.h"

namespace {

using ConfigTest::ConfigFixture;

// Starts from the source directory set at build time, so the result does not depend on where the
// tests are run from.
std::filesystem::path DemoSources() {
    return std::filesystem::path(GAME_SOURCE_DIR) / "content/config";
}

TEST(CommercePack, TheWriterRefusesDataBreakingARule) {
    TestSupport::TempDir scratch("commerce-pack");
    const std::filesystem::path& dir = scratch.Path();
    // The cases overwrite sources, so they work on copies of the demo's JSON files. Starting from
    // the full demo set also means that the other tables keep the rules while one is broken.
    for (auto& e : std::filesystem::directory_iterator(DemoSources()))
        if (e.path().extension() == ".json") std::filesystem::copy(e.path(), dir / e.path().filename());

    // file is the source's name without its extension, rows replaces the whole table, and problem
    // is a part of the message that must appear.
    struct Case {
        const char* file;
        const char* rows;
        const char* problem;
    };
    // In the messages the square brackets hold the row's position from 0 and the round ones its id
    // or level, so Level 2 as the second row is reported as [1] (Level 2). The rules also look
    // across rows: Exp may not fall from 9 to 8, and in StoreColumn the two Hero lines together
    // need 12 places where the table has 6, so the second Hero line is the one named.
    const Case cases[] = {
        {"shop_tequanlevel", R"([{"Level": 0}, {"Level": 2, "Exp": 5}])",
         "Shop.TeQuanLevel[1] (Level 2): levels must run 0, 1, 2"},
        {"shop_tequanlevel", R"([{"Level": 0, "Exp": 5}, {"Level": 1, "Exp": 9}])",
         "Shop.TeQuanLevel[0] (Level 0): the first level needs Exp 0"},
        {"shop_tequanlevel", R"([{"Level": 0}, {"Level": 1, "Exp": 9}, {"Level": 2, "Exp": 8}])",
         "Shop.TeQuanLevel[2] (Level 2): Exp is below"},
        {"shop_tequanlevel", "[]", "Shop.TeQuanLevel: no row for level 0"},
        {"shoptili", R"([{"Id": 1}, {"Id": 3}])", "ShopTiLi[1] (Id 3): purchase ordinals"},
        {"shop_card",
         R"([{"Id": 1001}, {"Id": 1002}, {"Id": 1005}, {"Id": 1006}, {"Id": 1007}, {"Id": 1008}, {"Id": 1009},
             {"Id": 1010}, {"Id": 1011}, {"Id": 1012}, {"Id": 1013}, {"Id": 1014}, {"Id": 1015}])",
         "Shop.Card: the shop's card 10032 has no row"},
        {"shop_cardpool",
         R"([{"ID": 1, "ItemPools": [{"Pools": {"ID": 1}}, {"Pools": {"ID": 1}}, {"Pools": {"ID": 1}}]},
                              {"ID": 2, "ItemPools": [{"Pools": {"ID": 1}}, {"Pools": {"ID": 1}}, {"Pools": {"ID": 1}}, {"Pools": {"ID": 1}}]},
                              {"ID": 3, "ItemPools": [{"Pools": {"ID": 1}}, {"Pools": {"ID": 1}}, {"Pools": {"ID": 1}}, {"Pools": {"ID": 1}}]}])",
         "Shop.CardPool[0] (ID 1): a pool needs its four quality buckets, has 3"},
        {"storecolumn",
         R"([{"Id": 1, "NeedType": "Hero"}, {"Id": 2, "NeedType": "Equip"}, {"Id": 3, "NeedType": "Hero"}])",
         "StoreColumn[2] (Id 3): its line needs 12 TreasurePlace rows of its type, the table has 6"},
        {"challengeorderlevel", R"([{"Id": 1, "PackageId": 1005}])",
         "ChallengeOrderLevel: a pass needs its two track rows"},
        {"kungfucompetition_haoxiaorderbuy", "[]",
         "KungFuCompetition.ZodEzuOrderBuy: a pass needs its two track rows"},
        {"activity_wishingtreasurebox", R"([{"Id": 1, "Type": "HeroPool"}])",
         "Activity.WishingTreasureBox: no box for CheatsPool"},
        {"activity_treasureexchange", R"([{"Id": 1, "Stage": "Stage1"}])",
         "Activity.TreasureExchange: no row for Stage2"},
        {"activity_accumulativerecharge", R"([{"Id": 1, "Stage": "Stage2"}])",
         "Activity.AccumulativeRecharge: no row for Stage1"},
        {"sevenlogins_sevenlogin",
         R"([{"Id": 1, "RewardItem": {"$type": "item.RewardInTable", "Item": {"Id": 1002, "Num": 1}}},
                                       {"Id": 3, "RewardItem": {"$type": "item.RewardInTable", "Item": {"Id": 1002, "Num": 1}}}])",
         "SevenLogins.SevenLogin[1] (Id 3): login days must run 1, 2, 3"},
        {"tasks_task", R"([{"Id": 1, "TaskCondition": "Login", "TargetValueAndReward": []}])",
         "Tasks.Task[0] (Id 1): a task needs a stage"},
        {"celebrationtask",
         R"([{"Id": 4, "TaskCondition": "PassDungeonDifficult", "TargetValueAndReward": [{"TargetValue": 1}]}])",
         "CelebrationTask[0] (Id 4): stage 0 names no dungeon difficulty"},
    };
    for (auto& c : cases) {
        auto path = dir / (std::string(c.file) + ".json");
        // Sets the intact source aside for this case. It is put back at the end of the loop, so
        // that each case breaks one table and an earlier case cannot cause a later message.
        std::filesystem::copy_file(path, dir / "original", std::filesystem::copy_options::overwrite_existing);
        // The stream is a temporary that closes at the end of this statement, so the new rows are
        // on disk before BuildPack reads the directory.
        std::ofstream(path, std::ios::trunc) << c.rows;
        try {
            cfg::BuildPack(dir);
            ADD_FAILURE() << c.file << ": " << c.rows << " was accepted";
        } catch (const Lumo::ArgumentError& e) {
            // Looks for a part of the message, which leaves room for other problems in the same
            // report.
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
        std::filesystem::copy_file(dir / "original", path, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(dir / "original");
    }
    // Building once more from the restored sources shows that the refusals came from the replaced
    // rows and not from the copied directory.
    EXPECT_NO_THROW(cfg::BuildPack(dir)) << "every source is back";
}

// The game loads such a pack anyway and only logs what is broken.
TEST_F(ConfigFixture, TheGameLogsBrokenRulesAndLoadsTheTables) {
    // Purchase ordinals have to start at 1, so a lone row with Id 2 breaks the rule that makes the
    // writer refuse a pack. Here the row must still be loaded, and the problem only reported.
    pack.sources["shoptili"] = R"([{"Id": 2}])";
    cfg::Tables& t = pack.Load();
    EXPECT_EQ(t.ShopTiLi->DataList().size(), 1u);
    auto problems = cfg::CommerceDataProblems(t);
    ASSERT_FALSE(problems.empty());
    // The report may name other tables too, so the test searches for this row instead of comparing
    // the whole list.
    bool named = false;
    for (auto& p : problems)
        named |= p.find("ShopTiLi[0] (Id 2)") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(ConfigFixture, TheDemoPackHoldsTheCommerceRows) {
    // Packs the real demo sources through the strict writer, so a demo row that breaks a commerce
    // rule already fails on this line. The tables are then read from the ConfigManager and not
    // from the fixture's pack.
    Game::Runtime::ConfigManager::InitFromPack(cfg::BuildPack(DemoSources()));
    cfg::Tables& t = *Game::Runtime::ConfigManager::Tables();
    // Counts the registered tables, so adding or removing one means changing this number too.
    EXPECT_EQ(cfg::Tables::Registry().Bindings().size(), 120u);
    EXPECT_FALSE(t.GameRunState->DataList().empty()) << "the tester has demo states";
    EXPECT_TRUE(cfg::CommerceDataProblems(t).empty());

    // The ladder reaches the level the thousand-draw asks for.
    ASSERT_EQ(t.TeQuanLevel->DataList().size(), 9u);
    // Nine rows ending in level 8 fit levels that run from 0 without a gap.
    EXPECT_EQ(t.TeQuanLevel->DataList().back()->Level, 8);
    EXPECT_EQ(t.CardPool->DataList().size(), 3u);
    std::set<cfg::ShopResType> kinds;
    int review = 0;
    for (auto* pack : t.ShopRes->DataList()) {
        kinds.insert(pack->ShopResType);
        // The comparison adds 1 for a match and 0 otherwise, so review counts the packs shown on
        // the IOSCheck channel.
        review += pack->ShowChannel == cfg::ChannelType::IOSCheck;
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(review, 1);
    EXPECT_EQ(t.ShopTiLi->DataList().size(), 3u);
    // The four stores have different table types, and a braced list in a loop needs one common
    // type. The casts bring them to the base class, whose FindRecord looks a row up by its key.
    for (auto* table : {static_cast<const cfg::ConfigTable*>(t.TianXiaStore),
                        static_cast<const cfg::ConfigTable*>(t.SkinStore),
                        static_cast<const cfg::ConfigTable*>(t.DungeonStore),
                        static_cast<const cfg::ConfigTable*>(t.ExcellentLearnStore)})
        EXPECT_NE(table->FindRecord(1), nullptr);
    EXPECT_FALSE(t.StoreColumn->DataList().empty());
    EXPECT_EQ(t.Task->DataList().size(), 12u);
    EXPECT_EQ(t.TbGuide->DataList().size(), 7u) << "the home screen's group and the first chapter's";

    // The set keeps each condition's type id once, so several gifts with the same trigger count as
    // one kind and 8 means eight different kinds.
    std::set<int32_t> triggers;
    for (auto* gift : t.GiftReward->DataList())
        triggers.insert(gift->GiftTouchCondition->GetTypeId());
    EXPECT_EQ(triggers.size(), 8u) << "one gift of every trigger kind";

    // Every package the tables sell is a mall package with a product.
    std::vector<std::string> packages;
    for (auto* card : t.Card->DataList())
        packages.push_back(card->PackageId);
    for (auto* pack : t.ShopRes->DataList())
        packages.push_back(pack->PackageId);
    for (auto* gift : t.GiftReward->DataList())
        packages.push_back(gift->PackageId);
    for (auto* stage : t.GrowthUpBuy->DataList())
        packages.push_back(stage->PackageId);
    // A daily gift sells a package of its own and one for each of its child gifts, so both levels
    // are collected.
    for (auto* day : t.EverydayGift->DataList()) {
        packages.push_back(day->PackageId);
        for (auto& child : day->ChildGiftContent)
            packages.push_back(child.PackageId);
    }
    for (auto& id : packages) {
        // A lookup that gives null lets the test name the missing package. The assertion has to
        // stop the test there, because the next line reads through the pointer.
        const cfg::MallItemCfg* item = t.MallItem->GetOrDefault(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(item->ProductId_Ref) << id;
    }
}

} // namespace
