// The content check: the shipped content holds, and each fault the check is for, put back into a copy
// of it, is found naming its table, row and column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/pack/ContentCheck.h"
#include "support/pack/PackTool.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

// The root is the compile-time GAME_SOURCE_DIR, so the tests do not depend on the working
// directory. The path ends in the config folder; ContentCopy steps up from it with ".." to reach
// the templates beside it.
std::filesystem::path Shipped() {
    return std::filesystem::path(GAME_SOURCE_DIR) / "content/config";
}

// Gives one line per violation, and an empty string for none. The tests search this text for an
// expected fragment, so a case still passes when its edit sets off further violations besides the
// one it is about.
std::string Joined(const std::vector<ContentCheck::Violation>& violations) {
    std::string text;
    for (const auto& v : violations)
        text += ContentCheck::Describe(v) + "\n";
    return text;
}

// A copy of the shipped tables and templates (config/ and templates/, as in the content folder) in
// which one table or template is edited.
class ContentCopy {
public:
    // Each target folder is created before its files, since copy_file does not make directories.
    // Only the .json files directly in a folder are taken; directory_iterator does not go into
    // subfolders. The two folders must stay side by side: the check is handed the config path
    // alone, yet the template cases expect it to see edits made under templates.
    ContentCopy() {
        for (const char* folder : {"config", "templates"}) {
            std::filesystem::create_directory(dir_ / folder);
            for (const auto& entry : std::filesystem::directory_iterator(Shipped() / ".." / folder))
                if (entry.path().extension() == ".json")
                    std::filesystem::copy_file(entry.path(), dir_ / folder / entry.path().filename());
        }
    }
    // Takes the table's name without ".json". It is const because it changes the files on disk and
    // not the object; edits to one copy therefore add up.
    void Edit(const std::string& table, const std::function<void(Json&)>& edit) const {
        EditFile(Path() / (table + ".json"), edit);
    }
    // Same as Edit, for a file in the templates folder beside the tables.
    void EditTemplate(const std::string& name, const std::function<void(Json&)>& edit) const {
        EditFile(dir_ / "templates" / (name + ".json"), edit);
    }
    // The tables' folder.
    std::filesystem::path Path() const { return dir_ / "config"; }

private:
    // Reads the whole document, lets the callback change it in place and writes it back over the
    // old file. A misspelled name leaves the input stream unopened, so parse throws and no stray
    // file is created. The output stream is a temporary that is flushed and closed at the end of
    // its statement, so a check run straight afterwards reads the complete file. The ordered Json
    // type keeps the keys in their order.
    static void EditFile(const std::filesystem::path& path, const std::function<void(Json&)>& edit) {
        std::ifstream in(path);
        Json data = Json::parse(in);
        edit(data);
        std::ofstream(path, std::ios::trunc) << data.dump(1);
    }

    // Built before the constructor's body runs, which is why the body can already create folders
    // in it.
    TestSupport::TempDir dir_{"content-check"};
};

// The row of an array table whose column holds the value.
Json& RowOf(Json& table, const char* column, const Json& value) {
    // Returns a reference into the table, so assigning through it edits the document; the first
    // match wins. The contains test comes first because the non-const operator[] would add a null
    // entry to a row lacking the column. The comparison heeds the JSON type: the number 1009 does
    // not match the string "1009".
    for (Json& row : table)
        if (row.contains(column) && row[column] == value) return row;
    // Throwing makes a case fail loudly when the shipped content no longer has its row; otherwise
    // the edit would change nothing and the case would blame the check.
    throw std::runtime_error(std::string("no row with ") + column + " " + value.dump());
}

// The base for the cases below: they start from copies of this content, so a violation found there
// is put down to the edit only while this test passes. On failure the message lists the violations
// found.
TEST(ContentCheck, TheShippedContentHolds) {
    const auto violations = ContentCheck::Check(Shipped());
    EXPECT_TRUE(violations.empty()) << Joined(violations);
}

