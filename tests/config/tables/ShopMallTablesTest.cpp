// Privilege levels, draw pools, cards, resource packs, stamina prices, products, packages and the
// first-recharge tiers: rows, references, indexes, texts and the walks the shop makes over them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/AllTables.h"
#include "config/TableWriter.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"

namespace {

using ConfigTest::ConfigFixture;

// Only the texts of the listed fields change; everything else keeps its bytes.
std::string Upper(const std::string&, const std::string& text) {
    // Wraps the text and ignores the first argument, so a translated field can be recognised
    // whatever it held before.
    return "EN(" + text + ")";
}

class ShopTables : public ConfigFixture {
protected:
    void SetUp() override {
        pack.sources["items_item"] = R"([{"ID": 1002, "Flag": "YuanBao"}, {"ID": 1003, "Flag": "TiLi"}])";
        pack.sources["items_randomitempool"] = R"([{"ID": 1}])";
        // Pool 2 exists and 99 does not, gift item 1002 exists and 7 does not, and description 1
        // exists while 5 does not. Each kind of reference is thus seen both resolved and null.
        pack.sources["shop_tequanlevel"] = R"([
            {"Level": 0, "Exp": 0, "TiLiBuyCount": 5, "HeroBoxPool": 2, "EquipBoxPool": 99, "HeroBoxDecs": "x",
             "TeQuanLevelGift": [{"Id": 1002, "Num": 10}, {"Id": 7, "Num": 1}],
             "NewContent": [{"Id": 1, "Value": "120"}], "CommonContent": [{"Id": 5, "Value": "v"}]},
            {"Level": 1, "Exp": 60}, {"Level": 2, "Exp": 300}])";
        pack.sources["shop_cardpool"] = R"([{"ID": 2, "Name": "侠客宝箱", "Type": "HeroPool",
            "SingleCost": {"Id": 1002, "Num": 1}, "TenCost": {"Id": 1002, "Num": 10},
            "ItemPools": [{"Pools": {"ID": 1, "Num": 1, "Weight": 0.7}}, {"Pools": {"ID": 3, "Weight": 0.3}}],
            "Icon": "i"}])";
        pack.sources["shop_card"] =
            R"([{"Id": 1001, "Name": "月卡", "DailyRewards": [{"Id": 1002, "Num": 100}],
            "PackageId": "1001", "Desc": "每日领取"}])";
        // ShowChannel is written once as a name and once as the number 3, and both forms have to
        // load.
        pack.sources["shop_shopres"] = R"([
            {"Id": 1, "AltalsName": "IconShop", "PackageId": "2001", "Icon": "a", "ShopResType": "Common",
             "ShowChannel": "IOSCheck"},
            {"Id": 2, "PackageId": "2002", "ShopResType": "NeedChangeReward", "ShowChannel": 3}])";
        pack.sources["shoptili"] =
            R"([{"Id": 1, "ConSumRes": {"Id": 1002, "Num": 50}, "Rewards": {"Id": 1003, "Num": 60}},
            {"Id": 2, "ConSumRes": {"Id": 1002, "Num": 100}, "Rewards": {"Id": 1003, "Num": 60}},
            {"Id": 3, "ConSumRes": {"Id": 1002, "Num": 200}, "Rewards": {"Id": 1003, "Num": 60}}])";
        pack.sources["tquandescs"] = R"([{"Id": 1, "Content": "体力上限{0}"}])";
        // The two product ids differ only in case and have different prices, so a lookup that
        // ignored case would mix them up.
        pack.sources["mall_product"] = R"([{"ID": "p.a", "Cents": 650}, {"ID": "P.A", "Cents": 600}])";
        pack.sources["mall_mallitem"] = R"([{"PackageId": "1001", "GiftContent": [{"Id": 1002, "Num": 300}],
            "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p.a"}, {"PackageId": "2001", "ProductId": "gone"}])";
        pack.sources["recharge"] = R"([{"Id": 1, "GiftItem": [{"Id": 1002, "Num": 1}], "RechargeNum": 6,
            "Icon": "r", "Des": "首充"}])";
    }
};

