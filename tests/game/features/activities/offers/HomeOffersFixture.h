/*
 * Feeds small JSON tables to the offer features and runs them in an architecture that a case can
 * build, tear down and start again from disk. SetUp fills the table sources, the zone, the clock
 * and the archive; the case then calls Build, which loads the tables and registers the models, the
 * systems and the event counters. Commands go in through Send, and results are read from the
 * models, the saved records, the item counts, the counters and shown. Handlers, architecture and
 * static helpers refer to one another, so they must be released in the order that Restart and
 * TearDown use.
 */
#pragma once
// The seven-day login, the seven-day celebration and the everyday gift on an archive on disk: a
// small item table (silver, ingots, VIP experience, an unflagged token, an artifact), seven login
// days, celebration tasks over three days with two node rewards and two day bag rows, one everyday
// gift with two children, the mall rows of their packages bought through the mall stand-in, a
// driven clock in a fixed zone (UTC+8), and the rolls, the bag and the three features in an
// architecture of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/tables/events/EventTables.h"
#include "config/tables/gifts/GiftTables.h"
#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Loop.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/utils/PosixTimeZone.h"
#include "framework/utils/TimeUtil.h"
#include "framework/utils/TimeZone.h"
#include "game/common/CommerceStandIns.h"
#include "game/common/ItemHelper.h"
#include "game/common/RandomSystem.h"
#include "game/common/Register.h"
#include "game/common/StaticHelper.h"
#include "game/features/activities/everydaygift/EverydayGiftSystem.h"
#include "game/features/activities/sevenday/Register.h"
#include "game/features/activities/sevenday/SevenDayCelebrationSystem.h"
#include "game/features/activities/sevenday/SevenLoginSystem.h"
#include "game/features/home/HomeNeighbours.h"
#include "startup/storage/StorageManager.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/fixtures/ui/ViewInspect.h"

namespace HomeOffersTest {

using namespace Game::Runtime;
using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

// These ids repeat the ID fields in kItems, so a change to one side needs the same change on the
// other.
inline constexpr int32_t kSilver = 1001, kIngot = 1002, kVip = 1006, kToken = 2001, kChest = 2006;
inline constexpr int32_t kArtifact = 60001;

// 2001 and 2006 carry no Flag, so a price or reward in them exercises items that are known by
// their id alone.
inline constexpr const char* kItems = R"([
 {"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 98, "Quality": "R"},
 {"ID": 1002, "Name": "元宝", "Flag": "YuanBao", "Type": 98, "Quality": "UR"},
 {"ID": 1006, "Name": "贵族经验", "Flag": "VipExp", "Type": 98, "Quality": "R"},
 {"ID": 2001, "Name": "强化石", "Type": 99, "Quality": "R"},
 {"ID": 2006, "Name": "宝箱", "Type": 99, "Quality": "SR"},
 {"ID": 60001, "Name": "神剑", "Type": 5, "Quality": "SSR"}
])";

// Uses the artifact item's id for both ID and ItemID, so the item and its artifact row share one
// number.
inline constexpr const char* kArtifacts =
    R"([{"ID": 60001, "ItemID": 60001, "AnimationAsset": "Artifact_50001"}])";

// The row's Id is the day. Silver comes on days 1 and 5 and ingots on days 2 and 6, so a sum over
// the whole week is 600 silver and 70 ingots.
inline constexpr const char* kSevenLogin = R"([
 {"Id": 1, "Name": "银两", "RewardItem": {"$type": "item.RewardInTable", "Item": {"Id": 1001, "Num": 100}}},
 {"Id": 2, "Name": "元宝", "RewardItem": {"$type": "item.RewardInTable", "Item": {"Id": 1002, "Num": 20}}},
 {"Id": 3, "Name": "强化石", "RewardItem": {"$type": "item.RewardInTable", "Item": {"Id": 2001, "Num": 3}}},
 {"Id": 4, "Name": "宝箱", "RewardItem": {"$type": "item.RewardInTable", "Item": {"Id": 2006, "Num": 1}}},
 {"Id": 5, "Name": "银两", "RewardItem": {"$type": "item.RewardInTable", "Item": {"Id": 1001, "Num": 500}}},
 {"Id": 6, "Name": "元宝", "RewardItem": {"$type": "item.RewardInTable", "Item": {"Id": 1002, "Num": 50}}},
 {"Id": 7, "Name": "神剑", "RewardItem": {"$type": "item.RewardInTable", "Item": {"Id": 60001, "Num": 1}}}
])";

