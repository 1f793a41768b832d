/*
 * Opens the activity hall in a headless UI world, taps its controls by node path and checks the
 * texts, the visible nodes and the model behind them. OpenHall builds the world and opens the
 * view; ConfirmResult then closes the reward popup that a draw or an exchange brings up, which for
 * a draw also frees the hall's lock. A case that writes to the model directly sends
 * RefreshActivityEvent afterwards, so that the open view redraws before it is tapped or read.
 * Frames are run between an action and its checks where the view answers later than the tap.
 */
#include <gtest/gtest.h>

#include "engine/core/ColorUtility.h"
#include "engine/sdk/AdSdk.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/ItemTipsView.h"
#include "game/features/activities/views/ActivityView.h"
#include "game/features/activities/views/ReplaceWishingItemView.h"
#include "game/features/activities/views/TreasureExchangeView.h"
#include "services/telemetry/AdSetting.h"
#include "services/telemetry/TopOnAd.h"
#include "tests/game/features/activities/ActivityFixture.h"

namespace ActivityTest {
namespace {

// Node paths from the hall's root. Both end in a slash, so a node's name is appended as it is.
constexpr const char* kPool = "GoodsShelf/Scroll View/Viewport/Content/Wishing/PoolItem/";
constexpr const char* kEnergy = "GoodsShelf/Scroll View/Viewport/Content/Energy/";

class ActivityViewTest : public ActivityFixture {
protected:
    // Builds a new world on every call, so a view from an earlier call must not be used after the
    // next one.
    ActivityView* OpenHall() {
        Build();
        auto* hall = Open<ActivityView>();
        EXPECT_NE(hall, nullptr);
        Engine::TestLoop::Frames(2);
        return hall;
    }
    // Outlives the ad service the case installs (the fixture resets it).
    std::shared_ptr<Engine::FakeAdSdk> sdk = std::make_shared<Engine::FakeAdSdk>();
    // Either sign counts as locked, so a false result means that the status is cleared and the
    // mask is gone.
    bool Locked(ActivityView* hall) { return hall->IsLotteryStatus() || Shown(hall, "Mask"); }
    // Confirms the draw result popup.
    void ConfirmResult() {
        // A failed ASSERT returns from this helper only; the calling case records the failure and
        // runs on.
        auto* popup = WaitForView<CommonFinalAchiveRewardView>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Tap(popup, "CommonBtn"));
        // The confirmation frees the draw lock, so these frames must pass before a caller checks
        // Locked.
        Engine::TestLoop::Frames(3);
    }
};

// The free draw goes through the ad service over the SDK stand-in, whose events come from a thread
// of its own: a video watched to its reward draws and shows the result, one not ready or closed
// early draws nothing; the draw lock is released in every case.
TEST_F(ActivityViewTest, TheFreeDrawByAdReleasesTheLockWhateverTheAdDoes) {
    TestSupport::ExpectLog("UIViewInfoAttribute"); // the headless world has no wait spinner view
    Lumo::Game::Ads::AdSetting setting;
    setting.toponRewardVideoIdsForAndroid = std::vector<std::string>{"wish"};
    // Replace acts on shared static state, which is why the case unloads the setting at its end.
    Lumo::Game::Ads::AdSetting::Replace(setting);
    struct Case {
        const char* name;
        bool ready, rewarded;
        bool drawn;
    } cases[] = {{"watched", true, true, true},
                 {"not ready", false, true, false},
                 {"closed early", true, false, false}};
    Lumo::Game::Ads::TopOnAd::Hooks hooks;
    hooks.canSkipAd = []() -> Engine::Task<bool> { co_return false; };
    hooks.trackAdShow = [](const Lumo::Game::Analytics::AdShowEventData&) {};
    std::vector<std::string> adToasts;
    // The hook refers to adToasts, a local of this case, so the service holding it is dropped with
    // SetAd(nullptr) before the case returns.
    hooks.toast = [&](const std::string& t) { adToasts.push_back(t); };
    auto* hall = OpenHall();
    // Comes after OpenHall, so nothing set up while the world is built can take this service's
    // place.
    CommonServices::SetAd(std::make_shared<Lumo::Game::Ads::TopOnAd>(*sdk, hooks));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draws.clear();
        // The watched round spends the free draw, so each round puts one back; the refresh then
        // brings the free button back in place of the paid one.
        Model().CurrWishingBox().FreeNum = 1;
        architecture->SendEvent(RefreshActivityEvent{});
        sdk->ready = c.ready;
        sdk->rewarded = c.rewarded;
        ASSERT_TRUE(Tap(hall, std::string(kPool) + "FreeBtn"));
        // Either outcome ends the wait. Both lists are empty when a round starts, so what arrives
        // belongs to this tap.
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !draws.empty() || !failures.empty(); }, 120));
        // Waits for the SDK's own thread to finish, so that no late event of this ad falls into
        // the next round.
        sdk->Join();
        if (c.drawn) {
            EXPECT_EQ(draws.size(), 1u);
            EXPECT_TRUE(Locked(hall)) << "until the result is confirmed";
            ConfirmResult();
            EXPECT_EQ(Model().CurrWishingBox().FreeNum, 0);
            EXPECT_FALSE(Shown(hall, std::string(kPool) + "FreeBtn"))
                << "the paid single draw takes its place";
            EXPECT_TRUE(Shown(hall, std::string(kPool) + "SingleBtn"));
        } else {
            // There is no popup to confirm on this path; the frames let the view handle the
            // failure and free its lock by itself.
            Engine::TestLoop::Frames(2);
            EXPECT_TRUE(draws.empty());
            EXPECT_EQ(Model().CurrWishingBox().FreeNum, 1);
        }
        EXPECT_FALSE(Locked(hall));
        // A failure left in the list would end the next round's wait before its ad has answered.
        failures.clear();
    }
    // One toast over all three rounds: the video watched to its end and the one closed early must
    // add none.
    EXPECT_EQ(adToasts, std::vector<std::string>{Lumo::Game::Ads::TopOnAd::kLoadingToast});
    EXPECT_FALSE(Toasted("许愿令不足,无法许愿")) << "a failed ad names no cost";
    CommonServices::SetAd(nullptr);
    Lumo::Game::Ads::AdSetting::Unload();
}

