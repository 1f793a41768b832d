// The providers and host bridges: WeChat Pay result codes and messages, the older purchase handed
// to verification, Alipay's result text and empty order data, channels without a provider, the
// providers this program never makes (store, mini-games, debug), and the host forms of WeChat
// login and pay.
#include <gtest/gtest.h>

#include "engine/sdk/Sdks.h"
#include "game/features/payment/AppleProvider.h"
#include "game/features/payment/MinigameProviders.h"
#include "tests/game/features/payment/PaymentFixture.h"

namespace PaymentTest {
namespace {

using namespace Lumo::Game::IAP;

// Drives a Manager of its own without calling Build. The config's callbacks only record, so a
// transaction in `verified` was handed over for verification and no backend was asked.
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
        // The config is shared rather than finished here: cases change its callbacks later and the
        // providers follow.
        manager = std::make_unique<Manager>(config);
    }
    TransactionPtr Purchase(PayChannel channel, const std::string& extraInfo) {
        auto t = std::make_shared<ClientTransaction>();
        // The channel is passed only on the transaction, so the manager has to pick the provider
        // from there. Returning the pointer lets a case check that the very same transaction comes
        // back.
        t->transactionId = "t" + std::to_string(++serial);
        t->channel = channel;
        manager->PurchaseItem(Item{}, t, extraInfo);
        return t;
    }
    static std::string WeChatOrder(const std::string& id) {
        // Every field has a value of its own, so a swapped argument shows. "f" for the package is
        // there to prove that it is not passed on.
        return R"({"appid":"a","partnerid":"b","prepayid":")" + id +
               R"(","noncestr":"c","timestamp":"d","sign":"e","package":"f"})";
    }
    static TransactionPtr Transaction(PayChannel channel, const std::string& id) {
        // Only makes the transaction, for the cases that call a provider directly instead of going
        // through the manager.
        auto t = std::make_shared<ClientTransaction>();
        t->transactionId = id;
        t->channel = channel;
        return t;
    }
    static void Alipay(const std::string& text) {
        // Takes the host's way in, by object and method name, and runs one frame so that the
        // message is handled.
        Engine::Host::SendMessage("AlipaySDKManager", "AlipayCallback", text);
        Engine::TestLoop::Frames(1);
    }

    std::shared_ptr<Config> config;
    std::unique_ptr<Manager> manager;
    std::vector<TransactionPtr> verified, cancelled, failed;
    std::vector<std::string> failures;
    int serial = 0;
};

// One host code with the number of verified and cancelled transactions it must cause.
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
        // Compares pointers: the failure must name the purchase that was started, not a copy of
        // it.
        EXPECT_EQ(failed[0], t);
    } else {
        EXPECT_TRUE(failures.empty());
    }
}

// "0" verifies and "-2" cancels. "-1" and "-8" fail with the name of the code after the fixed
// text, while "-4" has no name there and leaves the fixed text alone.
INSTANTIATE_TEST_SUITE_P(
    Codes, WeChatCodes,
    testing::Values(WeChatCase{"0", 1, 0, ""}, WeChatCase{"-2", 0, 1, ""},
                    WeChatCase{"-1", 0, 0, "Error Code From Wechat SDK——WeChatSDKResultCode.PayFailed"},
                    WeChatCase{"-8", 0, 0,
                               "Error Code From Wechat SDK——WeChatSDKResultCode.WechatInstalledFailed"},
                    WeChatCase{"-4", 0, 0, "Error Code From Wechat SDK"}));