// Task 5 is of day 4; tasks 6 and 7 count dungeon 301's difficulties.
inline constexpr const char* kTasks = R"([
 {"Id": 1, "Type": "DayOne", "Desc": "登录{}天", "TaskCondition": "Login", "TargetValueAndReward": [{"TargetValue": 1, "Reward": {"Id": 1002, "Num": 20}}]},
 {"Id": 2, "Type": "DayOne", "Desc": "看广告{}次", "TaskCondition": "WatchAd", "TargetValueAndReward": [{"TargetValue": 2, "Reward": {"Id": 1001, "Num": 300}}]},
 {"Id": 3, "Type": "DayTwo", "Desc": "登录{}天", "TaskCondition": "Login", "TargetValueAndReward": [{"TargetValue": 2, "Reward": {"Id": 1002, "Num": 30}}]},
 {"Id": 4, "Type": "DayThree", "Desc": "登录{}天", "TaskCondition": "Login", "TargetValueAndReward": [{"TargetValue": 3, "Reward": {"Id": 1002, "Num": 40}}]},
 {"Id": 5, "Type": "DayFour", "Desc": "看广告{}次", "TaskCondition": "WatchAd", "TargetValueAndReward": [{"TargetValue": 1, "Reward": {"Id": 2006, "Num": 1}}]},
 {"Id": 6, "Type": "DayTwo", "Desc": "通关{}", "TaskCondition": "PassDungeonDifficult", "TargetValueAndReward": [
   {"TargetId": {"ParentId": 301, "ChildId": 1}, "TargetValue": 1, "Reward": {"Id": 1001, "Num": 100}},
   {"TargetId": {"ParentId": 301, "ChildId": 2}, "TargetValue": 2, "Reward": {"Id": 1001, "Num": 100}}]},
 {"Id": 7, "Type": "DayTwo", "Desc": "通关{}", "TaskCondition": "PassDungeonDifficult", "TargetValueAndReward": [
   {"TargetId": {"ParentId": 302, "ChildId": 1}, "TargetValue": 1, "Reward": {"Id": 1001, "Num": 100}}]}
])";

// The targets are numbers of finished tasks, not days. kTasks has seven rows but eight targets,
// because task 6 has two of them.
inline constexpr const char* kNodes = R"([
 {"Id": 1, "TargetFinishTaskNum": 2, "Rewardtem": {"Id": 1002, "Num": 100}},
 {"Id": 2, "TargetFinishTaskNum": 7, "Rewardtem": {"Id": 60001, "Num": 1}}
])";

// Day 1: an item-priced bag (priced in the unflagged token) and a paid bag (card 1009 -> package
// "1009"); day 2: a paid bag without an old price.
inline constexpr const char* kGiftBags = R"([
 {"Id": 1, "Des": "第1天", "CelebrationGiftBag": [
   {"OldPriceSimple": {"Id": 2001, "Num": 100}, "ItemList": [{"Id": 2006, "Num": 2}], "CurPriceSimple": {"Id": 2001, "Num": 50}, "IsNeedPay": false, "GiftBagId": 1},
   {"ItemList": [{"Id": 1002, "Num": 65}, {"Id": 2006, "Num": 2}], "IsNeedPay": true, "PackageId": 1009, "OldPay": 30, "GiftBagId": 2}]},
 {"Id": 2, "Des": "第2天", "CelebrationGiftBag": [
   {"ItemList": [{"Id": 1002, "Num": 10}], "IsNeedPay": true, "PackageId": 1010, "GiftBagId": 12}]}
])";

// Links a bag's numeric PackageId to the mall's text id. Bag 2 names 1009, this card turns it into
// package "1009", the mall row gives that package 300 VIP experience and product p.1009, and
// kProducts prices it at 3000 cents.
inline constexpr const char* kCards =
    R"([{"Id": 1009, "PackageId": "1009"}, {"Id": 1010, "PackageId": "1010"}])";

