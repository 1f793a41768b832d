// The shop screens on the game's templates: the shell and its pages, the gacha page with its
// reveal and the rate table, the cards, the privilege page, the resource page and the stamina
// popup, tapped as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/ColorUtility.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonRewardViews.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipModelData.h"
#include "game/features/equipment/gear/EquipScreens.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/shop/ShopCommands.h"
#include "game/features/shop/views/CardView.h"
#include "game/features/shop/views/ChouKaView.h"
#include "game/features/shop/views/ShopResView.h"
#include "game/features/shop/views/ShopView.h"
#include "tests/engine/core/ComponentFieldsCheck.h"
#include "tests/game/features/shop/ShopViewsFixture.h"
#include "tests/support/LogCapture.h"

namespace ShopTest {
namespace {

// Both prefixes end in a slash: a test appends the control's name to get the full path from the
// page's root.
constexpr const char* kEquipBox = "ChouKa/BoxGroup/CenterScrollView/Viewport/Content/CardPools/EquipBox/";
constexpr const char* kSelect = "ChouKa/BoxGroup/ChouKaSelect/";

// The parsed result is dereferenced unchecked, so the string must be a valid colour such as
// "#4C586E".
Engine::Color Hex(const char* hex) {
    return *Engine::ColorUtility::TryParseHtmlString(hex);
}

class ShopScreensTest : public ShopViewsTest {
protected:
    // May be called while the shell is already open, with another page: the new parameter then
    // switches the page. The extra frames give the shell time to begin opening the page inside it.
    ShopView* OpenShop(PageType page = PageType::ChouKa) {
        auto* shop = Open<ShopView>(std::make_shared<ShopViewParam>(page));
        EXPECT_NE(shop, nullptr);
        Engine::TestLoop::Frames(3);
        return shop;
    }
    ChouKaView* OpenGacha() {
        // The test opens just the shell; the shell opens the gacha page by itself, so the page has
        // to be waited for.
        OpenShop();
        auto* page = WaitFor<ChouKaView>();
        EXPECT_NE(page, nullptr);
        return page;
    }
    void CloseShop() {
        Manager()->CloseView<ShopView>();
        Engine::TestLoop::Frames(3);
    }
    // Taps the reward popup's OK.
    void ConfirmRewards() {
        // Waiting for the popup also waits out a reveal that plays before it, within WaitFor's
        // frame limit.
        auto* popup = WaitFor<CommonFinalAchiveRewardView>();
        ASSERT_NE(popup, nullptr);
        Tap(popup, "CommonBtn");
        Engine::TestLoop::Frames(3);
    }
    // A draw blocks input with two layers in two views, the page's reveal and the shell's mask;
    // the page counts as free when both are gone. The shell must be open for this.
    bool Locked(ChouKaView* page) { return Shown(page, "Reveal") || Shown(Find<ShopView>(), "Mask"); }
};

// ---- the shell ---------------------------------------------------------------------------------

TEST_F(ShopScreensTest, TheShellOpensTheGachaPageInItsContentAndShowsThePaidTabsOnlyWithPayments) {
    BuildViews();
    for (bool canPay : {false, true}) {
        SCOPED_TRACE(canPay ? "payments" : "no payments");
        // The flag is set before the shell opens, and the shell is closed at the end of each
        // round, so each round checks a fresh opening.
        StaticHelper::IsCanPay = canPay;
        ShopView* shop = OpenShop();
        auto* page = WaitFor<ChouKaView>();
        ASSERT_NE(page, nullptr);
        // The parent check proves that the page sits inside the shell's content area and is not a
        // screen of its own.
        EXPECT_EQ(page->ViewObject->GetTransform()->Parent(), At(shop, "Content")->GetTransform());
        EXPECT_EQ(Shown(shop, "GoodsShelf/Tags/YueKaToggle"), canPay);
        EXPECT_EQ(Shown(shop, "GoodsShelf/Tags/FreeAdToggle"), canPay);
        EXPECT_TRUE(Shown(shop, "GoodsShelf/Tags/ChouKaToggle"));
        EXPECT_TRUE(Shown(shop, "GoodsShelf/Tags/ResToggle"));
        CloseShop();
    }
}

// The shell holds the gacha boxes' animation data and the shop's atlas while it exists.
TEST_F(ShopScreensTest, TheShellPreloadsItsFourAssetsAndReleasesThemWhenDestroyed) {
    using Lumo::Manager::ResManager;
    const char* keys[] = {"PGFX_601_SkeletonData", "PGFX_602_SkeletonData", "PGFX_603_SkeletonData",
                          "IconShop"};
    BuildViews();
    OpenShop();
    for (const char* key : keys)
        EXPECT_TRUE(ResManager::IsLoaded(key)) << key;
    CloseShop();
    Engine::TestLoop::Seconds(6); // past the closed view's destroy delay
    for (const char* key : keys)
        EXPECT_FALSE(ResManager::IsLoaded(key)) << key;
}

// The ad-free page belongs to the payments: until it is registered its tab opens nothing.
TEST_F(ShopScreensTest, TheAdFreeTabOpensNothingWhileItsPageIsNotRegistered) {
    // Without payments the ad-free tab is hidden, as the first test shows, and could not be
    // tapped.
    StaticHelper::IsCanPay = true;
    BuildViews();
    ShopView* shop = OpenShop();
    WaitFor<ChouKaView>();
    Tap(shop, "GoodsShelf/Tags/FreeAdToggle");
    EXPECT_TRUE(At(shop, "GoodsShelf/Tags/FreeAdToggle")->GetComponent<Engine::Toggle>()->IsOn());
    // The toggle does turn on, but the registry knows no view of that name, so there is nothing to
    // open. The tap on the card tab that follows shows that the shell still switches pages
    // afterwards.
    EXPECT_EQ(Lumo::UI::UIViewRegistry::FindByName("FreeAdView"), nullptr);
    Tap(shop, "GoodsShelf/Tags/YueKaToggle");
    EXPECT_NE(WaitFor<CardView>(), nullptr);
}

TEST_F(ShopScreensTest, AFirstOpeningOnTheResourcePageSwitchesItsTabOnAndALaterGachaOpeningReturns) {
    BuildViews();
    ShopView* shop = OpenShop(PageType::Res);
    EXPECT_NE(WaitFor<ShopResView>(), nullptr);
    EXPECT_TRUE(At(shop, "GoodsShelf/Tags/ResToggle")->GetComponent<Engine::Toggle>()->IsOn());
    // The gacha page is the default, so this makes sure that it was not opened first and then
    // replaced.
    EXPECT_EQ(Find<ChouKaView>(), nullptr);
    // The shell is still open here: this second opening reaches it with a new parameter instead of
    // building it from nothing.
    OpenShop(PageType::ChouKa);
    EXPECT_NE(WaitFor<ChouKaView>(), nullptr);
    EXPECT_TRUE(At(shop, "GoodsShelf/Tags/ChouKaToggle")->GetComponent<Engine::Toggle>()->IsOn());
}

TEST_F(ShopScreensTest, TheHeaderShowsTheLevelAndExperienceAndTheShellIsReachedFromTheHooks) {
    BuildViews();
    // AddVipExp adds to the total, so passing the difference lands on exactly 150 whatever the
    // world started with.
    Shop().AddVipExp(150 - Shop().VipExp);
    ShopView* shop = OpenShop();
    EXPECT_EQ(TextAt(shop, "Header/Level"), "1");
    EXPECT_EQ(TextAt(shop, "Header/Exp"), "150/300");
    // The bar is total experience over the next level's threshold: 150 / 300 = 0.5. Counting from
    // level 1's own threshold of 100 would give 50 / 200 = 0.25.
    EXPECT_FLOAT_EQ(At(shop, "Header/Progress")->GetComponent<Engine::Slider>()->Value(), 0.5f);
    EXPECT_TRUE(ShopServices::IsShopViewOpen());
    EXPECT_FALSE(ShopServices::IsShopTiLiViewOpen());
    // Other features reach the shop through this hook with a plain page number; 3 has to go on
    // meaning the resource page.
    auto param = std::dynamic_pointer_cast<ShopViewParam>(CommonServices::MakeShopViewParam()(3));
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->FirstOpenPage, PageType::Res);
    CloseShop();
    EXPECT_FALSE(ShopServices::IsShopViewOpen());
}

// The privilege button hides the tabs and the page while the privilege page is open.
TEST_F(ShopScreensTest, ThePrivilegeButtonHidesTheTabsUntilThePrivilegePageCloses) {
    BuildViews();
    ShopView* shop = OpenShop();
    WaitFor<ChouKaView>();
    Tap(shop, "GoodsShelf/TeQuanToggle");
    auto* privilege = WaitFor<TeQuanView>();
    ASSERT_NE(privilege, nullptr);
    EXPECT_FALSE(Shown(shop, "GoodsShelf/Tags"));
    EXPECT_FALSE(Shown(shop, "Content"));
    Tap(privilege, "Root/Back");
    Engine::TestLoop::Frames(3);
    EXPECT_TRUE(Shown(shop, "GoodsShelf/Tags"));
    EXPECT_TRUE(Shown(shop, "Content"));
    // The toggle must be off and usable again after the page closes, otherwise the privilege page
    // could not be opened a second time.
    auto* toggle = At(shop, "GoodsShelf/TeQuanToggle")->GetComponent<Engine::Toggle>();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(toggle->Interactable());
}

// ---- the gacha page ----------------------------------------------------------------------------

TEST_F(ShopScreensTest, TheFreeDrawGoesThroughAnAdThenThePaidButtonShowsItsCostColouredLive) {
    BuildViews();
    Shop().SetEquipFreeLotteryNum(1);
    // With no YuanBao at all, a draw that succeeds here can have come from the free count alone.
    SetCount(kYuanBao, 0);
    ChouKaView* page = OpenGacha();
    const std::string box = kEquipBox;
    EXPECT_TRUE(Shown(page, box + "FreeBtn"));
    EXPECT_FALSE(Shown(page, box + "SingleBtn"));
    Tap(page, box + "FreeBtn");
    // The ad answers a frame after it is shown, so the free count and the rewards are checked
    // after some frames have run.
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(ad->shown, 1);
    EXPECT_EQ(Shop().EquipFreeLotteryNum(), 0);
    ConfirmRewards();
    EXPECT_FALSE(Shown(page, box + "FreeBtn"));
    EXPECT_TRUE(Shown(page, box + "SingleBtn"));
    EXPECT_EQ(TextAt(page, box + "SingleBtn/Group/ResNum"), "1");
    // A single draw costs 1 and the player has 0, hence the unaffordable colour.
    EXPECT_EQ(ColorAt(page, box + "SingleBtn/Group/ResNum"), Hex(ChouKaView::kUnaffordable));
    // A YuanBao change redraws the costs without reopening.
    SetCount(kYuanBao, 12);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(ColorAt(page, box + "SingleBtn/Group/ResNum"), Hex(ChouKaView::kAffordable));
    EXPECT_EQ(ColorAt(page, box + "MultipleBtn/ResNum"), Hex(ChouKaView::kAffordable));
    Tap(page, box + "SingleBtn");
    // The paid single draw takes 1 of 12 and shows no second ad. The 11 left still cover the
    // ten-draw's cost of 10, so its colour stays; at 9, one short, it turns.
    EXPECT_EQ(Count(kYuanBao), 11);
    EXPECT_EQ(ad->shown, 1);
    EXPECT_EQ(ColorAt(page, box + "MultipleBtn/ResNum"), Hex(ChouKaView::kAffordable));
    SetCount(kYuanBao, 9);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(ColorAt(page, box + "MultipleBtn/ResNum"), Hex(ChouKaView::kUnaffordable));
}

TEST_F(ShopScreensTest, AFailedAdForAFreeDrawLeavesTheFreeDrawAndReleasesTheMask) {
    BuildViews();
    Shop().SetEquipFreeLotteryNum(1);
    // Set before the tap. The free draw is used up when the ad succeeds and not when the button is
    // pressed, so after a failure the count is still 1 and the button is still offered.
    ad->succeed = false;
    ChouKaView* page = OpenGacha();
    Tap(page, std::string(kEquipBox) + "FreeBtn");
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(Shop().EquipFreeLotteryNum(), 1);
    EXPECT_FALSE(Locked(page));
    EXPECT_TRUE(Shown(page, std::string(kEquipBox) + "FreeBtn"));
}

// A multi-draw always ends: after the reveal and the rewards, or after the failure toast, the
// reveal layer and the shell's mask are gone.
TEST_F(ShopScreensTest, AMultiDrawReleasesTheRevealAndTheMaskAfterItsResultOrItsFailure) {
    BuildViews();
    ChouKaView* page = OpenGacha();
    const std::string multi = std::string(kEquipBox) + "MultipleBtn";

    // Exactly the price of one ten-draw: the first tap leaves 0, which makes the second tap below
    // the failing case without further set-up.
    SetCount(kYuanBao, 10);
    Tap(page, multi);
    EXPECT_TRUE(Shown(page, "Reveal"));
    EXPECT_TRUE(Shown(Find<ShopView>(), "Mask"));
    EXPECT_EQ(Count(kYuanBao), 0);
    EXPECT_EQ(Find<CommonFinalAchiveRewardView>(), nullptr); // the reveal plays first
    ConfirmRewards();
    EXPECT_FALSE(Locked(page));
    // Just the sum is checked, as the quality of each piece is left to the draw: ten draws must
    // yield ten pieces in all.
    EXPECT_EQ(Count(kSwordR) + Count(kSwordSR) + Count(kSwordSSR), 10);

    Tap(page, multi);
    EXPECT_FALSE(Locked(page));
    EXPECT_EQ(Toasts().back(), "元宝不足,去获取");

    // The rules release the mask themselves for a box without a pool, and a failure toast for an
    // unknown cost item names nothing: the reveal goes in both.
    for (auto send :
         {std::function<void()>([this] { architecture->SendEvent(CloseMaskEvent{}); }),
          std::function<void()>([this] { architecture->SendEvent(FaildLotteryEvent{nullptr}); })}) {
        // Puts up both layers without a draw, so that each event alone has to take them down. The
        // assertion before the event keeps the check from passing on layers that were never shown.
        page->OpenMask();
        ASSERT_TRUE(Locked(page));
        send();
        EXPECT_FALSE(Locked(page));
    }
    // The toast is the item's name followed by the fixed text. With a null item the name is empty,
    // so 元宝不足,去获取 shrinks to 不足,去获取.
    EXPECT_EQ(Toasts().back(), "不足,去获取");
}

// A full equipment bag stops the equipment box before any ad or payment; the other boxes draw.
TEST_F(ShopScreensTest, AFullEquipmentBagStopsOnlyTheEquipmentBoxWithAToast) {
    // With no places, even an empty bag counts as full, so the test need not create any equipment.
    struct FullBag final : IEquipPrivilege {
        cfg::Shop::TeQuanLevelCfg row; // no equipment place at all
        const cfg::Shop::TeQuanLevelCfg* Row() const override { return &row; }
    };
    // The storage type is registered before the world is built; the equipment model and system are
    // added afterwards, because they join the built world's architecture.
    Lumo::Game::Storage::RegisterStorageModel<EquipModelData>(std::string(EquipModelData::StorageType));
    BuildViews();
    architecture->RegisterModel(std::make_shared<EquipModel>());
    auto equipment = std::make_shared<EquipSystem>();
    // The system learns the bag's size from this privilege row, so it is set before the system is
    // registered and before any page asks whether the bag is full.
    equipment->SetPrivilege(std::make_shared<FullBag>());
    architecture->RegisterSystem(equipment);
    ASSERT_TRUE(equipment->PackageIsFull());
    // A free draw and the price of a ten-draw are both at hand, so the full bag is the one thing
    // that can stop either button.
    Shop().SetEquipFreeLotteryNum(1);
    Shop().SetHeroFreeLotteryNum(1);
    SetCount(kYuanBao, 10);
    ChouKaView* page = OpenGacha();
    Tap(page, std::string(kEquipBox) + "FreeBtn");
    Tap(page, std::string(kEquipBox) + "MultipleBtn");
    Engine::TestLoop::Frames(5);
    // No ad shown, free count kept, YuanBao kept: the bag is checked before anything is spent. The
    // masks must be gone as well, or the refusal would leave the page blocked.
    EXPECT_EQ(ad->shown, 0);
    EXPECT_EQ(Shop().EquipFreeLotteryNum(), 1);
    EXPECT_EQ(Count(kYuanBao), 10);
    EXPECT_FALSE(Locked(page));
    EXPECT_EQ(Toasts().back(), "背包已满");
    // The same steps on the hero box go through, which shows that the bag check is tied to the
    // box's kind.
    Tap(page, "ChouKa/BoxGroup/CenterScrollView/Viewport/Content/CardPools/HeroBox/FreeBtn");
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(ad->shown, 1);
    EXPECT_EQ(Shop().HeroFreeLotteryNum(), 0);
}

// A bag with room for five pieces takes a single draw but no ten-draw: the box names the full bag
// and nothing is paid, whether the button or the command asks.
TEST_F(ShopScreensTest, ATenDrawNeedsRoomForTenPieces) {
    // The bag is empty, so a single draw needs 1 of 5 places and fits, while a ten-draw needs 10
    // and does not.
    struct FivePlaces final : IEquipPrivilege {
        cfg::Shop::TeQuanLevelCfg row;
        FivePlaces() { row.EquipPlaceNum = 5; }
        const cfg::Shop::TeQuanLevelCfg* Row() const override { return &row; }
    };
    Lumo::Game::Storage::RegisterStorageModel<EquipModelData>(std::string(EquipModelData::StorageType));
    BuildViews();
    architecture->RegisterModel(std::make_shared<EquipModel>());
    auto equipment = std::make_shared<EquipSystem>();
    equipment->SetPrivilege(std::make_shared<FivePlaces>());
    architecture->RegisterSystem(equipment);
    // Shows that the refusal below comes from the size of the draw and not from a bag that is
    // already full.
    ASSERT_FALSE(equipment->PackageIsFull());
    Shop().SetEquipFreeLotteryNum(1);
    // Plenty of YuanBao, so a lack of money cannot be the reason for the refusal.
    SetCount(kYuanBao, 1000);
    ChouKaView* page = OpenGacha();
    Tap(page, std::string(kEquipBox) + "MultipleBtn");
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(Count(kYuanBao), 1000);
    EXPECT_FALSE(Locked(page));
    EXPECT_EQ(Toasts().back(), "背包已满");
    // Sent without going through the page, so the page's own check is bypassed and the rules have
    // to refuse on their own.
    MultipleLotteryCommand draw;
    draw.Type = cfg::CardPoolType::EquipPool;
    architecture->SendCommand(draw);
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(Count(kYuanBao), 1000) << "the rules refuse it too";
    EXPECT_EQ(Toasts().back(), "背包已满");
    EXPECT_EQ(architecture->GetModel<EquipModel>()->PackageUseVolum(), 0);
    // The expectation has to stand before the tap that causes the log line.
    TestSupport::ExpectLog("has no Equipments.Equip row"); // this world's pool names no real piece
    Tap(page, std::string(kEquipBox) + "FreeBtn");
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(ad->shown, 1) << "one piece fits";
}

TEST_F(ShopScreensTest, TheThousandToggleAppearsOnReachingItsLevelWhileThePageIsOpen) {
    BuildViews();
    ChouKaView* page = OpenGacha();
    EXPECT_FALSE(Shown(page, std::string(kSelect) + "InstantToggle (2)"));
    // Level 2 begins at 300 experience, which is also the unlock level set by the fixture. No
    // frame runs between this and the checks, so the page has to react within the call.
    Shop().AddVipExp(300);
    EXPECT_EQ(Shop().TeQuanLevel, 2);
    EXPECT_TRUE(Shown(page, std::string(kSelect) + "InstantToggle (2)"));
}

TEST_F(ShopScreensTest, AChosenSizeGoesBackToTenOnceTheShellCloses) {
    BuildViews();
    ChouKaView* page = OpenGacha();
    Tap(page, std::string(kSelect) + "InstantToggle (1)");
    // The chosen size lives in the rules and not in the page. Left alone it would outlast the
    // page, which is why it is checked there again after closing.
    EXPECT_EQ(Rules().GetLotteryType(), LotteryType::HunderdLottery);
    EXPECT_EQ(TextAt(page, std::string(kEquipBox) + "MultipleBtn/Desc"), "百连");
    EXPECT_EQ(TextAt(page, std::string(kEquipBox) + "MultipleBtn/ResNum"), "100");
    EXPECT_TRUE(Shown(page, std::string(kEquipBox) + "ButtomDes/HundredLotteryDesc"));
    CloseShop();
    EXPECT_EQ(Rules().GetLotteryType(), LotteryType::TenLottery);
    // The old page pointer belongs to the closed shell, so the page is fetched anew before
    // anything is read.
    page = OpenGacha();
    EXPECT_EQ(TextAt(page, std::string(kEquipBox) + "MultipleBtn/Desc"), "十连");
    EXPECT_EQ(TextAt(page, std::string(kEquipBox) + "MultipleBtn/ResNum"), "10");
    EXPECT_TRUE(At(page, std::string(kSelect) + "InstantToggle")->GetComponent<Engine::Toggle>()->IsOn());
}

TEST_F(ShopScreensTest, TheRevealIsScaledFromTheScreensPixelsAgainstTheDesignScreen) {
    // The screen's shape is compared with 1080 x 2160, a height of 2 times the width. 1080 x 1920
    // is wider in shape: (1080 / 1920) / (1080 / 2160) = 0.5625 / 0.5 = 1.125 goes to x. 1080 x
    // 2400 is taller: (2400 / 1080) / 2 = 1.1111 goes to y. The other axis stays at 1.
    struct Case {
        int width, height;
        float x, y;
    } cases[] = {
        {1080, 1920, 1.125f, 1.0f}, {1080, 2400, 1.0f, 2400.0f / 1080 / 2160 * 1080}, {1080, 2160, 1, 1}};
    for (const Case& c : cases) {
        const Engine::Vector3 s = ChouKaView::RevealScale(c.width, c.height);
        EXPECT_FLOAT_EQ(s.x, c.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(s.y, c.y) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(s.z, 1);
    }
    EXPECT_NEAR(ChouKaView::RevealScale(1080, 2400).y, 1.1111f, 1e-4);
    BuildViews();
    // The size changes before the page opens, so the page shows the scale it computes on opening.
    Engine::Screen::SetResolution(1080, 1920);
    ChouKaView* page = OpenGacha();
    EXPECT_FLOAT_EQ(At(page, "Reveal/BoxSpine")->GetTransform()->LocalScale().x, 1.125f);
}

// ---- the rate table ----------------------------------------------------------------------------

TEST(LotteryRateText, RoundsTheWeightTimesHundredToTwoDecimalsInShortestSinglePrecision) {
    // 0.123456 gives 12.3456 and rounds to 12.35; 0.5 gives 50 with no trailing zeros; 0.3 must
    // read 30 although its single-precision value is not exactly 0.3.
    struct Case {
        float weight;
        const char* text;
    } cases[] = {{0.0125f, "=1.25%"}, {0.5f, "=50%"}, {0.3f, "=30%"},        {0.1875f, "=18.75%"},
                 {1.0f, "=100%"},     {0.0f, "=0%"},  {0.123456f, "=12.35%"}};
    for (const Case& c : cases)
        EXPECT_EQ(LotteryRateText(c.weight), c.text) << c.weight;
}

// One row per distinct pool of the box with the lowest level using it; the player's pool is green
// with its marker; a pool with fewer than four buckets shows 0 for the missing ones and logs.
TEST_F(ShopScreensTest, TheRateTableListsTheBoxsPoolsAndMarksThePlayersCurrentOne) {
    BuildViews();
    // Equipment pools by level are 11, 11, 12, 12, 11, so two rows are expected: pool 11 first
    // used at level 0 and pool 12 at level 2. Level 4 going back to pool 11 adds no third row.
    Shop().AddVipExp(300); // level 2: equipment pool 12
    ChouKaView* page = OpenGacha();
    Tap(page, std::string(kEquipBox) + "RateBtn");
    auto* table = WaitFor<ShopLotteryRateView>();
    ASSERT_NE(table, nullptr);
    // The grid fills its cells over the next frames, so the rows are read after a short wait.
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(TextAt(table, "Bg/Title"), "装备概率");
    struct Row {
        bool current;
        Engine::Color colour;
        std::string rates;
    };
    // Keyed by the level label, so the check does not depend on the order of the cells. Two cells
    // with one label would fold into one entry.
    std::map<std::string, Row> rows;
    Engine::Transform* content = At(table, "Bg/Grid/Viewport/Content")->GetTransform();
    for (int i = 0; i < content->ChildCount(); ++i) {
        Engine::SceneObject* cell = content->GetChild(i)->GetSceneObject();
        // Inactive children are not rows on show and must not be counted.
        if (!cell->ActiveSelf()) continue;
        std::string rates;
        for (const char* r : {"NRate", "RRate", "SRRate", "SSRRate"})
            rates += TextOf(Under(cell, std::string("Views/Rates/") + r + "/Text")) + " ";
        auto* level = Under(cell, "Views/VipLevelBg/Text");
        rows[TextOf(level)] = {Shown(Under(cell, "Views/CurrentSelect")),
                               level->GetComponent<Engine::Text>()->GetColor(), rates};
    }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows["VIP0"].current);
    EXPECT_EQ(rows["VIP0"].colour, Hex("#4C586E"));
    EXPECT_EQ(rows["VIP0"].rates, "=50% =30% =18.75% =1.25% ");
    EXPECT_TRUE(rows["VIP2"].current);
    EXPECT_EQ(rows["VIP2"].colour, Hex("#3A9E6C"));
    // Pool 12 has a single entry of weight 1. It lands in the first bucket, N, and the three
    // missing buckets read 0%.
    EXPECT_EQ(rows["VIP2"].rates, "=100% =0% =0% =0% ");
    Tap(table, "Bg/ConfirmBtn");
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Find<ShopLotteryRateView>(), nullptr);
}

