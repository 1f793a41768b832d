/*
 * Sets up a small but complete game around the shop and lets each test drive it. SetUp feeds the
 * JSON tables below to the config pack and starts storage; the models and systems exist once a
 * test calls Build. Orders go to ScriptedPay, reward popups land in vectors instead of views, and
 * the server time follows the clock field. Restart writes the archive and builds a new game on it,
 * while the clock, the pay provider and the recorded lists carry over. The tables refer to one
 * another by id or PackageId, so a changed key must be changed in each table that uses it.
 */
#pragma once
// The shop's world: a small item table (currencies, VIP experience, a draw ticket, equipment of
// three qualities, a material), card pools, five privilege levels, the three cards, four
// resource packs sold through the mall stand-in, the stamina prices and one chapter's idle gains;
// the archive on a folder of the case, a driven clock and a fixed seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/sdk/PayProvider.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommerceStandIns.h"
#include "game/common/ItemHelper.h"
#include "game/common/RandomSystem.h"
#include "game/common/StaticHelper.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/MainViewSystem.h"
#include "game/features/shop/Register.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopServices.h"
#include "game/features/shop/ShopSystem.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/ChapterModleData.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/support/LogCapture.h"

namespace ShopTest {

using namespace Game::Runtime;
using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

// These ids must match the rows of kItems, and they are repeated as plain numbers in the JSON
// tables, where the compiler cannot check them.
inline constexpr int32_t kSilver = 1001, kYuanBao = 1002, kTiLi = 1003, kJiangHuLing = 1004, kVipExp = 1006;
// The draw ticket and the iron are the fixture's own rows (the shipped content has no draw ticket,
// and the tests' stores and ads name these ids).
inline constexpr int32_t kTicket = 5001, kIron = 20001;
// One sword for each quality: 10001 is R, 10002 SR and 10003 SSR in kItems, so a test can tell
// from the id alone which quality a draw gave.
inline constexpr int32_t kSwordR = 10001, kSwordSR = 10002, kSwordSSR = 10003;

// Row 1006 is the one with Type 96, and experience grants look for that type, so a second row of
// the type would make the target ambiguous.
inline constexpr const char* kItems = R"([
 {"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 97, "Quality": "R"},
 {"ID": 1002, "Name": "元宝", "Flag": "YuanBao", "Type": 98, "Quality": "UR"},
 {"ID": 1003, "Name": "体力", "Flag": "TiLi", "Type": 99, "Quality": "R"},
 {"ID": 1004, "Name": "江湖令", "Flag": "JiangHuLing", "Type": 99, "BagType": 1, "Quality": "SR"},
 {"ID": 1006, "Name": "特权经验", "Flag": "VipExp", "Type": 96, "Quality": "SSR"},
 {"ID": 5001, "Name": "抽奖券", "Type": 99, "BagType": 2, "Quality": "R"},
 {"ID": 20001, "Name": "玄铁", "Type": 99, "BagType": 2, "Quality": "R"},
 {"ID": 10001, "Name": "铁剑", "Type": 1, "Quality": "R"},
 {"ID": 10002, "Name": "玄剑", "Type": 1, "Quality": "SR"},
 {"ID": 10003, "Name": "神剑", "Type": 1, "Quality": "SSR"}
])";

// Each pool holds a single item, so a draw from it has one possible result whatever the seed: 7003
// can give nothing but sword 10003.
inline constexpr const char* kRandomPools = R"([
 {"ID": 7001, "ItemPools": [{"ID": 10001, "Weight": 1.0}]},
 {"ID": 7002, "ItemPools": [{"ID": 10002, "Weight": 1.0}]},
 {"ID": 7003, "ItemPools": [{"ID": 10003, "Weight": 1.0}]},
 {"ID": 7009, "ItemPools": [{"ID": 5001, "Weight": 1.0}]},
 {"ID": 7010, "ItemPools": [{"ID": 20001, "Weight": 1.0}]}
])";

