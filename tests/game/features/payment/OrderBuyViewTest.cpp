// The buy-order dialog: the price on its button, the cells of what the track unlocks, and the
// purchase through the mall.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "game/features/payment/PassPurchase.h"
#include "game/features/payment/views/OrderBuyView.h"
#include "tests/game/features/payment/PayViewsFixture.h"

namespace PayViewsTest {
namespace {

class OrderBuyViewTest : public PaymentTest {
protected:
    void SetUp() override {
        PaymentTest::SetUp();
        // YuanBao drawn from the game's icon atlas.
        nlohmann::json items = nlohmann::json::parse(logic.pack.sources["items_item"]);
        // Only the row of item 1002 is changed; the other items keep the icon settings they had.
        for (auto& item : items)
            if (item["ID"] == 1002) {
                item["AltasName"] = "Icon";
                item["Icon"] = "cube_SR";
            }
        logic.pack.sources["items_item"] = items.dump();
        // The logic starts after the item source has been rewritten, so the tables it works with
        // hold the atlas icon.
        logic.Start();
    }
    // Opens the dialog with fixed texts, so the tests vary only the package, which decides the
    // price and the purchase, and the list, which decides the cells.
    OrderBuyView* OpenDialog(std::string packageId, std::vector<cfg::item::Simple> simples) {
        auto param = std::make_shared<OrderBuyViewParam>();
        param->title = "挑战战令";
        param->ContentText = "解锁全部奖励";
        param->PackageId = std::move(packageId);
        param->ListSimples = std::move(simples);
        auto* view = Open<OrderBuyView>(param);
        Seconds(0.2);
        return view;
    }
    static constexpr const char* kCells = "Container/ContentGroup/ContentRoot/RewardRoot";
    static constexpr const char* kBuy = "Container/Bottom/ButtonGroup/Btn_Confirm";
};

TEST_F(OrderBuyViewTest, ThePriceIsTheProductsWholeYuan) {
    struct Case {
        const char* packageId;
        const char* label;
    };
    // The fraction is dropped, so a price below one yuan reads 0. A package that is not known
    // gives the same label and does not keep the dialog from opening.
    for (const Case c :
         {Case{"pass.30", "30元购买"}, Case{"pass.99", "0元购买"}, Case{"unknown", "0元购买"}}) {
        OrderBuyView* view = OpenDialog(c.packageId, {});
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(TextAt(view, "Container/Bottom/ButtonGroup/Btn_Confirm/Txt_Confirm"), c.label)
            << c.packageId;
        EXPECT_EQ(TextAt(view, "Container/Bottom/ButtonGroup/Btn_Cancel/Txt_Cancel"), "取消");
        EXPECT_EQ(TextAt(view, "Container/Title"), "挑战战令");
        EXPECT_EQ(ActiveChildren(view, kCells), 0) << "an empty list shows no cells";
        // Each case closes its dialog before the next one opens, so the texts read always belong
        // to the package under test.
        view->Close(true);
        Seconds(0.2);
    }
}

TEST_F(OrderBuyViewTest, AnEntryOfChoiceShowsThePlaceholderAndAnswersATapWithAToast) {
    // The middle entry has id 0, which names no item. It still takes a cell of its own, so the
    // entries after it keep their places.
    OrderBuyView* view = OpenDialog("pass.30", {{1002, 50}, {0, 1}, {1006, 30}});
    ASSERT_NE(view, nullptr);
    // Stops the test on a wrong count, because the cells are then fetched by index.
    ASSERT_EQ(ActiveChildren(view, kCells), 3);
    Engine::Transform* cells = At(view, kCells)->GetTransform();
    auto num = [&](int i) {
        return cells->GetChild(i)
            ->Find("Views/Num")
            ->GetSceneObject()
            ->GetComponent<Engine::Text>()
            ->GetText();
    };
    EXPECT_EQ(num(0), "50");
    EXPECT_EQ(num(2), "30");
    // The tap goes to the cell's Views object, the part that answers with the toast, and must not
    // start a purchase.
    ASSERT_TRUE(Engine::UITestInput::Tap(*cells->GetChild(1)->Find("Views")->GetSceneObject()));
    Seconds(0.2);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"自选神兵"}));
    EXPECT_TRUE(mall->purchases.empty());
}

TEST_F(OrderBuyViewTest, AnIconTakesItsSpritesOwnSize) {
    OrderBuyView* view = OpenDialog("pass.30", {{1002, 50}});
    ASSERT_EQ(ActiveChildren(view, kCells), 1);
    // A further wait before measuring, so that the sprite is in place and the icon has taken its
    // size.
    Seconds(0.5);
    auto* icon = dynamic_cast<Engine::RectTransform*>(
        At(view, kCells)->GetTransform()->GetChild(0)->Find("Views/Icon"));
    ASSERT_NE(icon, nullptr);
    // Item 1002 was given its atlas sprite in SetUp. A width of 100 here would mean that the icon
    // was never resized to the sprite.
    EXPECT_EQ(icon->SizeDelta().x, 64.0f) << "the atlas sprite's width, not the template's 100";
    EXPECT_EQ(icon->SizeDelta().y, 64.0f);
}

TEST_F(OrderBuyViewTest, ConfirmingBuysThePackageAndCancellingBuysNothing) {
    OrderBuyView* view = OpenDialog("pass.30", {{1002, 50}});
    ASSERT_TRUE(Tap(view, "Container/Bottom/ButtonGroup/Btn_Cancel"));
    Seconds(0.5);
    EXPECT_TRUE(mall->purchases.empty());
    EXPECT_TRUE(OpenViews<OrderBuyView>().empty());

    // Cancelling has closed the first dialog, so confirming needs a new one. The purchase list is
    // still empty at this point, and the single entry below comes from this tap.
    view = OpenDialog("pass.30", {{1002, 50}});
    ASSERT_TRUE(Tap(view, kBuy));
    Seconds(0.5);
    EXPECT_EQ(mall->purchases, (std::vector<std::string>{"pass.30"}));
    // The dialog closes at once and does not wait for the purchase to end, so nothing in the
    // purchase may rely on the view still being there.
    EXPECT_TRUE(OpenViews<OrderBuyView>().empty()) << "the purchase runs on after the dialog";
}

TEST_F(OrderBuyViewTest, TheDialogOpensByNameForThePasses) {
    auto param = std::make_shared<OrderBuyViewParam>();
    param->PackageId = "pass.30";
    // No view is handed back here, so the test finds the opened dialog by its type.
    PassPurchase::OpenOrderBuyView(param);
    Seconds(0.5);
    EXPECT_EQ(OpenViews<OrderBuyView>().size(), 1u);
    EXPECT_EQ(PassPurchase::GetActivePayValue("pass.30"), 30);
}

} // namespace
} // namespace PayViewsTest
