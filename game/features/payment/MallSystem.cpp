/*
 * Sells mall packages and turns paid orders into items. Buy checks sale state and account, then
 * hands the order to PaymentManager; the reward comes back later as a GetRewardEvent on the global
 * bus and is delivered by OnPurchaseSuccess. Delivery runs the before hooks, the grants and the
 * after hooks in that order, keeping its progress in MallModel so a stopped order can go on.
 * PaymentManager is given two callbacks, one telling whether an order was delivered and one
 * writing the grant to storage.
 */
#include "game/features/payment/MallSystem.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "config/ConfigManager.h"
#include "config/tables/mall/MallTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/ItemHelper.h"
#include "game/common/Ledger.h"
#include "game/common/StaticHelper.h"
#include "game/features/home/HomeNeighbours.h"
#include "game/features/payment/MallModel.h"
#include "game/features/payment/PaymentManager.h"
#include "game/features/payment/views/PayViews.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "startup/loader/Loader.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

using Engine::Log;
using Lumo::Game::IAP::PaymentManager;
using Lumo::Game::UI::UIAlertViewParam;
using Lumo::Game::UI::UIManagerExtension;
using Lumo::Service::TransactionStatus;
namespace Protocol = Lumo::Service::Protocol;

namespace {

// With withLater the alert has two buttons and confirming opens the settings; otherwise it has a
// single button and just informs.
void Alert(size_t contentIndex, bool withLater) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<UIAlertViewParam>();
    param->title = StaticHelper::Text(cfg::CodeI18NCfg::TipDesc_Index);
    param->content = StaticHelper::Text(contentIndex);
    param->btnConfirmText = StaticHelper::Text(cfg::CodeI18NCfg::SureDesc_Index);
    if (withLater) {
        param->btnCancelText = StaticHelper::Text(cfg::CodeI18NCfg::LaterOn_Index);
        param->btnConfirmCallback = [] {
            // The manager is looked up again at the click, since the one that opened the alert may
            // be gone by then.
            if (auto* u = Lumo::UI::UIManager::Instance()) UIManagerExtension::ShowSetting(u).Forget();
        };
    } else {
        param->onlyOneButton = true;
    }
    UIManagerExtension::ShowAlert(ui, param).Forget();
}

void CloseWait() {
    if (auto* ui = Lumo::UI::UIManager::Instance()) UIManagerExtension::CloseWait(ui);
}

} // namespace

MallSystem::~MallSystem() {
    HomeNeighbours::Get().CumulativeRecharge = nullptr;
    // Cancels purchases started under this token in PayBuyProduct.
    _life.Cancel();
    if (_rewardListener) _rewardListener->Unregister();
    if (_statusListener) _statusListener->Unregister();
}

void MallSystem::OnInit() {
    HomeNeighbours::Get().CumulativeRecharge = [this]() -> int64_t {
        return _mallModel ? _mallModel->CumulativeCharge() : 0;
    };
    _mallModel = GetModel<MallModel>();
    auto& bus = Lumo::Event::TypeEventSystem::Global();
    _rewardListener = bus.Register<GetRewardEvent>(
        Lumo::Action<const GetRewardEvent&>([this](const GetRewardEvent& e) { OnPurchaseSuccess(e); }));
    _statusListener = bus.Register<Lumo::Game::IAP::PurchaseStatusEvent>(
        Lumo::Action<const Lumo::Game::IAP::PurchaseStatusEvent&>(
            [this](const Lumo::Game::IAP::PurchaseStatusEvent& e) { onPurchaseStatusEvent(e); }));
    if (auto* payments = PaymentManager::Instance()) {
        // The callback captures the model instead of this, so it does not depend on the lifetime
        // of the system.
        MallModel* model = _mallModel;
        payments->SetLedger({[model](const std::string& id) { return model && model->IsDelivered(id); },
                             [] { return PersistGrant(); }});
    }
}

// Either hook may be null. Registration order is part of the saved state: a stopped order stores
// how many after hooks finished, so the order must be the same on each start or a resumed delivery
// would skip the wrong ones.
void MallSystem::RegisterGetRewardEvent(BeforeHook before, AfterHook after) {
    if (before) _onBeforeReward.push_back(std::move(before));
    if (after) _onReward.push_back(std::move(after));
}

const cfg::MallItemCfg* MallSystem::GetMallItemCfg(const std::string& packageId) const {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::MallItemCfg* row = t && t->MallItem ? t->MallItem->GetOrDefault(packageId) : nullptr;
    if (!row) Log::Error("mall: the package " + packageId + " is not in the MallItem table");
    return row;
}

void MallSystem::PayBuyProduct(const std::string& packageId) {
    // The scope surrounds the start of the coroutine so that it runs under the system's token.
    Engine::CancellationScope scope(_life.Token());
    Buy(packageId).Forget();
}

