// The pay-channel choices and the QR payment on their game templates.
#include <gtest/gtest.h>

#include "framework/ui/views/UIAlertView.h"
#include "startup/platform/PluginBridgeService.h"
#include "tests/game/features/payment/PayViewsFixture.h"

namespace PayViewsTest {
namespace {

using Lumo::Service::PayChannel;

class PayViewsTest : public PaymentTest {
protected:
    void SetUp() override {
        PaymentTest::SetUp();
        // The logic starts after the base SetUp because the payment rows must be in the sources by
        // then. First recharge is not started here, so `model` and `system` stay null.
        logic.Start();
    }
    // Opens the channel choice; its callback counts into `calls`.
    PaySelectView* OpenSelect(int& calls) {
        // The callback keeps a reference to `calls`, so the caller's counter has to outlive the
        // view.
        auto param = std::make_shared<PaySelectViewParam>();
        param->CallBack = [&calls] { ++calls; };
        auto* view = Open<PaySelectView>(param);
        Seconds(0.2);
        return view;
    }
};

TEST_F(PayViewsTest, ClosingTheChoiceGoesNoFurtherAndKeepsTheChannel) {
    // A channel is set up front so that the check after closing can tell a kept choice from one
    // that was overwritten.
    PayViewTerms::ChangeProvider(PayChannel::Alipay);
    int calls = 0;
    PaySelectView* view = OpenSelect(calls);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "Panel/CloseBtn"));
    Seconds(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(PayViewTerms::CurrentProvider(), PayChannel::Alipay);
    EXPECT_TRUE(OpenViews<PaySelectView>().empty());
}

TEST_F(PayViewsTest, EachPurchaseUsesTheChannelChosenJustBeforeIt) {
    struct Choice {
        const char* button;
        PayChannel channel;
    };
    // Both rounds run in one case on purpose: the second begins with Alipay current, so WeChat Pay
    // there is a real change and not a leftover.
    for (const Choice c :
         {Choice{"Panel/ZFBPayBtn", PayChannel::Alipay}, Choice{"Panel/WXPayBtn", PayChannel::WeChatPay}}) {
        int calls = 0;
        PayChannel atCallback = PayChannel::None;
        auto param = std::make_shared<PaySelectViewParam>();
        // The channel is read inside the callback, because a check after the wait could not tell
        // whether it changed before or after the purchase went on.
        param->CallBack = [&] {
            ++calls;
            atCallback = PayViewTerms::CurrentProvider();
        };
        auto* view = Open<PaySelectView>(param);
        Seconds(0.2);
        ASSERT_TRUE(Tap(view, c.button));
        Seconds(0.5);
        EXPECT_EQ(calls, 1) << c.button;
        EXPECT_EQ(atCallback, c.channel) << "changed before the purchase goes on";
        EXPECT_TRUE(OpenViews<PaySelectView>().empty());
    }
}

TEST_F(PayViewsTest, TheFrameworksChoiceReportsATwiceTappedChannelOnce) {
    std::vector<PayChannel> reported;
    auto param = std::make_shared<UIPayOptionsViewParam>();
    param->onPaymentSelected = [&](PayChannel c) { reported.push_back(c); };
    auto* view = Open<UIPayOptionsView>(param);
    Seconds(0.2);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "Panel/btnAlipay"));
    // The second tap goes straight to the button with no time passing in between, so it lands
    // while the view is still there. The list below must then hold one Alipay, not two.
    Engine::UITestInput::Tap(*At(view, "Panel/btnAlipay")); // while it closes
    Seconds(0.5);
    EXPECT_EQ(reported, (std::vector<PayChannel>{PayChannel::Alipay}));
    EXPECT_EQ(PayViewTerms::CurrentProvider(), PayChannel::Alipay);
}

TEST_F(PayViewsTest, TheQrPaymentShowsTheCodeAndClosesOnlyWhenThePlayerSaysItIsPaid) {
    int paid = 0;
    auto param = std::make_shared<UIPayQRCodeViewParam>();
    param->content = "https://pay.example/order/1";
    param->callback = [&] { ++paid; };
    auto* view = Open<UIPayQRCodeView>(param);
    Seconds(0.2);
    ASSERT_NE(view, nullptr);
    const Engine::Texture* code = view->Code();
    ASSERT_NE(code, nullptr);
    // The expected picture comes from the same generator, so this checks the content and settings
    // the view passes on, not the encoding itself.
    auto expected = Lumo::PluginBridgeService::GenQRCode(param->content, 16, 2);
    EXPECT_EQ(code->width, expected->width) << "16 pixels a module, level Q";
    EXPECT_EQ(code->pixels, expected->pixels);

    // Asks for the open alerts afresh at each use, since the alert from the first close is gone by
    // the second.
    auto alert = [&] { return OpenViews<Lumo::Game::UI::UIAlertView>(); };
    ASSERT_TRUE(Tap(view, "Panel/btnClose"));
    Seconds(0.5);
    ASSERT_EQ(alert().size(), 1u);
    ASSERT_TRUE(Tap(alert().front(), "Panel/BtnCancel"));
    Seconds(0.5);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(OpenViews<UIPayQRCodeView>().size(), 1u) << "cancelling leaves the code on screen";

    // Finding exactly one alert again shows that the cancelled one was closed and that the view
    // can still ask a second time.
    ASSERT_TRUE(Tap(view, "Panel/btnClose"));
    Seconds(0.5);
    ASSERT_EQ(alert().size(), 1u);
    ASSERT_TRUE(Tap(alert().front(), "Panel/BtnConfirm"));
    Seconds(0.5);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(OpenViews<UIPayQRCodeView>().empty());
}

} // namespace
} // namespace PayViewsTest