TEST_F(Providers, WeChatPayPassesTheOrderToTheHostAndAnOlderPurchaseGoesToVerification) {
    // No host answer arrives between the two purchases, so o1 is still current when o2 starts.
    auto first = Purchase(PayChannel::WeChatPay, WeChatOrder("o1"));
    auto second = Purchase(PayChannel::WeChatPay, WeChatOrder("o2"));
    ASSERT_EQ(verified.size(), 1u) << "the first is handed over before the second payment starts";
    EXPECT_EQ(verified[0], first);
    // Both payments reach the host; the arguments checked below are those of the second, hence o2
    // as the third one.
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
    // Selects WeChat Pay without buying anything, so the paid result that follows has no
    // transaction to belong to.
    manager->ChangeProvider(PayChannel::WeChatPay);
    TestSupport::ExpectLog("without a current purchase");
    HostAnswersWeChat("0");
    TestSupport::ExpectLog("is not a number");
    Purchase(PayChannel::WeChatPay, WeChatOrder("o1"));
    // Here a purchase is current, yet "ok" cannot be read as a code, so it counts neither as paid
    // nor as failed.
    HostAnswersWeChat("ok");
    EXPECT_TRUE(verified.empty());
    EXPECT_TRUE(failures.empty());
}

TEST_F(Providers, AlipayPaysOnlyWithOrderDataAndReadsItsResultText) {
    // Blank text counts as no order data. The purchase still becomes the current one, which is why
    // the success text below verifies it although the host was never asked to pay.
    Purchase(PayChannel::Alipay, "  ");
    EXPECT_TRUE(HostCalls("pay").empty()) << "no order data: no payment";
    Alipay("支付成功");
    EXPECT_EQ(verified.size(), 1u) << "the purchase stayed current";
    Purchase(PayChannel::Alipay, R"({"orderInfo":"o2"})");
    auto pays = HostCalls("pay");
    ASSERT_EQ(pays.size(), 1u);
    // Only the orderInfo value goes to the host, not the JSON around it; the third argument names
    // the method the result comes back to.
    EXPECT_EQ(std::get<std::string>(pays[0][0]), "o2");
    EXPECT_EQ(std::get<std::string>(pays[0][2]), "AlipayCallback");
    Alipay("");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "Error Code From Alipay SDK——AlipaySDKResultCode.Failed");
}

TEST_F(Providers, ChannelsWithoutAProviderChangeNothing) {
    EXPECT_EQ(manager->ProviderChannel(), PayChannel::WeChatPay) << "the first provider made";
    // Asking for a channel that has no provider keeps the one in use, so the manager is not left
    // without any. Alipay has one, and there the switch takes effect.
    manager->ChangeProvider(PayChannel::AppleIAP);
    EXPECT_EQ(manager->ProviderChannel(), PayChannel::WeChatPay);
    manager->ChangeProvider(PayChannel::Alipay);
    EXPECT_EQ(manager->ProviderChannel(), PayChannel::Alipay);
    // This transaction gets no channel and was never bought, as after a resume; the four calls
    // must cope with it and leave its payload alone.
    auto resumed = std::make_shared<ClientTransaction>();
    EXPECT_EQ(manager->BeforeBuy(resumed), "");
    EXPECT_EQ(manager->GetPayload(resumed), "");
    manager->Verify(resumed);
    manager->Complete(resumed);
    EXPECT_TRUE(resumed->payload.empty());
}

TEST_F(Providers, TheFactoryMakesOnlyWeChatPayAndAlipay) {
    auto store = std::make_shared<Engine::FakeStoreSdk>();
    // The fake store is set before the manager is made again, so opening a store session at any
    // point from here on would be recorded.
    Engine::Sdks::SetStore(store);
    manager = std::make_unique<Manager>(config);
    // Walks the enum by number from None to QQMinigamePay, so a channel numbered above that one is
    // not tried until the bound is moved.
    for (int32_t c = static_cast<int32_t>(PayChannel::None);
         c <= static_cast<int32_t>(PayChannel::QQMinigamePay); ++c) {
        const auto channel = static_cast<PayChannel>(c);
        const bool made = channel == PayChannel::WeChatPay || channel == PayChannel::Alipay;
        auto* provider = manager->Provider(channel);
        // Stops the case at the first wrong channel and names its number.
        ASSERT_EQ(provider != nullptr, made) << "channel " << c;
        if (provider) {
            EXPECT_EQ(provider->PayChannel(), channel);
        }
    }
    EXPECT_TRUE(store->calls.empty()) << "no store session is opened";
}

