// Stores, condition-triggered gift packs, the everyday gift, growth funds and pushed cards: rows,
// references, the trigger family, the child-pack index and the granted counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/AllTables.h"
#include "config/TableWriter.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"

namespace {

using ConfigTest::ConfigFixture;

// Builds small packs in memory and checks what the store, gift, growth-fund and pushed-card tables
// make of them. A SetUp or a test puts JSON rows into pack.sources, or hand-written bytes into
// pack.raw, under the table's file name; pack.Load() then reads the rows, resolves references and
// fills the indexes, so changes to the pack have to come before it. A reference to an absent row
// stays null and the load goes on, while a repeated key or an unknown trigger id throws. The
// closing test needs no pack and compares type id constants.
class StoreTables : public ConfigFixture {
protected:
    void SetUp() override {
        // No item has ID 7 or 9, which the treasure place and the second store reward name below,
        // so those two references must come out null while the rows still load.
        pack.sources["items_item"] =
            R"([{"ID": 1001, "Flag": "Silver"}, {"ID": 1002}, {"ID": 30001}, {"ID": 40001}])";
        pack.sources["items_randomitempool"] = R"([{"ID": 40001}])";
        pack.sources["individuation_skin"] = R"([{"Id": 60001}])";
        pack.sources["dungeon"] = R"([{"Id": 1}])";
        // The $type text picks the class built for RewardItem, and each class reads a member of
        // its own: Pools in row 1, Item in row 2.
        pack.sources["tianxiastore"] = R"([
            {"Id": 1, "Name": "宝箱", "RewardItem": {"$type": "item.RewardInPools", "Pools": {"ID": 40001, "Num": 1, "Weight": 1}},
             "Consum": {"Id": 1002, "Num": 10}, "Quality": "SR", "AltalName": "IconItem", "Icon": "box"},
            {"Id": 2, "RewardItem": {"$type": "item.RewardInTable", "Item": {"Id": 9, "Num": 3}}}])";
        pack.sources["storecolumn"] = R"([{"Id": 1, "NeedType": "Hero"}])";
        pack.sources["treasureplace"] =
            R"([{"Id": 101, "ItmeId": 30001, "Type": "Hero", "ConsumGoldId": 7, "Price": 100, "Weight": 5}])";
        // Dungeon 8 has no row, and the store row naming it sits between the two rows of dungeon
        // 1, so a lookup by dungeon has to step over it.
        pack.sources["dungeonstore"] =
            R"([{"Id": 1, "DungeonId": 1, "RewardSimple": {"Id": 1002, "Num": 1}, "ExchangeCount": 5},
            {"Id": 2, "DungeonId": 8, "ExchangeSimple": {"Id": 1002, "Num": 3}}, {"Id": 3, "DungeonId": 1}])";
        pack.sources["skinstore"] = R"([{"Id": 1, "ItmeId": 60001}, {"Id": 2, "ItmeId": 60009}])";
        pack.sources["excellentlearnstore"] =
            R"([{"Id": 1, "Name": "书", "ItmeId": 1002, "Consum": {"Id": 1001, "Num": 5}}])";
    }
};