// The activity hall opens the same table for its box's kind.
TEST_F(ShopScreensTest, TheRateTableOpensByBoxKindWithOneRowForASinglePool) {
    BuildViews();
    // No shell is open here: the table works out its title and pools from the box kind alone.
    ShopLotteryRateView::Open(cfg::CardPoolType::HeroPool);
    auto* table = WaitFor<ShopLotteryRateView>();
    ASSERT_NE(table, nullptr);
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(TextAt(table, "Bg/Title"), "侠客概率");
    auto* param = dynamic_cast<ShopLotteryViewParam*>(table->Param.get());
    ASSERT_NE(param, nullptr);
    // Each pair is a level and a pool. Every level uses hero pool 21, so one pair remains, with
    // the lowest level, 0.
    EXPECT_EQ(param->CardPools, (std::vector<std::pair<int32_t, int32_t>>{{0, 21}}));
}

// ---- the card page -----------------------------------------------------------------------------

TEST_F(ShopScreensTest, ACardButtonShowsThePriceThenTheClaimThenTheTakenState) {
    BuildViews();
    auto* cards = Open<CardView>();
    ASSERT_NE(cards, nullptr);
    const std::string btn = "Content/CenterScrollView/Viewport/Content/Card/MonthCard/BuyBtn";
    // Looked up anew at each check, so no pointer is held across the page's redraws.
    auto button = [&] { return At(cards, btn)->GetComponent<Engine::Button>(); };
    // 2999 cents show as 29: whole units, neither rounded up to 30 nor shown with decimals.
    EXPECT_EQ(TextAt(cards, btn + "/Text"), "￥29");
    EXPECT_EQ(ColorAt(cards, btn + "/Text"), Hex("#553D18"));
    EXPECT_TRUE(button()->Interactable());
    // Each step's rewards popup covers the page until the player closes it.
    auto closeRewards = [&] {
        if (auto* rewards = WaitFor<RewardItemView>()) rewards->Close();
        Engine::TestLoop::Frames(30);
    };
    Tap(cards, btn);
    EXPECT_TRUE(Shop().IsHaveMonthCard);
    closeRewards();
    // The claim text is two table entries joined, GetDesc 领取 and Reward 奖励.
    EXPECT_EQ(TextAt(cards, btn + "/Text"), "领取奖励");
    EXPECT_TRUE(button()->Interactable());
    Tap(cards, btn);
    EXPECT_TRUE(Shop().IsReceiveMonthCardTodayRewards());
    closeRewards();
    // After the day's claim the button stays in place but is greyed: another text colour, another
    // sprite and no input. That keeps a second claim on the same day from being tapped.
    EXPECT_EQ(TextAt(cards, btn + "/Text"), "已领取");
    EXPECT_EQ(ColorAt(cards, btn + "/Text"), Hex("#3F4556"));
    EXPECT_FALSE(button()->Interactable());
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(SpriteOf(At(cards, btn)), "Common_Btn_1_2_n");
}