TEST_F(Providers, TheDebugProviderSellsEverythingAndVerifiesAtOnce) {
    int enumerated = 0;
    config->OnEnumerate = [&] { ++enumerated; };
    // Built directly, because the factory does not make this provider.
    Internal::DebugProvider debug(config);
    std::vector<Item> items(2);
    debug.Enumerate(items);
    EXPECT_TRUE(items[0].valid && items[1].valid);
    EXPECT_EQ(enumerated, 1);
    auto t = Transaction(PayChannel::None, "t1");
    EXPECT_EQ(debug.BeforeBuy(t), "");
    // Verification is checked without running a frame, so the hand-over has to happen inside the
    // call itself.
    debug.PurchaseItem(Item{}, t, "");
    EXPECT_EQ(verified, std::vector<TransactionPtr>{t});
    EXPECT_TRUE(HostCalls("wechatPay").empty() && HostCalls("pay").empty()) << "no platform payment";
}

// Puts the store provider on a fake store and plays the store's messages through the host. It is
// created directly, since the manager never makes it.
class StoreProvider : public Providers {
protected:
    void SetUp() override {
        Providers::SetUp();
        Engine::Sdks::SetStore(store);
        // The user number has to be on the config before the store is initialised: the fake
        // records it as "init:1000000001".
        config->userID = std::to_string(kUser);
        config->OnEnumerate = [this] { ++enumerated; };
        apple = Internal::AppleProvider::Create(config);
    }
    void TearDown() override {
        // The provider goes first, while the config, the host and the store it works with are
        // still in place.
        apple.reset();
        Providers::TearDown();
    }
    static void StoreAnswers(const std::string& method, const std::string& text) {
        // Uses the same route as the pay bridges: object name, method and text, then one frame to
        // deliver it.
        Engine::Host::SendMessage("AppleSdkManager", method, text);
        Engine::TestLoop::Frames(1);
    }
    // Hides the base fixture's Purchase: here it is the store's message about a finished purchase.
    // The user id is text so that a case can pass one that is not a number.
    static std::string Purchase(const std::string& orderId, const std::string& userId) {
        return R"({"orderId":")" + orderId + R"(","productIdentifier":"com.p648","userId":")" + userId +
               R"(","transactionIdentifier":"1000","transactionDate":"2026-12-30","receipt":"UkVD"})";
    }

    std::shared_ptr<Engine::FakeStoreSdk> store = std::make_shared<Engine::FakeStoreSdk>();
    std::unique_ptr<Internal::AppleProvider> apple;
    int enumerated = 0;
};