// Each fault put back into a copy; the check names the table, the row and the column.
TEST(ContentCheck, FindsEachFaultItIsForNamingTheRow) {
    // The fault is only a label for the failure message, the table is a file name without its
    // extension, and expected is a fragment of the report rather than a full line. Each case edits
    // exactly one table.
    struct Case {
        const char* fault;
        const char* table;
        std::function<void(Json&)> edit;
        const char* expected;
    };
    // The first two cases make the same edit and look for different findings: once for the row
    // whose type is wrong, once for the table as a whole, which is left with no item of type 96.
    // Elsewhere too a fault made in one table may be reported against another, as with the
    // privilege ladder, where the expected line names vertical.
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
             // The id is given as a string here because this table holds PackageId as text, while
             // celebrationgift holds it as a number; RowOf would not find the row by the number
             // 1009.
             RowOf(t, "PackageId", "1009")["GiftContent"] = Json::parse(R"([{"Id": 1002, "Num": 65}])");
         },
         "mall_mallitem, row PackageId 1009, column GiftContent"},
        {"a text the code reads is missing", "codei18n", [](Json& t) { t.erase("KungFuToastDes8"); },
         "codei18n, column KungFuToastDes8: the code reads this text; the table lacks it"},
        {"a text the code reads is empty", "codei18n", [](Json& t) { t["ChouKaToastDes2"] = ""; },
         "codei18n, column ChouKaToastDes2: the code reads this text; it is empty"},
        {"the equipment box draws the silver pool", "shop_cardpool",
         [](Json& t) {
             // All buckets are pointed at pool 1, the first included, so the expected line can
             // name ItemPools[0] whatever the number of buckets.
             for (Json& bucket : RowOf(t, "ID", 1)["ItemPools"])
                 bucket["Pools"]["ID"] = 1;
         },
         "shop_cardpool, row ID 1, column ItemPools[0].Pools.ID: random pool 1 holds item 1001 of type 97"},
        {"the equipment box reaches no red piece", "shop_cardpool",
         [](Json& t) { RowOf(t, "ID", 1)["ItemPools"][3]["Pools"]["ID"] = 103; },
         "shop_cardpool, row ID 1, column ItemPools: no bucket draws a red (UR) piece"},
        {"the store's silver box draws one piece of silver", "tianxiastore",
         [](Json& t) {
             // Replaces the whole reward, including its "$type", so the case does not depend on
             // what kind of reward the shipped row holds.
             RowOf(t, "Id", 1)["RewardItem"] = Json::parse(
                 R"({"$type": "item.RewardInPools", "Pools": {"ID": 40001, "Num": 1, "Weight": 1.0}})");
         },
         "tianxiastore, row Id 1, column RewardItem.Pools.ID: random pool 40001 holds only currencies"},
        {"the privilege ladder stops below the thousand-draw level", "shop_tequanlevel",
         [](Json& t) {
             // Drops rows from the end until the last level is 5 or lower. This relies on the rows
             // standing in rising level order: a table ending 6, 7, 8 loses 8, then 7, then 6. The
             // ladder then stops at 5, short of the level 8 the thousand-draw asks for.
             while (t.back()["Level"].get<int>() > 5)
                 t.erase(t.size() - 1);
         },
         "vertical, column UnlockThousandLotteryVIPLevel: the thousand-draw opens at privilege level 8; "
         "shop_tequanlevel stops at 5"},
        {"an intensify level below a cap has no cost row", "equipments_equippromotecost",
         [](Json& t) {
             // Takes out a cost level in the middle of the range, not at its end: the rows above
             // 65 stay, so comparing the highest cost level with the cap of 70 would not find the
             // gap. The size is read again on each pass because erase shortens the array.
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
        {"the skin of a team without one is gone", "individuation_skin",
         [](Json& t) { RowOf(t, "Id", 4001)["Id"] = 4002; },
         "individuation_skin, column Id: the code names row 4001 (the skin of a hero team without one)"},
        {"the dungeon pass's tracks are numbered apart from the code's", "challengeorderlevel",
         [](Json& t) {
             // Renumbers the first two tracks but keeps their order and count, so this case is
             // about the ids alone. The next case keeps the ids and swaps the rows: 1001 and 1002
             // are both present and only their order is wrong.
             t[0]["Id"] = 1;
             t[1]["Id"] = 2;
         },
         "challengeorderlevel, column Id: the code names row 1001 (the dungeon pass's first track)"},
        {"the dungeon pass's tracks in the other order", "challengeorderlevel",
         [](Json& t) { std::swap(t[0], t[1]); },
         "challengeorderlevel, column Id: the code takes the dungeon pass's tracks as the rows 1001 and 1002 "
         "in this order; the table holds 1002, 1001"},
        {"a third competition pass track", "kungfucompetition_haoxiaorderbuy",
         [](Json& t) { t.push_back(Json::parse(R"({"Id": 1003, "PackageId": 1008})")); },
         "kungfucompetition_haoxiaorderbuy, column Id: the code takes the competition pass's tracks as the "
         "rows 1001 and 1002 in this order; the table holds 1001, 1002, 1003"},
        {"the growth fund package of the earlier scheme is gone", "growthupbuy",
         [](Json& t) { RowOf(t, "Id", 1002)["Id"] = 1; }, "growthupbuy, column Id: the code names row 1002"},
        {"the growth fund package of the earlier scheme is on the elite track", "growthupbuy",
         [](Json& t) { RowOf(t, "Id", 1002)["OrderType"] = "EliteToken"; },
         "growthupbuy, row Id 1002, column OrderType: the code takes this row for the growth fund bought "
         "under "
         "the earlier scheme; it must be of the kind HolyFireToken"},
        {"an out-of-battle skill the code knows is gone", "battleskill",
         [](Json& t) { RowOf(t, "ID", 110081)["ID"] = 301; },
         "battleskill, column ID: the code names row 110081 (the Coppers interest skill)"},
        {"an out-of-battle skill of the other kind", "battleskill",
         [](Json& t) { RowOf(t, "ID", 110083)["Deploy"]["$type"] = "SkillDeployCoppersReqOne"; },
         "battleskill, row ID 110083, column Deploy.$type: the code takes this row for the refresh refund "
         "skill; "
         "it must be of the kind SkillDeployCoppersReqThree"},
        {"the developer panel's first test skill is gone", "battleskill",
         [](Json& t) { RowOf(t, "ID", 120021)["ID"] = 120022; },
         "battleskill, column ID: the code names row 120021"},
        {"an out-of-battle skill listed for a hero that does not carry it", "vertical",
         [](Json& t) { t["OutSideSkillHeros"] = Json::parse(R"({"30002": [110081]})"); },
         "vertical, column OutSideSkillHeros[30002][0]: skill 110081 is not in the SkillList of hero 30002"},
        {"an out-of-battle skill the code has no class for", "vertical",
         [](Json& t) { t["OutSideSkillHeros"]["30006"][0] = 1006; },
         "vertical, column OutSideSkillHeros[30006][0]: skill 1006 is no out-of-battle skill the code knows"},
        {"a level's clear reward draws one piece of silver", "chapter_chapterreward",
         [](Json& t) { RowOf(t, "ID", 1)["OuterReward"][5]["Pools"]["ID"] = 1; },
         "chapter_chapterreward, row ID 1, column OuterReward[5].Pools.ID: random pool 1 holds only "
         "currencies"},
        {"an item-and-count pair names no item", "chapter_chapterreward",
         [](Json& t) { t[0]["FirstPassGift"][0]["Id"] = 100001; }, "column FirstPassGift[0].Id: item 100001"},
        {"the last main chapter has no strengthening goals", "strengthenassistant",
         [](Json& t) { t.erase(t.size() - 1); },
         "strengthenassistant, column Chapter: main chapter 10 has no goals"},
        {"an enemy lists no hit flash", "enemy",
         [](Json& t) {
             // A reference, so the erase below reaches the row itself. The enemy keeps its other
             // components and its template; the finding must therefore be on Comps, not on Res.
             Json& comps = RowOf(t, "ID", 100)["Comps"];
             for (size_t i = 0; i < comps.size(); ++i)
                 if (comps[i]["Type"] == "EnemyBattleChangeColor") comps.erase(i);
         },
         "enemy, row ID 100, column Comps: no hit flash"},
    };
    // A fresh copy for each case keeps one fault from showing up in the next. EXPECT rather than
    // ASSERT lets the remaining cases run after a miss, and the message prints the full report
    // beside the expected fragment.
    for (const Case& c : cases) {
        ContentCopy copy;
        copy.Edit(c.table, c.edit);
        const std::string found = Joined(ContentCheck::Check(copy.Path()));
        EXPECT_NE(found.find(c.expected), std::string::npos)
            << c.fault << "\nexpected: " << c.expected << "\nfound:\n"
            << found;
    }
}