TEST_F(ShopTables, RowsReadInFieldOrderAndResolveOrStayNull) {
    cfg::Tables& t = pack.Load();
    const auto& zero = t.TeQuanLevel->Get(0);
    EXPECT_EQ(zero.TiLiBuyCount, 5);
    EXPECT_EQ(zero.HeroBoxDecs, "x");
    EXPECT_EQ(zero.HeroBoxPool_Ref.Get(), t.CardPool->GetOrDefault(2));
    EXPECT_FALSE(zero.EquipBoxPool_Ref) << "a pool id without a row stays null";
    EXPECT_TRUE(zero.TeQuanLevelGift[0].Id_Ref);
    EXPECT_FALSE(zero.TeQuanLevelGift[1].Id_Ref);
    ASSERT_EQ(zero.NewContent.size(), 1u);
    EXPECT_EQ(zero.NewContent[0].Id_Ref.Get(), t.TQuanDescs->GetOrDefault(1))
        << "the last table still resolves";
    EXPECT_FALSE(zero.CommonContent[0].Id_Ref);
    EXPECT_EQ(t.TeQuanLevel->DataList().size(), 3u);
    // Get throws for a level without a row, while GetOrDefault, used below, returns null. Level 0
    // is an ordinary key here and does not mean that a row is absent.
    EXPECT_THROW(t.TeQuanLevel->Get(3), Lumo::KeyNotFoundError);

    const auto& pool = *t.CardPool->GetOrDefault(2);
    EXPECT_EQ(pool.Type, cfg::CardPoolType::HeroPool);
    EXPECT_EQ(pool.TenCost.Num, 10);
    EXPECT_EQ(pool.HundredCost.Id, 0) << "an absent price keeps its defaults";
    ASSERT_EQ(pool.ItemPools.size(), 2u);
    EXPECT_FLOAT_EQ(pool.ItemPools[0].Pools.Weight, 0.7f);
    EXPECT_TRUE(pool.ItemPools[0].Pools.ID_Ref);
    EXPECT_FALSE(pool.ItemPools[1].Pools.ID_Ref);

    // Resource packs have two indexes over the same rows, one by number and one by package text.
    // Both return null for an unknown key.
    EXPECT_EQ(t.ShopRes->GetById(2)->PackageId, "2002");
    EXPECT_EQ(t.ShopRes->GetByPackageId("2001")->Id, 1);
    EXPECT_EQ(t.ShopRes->GetByPackageId("1001"), nullptr) << "a card's package is not a resource pack";
    EXPECT_EQ(t.ShopRes->GetById(3), nullptr);

    EXPECT_EQ(t.ShopTiLi->Get(2).ConSumRes.Num, 100);
    EXPECT_TRUE(t.ShopTiLi->Get(2).Rewards.Id_Ref);

    const auto& pkg = t.MallItem->Get("1001");
    // The package reaches its price through the product reference, so a caller has to check that
    // reference first: package 2001 names a product without a row.
    EXPECT_EQ(pkg.ProductId_Ref.Get(), t.Product->GetOrDefault("p.a"));
    EXPECT_FALSE(t.MallItem->Get("2001").ProductId_Ref) << "a missing product leaves the package unpriced";
    EXPECT_EQ(t.Product->Get("p.a").Cents, 650) << "keys compare exactly";
    EXPECT_EQ(t.Product->Get("P.A").Cents, 600);
    EXPECT_EQ(t.Product->GetOrDefault("p.A"), nullptr);
    EXPECT_EQ(t.Recharge->Get(1).RechargeNum, 6);
    EXPECT_EQ(t.Card->Get(1001).DailyRewards[0].Num, 100);
}