// The id is taken by value because the coroutine outlives the caller's argument once it suspends.
Engine::Task<> MallSystem::Buy(std::string packageId) {
    const cfg::MallItemCfg* row = GetMallItemCfg(packageId);
    if (!row) co_return;
    const cfg::Mall::ProductCfg* product = row->ProductId_Ref.Get();
    const int32_t cents = product ? product->Cents : 0;
    auto* payments = PaymentManager::Instance();
    bool onSale = false;
    if (payments)
        for (const auto& item : payments->Payouts)
            if (item.cents == cents && item.productId == row->ProductId) {
                onSale = true;
                break;
            }
    if (!onSale) {
        Log::Info("mall: the product " + row->ProductId + " of package " + packageId + " is not on sale");
        Alert(cfg::CodeI18NCfg::MallSyDes1_Index, false);
        co_return;
    }
    Protocol::QueryUserReq query;
    query.userId = Lumo::Game::Loader::Info().userId;
    auto call = Lumo::Service::CloudService::QueryUser(query);
    Protocol::QueryUserResp user = co_await call;
    // No answer from the service is told apart from a refusal: the player gets a network notice,
    // not the alert that leads to the settings.
    if (!user.IsSuccess() && Lumo::Service::TapTapService::DidNotAnswer(user.errorMessage)) {
        Log::Info("mall: the purchase is not started: " + user.errorMessage);
        Alert(cfg::CodeI18NCfg::NetworkExceptionDesc_Index, false);
        co_return;
    }
    if (!user.IsSuccess() ||
        (user.authSource == Lumo::Service::AuthSource::Visitor && !StaticHelper::IsIOSCheck)) {
        Log::Info(user.IsSuccess() ? "mall: a visitor account must be bound before paying"
                                   : "mall: the account cannot be checked: " + user.errorMessage);
        Alert(cfg::CodeI18NCfg::MallSyDes2_Index, true);
        co_return;
    }
    // An account that may pay has its open orders resumed first (once a session): a visitor in
    // review mode, or one bound since the start, was not resumed at the start.
    if (payments) {
        auto recover = payments->RecoverOnce(query.userId);
        co_await recover;
    }
    std::vector<Protocol::RewardsInfo> rewards;
    for (const auto& s : row->GiftContent)
        rewards.push_back({s.Id, s.Num});
    const std::string productId = row->ProductId;
    const std::string rewardText = Protocol::RewardsInfo::ListToString(rewards);
    // Everything is captured by value, because the channel screen may call this long after the
    // coroutine has finished. User and managers are looked up afresh for the same reason.
    auto pay = [packageId, productId, rewardText, cents] {
        if (auto* ui = Lumo::UI::UIManager::Instance()) UIManagerExtension::ShowWait(ui, 5).Forget();
        if (auto* p = PaymentManager::Instance())
            p->PurchaseOffer(Lumo::Game::Loader::Info().userId, productId, packageId, rewardText, cents);
    };
    const auto* view = Lumo::UI::UIViewRegistry::FindByName(kPaySelectView);
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!view || !ui) {
        // A world without the screens (tests, tools): the purchase goes on with the current channel.
        Log::Info("mall: no pay-channel choice; paying package " + packageId + " with the current channel");
        pay();
        co_return;
    }
    auto param = std::make_shared<PaySelectViewParam>();
    // From here the purchase waits for the screen; nothing is ordered until it calls back.
    param->CallBack = pay;
    ui->OpenView(view->type, param).Forget();
}

// Any status other than Complete or Cancel leaves the wait screen as it is. Items are not granted
// here but in OnPurchaseSuccess.
void MallSystem::onPurchaseStatusEvent(const Lumo::Game::IAP::PurchaseStatusEvent& e) {
    if (!e.clientTransaction || !e.clientTransaction->transactionInfo) return;
    const TransactionStatus status = e.clientTransaction->transactionInfo->status;
    if (status == TransactionStatus::Complete) {
        CloseWait();
        StaticHelper::ShowToast(StaticHelper::Text(cfg::CodeI18NCfg::MallToastDes2_Index));
    } else if (status == TransactionStatus::Cancel) {
        CloseWait();
        StaticHelper::ShowToast(StaticHelper::Text(cfg::CodeI18NCfg::MallToastDes1_Index));
    }
}

namespace {

// An exception_ptr can be read only by rethrowing it; the second catch covers thrown values that
// are not std::exception.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "an unknown exception";
    }
}

