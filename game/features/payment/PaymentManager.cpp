/*
 * Drives an order from the offer to its completion through coroutines that share pending_, the
 * orders now being verified or granted. Purchase creates the order and hands it to the provider; a
 * paid result comes back through the config callback to OnVerify, which lists the order and starts
 * VerifyLoop. Recover feeds the same loop with orders the backend still holds open, and sends
 * completed ones the ledger lacks to Reconcile. Both paths grant through Deliver. Initialize must
 * run first, since it builds the manager that the loop calls.
 */
#include "game/features/payment/PaymentManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/Waits.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"
#include "game/common/Ledger.h"
#include "game/features/payment/PayBridges.h"
#include "services/telemetry/AnalyticsService.h"
#include "startup/backend/CloudService.h"
#include "startup/loader/Loader.h"
#include "startup/platform/PluginBridgeService.h"

namespace Lumo::Game::IAP {

using Engine::Log;
using Service::CloudService;
using Service::ErrorCode;
using Service::TransactionStatus;
namespace Protocol = Service::Protocol;

namespace {

void SendStatus(const TransactionPtr& t) {
    Event::TypeEventSystem::Global().Send(PurchaseStatusEvent{t});
}

// Also used for replies that succeeded but carried no data, so the logged error code can be that
// of a success.
std::string Failure(const Protocol::ResponseBase& r) {
    return "ErrorCode: " + Service::ErrorCodeName(r.errorCode) + "  ErrorMessage: " + r.errorMessage;
}

// An order whose info has not been read counts as Create, so the later stages of VerifyLoop pass
// it by.
TransactionStatus StatusOf(const TransactionPtr& t) {
    return t->transactionInfo ? t->transactionInfo->status : TransactionStatus::Create;
}

} // namespace

void PaymentManager::Initialize(const std::string& userID, const std::string& openID) {
    // The reset stands before the early return, so a repeated call still empties the lists and
    // lets RecoverOnce run again, while the manager and its providers stay.
    Payouts = {};
    pending_ = {};
    recoveredUser_ = 0;
    if (manager_) return;
    config_ = std::make_shared<Config>();
    config_->userID = userID;
    config_->openID = openID;
    // The callbacks are set before the Manager is built, because its providers share this config
    // object and call back through it.
    config_->OnEnumerate = [this] { OnEnumerate(); };
    config_->Verify = [this](TransactionPtr t) { OnVerify(std::move(t)); };
    config_->OnPurchaseFailed = [](const std::string&, TransactionPtr t) {
        if (t) SendStatus(t);
    };
    config_->OnPurchaseCanceled = [](TransactionPtr t) {
        if (t) SendStatus(t);
    };
    config_->OnPurchaseNoResult = [] {};
    manager_ = std::make_unique<Manager>(config_);
}

Engine::Task<bool> PaymentManager::UpdateProducts() {
    auto call = CloudService::GetAllProducts({});
    Protocol::GetAllProductsResp resp = co_await call;
    if (!resp.IsSuccess()) {
        Log::Warning("purchases: the product list is not available: " + Failure(resp));
        co_return false;
    }
    // The old list is cleared only after a successful reply, so a failed refresh leaves the
    // earlier products on sale.
    Payouts.clear();
    if (resp.infos)
        for (const auto& info : *resp.infos)
            Payouts.push_back(Item::FromProduct(info));
    // Payouts goes in by reference and OnEnumerate erases from that same vector during the call,
    // so a provider must not be iterating over it when it calls back.
    if (manager_) manager_->Enumerate(Payouts);
    co_return true;
}

void PaymentManager::OnEnumerate() {
    std::erase_if(Payouts, [](const Item& item) { return !item.valid; });
}

void PaymentManager::ChangeProvider(Service::PayChannel channel) {
    if (manager_) manager_->ChangeProvider(channel);
}

void PaymentManager::PurchaseOffer(int32_t userId, const std::string& productId, const std::string& packageId,
                                   const std::string& rewards, int32_t price) {
    // Both id and price must match, so an offer cannot be bought at a price the backend does not
    // list: with "p1" listed at 600 cents, a request for "p1" at 500 is logged and ends here.
    auto it = std::find_if(Payouts.begin(), Payouts.end(),
                           [&](const Item& i) { return i.productId == productId && i.cents == price; });
    if (it == Payouts.end()) {
        Log::Warning("purchases: no product " + productId + " at " + std::to_string(price) +
                     " cents on sale");
        return;
    }
    // The package and its rewards belong to this one purchase, so they are set on a copy and the
    // listed product stays as it was.
    Item copy = it->Clone();
    copy.packageId = packageId;
    copy.rewards = rewards;
    Engine::Routines::Start(this, [this, userId, copy] { return Purchase(userId, copy); });
}

// The item is taken by value so that it lives in the coroutine and survives the wait for the
// backend, even if Payouts is refreshed meanwhile.
Engine::Task<> PaymentManager::Purchase(int32_t userId, Item item) {
    if (!manager_) co_return;
    auto t = std::make_shared<ClientTransaction>();
    // The channel is fixed on the transaction before BeforeBuy, because the manager picks the
    // provider by it. A later ChangeProvider therefore does not move this order to another
    // provider.
    t->channel = manager_->ProviderChannel();
    const std::string extraInfo = manager_->BeforeBuy(t);
    const auto info = Loader::Info();
    Protocol::BuyProductReq2 req;
    req.userId = userId;
    req.productId = item.productId;
    req.cents = item.cents;
    req.packageId = item.packageId;
    req.channel = manager_->ProviderChannel();
    req.gameChannel = PluginBridgeService::GetChannel();
    req.gameId = PluginBridgeService::GameId();
    req.rewards = item.rewards;
    req.extraInfo = extraInfo;
    req.platform = PluginBridgeService::GetPlatform();
    req.source = info.source;
    auto call = CloudService::BuyProduct2(req);
    Protocol::BuyProductResp resp = co_await call;
    // A success without transaction info gives no order id to pay for, so it ends like a failure:
    // no status is sent and the provider is not called.
    if (!resp.IsSuccess() || !resp.transactionInfo) {
        Log::Error(Failure(resp));
        co_return;
    }
    t->transactionId = resp.transactionInfo->id;
    t->transactionInfo = resp.transactionInfo;
    t->userId = userId;
    Log::Info("purchases: order " + t->transactionId + " created for package " + item.packageId);
    // Listeners hear of the new order before the provider starts the payment. The order is not in
    // pending_ yet; it enters when the provider reports it paid.
    SendStatus(t);
    manager_->PurchaseItem(item, t, resp.extraInfo);
}

bool PaymentManager::IsPending(const std::string& transactionId) const {
    // Compares ids, not pointers, because a recovered order and a live purchase can be two objects
    // for the same order.
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const TransactionPtr& p) { return p->transactionId == transactionId; });
}