TEST_F(StoreTables, GoodsResolveTheirRowsOrStayNull) {
    cfg::Tables& t = pack.Load();
    const auto& box = t.TianXiaStore->Get(1);
    // RewardItem is reached through a base pointer, so the cast tells which kind was built. It
    // gives null for another kind, and the assert then ends the test before the pointer is used.
    auto* pool = dynamic_cast<const cfg::item::RewardInPools*>(box.RewardItem.get());
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->Pools.ID_Ref) << "a pool reward resolves its pool";
    EXPECT_EQ(box.Quality, cfg::TypeQuality::SR);
    EXPECT_TRUE(box.Consum.Id_Ref);
    auto* fixed = dynamic_cast<const cfg::item::RewardInTable*>(t.TianXiaStore->Get(2).RewardItem.get());
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->Item.Num, 3);
    EXPECT_FALSE(fixed->Item.Id_Ref);

    const auto& good = t.TreasurePlace->Get(101);
    // Compares addresses: the reference must lead to the very row the item table holds, not to an
    // equal one.
    EXPECT_EQ(good.ItmeId_Ref.Get(), t.Item->GetOrDefault(30001));
    EXPECT_FALSE(good.ConsumGoldId_Ref);
    EXPECT_EQ(t.StoreColumn->Get(1).NeedType, cfg::ItemType::Hero);

    EXPECT_TRUE(t.DungeonStore->Get(1).DungeonId_Ref);
    EXPECT_FALSE(t.DungeonStore->Get(2).DungeonId_Ref) << "a store row of a missing dungeon still loads";
    std::vector<int32_t> ofOne;
    // Rows of one dungeon come back in file order, so Ids 1 and 3 are expected with row 2 left
    // out.
    for (auto* row : t.DungeonStore->OfDungeon(1))
        ofOne.push_back(row->Id);
    EXPECT_EQ(ofOne, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(t.SkinStore->Get(1).ItmeId_Ref.Get(), t.Skin->GetOrDefault(60001));
    EXPECT_FALSE(t.SkinStore->Get(2).ItmeId_Ref);
    EXPECT_TRUE(t.ExcellentLearnStore->Get(1).ItmeId_Ref);

    // No text of the stores changes with the language.
    std::string before = t.TianXiaStore->Get(1).ToString() + t.ExcellentLearnStore->Get(1).ToString();
    // The translator answers EN for whatever text it is given, so a single store field passed
    // through it would make the two strings differ.
    t.TranslateText([](const std::string&, const std::string&) { return std::string("EN"); });
    EXPECT_EQ(t.TianXiaStore->Get(1).ToString() + t.ExcellentLearnStore->Get(1).ToString(), before);
    // Pins the printed form: a comma after each field, even the last, a nested record without its
    // class name, and a reference shown by its id alone.
    EXPECT_EQ(
        before,
        "{ Id:1,Name:宝箱,RewardItem:{ Pools:{ ID:40001,Num:1,Weight:1,},},Consum:{ Id:1002,Num:10,},"
        "Quality:SR,AltalName:IconItem,Icon:box,}{ Id:1,Name:书,ItmeId:1002,Consum:{ Id:1001,Num:5,},}");
}

// A gift row up to its trigger: count, Id, Title key and text.
cfg::TableWriter GiftRowHead(int32_t id) {
    // The bytes carry no field names, so the reader depends on order alone. The caller must write
    // the trigger's type id, then the trigger's own fields if it has some, directly after this
    // head.
    cfg::TableWriter w;
    w.WriteInt(1);
    w.WriteInt(id);
    w.WriteString("GiftReward.1.Title");
    w.WriteString("礼包");
    return w;
}

// Appends to the caller's writer, so it has to run once the trigger is complete. The kind of each
// write matters as much as the order: Silver is a long, the description is a key followed by its
// text, and the package id and the icon are single strings.
void GiftRowTail(cfg::TableWriter& w) {
    w.WriteLong(30); // Silver
    w.WriteInt(2);   // TouchNum
    w.WriteInt(600); // ContinuTime
    w.WriteFloat(150);
    w.WriteBool(true);
    w.WriteString("3002");
    w.WriteString("GiftReward.1.Desc");
    w.WriteString("限购{}次");
    w.WriteInt(1); // OnlyGift
    w.WriteString("bg");
}

// A trigger without fields adds nothing to the row but its type id. If its reader took even one
// value more, Silver would no longer be 30 and the fields after it would shift too.
TEST_F(ConfigFixture, AFieldlessTriggerIsFollowedByTheRowsSilver) {
    cfg::TableWriter w = GiftRowHead(1);
    w.WriteInt(cfg::Gift::SilverNotEnoughCondition::TypeId);
    GiftRowTail(w);
    pack.raw["giftreward"] = w.Take();
    cfg::Tables& t = pack.Load();
    const auto* row = t.GiftReward->GetById(1);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(dynamic_cast<const cfg::Gift::SilverNotEnoughCondition*>(row->GiftTouchCondition.get()),
              nullptr);
    EXPECT_EQ(row->GiftTouchCondition->ToString(), "{ }");
    EXPECT_EQ(row->Silver, 30);
    EXPECT_EQ(row->TouchNum, 2);
    EXPECT_TRUE(row->IsShow);
    EXPECT_EQ(row->TypeGift, cfg::GiftType::OnlyGift);
    EXPECT_EQ(row->BgIcon, "bg");
    // Both indexes must return the same row object, so the pointer found by package id is compared
    // with the one found by Id.
    EXPECT_EQ(t.GiftReward->GetByPackageId("3002"), row);
}

