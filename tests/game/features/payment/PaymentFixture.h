/*
 * Runs the purchase flow between two scripted ends, the backend functions and the host. SetUp
 * installs tables, host and answers; a case then calls Build, which creates the architecture and
 * initialises PaymentManager, before it uses the mall or starts a purchase. StartPurchase takes an
 * order as far as the host's payment call, HostAnswersWeChat delivers the result, and Drain runs
 * frames until nothing is pending. The transaction functions share one map of orders, so a case
 * can seed an order there or look up how far it got. Request texts, rewards and purchase statuses
 * are recorded for the checks.
 */
#pragma once
// The payments on a fake backend transport and a fake host: the bag, the mall's model and system
// in an architecture of their own, the purchase flow initialised for a bound account, and a
// scripted answer per cloud function (counted).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/host/HostBridge.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/singleton/SingletonCreator.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/payment/MallModel.h"
#include "game/features/payment/MallSystem.h"
#include "game/features/payment/PayBridges.h"
#include "game/features/payment/PaymentManager.h"
#include "game/features/payment/Register.h"
#include "game/features/stages/StageServices.h"
#include "startup/backend/WireFormat.h"
#include "startup/loader/Loader.h"
#include "tests/config/PackFixture.h"
#include "tests/startup/backend/FakeBackend.h"
#include "tests/support/LogCapture.h"

namespace PaymentTest {

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;
using Lumo::Game::IAP::PaymentManager;

// Passed as a number to PurchaseOffer and as text to Initialize, so both forms must name the same
// account.
inline constexpr int32_t kUser = 1000000001;

inline constexpr const char* kItems = R"([
 {"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 97, "Quality": "R"},
 {"ID": 1002, "Name": "元宝", "Flag": "YuanBao", "Type": 98, "Quality": "UR"},
 {"ID": 1006, "Name": "特权经验", "Flag": "VipExp", "Type": 96, "Quality": "SSR"}
])";
// A product's ID is "p" followed by its package's id. Order and StartPurchase build it that way,
// so a new row has to follow the pattern.
inline constexpr const char* kProducts =
    R"([{"ID": "p648", "Cents": 648}, {"ID": "p99", "Cents": 99}, {"ID": "p600", "Cents": 600}])";
// Only package 648 grants VipExp, 6 of it; the other two carry 0, which covers a purchase without
// that extra.
inline constexpr const char* kMallItems = R"([
 {"PackageId": "648", "GiftContent": [{"Id": 1002, "Num": 60}], "VipExp": {"Id": 1006, "Num": 6}, "ProductId": "p648"},
 {"PackageId": "99", "GiftContent": [{"Id": 1001, "Num": 10}], "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p99"},
 {"PackageId": "600", "GiftContent": [{"Id": 1002, "Num": 30}], "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p600"}
])";
inline constexpr const char* kTexts =
    R"({"TipDesc": "提示", "SureDesc": "确定", "LaterOn": "稍后", "MallSyDes1": "未上架", "MallSyDes2": "请绑定账号",
 "MallToastDes1": "订单已取消", "MallToastDes2": "购买成功", "NetworkExceptionDesc": "网络异常"})";

// Builds an order as the backend would hold it. The reward is fixed at 60 of item 1002 whatever
// the package: Order("x", TransactionStatus::Pay, "99", 99) names product p99 but still carries
// that reward.
inline TransactionInfo Order(const std::string& id, TransactionStatus status,
                             const std::string& packageId = "648", int32_t cents = 648) {
    TransactionInfo t;
    t.id = id;
    t.userId = kUser;
    t.packageId = packageId;
    t.productId = "p" + packageId;
    t.cents = cents;
    t.status = status;
    t.channel = PayChannel::WeChatPay;
    t.rewards = std::vector<RewardsInfo>{{1002, 60}};
    return t;
}