void PaymentManager::RemovePending(const TransactionPtr& t) {
    std::erase(pending_, t);
}

void PaymentManager::OnVerify(TransactionPtr t) {
    // A provider can report one order twice: if order A is still being verified when B is bought,
    // TakeOver reports A as paid again. The id check drops the second report, so A keeps a single
    // loop.
    if (!t || IsPending(t->transactionId)) return;
    pending_.push_back(t);
    Verify(t);
}

void PaymentManager::VerifyPayout(const TransactionPtr& t) {
    // Asks the provider alone; it neither lists the order as pending nor starts the loop.
    if (manager_) manager_->Verify(t);
}

void PaymentManager::Verify(const TransactionPtr& t) {
    // Does not add the order to pending_; OnVerify and Recover do that before they call.
    Engine::Routines::Start(this, [this, t] { return VerifyLoop(t); });
}

// True once the order's reward is with the player (granted now, or before); false when the
// order is not at SendReward or its grant failed, which leaves it open for the next start.
bool PaymentManager::SendReward(const TransactionPtr& t, const Protocol::TransactionInfo& info) {
    (void)t;
    if (info.status != TransactionStatus::SendReward) return false;
    return Deliver(info);
}

bool PaymentManager::Deliver(const Protocol::TransactionInfo& info) {
    // A recorded order returns true without an event, so the caller goes on to save and complete
    // it.
    if (ledger_.IsDelivered && ledger_.IsDelivered(info.id)) {
        Log::Info("purchases: order " + info.id + " was delivered before; nothing granted again");
        return true;
    }
    ::Game::Runtime::GetRewardEvent e;
    if (info.rewards) e.RewardsInfos = *info.rewards;
    e.ProductId = info.productId;
    e.PackageId = info.packageId;
    e.OrderId = info.id;
    // The grant counts as done when no exception leaves Send. An exception is turned into false
    // here so that it does not end the calling coroutine before it can decide what happens to the
    // order.
    try {
        Event::TypeEventSystem::Global().Send(e);
    } catch (const std::exception& ex) {
        Log::Error("purchases: the grant of order " + info.id + " failed: " + ex.what() +
                   "; the order stays open");
        return false;
    }
    return true;
}

