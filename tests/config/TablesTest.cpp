// The registry builds fixture packs in load order, resolves references and translates texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/TableList.h"
#include "config/Tables.h"
#include "config/constants/Vertical.h"
#include "config/items/ItemTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/TextMapper.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"

namespace {

using ConfigTest::ConfigFixture;
using Game::Runtime::ConfigManager;

// Builds small packs from JSON sources or raw bytes, loads them through the registry and looks at
// the resulting tables. The fixture's pack takes new content per table file; loading encodes it,
// builds the tables in their fixed order and then links id fields to rows, while translation is a
// separate step that a test calls itself. Other tests cover loads that must fail, the list of 120
// tables and, with table types declared here, the pair-key and two-index shapes. The JSON below is
// the item table that several tests share.
const char* kItems = R"([
  {"ID": 1, "Name": "银两", "Flag": "Silver", "Type": 97, "Desc": "货币"},
  {"ID": 2, "Name": {"key": "item_2_name", "text": "元宝"}, "Type": 98, "Quality": "UR", "MaxNum": 99,
   "BuyPrice": {"Id": 1, "Num": 5000000000}, "ExChange": {"Id": 999, "Num": 1}},
  {"ID": 3, "Name": "体力", "Type": 99}
])";

TEST_F(ConfigFixture, AFixturePackLoadsAndResolves) {
    pack.sources["items_item"] = kItems;
    pack.sources["items_randomitempool"] =
        R"([{"ID": 7, "Name": "池", "ItemPools": [{"ID": 1, "Weight": 1}, {"ID": 999, "Weight": 2}], "ItemID": 3}])";
    // A table of mode One takes a bare object as its single row; an array such as [{}, {}] is read
    // as a list of rows.
    pack.sources["vertical"] = R"({"HuaShanItemList": [1, 999, 2], "DefaultHeadPortraitId": 3,
                                   "ReviveCost": {"Id": 2, "Num": 50}, "HeroMoveSpeed": 6,
                                   "VeinPunchHoleGainExp": -3, "NewComerAwaitTime": 1.5})";
    cfg::Tables& t = pack.Load();

    ASSERT_NE(t.Item, nullptr);
    EXPECT_EQ(t.Item->DataList().size(), 3u);
    const cfg::Items::ItemCfg& yuanBao = t.Item->Get(2);
    EXPECT_EQ(yuanBao.Name, "元宝");
    EXPECT_EQ(yuanBao.Name_l10n_key, "item_2_name");
    EXPECT_EQ(t.Item->Get(1).Name_l10n_key, "Items.Item.1.Name"); // derived by the writer
    EXPECT_EQ(yuanBao.Quality, cfg::TypeQuality::UR);
    EXPECT_EQ(yuanBao.BuyPrice.Num, 5000000000LL);
    // A resolved reference points at the row inside the item table, so addresses are compared, not
    // contents.
    EXPECT_EQ(yuanBao.BuyPrice.Id_Ref.Get(), &t.Item->Get(1));
    EXPECT_FALSE(yuanBao.ExChange.Id_Ref); // no item 999: no error, just null

    const auto* pool = t.RandomItemPool->GetOrDefault(7);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ItemID_Ref.Get(), t.Item->GetOrDefault(3));
    EXPECT_EQ(pool->ItemPools[0].ID_Ref.Get(), t.Item->GetOrDefault(1));
    EXPECT_FALSE(pool->ItemPools[1].ID_Ref);

    // Vertical is table 5 and Items.Item is table 6, so the items do not exist yet while Vertical
    // is being read. Its references can be bound only after the tables are built.
    const cfg::Vertical& v = *t.Vertical;
    // The list of references keeps the length and positions of the id list: the unknown 999 leaves
    // an empty slot at index 1 instead of moving item 2 forward.
    ASSERT_EQ(v.HuaShanItemList_Ref.size(), 3u);
    EXPECT_EQ(v.HuaShanItemList_Ref[0].Get(), t.Item->GetOrDefault(1));
    EXPECT_FALSE(v.HuaShanItemList_Ref[1]);
    EXPECT_EQ(v.HuaShanItemList_Ref[2].Get(), t.Item->GetOrDefault(2));
    EXPECT_EQ(v.DefaultHeadPortraitId_Ref.Get(), t.Item->GetOrDefault(3));
    EXPECT_FALSE(v.DefaultSkinId_Ref); // Individuation.Skin is not part of this build yet
    EXPECT_EQ(v.ReviveCost.Id_Ref.Get(), &yuanBao);
    EXPECT_EQ(v.HeroMoveSpeed, 6);
    EXPECT_EQ(v.VeinPunchHoleGainExp, -3);
    EXPECT_EQ(v.NewComerAwaitTime, 1.5);
}

