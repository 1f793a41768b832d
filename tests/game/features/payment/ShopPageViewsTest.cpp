// The ad-free card page (alone, as the shop shell shows it as a child page) and the idle earnings
// popup of the home screen's idle box.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/CommonRewardViews.h"
#include "game/features/payment/views/ShopPageViews.h"
#include "game/features/shop/MainViewSystem.h"
#include "game/features/shop/Register.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "tests/game/features/payment/GiftFixture.h"

namespace GiftTest {
namespace {

using Lumo::Utils::TimeSpan;

// Opens the ad-free card page and the idle popup in a test world built from config tables, taps
// their buttons and reads back texts, sprites and item counts. Table edits have to come before the
// build that loads them. A test that needs new tables for each case reloads the pack and rebuilds
// the architecture. Time is moved with Later, and a few frames are run after opening or tapping so
// that the view can catch up before it is read.
constexpr const char* kFreeAdPath = "CenterScrollView/Viewport/Content/FreeAD/";

class ShopPageViewsTest : public GiftWorld {
protected:
    void SetUp() override {
        GiftWorld::SetUp();
        // Replaces the card table with a single card sold as package g91, the id that the purchase
        // test delivers.
        pack.sources["shop_card"] =
            R"([{"Id": 10032, "Name": "七日免广告卡", "DailyRewards": [], "PackageId": "g91",
          "Desc": "七日内观看广告直接获得奖励"}])";
        nlohmann::json vertical = nlohmann::json::parse(pack.sources["vertical"]);
        // Three purchases make the card permanent, which is where the "/3" in the progress text
        // comes from.
        vertical["SevenDayFreeAdToPerpetualCount"] = 3;
        pack.sources["vertical"] = vertical.dump();
    }
    void BuildShop() {
        BuildGifts();
        // The shop's models and systems go into the architecture that BuildGifts has just made, so
        // the order of the two calls matters.
        ShopSystemEntry().registerFn(*architecture);
    }
    static std::string TextAt(Lumo::UI::UIView* view, const std::string& path) {
        auto* t = ViewKit::Child<Engine::Text>(At(view, ""), path);
        // A missing label gives a text that no check expects, so the comparison fails with a
        // readable value instead of a null access.
        return t ? t->GetText() : "<none>";
    }
    ShopModel& Shop() { return *architecture->GetModel<ShopModel>(); }
    MainViewSystem& IdleRules() { return *architecture->GetSystem<MainViewSystem>(); }
};

TEST_F(ShopPageViewsTest, TheAdFreePageCountsThePurchasesUpToPermanent) {
    BuildShop();
    auto* page = Open<FreeAdView>();
    Engine::TestLoop::Frames(2);
    ASSERT_NE(page, nullptr);
    const std::string p = kFreeAdPath;
    EXPECT_EQ(TextAt(page, p + "Process/ProcessText"), "0/3");
    auto* bar = ViewKit::Child<Engine::Image>(At(page, ""), p + "Process/ProcessIcon");
    // The sprite may be unset, in which case the name compares as empty.
    EXPECT_EQ(bar->GetSprite() ? bar->GetSprite()->name : "", FreeAdView::kOpenBar);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    EXPECT_EQ(TextAt(page, p + "BuyFreeAdBtn/Text"), "￥6购买七日免广告");
    EXPECT_EQ(TextAt(page, p + "Bg2/FreeAdDesc"), "每日5次免费领取")
        << "the label is found from the view's root";
    EXPECT_EQ(TextAt(page, p + "Desc"), "七日内观看广告直接获得奖励");
    EXPECT_EQ(TextAt(page, p + "ContenFreeAdDes"), "累计购买3次永久免广告");
    EXPECT_FALSE(page->IsCountdownAttached()) << "no card runs";

    for (int bought = 1; bought <= 3; ++bought) {
        ASSERT_TRUE(Tap(page, (p + "BuyFreeAdBtn").c_str())) << bought;
        ASSERT_EQ(mall->purchases.size(), static_cast<size_t>(bought));
        // The tap only places a purchase with the mall. Progress moves when the mall delivers the
        // package, so each round needs both steps.
        mall->Deliver("g91", {});
        Engine::TestLoop::Frames(2);
        EXPECT_EQ(TextAt(page, p + "Process/ProcessText"), std::to_string(bought) + "/3");
        // The countdown runs after the first and second purchase. The third makes the card
        // permanent, so there is no remaining time to count and it is taken off.
        EXPECT_EQ(page->IsCountdownAttached(), bought < 3) << bought;
    }
    EXPECT_EQ(bar->GetSprite() ? bar->GetSprite()->name : "", FreeAdView::kFullBar);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    EXPECT_EQ(TextAt(page, p + "Bg2/RemainTimeText"), "免广告特权");
    EXPECT_EQ(TextAt(page, p + "BuyFreeAdBtn/Text"), "已购买");
    EXPECT_FALSE(ViewKit::Child<Engine::Button>(At(page, ""), p + "BuyFreeAdBtn")->Interactable());
}