Engine::Task<> PaymentManager::VerifyLoop(TransactionPtr t) {
    // Each stage below tests the status anew, so an order can enter at any point. A full run goes
    // Create, VerifyPay gives Pay, DoReward gives SendReward, the grant is made and saved,
    // CompletePay gives Complete.
    if (!t->transactionInfo) {
        auto call = CloudService::GetUserPayTransaction({t->userId, t->transactionId});
        Protocol::GetUserPayTransactionResp resp = co_await call;
        if (!resp.IsSuccess() || !resp.transactionInfo) {
            Log::Warning("purchases: order " + t->transactionId + " cannot be read: " + Failure(resp));
            co_return;
        }
        t->transactionInfo = resp.transactionInfo;
    }
    // Repeats only while the order is at Create and retries are left. When they run out, the order
    // falls through the stages below and leaves pending_, so a later report or recovery can take
    // it up again.
    while (StatusOf(t) == TransactionStatus::Create && t->CheckRetry()) {
        manager_->Verify(t);
        auto call = CloudService::VerifyPay({t->transactionId, t->payload});
        Protocol::VerifyTransactionResp resp = co_await call;
        if (resp.IsSuccess()) {
            // A success ends the retries even without info; the status then stays at Create and no
            // reward is asked for.
            if (resp.transactionInfo) t->transactionInfo = resp.transactionInfo;
            break;
        }
        // Trying again cannot change this answer, so the loop stops and the provider lets go of
        // the purchase.
        if (resp.errorCode == ErrorCode::PaymentAlreadyHandleInOtherTrans) {
            Log::Warning("purchases: the payment of order " + t->transactionId + " belongs to another order");
            manager_->Complete(t);
            co_return;
        }
        // Real time: a paused game (time scale 0) still verifies.
        const double wait = t->RetryInterval();
        Log::Info("purchases: order " + t->transactionId + " not verified (" + Failure(resp) +
                  "); again in " + std::to_string(static_cast<int>(wait)) + " s");
        // The interval is read before retryCount goes up, so it belongs to the attempt that just
        // failed.
        auto delay = Engine::Delay(wait, Engine::DelayType::Realtime);
        co_await delay;
        ++t->retryCount;
    }
    if (StatusOf(t) == TransactionStatus::Pay) {
        Log::Info("purchases: order " + t->transactionId + " paid");
        // If the release fails, the status stays at Pay: the grant is skipped and the order leaves
        // pending_, which lets a later recovery ask again.
        auto call = CloudService::DoReward({t->transactionId});
        Protocol::DoRewardResp resp = co_await call;
        if (resp.IsSuccess() && resp.transactionInfo)
            t->transactionInfo = resp.transactionInfo;
        else
            Log::Warning("purchases: the reward of order " + t->transactionId +
                         " is not released: " + Failure(resp));
    }
    if (StatusOf(t) == TransactionStatus::SendReward) {
        Log::Info("purchases: order " + t->transactionId + " rewarded");
        // A failed grant stays pending: trying it again this run could repeat what it did grant.
        if (!SendReward(t, *t->transactionInfo)) co_return;
        // Saving comes before CompletePay. If the program ends in between, the backend still has
        // the order at SendReward and the ledger decides whether a grant is due.
        if (ledger_.Persist) {
            auto persist = ledger_.Persist();
            if (!co_await persist) {
                Log::Warning("purchases: the grant of order " + t->transactionId +
                             " is not saved yet; the order stays open");
                // Its grant is recorded: a later recovery completes it without granting again.
                RemovePending(t);
                co_return;
            }
        }
        // This refers into t->transactionInfo, which the CompletePay reply may overwrite below, so
        // the analytics data is filled in first.
        const auto& info = *t->transactionInfo;
        Lumo::Game::Analytics::PayEventData pay;
        pay.payAmount = info.cents;
        pay.orderId = info.id;
        pay.payReason = info.packageId;
        pay.payChannel = info.channel;
        pay.quantity = 1;
        Lumo::Game::Analytics::AnalyticsService::Instance().TrackPay(pay);
        auto call = CloudService::CompletePay({t->transactionId});
        Protocol::CompletePayResp resp = co_await call;
        if (!resp.IsSuccess()) {
            Log::Warning("purchases: order " + t->transactionId + " is not completed: " + Failure(resp));
            co_return;
        }
        if (resp.transactionInfo) t->transactionInfo = resp.transactionInfo;
        ::Game::Runtime::Ledger::OrderCompleted(t->transactionId);
    }
    // The provider drops its current purchase only when the backend's status reads Complete, not
    // merely because the grant was made.
    if (StatusOf(t) == TransactionStatus::Complete) {
        Log::Info("purchases: order " + t->transactionId + " complete");
        manager_->Complete(t);
    }
    RemovePending(t);
}

