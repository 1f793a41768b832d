/*
 * Supplies the store tests with config rows and a ready fixture. The free functions and constants
 * produce JSON text, mostly by extending the shop's own tables, so a test that does not derive
 * from StoreFixture can load the same world. StoreFixture puts that text into the pack, loads it
 * and replaces the obtain-resource hooks with recorders. A test first changes the pack if it needs
 * other rows, then calls BuildStores(), and only then uses the accessors, which look everything up
 * in the architecture.
 */
#pragma once
// The stores' world on the shop's: a TianXia store with a fixed and a pooled good, one treasure
// line of equipment over six candidates, a skin store of two skins, the store counters of the
// day and three refresh times; the stores, the obtain-resource rules and the player profile in
// the game's order.
#include <memory>
#include <string>
#include <vector>

#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerModelData.h"
#include "game/features/home/profile/PlayerSystem.h"
#include "game/features/shop/CommonResouceAchivedSystem.h"
#include "game/features/shop/StoreModel.h"
#include "game/features/shop/StoreRegister.h"
#include "game/features/shop/StoreSystem.h"
#include "tests/game/features/shop/ShopFixture.h"

namespace ShopTest {

inline constexpr int32_t kSkinFragment = 2008, kSkinA = 60001, kSkinB = 60002;

// Splices the store items in before the last ']' of kItems. The inserted text begins with a comma,
// so kItems must already hold at least one row.
inline std::string StoreItems() {
    std::string items = kItems;
    items.insert(items.rfind(']'),
                 R"(, {"ID": 2008, "Name": "皮肤碎片", "Flag": "SkinFragment", "Type": 99, "Quality": "SR"},
 {"ID": 60001, "Name": "青衫", "Type": 6, "Quality": "R"}, {"ID": 60002, "Name": "金甲", "Type": 6, "Quality": "SR"})");
    return items;
}

// Good 1 is a fixed ten iron, good 2 one roll of the R-sword pool.
inline constexpr const char* kTianXia = R"([
 {"Id": 1, "Name": "玄铁", "RewardItem": {"$type": "item.RewardInTable", "Item": {"Id": 20001, "Num": 10}},
  "Consum": {"Id": 1004, "Num": 10}, "Quality": "R", "AltalName": "IconItem", "Icon": "iron"},
 {"Id": 2, "Name": "剑匣", "RewardItem": {"$type": "item.RewardInPools", "Pools": {"ID": 7001, "Num": 1, "Weight": 1}},
  "Consum": {"Id": 1004, "Num": 50}, "Quality": "SR", "AltalName": "IconItem", "Icon": "box"}
])";

// Row i gets Id 100 + i, Price 10 * i and Weight i: with count 6 the Ids run from 101 to 106 and
// the prices from 10 to 60. Each row sells the same item 10001, so tests tell goods apart by row
// Id. A count of 0 gives the empty array "[]".
inline std::string TreasureRows(int count, const char* type = "Equip") {
    std::string rows = "[";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) rows += ",";
        rows += R"({"Id": )" + std::to_string(100 + i) + R"(, "Name": "", "ItmeId": 10001, "Type": ")" +
                type + R"(", "ConsumGoldId": 1002, "Price": )" + std::to_string(10 * i) + R"(, "Weight": )" +
                std::to_string(i) + "}";
    }
    return rows + "]";
}

// Each row asks for the type "Equip", which is also the default type of TreasureRows, so several
// lines draw on the same candidates.
inline std::string StoreColumns(int count) {
    std::string rows = "[";
    for (int i = 1; i <= count; ++i)
        rows +=
            std::string(i > 1 ? "," : "") + R"({"Id": )" + std::to_string(i) + R"(, "NeedType": "Equip"})";
    return rows + "]";
}

inline constexpr const char* kSkinStore = R"([
 {"Id": 1, "Name": "青衫", "ItmeId": 60001, "Consum": {"Id": 2008, "Num": 50}},
 {"Id": 2, "Name": "金甲", "ItmeId": 60002, "Consum": {"Id": 2008, "Num": 80}}
])";
inline constexpr const char* kSkins = R"([
 {"Id": 60001, "Exp": 10, "Type": "SpriteHead", "UIRes": ["skin_60001"], "UIResXOffsets": [0], "ItemID": 60001},
 {"Id": 60002, "Exp": 30, "Type": "SpriteHead", "UIRes": ["skin_60002"], "UIResXOffsets": [0], "ItemID": 60002}
])";

// Adds the store settings before the last '}' of kVertical. The argument must be a complete JSON
// array, since it is pasted in as the value of "RefreshTime"; the other numbers are the same for
// each caller.
inline std::string
StoreVertical(const std::string& refreshTimes = R"([{"Hour": 0}, {"Hour": 12}, {"Hour": 18}])") {
    std::string v = kVertical;
    v.insert(v.rfind('}'), R"(, "WatchAdNumBuyStoreJiangHuLing": 3, "WatchAdRewardJiangHULing": 20,
 "JiangHuLingConsumNum": 10, "RefreshNum": 2, "RefreshTime": )" +
                               refreshTimes);
    return v;
}

