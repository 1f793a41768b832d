/*
 * Gives the activity tests a complete small game whose tables, time and random seed are fixed, so
 * that results can be stated as exact numbers. SetUp registers the types and fills the table
 * sources, a test may then change a source or the clock, and Build loads the tables and creates
 * the models and systems. From then on a test acts through the accessors, commands and the clock,
 * and reads back model data, item counts, recorded events or toasts. The accessors need Build to
 * have run. TearDown takes the same world apart while the objects that others point to still
 * exist.
 */
#pragma once
// The activity hall's world: a small item table (currencies, wishing tokens, the two exchange
// coins, heroes and manuals of three qualities), the hero and manual boxes' card pools at privilege
// level 0, both stages of the three staged activities (7 days each), the noon and night windows, a
// driven clock in a fixed zone (UTC+8) and a fixed seed; the mall's model, the shop's model, the
// rolls, the heroes and manuals and the hall in an architecture of their own, with the view
// framework on the game's content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/constants/Vertical.h"
#include "config/tables/events/EventTables.h"
#include "config/tables/tasks/TaskTables.h"
#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/utils/PosixTimeZone.h"
#include "framework/utils/TimeUtil.h"
#include "framework/utils/TimeZone.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/RandomSystem.h"
#include "game/common/Register.h"
#include "game/common/StaticHelper.h"
#include "game/features/activities/ActivityModel.h"
#include "game/features/activities/ActivitySystem.h"
#include "game/features/activities/Register.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/payment/MallModel.h"
#include "game/features/shop/Register.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopServices.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/ads/FakeAd.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/fixtures/ui/ViewInspect.h"
#include "tests/support/LogCapture.h"

namespace ActivityTest {

using namespace Game::Runtime;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

// These ids repeat the ones written inside the JSON texts below; the compiler cannot link the two,
// so a changed id has to be changed in both places.
inline constexpr int32_t kYuanBao = 1002, kTiLi = 1003, kHeroToken = 2009, kCheatsToken = 2010;
inline constexpr int32_t kCoin1 = 2012, kCoin2 = 2013, kGoods = 2006;
// Two SSR heroes exist so that a test can tell the default target, the first in table order, from
// one that was chosen.
inline constexpr int32_t kHeroR = 30001, kHeroSR = 30002, kHeroSSR = 30003, kHeroSSR2 = 30004;
inline constexpr int32_t kBookR = 50001, kBookSSR = 50003, kBookSSR2 = 50004;

inline constexpr const char* kItems = R"([
 {"ID": 1002, "Name": "元宝", "Flag": "YuanBao", "Type": 98, "Quality": "UR"},
 {"ID": 1003, "Name": "体力", "Flag": "TiLi", "Type": 99, "Quality": "R"},
 {"ID": 2006, "Name": "宝箱", "Type": 99, "BagType": 2, "Quality": "SR"},
 {"ID": 2009, "Name": "许愿令", "Flag": "WishingHeroToken", "Type": 99, "Quality": "SR"},
 {"ID": 2010, "Name": "秘籍令", "Flag": "WishingCheatsToken", "Type": 99, "Quality": "SR"},
 {"ID": 2012, "Name": "珍宝币", "Type": 99, "Quality": "R"},
 {"ID": 2013, "Name": "奇珍币", "Type": 99, "Quality": "R"},
 {"ID": 30001, "Name": "小侠", "Type": 50, "Quality": "R"},
 {"ID": 30002, "Name": "游侠", "Type": 50, "Quality": "SR"},
 {"ID": 30003, "Name": "剑圣", "Type": 50, "Quality": "SSR"},
 {"ID": 30004, "Name": "刀皇", "Type": 50, "Quality": "SSR"},
 {"ID": 50001, "Name": "拳谱", "Type": 51, "Quality": "R"},
 {"ID": 50003, "Name": "剑谱", "Type": 51, "Quality": "SSR"},
 {"ID": 50004, "Name": "刀谱", "Type": 51, "Quality": "SSR"}
])";

// Hero 30002 has an item row and a place in pool 7102 but no row here, so a test that needs a hero
// record should use one of the other three.
inline constexpr const char* kHeros = R"([
 {"ID": 30001, "ItemID": 30001, "HeroRank": "R", "ResName": "Hero_30001"},
 {"ID": 30003, "ItemID": 30003, "HeroRank": "SSR", "ResName": "Hero_30003"},
 {"ID": 30004, "ItemID": 30004, "HeroRank": "SSR", "ResName": "Hero_30004"}
])";