TEST_F(ActivityViewTest, PaidDrawsShowTheirResultAndTheDrawSizeTogglesSetThePrice) {
    auto* hall = OpenHall();
    Model().CurrWishingBox().FreeNum = 0;
    // 120 tokens pay the first ten-draw at 8 and leave 112, which still covers the hundred-draw's
    // price of 100.
    SetCount(kHeroToken, 120);
    architecture->SendEvent(RefreshActivityEvent{});
    const std::string multi = std::string(kPool) + "MultiBtn/";
    EXPECT_EQ(TextAt(hall, multi + "Content/Num"), "8") << "the first-ten price";
    ASSERT_TRUE(Tap(hall, std::string(kPool) + "MultiBtn"));
    ASSERT_EQ(draws.size(), 1u);
    // The hall stays locked until the result is confirmed, so this has to come before the next tap
    // on it.
    ConfirmResult();
    EXPECT_FALSE(Locked(hall));
    EXPECT_EQ(TextAt(hall, multi + "Content/Num"), "10") << "the discounted ten-draw is used";
    EXPECT_EQ(TextAt(hall, "GoodsShelf/Scroll View/Viewport/Content/Wishing/BoxDesc/Desc"),
              "许愿10次必得1个");

    // Switching the size changes the system's draw type, the price, the button's label and the
    // guarantee text without any draw being made.
    ASSERT_TRUE(Tap(hall, std::string(kPool) + "LotteryTags/HandredLotteryToggle"));
    EXPECT_EQ(System().CurrLotteryType, LotteryType::HunderdLottery);
    EXPECT_EQ(TextAt(hall, multi + "Content/Num"), "100");
    EXPECT_EQ(TextAt(hall, multi + "Desc"), "百连");
    EXPECT_EQ(TextAt(hall, "GoodsShelf/Scroll View/Viewport/Content/Wishing/BoxDesc/Desc"),
              "许愿100次必得2个");
    ASSERT_TRUE(Tap(hall, std::string(kPool) + "LotteryTags/TenLotteryToggle"));
    EXPECT_EQ(System().CurrLotteryType, LotteryType::TenLottery);

    // The single paid draw, then a ten-draw the player cannot pay: the toast and the lock released.
    SetCount(kHeroToken, 1);
    // One token pays for this draw and leaves nothing towards the ten-draw's price of 10.
    ASSERT_TRUE(Tap(hall, std::string(kPool) + "SingleBtn"));
    ASSERT_EQ(draws.size(), 2u);
    // The list has not been cleared since the ten-draw, so the single draw is its second entry.
    EXPECT_EQ(draws[1].Rewards.size(), 1u);
    ConfirmResult();
    ASSERT_TRUE(Tap(hall, std::string(kPool) + "MultiBtn"));
    EXPECT_TRUE(Toasted("许愿令不足,无法许愿"));
    // A refused draw shows no popup, so the lock has to be freed without a confirmation.
    EXPECT_FALSE(Locked(hall));

    // Closing the hall sets the draw size back to ten.
    ASSERT_TRUE(Tap(hall, std::string(kPool) + "LotteryTags/HandredLotteryToggle"));
    // The hundred-draw is chosen just before closing, so that a size left as it was would show in
    // the next check. The system outlives the view, and the choice would otherwise still be there
    // when the hall opens again.
    ASSERT_TRUE(Tap(hall, "Top/BackBtn"));
    EXPECT_EQ(System().CurrLotteryType, LotteryType::TenLottery);
}