TEST_F(ShopTables, OnlyTheListedTextsAreTranslated) {
    cfg::Tables& t = pack.Load();
    // Translation rewrites the rows already loaded, so the checks below read the same tables
    // without another load.
    t.TranslateText(&Upper);
    EXPECT_EQ(t.TQuanDescs->Get(1).Content, "EN(体力上限{0})");
    EXPECT_EQ(t.TeQuanLevel->Get(0).NewContent[0].Value, "120");
    EXPECT_EQ(t.TeQuanLevel->Get(0).HeroBoxDecs, "x");
    EXPECT_EQ(t.CardPool->Get(2).Name, "EN(侠客宝箱)");
    EXPECT_EQ(t.CardPool->Get(2).Icon, "i");
    EXPECT_EQ(t.Card->Get(1001).Desc, "EN(每日领取)");
    // Which fields are translated is decided per table: Name changes in the card pool but not in
    // the card, where only Desc does. Identifiers such as PackageId and Icon must stay as they
    // are, because other code looks things up by them.
    EXPECT_EQ(t.Card->Get(1001).Name, "月卡");
    EXPECT_EQ(t.Card->Get(1001).PackageId, "1001");
    EXPECT_EQ(t.Recharge->Get(1).Des, "EN(首充)");
    EXPECT_EQ(t.Recharge->Get(1).Icon, "r");
    EXPECT_EQ(t.ShopRes->GetById(1)->AltalsName, "IconShop");
}

TEST_F(ShopTables, TextFormsListFileFieldsWithoutKeysOrCompanions) {
    cfg::Tables& t = pack.Load();
    // The text lists the fields of the file in order. Fields absent from the source keep their
    // place with nothing after the colon, and neither text keys nor resolved references appear.
    EXPECT_EQ(
        t.ShopRes->GetById(1)->ToString(),
        "{ Id:1,AltalsName:IconShop,PackageId:2001,Icon:a,Desc:,ShopResType:Common,ShowChannel:IOSCheck,}");
    EXPECT_EQ(t.ShopRes->GetById(2)->ToString(),
              "{ Id:2,AltalsName:,PackageId:2002,Icon:,Desc:,ShopResType:NeedChangeReward,ShowChannel:3,}")
        << "a value outside the enum prints as its number";
    EXPECT_EQ(t.ShopTiLi->Get(1).ToString(),
              "{ Id:1,ConSumRes:{ Id:1002,Num:50,},Rewards:{ Id:1003,Num:60,},}");
    EXPECT_EQ(t.TQuanDescs->Get(1).ToString(), "{ Id:1,Content:体力上限{0},}");
    EXPECT_EQ(t.Product->Get("P.A").ToString(), "{ ID:P.A,Name:,Desc:,Cents:600,ThirdPartyId:,}");
}

TEST_F(ShopTables, ResourcePacksRefuseARepeatInEitherIndex) {
    struct Case {
        const char* rows;
        const char* key;
    };
    // The first case repeats the number and the second the package text. In the third the numbers
    // differ but both rows leave PackageId out, and that counts as a repeat too, so at most one
    // pack may go without a package.
    for (auto c : {Case{R"([{"Id": 1, "PackageId": "a"}, {"Id": 1, "PackageId": "b"}])", "key 1"},
                   Case{R"([{"Id": 1, "PackageId": "a"}, {"Id": 2, "PackageId": "a"}])", "key a"},
                   Case{R"([{"Id": 1}, {"Id": 2}])", "key "}}) {
        pack.sources["shop_shopres"] = c.rows;
        try {
            // Load has to throw here, and the next line is reached only if it did not. Another
            // kind of exception is not caught below and fails the test as well.
            pack.Load();
            ADD_FAILURE() << c.rows << " was accepted";
        } catch (const Lumo::ArgumentError& e) {
            std::string what = e.what();
            // The message has to name both the table and the repeated key, so that whoever edits
            // the data can find the row.
            EXPECT_NE(what.find("Shop.ShopRes"), std::string::npos) << what;
            EXPECT_NE(what.find(c.key), std::string::npos) << what;
        }
    }
}