// One entry per item, in first-seen order, as the bag's list grant counts them: each entry is
// granted, and recorded as granted, on its own.
std::vector<cfg::item::Simple> Merged(const std::vector<cfg::item::Simple>& list) {
    std::vector<cfg::item::Simple> out;
    for (const auto& s : list) {
        auto it =
            std::find_if(out.begin(), out.end(), [&](const cfg::item::Simple& o) { return o.Id == s.Id; });
        if (it == out.end()) {
            // The sum is capped at the int64 maximum instead of overflowing. The test for a
            // positive s.Num comes first, because subtracting a negative one from the maximum
            // would itself overflow.
            out.push_back(s);
        } else if (s.Num > 0 && it->Num > std::numeric_limits<int64_t>::max() - s.Num) {
            it->Num = std::numeric_limits<int64_t>::max();
        } else {
            it->Num += s.Num;
        }
    }
    return out;
}

// The config pointer cannot be saved, so the row's id is stored in its place; without a row the
// item's own ID stands in.
PartialDelivery::Granted Kept(const ItemExtend& x) {
    return {x.ID, x.Cfg ? x.Cfg->ID : x.ID, x.Num, x.IsInstance, x.isFristReward};
}

// Reverses Kept by looking the config row up again from the stored ItemId.
ItemExtend Restored(const PartialDelivery::Granted& g) {
    ItemExtend x;
    x.ID = g.ID;
    x.Cfg = ItemHelper::GetItemCfg(g.ItemId);
    x.Num = g.Num;
    x.IsInstance = g.IsInstance;
    x.isFristReward = g.IsFirstReward;
    return x;
}

} // namespace