// The row is complete apart from the type id 12345, so a failure can come from nothing else. The
// error has to carry both the table's file name and the id, which is what someone needs to find
// the bad row.
TEST_F(ConfigFixture, AnUnknownTriggerIdFailsTheLoadNamingTheTable) {
    cfg::TableWriter w = GiftRowHead(1);
    w.WriteInt(12345);
    GiftRowTail(w);
    pack.raw["giftreward"] = w.Take();
    try {
        pack.Load();
        // Reached when Load returns normally. Without it the test would pass although nothing was
        // thrown.
        ADD_FAILURE() << "an unknown trigger was accepted";
    } catch (const Lumo::ConfigFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("giftreward"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("12345"), std::string::npos) << e.what();
    }
}

// One row per trigger kind, plus a second boss row whose dungeon 5 does not exist. That row must
// load with a null reference, while the row for dungeon 1 points to the dungeon table's own row.
TEST_F(ConfigFixture, EveryTriggerKindReadsItsFields) {
    pack.sources["dungeon"] = R"([{"Id": 1}])";
    pack.sources["giftreward"] = R"([
        {"Id": 1, "PackageId": "a", "GiftTouchCondition": {"$type": "Gift.ChapterCondition", "PassFixChapter": 3}},
        {"Id": 2, "PackageId": "b", "GiftTouchCondition": {"$type": "Gift.EquipRedUpStart", "StartNum": 4}},
        {"Id": 3, "PackageId": "c", "GiftTouchCondition": {"$type": "Gift.PassBossSpecifiedCustoms", "DungeonId": 1, "PassCustoms": 2}},
        {"Id": 4, "PackageId": "d", "GiftTouchCondition": {"$type": "Gift.PassBossSpecifiedCustoms", "DungeonId": 5, "PassCustoms": 1}},
        {"Id": 5, "PackageId": "e", "GiftTouchCondition": {"$type": "Gift.EliteChapterCondition", "PassFixEliteChapter": 2}},
        {"Id": 6, "PackageId": "f", "GiftTouchCondition": {"$type": "Gift.FirstFailureInBattle"}},
        {"Id": 7, "PackageId": "g", "GiftTouchCondition": {"$type": "Gift.JueXueResConSum", "ResNum": 100}},
        {"Id": 8, "PackageId": "", "GiftTouchCondition": {"$type": "Gift.ArtifactIntensify"}, "Title": "第{}章", "Desc": "限{}"}])";
    cfg::Tables& t = pack.Load();
    const auto& g = *t.GiftReward;
    // Casting to a reference throws std::bad_cast when the row holds another kind, so a wrong
    // class fails the test without a separate null check.
    EXPECT_EQ(
        dynamic_cast<const cfg::Gift::ChapterCondition&>(*g.GetById(1)->GiftTouchCondition).PassFixChapter,
        3);
    EXPECT_EQ(dynamic_cast<const cfg::Gift::EquipRedUpStart&>(*g.GetById(2)->GiftTouchCondition).StartNum, 4);
    const auto& boss =
        dynamic_cast<const cfg::Gift::PassBossSpecifiedCustoms&>(*g.GetById(3)->GiftTouchCondition);
    EXPECT_EQ(boss.PassCustoms, 2);
    EXPECT_EQ(boss.DungeonId_Ref.Get(), t.Dungeon->GetOrDefault(1));
    EXPECT_FALSE(dynamic_cast<const cfg::Gift::PassBossSpecifiedCustoms&>(*g.GetById(4)->GiftTouchCondition)
                     .DungeonId_Ref);
    EXPECT_EQ(dynamic_cast<const cfg::Gift::EliteChapterCondition&>(*g.GetById(5)->GiftTouchCondition)
                  .PassFixEliteChapter,
              2);
    EXPECT_EQ(dynamic_cast<const cfg::Gift::JueXueResConSum&>(*g.GetById(7)->GiftTouchCondition).ResNum, 100);
    EXPECT_EQ(g.GetByPackageId("")->Id, 8) << "an empty package id is a key like any other";
    EXPECT_EQ(g.GetById(9), nullptr);
    EXPECT_EQ(g.GetByPackageId("z"), nullptr);
    EXPECT_EQ(g.GetById(3)->GiftTouchCondition->ToString(), "{ DungeonId:1,PassCustoms:2,}");

    // Keeps the old text behind the EN prefix, so the checks show both that a field was translated
    // and which text it was given. The title and the description change; the package id does not.
    t.TranslateText([](const std::string&, const std::string& text) { return "EN" + text; });
    EXPECT_EQ(g.GetById(8)->Title, "EN第{}章");
    EXPECT_EQ(g.GetById(8)->Desc, "EN限{}");
    EXPECT_EQ(g.GetById(8)->PackageId, "");
}

