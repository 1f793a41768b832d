/*
 * Checks the reward popups, the item tips and the currency top bar against a real inventory kept
 * by ItemHelper. Rewards are granted before a popup opens, so the expected counts include that
 * first grant, and doubling adds the same amounts again. Taps go through the scene nodes, and
 * simulated time then lets the ad, the callbacks and the closing run. The item counts are
 * observable, which the last test uses to follow the bar's texts and to see that its observers go
 * away with it.
 */
#include <gtest/gtest.h>

#include "game/common/CommenTopBars.h"
#include "game/common/CommerceStandIns.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonView.h"
#include "game/common/ItemTipsView.h"
#include "tests/fixtures/ads/FakeAd.h"
#include "tests/game/common/CommonViewFixture.h"

namespace CommonTest {
namespace {

class RewardViewTest : public CommonViewTest {
protected:
    void SetUp() override {
        CommonViewTest::SetUp();
        logic.Start();
        ad = std::make_shared<TestSupport::FakeAd>();
        CommonServices::SetAd(ad);
    }
    std::shared_ptr<TestSupport::FakeAd> ad;
    // The texts of the grid's visible cells, in order.
    std::vector<std::string> Cells(Lumo::UI::UIView* view) {
        // Turns a cell into one string: the count, then " star N", " ssr" and " first" for the
        // marks that are active. A single plain item gives "", and a single item with three stars
        // gives " star 3". Inactive children are skipped, and without a content node the list
        // stays empty.
        std::vector<std::string> out;
        Engine::Transform* content = view->ViewObject->GetTransform()->Find("Grid/Viewport/Content");
        for (int i = 0; content && i < content->ChildCount(); ++i) {
            Engine::SceneObject* cell = content->GetChild(i)->GetSceneObject();
            if (!cell->ActiveSelf()) continue;
            std::string text =
                cell->GetTransform()->Find("Num")->GetSceneObject()->GetComponent<Engine::Text>()->GetText();
            if (cell->GetTransform()->Find("Star")->GetSceneObject()->ActiveSelf())
                text += " star " + cell->GetTransform()
                                       ->Find("Star/Num")
                                       ->GetSceneObject()
                                       ->GetComponent<Engine::Text>()
                                       ->GetText();
            if (cell->GetTransform()->Find("SSR")->GetSceneObject()->ActiveSelf()) text += " ssr";
            if (cell->GetTransform()->Find("First")->GetSceneObject()->ActiveSelf()) text += " first";
            out.push_back(text);
        }
        return out;
    }
    // The items are already in the inventory when this returns, and RewardList holds the record of
    // them. Tests must count this grant in: 10 silver granted here reads as 10 even if the popup
    // pays nothing.
    static std::shared_ptr<CommonFinalAchiveRewardViewParam> Granted(std::vector<cfg::item::Simple> items) {
        auto param = std::make_shared<CommonFinalAchiveRewardViewParam>();
        ItemHelper::AddItems(items, &param->RewardList);
        return param;
    }
};

TEST_F(RewardViewTest, ShowsTheGrantedListAndDoublesItThroughAnAd) {
    auto param = Granted({{1001, 15000}, {1002, 1}, {2001, 2}});
    // Registered before item 10003 is added, so that the addition goes through it. It appends an
    // entry to the list and leaves the counts alone; the list may be null, hence the check.
    ItemHelper::RegisterItemTypeAddAction(1, [](int32_t id, int64_t n, bool, std::vector<ItemExtend>* list) {
        if (list) list->push_back(ItemExtend{id, ItemHelper::GetItemCfg(id), n, false});
    });
    ItemHelper::AddItem(10003, 1, &param->RewardList, true);
    // Pushed straight into the list without AddItem, so the inventory count stays 0. If the
    // doubling granted this entry, the VipExp check below would see 9.
    param->RewardList.push_back(
        ItemExtend{1006, ItemHelper::GetItemCfg(1006), 9, true}); // a first-clear reward
    int middle = 0;
    param->MiddleAction = [&] { ++middle; };
    auto* view = Open<CommonAchiveRewardView>(param);
    ASSERT_NE(view, nullptr);
    Seconds(0.2);
    // The cells keep the order of the list. 15000 is shortened to 1.5万, and a count of 1 is left
    // blank, which is why the second text is empty and the fourth begins with its star.
    EXPECT_EQ(Cells(view), (std::vector<std::string>{"1.5万", "", "2", " star 3", "9 ssr first"}));
    EXPECT_EQ(At(view, "CommonBtnD (1)/Text (Legacy) (1)")->GetComponent<Engine::Text>()->GetText(),
              "双倍领取");

    ASSERT_TRUE(Tap(view, "CommonBtnD (1)"));
    Seconds(0.5);
    EXPECT_EQ(ad->shown, 1);
    // The first grant plus the doubled one: 15000 + 15000. The next two counts follow in the same
    // way, 1 + 1 and 2 + 2.
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 30000);
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::YuanBao)->LeftNum, 2);
    EXPECT_EQ(ItemHelper::GetItem(2001)->LeftNum, 4);
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::VipExp)->LeftNum, 0)
        << "first-clear rewards are not doubled";
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::JiangHuLing)->LeftNum, CommonServices::Shop().JHL())
        << "the ad pays its own reward too";
    EXPECT_EQ(middle, 1);
    // GetViews may return no list at all. value_or turns that into an empty one, so both forms
    // count as closed.
    EXPECT_FALSE(Manager()
                     ->GetViews(typeid(CommonAchiveRewardView))
                     .value_or(std::vector<Lumo::UI::UIView*>{})
                     .size());
}