// An order passes through four stages: duplicate check, before hooks, grants, after hooks. On a
// throw the progress is saved and the exception passed on, and the order is marked delivered only
// after the last hook.
void MallSystem::OnPurchaseSuccess(const GetRewardEvent& received) {
    const std::string orderId = received.OrderId;
    if (!orderId.empty() && _mallModel && _mallModel->IsDelivered(orderId)) {
        Log::Info("mall: order " + orderId + " was granted before; nothing granted again");
        return;
    }
    // A paid order is delivered whole or stays open: a throw leaves it unmarked and uncounted for
    // the next start, which goes on from a saved record of what was done. A grant that is no
    // order (a redeemed code) has nothing to go on from: its hooks run on past a failing one.
    const bool resumable = !orderId.empty() && _mallModel;
    // The record is looked up at each use, not held, because a pointer to it is valid only until
    // the next BeginPartial or EndPartial.
    auto record = [&]() { return resumable ? _mallModel->PartialOf(orderId) : nullptr; };
    // Must be called inside a catch block, since it describes the current exception. The callers
    // then rethrow, so whoever sent the event learns that the delivery failed.
    auto stop = [&](const std::string& what) {
        Log::Warning("mall: " + what + " for package " + received.PackageId + " failed (" +
                     Describe(std::current_exception()) + "); order " + orderId + " stays open");
        // A failing before hook comes too early for a record, so nothing is saved and all before
        // hooks run again next time.
        if (record()) _mallModel->SavePartial();
        CloseWait();
    };
    // The hooks work on a copy, so the received event stays unchanged.
    GetRewardEvent e = received;
    // The hooks grant the package's extras (first recharge, funds, cards): one purchase with it.
    Ledger::Cause cause(LedgerCause::Purchase, "package " + received.PackageId +
                                                   (orderId.empty() ? std::string() : ", order " + orderId));
    if (const PartialDelivery* partial = record()) {
        Log::Info("mall: order " + orderId + " goes on where its delivery stopped (" +
                  std::to_string(partial->GrantsDone) + " grants and " +
                  std::to_string(partial->AfterHooksDone) + " after hooks done)");
        // The saved rewards already contain what the before hooks changed, so those hooks are
        // skipped and their result replaces the event's list.
        e.RewardsInfos.clear();
        for (const auto& r : partial->Rewards)
            e.RewardsInfos.push_back({r.Id, r.Num});
    } else {
        for (auto& hook : _onBeforeReward) {
            try {
                hook(e);
            } catch (...) {
                if (resumable) {
                    stop("a before-reward hook");
                    throw;
                }
                Log::Error("mall: a before-reward hook failed for package " + e.PackageId + ": " +
                           Describe(std::current_exception()));
            }
        }
    }
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::MallItemCfg* row = t && t->MallItem ? t->MallItem->GetOrDefault(e.PackageId) : nullptr;
    if (!row)
        Log::Error("mall: the package " + e.PackageId +
                   " is not in the MallItem table; the order's own rewards are granted");
    const cfg::Mall::ProductCfg* product = row ? row->ProductId_Ref.Get() : nullptr;
    std::vector<cfg::item::Simple> grant;
    for (const auto& r : e.RewardsInfos)
        grant.emplace_back(r.itemId, r.itemCount);
    // Added after the rewards are known and left out of the saved Rewards; a resumed delivery
    // appends it here again, and storing it would grant it twice.
    if (row && row->VipExp.Num > 0) grant.push_back(row->VipExp);
    Payments::OnBuyRewardEvent done;
    size_t afterHooksDone = 0;
    if (!resumable) {
        try {
            ItemHelper::AddItems(grant, &done.GetRewardsInfos);
        } catch (...) {
            CloseWait();
            throw;
        }
    } else {
        if (!record()) {
            PartialDelivery& begun = _mallModel->BeginPartial(orderId);
            for (const auto& r : e.RewardsInfos)
                begun.Rewards.push_back({r.itemId, r.itemCount});
        }
        const PartialDelivery* partial = record();
        // Items granted before the stop are put back first, so the after hooks see the whole
        // delivery and not just its remainder.
        for (const auto& g : partial->GrantedItems)
            done.GetRewardsInfos.push_back(Restored(g));
        afterHooksDone = static_cast<size_t>(std::max(partial->AfterHooksDone, 0));
        // GrantsDone is an index into this merged list, so merging has to give the same order on
        // each run.
        grant = Merged(grant);
        // With 4 entries and GrantsDone 2, entries 0 and 1 are skipped and the loop starts at
        // index 2. The max keeps a negative stored count from turning into a huge size_t.
        for (size_t i = static_cast<size_t>(std::max(partial->GrantsDone, 0)); i < grant.size(); ++i) {
            std::vector<ItemExtend> got;
            try {
                ItemHelper::AddItems(std::vector<cfg::item::Simple>{grant[i]}, &got);
            } catch (...) {
                stop("the grant of item " + std::to_string(grant[i].Id));
                throw;
            }
            PartialDelivery* p = record();
            for (const ItemExtend& x : got) {
                p->GrantedItems.push_back(Kept(x));
                done.GetRewardsInfos.push_back(x);
            }
            // Raised only after the entry's items are recorded; an entry whose grant throws is not
            // counted and is tried again.
            p->GrantsDone = static_cast<int32_t>(i + 1);
        }
    }
    done.GetRewardEvent = std::move(e);
    // Starts after the hooks that finished earlier: with a stored count of 1 out of 3, hooks 1 and
    // 2 run.
    for (size_t i = afterHooksDone; i < _onReward.size(); ++i) {
        try {
            _onReward[i](done);
        } catch (...) {
            if (resumable) {
                stop("an after-reward hook");
                throw;
            }
            Log::Error("mall: an after-reward hook failed for package " + done.GetRewardEvent.PackageId +
                       ": " + Describe(std::current_exception()));
            continue;
        }
        // A hook counts once it has returned, so one that threw runs again from its beginning on
        // the next delivery.
        if (PartialDelivery* p = record()) p->AfterHooksDone = static_cast<int32_t>(i + 1);
    }
    if (_mallModel) {
        // Recorded with the grant, so one save holds both.
        _mallModel->EndPartial(orderId);
        // EndPartial does not save, so the save made here writes the removed record and the
        // delivered id together. For an empty id this does nothing, and the save comes from
        // AfterBuyCents.
        _mallModel->MarkDelivered(orderId);
        Ledger::OrderGranted(orderId);
        // The price comes from the table row; without a product 0 is added, but the charge event
        // and the save still happen.
        _mallModel->AfterBuyCents(product ? product->Cents : 0);
    }
    Log::Info("mall: package " + done.GetRewardEvent.PackageId + " granted (" +
              std::to_string(done.GetRewardsInfos.size()) + " items), cumulative charge " +
              std::to_string(_mallModel ? _mallModel->CumulativeCharge() : 0) + " yuan");
    CloseWait();
}

#ifndef NDEBUG
// Sends the reward event directly, bypassing payment. OrderId is not set, so the grant is handled
// as one without an order: no duplicate check and no resuming.
void MallSystem::BuyProductInGame(const std::string& productId, std::vector<Protocol::RewardsInfo> rewards,
                                  const std::string& packageId) {
    GetRewardEvent e;
    e.ProductId = productId;
    e.RewardsInfos = std::move(rewards);
    e.PackageId = packageId;
    Lumo::Event::TypeEventSystem::Global().Send(e);
}
#endif

// Returns true only when the grant is both written and uploaded, or when storage is not running
// and there is nothing to write.
Engine::Task<bool> PersistGrant() {
    using Lumo::Game::Storage::StorageManager;
    if (!StorageManager::IsStarted()) co_return true;
    // A write already under way may have taken its copy before the grant: wait it out, then write.
    auto idle = Engine::WaitUntil([] { return !StorageManager::IsSaving(); });
    co_await idle;
    auto write = StorageManager::WriteData(true);
    const StorageManager::WriteResult result = co_await write;
    // A local write without the upload still counts as not saved.
    if (result.written && result.uploaded) co_return true;
    Log::Warning("mall: the grant is not saved yet: " + result.why);
    co_return false;
}

} // namespace Game::Runtime