// The table is indexed by Id and by PackageId, and each index must be unique by itself. The cases
// repeat the Id with different packages, then the package with different Ids, then an empty
// package id.
TEST_F(ConfigFixture, GiftPacksRefuseARepeatInEitherIndex) {
    struct Case {
        const char* rows;
        const char* key;
    };
    const char* trigger = R"("GiftTouchCondition": {"$type": "Gift.ArtifactIntensify"})";
    // Builds one row as JSON with the same fieldless trigger each time, so the rows differ in
    // nothing but the two keys under test.
    auto row = [&](int id, const char* pkg) {
        return "{\"Id\": " + std::to_string(id) + ", \"PackageId\": \"" + pkg + "\", " + trigger + "}";
    };
    // The second text is what the error must contain. With an empty package id nothing can follow
    // the word key, so the last case looks for that word and a space.
    for (auto [rows, key] : {std::pair{"[" + row(1, "a") + "," + row(1, "b") + "]", "key 1"},
                             std::pair{"[" + row(1, "a") + "," + row(2, "a") + "]", "key a"},
                             std::pair{"[" + row(1, "") + "," + row(2, "") + "]", "key "}}) {
        pack.sources["giftreward"] = rows;
        try {
            pack.Load();
            ADD_FAILURE() << rows << " was accepted";
        } catch (const Lumo::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find("GiftReward"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
    }
}

// Child 7 stands before child 3 so that file order and sorted order differ. The second child names
// a product without a row, and row 2 has no children at all. SellType is given once by name and
// once by number, as the JSON accepts both.
class EverydayGiftTables : public ConfigFixture {
protected:
    void SetUp() override {
        pack.sources["items_item"] = R"([{"ID": 1001, "Flag": "Silver"}, {"ID": 1002, "Flag": "YuanBao"}])";
        pack.sources["mall_product"] = R"([{"ID": "p1", "Cents": 600}])";
        pack.sources["everydaygift"] = R"([{"Id": 1, "PackageId": "4001", "ProductId": "p1",
            "ChildGiftContent": [
                {"ChildId": 7, "PackageId": "4002", "ProductId": "p1", "Name": "银两",
                 "ChildGift": [{"GiftContent": {"Id": 1001, "Num": 1}, "SellType": "NeedChangeReward", "Time": 60}]},
                {"ChildId": 3, "PackageId": "4003", "ProductId": "gone", "Name": "元宝"}],
            "PackageContent": [{"GiftContent": {"Id": 1002, "Num": 30}, "SellType": 1}]},
            {"Id": 2, "PackageId": "4009"}])";
        pack.sources["everydaygiftreward"] =
            R"([{"PackageId": "4002", "VipExp": {"Id": 1002, "Num": 60}, "Desc": "d"}])";
    }
};