inline constexpr const char* kCheats = R"([
 {"Id": 50001, "Name": "拳谱", "ItemID": 50001},
 {"Id": 50003, "Name": "剑谱", "ItemID": 50003},
 {"Id": 50004, "Name": "刀谱", "ItemID": 50004}
])";

// Last step of a chain: a kTeQuanLevels row names card pool 21 or 32, the card pool weighs the
// pool ids listed here, and the pool picked weighs its items. By weight alone an SSR hero comes
// from 0.02 for pool 7103 times 0.5 within it, so 0.01 for each of the two.
inline constexpr const char* kRandomPools = R"([
 {"ID": 7101, "ItemPools": [{"ID": 30001, "Weight": 1.0}]},
 {"ID": 7102, "ItemPools": [{"ID": 30002, "Weight": 1.0}]},
 {"ID": 7103, "ItemPools": [{"ID": 30003, "Weight": 0.5}, {"ID": 30004, "Weight": 0.5}]},
 {"ID": 7201, "ItemPools": [{"ID": 50001, "Weight": 1.0}]},
 {"ID": 7203, "ItemPools": [{"ID": 50003, "Weight": 0.5}, {"ID": 50004, "Weight": 0.5}]}
])";

// Mostly R: the guarantees decide what a multi draw must hold.
inline constexpr const char* kCardPools = R"([
 {"ID": 21, "Type": "HeroPool", "ItemPools": [{"Pools": {"ID": 7101, "Num": 1, "Weight": 0.9}},
   {"Pools": {"ID": 7102, "Num": 1, "Weight": 0.08}}, {"Pools": {"ID": 7103, "Num": 1, "Weight": 0.02}}]},
 {"ID": 32, "Type": "CheatsPool", "ItemPools": [{"Pools": {"ID": 7201, "Num": 1, "Weight": 0.98}},
   {"Pools": {"ID": 7203, "Num": 1, "Weight": 0.02}}]}
])";

// HeroBoxPool and CheatBoxPool must name ids present in kCardPools. This is the one level in the
// table, so the player has to stay at level 0.
inline constexpr const char* kTeQuanLevels = R"([
 {"Level": 0, "Exp": 0, "TiLiBuyCount": 2, "JHL": 5, "TL": 120, "HeroBoxPool": 21, "EquipBoxPool": 0, "CheatBoxPool": 32}
])";

// The first ten draw is priced at 8 tokens against 10 for later ones, so a test can tell from the
// tokens spent which price was applied. Box 1 is paid with hero tokens and box 2 with manual
// tokens.
inline constexpr const char* kBoxes = R"([
 {"Id": 1, "Name": "侠客许愿", "Type": "HeroPool", "SingleLotteryCost": {"Id": 2009, "Num": 1},
  "TenLotteryCost": {"Id": 2009, "Num": 10}, "HandredLotteryCost": {"Id": 2009, "Num": 100},
  "FirstTenLotteryCost": {"Id": 2009, "Num": 8}, "Time": 7, "BoxSkeletonAssetName": "WishBox_Hero", "BoxAniName": "idle"},
 {"Id": 2, "Name": "秘籍许愿", "Type": "CheatsPool", "SingleLotteryCost": {"Id": 2010, "Num": 1},
  "TenLotteryCost": {"Id": 2010, "Num": 10}, "HandredLotteryCost": {"Id": 2010, "Num": 100},
  "FirstTenLotteryCost": {"Id": 2010, "Num": 8}, "Time": 7, "BoxSkeletonAssetName": "WishBox_Cheats", "BoxAniName": "idle"}
])";

// The stages pay different coins, 2012 and 2013, which shows which stage is running. Stage 1 lists
// four daily rewards of rising size, so the amount received tells which day's entry was paid; both
// lists are shorter than the 7 days.
inline constexpr const char* kExchanges = R"([
 {"Id": 1, "DailyRewards": [{"Id": 2012, "Num": 10}, {"Id": 2012, "Num": 20}, {"Id": 2012, "Num": 30},
   {"Id": 2012, "Num": 40}], "Time": 7, "Stage": "Stage1", "ExchangeTreasureCost": 2012},
 {"Id": 2, "DailyRewards": [{"Id": 2013, "Num": 10}], "Time": 7, "Stage": "Stage2", "ExchangeTreasureCost": 2013}
])";