// ---- the privilege page ------------------------------------------------------------------------

class PrivilegePageTest : public ShopScreensTest {
protected:
    // Opens the page on its own, without the shell, which the page does not need in order to show
    // or sell.
    TeQuanView* OpenPrivileges() {
        auto* page = Open<TeQuanView>();
        EXPECT_NE(page, nullptr);
        return page;
    }
    // The shown lines: "+" for a new privilege, "-" for a common one, then the text.
    std::vector<std::string> Lines(TeQuanView* page) {
        // Lines come in child order, and inactive ones are skipped because the page hides the
        // lines that a level does not need.
        std::vector<std::string> out;
        Engine::Transform* content = At(page, "Root/DescContent")->GetTransform();
        for (int i = 0; i < content->ChildCount(); ++i) {
            Engine::SceneObject* line = content->GetChild(i)->GetSceneObject();
            if (!line->ActiveSelf()) continue;
            out.push_back(std::string(Shown(Under(line, "Left/New")) ? "+" : "-") +
                          TextOf(Under(line, "Desc")));
        }
        return out;
    }
    static constexpr const char* kBuy = "Root/Content/ShopItemHeroBox/Free";
    // This node covers two states, a level not reached yet and a gift already bought; its text
    // tells which one it is.
    static constexpr const char* kLock = "Root/Content/ShopItemHeroBox/Lock";
    static constexpr const char* kPrice = "Root/Content/ShopItemHeroBox/Price";
};

