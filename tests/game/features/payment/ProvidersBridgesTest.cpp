// The providers and host bridges: WeChat Pay result codes and messages, the older purchase handed
// to verification, Alipay's result text and empty order data, channels without a provider, and the
// host forms of WeChat login and pay.
#include <gtest/gtest.h>

#include "tests/game/features/payment/PaymentFixture.h"

namespace PaymentTest {
namespace {

using namespace Lumo::Game::IAP;

class Providers : public PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        config = std::make_shared<Config>();
        config->openID = "open-1";
        config->Verify = [this](TransactionPtr t) { verified.push_back(t); };
        config->OnPurchaseCanceled = [this](TransactionPtr t) { cancelled.push_back(t); };
        config->OnPurchaseFailed = [this](const std::string& m, TransactionPtr t) {
            failures.push_back(m);
            failed.push_back(t);
        };
        manager = std::make_unique<Manager>(config);
    }
    TransactionPtr Purchase(PayChannel channel, const std::string& extraInfo) {
        auto t = std::make_shared<ClientTransaction>();
        t->transactionId = "t" + std::to_string(++serial);
        t->channel = channel;
        manager->PurchaseItem(Item{}, t, extraInfo);
        return t;
    }
    static std::string WeChatOrder(const std::string& id) {
        return R"({"appid":"a","partnerid":"b","prepayid":")" + id +
               R"(","noncestr":"c","timestamp":"d","sign":"e","package":"f"})";
    }
    static void Alipay(const std::string& text) {
        Engine::Host::SendMessage("AlipaySDKManager", "AlipayCallback", text);
        Engine::TestLoop::Frames(1);
    }

    std::shared_ptr<Config> config;
    std::unique_ptr<Manager> manager;
    std::vector<TransactionPtr> verified, cancelled, failed;
    std::vector<std::string> failures;
    int serial = 0;
};

struct WeChatCase {
    const char* code;
    int verified, cancelled;
    const char* failure; // empty: none
};

class WeChatCodes : public Providers, public testing::WithParamInterface<WeChatCase> {};

TEST_P(WeChatCodes, EachResultReachesItsCallback) {
    const WeChatCase& c = GetParam();
    auto t = Purchase(PayChannel::WeChatPay, WeChatOrder("o1"));
    HostAnswersWeChat(c.code);
    EXPECT_EQ(static_cast<int>(verified.size()), c.verified);
    EXPECT_EQ(static_cast<int>(cancelled.size()), c.cancelled);
    if (*c.failure) {
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0], c.failure);
        EXPECT_EQ(failed[0], t);
    } else {
        EXPECT_TRUE(failures.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, WeChatCodes,
    testing::Values(WeChatCase{"0", 1, 0, ""}, WeChatCase{"-2", 0, 1, ""},
                    WeChatCase{"-1", 0, 0, "Error Code From Wechat SDK——WeChatSDKResultCode.PayFailed"},
                    WeChatCase{"-8", 0, 0,
                               "Error Code From Wechat SDK——WeChatSDKResultCode.WechatInstalledFailed"},
                    WeChatCase{"-4", 0, 0, "Error Code From Wechat SDK"}));

TEST_F(Providers, WeChatPayPassesTheOrderToTheHostAndAnOlderPurchaseGoesToVerification) {
    auto first = Purchase(PayChannel::WeChatPay, WeChatOrder("o1"));
    auto second = Purchase(PayChannel::WeChatPay, WeChatOrder("o2"));
    ASSERT_EQ(verified.size(), 1u) << "the first is handed over before the second payment starts";
    EXPECT_EQ(verified[0], first);
    auto pays = HostCalls("wechatPay");
    ASSERT_EQ(pays.size(), 2u);
    const std::vector<std::string> expected{
        "a", "b", "o2", "c", "d", "e", "WeChatSDKManager", "WeChatPayCallback"};
    std::vector<std::string> got;
    for (auto& v : pays[1])
        got.push_back(std::get<std::string>(v));
    EXPECT_EQ(got, expected) << "appid, partnerid, prepayid, noncestr, timestamp, sign; no package";
    EXPECT_EQ(manager->BeforeBuy(second), R"({"openId":"open-1","apiType":"app"})");
}

TEST_F(Providers, AResultWithoutACurrentPurchaseAndATextThatIsNoNumberAreDropped) {
    manager->ChangeProvider(PayChannel::WeChatPay);
    TestSupport::ExpectLog("without a current purchase");
    HostAnswersWeChat("0");
    TestSupport::ExpectLog("is not a number");
    Purchase(PayChannel::WeChatPay, WeChatOrder("o1"));
    HostAnswersWeChat("ok");
    EXPECT_TRUE(verified.empty());
    EXPECT_TRUE(failures.empty());
}

TEST_F(Providers, AlipayPaysOnlyWithOrderDataAndReadsItsResultText) {
    Purchase(PayChannel::Alipay, "  ");
    EXPECT_TRUE(HostCalls("pay").empty()) << "no order data: no payment";
    Alipay("支付成功");
    EXPECT_EQ(verified.size(), 1u) << "the purchase stayed current";
    Purchase(PayChannel::Alipay, R"({"orderInfo":"o2"})");
    auto pays = HostCalls("pay");
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(std::get<std::string>(pays[0][0]), "o2");
    EXPECT_EQ(std::get<std::string>(pays[0][2]), "AlipayCallback");
    Alipay("");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "Error Code From Alipay SDK——AlipaySDKResultCode.Failed");
}