TEST_F(EverydayGiftTables, ChildPacksAreIndexedByIdInFileOrder) {
    cfg::Tables& t = pack.Load();
    const auto& day = t.EverydayGift->Get(1);
    EXPECT_EQ(day.ProductId_Ref.Get(), t.Product->GetOrDefault("p1"));
    std::vector<int32_t> ids;
    // Walking the index must give 7 and then 3. A container sorted by id would give 3 first and
    // fail here.
    for (auto& [id, child] : day.ChildGiftContent_Index)
        ids.push_back(child->ChildId);
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 3}));
    // The index points into the row's own ChildGiftContent vector and holds no copies, so adding
    // to or moving elements of that vector after indexing would leave the pointers dangling.
    EXPECT_EQ(day.ChildGiftContent_Index.at(3), &day.ChildGiftContent[1]);
    EXPECT_TRUE(day.ChildGiftContent[0].ProductId_Ref);
    EXPECT_FALSE(day.ChildGiftContent[1].ProductId_Ref);
    EXPECT_TRUE(day.ChildGiftContent[0].ChildGift[0].GiftContent.Id_Ref);
    EXPECT_EQ(day.PackageContent[0].SellType, cfg::ShopResType::NoDouAndNotChangeRe);
    EXPECT_TRUE(t.EverydayGift->Get(2).ChildGiftContent_Index.empty()) << "a row without children loads";
    EXPECT_EQ(t.EverydayGiftReward->Get("4002").VipExp.Num, 60);
    EXPECT_EQ(t.EverydayGiftReward->GetOrDefault("4003"), nullptr) << "a child without a VIP cell";

    // The child's name goes through the translator, whereas its package id and the Desc of the
    // reward table keep their values.
    t.TranslateText([](const std::string&, const std::string& text) { return "EN" + text; });
    EXPECT_EQ(day.ChildGiftContent[0].Name, "EN银两");
    EXPECT_EQ(day.ChildGiftContent[0].PackageId, "4002");
    EXPECT_EQ(t.EverydayGiftReward->Get("4002").Desc, "d");
}

TEST_F(EverydayGiftTables, ARepeatedChildIdFailsTheLoad) {
    // Replaces the rows from SetUp. The repeated id 2 has 5 between its two uses, so comparing
    // neighbours alone would miss it.
    pack.sources["everydaygift"] =
        R"([{"Id": 4, "ChildGiftContent": [{"ChildId": 2}, {"ChildId": 5}, {"ChildId": 2}]}])";
    try {
        pack.Load();
        ADD_FAILURE() << "two children with one id were accepted";
    } catch (const Lumo::ArgumentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("EverydayGift"), std::string::npos) << what;
        EXPECT_NE(what.find("ChildId 2"), std::string::npos) << what;
    }
}

// Sell type 2 turns time into silver: 60 at a rate of 250 gives 15000. For item 1002, which is not
// flagged Silver, and for an item without a row, the same sell type grants 0. The other sell types
// tried, 0, 1 and 7, grant the plain Num.
TEST_F(EverydayGiftTables, ItemsGrantTheirCountByKind) {
    cfg::Tables& t = pack.Load();
    struct Case {
        int32_t item;
        int32_t sellType;
        int32_t time;
        int64_t granted;
    };
    // Idle silver of 250 a minute.
    for (auto c : {Case{1001, 2, 60, 15000}, Case{1001, 1, 60, 1}, Case{1002, 2, 60, 0}, Case{1002, 1, 0, 30},
                   Case{1002, 0, 0, 30}, Case{1002, 7, 0, 30}, Case{9999, 2, 60, 0}}) {
        cfg::ChildGiftItem item;
        item.GiftContent.Id = c.item;
        item.GiftContent.Num = c.item == 1001 ? 1 : 30;
        // The item is built by hand and does not pass through Load, so its reference has to be set
        // here. For 9999 the lookup gives null, which covers the case of an unresolved item.
        item.GiftContent.Id_Ref.Set(t.Item->GetOrDefault(c.item));
        item.SellType = static_cast<cfg::ShopResType>(c.sellType);
        item.Time = c.time;
        EXPECT_EQ(item.GrantedCount(250), c.granted) << c.item << " sold as " << c.sellType;
    }
}