TEST_F(PrivilegePageTest, AtLevelZeroItOpensOnLevelOneAndPagesFromZeroToTheTop) {
    BuildViews();
    TeQuanView* page = OpenPrivileges();
    // A level 0 player sees level 1 first. A player at level 1 also starts on level 1, as the sale
    // test below shows, so the next level is not simply always the one shown.
    EXPECT_EQ(page->ShownLevel(), 1);
    EXPECT_EQ(TextAt(page, "Root/TeQuanTop/Title"), "VIP1特权");
    EXPECT_EQ(TextAt(page, "Root/Content/Discount"), "3折");
    // The gift's cells: a count of 1 shows no number.
    std::vector<std::string> counts;
    Engine::Transform* gifts = At(page, "Root/Content/Gifts/Viewport/Content")->GetTransform();
    for (int i = 0; i < gifts->ChildCount(); ++i)
        if (Engine::SceneObject* cell = gifts->GetChild(i)->GetSceneObject(); cell->ActiveSelf())
            counts.push_back(TextOf(Under(cell, "Views/Num")));
    // Sorted so that the order of the cells does not matter; the empty text of the single item
    // sorts before "500".
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<std::string>{"", "500"}));
    EXPECT_TRUE(Shown(page, "Root/Left"));
    Tap(page, "Root/Left");
    EXPECT_EQ(page->ShownLevel(), 0);
    EXPECT_FALSE(Shown(page, "Root/Left"));
    // Four taps lead from level 0 to 4, the table's last level, where the right arrow disappears
    // just as the left one did at 0.
    for (int i = 0; i < 4; ++i)
        Tap(page, "Root/Right");
    EXPECT_EQ(page->ShownLevel(), 4);
    EXPECT_FALSE(Shown(page, "Root/Right"));
    EXPECT_TRUE(Shown(page, "Root/Left"));
}