// Ids run on across the stages, so a row is found by id without naming its stage. Row 1 costs 50
// coins and can be taken twice, so 100 coins use it up.
inline constexpr const char* kExchangeItems = R"([
 {"Id": 1, "ExchangeCost": {"Id": 2012, "Num": 50}, "ExchangeItem": {"Id": 2006, "Num": 5}, "ExchangeNum": 2, "Stage": "Stage1"},
 {"Id": 2, "ExchangeCost": {"Id": 2012, "Num": 20}, "ExchangeItem": {"Id": 1002, "Num": 50}, "ExchangeNum": 10, "Stage": "Stage1"},
 {"Id": 3, "ExchangeCost": {"Id": 2013, "Num": 50}, "ExchangeItem": {"Id": 2006, "Num": 5}, "ExchangeNum": 3, "Stage": "Stage2"}
])";

inline constexpr const char* kAccumulative = R"([
 {"Id": 1, "Stage": "Stage1", "Time": 7}, {"Id": 2, "Stage": "Stage2", "Time": 7}
])";

// Row 1 differs by a single unit between the stages, 60 against 61, so reading the wrong stage's
// list shows in the count. Row 2 has an empty list for stage 2 and covers the case of no reward.
inline constexpr const char* kAccumulativeRewards = R"([
 {"Id": 1, "Amount": 600, "StageRewards1": [{"Id": 1002, "Num": 60}], "StageRewards2": [{"Id": 1002, "Num": 61}]},
 {"Id": 2, "Amount": 650, "StageRewards1": [{"Id": 2006, "Num": 5}], "StageRewards2": []}
])";

inline constexpr const char* kSustain = R"([
 {"Id": 1, "Day": 1, "Rewards": [{"Id": 1002, "Num": 50}]},
 {"Id": 2, "Day": 2, "Rewards": [{"Id": 2006, "Num": 5}]}
])";

// The night window opens at five past the hour, so a comparison by hour alone would give a wrong
// answer at 18:04. Inside the raw string the \n stays as two characters, and the JSON parser turns
// it into a line break.
inline constexpr const char* kVertical = R"({
 "NoonFreeEnergyTime": {"BeginTime": {"Hour": 12, "Minute": 0}, "EndTime": {"Hour": 14, "Minute": 0}},
 "NightFreeEneergyTime": {"BeginTime": {"Hour": 18, "Minute": 5}, "EndTime": {"Hour": 20, "Minute": 0}},
 "NoonFreeEnergyNum": {"Id": 1003, "Num": 50}, "NightFreeEneergyNum": {"Id": 1003, "Num": 60},
 "WishingBoxRule": "一\n二"})";

inline constexpr const char* kTexts = R"json({"Minute": "分", "Hour": "时", "Day": "天",
 "ActivityVDes2": "侠客许愿", "ActivityVDes3": "秘籍许愿", "ActivityVDes9": "已过时", "ActivityVDes16": "领取时间",
 "ActivityVDes17": "选择侠客", "ActivityVDes18": "选择秘籍", "ActivityVDes19": "累计充值{}元", "ActivityVDes20": "连续充值{}天",
 "ActivityVDes21": "珍宝兑换", "ActivityVDes22": "许愿剩余", "ActivityRemainTime": "剩余",
 "ChouKaCDes1": "十连", "ChouKaCDes2": "百连", "ChouKaCDes5": "许愿{0}次必得{1}个",
 "GetDesc": "领取", "HasGetDesc": "已领取", "DayDes": "第{}天", "CommonToastDes1": "{}不足",
 "ActivityToastDes1": "无法许愿", "ExchangeItemToastDes1": "已兑完", "ExchangeItemToastDes2": "无法兑换",
 "PurchaseLimitation": "限购", "SellOut": "售罄", "TipDesc": "提示", "SureDesc": "确定",
 "NetworkExceptionDesc": "网络异常"})json";

inline constexpr const char* kRankToRes = R"([
 {"Rank": "R", "RankKey": "rank_R", "RankBgKey": "bg_R", "CubeBgKye": "cube_R", "HeroBuKey": "bu_R"},
 {"Rank": "SR", "RankKey": "rank_SR", "RankBgKey": "bg_SR", "CubeBgKye": "cube_SR", "HeroBuKey": "bu_SR"},
 {"Rank": "SSR", "RankKey": "rank_SSR", "RankBgKey": "bg_SSR", "CubeBgKye": "cube_SSR", "HeroBuKey": "bu_SSR"}
])";