TEST_F(ShopTables, ThePrivilegeLevelFollowsTheExperienceWalk) {
    cfg::Tables& t = pack.Load();
    struct Case {
        int64_t exp;
        int32_t current, level;
    };
    // The thresholds are 0, 60 and 300, and reaching one is enough: 59 stays at level 0 and 60
    // gives level 1. The level follows the experience and not the current level, so it can also
    // fall, as 30 from level 2 gives 0. Experience beyond the last row stays at level 2.
    for (auto c : {Case{0, 0, 0}, Case{59, 0, 0}, Case{60, 0, 1}, Case{299, 0, 1}, Case{300, 1, 2},
                   Case{1000000, 0, 2}, Case{30, 2, 0}})
        EXPECT_EQ(t.TeQuanLevel->LevelForExp(c.exp, c.current), c.level) << c.exp << " from " << c.current;

    // With experience below the first row nothing is passed, and the level stays as it was.
    pack.sources["shop_tequanlevel"] = R"([{"Level": 0, "Exp": 10}, {"Level": 1, "Exp": 20}])";
    cfg::Tables& high = pack.Load();
    EXPECT_EQ(high.TeQuanLevel->LevelForExp(5, 1), 1);
    EXPECT_EQ(high.TeQuanLevel->LevelForExp(5, 0), 0);
}

TEST_F(ShopTables, StaminaPurchasesRepeatTheLastPriceRow) {
    cfg::Tables& t = pack.Load();
    struct Case {
        int32_t buyCount, left, row;
    };
    // Five purchases a day over three rows: purchases 3, 4 and 5 all use row 3.
    for (auto c : {Case{5, 5, 1}, Case{5, 4, 2}, Case{5, 3, 3}, Case{5, 2, 3}, Case{5, 1, 3}, Case{5, 0, 3},
                   Case{2, 3, 0}}) {
        // The row follows from the purchases already made, buyCount minus left. With 5 and 4 one
        // is used up, so the second row applies; with 5 and 1 four are used up, and the third row
        // is repeated. More left than the daily count gives null. With none left the last row
        // still comes back, so the result does not say whether another purchase is allowed.
        const cfg::ShopTiLiCfg* row = t.ShopTiLi->NextPurchase(c.buyCount, c.left);
        EXPECT_EQ(row ? row->Id : 0, c.row) << c.buyCount << " with " << c.left << " left";
    }
}

TEST(ShopRules, PacksAreListedByChannelAndPricesShowWholeUnits) {
    struct Case {
        int32_t channel;
        bool review, listed;
    };
    // Channel 1 is listed in both modes and channel 2 only in review. Channels 0 and 3 are not
    // listed even in review.
    for (auto c : {Case{1, false, true}, Case{1, true, true}, Case{2, false, false}, Case{2, true, true},
                   Case{0, true, false}, Case{3, true, false}}) {
        cfg::ShopResCfg row;
        // The cast lets the test use 3, a value the enum has no name for but which the data can
        // contain.
        row.ShowChannel = static_cast<cfg::ChannelType>(c.channel);
        EXPECT_EQ(row.IsListed(c.review), c.listed) << c.channel << (c.review ? " in review" : "");
    }
    cfg::Mall::ProductCfg product;
    // Cents are divided by 100 and the rest is dropped, so 650 shows as 6 and 99 as 0. The shown
    // number is therefore not exact enough to calculate with.
    for (auto [cents, units] : {std::pair{600, 6}, std::pair{650, 6}, std::pair{99, 0}}) {
        product.Cents = cents;
        EXPECT_EQ(product.DisplayUnits(), units) << cents;
    }
}

TEST(ShopTypeIds, MatchTheirClassNames) {
    using namespace cfg;
    struct TypeCase {
        int32_t id, expected;
    };
    // As literals, these ids catch a change in any single class, and a negative value is as valid
    // as a positive one.
    for (auto c : {TypeCase{Shop::TeQuanLevelCfg::TypeId, -727631430},
                   TypeCase{Shop::CardPoolCfg::TypeId, -1147178368}, TypeCase{CardCfg::TypeId, -2076407020},
                   TypeCase{ShopResCfg::TypeId, 816520794}, TypeCase{ShopTiLiCfg::TypeId, 1396945980},
                   TypeCase{TQuanDescsCfg::TypeId, 1149220839}, TypeCase{TeQuanDescItem::TypeId, 937881318},
                   TypeCase{RechargeCfg::TypeId, 1875598365}, TypeCase{Mall::ProductCfg::TypeId, 447166735},
                   TypeCase{MallItemCfg::TypeId, -1714009219}})
        EXPECT_EQ(c.id, c.expected);
}

} // namespace