TEST_F(PrivilegePageTest, ThreeNewAndFiveCommonLinesThenOneAndTwoHideTheRest) {
    BuildViews();
    TeQuanView* page = OpenPrivileges();
    const std::vector<std::string> first = Lines(page);
    // Three new lines come first, then five common ones, so index 3 is the first common line; it
    // also changes colour there.
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[0], "+体力上限130");
    EXPECT_EQ(first[2], "+购买体力2次");
    EXPECT_EQ(first[3], "-上阵4人");
    EXPECT_EQ(first[7], "-上阵3人");
    auto* desc = Under(At(page, "Root/DescContent"), "");
    EXPECT_EQ(desc->GetTransform()
                  ->GetChild(0)
                  ->Find("Desc")
                  ->GetSceneObject()
                  ->GetComponent<Engine::Text>()
                  ->GetColor(),
              Hex("#A4482F"));
    EXPECT_EQ(desc->GetTransform()
                  ->GetChild(3)
                  ->Find("Desc")
                  ->GetSceneObject()
                  ->GetComponent<Engine::Text>()
                  ->GetColor(),
              Hex("#334455"));
    Tap(page, "Root/Right");
    // Level 2 needs three lines, the new one still ahead of the common ones.
    EXPECT_EQ(Lines(page), (std::vector<std::string>{"+体力上限140", "-挂机收益10%", "-购买体力4次"}));
    // The other five lines of level 1 are hidden and kept, not destroyed, so going back to a
    // longer level can reuse them.
    EXPECT_EQ(At(page, "Root/DescContent")->GetTransform()->ChildCount(), 8);
}