TEST_F(ConfigFixture, GrowthFundsAndPushCardsReadTheirRows) {
    // The second fund has OrderType 0, a number that no enum name covers. It must survive loading
    // and print as a number, where the first row prints EliteToken.
    pack.sources["growthup"] = R"([{"ID": 1, "OrderType": "EliteToken", "ChapterLevel": 0,
        "FreeItem": [{"Id": 1, "Num": 1}], "PayItems": [{"Id": 2, "Num": 2}, {"Id": 3, "Num": 3}]}, {"ID": 2, "OrderType": 0}])";
    pack.sources["growthupbuy"] = R"([{"Id": 1, "PackageId": "5001", "ProductId": "x", "MinUnLockChapter": 1,
        "MaxUnLockChapter": 3, "VipExp": {"Id": 1006, "Num": 680}, "OrderType": "HolyFireToken"}])";
    pack.sources["pushcard"] = R"([{"Id": 1, "Type": "ForeverCard", "CardId": 1002,
        "PushCardDataList": [{"RewardIndex": 2, "RewardCountList": [5, 6]}], "StartTime": 1700000000000, "EndTime": -1}])";
    cfg::Tables& t = pack.Load();
    EXPECT_EQ(t.GrowthUp->Get(1).PayItems.size(), 2u);
    EXPECT_EQ(t.GrowthUp->Get(1).ToString(), "{ ID:1,OrderType:EliteToken,ChapterLevel:0,FreeItem:[{ "
                                             "Id:1,Num:1,}],PayItems:[{ Id:2,Num:2,},{ Id:3,Num:3,}],}");
    EXPECT_EQ(t.GrowthUp->Get(2).ToString().find("OrderType:0,") != std::string::npos, true)
        << "a track outside the enum loads and prints its number";
    EXPECT_EQ(t.GrowthUpBuy->Get(1).MaxUnLockChapter, 3);
    const auto& card = t.PushCard->Get(1);
    EXPECT_EQ(card.Type, cfg::PushCardType::ForeverCard);
    // 1700000000000 does not fit in 32 bits, so this fails if the time is narrowed anywhere
    // between the JSON and the field.
    EXPECT_EQ(card.StartTime, 1700000000000);
    EXPECT_EQ(card.EndTime, -1);
    EXPECT_EQ(card.PushCardDataList[0].RewardCountList, (std::vector<int32_t>{5, 6}));
}

TEST(GiftTypeIds, MatchTheListedConstants) {
    using namespace cfg;
    // The ids are signed 32-bit values, and several of the listed ones are negative.
    struct TypeCase {
        int32_t id, expected;
    };
    // Comparing with written-out numbers catches a changed id even when the rest of the code still
    // agrees with itself.
    for (auto c :
         {TypeCase{GiftRewardCfg::TypeId, 257749829}, TypeCase{Gift::ChapterCondition::TypeId, -1031394228},
          TypeCase{Gift::SilverNotEnoughCondition::TypeId, 91196195},
          TypeCase{Gift::EquipRedUpStart::TypeId, -541223864},
          TypeCase{Gift::PassBossSpecifiedCustoms::TypeId, 1020533134},
          TypeCase{Gift::EliteChapterCondition::TypeId, 200091075},
          TypeCase{Gift::FirstFailureInBattle::TypeId, -660366571},
          TypeCase{Gift::JueXueResConSum::TypeId, 368164573},
          TypeCase{Gift::ArtifactIntensify::TypeId, 1587914641},
          TypeCase{EverydayGiftCfg::TypeId, 1412113171}, TypeCase{EverydayGiftContent::TypeId, 1155655592},
          TypeCase{ChildGiftItem::TypeId, -831525505}, TypeCase{EverydayGiftRewardCfg::TypeId, -241477084},
          TypeCase{GrowthUpCfg::TypeId, 1445366306}, TypeCase{GrowthUpBuyCfg::TypeId, 1846307200},
          TypeCase{PushCardCfg::TypeId, 2138911386}, TypeCase{PushCardData::TypeId, 1881769012},
          TypeCase{TianXiaStoreCfg::TypeId, -959465327}})
        EXPECT_EQ(c.id, c.expected);
    // The trigger kinds are read by type id, so theirs must follow the hash of the class name.
    for (auto& kind : KindsOf<Gift::GiftTouch>())
        EXPECT_EQ(kind.typeId, HashTypeName(kind.typeName)) << kind.typeName;
}

} // namespace