TEST_F(ConfigFixture, LookupsByKey) {
    pack.sources["items_item"] = kItems;
    cfg::Tables& t = pack.Load();
    // An unknown key has two outcomes: GetOrDefault gives null, while Get and the index operator
    // throw.
    EXPECT_EQ(t.Item->GetOrDefault(5), nullptr);
    EXPECT_THROW(t.Item->Get(5), Lumo::KeyNotFoundError);
    EXPECT_THROW((*t.Item)[5], Lumo::KeyNotFoundError);
    EXPECT_EQ((*t.Item)[3].Name, "体力");
    EXPECT_EQ(t.Item->DataMap().size(), 3u);
    EXPECT_EQ(t.TextMapper->GetOrDefault("nothing"), nullptr);
}

// One failing load: the suffix of the test's name, the table file to replace, its new content as
// JSON or as bytes, and a piece of text that the error message must contain.
struct FailCase {
    const char* name;
    const char* file;
    std::string source;
    std::vector<uint8_t> raw;
    const char* fragment;
};

class LoadFailure : public ConfigFixture, public testing::WithParamInterface<FailCase> {};

TEST_P(LoadFailure, FailsTheLoadNamingTheTable) {
    const FailCase& c = GetParam();
    // Raw bytes win when there are some. With both members empty the table file becomes zero bytes
    // long, which is not the same as an empty JSON source.
    if (!c.raw.empty() || c.source.empty())
        pack.raw[c.file] = c.raw;
    else
        pack.sources[c.file] = c.source;
    try {
        pack.Load();
        // FAIL records the failure and returns without throwing, so the handler below deals with
        // errors of the load itself.
        FAIL() << "the load passed";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
}

// TruncatedRow announces one row, gives 7 as its first value and ends there. The drop pool bytes
// end in a dictionary of 2 entries, 3 to 5 and 3 to 6, so the key 3 comes twice. The first member
// of a case becomes part of the test's name through the lambda, so it has to be unique and made of
// characters that a test name allows.
INSTANTIATE_TEST_SUITE_P(
    Tables, LoadFailure,
    testing::Values(FailCase{"DuplicateKey", "items_item", R"([{"ID": 4}, {"ID": 4}])", {}, "Items.Item"},
                    FailCase{"DuplicateMapperKey",
                             "textmapper",
                             R"([{"Key": "a"}, {"Key": "a"}])",
                             {},
                             "two rows have the key a"},
                    FailCase{"VerticalWithTwoRows",
                             "vertical",
                             "[{}, {}]",
                             {},
                             "Vertical (table file \"vertical\"): table mode=one, but size != 1"},
                    FailCase{"VerticalWithNoRow", "vertical", "[]", {}, "table mode=one, but size != 1"},
                    FailCase{"TextsWithTwoRows", "codei18n", "[{}, {}]", {}, "CodeI18N"},
                    FailCase{
                        "TruncatedRow", "items_randomitempool", "", {0x01, 0x07}, "items_randomitempool"},
                    FailCase{"DuplicateQualityInDropPool",
                             "items_itemdroppool",
                             "",
                             {0x01, 0x01, 0x01, 0x02, 0x03, 0x05, 0x03, 0x06},
                             "dictionary holds the same key"}),
    [](const testing::TestParamInfo<FailCase>& i) { return i.param.name; });

TEST_F(ConfigFixture, AMissingTableFileFailsAtItsTurnNamingIt) {
    // The fixture starts out with a source for this table, so leaving the table out means erasing
    // its entry.
    pack.sources.erase("items_randomitempool");
    try {
        pack.Load();
        FAIL();
    } catch (const Lumo::ArgumentNullError& e) {
        EXPECT_NE(std::string(e.what()).find("\"items_randomitempool\""), std::string::npos);
    }
    // The tables before it stay, unresolved; the later ones were never built.
    cfg::Tables* t = ConfigManager::Tables();
    // The registry stays reachable after the failed load. Items.Item, table 6, has been built and
    // CodeI18N, table 117, has not, with the missing table between them.
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->Vertical, nullptr);
    EXPECT_NE(t->Item, nullptr);
    EXPECT_EQ(t->RandomItemPool, nullptr);
    EXPECT_EQ(t->CodeI18N, nullptr);
}