// The gift is sold once, at or below the player's level, paid before it is granted; the bought
// state survives a restart.
TEST_F(PrivilegePageTest, AReachedLevelsGiftIsSoldOnceAndStaysBoughtAfterARestart) {
    BuildViews();
    Shop().AddVipExp(100);
    // 250 pays for the gift of 100 twice over. The 150 left would cover a second sale, so it is
    // the bought state that prevents it and not a lack of YuanBao.
    SetCount(kYuanBao, 250);
    TeQuanView* page = OpenPrivileges();
    EXPECT_EQ(TextAt(page, kPrice), "100");
    EXPECT_FALSE(Shown(page, kLock));
    Tap(page, kBuy);
    EXPECT_EQ(Count(kYuanBao), 150);
    EXPECT_EQ(Count(kSilver), 500);
    EXPECT_EQ(TextAt(page, kPrice), "已购买");
    EXPECT_TRUE(Shown(page, kLock));
    EXPECT_EQ(TextAt(page, std::string(kLock) + "/Text"), "已购买");
    EXPECT_FALSE(At(page, kBuy)->GetComponent<Engine::Button>()->Interactable());
    // A second press (or a handler run twice) sells nothing.
    page->BuyGift();
    EXPECT_EQ(Count(kYuanBao), 150);
    EXPECT_EQ(Count(kSilver), 500);
    ConfirmRewards();

    // The views are closed before the world restarts, as they belong to the old one; the shop's
    // screens are registered again because a new world forgets the hooks.
    Manager()->CloseAllView({}, true);
    Engine::TestLoop::Frames(2);
    Restart();
    RegisterShopViews();
    page = OpenPrivileges();
    EXPECT_EQ(TextAt(page, kPrice), "已购买");
    EXPECT_EQ(TextAt(page, std::string(kLock) + "/Text"), "已购买");
}

