// The store screen on its game template: the three tabs and their grids, the price colours that
// follow the counts, the bought and owned cells, the bottom bar's buttons and the timer's refresh.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ColorUtility.h"
#include "engine/ui/Toggle.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/RandomSystem.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerSystem.h"
#include "game/features/shop/CommonResouceAchivedSystem.h"
#include "game/features/shop/StoreModel.h"
#include "game/features/shop/StoreRegister.h"
#include "game/features/shop/StoreSystem.h"
#include "game/features/shop/views/StoreView.h"
#include "tests/game/common/CommonViewFixture.h"
#include "tests/game/features/shop/StoreFixture.h"

namespace ShopTest {
namespace {

using Lumo::Utils::TimeUtil;

// Runs the store screen on the common view fixture with the same rows as StoreFixture, but with an
// architecture of its own that holds only the models and systems registered below. Tests set the
// counts, open the store, tap by node path and let frames pass before they read the result.
class StoreViewTest : public CommonTest::CommonViewTest {
protected:
    void SetUp() override {
        CommonViewTest::SetUp();
        TestSupport::ExpectLog("UIToast");
        // Registration and all table sources come before logic.Start(), so the start already finds
        // the stores and their rows.
        RegisterStores();
        nlohmann::json items = nlohmann::json::parse(StoreItems());
        logic.pack.sources["items_item"] = items.dump();
        logic.pack.sources["items_randomitempool"] = kRandomPools;
        logic.pack.sources["tianxiastore"] = kTianXia;
        logic.pack.sources["treasureplace"] = TreasureRows(6);
        logic.pack.sources["storecolumn"] = StoreColumns(1);
        logic.pack.sources["skinstore"] = kSkinStore;
        logic.pack.sources["individuation_skin"] = kSkins;
        logic.pack.sources["vertical"] = StoreVertical();
        // Merged into the texts already there instead of replacing them, so texts the common views
        // use stay available; where both have a key, the store's text wins.
        nlohmann::json texts = nlohmann::json::parse(logic.pack.sources["codei18n"]);
        texts.update(nlohmann::json::parse(StoreTexts()));
        logic.pack.sources["codei18n"] = texts.dump();
        // Set before the models are created, so that the whole test lives at the fixture's 11:00
        // and not at the machine's time.
        TimeUtil::SetServerTime(clock);
        logic.Start();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        // Only a raw pointer is handed out; the fixture's unique_ptr stays the owner and must live
        // as long as the screen uses it.
        CommonServices::Architecture() = architecture.get();
        // Models come before systems, here as in BuildStores.
        architecture->RegisterModel(std::make_shared<RandomModel>());
        StoreModelEntry().registerFn(*architecture);
        architecture->RegisterModel(std::make_shared<GameLogic::Player::PlayerModel>());
        architecture->RegisterSystem(std::make_shared<RandomSystem>());
        StoreSystemEntry().registerFn(*architecture);
        CommonResouceAchivedSystemEntry().registerFn(*architecture);
        architecture->RegisterSystem(std::make_shared<GameLogic::Player::PlayerSystem>());
        // Keeps only the item id, because the amounts passed to the dialog are checked in the rule
        // tests.
        CommonResouceAchivedNeighbours::Get().OpenDialog = [this](int32_t id, int64_t, int32_t) {
            dialogs.push_back(id);
        };
    }
    void TearDown() override {
        // The view is closed and given two frames to go away while the architecture still exists.
        // The hook is reset after that, since it captures this fixture, and the architecture is
        // destroyed before the base fixture's tear-down.
        if (Manager()) Manager()->CloseView<StoreView>();
        Engine::TestLoop::Frames(2);
        CommonResouceAchivedNeighbours::Reset();
        architecture.reset();
        CommonViewTest::TearDown();
    }
    // The two frames let the grids lay out their cells; before that Cell() may find none.
    StoreView* OpenStore() {
        auto* view = Open<StoreView>();
        Engine::TestLoop::Frames(2);
        return view;
    }
    StoreModel& State() { return *architecture->GetModel<StoreModel>(); }
    // Returns null when the grid has no visible holder for the index, so tests assert the result
    // before they use it. Adapter must be the type that sits on the named grid.
    template <class Adapter> static Engine::SceneObject* Cell(StoreView* view, const char* grid, int index) {
        Engine::ItemViewsHolder* h =
            At(view, grid)->GetComponent<Adapter>()->GetItemViewsHolderIfVisible(index);
        return h ? h->Object() : nullptr;
    }
    // Records a failure with the path when the cell or the node is missing, so the log says which
    // part was looked for.
    static Engine::SceneObject* Part(Engine::SceneObject* cell, const char* path) {
        Engine::Transform* t = cell ? cell->GetTransform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->GetSceneObject() : nullptr;
    }
    // The cell's own copy of the grid's shelf rail.
    static bool HasRail(Engine::SceneObject* cell) {
        Engine::Transform* t = cell->GetTransform();
        // Looks at direct children only and compares the start of the name, so a suffix on the
        // copy's name does not matter.
        for (int i = 0; i < t->ChildCount(); ++i)
            if (t->GetChild(i)->GetSceneObject()->name.starts_with("LanGan")) return true;
        return false;
    }
    // Asks for the state in the hierarchy: a node that is active itself but lies under a hidden
    // parent counts as not shown.
    static bool Shown(Lumo::UI::UIView* view, const char* path) {
        return At(view, path)->ActiveInHierarchy();
    }
    static std::string TextAt(Lumo::UI::UIView* view, const char* path) {
        return At(view, path)->GetComponent<Engine::Text>()->GetText();
    }
    // Dereferences the parse result unchecked, so pass only well-formed colour literals.
    static Engine::Color Hex(const char* hex) { return *Engine::ColorUtility::TryParseHtmlString(hex); }
    static void SetCount(int32_t id, int64_t n) {
        // Adding zero first makes sure there is an entry for the item, because the next line uses
        // it without a check.
        ItemHelper::AddItem(id, 0);
        ItemHelper::GetItem(id)->SetLeftNum(n);
    }
    static int64_t Count(int32_t id) {
        const Item* item = ItemHelper::GetItem(id);
        // An item the player has never had counts as zero.
        return item ? item->LeftNum : 0;
    }