TEST_F(StoreProvider, TheFirstEnumerateWaitsForTheStoresOneAnswerAndLaterOnesSellEverything) {
    // The provider marks these items when the store answers, after Enumerate has returned, so the
    // vector must live until then and must not be resized.
    std::vector<Item> items(3);
    items[0].thirdPartyId = "com.p648";
    items[1].thirdPartyId = "com.p99";
    items[2].thirdPartyId = "com.p600";
    apple->Enumerate(items);
    EXPECT_EQ(store->calls, (std::vector<std::string>{"init:" + std::to_string(kUser),
                                                      "enumerate:com.p648,com.p99,com.p600"}));
    EXPECT_EQ(enumerated, 0) << "the store has not answered yet";

    // A single object instead of a list is unreadable. It does not use up the one answer, so the
    // proper list below still counts.
    TestSupport::ExpectLog("product list is unreadable");
    StoreAnswers("OnIAPEnumerate", R"({"productIdentifier":"com.p99"})");
    EXPECT_EQ(enumerated, 0);
    // The list comes in another order than it was asked for and holds an entry without an id.
    // Items are matched by id, so p648 and p600 become valid, and the stray entry is skipped
    // without spoiling the rest.
    StoreAnswers("OnIAPEnumerate",
                 R"([{"productIdentifier":"com.p600"},{"price":"6.00"},{"productIdentifier":"com.p648"}])");
    EXPECT_TRUE(items[0].valid);
    EXPECT_FALSE(items[1].valid) << "the store does not sell it";
    EXPECT_TRUE(items[2].valid);
    EXPECT_EQ(enumerated, 1);

    // This list names p99, the one item still invalid, so applying it would show at once.
    StoreAnswers("OnIAPEnumerate", R"([{"productIdentifier":"com.p99"}])");
    EXPECT_TRUE(items[0].valid) << "a second answer changes nothing";
    EXPECT_FALSE(items[1].valid);
    EXPECT_EQ(enumerated, 1);

    // From the second call on every item is marked valid and the callback runs at once, even for
    // p99, which the store did not list. The two recorded calls are still the init and the first
    // enumerate.
    apple->Enumerate(items);
    EXPECT_TRUE(items[0].valid && items[1].valid && items[2].valid);
    EXPECT_EQ(enumerated, 2);
    EXPECT_EQ(store->calls.size(), 2u) << "the store is asked once";
}

TEST_F(StoreProvider, AStorePurchaseIsVerifiedWithItsReceiptAndCompletedAtTheStore) {
    // No purchase was started here: the provider builds the whole transaction from the store's
    // text.
    StoreAnswers("OnIAPComplete", Purchase("order-9", std::to_string(kUser)));
    ASSERT_EQ(verified.size(), 1u);
    const TransactionPtr& t = verified[0];
    EXPECT_EQ(t->channel, PayChannel::AppleIAP);
    EXPECT_EQ(t->transactionId, "order-9");
    EXPECT_EQ(t->payload, R"({"receiptData":"UkVD"})");
    EXPECT_EQ(t->userId, kUser);
    // Verifying again must leave the receipt payload as it was.
    apple->Verify(t);
    EXPECT_EQ(t->payload, R"({"receiptData":"UkVD"})");
    apple->Complete(t);
    // The store is told the orderId, order-9, and not the transactionIdentifier 1000 from the same
    // message.
    EXPECT_EQ(store->calls.back(), "complete:order-9");

    TestSupport::ExpectLog("names no user number");
    // "10x" begins with digits but is not a number as a whole, so the purchase is dropped and not
    // credited to user 10.
    StoreAnswers("OnIAPComplete", Purchase("order-10", "10x"));
    EXPECT_EQ(verified.size(), 1u);

    // The provider reads the callback at the time of the message, so clearing it now already
    // affects the next purchase.
    config->Verify = nullptr;
    StoreAnswers("OnIAPComplete", Purchase("order-11", std::to_string(kUser)));
    EXPECT_EQ(store->calls.back(), "complete:order-11") << "nothing verifies: completed at once";
}