TEST_F(PrivilegePageTest, AGiftAboveTheLevelOrWithoutEnoughYuanBaoIsNotSold) {
    BuildViews();
    Shop().AddVipExp(100);
    SetCount(kYuanBao, 150);
    TeQuanView* page = OpenPrivileges();
    Tap(page, "Root/Right");
    EXPECT_EQ(page->ShownLevel(), 2);
    EXPECT_TRUE(Shown(page, kLock));
    EXPECT_EQ(TextAt(page, std::string(kLock) + "/Text"), "VIP2解锁");
    // Called directly because the handler has to check for itself, whatever the lock on the screen
    // lets through.
    page->BuyGift();
    EXPECT_EQ(Count(kYuanBao), 150);
    Tap(page, "Root/Left");
    // One below the price of 100, on level 1, which the player has reached: this time the money
    // alone stops the sale, and the toast says so.
    SetCount(kYuanBao, 99);
    Tap(page, kBuy);
    EXPECT_EQ(Count(kYuanBao), 99);
    EXPECT_EQ(Count(kSilver), 0);
    EXPECT_EQ(Toasts().back(), "元宝不足");
    // A refused sale must not be recorded as bought either, or the gift would be lost to the
    // player.
    EXPECT_TRUE(Shop().IsAchivedTeQuanGift().empty());
}

// ---- the resource page -------------------------------------------------------------------------

class ResourcePageTest : public ShopScreensTest {
protected:
    // One entry per child of the group, null for a child without bind info; Row skips those.
    static std::vector<ShopResBindInfo*> Rows(ShopResView* page) {
        std::vector<ShopResBindInfo*> out;
        Engine::Transform* group = At(page, "Res/Scroll View/Viewport/Content/ResGroup")->GetTransform();
        for (int i = 0; i < group->ChildCount(); ++i)
            out.push_back(group->GetChild(i)->GetSceneObject()->GetComponent<ShopResBindInfo>());
        return out;
    }
    static Engine::SceneObject* Row(ShopResView* page, int32_t id) {
        for (ShopResBindInfo* r : Rows(page))
            if (r && r->Id == id) return r->GetSceneObject();
        // Marks the test as failed and goes on with null, so the message names the missing pack.
        ADD_FAILURE() << "no row of pack " << id;
        return nullptr;
    }
};

// Fewer than four packs: the rows are built once per page, however often it shows or sells.
TEST_F(ResourcePageTest, PackRowsAreBuiltOnceAcrossShowsAndPurchases) {
    // The pack rows exist only when payments are on; without them the group stays empty, as a
    // later test shows.
    StaticHelper::IsCanPay = true;
    BuildViews();
    auto* page = Open<ShopResView>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Rows(page).size(), 3u);
    Engine::SceneObject* common = Row(page, 1);
    // The price is 600 cents in whole units, 6, followed by the Money text. The 60 below is the
    // amount of a normal purchase, and the Double mark announces twice that for the first one.
    EXPECT_EQ(TextOf(Under(common, "Views/GetResBtn/Text")), "6元");
    EXPECT_EQ(TextOf(Under(common, "Views/ResNum")), "60");
    EXPECT_EQ(TextOf(Under(common, "Views/VipExp")), "60经验");
    EXPECT_TRUE(Shown(Under(common, "Views/Double")));
    EXPECT_FALSE(Shown(Under(Row(page, 2), "Views/Double")));
    EXPECT_FALSE(Shown(Under(Row(page, 3), "Views/Double")));
    Open<ShopResView>();
    EXPECT_EQ(Rows(page).size(), 3u);
    // The row's path is built from its object name, because rows are made at run time.
    Tap(page, "Res/Scroll View/Viewport/Content/ResGroup/" + common->name + "/Views/GetResBtn");
    EXPECT_EQ(Count(kYuanBao), 120); // the doubled first purchase
    auto* popup = WaitFor<RewardItemView>();
    ASSERT_NE(popup, nullptr) << "the game's rewards popup";
    EXPECT_TRUE(Shown(Under(Row(page, 1), "Views/Double"))) << "the page waits for the popup to close";
    popup->Close();
    Engine::TestLoop::Frames(30);
    EXPECT_EQ(Rows(page).size(), 3u);
    // The page's own list is checked next to the children, since a rebuild could leave old entries
    // in either.
    EXPECT_EQ(page->BindInfos().size(), 3u);
    EXPECT_FALSE(Shown(Under(Row(page, 1), "Views/Double")));
    // The time event makes the page refresh, which has to update the rows in place and not add to
    // them.
    architecture->SendEvent(ShopTimeChangeEvent{});
    EXPECT_EQ(Rows(page).size(), 3u);
}