    static constexpr const char* kTianXiaGrid = "StoreBg/Stores/TianXia/Grid";
    static constexpr const char* kTreasureGrid = "StoreBg/Stores/Treasure/Grid";
    static constexpr const char* kSkinGrid = "StoreBg/Stores/Skin/Grid";
    static constexpr const char* kTabs = "StoreBg/Top/QualityToggleGroup/";
    static constexpr const char* kRefresh = "StoreBg/Bottom/CommonBotton/TreasureStoreBottom/RefreshButton";
    static constexpr const char* kGetRes = "StoreBg/Bottom/CommonBotton/TianXiaStoreBottom/GetButton";

    // Counted from a local midnight, so it is 11:00 in whatever time zone the test runs. Of the
    // default refresh times 0:00 has then passed and 12:00 is one hour ahead, which the timer test
    // relies on.
    double clock = NextLocalMidnight(1'800'000'000) + 11 * 3600; // local 11:00
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::vector<int32_t> dialogs;
};

// Starts with 5 against a price of 10, so the price is drawn in the colour for too little. Raising
// the count to 70 must recolour it with no frame in between, and buying through the cell leaves
// 60.
TEST_F(StoreViewTest, TheTianXiaTabRecoloursItsPricesAsJiangHuLingComesAndBuysThroughItsCells) {
    SetCount(kJiangHuLing, 5);
    StoreView* view = OpenStore();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Shown(), StoreType::TianXiaStore);
    EXPECT_TRUE(Shown(view, kTianXiaGrid));
    EXPECT_FALSE(Shown(view, kTreasureGrid));
    EXPECT_FALSE(Shown(view, "StoreBg/RefreshTimeDetail"));
    EXPECT_EQ(TextAt(view, "StoreBg/Top/QualityToggleGroup/TianXiaStore/Text"), "");
    EXPECT_EQ(TextAt(view, "StoreBg/Top/JiangHuLing/Num"), "5");
    Engine::SceneObject* cell = Cell<TianXiaStoreGridAdapter>(view, kTianXiaGrid, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(Cell<TianXiaStoreGridAdapter>(view, kTianXiaGrid, 1), nullptr);
    EXPECT_TRUE(HasRail(cell));
    auto* price = Part(cell, "Views/Icon/ConsumGoldNumText")->GetComponent<Engine::Text>();
    EXPECT_EQ(price->GetText(), "10");
    EXPECT_EQ(price->GetColor(), Hex("#FF4343"));

    SetCount(kJiangHuLing, 70);
    // The cell and its price are looked up again after the change, so the test does not depend on
    // the grid keeping the same objects.
    cell = Cell<TianXiaStoreGridAdapter>(view, kTianXiaGrid, 0);
    price = Part(cell, "Views/Icon/ConsumGoldNumText")->GetComponent<Engine::Text>();
    EXPECT_EQ(price->GetColor(), Hex("#D7C892")) << "recoloured at once";
    EXPECT_EQ(TextAt(view, "StoreBg/Top/JiangHuLing/Num"), "70");

    ASSERT_TRUE(Engine::UITestInput::Tap(*Part(cell, "Views/Icon/ButtonBuy")));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Count(kIron), 10);
    EXPECT_EQ(Count(kJiangHuLing), 60);
}

// Follows one good through its cell: for sale, bought, then pressed again. The tab switch is
// checked on the way, with the grid, the refresh times, the remaining count and the colours of
// both tab labels.
TEST_F(StoreViewTest, ABoughtTreasureGoodShowsItAndIgnoresItsBuyButton) {
    SetCount(kYuanBao, 1000);
    StoreView* view = OpenStore();
    ASSERT_TRUE(Tap(view, "StoreBg/Top/QualityToggleGroup/TreasureStore"));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(view->Shown(), StoreType::TreasureStore);
    EXPECT_TRUE(Shown(view, kTreasureGrid));
    EXPECT_FALSE(Shown(view, kTianXiaGrid));
    EXPECT_TRUE(Shown(view, "StoreBg/RefreshTimeDetail"));
    EXPECT_EQ(TextAt(view, "StoreBg/RefreshTimeDetail/Text"), "每日0点、12点、18点自动刷新");
    EXPECT_EQ(TextAt(view, "StoreBg/Bottom/CommonBotton/TreasureStoreBottom/RemainRefreshNum"), "剩余2次");
    EXPECT_EQ(At(view, "StoreBg/Top/QualityToggleGroup/TreasureStore/Text")
                  ->GetComponent<Engine::Text>()
                  ->GetColor(),
              Hex("#5A4118"));
    EXPECT_EQ(At(view, "StoreBg/Top/QualityToggleGroup/TianXiaStore/Text")
                  ->GetComponent<Engine::Text>()
                  ->GetColor(),
              Hex("#3B3A33"));
    Engine::SceneObject* cell = Cell<StoreGridAdapter>(view, kTreasureGrid, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(Cell<StoreGridAdapter>(view, kTreasureGrid, 2), nullptr);
    EXPECT_FALSE(Part(cell, "Views/Icon/HaveBuyText")->ActiveInHierarchy());
    ASSERT_TRUE(Engine::UITestInput::Tap(*Part(cell, "Views/Icon/ButtonBuy")));
    Engine::TestLoop::Frames(2);
    const int64_t left = Count(kYuanBao);
    // Which three goods are on offer is random, so the exact price is unknown here; it only has to
    // be more than nothing.
    EXPECT_LT(left, 1000);
    ASSERT_NE(Manager()->GetSingletonView<CommonFinalAchiveRewardView>(), nullptr)
        << "the good's rewards popup";
    // The popup is closed first, so that the next press is made on the store itself.
    Manager()->CloseView<CommonFinalAchiveRewardView>();
    Engine::TestLoop::Frames(2);
    cell = Cell<StoreGridAdapter>(view, kTreasureGrid, 0);
    EXPECT_TRUE(Part(cell, "Views/Icon/HaveBuyText")->ActiveInHierarchy());
    EXPECT_FALSE(Part(cell, "Views/Icon/ConsumGoldNumText")->ActiveInHierarchy());
    // The button still takes the tap, which is why the tap is asserted; what must not happen is a
    // second payment.
    ASSERT_TRUE(Engine::UITestInput::Tap(*Part(cell, "Views/Icon/ButtonBuy")));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Count(kYuanBao), left);
}

TEST_F(StoreViewTest, TheRefreshButtonChecksTheCountAndThePriceBeforeTheRules) {
    StoreView* view = OpenStore();
    ASSERT_TRUE(Tap(view, "StoreBg/Top/QualityToggleGroup/TreasureStore"));
    Engine::TestLoop::Frames(2);
    SetCount(kJiangHuLing, 30);
    // With 30 the price of 10 is covered, so the used-up count is the only reason to refuse. The
    // toast says so and no dialog opens.
    State().ShouDongRefreshRemainNum = 0;
    ASSERT_TRUE(Tap(view, kRefresh));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Count(kJiangHuLing), 30);
    EXPECT_EQ(Toasts().back(), "今日刷新次数已用完");
    EXPECT_TRUE(dialogs.empty());