// The enemy's flash tints its template's skeleton child: a template without one, or with a child of
// that name but no skeleton, or no template at all, is named by the enemy's row.
TEST(ContentCheck, AnEnemysHitFlashNeedsTheSkeletonItTints) {
    // Here the edit gets the whole copy instead of one table, since the fault may lie in a
    // template or in the enemy table.
    struct Case {
        const char* fault;
        std::function<void(const ContentCopy&)> edit;
        const char* expected;
    };
    // Removes the child by name and leaves the template's other children alone, so the template
    // still exists and still loads as JSON.
    auto dropChildSkeleton = [](Json& t) {
        Json& children = t["children"];
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i]["name"] == "SkeletonAnimation") children.erase(i);
    };
    const std::vector<Case> cases = {
        {"the template has no skeleton child",
         [&](const ContentCopy& c) { c.EditTemplate("Boss_Bandit", dropChildSkeleton); },
         "enemy, row ID 100, column Res: the template Boss_Bandit has no child SkeletonAnimation with a "
         "skeleton: its hit flash (EnemyBattleChangeColor) would tint nothing"},
        {"the child has no skeleton data",
         [](const ContentCopy& c) {
             // The child keeps its name and place; only its first component's skeletonDataAsset
             // changes. A check that looked for the name alone would miss this, and the expected
             // text is the same as for a missing child.
             c.EditTemplate("Enemy_Bandit", [](Json& t) {
                 for (Json& child : t["children"])
                     if (child["name"] == "SkeletonAnimation")
                         child["components"][0]["skeletonDataAsset"] = "";
             });
         },
         "enemy, row ID 1, column Res: the template Enemy_Bandit has no child SkeletonAnimation"},
        {"the plain flash tints the role's own skeleton, which the template lacks",
         [](const ContentCopy& c) {
             // The template file is untouched. Changing the component's Type is enough to move the
             // demand from the SkeletonAnimation child to the role itself, which Enemy_Archer does
             // not meet.
             c.Edit("enemy", [](Json& t) {
                 for (Json& comp : RowOf(t, "ID", 2)["Comps"])
                     if (comp["Type"] == "EnemyBattleChangeColor") comp["Type"] = "BattleChangeColor";
             });
         },
         "enemy, row ID 2, column Res: the template Enemy_Archer has no skeleton: its hit flash "
         "(BattleChangeColor)"},
        {"the row names no template",
         [](const ContentCopy& c) {
             // No template file has this name, so the finding must come from the row and not from
             // reading a template.
             c.Edit("enemy", [](Json& t) { RowOf(t, "ID", 3)["Res"] = "Enemy_Nobody"; });
         },
         "enemy, row ID 3, column Res: no template \"Enemy_Nobody\""},
    };
    for (const Case& c : cases) {
        ContentCopy copy;
        c.edit(copy);
        const std::string found = Joined(ContentCheck::Check(copy.Path()));
        EXPECT_NE(found.find(c.expected), std::string::npos)
            << c.fault << "\nexpected: " << c.expected << "\nfound:\n"
            << found;
    }
}

