/*
 * Turns a home world into one where gift offers can be triggered, bought and timed out. SetUp puts
 * the gift, product and package tables into the config pack, and BuildGifts then builds the world
 * and starts the gift model and system on it, so a case that changes a table must do so in
 * between. Triggers go in as events through Report; results are read from the model's expiry map
 * with OnOffer or from the screens with Popups. Offers run on the pinned clock, which SetClock and
 * Later move. The gift rows and StartTime stand outside the class, so tests without a home screen
 * can use them too.
 */
#pragma once
// The gift packs on the home world: the stages, the idle income (100 silver a minute), the tasks
// and the home screen, with one gift row of each trigger kind, their mall packages, the gift model
// and system, a mall that records purchases, and a clock the case sets.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/tables/gifts/GiftTables.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommerceStandIns.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/home/guide/GuideNeighbours.h"
#include "game/features/payment/GiftTriggerEvents.h"
#include "game/features/payment/GiftTriggerModel.h"
#include "game/features/payment/GiftTriggerSystem.h"
#include "game/features/payment/views/GiftPackViews.h"
#include "game/features/payment/views/PayViews.h"
#include "tests/fixtures/payment/RecordingMall.h"
#include "tests/game/features/home/views/HomeViewsFixture.h"

namespace GiftTest {

using namespace Game::Runtime;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

// Two chapter-1 gifts (the first on offer for an hour, twice at most), a silver gift with a
// bonus of 3 idle minutes, three equipment gifts (3, 5 and 9 stars), a boss-dungeon gift, an
// elite gift, the three new-user gifts and the privilege level's daily gift.
inline constexpr const char* kGifts = R"([
 {"Id": 11, "Title": "通关第{}章礼包", "GiftTouchCondition": {"$type": "Gift.ChapterCondition", "PassFixChapter": 1},
  "Silver": 0, "TouchNum": 2, "ContinuTime": 3600, "DiscountRate": 300, "IsShow": true, "PackageId": "g11",
  "Desc": "限购{}次", "TypeGift": "OnlyGift", "BgIcon": "GiftBg_1"},
 {"Id": 12, "Title": "第{}章再临", "GiftTouchCondition": {"$type": "Gift.ChapterCondition", "PassFixChapter": 1},
  "Silver": 0, "TouchNum": 1, "ContinuTime": 1800, "DiscountRate": 500, "IsShow": true, "PackageId": "g12",
  "Desc": "限购{}次", "TypeGift": "OnlyGift", "BgIcon": "GiftBg_1"},
 {"Id": 21, "Title": "银两告急", "GiftTouchCondition": {"$type": "Gift.SilverNotEnoughCondition"},
  "Silver": 3, "TouchNum": 1, "ContinuTime": 600, "DiscountRate": 200, "IsShow": true, "PackageId": "g21",
  "Desc": "限购{}次", "TypeGift": "OnlyGift", "BgIcon": "GiftBg_2"},
 {"Id": 31, "Title": "装备{}星", "GiftTouchCondition": {"$type": "Gift.EquipRedUpStart", "StartNum": 3},
  "Silver": 0, "TouchNum": 1, "ContinuTime": 600, "DiscountRate": 100, "IsShow": false, "PackageId": "g31",
  "Desc": "", "TypeGift": "OnlyGift", "BgIcon": ""},
 {"Id": 32, "Title": "装备{}星", "GiftTouchCondition": {"$type": "Gift.EquipRedUpStart", "StartNum": 5},
  "Silver": 0, "TouchNum": 1, "ContinuTime": 600, "DiscountRate": 100, "IsShow": false, "PackageId": "g32",
  "Desc": "", "TypeGift": "OnlyGift", "BgIcon": ""},
 {"Id": 33, "Title": "装备{}星", "GiftTouchCondition": {"$type": "Gift.EquipRedUpStart", "StartNum": 9},
  "Silver": 0, "TouchNum": 1, "ContinuTime": 600, "DiscountRate": 100, "IsShow": false, "PackageId": "g33",
  "Desc": "", "TypeGift": "OnlyGift", "BgIcon": ""},
 {"Id": 41, "Title": "首领", "GiftTouchCondition": {"$type": "Gift.PassBossSpecifiedCustoms", "DungeonId": 1, "PassCustoms": 1},
  "Silver": 0, "TouchNum": 1, "ContinuTime": 600, "DiscountRate": 100, "IsShow": true, "PackageId": "g41",
  "Desc": "", "TypeGift": "OnlyGift", "BgIcon": ""},
 {"Id": 51, "Title": "精英第{}章", "GiftTouchCondition": {"$type": "Gift.EliteChapterCondition", "PassFixEliteChapter": 1},
  "Silver": 0, "TouchNum": 1, "ContinuTime": 600, "DiscountRate": 100, "IsShow": true, "PackageId": "g51",
  "Desc": "", "TypeGift": "OnlyGift", "BgIcon": ""},
 {"Id": 61, "Title": "再接再厉", "GiftTouchCondition": {"$type": "Gift.FirstFailureInBattle"},
  "Silver": 0, "TouchNum": 1, "ContinuTime": 600, "DiscountRate": 100, "IsShow": false, "PackageId": "g61",
  "Desc": "", "TypeGift": "OnlyGift", "BgIcon": ""},
 {"Id": 71, "Title": "绝学", "GiftTouchCondition": {"$type": "Gift.JueXueResConSum", "ResNum": 100},
  "Silver": 0, "TouchNum": 1, "ContinuTime": 600, "DiscountRate": 100, "IsShow": true, "PackageId": "g71",
  "Desc": "", "TypeGift": "OnlyGift", "BgIcon": ""},
 {"Id": 81, "Title": "神器", "GiftTouchCondition": {"$type": "Gift.ArtifactIntensify"},
  "Silver": 0, "TouchNum": 1, "ContinuTime": 600, "DiscountRate": 100, "IsShow": true, "PackageId": "g81",
  "Desc": "", "TypeGift": "OnlyGift", "BgIcon": ""},
 {"Id": 91, "Title": "每日礼包", "GiftTouchCondition": {"$type": "Gift.ChapterCondition", "PassFixChapter": -1},
  "Silver": 0, "TouchNum": 1, "ContinuTime": 600, "DiscountRate": 150, "IsShow": false, "PackageId": "g91",
  "Desc": "", "TypeGift": "DailyGift", "BgIcon": ""}
])";