// Pool 11 gives only R swords, 12 SSR swords, 21 iron and 32 (the manual box) the draw ticket
// itself.
inline constexpr const char* kCardPools = R"([
 {"ID": 11, "Type": "EquipPool", "SingleCost": {"Id": 5001, "Num": 1}, "TenCost": {"Id": 5001, "Num": 10},
  "HundredCost": {"Id": 5001, "Num": 100}, "ThousandCost": {"Id": 5001, "Num": 1000},
  "ItemPools": [{"Pools": {"ID": 7001, "Num": 1, "Weight": 1}}]},
 {"ID": 12, "Type": "EquipPool", "SingleCost": {"Id": 5001, "Num": 1}, "TenCost": {"Id": 5001, "Num": 10},
  "HundredCost": {"Id": 5001, "Num": 100}, "ThousandCost": {"Id": 5001, "Num": 1000},
  "ItemPools": [{"Pools": {"ID": 7003, "Num": 1, "Weight": 1}}]},
 {"ID": 21, "Type": "HeroPool", "SingleCost": {"Id": 5001, "Num": 1}, "TenCost": {"Id": 5001, "Num": 10},
  "HundredCost": {"Id": 5001, "Num": 100}, "ThousandCost": {"Id": 5001, "Num": 1000},
  "ItemPools": [{"Pools": {"ID": 7010, "Num": 1, "Weight": 1}}]},
 {"ID": 32, "Type": "CheatsPool", "SingleCost": {"Id": 5001, "Num": 1}, "TenCost": {"Id": 5001, "Num": 10},
  "HundredCost": {"Id": 5001, "Num": 100}, "ThousandCost": {"Id": 5001, "Num": 1000},
  "ItemPools": [{"Pools": {"ID": 7009, "Num": 1, "Weight": 1}}]}
])";

// Equipment pools by level: 11, 11, 12, 12, 11.
inline constexpr const char* kTeQuanLevels = R"([
 {"Level": 0, "Exp": 0, "TiLiBuyCount": 2, "JHL": 5, "TL": 120, "GuaJiLimit": 12, "GuaJiTimes": 1,
  "GuajIGain": 0, "ChuanGuanGain": 0, "SilverPer": 0, "HeroBoxPool": 21, "EquipBoxPool": 11, "CheatBoxPool": 32},
 {"Level": 1, "Exp": 100, "TiLiBuyCount": 2, "JHL": 6, "TL": 130, "GuaJiLimit": 12, "GuaJiTimes": 2,
  "GuajIGain": 5, "ChuanGuanGain": 3, "SilverPer": 10, "HeroBoxPool": 21, "EquipBoxPool": 11, "CheatBoxPool": 32},
 {"Level": 2, "Exp": 300, "TiLiBuyCount": 4, "JHL": 7, "TL": 140, "GuaJiLimit": 16, "GuaJiTimes": 2,
  "GuajIGain": 10, "ChuanGuanGain": 6, "SilverPer": 20, "HeroBoxPool": 21, "EquipBoxPool": 12, "CheatBoxPool": 32},
 {"Level": 3, "Exp": 600, "TiLiBuyCount": 4, "JHL": 8, "TL": 150, "GuaJiLimit": 16, "GuaJiTimes": 3,
  "GuajIGain": 15, "ChuanGuanGain": 9, "SilverPer": 30, "HeroBoxPool": 21, "EquipBoxPool": 12, "CheatBoxPool": 32},
 {"Level": 4, "Exp": 1000, "TiLiBuyCount": 5, "JHL": 9, "TL": 160, "GuaJiLimit": 24, "GuaJiTimes": 3,
  "GuajIGain": 20, "ChuanGuanGain": 12, "SilverPer": 40, "HeroBoxPool": 21, "EquipBoxPool": 11, "CheatBoxPool": 32}
])";