inline std::string StoreTexts() {
    std::string t = kTexts;
    t.insert(t.rfind('}'),
             R"(, "StoreRefreshTimeDetail": "每日X点、Y点、Z点自动刷新", "StoreRemain": "剩余{}次",
 "StoreToastDes1": "广告次数已用完", "StoreToastDes2": "今日刷新次数已用完", "AlreadyGet": "已拥有")");
    return t;
}

class StoreFixture : public ShopFixture {
protected:
    void SetUp() override {
        // Before the storage starts in the shop's set-up.
        RegisterStores();
        Lumo::Game::Storage::RegisterStorageModel<GameLogic::Player::PlayerModelData>(
            std::string(GameLogic::Player::PlayerModelData::StorageType));
        ShopFixture::SetUp();
        // These texts take effect through pack.Load() below, which is why a test that replaces a
        // source calls Load() again afterwards.
        pack.sources["items_item"] = StoreItems();
        pack.sources["tianxiastore"] = kTianXia;
        pack.sources["treasureplace"] = TreasureRows(6);
        pack.sources["storecolumn"] = StoreColumns(1);
        pack.sources["skinstore"] = kSkinStore;
        pack.sources["individuation_skin"] = kSkins;
        pack.sources["vertical"] = StoreVertical();
        pack.sources["codei18n"] = StoreTexts();
        pack.Load();
        // The three hooks capture this fixture, so they must not outlive it; TearDown resets them
        // before the shop is taken down.
        CommonResouceAchivedNeighbours::Get().OpenDialog = [this](int32_t id, int64_t num, int32_t times) {
            dialogs.push_back({id, num, times});
        };
        CommonResouceAchivedNeighbours::Get().OpenShopTiLiView = [this] { ++tiLiPopups; };
        CommonResouceAchivedNeighbours::Get().IsEquipOrSliverGiftShow = [this](int32_t) { return giftShown; };
    }
    void TearDown() override {
        CommonResouceAchivedNeighbours::Reset();
        ShopFixture::TearDown();
    }
    // The shop's world, then the stores' rows in the game's order.
    void BuildStores() {
        Build();
        StoreModelEntry().registerFn(*architecture);
        architecture->RegisterModel(std::make_shared<GameLogic::Player::PlayerModel>());
        StoreSystemEntry().registerFn(*architecture);
        CommonResouceAchivedSystemEntry().registerFn(*architecture);
        architecture->RegisterSystem(std::make_shared<GameLogic::Player::PlayerSystem>());
    }
    // Registers the same models and systems as BuildStores, in the same order, after the shop's
    // restart. A registration added to one of the two methods belongs in the other as well, or a
    // restarted world differs from a fresh one.
    void RestartStores() {
        Restart();
        StoreModelEntry().registerFn(*architecture);
        architecture->RegisterModel(std::make_shared<GameLogic::Player::PlayerModel>());
        StoreSystemEntry().registerFn(*architecture);
        CommonResouceAchivedSystemEntry().registerFn(*architecture);
        architecture->RegisterSystem(std::make_shared<GameLogic::Player::PlayerSystem>());
    }
    // Dereferences the lookup without a check, as do the next two accessors, so BuildStores() must
    // have run.
    StoreModel& StoreState() { return *architecture->GetModel<StoreModel>(); }
    StoreSystem& Stores() { return *architecture->GetSystem<StoreSystem>(); }
    CommonResouceAchivedSystem& Obtain() { return *architecture->GetSystem<CommonResouceAchivedSystem>(); }
    static std::vector<int32_t> Ids(const std::vector<const cfg::TreasurePlaceCfg*>& rows) {
        std::vector<int32_t> ids;
        for (const auto* r : rows)
            ids.push_back(r->Id);
        return ids;
    }
    // Keeps the iteration order of the saved map and does not sort, so that tests can compare the
    // keys with the display order of the offer.
    std::vector<int32_t> OfferKeys() {
        std::vector<int32_t> ids;
        for (const auto& [id, bought] : StoreState().GetItemsBuy())
            ids.push_back(id);
        return ids;
    }
    // Local today at that time, as Unix seconds.
    double Today(int hour, int minute = 0) const {
        // Steps back from the clock to local midnight, then forward to the wanted time. With the
        // clock at 11:30, Today(13) is clock - 41400 + 46800, which is 5400 seconds ahead.
        const DateTime local = TimeUtil::ToLocalDateTime(clock);
        return clock - local.TimeOfDay().TotalSeconds() + hour * 3600 + minute * 60;
    }
    static DateTime LocalAt(double unix) { return TimeUtil::ToLocalDateTime(unix); }

    // One call of the OpenDialog hook with its arguments, kept in call order in dialogs.
    struct Dialog {
        int32_t id;
        int64_t num;
        int32_t times;
    };
    std::vector<Dialog> dialogs;
    int tiLiPopups = 0;
    // The hook reads this at each call, so a test can change the answer halfway through.
    bool giftShown = true;
};

} // namespace ShopTest