// Gives two JSON arrays in one string, products then packages, with a line break between them.
// dump() without an indent writes no line break of its own and escapes those inside strings, so
// the first one found is the border.
inline std::string Products() {
    nlohmann::json products = nlohmann::json::array(), packages = nlohmann::json::array();
    // These must match the PackageId values in kGifts; a new gift row needs its id here as well,
    // or it has no package to sell.
    for (const char* id :
         {"g11", "g12", "g21", "g31", "g32", "g33", "g41", "g51", "g61", "g71", "g81", "g91"}) {
        // The "p." prefix keeps product ids apart from package ids: package g11 points to product
        // p.g11 through its ProductId.
        products.push_back({{"ID", std::string("p.") + id},
                            {"Name", id},
                            {"Desc", ""},
                            {"Cents", 650},
                            {"ThirdPartyId", ""}});
        // Every package has the same content, 60 of item 1002 plus 12 of item 1004 as VipExp, so
        // the expected gain does not depend on which gift is bought. json::array makes GiftContent
        // a list even with one entry.
        packages.push_back({{"PackageId", id},
                            {"GiftContent", nlohmann::json::array({{{"Id", 1002}, {"Num", 60}}})},
                            {"VipExp", {{"Id", 1004}, {"Num", 12}}},
                            {"ProductId", std::string("p.") + id},
                            {"Desc", ""}});
    }
    return products.dump() + "\n" + packages.dump();
}

// Merged into the home world's code texts by key. Some texts number their placeholders, {0} and
// {1}, and others use a plain {}; the values have to keep the form they have here.
inline constexpr const char* kGiftTexts =
    R"({"GiftChaoZhi": "超值", "BuyBtnDes2": "￥{}", "HasBuyDesc": "已购买", "GuaJiToastDes1": "挂机奖励已领取",
  "GuajiGainDesc": "特权{0}级：挂机收益上限{1}小时", "FreeAdVDesc1": "累计购买{0}次永久免广告",
  "FreeAdVDesc2": "免广告特权", "FreeAdVDesc3": "￥{0}购买七日免广告", "FreeAdVDesc4": "观看广告直接获得奖励",
  "FreeAdVDesc5": "已永久免广告", "FreeAdVDesc6": "每日{0}次免费领取", "FreeAdVDesc7": "免广告剩余时间：",
  "Day": "天", "Hour": "时", "Minute": "分"})";

// 2026-03-02 10:00 local.
inline double StartTime() {
    // With the Local kind, 10:00 is the local hour, so local midnight lies 14 hours after this
    // moment.
    return TimeUtil::ToUnixTime(DateTime(2026, 3, 2, 10, 0, 0, 0, Lumo::Utils::DateTimeKind::Local));
}