// PackageId joins a card to its row in kMallItems, which holds the price and the content granted
// on purchase; DailyRewards is the separate daily part. The ad-free card has an empty daily list,
// which covers the case of a card with nothing to collect.
inline constexpr const char* kCards = R"([
 {"Id": 1001, "Name": "月卡", "DailyRewards": [{"Id": 1002, "Num": 100}], "PackageId": "card.month"},
 {"Id": 1002, "Name": "永久卡", "DailyRewards": [{"Id": 1002, "Num": 50}], "PackageId": "card.forever"},
 {"Id": 10032, "Name": "免广告", "DailyRewards": [], "PackageId": "card.freead"}
])";

// Pack 4 is shown only in store-review mode.
inline constexpr const char* kShopRes = R"([
 {"Id": 1, "PackageId": "res.yuanbao", "ShopResType": "Common", "ShowChannel": "Common"},
 {"Id": 2, "PackageId": "res.silver", "ShopResType": "NeedChangeReward", "ShowChannel": "Common"},
 {"Id": 3, "PackageId": "res.plain", "ShopResType": "NoDouAndNotChangeRe", "ShowChannel": "Common"},
 {"Id": 4, "PackageId": "res.review", "ShopResType": "Common", "ShowChannel": "IOSCheck"}
])";

// The mall rows name these products by ProductId. The price is in cents, so p6 costs 600 cents.
inline constexpr const char* kProducts = R"([{"ID": "p6", "Cents": 600}, {"ID": "p30", "Cents": 3000}])";
inline constexpr const char* kMallItems = R"([
 {"PackageId": "card.month", "GiftContent": [], "VipExp": {"Id": 1006, "Num": 300}, "ProductId": "p30"},
 {"PackageId": "card.forever", "GiftContent": [{"Id": 1002, "Num": 500}], "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p30"},
 {"PackageId": "card.freead", "GiftContent": [], "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p6"},
 {"PackageId": "res.yuanbao", "GiftContent": [{"Id": 1002, "Num": 60}], "VipExp": {"Id": 1006, "Num": 60}, "ProductId": "p6"},
 {"PackageId": "res.silver", "GiftContent": [{"Id": 1001, "Num": 5}, {"Id": 1002, "Num": 1}], "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p6"},
 {"PackageId": "res.plain", "GiftContent": [{"Id": 1002, "Num": 10}], "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p6"},
 {"PackageId": "res.review", "GiftContent": [{"Id": 1002, "Num": 20}], "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p6"},
 {"PackageId": "other.pkg", "GiftContent": [{"Id": 1002, "Num": 1}], "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p6"}
])";

// The price rises by row, 10, 20 and 30 ingots for the same 60 stamina, so the amount paid shows
// which row a purchase used.
inline constexpr const char* kShopTiLi = R"([
 {"Id": 1, "ConSumRes": {"Id": 1002, "Num": 10}, "Rewards": {"Id": 1003, "Num": 60}},
 {"Id": 2, "ConSumRes": {"Id": 1002, "Num": 20}, "Rewards": {"Id": 1003, "Num": 60}},
 {"Id": 3, "ConSumRes": {"Id": 1002, "Num": 30}, "Rewards": {"Id": 1003, "Num": 60}}
])";

// One minute-roll: 1,500 silver, one R sword, two iron and an activity item (none while no
// activity runs).
inline constexpr const char* kChapterRewards = R"([
 {"ID": 1, "ChapterID": 1, "Level": 1, "GuaJiGain": [
   {"$type": "Chapter.GuaJiGain", "Item": {"Id": 1001, "Num": 1500}, "Probability": 1},
   {"$type": "Chapter.GuaJiGain", "Item": {"Id": 10001, "Num": 1}, "Probability": 1},
   {"$type": "item.RewardInPools", "Pools": {"ID": 7010, "Num": 2, "Weight": 1}},
   {"$type": "Chapter.GuaJiGainRelayActivity", "Num": 5, "Probability": 1}]}
])";