TEST_F(ConfigFixture, AnEmptyPackFailsAtTheFirstTable) {
    try {
        // This goes straight to the manager with a pack that holds no files, because the fixture's
        // Load would bring in its own sources.
        ConfigManager::InitFromPack(cfg::EncodePack({}));
        FAIL();
    } catch (const Lumo::ArgumentNullError& e) {
        EXPECT_NE(std::string(e.what()).find("\"tbguide\""), std::string::npos);
    }
}

TEST_F(ConfigFixture, TrailingBytesOfATableFileAreIgnored) {
    auto bytes = cfg::EncodeTableSource("items_item", kItems);
    // The row count at the front tells the reader when to stop, so the three extra bytes are not
    // taken for a fourth row.
    bytes.insert(bytes.end(), {1, 2, 3});
    pack.raw["items_item"] = bytes;
    EXPECT_EQ(pack.Load().Item->DataList().size(), 3u);
}

TEST_F(ConfigFixture, EnglishTranslationGoesByKey) {
    pack.sources["items_item"] = kItems;
    pack.sources["codei18n"] = R"({"SureDesc": "确定", "CancelDesc": "取消", "RuleDesc": "规则"})";
    pack.sources["vertical"] = R"({"KungFuRule": "武林规则", "KungFuMapName": "map_arena"})";
    pack.sources["textmapper"] = R"([
        {"Key": "CodeI18N.SureDesc", "OriginText": "确定", "Eng": "OK"},
        {"Key": "CodeI18N.CancelDesc", "OriginText": "取消", "Eng": ""},
        {"Key": "Vertical.KungFuRule", "Eng": "Contest rules"},
        {"Key": "Items.Item.1.Name", "Eng": "Silver"},
        {"Key": "unused", "Eng": "never"}])";
    cfg::Tables& t = pack.Load();
    std::vector<std::string> asked;
    // The lambda returns a copy of the string, so the result does not hang on the row or on the
    // text being replaced. Without a row it gives back the text that came in, which is how
    // RuleDesc stays as it is; an empty Eng still counts as a translation.
    auto english = [&](const std::string& key, const std::string& text) {
        asked.push_back(key);
        const cfg::TextMapperCfg* row = t.TextMapper->GetOrDefault(key);
        return row ? row->Eng : text;
    };
    // On the second pass the callback is handed the translated text, such as OK for SureDesc. That
    // does no harm because the key is kept apart from the text and is not changed by a
    // translation.
    for (int pass = 0; pass < 2; ++pass) { // a second pass finds the same keys: same result
        t.TranslateText(english);
        EXPECT_EQ(t.CodeI18N->SureDesc, "OK");
        EXPECT_EQ(t.CodeI18N->CancelDesc, "");   // an empty English text blanks the text
        EXPECT_EQ(t.CodeI18N->RuleDesc, "规则"); // no row: kept
        EXPECT_EQ(t.CodeI18N->SureDesc_l10n_key, "CodeI18N.SureDesc");
        EXPECT_EQ(t.Vertical->KungFuRule, "Contest rules");
        EXPECT_EQ(t.Vertical->KungFuMapName, "map_arena");
        EXPECT_EQ(t.Item->Get(1).Name, "Silver");
        EXPECT_EQ(t.Item->Get(1).Flag, "Silver");
        EXPECT_EQ(t.Item->Get(2).Name, "元宝");
    }
    // KungFuMapName is a plain string field, not a translated one, so the translator must not be
    // asked about it.
    for (auto& k : asked)
        EXPECT_EQ(k.find("KungFuMapName"), std::string::npos);
    // Load order: the constants come first, the items next, the UI texts last.
    EXPECT_EQ(asked[14], "Vertical.KungFuRule");
    // Indexes 0 to 22 belong to texts ahead of the items, so the first item key sits at 23.
    EXPECT_EQ(asked[23], "Items.Item.1.Name");
    // One pass asks for 23 texts ahead of the items, two for each of the three items and 523 after
    // them: 552, or 1104 for both passes. A text field added to a table that has rows here changes
    // these numbers.
    EXPECT_EQ(asked.size(), 2u * (23 + 3 * 2 + 523));

    // A default-constructed Translator holds no function, and this has to surface as the
    // framework's own error type.
    EXPECT_THROW(t.TranslateText(cfg::Translator()), Lumo::NullReferenceError);
}