// 2026-12-28 10:00 in UTC+8, a Monday.
inline constexpr double kMonday10 = 1798423200;

// Base for the activity tests. Derived fixtures that override SetUp or TearDown must call these
// versions too, since the time zone and the services are shared by the whole process.
class ActivityFixture : public TestSupport::UITest, public TestSupport::ViewInspect {
protected:
    // Prepares sources without loading them: the tables are read in Build, so a test can still
    // replace a text in pack.sources before calling it.
    void SetUp() override {
        UITest::SetUp();
        Engine::RegisterAudio();
        Engine::RegisterAnim();
        RegisterCommon();
        RegisterActivities();
        // POSIX zone strings count westward, so "CST-8" means eight hours ahead of UTC. The zone
        // handed back is kept for TearDown to restore.
        zone_ = Lumo::Utils::TimeZone::SetLocal(std::make_shared<Lumo::Utils::PosixTimeZone>("CST-8"));
        pack.sources["items_item"] = kItems;
        pack.sources["heros_hero"] = kHeros;
        pack.sources["cheats_cheatsattr"] = kCheats;
        pack.sources["items_randomitempool"] = kRandomPools;
        pack.sources["shop_cardpool"] = kCardPools;
        pack.sources["shop_tequanlevel"] = kTeQuanLevels;
        pack.sources["activity_wishingtreasurebox"] = kBoxes;
        pack.sources["activity_treasureexchange"] = kExchanges;
        pack.sources["activity_treasureexchangeitem"] = kExchangeItems;
        pack.sources["activity_accumulativerecharge"] = kAccumulative;
        pack.sources["activity_accumulativerechargerewards"] = kAccumulativeRewards;
        pack.sources["activity_sustainrecharge"] = kSustain;
        pack.sources["vertical"] = kVertical;
        pack.sources["codei18n"] = kTexts;
        pack.sources["ranktores"] = kRankToRes;
        // Draws depend on this seed and on how many random numbers were taken before them, so an
        // additional draw early in a test can change the later results.
        Engine::Random::InitState(20261228);
        SetNow(kMonday10);
        ad = std::make_shared<TestSupport::FakeAd>();
    }
    // Order matters: views close first, while the models they may read still exist, then the
    // listeners go, then the architecture, and the shared services and tables last.
    void TearDown() override {
        if (auto* ui = Manager()) ui->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        // The task listener sits in the global event system, which outlives this fixture, and its
        // callback holds this; left registered, it would write into a destroyed object during a
        // later test.
        for (auto& r : registrations)
            r->Unregister();
        registrations.clear();
        // The service holds a plain pointer to the architecture, so it is cleared before the owner
        // is reset.
        CommonServices::Architecture() = nullptr;
        architecture.reset();
        ItemHelper::Shutdown();
        CommonServices::Reset();
        ShopServices::Reset();
        StaticHelper::Reset();
        ConfigManager::Reset();
        Lumo::Utils::TimeZone::SetLocal(zone_);
        UITest::TearDown();
    }

    // The hall's world in the game's order (the bag first).
    void Build() {
        // Tables already loaded are kept, so a test can call Build again after dropping the
        // architecture; a source changed between the two calls has no effect.
        if (!ConfigManager::Tables()) pack.Load();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        CommonServices::Architecture() = architecture.get();
        CommonServices::SetAd(ad);
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        // Must precede the models below, which may ask ItemHelper for items as they are
        // registered. It gets a plain pointer and no ownership.
        ItemHelper::Init(items.get());
        architecture->RegisterModel(std::make_shared<MallModel>());
        ShopModelEntry().registerFn(*architecture);
        architecture->RegisterModel(std::make_shared<CheatsModel>());
        architecture->RegisterModel(std::make_shared<RandomModel>());
        architecture->RegisterModel(std::make_shared<HeroModel>());
        ActivityModelEntry().registerFn(*architecture);
        architecture->RegisterSystem(std::make_shared<RandomSystem>());
        ActivitySystemEntry().registerFn(*architecture);
        // Listeners are attached after the models and systems are registered, so an event sent
        // during registration is not in the vectors.
        Listen<WishingLotteryBoxEvent>(draws);
        Listen<FaildWishingLotteryEvent>(failures);
        Listen<ReplaceSSRItemEvent>(targets);
        Listen<SuccessReceiveItemEvent>(stamina);
        Listen<TreasureExchangeEvent>(exchanges);
        Listen<ReceiveTreasureExchangeLoginRewardsEvent>(logins);
        // Task progress travels over the global event system rather than the architecture's own,
        // which is why it does not go through Listen.
        registrations.push_back(Lumo::Event::TypeEventSystem::Global().Register<RecordTaskProgressEvent>(
            Lumo::Action<const RecordTaskProgressEvent&>(
                [this](const RecordTaskProgressEvent& e) { tasks.push_back(e); })));
    }
    // Appends a copy of each event E to the given vector. The vector is captured by reference, so
    // it has to outlive the registration; the members below do, as TearDown unregisters first.
    // Nothing here empties them, so after a second Build the earlier events are still in front.
    template <class E> void Listen(std::vector<E>& into) {
        registrations.push_back(architecture->RegisterEvent<E>(
            Lumo::Action<const E&>([&into](const E& e) { into.push_back(e); })));
    }