// Many expected numbers in the tests come from here: LoginVipExp 10 is the experience after a
// first start, and the three ad limits 2, 3 and 1 differ so that a mixed-up counter shows.
inline constexpr const char* kVertical = R"({"LoginVipExp": 10, "WatchAdVipExp": 5,
 "SevenDayFreeAdToPerpetualCount": 3, "ShopWatchAdGetEnergyNum": 2, "ShopOrStoreWatchAdGetSilverNum": 3,
 "ShopOrStoreWatchAdGetYuanBaoNum": 1, "ShopSellEnergy": {"Id": 1003, "Num": 30},
 "ShopSellYuanBao": {"Id": 1002, "Num": 50}, "ShopResSliverNormalTime": 120, "TiLiRecoverSpan": 5})";

// The {} in CommonToastDes1 is the place for a name to be filled in; the other texts are fixed.
inline constexpr const char* kTexts =
    R"({"Day": "天", "Hour": "时", "Minute": "分", "AdvertisingFree": "已免广告",
 "FastHangUpTimesDesc": "快速挂机剩余次数", "NoTimesBuyPower": "今日次数已用完", "CommonToastDes1": "{}不足"})";

// A local midnight a little after `unix`, as Unix seconds.
inline double NextLocalMidnight(double unix) {
    // Subtracting the time already spent today from a full day gives the next midnight: at 08:00
    // local, 86400 - 28800 puts it 57600 seconds ahead. Exactly at midnight the result is the
    // following one, a whole day later. The sum takes a day as 86400 seconds, so a daylight-saving
    // switch in between shifts the result by that change.
    const DateTime local = TimeUtil::ToLocalDateTime(unix);
    return unix + 86400 - local.TimeOfDay().TotalSeconds();
}

// A pay provider that answers each order at once with the next scripted code.
class ScriptedPay final : public Engine::PayProvider {
public:
    std::string Name() const override { return "scripted"; }
    // The answer comes inside the call, so the caller's callback has finished before Pay returns
    // and a test needs no waiting.
    void Pay(const Engine::PayOrder& order, std::function<void(const Engine::PayResult&)> done) override {
        orders.push_back(order);
        // With no script left the order succeeds, so a test lists codes only when it wants some
        // other outcome or a certain sequence.
        const Engine::PayCode code = codes.empty() ? Engine::PayCode::Success : codes.front();
        // The code is taken off before the callback runs, so an order placed from within the
        // callback gets the next code and not the same one again.
        if (!codes.empty()) codes.erase(codes.begin());
        done(Engine::PayResult{code, ""});
    }
    // Used from the front, one for each order.
    std::vector<Engine::PayCode> codes;
    // Each order is kept in order of arrival, failed ones included, since it is recorded before
    // its code is chosen.
    std::vector<Engine::PayOrder> orders;
};