TEST_F(Providers, ChannelsWithoutAProviderChangeNothing) {
    EXPECT_EQ(manager->ProviderChannel(), PayChannel::WeChatPay) << "the first provider made";
    manager->ChangeProvider(PayChannel::AppleIAP);
    EXPECT_EQ(manager->ProviderChannel(), PayChannel::WeChatPay);
    manager->ChangeProvider(PayChannel::Alipay);
    EXPECT_EQ(manager->ProviderChannel(), PayChannel::Alipay);
    auto resumed = std::make_shared<ClientTransaction>();
    EXPECT_EQ(manager->BeforeBuy(resumed), "");
    EXPECT_EQ(manager->GetPayload(resumed), "");
    manager->Verify(resumed);
    manager->Complete(resumed);
    EXPECT_TRUE(resumed->payload.empty());
}

class Bridges : public PaymentFixture {};

TEST_F(Bridges, WeChatLoginRefusalsAndErrorAnswersGiveNoOpenId) {
    auto* wechat = Lumo::Pay::WeChatSDKManager::Instance();
    ASSERT_NE(wechat, nullptr);
    std::vector<std::optional<std::string>> answers;
    wechat->wechatLoginCallback = [&](std::optional<std::string> id) { answers.push_back(id); };
    wechat->WeChatLogin();
    auto login = HostCalls("wechatLogin");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(std::get<std::string>(login[0][0]), "wxtest");
    EXPECT_EQ(std::get<std::string>(login[0][1]), "WeChatSDKManager_LoginCallback");
    EXPECT_EQ(std::get<std::string>(login[0][3]), "LoginCallback");
    for (const char* refusal : {"用户拒绝授权", "用户取消授权"}) {
        Engine::Host::SendMessage("WeChatSDKManager", "LoginCallback", refusal);
        Engine::TestLoop::Frames(1);
    }
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(Calls("GetWeChatSdkData"), 0) << "no backend call for a refusal";

    Serve<WeChatSdkDataResp>("GetWeChatSdkData", [](const std::string&) {
        WeChatSdkDataResp r;
        r.openid = "leaked";
        r.errcode = 40029;
        return r;
    });
    TestSupport::ExpectLog("WeChat login refused");
    Engine::Host::SendMessage("WeChatSDKManager", "LoginCallback", "code-1");
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return answers.size() == 3; }, 120));
    EXPECT_EQ(answers[2], std::nullopt) << "an error answer is a refused login";
    Serve<WeChatSdkDataResp>("GetWeChatSdkData", [](const std::string&) {
        WeChatSdkDataResp r;
        r.openid = "wx-open";
        return r;
    });
    wechat->wechatLoginCallback = [&](std::optional<std::string> id) {
        answers.push_back(id ? "new:" + *id : "");
    };
    Engine::Host::SendMessage("WeChatSDKManager", "LoginCallback", "code-2");
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return answers.size() == 4; }, 120));
    EXPECT_EQ(answers[3], "new:wx-open") << "the newer callback only";
    TestSupport::ExpectLog("unknown method");
    Engine::Host::SendMessage("WeChatSDKManager", "Anything", "x");
    Engine::TestLoop::Frames(1);
}

} // namespace
} // namespace PaymentTest