TEST(TableList, NamesModesAndOrder) {
    auto all = cfg::AllTables();
    ASSERT_EQ(all.size(), 120u);
    // Orders run from 1 without gaps, which is what allows an order to be turned into an index by
    // subtracting 1 below.
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].order, static_cast<int>(i + 1));
    struct Case {
        int order;
        const char* name;
        const char* file;
        cfg::TableMode mode;
    };
    const Case cases[] = {
        {1, "TbGuide", "tbguide", cfg::TableMode::Map},
        {2, "Chapter.ChapterReward", "chapter_chapterreward", cfg::TableMode::UnionKey},
        {5, "Vertical", "vertical", cfg::TableMode::One},
        {6, "Items.Item", "items_item", cfg::TableMode::Map},
        {40, "Shop.ShopRes", "shop_shopres", cfg::TableMode::IndexedList},
        {41, "Items.ItemDropPool", "items_itemdroppool", cfg::TableMode::Map},
        {117, "CodeI18N", "codei18n", cfg::TableMode::One},
        {118, "TextMapper", "textmapper", cfg::TableMode::Map},
        {120, "TQuanDescs", "tquandescs", cfg::TableMode::Map},
    };
    for (auto& c : cases) {
        const cfg::TableInfo& info = all[static_cast<size_t>(c.order - 1)];
        EXPECT_EQ(info.registryName, c.name);
        EXPECT_EQ(info.fileName, c.file);
        EXPECT_EQ(info.mode, c.mode) << c.name;
        // Addresses are compared: the lookup must return the very entry that AllTables exposes,
        // not a copy of it.
        EXPECT_EQ(cfg::FindTableInfoByFile(c.file), &info);
    }
    int maps = 0, ones = 0, indexed = 0, unions = 0;
    for (auto& t : all) {
        maps += t.mode == cfg::TableMode::Map;
        ones += t.mode == cfg::TableMode::One;
        indexed += t.mode == cfg::TableMode::IndexedList;
        unions += t.mode == cfg::TableMode::UnionKey;
    }
    // The four counts add up to 120, so a table that moves to another mode upsets two of them.
    EXPECT_EQ(maps, 111);
    EXPECT_EQ(ones, 2);
    EXPECT_EQ(indexed, 5);
    EXPECT_EQ(unions, 2);

    // The bindings are compared in the sequence in which the registry holds them, without sorting,
    // because that sequence has to be the load order.
    std::vector<int> registered;
    for (auto& b : cfg::Tables::Registry().Bindings())
        registered.push_back(b.info->order);
    std::vector<int> expected;
    for (int order = 1; order <= 120; ++order)
        expected.push_back(order);
    EXPECT_EQ(registered, expected);
}