TEST_F(ActivityViewTest, TheRechargeTabsShowOnlyWithPayments) {
    for (const bool pay : {false, true}) {
        SCOPED_TRACE(pay);
        // Set before the hall opens, so that its tabs are laid out under the value being tested.
        StaticHelper::IsCanPay = pay;
        auto* hall = OpenHall();
        EXPECT_EQ(Shown(hall, "GoodsShelf/Tags/RechargeToggle"), pay);
        EXPECT_EQ(Shown(hall, "GoodsShelf/Tags/SustainRechargeToggle"), pay);
        EXPECT_TRUE(Shown(hall, "GoodsShelf/Tags/ExchangeToggle"));
        EXPECT_FALSE(Shown(hall, "GoodsShelf/Recharge")) << "panels start hidden";
        if (pay) {
            ASSERT_TRUE(Tap(hall, "GoodsShelf/Tags/RechargeToggle"));
            EXPECT_TRUE(Shown(hall, "GoodsShelf/Recharge"));
            auto* grid = At(hall, "GoodsShelf/Recharge/Grid/Viewport/Content");
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->GetTransform()->ChildCount(), 2) << "both rows";
        }
        // Takes the world down for the next round in a fixed order: the views close while the
        // architecture still exists, the handlers are unregistered from it, and only then is it
        // dropped. The next OpenHall starts from nothing.
        Manager()->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        for (auto& r : registrations)
            r->Unregister();
        registrations.clear();
        architecture.reset();
        ItemHelper::Shutdown();
    }
    // The flag is static and would carry over into the cases that follow.
    StaticHelper::IsCanPay = false;
}

TEST_F(ActivityViewTest, CountdownsDropSecondsAndWindowMinutesPrintAsTheyStand) {
    auto* hall = OpenHall();
    const double now = TimeUtil::CurrentUnixTime();
    // Seconds are dropped, not rounded, and time already past prints as zero minutes. 86400 + 3600
    // + 60 + 1 seconds is one day, one hour, one minute and a second that does not appear.
    struct Case {
        double left;
        const char* text;
    } cases[] = {
        {59, "0分"}, {-5, "0分"}, {60, "1分"}, {3600 + 61, "1时1分"}, {86400 + 3600 + 60 + 1, "1天1时1分"}};
    for (const Case& c : cases)
        EXPECT_EQ(ActivityView::GetCountDownTime(now + c.left), c.text) << c.left;
    EXPECT_EQ(TextAt(hall, std::string(kEnergy) + "Noon/Time"), "领取时间<color=#A94830>12:00~14:00</color>");
    // The minute 5 is printed without a leading zero, so five past six in the evening reads 18:5.
    EXPECT_EQ(TextAt(hall, std::string(kEnergy) + "Night/Time"), "领取时间<color=#A94830>18:5~20:00</color>");
    EXPECT_EQ(TextAt(hall, std::string(kEnergy) + "Noon/Btn/Desc"), "领取") << "before the window";
    // 15:00 is past the window's end at 14:00. Moving the clock tells the view nothing, so the
    // button changes only when its own timer comes round.
    SetNow(Local(2026, 12, 28, 15, 0));
    Seconds(12); // the timed redraw
    EXPECT_EQ(TextAt(hall, std::string(kEnergy) + "Noon/Btn/Desc"), "已过时");
}

