// The pack writer: JSON sources to table files, and the demo content to the pack the game loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "config/ConfigManager.h"
#include "config/PackWriter.h"
#include "config/TableBuffer.h"
#include "config/constants/Vertical.h"
#include "config/items/ItemTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/TextMapper.h"
#include "framework/base/Exceptions.h"
#include "tests/support/TempDir.h"

namespace {

using Game::Runtime::ConfigManager;

// The pack is built straight from the source folder, the same one the content check reads.
std::filesystem::path DemoSources() {
    return std::filesystem::path(GAME_SOURCE_DIR) / "content/config";
}

// Compares whole byte sequences, so a change in the order, width or count of what is written fails
// here even if a matching reader would still accept it.
TEST(PackWriter, EncodesRowsInFieldOrder) {
    auto bytes = cfg::EncodeTableSource(
        "items_randomitempool",
        R"([{"ID": 300, "Name": "池", "ItemPools": [{"ID": 1, "Weight": 1.0}], "ItemID": 5}])");
    std::vector<uint8_t> expected = {0x01, 0x81, 0x2C, 0x03, 0xE6, 0xB1, 0xA0,
                                     0x01, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x05};
    EXPECT_EQ(bytes, expected);

    // The row gives only Key and Eng, yet a zero byte stands between them: a field the source
    // leaves out still takes its place in the output, or the fields after it would be read out of
    // step.
    auto texts = cfg::EncodeTableSource("textmapper", R"([{"Key": "a", "Eng": "b"}])");
    EXPECT_EQ(texts, (std::vector<uint8_t>{0x01, 0x01, 'a', 0x00, 0x01, 'b'}));
}

// Each source has one fault, and the message must lead its reader to it: by field path with the
// row's index, as in Items.Item[0].BuyPrice.Num, or by table file when the text cannot be read at
// all.
TEST(PackWriter, RefusesMalformedSourcesNamingTheField) {
    struct Case {
        const char* file;
        const char* json;
        const char* fragment;
    };
    // 3000000000 lies above the signed 32-bit maximum of 2147483647. 40000 would fit in 32 bits
    // and is refused all the same, so the limit follows the field's own width. 1e999 is
    // well-formed JSON but too large for a double, and that failure must name the table file too.
    const Case cases[] = {
        {"items_item", R"([{"ID": 1, "Nmae": "x"}])", "unknown field \"Nmae\""},
        {"items_item", R"([{"ID": "one"}])", "Items.Item[0].ID: expected an integer"},
        {"items_item", R"([{"ID": 1, "Quality": "Legend"}])", "Items.Item[0].Quality"},
        {"items_item", R"([{"ID": 1, "BuyPrice": {"Id": 1, "Num": "x"}}])", "Items.Item[0].BuyPrice.Num"},
        {"items_item", R"({"ID": 1})", "expected an array of rows"},
        {"items_itemdroppool", R"([{"PoolID": 1, "RankProbability": {"Mythic": 3}}])",
         "RankProbability[Mythic]"},
        {"vertical", R"({"HeroMoveSpeed": 3000000000})", "number out of range"},
        {"vertical", R"({"VeinPunchHoleGainExp": 40000})", "number out of range"},
        {"vertical", "{", "source of table file \"vertical\""},
        {"items_item", "[1e999]", "source of table file \"items_item\": "},
        {"no_such_table", "[]", "no table of this build"},
    };
    for (auto& c : cases) {
        // ADD_FAILURE is reached only when nothing was thrown. The loop then goes on, so one
        // accepted source does not hide the others.
        try {
            cfg::EncodeTableSource(c.file, c.json);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

// Builds the pack in memory and loads it anew for each test. ConfigManager is reached through
// static calls, so its tables would outlive a test without the Reset; that matters here because
// one test rewrites the texts in place.
class DemoPack : public testing::Test {
protected:
    void SetUp() override { ConfigManager::InitFromPack(cfg::BuildPack(DemoSources())); }
    void TearDown() override { ConfigManager::Reset(); }
};

// Checks samples of each kind of thing loading has to get right: plain values, lists, references
// resolved to rows, and texts.
TEST_F(DemoPack, LoadsAsTheGameLoadsIt) {
    cfg::Tables& t = *ConfigManager::Tables();
    EXPECT_EQ(t.Vertical->ChanllengeTiLiCost, 5);
    EXPECT_EQ(t.Vertical->RefreshTime.size(), 3u);
    EXPECT_EQ(t.Vertical->HitPushPowerRange.size(), 2u);
    EXPECT_TRUE(t.Vertical->DefaultHeadPortraitId_Ref);
    EXPECT_EQ(t.CodeI18N->SureDesc, "确定");
    // The keys are the table's name and the field's, such as CodeI18N.SureDesc. A text without a
    // row could not be translated.
    for (auto name : cfg::CodeI18NCfg::Names)
        EXPECT_NE(t.TextMapper->GetOrDefault("CodeI18N." + std::string(name)), nullptr) << name;

    std::set<int32_t> types;
    std::set<std::string> flags;
    for (const auto* item : t.Item->DataList()) {
        types.insert(item->Type);
        // Flags must be unique among the items that have one: insert reports false in second when
        // the flag is already in the set. Items without a flag are left out, as they would all
        // collide.
        if (!item->Flag.empty()) {
            EXPECT_TRUE(flags.insert(item->Flag).second) << item->Flag;
        }
        EXPECT_FALSE(item->Name.empty()) << item->ID;
    }
    // Asks for at least one item of each listed type; other types may occur as well.
    for (int32_t type : {1, 2, 3, 4, 5, 6, 7, 80, 94, 96, 97, 98, 99})
        EXPECT_TRUE(types.count(type)) << type;
    // An exact count, so adding or removing a flagged item in the content means changing this
    // number too.
    EXPECT_EQ(flags.size(), 26u);
    for (const auto* pool : t.RandomItemPool->DataList())
        for (auto& entry : pool->ItemPools)
            EXPECT_TRUE(entry.ID_Ref) << pool->ID;
}

// TranslateText hands each text to the callback and stores what it returns. A missing row gives
// the text back unchanged, so the walk goes on and one run reports all the gaps.
TEST_F(DemoPack, EveryTextHasAnEnglishRow) {
    cfg::Tables& t = *ConfigManager::Tables();
    int missing = 0;
    t.TranslateText([&](const std::string& key, const std::string& text) {
        const auto* row = t.TextMapper->GetOrDefault(key);
        if (!row || row->Eng.empty()) {
            ++missing;
            ADD_FAILURE() << "no English row for " << key << " (" << text << ")";
        }
        return row ? row->Eng : text;
    });
    EXPECT_EQ(missing, 0);
    // The same field reads as Chinese in the test above, before translation, which shows that the
    // returned texts really replace the loaded ones.
    EXPECT_EQ(t.CodeI18N->SureDesc, "OK");
    EXPECT_EQ(t.Item->Get(1001).Name, "Silver");
}

// Works on a scratch copy and repairs each fault before the next is made, so each refusal has a
// single cause and the last build shows that the folder is whole again.
TEST(PackWriter, BuildPackRefusesAnIncompleteFolder) {
    TestSupport::TempDir scratch("pack-writer");
    const std::filesystem::path& dir = scratch.Path();
    for (auto& e : std::filesystem::directory_iterator(DemoSources()))
        std::filesystem::copy(e.path(), dir / e.path().filename());
    std::filesystem::remove(dir / "items_itemdroppool.json");
    EXPECT_THROW(cfg::BuildPack(dir), Lumo::ArgumentError);
    std::filesystem::copy(DemoSources() / "items_itemdroppool.json", dir / "items_itemdroppool.json");
    // The opposite fault: all tables are present, plus a file whose name belongs to no table. Its
    // content is a copy of a good table, so a typo in a file name is not silently passed over.
    std::filesystem::copy(DemoSources() / "items_item.json", dir / "tbguidee.json");
    EXPECT_THROW(cfg::BuildPack(dir), Lumo::ArgumentError);
    std::filesystem::remove(dir / "tbguidee.json");
    // The "out" folder does not exist yet, so WritePackFile has to create it. No .tmp file may
    // remain beside the finished pack.
    auto out = dir / "out" / "AllConfigData";
    cfg::WritePackFile(out, cfg::BuildPack(dir));
    EXPECT_TRUE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "AllConfigData.tmp"));
}

} // namespace