    // The refresh count is still 0 here, so both conditions fail at once. The dialog and the toast
    // about JiangHuLing show that a price that cannot be paid is reported ahead of a used-up
    // count.
    SetCount(kJiangHuLing, 5);
    ASSERT_TRUE(Tap(view, kRefresh));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(dialogs, std::vector<int32_t>{kJiangHuLing}) << "the obtain-resource dialog of JiangHuLing";
    EXPECT_EQ(Toasts().back(), "江湖令不足");

    // Now both conditions hold: 10 of the 30 are paid, and the label drops to 0 remaining.
    State().ShouDongRefreshRemainNum = 1;
    SetCount(kJiangHuLing, 30);
    ASSERT_TRUE(Tap(view, kRefresh));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Count(kJiangHuLing), 20);
    EXPECT_EQ(TextAt(view, "StoreBg/Bottom/CommonBotton/TreasureStoreBottom/RemainRefreshNum"), "剩余0次");
}

// The store opens on the TianXia tab, whose bottom bar holds this button, so no tab is tapped
// first. While ads are left the press opens the dialog; at 0 it only shows a toast and the number
// of dialogs stays at one.
TEST_F(StoreViewTest, TheFreeJiangHuLingButtonOffersTheAdOrSaysNoneIsLeft) {
    StoreView* view = OpenStore();
    ASSERT_TRUE(Tap(view, kGetRes));
    EXPECT_EQ(dialogs, std::vector<int32_t>{kJiangHuLing});
    State().WatchAdNumJiangHuLing = 0;
    ASSERT_TRUE(Tap(view, kGetRes));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(Toasts().back(), "广告次数已用完");
}