TEST_F(StoreProvider, CancelAndFailureReportNoTransactionAndTheBridgeOnlyLogsThem) {
    apple->OnStoreCanceled("{}");
    apple->OnStoreFailed("{}");
    // Both callbacks receive a null transaction here, so whoever sets them has to allow for it.
    EXPECT_EQ(cancelled, std::vector<TransactionPtr>{nullptr});
    EXPECT_EQ(failures, std::vector<std::string>{"Not supported"});
    EXPECT_EQ(failed, std::vector<TransactionPtr>{nullptr});
    StoreAnswers("OnIAPPurchaseCanceled", "{}");
    StoreAnswers("OnIAPPurchaseFailed", "{}");
    StoreAnswers("OnIAPFinalize", "{}");
    // Still 1 from the direct calls above: the three host messages added nothing.
    EXPECT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(Providers, TheWeChatMinigamePaysWhenTheBalanceIsEnoughAndVerifiesWithTheOpenId) {
    Internal::IAPWaChatMinigameProvider minigame(config);
    const std::string mine = R"({"openId":"open-1","dummyName":"demo"})";
    // A null transaction is fine, as the text is made from the config alone.
    EXPECT_EQ(minigame.BeforeBuy(nullptr), mine);
    auto shortOf = Transaction(PayChannel::WeChatMinigamePay, "t1");
    minigame.PurchaseItem(Item{}, shortOf, R"({"isEnough":false,"cents":600})");
    EXPECT_TRUE(verified.empty()) << "a short balance: nothing happens";
    // Although nothing was paid, the purchase stays current and waits for a pay result.
    EXPECT_EQ(minigame.Current(), shortOf);
    // The older purchase t1 is simply replaced, unlike in the app's WeChat Pay, where a second
    // purchase hands the first to verification.
    auto paid = Transaction(PayChannel::WeChatMinigamePay, "t2");
    minigame.PurchaseItem(Item{}, paid, R"({"isEnough":true,"cents":600})");
    EXPECT_EQ(verified, std::vector<TransactionPtr>{paid})
        << "paid at once; the older one is not handed over";
    minigame.Verify(paid);
    EXPECT_EQ(paid->payload, mine);
    minigame.Complete(paid);
    EXPECT_EQ(minigame.Current(), nullptr);
    TestSupport::ExpectLog("order data is unreadable");
    // Valid JSON but a list and not an object, so the order data is refused and the count stays at
    // the one from t2.
    minigame.PurchaseItem(Item{}, Transaction(PayChannel::WeChatMinigamePay, "t3"), "[true]");
    EXPECT_EQ(verified.size(), 1u);

    struct Case {
        int32_t code;
        const char* failure; // empty: verified
    };
    // isEnough is false so that buying verifies nothing by itself and the code alone decides. -1
    // adds its name to the message, while -2 has none and gives the plain text.
    for (const Case& c :
         {Case{0, ""}, Case{-1, "Error Code From Wechat SDK——WeChatMiniGameResultCode.Failed"},
          Case{-2, "Error Code From Wechat SDK"}}) {
        // The records still hold t2 or the previous round, so they are emptied for the counts to
        // be per code.
        verified.clear();
        failures.clear();
        auto t = Transaction(PayChannel::WeChatMinigamePay, "code" + std::to_string(c.code));
        minigame.PurchaseItem(Item{}, t, R"({"isEnough":false})");
        minigame.OnPayResult(c.code);
        EXPECT_EQ(verified.size(), *c.failure ? 0u : 1u) << c.code;
        EXPECT_EQ(failures, *c.failure ? std::vector<std::string>{c.failure} : std::vector<std::string>{})
            << c.code;
        // A verified purchase stays current, since only Complete clears it.
        EXPECT_EQ(minigame.Current(), *c.failure ? nullptr : t) << "a failure drops the purchase";
    }
}

TEST_F(Providers, TheByteMinigameSendsTheOpenIdOnlyOnAndroid) {
    struct Case {
        GamePlatform platform;
        const char* sent;
    };
    for (const Case& c :
         {Case{GamePlatform::Android, R"({"openId":"open-1"})"}, Case{GamePlatform::iOS, ""}}) {
        // The platform is passed in, so both forms can be tested in one program; Create below
        // takes only the config and settles the platform itself.
        Internal::IAPByteMinigameProvider byte(config, c.platform);
        auto t = Transaction(PayChannel::ByteMinigamePay, "t1");
        EXPECT_EQ(byte.BeforeBuy(t), c.sent);
        byte.PurchaseItem(Item{}, t, R"({"url":"https://pay.example"})");
        // Verify stores the same text that BeforeBuy sends, so the two must agree for each
        // platform.
        byte.Verify(t);
        EXPECT_EQ(t->payload, c.sent);
    }
    EXPECT_TRUE(verified.empty()) << "the platform pays outside this flow";
    EXPECT_EQ(Internal::IAPByteMinigameProvider::Create(config)->BeforeBuy(nullptr), R"({"openId":"open-1"})")
        << "this program runs as Android";
}

TEST(MinigameRecords, ThePayMessageParametersKeepTheirNamesAndOrder) {
    // Filled by position, so reordering the fields would mix up the values. The texts are compared
    // exactly: the user id stays a quoted text and the price a bare number.
    const WXSendMessagePathParam param{std::to_string(kUser), "p648", "order-1", "demo", "元宝", 648};
    const std::string text = R"({"userId":"1000000001","pid":"p648","oid":"order-1","dummyName":"demo",)"
                             R"("pName":"元宝","price":648})";
    EXPECT_EQ(ToJson(param), text);
    EXPECT_EQ(FromJson<WXSendMessagePathParam>(text).price, 648);
}

class Bridges : public PaymentFixture {};

TEST_F(Bridges, WeChatLoginRefusalsAndErrorAnswersGiveNoOpenId) {
    auto* wechat = Lumo::Pay::WeChatSDKManager::Instance();
    ASSERT_NE(wechat, nullptr);
    std::vector<std::optional<std::string>> answers;
    // Refused logins arrive as an empty optional, so the list keeps them apart from a login that
    // returned an id.
    wechat->wechatLoginCallback = [&](std::optional<std::string> id) { answers.push_back(id); };
    wechat->WeChatLogin();
    auto login = HostCalls("wechatLogin");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(std::get<std::string>(login[0][0]), "wxtest");
    EXPECT_EQ(std::get<std::string>(login[0][1]), "WeChatSDKManager_LoginCallback");
    EXPECT_EQ(std::get<std::string>(login[0][3]), "LoginCallback");
    // The host sends these texts in the place of the login code, so they must be recognised before
    // anything is sent to the backend.
    for (const char* refusal : {"用户拒绝授权", "用户取消授权"}) {
        Engine::Host::SendMessage("WeChatSDKManager", "LoginCallback", refusal);
        Engine::TestLoop::Frames(1);
    }
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(Calls("GetWeChatSdkData"), 0) << "no backend call for a refusal";

    Serve<WeChatSdkDataResp>("GetWeChatSdkData", [](const std::string&) {
        WeChatSdkDataResp r;
        // An open id is filled in beside the error code to prove that the code decides and the id
        // is not used.
        r.openid = "leaked";
        r.errcode = 40029;
        return r;
    });
    TestSupport::ExpectLog("WeChat login refused");
    Engine::Host::SendMessage("WeChatSDKManager", "LoginCallback", "code-1");
    // A code needs a backend round trip, so this waits for the third answer, whereas a refusal was
    // answered within one frame.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return answers.size() == 3; }, 120));
    EXPECT_EQ(answers[2], std::nullopt) << "an error answer is a refused login";
    Serve<WeChatSdkDataResp>("GetWeChatSdkData", [](const std::string&) {
        WeChatSdkDataResp r;
        r.openid = "wx-open";
        return r;
    });
    // The prefix shows which callback ran: the old one would have added the bare id.
    wechat->wechatLoginCallback = [&](std::optional<std::string> id) {
        answers.push_back(id ? "new:" + *id : "");
    };
    Engine::Host::SendMessage("WeChatSDKManager", "LoginCallback", "code-2");
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return answers.size() == 4; }, 120));
    EXPECT_EQ(answers[3], "new:wx-open") << "the newer callback only";
    // A method name the bridge does not know is logged and otherwise ignored.
    TestSupport::ExpectLog("unknown method");
    Engine::Host::SendMessage("WeChatSDKManager", "Anything", "x");
    Engine::TestLoop::Frames(1);
}

} // namespace
} // namespace PaymentTest