TEST_F(RewardViewTest, AFailedAdLeavesThePopupOpenAndGrantsNothing) {
    ad->succeed = false;
    auto* view = Open<CommonAchiveRewardView>(Granted({{1001, 10}}));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "CommonBtnD (1)"));
    Seconds(0.5);
    // The 10 comes from Granted; a doubled reward would read 20.
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 10);
    EXPECT_EQ(Manager()->GetTopView(), view);
}

// FinalOkAction runs once when the popup is shown and again on the OK button, so a callback passed
// here must bear being run twice.
TEST_F(RewardViewTest, ThePlainPopupRunsItsOkActionOnShowAndOnOk) {
    auto param = Granted({{1001, 1}, {1002, 1}, {1003, 1}, {1004, 1}, {1006, 1}});
    int finalOk = 0;
    param->FinalOkAction = [&] { ++finalOk; };
    auto* view = Open<CommonFinalAchiveRewardView>(param);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(finalOk, 1);
    auto* grid = At(view, "Grid")->GetComponent<CommonItemGridAdapter>();
    EXPECT_EQ(grid->childAlignment, Engine::TextAnchor::UpperCenter) << "five rewards are centred";
    EXPECT_FALSE(At(view, "CommonBtnD (1)")->ActiveSelf());
    ASSERT_TRUE(Tap(view, "CommonBtn"));
    Seconds(0.5);
    EXPECT_EQ(finalOk, 2);
}

TEST_F(RewardViewTest, ACellOpensTheItemTips) {
    auto* view = Open<CommonFinalAchiveRewardView>(Granted({{1001, 3}, {30003, 1}}));
    ASSERT_NE(view, nullptr);
    Seconds(0.2);
    Engine::Transform* content = view->ViewObject->GetTransform()->Find("Grid/Viewport/Content");
    ASSERT_GE(content->ChildCount(), 1);
    // The first cell belongs to item 1001, the first of the granted list, so the tips must carry
    // its name. Opened this way there is no selection to make, and the bottom block stays hidden.
    ASSERT_TRUE(Engine::UITestInput::Tap(*content->GetChild(0)->GetSceneObject()));
    Seconds(0.5);
    auto* tips = dynamic_cast<ItemTipsView*>(Manager()->GetTopView());
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(At(tips, "Bg/NameText")->GetComponent<Engine::Text>()->GetText(), "银两");
    EXPECT_FALSE(At(tips, "Bg/Buttom")->ActiveSelf());
}