TEST_F(ResourcePageTest, AQuickIdleShowsTheFinalRewardsPopup) {
    BuildViews();
    Idle().WatchAdForQuickGuaJi();
    // The ad answers a frame later, so the popup has to be waited for. The next check makes sure
    // that the idle reward does not bring up the general rewards popup as well.
    auto* popup = WaitFor<CommonFinalAchiveRewardView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Find<RewardItemView>(), nullptr);
}

TEST_F(ResourcePageTest, WithoutPaymentsOnlyTheAdOffersShowAndEachFollowsItsCount) {
    BuildViews();
    auto* page = Open<ShopResView>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Rows(page).empty());
    const std::string content = "Res/Scroll View/Viewport/Content/";
    EXPECT_TRUE(Shown(page, content + "Energy"));
    EXPECT_EQ(TextAt(page, content + "Energy/Views/Num"), "30");
    EXPECT_EQ(TextAt(page, content + "Energy/Views/WatchAdBtn/Group/Text"), "免费");
    // The count is changed directly and the event then makes the page look again. Each offer
    // follows its own count, so the YuanBao offer stays when the stamina offer goes.
    Shop().SetWatchEnergyAdNum(0);
    architecture->SendEvent(ShopTimeChangeEvent{});
    EXPECT_FALSE(Shown(page, content + "Energy"));
    EXPECT_TRUE(Shown(page, content + "YuanBao"));
}

// ---- the stamina popup -------------------------------------------------------------------------

TEST_F(ShopScreensTest, TheStaminaPopupShowsItsStatesAndRedrawsAtMidnight) {
    BuildViews();
    // Enough for one purchase at 10 and not for two, so the purchase at the end must leave exactly
    // 5.
    SetCount(kYuanBao, 15);
    auto* popup = Open<ShopTiLiView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(ShopServices::IsShopTiLiViewOpen());
    // Level 0 allows 2 purchases a day (TiLiBuyCount).
    EXPECT_EQ(TextAt(popup, "Bg/Remain/RemainCountText"), "2");
    EXPECT_EQ(ColorAt(popup, "Bg/Remain/RemainCountText"), Hex(ShopTiLiView::kTextEnoughColor));
    EXPECT_TRUE(Shown(popup, "BuyBtn/CanBuyGo"));
    EXPECT_FALSE(Shown(popup, "Mask"));
    EXPECT_EQ(TextAt(popup, "BuyBtn/CanBuyGo/ConsumNumText"), "10");
    EXPECT_EQ(ColorAt(popup, "BuyBtn/CanBuyGo/ConsumNumText"), Hex(ShopTiLiView::kTextResEnoughColor));
    EXPECT_EQ(TextAt(popup, "Bg/Reward/ResNum"), "60");

    // Written straight into the model, which tells nobody, so the event is needed for the popup to
    // redraw.
    MainView().RemainTiLiBuyCount = 0;
    architecture->SendEvent(RefreshShopTiLiEvent{});
    Engine::TestLoop::Frames(3);
    EXPECT_TRUE(Shown(popup, "Mask"));
    EXPECT_TRUE(Shown(popup, "Bg/SelectGo"));
    EXPECT_TRUE(Shown(popup, "BuyBtn/NoBuyCountGo"));
    EXPECT_FALSE(Shown(popup, "BuyBtn/CanBuyGo"));
    EXPECT_EQ(ColorAt(popup, "Bg/Remain/RemainCountText"), Hex(ShopTiLiView::kTextNoEnoughColor));
    EXPECT_EQ(SpriteOf(At(popup, "BuyBtn")), "Common_Btn_1_2_n");

    // Past midnight the day's purchases come back and the open popup redraws.
    SetNow(NextLocalMidnight(clock) + 60);
    // No event is sent this time: the popup has to notice the new day by itself while time runs.
    Engine::TestLoop::Seconds(5.5);
    EXPECT_EQ(TextAt(popup, "Bg/Remain/RemainCountText"), "2");
    EXPECT_TRUE(Shown(popup, "BuyBtn/CanBuyGo"));
    EXPECT_FALSE(Shown(popup, "Mask"));

    // Kept as a starting value, so the check is on the 60 added and not on how much stamina the
    // world began with.
    const int64_t stamina = Count(kTiLi);
    Tap(popup, "BuyBtn");
    EXPECT_EQ(Count(kTiLi), stamina + 60);
    EXPECT_EQ(Count(kYuanBao), 5);
    Engine::TestLoop::Frames(3);
    // A successful purchase closes the popup by itself; the test never closes it.
    EXPECT_FALSE(ShopServices::IsShopTiLiViewOpen());
}

} // namespace
} // namespace ShopTest

namespace ShopTest {
namespace {

// The screens' controllers, the pack row's bind info and the list adapters read every declared
// field from a template and keep it in a copy.
TEST_F(ShopViewsTest, EveryDeclaredFieldOfTheScreensReadsAndSurvivesACopy) {
    // Registering the screens is enough here: no world is built and no view is opened.
    RegisterShopViews();
    // Components are looked up by these names as strings, so a renamed or unregistered class shows
    // up here by name before the field check runs.
    for (const char* name :
         {"ShopViewController", "ChouKaViewController", "ShopLotteryRateViewController", "CardViewController",
          "TeQuanViewController", "ShopResViewController", "ShopTiLiViewController", "ShopResBindInfo",
          "ShopLotteryRateGridAdapter", "TeQuanGiftListAdapter"})
        EXPECT_NE(Engine::ComponentRegistry::Find(name), nullptr) << name;
    TestSupport::CheckEveryDeclaredField({"Slider.value", "Dropdown.value"});
}

} // namespace
} // namespace ShopTest