    // The accessors look the object up on each call, so they stay right after a rebuild, whereas a
    // reference kept from before it does not.
    ActivityModel& Model() { return *architecture->GetModel<ActivityModel>(); }
    ActivitySystem& System() { return *architecture->GetSystem<ActivitySystem>(); }
    MallModel& Mall() { return *architecture->GetModel<MallModel>(); }
    template <class C> void Send(C cmd = {}) { architecture->SendCommand(std::move(cmd)); }

    // Keeps the value as well as setting it, so that Advance can add to it and a restarted world
    // can be given the same moment. The model notices a new time on its next poll, not here.
    void SetNow(double unix) {
        clock = unix;
        TimeUtil::SetServerTime(clock);
    }
    void Advance(double seconds) { SetNow(clock + seconds); }
    // Runs the frames of more than one poll (5 s of engine time).
    static void Poll() { Engine::TestLoop::Seconds(5.5); }
    // An item that ItemHelper does not return counts as 0, so a test need not tell "never owned"
    // from "used up".
    static int64_t Count(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    // Reaches the target by adding or using the difference, so the change takes the ordinary item
    // path: from 30, a target of 50 adds 20 and a target of 10 uses 20. An equal count does
    // nothing.
    static void SetCount(int32_t id, int64_t n) {
        const int64_t delta = n - Count(id);
        if (delta > 0) ItemHelper::AddItem(id, delta, nullptr, false);
        if (delta < 0) ItemHelper::UseItem(id, -delta);
    }
    // Unix seconds of a local (UTC+8) time.
    static double Local(int year, int month, int day, int hour, int minute = 0, int second = 0) {
        return TimeUtil::DateTimeToUnixTime(
            DateTime(year, month, day, hour, minute, second, 0, Lumo::Utils::DateTimeKind::Local));
    }

    // ---- what a player sees
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        // A missing toast layer means that no toast was shown, so the result is empty and not an
        // error.
        Engine::Transform* root = Manager()->SafeAreaRT->Find("UIToast");
        if (!root) return out;
        // Takes one text per toast, in child order, and passes over children without a text.
        for (int i = 0; i < root->ChildCount(); ++i)
            if (auto* t = root->GetChild(i)->GetSceneObject()->GetComponentInChildren<Engine::Text>())
                out.push_back(t->GetText());
        return out;
    }
    // Compares the whole text, so placeholders must already be filled in by the caller.
    bool Toasted(const std::string& text) {
        for (const std::string& t : Toasts())
            if (t == text) return true;
        return false;
    }

    // Holds the table texts by source name until Build loads them.
    ConfigTest::PackFixture pack;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    // Shared with CommonServices, so a test keeps its handle on the ad and a rebuilt world
    // receives the same one.
    std::shared_ptr<TestSupport::FakeAd> ad;
    // Everything registered here is unregistered in TearDown; a test that adds its own listener
    // should push it here as well.
    std::vector<Lumo::Event::UnregisterPtr> registrations;
    std::vector<WishingLotteryBoxEvent> draws;
    std::vector<FaildWishingLotteryEvent> failures;
    std::vector<ReplaceSSRItemEvent> targets;
    std::vector<SuccessReceiveItemEvent> stamina;
    std::vector<TreasureExchangeEvent> exchanges;
    std::vector<ReceiveTreasureExchangeLoginRewardsEvent> logins;
    std::vector<RecordTaskProgressEvent> tasks;
    double clock = 0;

private:
    // The zone that was active before SetUp.
    std::shared_ptr<const Lumo::Utils::TimeZone> zone_;
};

} // namespace ActivityTest