// The pack writer runs the check: a broken copy is refused and no pack is written.
TEST(ContentCheck, ThePackWriterRefusesContentThatBreaksARule) {
    // Reuses the default portrait fault from the table above, so the finding is already known to
    // come from the check and this test is about what the pack writer does with it.
    ContentCopy copy;
    copy.Edit("vertical", [](Json& t) { t["DefaultHeadPortraitId"] = 90001; });
    // The output goes to a folder of its own, which starts without a pack, so the existence test
    // at the end can only see what this run wrote.
    TestSupport::TempDir out;
    const std::string pack = (out / "pack.bytes").string();
    const std::string source = copy.Path().string();
    // The arguments are string views into source and pack. Both are named strings for that reason:
    // a view of the temporary returned by string() would dangle before Run reads it.
    std::vector<std::string_view> args = {"--source", source, "--out", pack};
    std::ostringstream err;
    // Three things make up a refusal: the result 1, the violation's table and column in the error
    // stream, and no file at the output path.
    EXPECT_EQ(PackTool::Run(args, err), 1);
    EXPECT_NE(err.str().find("vertical, column DefaultHeadPortraitId"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(pack));
}

// An empty list of violations means that the content holds, so a mistyped path must not give one.
// The check throws instead.
TEST(ContentCheck, AFolderWithoutTablesIsAnError) {
    TestSupport::TempDir empty;
    EXPECT_THROW(ContentCheck::Check(empty.Path()), std::runtime_error);
}

} // namespace