TEST_F(RewardViewTest, SelectingTheCurrentWishingTargetDoesNothing) {
    // The hook returns the id of the item on show, which makes the button read as already
    // selected. A tap must then neither call SelectAction nor close the tips.
    ItemTipsView::CurrentWishingTarget = [] { return 30003; };
    int selected = 0;
    auto param = std::make_shared<ItemTipsViewParam>();
    param->itemCfg = ItemHelper::GetItemCfg(30003);
    param->IsUseSelectBtn = true;
    param->SelectAction = [&] { ++selected; };
    auto* tips = Open<ItemTipsView>(param);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(At(tips, "Bg/Buttom/SelectBtn/Text")->GetComponent<Engine::Text>()->GetText(),
              "<color=#423C31>已选择</color>");
    ASSERT_TRUE(Tap(tips, "Bg/Buttom/SelectBtn"));
    Seconds(0.5);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(Manager()->GetTopView(), tips);
    // The hook is static and outlives this test. Left in place, it would go on naming 30003 as the
    // target in the tests that run after it.
    ItemTipsView::CurrentWishingTarget = nullptr;
}

TEST_F(RewardViewTest, TheTopBarFollowsTheCounts) {
    auto shop = std::make_shared<StandInShopPrivilege>();
    CommonServices::SetShop(shop);
    ItemHelper::AddItemByFlag(ItemFlag::Silver, 1234567);
    ItemHelper::AddItemByFlag(ItemFlag::TiLi, 95);
    auto observers = [] {
        return std::pair(ItemHelper::GetItemHasEventByFlag(ItemFlag::Silver)->ObserverCount(),
                         ItemHelper::GetItemHasEventByFlag(ItemFlag::TiLi)->ObserverCount());
    };
    // Taken before the bar exists, because other parts may already observe these counts. The test
    // compares against this snapshot and not against zero.
    const auto before = observers();
    auto* common = Open<CommonView>();
    ASSERT_NE(common, nullptr);
    Engine::TestLoop::Frames(2);
    auto text = [&](const char* path) { return At(common, path)->GetComponent<Engine::Text>()->GetText(); };
    // 1234567 / 10000 = 123.4567, rounded to one decimal. After the 100000 added below it is
    // 133.4567, shown as 133.5万.
    EXPECT_EQ(text("CommenTop/Silver/Text"), "123.5万");
    EXPECT_EQ(text("CommenTop/Energy/Text"), "<color=#49FF8B>95</color>/120");
    // The text is read right after the addition, with no frame in between, so the observer has to
    // update it during the call.
    ItemHelper::AddItem(1001, 100000, nullptr, true);
    EXPECT_EQ(text("CommenTop/Silver/Text"), "133.5万");
    shop->tl = 150;
    // The new limit of 150 reaches the bar through this event; stamina itself stays at 95, so its
    // own observer has no change to report.
    TestArchitecture::Interface()->SendEvent(TeQuanLevelChangeEvent{});
    EXPECT_EQ(text("CommenTop/Energy/Text"), "<color=#49FF8B>95</color>/150");

    // Closed and destroyed, the bar leaves no observer behind.
    EXPECT_GT(observers().first, before.first);
    EXPECT_GT(observers().second, before.second);
    Manager()->CloseAllView({}, true);
    Seconds(1);
    EXPECT_EQ(observers(), before);
    // Changes the count once more after the bar is destroyed; an observer left behind would now be
    // called on a dead object.
    ItemHelper::AddItem(1001, 1, nullptr, true);
}

} // namespace
} // namespace CommonTest