TEST_F(StoreViewTest, AnOwnedSkinShowsTheMaskAndIgnoresItsBuyButton) {
    SetCount(kSkinFragment, 200);
    // Given before the store opens, so the cell is drawn as owned from the start.
    architecture->GetModel<GameLogic::Player::PlayerModel>()->AddSkin(kSkinA, false);
    StoreView* view = OpenStore();
    ASSERT_TRUE(Tap(view, "StoreBg/Top/QualityToggleGroup/SkinStore"));
    Engine::TestLoop::Frames(2);
    // The skin tab swaps the bottom bar: the common one is hidden as a whole and the skin store's
    // own takes its place.
    EXPECT_FALSE(Shown(view, "StoreBg/Bottom/CommonBotton"));
    EXPECT_TRUE(Shown(view, "StoreBg/Bottom/SkinStoreBottom"));
    Engine::SceneObject* owned = Cell<SkinStoreGridAdapter>(view, kSkinGrid, 0);
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(Part(owned, "Views/CommonItem/go/Mask")->ActiveInHierarchy());
    EXPECT_EQ(Part(owned, "Views/Icon/HaveBuyText")->GetComponent<Engine::Text>()->GetText(), "已拥有");
    // 200 would pay the price of 50, so the unchanged count shows that ownership stops the
    // purchase. The second skin is not owned and costs 80, which takes the count to 120 and
    // updates the number at the top.
    ASSERT_TRUE(Engine::UITestInput::Tap(*Part(owned, "Views/Icon/ButtonBuy")));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Count(kSkinFragment), 200);
    Engine::SceneObject* other = Cell<SkinStoreGridAdapter>(view, kSkinGrid, 1);
    ASSERT_TRUE(Engine::UITestInput::Tap(*Part(other, "Views/Icon/ButtonBuy")));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Count(kSkinFragment), 120);
    EXPECT_EQ(TextAt(view, "StoreBg/Top/CoinSkin/Num"), "120");
}

// The screen looks for a due refresh after ten seconds of game time, not in each frame. A time
// that passes between two checks is therefore served at the next one, and served once.
TEST_F(StoreViewTest, TheTimerRefreshesTheOfferEveryTenSecondsOfGameTimeOnceATimePassed) {
    StoreView* view = OpenStore();
    ASSERT_TRUE(Tap(view, "StoreBg/Top/QualityToggleGroup/TreasureStore"));
    Engine::TestLoop::Frames(2);
    const Lumo::Utils::DateTime shown = State().DataTimeRefresh();
    EXPECT_NE(shown, Lumo::Utils::DateTime()) << "the show ran the refresh of 00:00 on a new save";
    // A copy and not a reference, so it still holds the old offer after the refresh. The new offer
    // repeats none of its goods, so the two maps must differ.
    const auto before = State().GetItemsBuy();
    TimeUtil::SetServerTime(clock + 3600 + 5); // 12:00:05
    Seconds(4);
    EXPECT_EQ(State().DataTimeRefresh(), shown) << "under ten seconds since the last check";
    // 4 + 7 makes 11 seconds since the last check, so the check falls in this stretch, finds 12:00
    // passed and renews the offer.
    Seconds(7);
    EXPECT_NE(State().DataTimeRefresh(), shown);
    EXPECT_NE(State().GetItemsBuy(), before);
    const Lumo::Utils::DateTime refreshed = State().DataTimeRefresh();
    // Long enough for one more check, which finds the 12:00 refresh done and 18:00 still ahead.
    Seconds(11);
    EXPECT_EQ(State().DataTimeRefresh(), refreshed) << "one refresh for 12:00";
}

} // namespace
} // namespace ShopTest