// An unowned SSR manual can be the target: its cell shows the not-owned mask and no progress, and
// the tips' select button makes it the target while the view stays open.
TEST_F(ActivityViewTest, AnUnownedSSRManualCanBeChosenAsTheTarget) {
    auto* hall = OpenHall();
    // Box 2 offers the manuals, so the chooser shows the manual grid and keeps the hero grid
    // hidden.
    Model().CurrWishingBox().BoxId = 2;
    Model().CurrWishingBox().TargetSSRId = kBookSSR;
    architecture->SendEvent(RefreshActivityEvent{});
    ASSERT_TRUE(Tap(hall, "GoodsShelf/Scroll View/Viewport/Content/Wishing/Top/Left/ChangeBtn"));
    auto* choose = WaitForView<ReplaceWishingItemView>();
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(TextAt(choose, "Root/Title"), "选择秘籍");
    EXPECT_FALSE(Shown(choose, "Root/HeroGrid"));
    auto* cells = At(choose, "Root/CheatsGrid/Viewport/Content");
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->GetTransform()->ChildCount(), 2);
    // A path that finds no node counts as not shown.
    auto shown = [](Engine::SceneObject* cell, const char* path) {
        Engine::Transform* t = cell->GetTransform()->Find(path);
        return t && t->GetSceneObject()->ActiveInHierarchy();
    };
    Engine::SceneObject* first = cells->GetTransform()->GetChild(0)->GetSceneObject();
    Engine::SceneObject* second = cells->GetTransform()->GetChild(1)->GetSceneObject();
    if (shown(second, "Views/PresentUseIcon")) std::swap(first, second); // `second` is not the target
    EXPECT_TRUE(shown(first, "Views/PresentUseIcon"));
    EXPECT_FALSE(shown(second, "Views/PresentUseIcon"));
    EXPECT_TRUE(shown(second, "Views/Mask"));
    EXPECT_TRUE(shown(second, "Views/NotHaveText"));
    EXPECT_FALSE(shown(second, "Views/Progress"));
    // Tapping a cell does not choose it yet; it opens the item's tips, and the button there makes
    // the choice.
    ASSERT_TRUE(TapObject(second->GetTransform()->Find("Views")->GetSceneObject()));
    auto* tips = WaitForView<ItemTipsView>();
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(Tap(tips, "Bg/Buttom/SelectBtn"));
    EXPECT_EQ(Model().CurrWishingBox().TargetSSRId, kBookSSR2);
    EXPECT_EQ(targets.size(), 1u);
    Engine::TestLoop::Frames(2);
    EXPECT_NE(Manager()->GetSingletonView<ReplaceWishingItemView>(), nullptr) << "it stays open";
    // Both pointers were taken before the choice, so this also needs the cells to be updated in
    // place and not built anew.
    EXPECT_TRUE(shown(second, "Views/PresentUseIcon")) << "the mark moved";
    EXPECT_FALSE(shown(first, "Views/PresentUseIcon"));
}

// The last allowed exchange turns the good sold out; a price the player cannot pay answers with the
// shortage toast and sends nothing.
TEST_F(ActivityViewTest, TheExchangeTurnsSoldOutAtItsLimitAndToastsAShortPrice) {
    TestSupport::ExpectLog("UIToast");
    auto* hall = OpenHall();
    // Exactly two exchanges of the first good at 50 each.
    SetCount(kCoin1, 100);
    ASSERT_TRUE(Tap(hall, "GoodsShelf/Tags/ExchangeToggle"));
    ASSERT_TRUE(Tap(hall, "GoodsShelf/Exchange/Buttom/ExchangeBtn"));
    auto* shop = WaitForView<TreasureExchangeView>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(TextAt(shop, "Title"), "珍宝兑换");
    EXPECT_EQ(TextAt(shop, "Root/Res/Num"), "100");
    // Looks the cell up afresh on each call, so a redraw of the grid between two steps leaves no
    // old pointer in use.
    auto cell = [&](int i) {
        return At(shop, "Root/Grid/Viewport/Content")->GetTransform()->GetChild(i)->GetSceneObject();
    };
    auto text = [](Engine::SceneObject* c, const char* path) {
        return c->GetTransform()->Find(path)->GetSceneObject()->GetComponent<Engine::Text>()->GetText();
    };
    ASSERT_EQ(At(shop, "Root/Grid/Viewport/Content")->GetTransform()->ChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(TapObject(cell(0)->GetTransform()->Find("Views/ExchangeBtn")->GetSceneObject()));
        ConfirmResult(); // the goods' reward popup
    }
    EXPECT_EQ(exchanges.size(), 2u);
    // The first number is what is left, not what was used: after two exchanges, 0 of 2 remain.
    EXPECT_EQ(text(cell(0), "Views/Num"), "<color=#5A4421>限购</color>：0/2");
    EXPECT_TRUE(
        cell(0)->GetTransform()->Find("Views/ExchangeBtn/SellOut")->GetSceneObject()->ActiveInHierarchy());
    EXPECT_FALSE(
        cell(0)->GetTransform()->Find("Views/ExchangeBtn/Price")->GetSceneObject()->ActiveInHierarchy());
    EXPECT_EQ(text(cell(0), "Views/ExchangeBtn/SellOut"), "售罄");
    EXPECT_EQ(TextAt(shop, "Root/Res/Num"), "0");
    // The second good costs 20: none left.
    ASSERT_TRUE(TapObject(cell(1)->GetTransform()->Find("Views/ExchangeBtn")->GetSceneObject()));
    // Still the two exchanges from the loop: the short price stops the request before anything is
    // granted.
    EXPECT_EQ(exchanges.size(), 2u);
    EXPECT_TRUE(Toasted("珍宝币不足,无法兑换"));
    Engine::Text* price = cell(1)
                              ->GetTransform()
                              ->Find("Views/ExchangeBtn/Price/Num")
                              ->GetSceneObject()
                              ->GetComponent<Engine::Text>();
    // A price the player cannot pay is drawn in this colour.
    EXPECT_EQ(price->GetColor(), *Engine::ColorUtility::TryParseHtmlString("#FD4243"));
}

} // namespace
} // namespace ActivityTest