TEST_F(ShopPageViewsTest, ReopeningTheAdFreePageWithARunningCardAttachesItsCountdownOnce) {
    BuildShop();
    auto* page = Open<FreeAdView>();
    Engine::TestLoop::Frames(2);
    Tap(page, (std::string(kFreeAdPath) + "BuyFreeAdBtn").c_str());
    mall->Deliver("g91", {});
    Engine::TestLoop::Frames(2);
    ASSERT_TRUE(page->IsCountdownAttached());
    architecture->SendEvent(ShopTimeChangeEvent{}); // the show step again, the countdown still on
    EXPECT_TRUE(page->IsCountdownAttached());
    // Closing must detach the countdown, and the page opened next has to attach its own because
    // the card is still running.
    page->Close();
    Engine::TestLoop::Frames(2);
    EXPECT_FALSE(page->IsCountdownAttached()) << "detached as the page closes";
    page = Open<FreeAdView>();
    Engine::TestLoop::Frames(2);
    EXPECT_TRUE(page->IsCountdownAttached());
    const std::string before = TextAt(page, std::string(kFreeAdPath) + "Bg2/RemainTimeText");
    // Moves the clock on by an hour and then runs one frame, so a changed text can only come from
    // the page's own update.
    Later(3600);
    Engine::TestLoop::Frames(1);
    EXPECT_NE(TextAt(page, std::string(kFreeAdPath) + "Bg2/RemainTimeText"), before)
        << "counted down each frame";
}

TEST_F(ShopPageViewsTest, TheIdlePopupGrantsTheCappedSpanAndWritesItsTime) {
    struct Case {
        const char* what;
        int64_t idleSeconds;
        int32_t limitHours;
        const char* time;
        int64_t silver;
    };
    // Silver is 100 for each full minute. Ten hours are cut to 8, which gives 480 minutes and
    // 48000 silver; 45 minutes 3 seconds give 4500, the odd seconds earning nothing. The hour part
    // of the time is left out below one hour.
    for (const Case c : {Case{"ten hours over a limit of eight", 10 * 3600, 8, "8:00:00", 480 * 100},
                         Case{"45 minutes 3 seconds", 45 * 60 + 3, 8, "45:03", 45 * 100}}) {
        nlohmann::json privileges = nlohmann::json::parse(pack.sources["shop_tequanlevel"]);
        privileges[0]["GuaJiLimit"] = c.limitHours;
        pack.sources["shop_tequanlevel"] = privileges.dump();
        pack.Load();
        // The old architecture is dropped before the rebuild, so the second case does not inherit
        // the first one's state or limit.
        architecture.reset();
        BuildGifts();
        // Starts the idle span at the current time. Only then is the clock moved, so the span
        // equals the case's seconds.
        IdleRules().RefreshAfterGetGuaJiItem();
        Later(static_cast<double>(c.idleSeconds));
        // The item may not exist yet, which counts as zero. The check below compares the
        // difference, so silver held earlier does not matter.
        const int64_t before = ItemHelper::GetItem(1001) ? ItemHelper::GetItem(1001)->LeftNum : 0;
        auto* popup = Open<GuajiGainView>();
        Engine::TestLoop::Frames(2);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextAt(popup, "Root/CurGuaJiTimeSpan"),
                  std::string("挂机时长：<color=#4AFD8B>") + c.time + "</color>")
            << c.what;
        EXPECT_EQ(TextAt(popup, "Root/VipAboutGuaJi"),
                  "特权0级：挂机收益上限" + std::to_string(c.limitHours) + "小时");
        EXPECT_EQ(ItemHelper::GetItem(1001)->LeftNum - before, c.silver) << "granted as it opens";
        // Below one second rather than exactly zero, because time has moved on by the frames run
        // since the popup opened.
        EXPECT_LT(Idle().GuaJiSpan().TotalSeconds(), 1.0) << "the idle time starts again";
        EXPECT_FALSE(At(popup, "ButtonMask")->ActiveSelf());
        popup->Close(true);
        Engine::TestLoop::Frames(2);
    }
}

