// The content check: the shipped content holds, and each fault the check is for, put back into a copy
// of it, is found naming its table, row and column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/pack/ContentCheck.h"
#include "support/pack/PackTool.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

std::filesystem::path Shipped() {
    return std::filesystem::path(GAME_SOURCE_DIR) / "content/config";
}

std::string Joined(const std::vector<ContentCheck::Violation>& violations) {
    std::string text;
    for (const auto& v : violations)
        text += ContentCheck::Describe(v) + "\n";
    return text;
}

// A copy of the shipped tables in which one table is edited.
class ContentCopy {
public:
    ContentCopy() {
        for (const auto& entry : std::filesystem::directory_iterator(Shipped()))
            if (entry.path().extension() == ".json")
                std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename());
    }
    void Edit(const std::string& table, const std::function<void(Json&)>& edit) const {
        const auto path = dir_ / (table + ".json");
        std::ifstream in(path);
        Json data = Json::parse(in);
        edit(data);
        std::ofstream(path, std::ios::trunc) << data.dump(1);
    }
    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    TestSupport::TempDir dir_{"content-check"};
};

// The row of an array table whose column holds the value.
Json& RowOf(Json& table, const char* column, const Json& value) {
    for (Json& row : table)
        if (row.contains(column) && row[column] == value) return row;
    throw std::runtime_error(std::string("no row with ") + column + " " + value.dump());
}

TEST(ContentCheck, TheShippedContentHolds) {
    const auto violations = ContentCheck::Check(Shipped());
    EXPECT_TRUE(violations.empty()) << Joined(violations);
}

// Each fault put back into a copy; the check names the table, the row and the column.
TEST(ContentCheck, FindsEachFaultItIsForNamingTheRow) {
    struct Case {
        const char* fault;
        const char* table;
        std::function<void(Json&)> edit;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"the VIP experience item is of another type", "items_item",
         [](Json& t) { RowOf(t, "ID", 1006)["Type"] = 99; }, "items_item, row ID 1006, column Type"},
        {"no VIP experience item at all (the ad's grant would be dropped)", "items_item",
         [](Json& t) { RowOf(t, "ID", 1006)["Type"] = 99; }, "items_item, column Type: no item of type 96"},
        {"the default portrait is no hero's item", "vertical",
         [](Json& t) { t["DefaultHeadPortraitId"] = 90001; }, "vertical, column DefaultHeadPortraitId"},
        {"a resource the GM panel grants by flag is gone", "items_item",
         [](Json& t) { RowOf(t, "ID", 1005)["Flag"] = ""; },
         "items_item, column Flag: no item has the flag Coppers"},
        {"two days' paid bags share a package", "celebrationgift",
         [](Json& t) { RowOf(t, "Id", 2)["CelebrationGiftBag"][1]["PackageId"] = 1009; },
         "celebrationgift, row Id 2, column CelebrationGiftBag[1].PackageId: package 1009 is also the "
         "package "
         "of celebrationgift Id 1"},
        {"a paid bag's package lists the bag's items again", "mall_mallitem",
         [](Json& t) {
             RowOf(t, "PackageId", "1009")["GiftContent"] = Json::parse(R"([{"Id": 1002, "Num": 65}])");
         },
         "mall_mallitem, row PackageId 1009, column GiftContent"},
        {"a text the code reads is missing", "codei18n", [](Json& t) { t.erase("KungFuToastDes8"); },
         "codei18n, column KungFuToastDes8: the code reads this text; the table lacks it"},
        {"a text the code reads is empty", "codei18n", [](Json& t) { t["ChouKaToastDes2"] = ""; },
         "codei18n, column ChouKaToastDes2: the code reads this text; it is empty"},
        {"the equipment box draws the silver pool", "shop_cardpool",
         [](Json& t) {
             for (Json& bucket : RowOf(t, "ID", 1)["ItemPools"])
                 bucket["Pools"]["ID"] = 1;
         },
         "shop_cardpool, row ID 1, column ItemPools[0].Pools.ID: random pool 1 holds item 1001 of type 97"},
        {"the equipment box reaches no red piece", "shop_cardpool",
         [](Json& t) { RowOf(t, "ID", 1)["ItemPools"][3]["Pools"]["ID"] = 103; },
         "shop_cardpool, row ID 1, column ItemPools: no bucket draws a red (UR) piece"},
        {"the store's silver box draws one piece of silver", "tianxiastore",
         [](Json& t) {
             RowOf(t, "Id", 1)["RewardItem"] = Json::parse(
                 R"({"$type": "item.RewardInPools", "Pools": {"ID": 40001, "Num": 1, "Weight": 1.0}})");
         },
         "tianxiastore, row Id 1, column RewardItem.Pools.ID: random pool 40001 holds only currencies"},
        {"the privilege ladder stops below the thousand-draw level", "shop_tequanlevel",
         [](Json& t) {
             while (t.back()["Level"].get<int>() > 5)
                 t.erase(t.size() - 1);
         },
         "vertical, column UnlockThousandLotteryVIPLevel: the thousand-draw opens at privilege level 8; "
         "shop_tequanlevel stops at 5"},
        {"an intensify level below a cap has no cost row", "equipments_equippromotecost",
         [](Json& t) {
             for (size_t i = 0; i < t.size(); ++i)
                 if (t[i]["Level"] == 65) t.erase(i);
         },
         "equipments_equippromote, row Id 7, column PromoteUpperLimit: levels 65 below the cap 70"},
        {"a row the code names by id is gone", "shop_card",
         [](Json& t) { RowOf(t, "Id", 10032)["Id"] = 10033; },
         "shop_card, column Id: the code names row 10032"},
        {"an id one table names in another is gone", "shop_tequanlevel",
         [](Json& t) { RowOf(t, "Level", 3)["EquipBoxPool"] = 99; },
         "shop_tequanlevel, row Level 3, column EquipBoxPool: 99 names no row of shop_cardpool"},
        {"an item-and-count pair names no item", "chapter_chapterreward",
         [](Json& t) { t[0]["FirstPassGift"][0]["Id"] = 100001; }, "column FirstPassGift[0].Id: item 100001"},
    };
    for (const Case& c : cases) {
        ContentCopy copy;
        copy.Edit(c.table, c.edit);
        const std::string found = Joined(ContentCheck::Check(copy.Path()));
        EXPECT_NE(found.find(c.expected), std::string::npos)
            << c.fault << "\nexpected: " << c.expected << "\nfound:\n"
            << found;
    }
}

// The pack writer runs the check: a broken copy is refused and no pack is written.
TEST(ContentCheck, ThePackWriterRefusesContentThatBreaksARule) {
    ContentCopy copy;
    copy.Edit("vertical", [](Json& t) { t["DefaultHeadPortraitId"] = 90001; });
    TestSupport::TempDir out;
    const std::string pack = (out / "pack.bytes").string();
    const std::string source = copy.Path().string();
    std::vector<std::string_view> args = {"--source", source, "--out", pack};
    std::ostringstream err;
    EXPECT_EQ(PackTool::Run(args, err), 1);
    EXPECT_NE(err.str().find("vertical, column DefaultHeadPortraitId"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(pack));
}

TEST(ContentCheck, AFolderWithoutTablesIsAnError) {
    TestSupport::TempDir empty;
    EXPECT_THROW(ContentCheck::Check(empty.Path()), std::runtime_error);
}

} // namespace