// SetUp stops short of Build so that a test can move the clock first, as the midnight test does.
// The accessors and CountEvents dereference the architecture and so need Build before them.
// Restart replaces the models and systems, so fetch them again through the accessors and hold no
// reference across it.
class ShopFixture : public testing::Test {
protected:
    void SetUp() override {
        pack.sources["items_item"] = kItems;
        pack.sources["items_randomitempool"] = kRandomPools;
        pack.sources["shop_cardpool"] = kCardPools;
        pack.sources["shop_tequanlevel"] = kTeQuanLevels;
        pack.sources["shop_card"] = kCards;
        pack.sources["shop_shopres"] = kShopRes;
        pack.sources["mall_product"] = kProducts;
        pack.sources["mall_mallitem"] = kMallItems;
        pack.sources["shoptili"] = kShopTiLi;
        pack.sources["chapter_chapterreward"] = kChapterRewards;
        pack.sources["vertical"] = kVertical;
        pack.sources["codei18n"] = kTexts;
        // Load comes after the last source is set, so a new table must be added above this line.
        pack.Load();
        // The headless world has no toast template and no ad spinner view; either logs that and
        // nothing else.
        TestSupport::ExpectLog("UIToast");
        TestSupport::ExpectLog("UIViewInfoAttribute");
        // The fixed seed makes a run with random draws repeatable.
        Engine::Random::InitState(20261227);
        // The server time is set before storage and the models start, because the first login day
        // is reckoned from it.
        TimeUtil::SetServerTime(clock);
        using Lumo::Game::Storage::RegisterStorageModel;
        // The storage types are registered under their archive names before storage starts.
        RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
        RegisterStorageModel<ChapterModleData>(std::string(ChapterModleData::StorageType));
        RegisterShop();
        StartStorage();
    }
    // Much of what Build sets up is global, so it has to be undone here or it would leak into the
    // next test. Event handles go first, while the architecture they came from still exists.
    void TearDown() override {
        // The handle is null when a test never called Build, as the save-record test does.
        if (taskEvents) taskEvents->Unregister();
        registrations.clear();
        architecture.reset();
        ItemHelper::Shutdown();
        // CommonServices holds a bare pointer to the architecture, so it must be reset whenever
        // the architecture goes; Restart keeps the same rule.
        CommonServices::Reset();
        ShopServices::Reset();
        StaticHelper::Reset();
        Game::Runtime::ConfigManager::Reset();
    }
    static void StartStorage() { TestSupport::ArchiveOnDisk::Start(); }
    // The models and systems in the game's order, the bag first; `beforeModels` runs when the
    // bag is ready.
    void Build(const std::function<void()>& beforeModels = {}) {
        // Builds a new architecture on whatever storage holds, so the same function serves the
        // first start and a restart.
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        CommonServices::Architecture() = architecture.get();
        // A fresh mall is made by each Build, but it is given the same pay provider, so scripted
        // codes and recorded orders continue after a restart.
        CommonServices::SetMall(mall = std::make_shared<StandInMall>(pay));
        // Nothing is shown and the close action is only stored. A test closes the popup itself by
        // calling the entry of closeActions that has the same index as in popups, and can thus
        // check what happens before and after closing.
        ShopServices::Neighbours().OpenRewardItemView = [this](std::vector<ItemExtend> rewards,
                                                               std::function<void()> closed) {
            popups.push_back(std::move(rewards));
            closeActions.push_back(std::move(closed));
        };
        ShopServices::Neighbours().OpenFinalAchiveRewardView = [this](std::vector<ItemExtend> rewards) {
            finalPopups.push_back(std::move(rewards));
        };
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        // ItemHelper works on this bare pointer until Shutdown, and the code run by beforeModels
        // relies on it being set here.
        ItemHelper::Init(items.get());
        // The hook runs after the bag is usable and before the other models load, so a test can
        // set item counts that those models find at their start. An empty function is skipped.
        if (beforeModels) beforeModels();
        architecture->RegisterModel(std::make_shared<ChapterModle>());
        architecture->RegisterModel(std::make_shared<RandomModel>());
        ShopModelEntry().registerFn(*architecture);
        MainViewModelEntry().registerFn(*architecture);
        architecture->RegisterSystem(std::make_shared<MainViewSystem>());
        ShopSystemEntry().registerFn(*architecture);
        architecture->RegisterSystem(std::make_shared<RandomSystem>());
        // This listener sits in the global event system, not in the architecture, and its lambda
        // holds this fixture. It would outlive both, so Restart and TearDown unregister it by
        // hand.
        taskEvents = Lumo::Event::TypeEventSystem::Global().Register<RecordTaskProgressEvent>(
            Lumo::Action<const RecordTaskProgressEvent&>(
                [this](const RecordTaskProgressEvent& e) { tasks.push_back(e); }));
    }
    // Writes the archive, then starts the game again on it.
    void Restart(const std::function<void()>& beforeModels = {}) {
        // Pending writes are settled while the models still exist; after the reset below there
        // would be nothing left to write from.
        TestSupport::ArchiveOnDisk::Settle();
        if (taskEvents) taskEvents->Unregister();
        architecture.reset();
        ItemHelper::Shutdown();
        CommonServices::Reset();
        ShopServices::Reset();
        // Reopening takes the clock as a callback so that the restarted game sees the driven time
        // and not the machine's before Build compares login days.
        archive.Reopen([this] { TimeUtil::SetServerTime(clock); });
        Build(beforeModels);
    }
    // Clock and server time must move together, since Restart sets the server time from the clock
    // again. Setting TimeUtil directly would be undone there.
    void SetNow(double unix) {
        clock = unix;
        TimeUtil::SetServerTime(clock);
    }
    // Moves the server time alone. Code that waits on the engine loop also needs
    // Engine::TestLoop::Seconds.
    void Advance(double seconds) { SetNow(clock + seconds); }
    // An item the bag has no entry for counts as 0.
    static int64_t Count(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    static void SetCount(int32_t id, int64_t n) {
        // Adding 0 comes first so that an item not yet owned can get its entry; the count is then
        // set outright, not added to what was there.
        ItemHelper::AddItem(id, 0);
        if (Item* item = ItemHelper::GetItem(id)) item->SetLeftNum(n);
    }
    // Counts events from this call on. The counter is shared between the lambda and the test, so
    // it stays valid whichever goes first, and the handle is kept in registrations until TearDown.
    // It listens on the current architecture, so ask for a new counter after a Restart.
    template <class E> std::shared_ptr<int> CountEvents() {
        auto n = std::make_shared<int>(0);
        registrations.push_back(
            architecture->RegisterEvent<E>(Lumo::Action<const E&>([n](const E&) { ++*n; })));
        return n;
    }
    ShopModel& Shop() { return *architecture->GetModel<ShopModel>(); }
    ShopSystem& Rules() { return *architecture->GetSystem<ShopSystem>(); }
    MainViewModel& MainView() { return *architecture->GetModel<MainViewModel>(); }
    MainViewSystem& Idle() { return *architecture->GetSystem<MainViewSystem>(); }

    // Noon in the machine's own time zone leaves about twelve hours on either side, so a test can
    // move a few hours without changing the day.
    double clock = NextLocalMidnight(1'800'000'000) + 12 * 3600; // local noon
    ConfigTest::PackFixture pack;
    TestSupport::ArchiveOnDisk archive{"shop"};
    // Created once for each test, which is why its scripts and orders survive Build and Restart.
    std::shared_ptr<ScriptedPay> pay = std::make_shared<ScriptedPay>();
    std::shared_ptr<StandInMall> mall;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    // One entry for each reward popup, with closeActions running parallel to it; Restart does not
    // empty either list.
    std::vector<std::vector<ItemExtend>> popups;
    std::vector<std::function<void()>> closeActions;
    std::vector<std::vector<ItemExtend>> finalPopups;
    // Task events gathered since the first Build, across restarts.
    std::vector<RecordTaskProgressEvent> tasks;
    Lumo::Event::UnregisterPtr taskEvents;
    std::vector<Lumo::Event::UnregisterPtr> registrations;
};

// The summed count of one item in a report.
inline int64_t Sum(const std::vector<ItemExtend>& report, int32_t id) {
    // An item may stand in several entries of a report, so all matches are added: entries of 2 and
    // 3 iron give 5. An absent item gives 0.
    int64_t n = 0;
    for (const ItemExtend& e : report)
        if (e.ID == id) n += e.Num;
    return n;
}
// The same sum for config rewards, whose field is spelled Id where ItemExtend has ID.
inline int64_t Sum(const std::vector<cfg::item::Simple>& list, int32_t id) {
    int64_t n = 0;
    for (const auto& e : list)
        if (e.Id == id) n += e.Num;
    return n;
}

} // namespace ShopTest