void PaymentManager::RecoverUnfinishTransaction(int32_t userId) {
    // Sets the marker but does not test it, so a direct call recovers again while a following
    // RecoverOnce for the same user does nothing.
    recoveredUser_ = userId;
    Engine::Routines::Start(this, [this, userId] { return Recover(userId); });
}

Engine::Task<> PaymentManager::RecoverOnce(int32_t userId) {
    if (recoveredUser_ == userId) co_return;
    // Set before the wait, so a second call made while the list is still loading returns at once
    // instead of starting another recovery.
    recoveredUser_ = userId;
    auto recover = Recover(userId);
    co_await recover;
}

Engine::Task<> PaymentManager::Recover(int32_t userId) {
    auto call = CloudService::GetAllPayTransaction({userId});
    Protocol::GetAllPayTransactionResp resp = co_await call;
    if (!resp.IsSuccess() || !resp.transactions) co_return;
    for (const auto& info : *resp.transactions) {
        // Orders already in pending_ have a running or held coroutine in this run; taking them
        // again could grant twice.
        if (info.status == TransactionStatus::Cancel || IsPending(info.id)) continue;
        if (info.status == TransactionStatus::Complete) {
            // Completed, yet missing from this archive: another copy of the account's archive
            // (another device) had it, and the cloud kept this one.
            if (!ledger_.IsDelivered || ledger_.IsDelivered(info.id)) continue;
            auto t = std::make_shared<ClientTransaction>();
            t->transactionId = info.id;
            t->transactionInfo = info;
            t->userId = userId;
            pending_.push_back(t);
            Engine::Routines::Start(this, [this, t] { return Reconcile(t); });
            continue;
        }
        auto t = std::make_shared<ClientTransaction>();
        t->transactionId = info.id;
        t->transactionInfo = info;
        t->userId = userId;
        // Listed before its loop starts, so an overlapping recovery skips it. The loops are not
        // awaited, so a slow order does not hold back the others or the end of Recover.
        pending_.push_back(t);
        Verify(t);
    }
}

Engine::Task<> PaymentManager::Reconcile(TransactionPtr t) {
    Log::Info("purchases: order " + t->transactionId + " is complete but not in this archive; granted now");
    // A failed grant stays pending for this run, as in the verification loop.
    if (!Deliver(*t->transactionInfo)) co_return;
    if (ledger_.Persist) {
        auto persist = ledger_.Persist();
        // A failed save is only logged. If the grant never reaches the disk, the ledger read at
        // the next start lacks the id and Recover brings the order here again.
        if (!co_await persist)
            Log::Warning("purchases: the grant of order " + t->transactionId + " is not saved yet");
    }
    RemovePending(t);
}

} // namespace Lumo::Game::IAP