TEST_F(ShopPageViewsTest, TheGridCentresFewerThanSixGainsAndLeavingShowsTheRewards) {
    // One gain is well below the limit of six and six is the first count that is no longer
    // centred, so both alignments are covered.
    for (const size_t kinds : {size_t{1}, size_t{6}}) {
        nlohmann::json rewards = nlohmann::json::parse(pack.sources["chapter_chapterreward"]);
        nlohmann::json gains = nlohmann::json::array();
        const int32_t ids[] = {1001, 1002, 1003, 1004, 1005, 10001};
        for (size_t i = 0; i < kinds; ++i)
            gains.push_back({{"$type", "Chapter.GuaJiGain"},
                             {"Item", {{"Id", ids[i]}, {"Num", 1}}},
                             {"Probability", 1.0}});
        // Every chapter row gets the same gains with probability 1, so the result depends neither
        // on the current chapter nor on chance.
        for (auto& row : rewards)
            row["GuaJiGain"] = gains;
        pack.sources["chapter_chapterreward"] = rewards.dump();
        pack.Load();
        architecture.reset();
        BuildGifts();
        IdleRules().RefreshAfterGetGuaJiItem();
        Later(120);
        std::vector<int32_t> progress;
        // The global event system outlives the rebuilt architecture. The listener writes to this
        // round's `progress`, so it is unregistered before the round ends.
        auto listening = Lumo::Event::TypeEventSystem::Global().Register<RecordTaskProgressEvent>(
            Lumo::Action<const RecordTaskProgressEvent&>(
                [&](const RecordTaskProgressEvent& e) { progress.push_back(e.ConType); }));
        auto* popup = Open<GuajiGainView>();
        Engine::TestLoop::Frames(2);
        auto* grid = ViewKit::Child<CommonItemGridAdapter>(At(popup, ""), "Root/Grid");
        EXPECT_EQ(grid->childAlignment,
                  kinds < 6 ? Engine::TextAnchor::UpperCenter : Engine::TextAnchor::UpperLeft)
            << kinds;
        ASSERT_TRUE(Tap(popup, "Root/back"));
        Engine::TestLoop::Frames(3);
        // Exactly one event is expected; a second count of the same task would make the list
        // longer.
        EXPECT_EQ(progress, std::vector<int32_t>{4}) << "leaving by back counts the task too";
        auto* shown = Manager()->GetSingletonView<CommonFinalAchiveRewardView>();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->ViewObject->ActiveInHierarchy());
        shown->Close(true);
        listening->Unregister();
        Engine::TestLoop::Frames(2);
    }
}

TEST_F(ShopPageViewsTest, TheAdButtonWithoutQuickClaimsLeftOnlySaysSo) {
    nlohmann::json privileges = nlohmann::json::parse(pack.sources["shop_tequanlevel"]);
    // Leaves privilege level 0 without quick claims. It is changed before BuildGifts so that the
    // built world sees it.
    privileges[0]["GuaJiTimes"] = 0;
    pack.sources["shop_tequanlevel"] = privileges.dump();
    BuildGifts();
    auto* popup = Open<GuajiGainView>();
    Engine::TestLoop::Frames(2);
    ASSERT_TRUE(Tap(popup, "Root/AdBtn"));
    Engine::TestLoop::Frames(2);
    // Compares the whole list, so any additional toast fails the test too.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"挂机奖励已领取"});
}

} // namespace
} // namespace GiftTest