// Child 1 has a silver entry scaled by idle income and a Common one; child 2 one plain entry.
inline constexpr const char* kEveryday = R"([{"Id": 1, "PackageId": "4001", "ProductId": "p.4001",
 "ChildGiftContent": [
  {"ChildId": 1, "PackageId": "4002", "ProductId": "p.4002", "Name": "银两特惠", "ChildGift": [
    {"GiftContent": {"Id": 1001, "Num": 1}, "SellType": "NeedChangeReward", "Time": 60},
    {"GiftContent": {"Id": 2001, "Num": 7}, "SellType": "Common", "Time": 0}]},
  {"ChildId": 2, "PackageId": "4003", "ProductId": "p.4003", "Name": "强化特惠", "ChildGift": [
    {"GiftContent": {"Id": 1002, "Num": 30}, "SellType": "NoDouAndNotChangeRe", "Time": 0}]}],
 "PackageContent": [{"GiftContent": {"Id": 1002, "Num": 90}, "SellType": "NoDouAndNotChangeRe", "Time": 0}]}])";

// Only child 1's package has a row, so child 2 stands for the case without any VIP experience.
inline constexpr const char* kEverydayRewards =
    R"([{"PackageId": "4002", "GiftContent": [], "VipExp": {"Id": 1006, "Num": 60}}])";

// GiftContent is empty for the offers' own packages, as their contents stand in the feature tables
// above. Package 9001 belongs to none of the offers and is there to show that they leave foreign
// purchases alone.
inline constexpr const char* kMallItems = R"([
 {"PackageId": "1009", "GiftContent": [], "VipExp": {"Id": 1006, "Num": 300}, "ProductId": "p.1009"},
 {"PackageId": "1010", "GiftContent": [], "VipExp": {"Id": 1006, "Num": 100}, "ProductId": "p.1010"},
 {"PackageId": "4001", "GiftContent": [], "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p.4001"},
 {"PackageId": "4002", "GiftContent": [], "VipExp": {"Id": 1006, "Num": 60}, "ProductId": "p.4002"},
 {"PackageId": "4003", "GiftContent": [], "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p.4003"},
 {"PackageId": "9001", "GiftContent": [{"Id": 1002, "Num": 5}], "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p.9001"}
])";

// Prices are in cents. Child 2's 1299 appears on its card as 12, since the cents are dropped, and
// the all-in-one's 1800 appears as 18.
inline constexpr const char* kProducts = R"([{"ID": "p.1009", "Cents": 3000}, {"ID": "p.1010", "Cents": 600},
 {"ID": "p.4001", "Cents": 1800}, {"ID": "p.4002", "Cents": 600}, {"ID": "p.4003", "Cents": 1299},
 {"ID": "p.9001", "Cents": 100}])";

// Braces mark where a value goes in: BuyBtnDes2 with 18 becomes ￥18.
inline constexpr const char* kTexts = R"json({"Minute": "分", "Hour": "时", "Day": "天",
 "ActivityRemainTime": "剩余", "GetDesc": "领取", "HasGetDesc": "已领取", "HasBuyDesc": "已购买",
 "DayDes": "第{}天", "CommonToastDes1": "{}不足", "BuyBtnDes2": "￥{}", "LoginTitle": "七日登录",
 "SevenLoginDes": "连续登录", "SevenLoginDes2": "今日已领取", "EveryDayTitle": "每日礼包",
 "CelTaskDes": "庆典任务", "CelGiftDes": "庆典礼包", "CelDay1": "第一天", "CelDay2": "第二天",
 "CelDay3": "第三天", "CelDay4": "第四天", "CelDay5": "第五天", "CelDay6": "第六天", "CelDay7": "第七天"})json";

// 2026-12-28 10:00 in UTC+8, a Monday.
inline constexpr double kMonday10 = 1798423200;