// SetUp prepares the sources and the clock but builds nothing; each case calls BuildGifts itself,
// with the login day it needs.
class GiftWorld : public HomeViews::HomeViewsTest {
protected:
    void SetUp() override {
        // Must come first: the privilege and text tables changed below are the ones it put into
        // the pack.
        HomeViewsTest::SetUp();
        RegisterPaymentViews();
        pack.sources["giftreward"] = kGifts;
        const std::string both = Products();
        const size_t split = both.find('\n');
        pack.sources["mall_product"] = both.substr(0, split);
        pack.sources["mall_mallitem"] = both.substr(split + 1);
        nlohmann::json privileges = nlohmann::json::parse(pack.sources["shop_tequanlevel"]);
        // Ties the first privilege level to gift 91, the one row of type DailyGift.
        privileges[0]["GiftId"] = 91;
        pack.sources["shop_tequanlevel"] = privileges.dump();
        nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
        texts.update(nlohmann::json::parse(kGiftTexts));
        pack.sources["codei18n"] = texts.dump();
        mall = std::make_shared<TestSupport::RecordingMall>();
        CommonServices::SetMall(mall);
        // Reward lists are recorded here in place of being shown, so a case can check what was
        // given without a popup covering the screen. The hook refers to this fixture and is only
        // good while the case runs.
        CommonServices::ShowRewardItems() = [this](const std::vector<ItemExtend>& list) {
            shownRewards.push_back(list);
        };
        // Replaces the task table with a single login task. Its target of 30 lies well above the
        // default login day of 2, so its progress can serve as the login day without finishing the
        // task.
        pack.sources["tasks_task"] =
            R"([{"Id": 9001, "Type": "MainLine", "Desc": "登录{}天", "TaskCondition": "Login",
          "TargetValueAndReward": [{"TargetId": null, "TargetValue": 30, "Reward": {"Id": 1002, "Num": 1}}]}])";
        StaticHelper::IsCanPay = true;
        SetClock(StartTime());
    }
    void TearDown() override {
        // The flag is static and outlives the fixture; without this reset the next case would
        // start with payments on.
        StaticHelper::IsCanPay = false;
        HomeViewsTest::TearDown();
    }
    static void SetClock(double unixTime) { TimeUtil::PinClock(unixTime); }
    // The clock moves on by `seconds` without playing the frames between.
    static void Later(double seconds) { SetClock(TimeUtil::CurrentUnixTime() + seconds); }

    // The home world on the player's `loginDay`, then the gifts as the game orders them.
    void BuildGifts(int32_t loginDay = 2) {
        BuildHome();
        // The login day is written straight into the task's progress, with no event sent. It has
        // to happen before StartGifts, so that the gift system already finds the right day when it
        // starts.
        architecture->GetModel<TaskModel>()->GetTaskById(9001)->Base.Progress = loginDay;
        StartGifts();
    }
    void StartGifts() {
        // The model is registered before the system, so it is there when the system comes up.
        architecture->RegisterModel(std::make_shared<GiftTriggerModel>());
        architecture->RegisterSystem(std::make_shared<GiftTriggerSystem>());
    }
    GiftTriggerModel& Gifts() { return *architecture->GetModel<GiftTriggerModel>(); }
    GiftTriggerSystem& Trigger() { return *architecture->GetSystem<GiftTriggerSystem>(); }
    // Dereferences the lookup without a check, so the id must be one of kGifts.
    static const cfg::GiftRewardCfg& Row(int32_t id) {
        return *ConfigManager::Tables()->GiftReward->GetById(id);
    }
    // Sends the same event the game's features use, with the kind as a plain integer; num stays 0
    // for triggers that carry no number.
    void Report(GiftTouchEnum kind, int32_t num = 0) {
        architecture->SendEvent(RecordGiftProgressEvent{static_cast<int32_t>(kind), num});
    }
    std::vector<int32_t> OnOffer() {
        std::vector<int32_t> ids;
        for (const auto& [id, expiry] : Gifts().GetGiftTimeDic())
            ids.push_back(id);
        return ids;
    }
    // The gift popups open now, by gift id.
    std::vector<int32_t> Popups() {
        // A popup may need some frames to open after its trigger, so time runs first. This means
        // that a call also moves the screens on.
        Engine::TestLoop::Seconds(0.3);
        std::vector<int32_t> ids;
        auto views = Manager()->GetViews(typeid(GiftTriggerView));
        // The conditional yields a copy, or an empty list when the manager has none, and the loop
        // keeps it alive. A view counts only if its parameter carries a gift row and its object
        // still exists and is active, so closed or hidden popups are left out.
        for (Lumo::UI::UIView* v : views ? *views : std::vector<Lumo::UI::UIView*>{})
            if (auto* p = dynamic_cast<GiftTriggerViewParam*>(v->Param.get());
                p && p->cfg && !v->ViewObject.IsNull() && v->ViewObject->ActiveInHierarchy())
                ids.push_back(p->cfg->Id);
        return ids;
    }

    std::shared_ptr<TestSupport::RecordingMall> mall;
    // One entry for each call of the reward hook, in order, so its size is the number of times
    // rewards were shown.
    std::vector<std::vector<ItemExtend>> shownRewards;
};

} // namespace GiftTest