class PaymentFixture : public BackendTest::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        // A process-wide flag that TearDown sets back to false.
        Lumo::Singleton::SingletonCreator::IsUnitTestMode = true;
        // The sources have to be in place before Load reads them.
        pack.sources["items_item"] = kItems;
        pack.sources["mall_product"] = kProducts;
        pack.sources["mall_mallitem"] = kMallItems;
        pack.sources["codei18n"] = kTexts;
        pack.Load();
        Lumo::Pay::PaySetting s;
        // The same id is the appid in the BuyProduct2 answer, and the login case reads it back
        // from the host call.
        s.wechatAppId = "wxtest";
        Lumo::Pay::PaySetting::Replace(s);
        host = std::make_shared<Engine::FakeHost>();
        host->AddClass(Lumo::Pay::AlipaySDKManager::kHostClass);
        // Without this answer the fake host would not report WeChat as installed, which the flow
        // may ask before it pays.
        host->On("activity.isWeChatInstalled",
                 [](const Engine::HostArgs&) { return Engine::HostValue{true}; });
        host->On("lumo.utils.AndroidUtil.getChannel",
                 [](const Engine::HostArgs&) { return Engine::HostValue{std::string("Channel_TapTap")}; });
        Engine::Host::SetBackend(host);
        Lumo::Game::LoaderInfo info;
        // The same user number and open id are given to Initialize in Build, so the saved account
        // and the purchase flow agree.
        info.userId = kUser;
        info.authId = "open-1";
        info.authSource = AuthSource::TapTap;
        Lumo::Game::Loader::SaveLoaderInfo(&info);
        // The headless world has no toast template and no spinner or alert views.
        TestSupport::ExpectLog("UIToast");
        TestSupport::ExpectLog("UIViewInfoAttribute");
        // Comes last in SetUp, so a case can serve a function again afterwards and have its own
        // answer used instead.
        ServeDefaults();
    }
    void TearDown() override {
        // Build may not have run, so both handles are checked. The listeners sit on the global
        // event system and point at this fixture, so they must go before it does.
        if (events) events->Unregister();
        if (statuses) statuses->Unregister();
        architecture.reset();
        ItemHelper().Shutdown();
        Game::Runtime::CommonServices::Reset();
        Game::Runtime::StageServices::Reset();
        Game::Runtime::StaticHelper::Reset();
        Game::Runtime::ConfigManager::Reset();
        // The host, the pay settings and the test flag are global, and each is put back so that
        // the next suite does not inherit them.
        Engine::Host::SetBackend(nullptr);
        Lumo::Pay::PaySetting::Unload();
        Lumo::Singleton::SingletonCreator::IsUnitTestMode = false;
        BackendFixture::TearDown();
    }
    // Within the fixture this function hides the class of the same name, which is why the class is
    // written with its full namespace elsewhere.
    static Game::Runtime::ItemHelper ItemHelper() { return {}; }

    // The bag, the mall and the purchase flow, initialised as the start-up does.
    void Build(bool withMall = true) {
        // The slot gets a plain pointer to the architecture owned here, and it is set before the
        // models, the mall and the purchase flow are brought up.
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        Game::Runtime::CommonServices::Architecture() = architecture.get();
        auto items = std::make_shared<Game::Runtime::ItemSaveData>();
        architecture->RegisterModel(items);
        // Init takes a plain pointer and the local shared_ptr ends with Build, so the helper
        // relies on the bag staying registered in the architecture.
        Game::Runtime::ItemHelper::Init(items.get());
        // Without the mall, Mall() and MallSys() must not be called, as they dereference what the
        // architecture finds.
        if (withMall) {
            Game::Runtime::MallModelEntry().registerFn(*architecture);
            Game::Runtime::MallSystemEntry().registerFn(*architecture);
        }
        Payments().Initialize(std::to_string(kUser), "open-1");
        // The listeners are added after Initialize, so an event sent synchronously during it is
        // not recorded.
        events = Lumo::Event::TypeEventSystem::Global().Register<Game::Runtime::GetRewardEvent>(
            Lumo::Action<const Game::Runtime::GetRewardEvent&>(
                [this](const Game::Runtime::GetRewardEvent& e) { rewards.push_back(e); }));
        statuses = Lumo::Event::TypeEventSystem::Global().Register<Lumo::Game::IAP::PurchaseStatusEvent>(
            Lumo::Action<const Lumo::Game::IAP::PurchaseStatusEvent&>(
                [this](const Lumo::Game::IAP::PurchaseStatusEvent& e) { statusEvents.push_back(e); }));
    }
    static PaymentManager& Payments() { return *PaymentManager::Instance(); }
    Game::Runtime::MallModel& Mall() { return *architecture->GetModel<Game::Runtime::MallModel>(); }
    Game::Runtime::MallSystem& MallSys() { return *architecture->GetSystem<Game::Runtime::MallSystem>(); }
    static int64_t Count(int32_t id) {
        // An item missing from the bag counts as 0.
        auto* item = Game::Runtime::ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }

    // Answers a function with the record `answer` gives for the request text; counts the calls.
    template <class Resp>
    void Serve(const std::string& function, std::function<Resp(const std::string&)> answer) {
        // Resp cannot be deduced from a lambda passed as std::function, so callers name it.
        // Serve<QueryUserResp>("QueryUser", ...) answers the path /1.1/functions/QueryUser.
        transport->On("/1.1/functions/" + function,
                      [this, function, answer](const Engine::WebRequestDef& def) {
                          auto body = FromJson<FunctionCallBody>(def.body);
                          {
                              // The lock covers the recording only. The answer runs outside it, so
                              // it may itself use Calls or LastCall without blocking on this
                              // mutex.
                              std::lock_guard lock(callsMutex);
                              calls[function].push_back(body.jsonString);
                          }
                          // The record is turned into text twice: first on its own, then as the
                          // string inside the answer body, the mirror image of how the request
                          // text was unpacked.
                          return BackendTest::FakeTransport::Ok(
                              ToJson(FunctionAnswerBody{ToJson(answer(body.jsonString))}));
                      });
    }
    int Calls(const std::string& function) {
        // Looking up a function that was never called inserts an empty list, so even this read
        // needs the lock; the result is then 0.
        std::lock_guard lock(callsMutex);
        return static_cast<int>(calls[function].size());
    }
    std::string LastCall(const std::string& function) {
        // Returns a copy made under the lock, so a later request cannot change it. No call yet
        // gives an empty text.
        std::lock_guard lock(callsMutex);
        return calls[function].empty() ? std::string() : calls[function].back();
    }
    template <class Resp> static Resp Refused(ErrorCode code) {
        // The refusal sits inside the record while the transport still answers Ok, so it tests the
        // error code path and not a network failure.
        Resp r{};
        r.errorCode = code;
        r.errorMessage = "refused";
        return r;
    }
    // A backend that knows one order per id and moves it one step per call.
    void ServeDefaults() {
        Serve<GetAllProductsResp>("GetAllProducts", [](const std::string&) {
            GetAllProductsResp r;
            r.infos = std::vector<ProductInfo>{
                {"p648", "", "648", "", 648}, {"p99", "", "99", "", 99}, {"p600", "", "600", "", 600}};
            return r;
        });
        Serve<QueryUserResp>("QueryUser", [this](const std::string&) {
            QueryUserResp r;
            r.authSource = accountSource;
            return r;
        });
        Serve<BuyProductResp>("BuyProduct2", [this](const std::string& text) {
            auto req = FromJson<BuyProductReq2>(text);
            BuyProductResp r;
            // Ids count up from order-1. Package and price come from the request, and the next
            // line replaces Order's fixed reward with the requested one.
            r.transactionInfo = Order("order-" + std::to_string(++orderSerial), TransactionStatus::Create,
                                      req.packageId, req.cents);
            r.transactionInfo->rewards = RewardsInfo::StringToList(req.rewards);
            // The order id doubles as the prepayid, so the arguments of a host payment call tell
            // which order it belongs to.
            r.extraInfo = R"({"appid":"wxtest","partnerid":"p","prepayid":")" + r.transactionInfo->id +
                          R"(","noncestr":"n","timestamp":"1","sign":"s","package":"Sign=WXPay"})";
            orders[r.transactionInfo->id] = *r.transactionInfo;
            return r;
        });
        // Moves an order only if it stands exactly at `from`, and returns it either way. A Create
        // order becomes Pay on the first VerifyPay and stays Pay on a repeat, while DoReward
        // leaves a Create order alone. An unknown id inserts a default order into the map.
        auto step = [this](const std::string& text, TransactionStatus from, TransactionStatus to) {
            auto id = nlohmann::json::parse(text).value("transactionId", "");
            auto& t = orders[id];
            if (t.status == from) t.status = to;
            return t;
        };
        Serve<VerifyTransactionResp>("VerifyPay", [this, step](const std::string& text) {
            // The refusal returns before the step, so the order stays in Create and a later call
            // can still verify it.
            if (verifyAnswer != ErrorCode::Success) return Refused<VerifyTransactionResp>(verifyAnswer);
            VerifyTransactionResp r;
            r.transactionInfo = step(text, TransactionStatus::Create, TransactionStatus::Pay);
            return r;
        });
        Serve<DoRewardResp>("DoReward", [step](const std::string& text) {
            DoRewardResp r;
            r.transactionInfo = step(text, TransactionStatus::Pay, TransactionStatus::SendReward);
            return r;
        });
        Serve<CompletePayResp>("CompletePay", [step](const std::string& text) {
            CompletePayResp r;
            r.transactionInfo = step(text, TransactionStatus::SendReward, TransactionStatus::Complete);
            return r;
        });
        Serve<GetAllPayTransactionResp>("GetAllPayTransaction", [this](const std::string&) {
            GetAllPayTransactionResp r;
            // The list is optional; emplace makes an empty one, so that no orders reads as an
            // empty list and not as a missing field.
            r.transactions.emplace();
            for (auto& [id, t] : orders)
                r.transactions->push_back(t);
            return r;
        });
        Serve<GetUserPayTransactionResp>("GetUserPayTransaction", [this](const std::string& text) {
            GetUserPayTransactionResp r;
            r.transactionInfo = orders[nlohmann::json::parse(text).value("transactionId", "")];
            return r;
        });
    }
    bool LoadProducts() {
        // The update only completes while frames run, so the loop is driven until it ends and the
        // result is read after that.
        auto update = Payments().UpdateProducts();
        EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return update.IsCompleted(); }));
        return update.Result();
    }
    // Runs frames until every verification ended (or the limit).
    bool Drain(int frames = 600) {
        // False means the frame limit ran out with something still pending, so callers should
        // check the result.
        return Engine::TestLoop::FramesUntil([] { return PaymentManager::Instance()->Pending().empty(); },
                                             frames);
    }
    // The host's WeChat pay answer for the current purchase.
    static void HostAnswersWeChat(const std::string& code) {
        // The code travels as text, for example "0" for paid or "-2" for cancelled, and the one
        // frame lets the message be delivered.
        Engine::Host::SendMessage("WeChatSDKManager", "WeChatPayCallback", code);
        Engine::TestLoop::Frames(1);
    }

    // Host calls of that method so far.
    std::vector<Engine::HostArgs> HostCalls(const std::string& method) const {
        // Keeps the order of the calls, so index 1 is the second payment of a case.
        std::vector<Engine::HostArgs> out;
        for (const auto& c : host->Calls())
            if (c.method == method) out.push_back(c.args);
        return out;
    }
    // A purchase of package 648 started and handed to the host's WeChat Pay.
    void StartPurchase(const std::string& packageId = "648", int32_t cents = 648,
                       const std::string& rewards = "1002,60") {
        // Counts the earlier payment calls first, so a second purchase in the same case waits for
        // its own call and is not satisfied by the first. For another package the price and
        // rewards must be passed too, as the defaults belong to 648.
        const size_t before = HostCalls("wechatPay").size();
        Payments().PurchaseOffer(kUser, "p" + packageId, packageId, rewards, cents);
        ASSERT_TRUE(
            Engine::TestLoop::FramesUntil([&] { return HostCalls("wechatPay").size() > before; }, 300));
    }

    ConfigTest::PackFixture pack;
    std::shared_ptr<Engine::FakeHost> host;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::vector<Game::Runtime::GetRewardEvent> rewards;
    std::vector<Lumo::Game::IAP::PurchaseStatusEvent> statusEvents;
    Lumo::Event::UnregisterPtr events, statuses;
    // Guards `calls` and nothing else.
    std::mutex callsMutex;
    std::map<std::string, std::vector<std::string>> calls;
    // The fake backend's whole memory, keyed by order id; an order put here by a case is found by
    // the transaction functions.
    std::map<std::string, TransactionInfo> orders;
    int orderSerial = 0;
    // Any value but Success makes VerifyPay refuse until it is set back.
    ErrorCode verifyAnswer = ErrorCode::Success;
    // The source QueryUser reports for the account; the default matches the saved loader info.
    AuthSource accountSource = AuthSource::TapTap;
};

} // namespace PaymentTest