// Part of the state lives in static helpers such as CommonServices, ItemHelper and ConfigManager,
// which outlive a case. Whatever Build or SetUp puts there has to be taken back in TearDown.
class HomeOffersFixture : public TestSupport::UITest, public TestSupport::ViewInspect {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::RegisterAudio();
        Engine::RegisterAnim();
        RegisterCommon();
        // Keeps the zone that was in force so that TearDown can put it back. A POSIX offset is
        // what must be added to local time to get UTC, so CST-8 means UTC+8.
        zone_ = Lumo::Utils::TimeZone::SetLocal(std::make_shared<Lumo::Utils::PosixTimeZone>("CST-8"));
        // These are sources only; the pack is loaded by the first Build. A case may therefore
        // replace a table after SetUp, as long as it does so before building.
        pack.sources["items_item"] = kItems;
        pack.sources["artifacts_artifact"] = kArtifacts;
        pack.sources["sevenlogins_sevenlogin"] = kSevenLogin;
        pack.sources["celebrationtask"] = kTasks;
        pack.sources["celebrationgift"] = kGiftBags;
        pack.sources["tasknodereward"] = kNodes;
        pack.sources["shop_card"] = kCards;
        pack.sources["everydaygift"] = kEveryday;
        pack.sources["everydaygiftreward"] = kEverydayRewards;
        pack.sources["mall_mallitem"] = kMallItems;
        pack.sources["mall_product"] = kProducts;
        pack.sources["codei18n"] = kTexts;
        using Lumo::Game::Storage::RegisterStorageModel;
        // The record types are made known before the archive starts, so that it can load and save
        // them.
        RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
        RegisterHomeOffers();
        archive_ = std::make_unique<TestSupport::ArchiveOnDisk>("offers");
        // Set before the archive starts, so that a record made during the start takes the driven
        // time and not the machine's.
        SetNow(kMonday10);
        TestSupport::ArchiveOnDisk::Start();
        StaticHelper::IsCanPay = true;
    }
    void TearDown() override {
        // Views close first, while the architecture they may still call exists; the frames after
        // it let the closing finish.
        if (auto* ui = Manager()) ui->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        // The handlers are registered with the architecture, so they are released before it is
        // destroyed.
        for (auto& r : registrations)
            r->Unregister();
        registrations.clear();
        architecture.reset();
        // Build gave ItemHelper a bare pointer to the item model, which the architecture owns a
        // share of. It must be let go before anything asks for an item again.
        ItemHelper::Shutdown();
        // Drops the pointer to the destroyed architecture and the popup hook, which captures this
        // fixture.
        CommonServices::Reset();
        StaticHelper::Reset();
        HomeNeighbours::Reset();
        ConfigManager::Reset();
        archive_.reset();
        Lumo::Utils::TimeZone::SetLocal(zone_);
        UITest::TearDown();
    }

    // Can be called more than once in a case: whatever an earlier call left is released first, and
    // the event counters start again at zero.
    void Build() {
        // Loads only when no tables are present. Changing pack.sources while tables are loaded
        // therefore has no effect.
        if (!ConfigManager::Tables()) pack.Load();
        for (auto& r : registrations)
            r->Unregister();
        registrations.clear();
        architecture.reset();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        // Set before the models and systems are registered, so that code running while they start
        // finds this architecture and not the one just destroyed.
        CommonServices::Architecture() = architecture.get();
        // Stands in for the reward popup and adds one list per call. Build does not clear shown,
        // so its size runs on through a Restart, unlike the counters.
        CommonServices::ShowRewardItems() = [this](const std::vector<ItemExtend>& r) { shown.push_back(r); };
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        ItemHelper::Init(items.get());
        architecture->RegisterModel(std::make_shared<RandomModel>());
        // All models go in before the first system, so a system can find the data it works on as
        // soon as it starts.
        SevenLoginModelEntry().registerFn(*architecture);
        SevenDayCelebrationModelEntry().registerFn(*architecture);
        EverydayGiftModelEntry().registerFn(*architecture);
        architecture->RegisterSystem(std::make_shared<RandomSystem>());
        SevenLoginSystemEntry().registerFn(*architecture);
        SevenDayCelebrationSystemEntry().registerFn(*architecture);
        EverydayGiftSystemEntry().registerFn(*architecture);
        // The counters are attached after the systems, so events sent while those start are not
        // counted.
        Count<SevenLogin::OpenRewardItemViewEvent>(loginRewards);
        Count<RefreshSevenLogin>(loginRefreshes);
        Count<SevenDayCelebration::RefreshUIEvent>(celRefreshes);
        Count<EverydayGiftRefreshEvent>(giftResets);
        Count<SuccessBuyEverydayGiftEvent>(giftBuys);
    }
    // Sets the counter to zero and then adds one for each event of type E. The handler keeps a
    // reference, so the counter must live as long as the registration; pass a member of the
    // fixture, not a local.
    template <class E> void Count(int& into) {
        into = 0;
        registrations.push_back(
            architecture->RegisterEvent<E>(Lumo::Action<const E&>([&into](const E&) { ++into; })));
    }
    // The archive written, the process gone, a new one started on the same disk; the clock kept.
    void Restart() {
        // Everything pending is written before the objects go, as the new start knows only what is
        // on disk.
        TestSupport::ArchiveOnDisk::Settle();
        for (auto& r : registrations)
            r->Unregister();
        registrations.clear();
        architecture.reset();
        ItemHelper::Shutdown();
        // Gives the reopened archive the time of the last SetNow. Time that the case has run since
        // that call is not part of clock and is not carried over.
        archive_->Reopen([this] { TimeUtil::SetServerTime(clock); });
        Build();
    }

    // These accessors look the object up in the current architecture. A reference taken before
    // Build or Restart is dead afterwards, so fetch it again.
    SevenLoginModel& Login() { return *architecture->GetModel<SevenLoginModel>(); }
    SevenLoginSystem& LoginSystem() { return *architecture->GetSystem<SevenLoginSystem>(); }
    SevenDayCelebrationModel& Cel() { return *architecture->GetModel<SevenDayCelebrationModel>(); }
    SevenDayCelebrationSystem& CelSystem() { return *architecture->GetSystem<SevenDayCelebrationSystem>(); }
    EverydayGiftModel& Gift() { return *architecture->GetModel<EverydayGiftModel>(); }
    EverydayGiftSystem& GiftSystem() { return *architecture->GetSystem<EverydayGiftSystem>(); }
    // The keys of a record as the archive writes it.
    template <class T> static std::vector<std::string> Keys(const T& record) {
        // The keys keep the order in which they were saved and are not sorted: LastLoginTime comes
        // before AlreadyBuyChildGift.
        std::vector<std::string> keys;
        const auto saved = TestSupport::ArchiveOnDisk::Saved(record);
        for (auto it = saved.begin(); it != saved.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }
    template <class C> void Send(C cmd) { architecture->SendCommand(std::move(cmd)); }
    // Reads the archive's record, not the feature's model, so a case can check that a change has
    // reached the data to be saved.
    template <class T> static T& Record() { return *StorageManager::GetStorageModel<T>(); }

    // Moves the clock and nothing else. A feature that looks for a new day on a timer notices it
    // only after the loop has run long enough, so follow this with Frames or Seconds.
    void SetNow(double unix) {
        clock = unix;
        TimeUtil::SetServerTime(clock);
    }
    // Unix seconds of a local (UTC+8) time.
    static double Local(int year, int month, int day, int hour, int minute = 0, int second = 0) {
        // Local refers to the zone set in SetUp: Local(2026, 12, 28, 10) gives kMonday10.
        return TimeUtil::DateTimeToUnixTime(
            DateTime(year, month, day, hour, minute, second, 0, Lumo::Utils::DateTimeKind::Local));
    }
    static DateTime LocalAt(int year, int month, int day, int hour, int minute = 0) {
        return DateTime(year, month, day, hour, minute, 0, 0, Lumo::Utils::DateTimeKind::Local);
    }
    // An id without an item reads as 0, the same as an item with none left.
    static int64_t CountOf(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    // Reaches the count by the difference: from 5 to 2 the delta is -3, so 3 are used up; from 2
    // to 5, 3 are added. An equal count touches nothing.
    static void SetCount(int32_t id, int64_t n) {
        const int64_t delta = n - CountOf(id);
        if (delta > 0) ItemHelper::AddItem(id, delta, nullptr, false);
        if (delta < 0) ItemHelper::UseItem(id, -delta);
    }
    // Sums all entries of the id, as one grant may list the same item more than once.
    static int64_t Granted(const std::vector<ItemExtend>& list, int32_t id) {
        int64_t n = 0;
        for (const ItemExtend& e : list)
            if (e.ID == id) n += e.Num;
        return n;
    }
    // Both arguments are positions counted from zero, not ids: Bag(1, 0) is day 2's bag with
    // GiftBagId 12. Nothing checks the range, and the tables must have been loaded by Build.
    static const cfg::CelebrationGiftBag& Bag(size_t row, size_t index) {
        return ConfigManager::Tables()->CelebrationGift->DataList()[row]->CelebrationGiftBag[index];
    }

    ConfigTest::PackFixture pack;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::vector<Lumo::Event::UnregisterPtr> registrations;
    // One inner list for each call of the popup hook, so the size counts popups and the entries
    // tell what each one showed.
    std::vector<std::vector<ItemExtend>> shown;
    int loginRewards = 0, loginRefreshes = 0, celRefreshes = 0, giftResets = 0, giftBuys = 0;
    // The last value given to SetNow, kept for Restart; it does not move while the loop runs.
    double clock = 0;

private:
    std::unique_ptr<TestSupport::ArchiveOnDisk> archive_;
    std::shared_ptr<const Lumo::Utils::TimeZone> zone_;
};

} // namespace HomeOffersTest