// Shapes that later tables use: a pair key and two indexes.
struct PairRow final : cfg::Record<PairRow> {
    static constexpr std::string_view TypeName = "Test.PairRow";
    // Computed at compile time from TypeName, so the id cannot drift away from the name.
    static constexpr int32_t TypeId = cfg::HashTypeName(TypeName);
    int32_t ChapterID = 0;
    int32_t Level = 0;
    std::string PackageId;
    // The order of these calls is the order of the values in the encoded row. Swapping two of them
    // changes the byte layout, not just the listing.
    template <class V> void Fields(V& v) {
        v("ChapterID", ChapterID);
        v("Level", Level);
        v("PackageId", PackageId);
    }
};
// The key is the pair of ChapterID and Level: either may repeat on its own as long as the pair
// does not.
struct PairTable final : cfg::UnionKeyTable<PairTable, PairRow, &PairRow::ChapterID, &PairRow::Level> {
    static constexpr std::string_view RegistryName = "Chapter.ChapterReward";
    using UnionKeyTable::UnionKeyTable;
};
// Level feeds the first index and PackageId the second. Unlike in the pair key, Level has to be
// unique by itself here.
struct IndexTable final : cfg::IndexedListTable<IndexTable, PairRow, &PairRow::Level, &PairRow::PackageId> {
    static constexpr std::string_view RegistryName = "GiftReward";
    using IndexedListTable::IndexedListTable;
    // The id is a Level in this table, since that is the member given for the first index.
    const PairRow* GetById(int32_t id) const { return FindByFirst(id); }
    const PairRow* GetByPackageId(std::string_view id) const { return FindBySecond(id); }
};

// Encodes rows in the layout the tables read: the row count as a compact int, then the fields of
// one row after another.
std::vector<uint8_t> PairRows(std::initializer_list<PairRow> rows) {
    cfg::TableWriter w;
    w.WriteInt(static_cast<int32_t>(rows.size()));
    for (auto& r : rows)
        cfg::WriteFields(r, w);
    return w.Take();
}
PairRow Row(int32_t c, int32_t l, std::string p) {
    PairRow r;
    r.ChapterID = c;
    r.Level = l;
    r.PackageId = std::move(p);
    return r;
}

TEST(TableShapes, UnionKeyAndIndexedList) {
    auto bytes = PairRows({Row(1, 1, "a"), Row(1, 2, "b"), Row(3, 1, "c")});
    cfg::TableBuffer buf(bytes);
    PairTable pairs(buf);
    EXPECT_EQ(pairs.Get(1, 2)->PackageId, "b");
    // Get of a pair table returns null for an unknown pair, unlike Get of the item table, which
    // throws.
    EXPECT_EQ(pairs.Get(3, 7), nullptr);
    EXPECT_EQ(pairs.DataList().size(), 3u);

    // A second buffer over the same bytes, as the first has been read through. The pairs (1, 1),
    // (1, 2) and (3, 1) are distinct, yet the rows do not suit an index on Level alone.
    cfg::TableBuffer buf2(bytes);
    EXPECT_THROW(IndexTable{buf2}, Lumo::ArgumentError); // Level 1 twice in the first index

    auto distinct = PairRows({Row(1, 1, "a"), Row(1, 2, "b")});
    cfg::TableBuffer buf3(distinct);
    IndexTable index(buf3);
    EXPECT_EQ(index.GetById(2)->PackageId, "b");
    EXPECT_EQ(index.GetByPackageId("a")->Level, 1);
    EXPECT_EQ(index.GetByPackageId("z"), nullptr);

    // The PackageIds differ but the pair (1, 1) comes twice; the table refuses to load rather than
    // letting one row replace the other.
    auto dupPair = PairRows({Row(1, 1, "a"), Row(1, 1, "b")});
    cfg::TableBuffer buf4(dupPair);
    EXPECT_THROW(PairTable{buf4}, Lumo::ArgumentError);
}

} // namespace
