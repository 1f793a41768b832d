/*
 * Drives one mall purchase from start-up to exit as a coroutine. BuyPackage waits for the mall and
 * payment manager, has BindDemoAccount turn a visitor into a bound account, then subscribes to
 * order and reward events before it starts the purchase and taps the pay choice. The listeners
 * fill a shared order list and grant counter; the last wait polls both, and OpenOrder turns them
 * into the verdict that is printed and returned.
 */
#include "app/BuyRun.h"

#include "app/BuyOrder.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/tables/mall/MallTables.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/tasks/Waits.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/SecureRandom.h"
#include "game/common/CommonServices.h"
#include "game/features/payment/DesktopPayHost.h"
#include "game/features/payment/MallModel.h"
#include "game/features/payment/MallSystem.h"
#include "game/features/payment/PaymentManager.h"
#include "game/features/payment/views/PayViews.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "startup/loader/GameArchitecture.h"
#include "startup/loader/Loader.h"
#include "startup/storage/StorageManager.h"

namespace App {

using Engine::Log;
using Lumo::Game::IAP::PaymentManager;

void InstallDesktopPay() {
    const std::string url = Lumo::Service::TapTapService::GetUrl();
    if (url.rfind("http://127.0.0.1", 0) != 0 && url.rfind("http://localhost", 0) != 0) return;
    // A null host from FromSettings leaves the current backend in place.
    if (auto host = Lumo::Pay::DesktopPayHost::FromSettings(url)) Engine::Host::SetBackend(host);
}

Engine::Task<bool> BindDemoAccount(std::string authPrefix) {
    // A visitor must bind an account before paying, as the settings dialog lets a player do.
    auto login = Lumo::Game::Loader::Info();
    // An account that is already bound passes without a backend call, so its login record stays
    // untouched.
    if (login.authSource != Lumo::Service::AuthSource::Visitor) co_return true;
    // User ids are public (every rank list shows them): the bound identity is drawn at random and
    // kept in the login record, so later runs on this data folder play the same account.
    const std::string authId = authPrefix + Lumo::Utils::Security::SecureRandomHex(16);
    auto bind = Lumo::Service::CloudService::BindUserAuthSource(
        login.userId, Lumo::Service::AuthSource::TapTap, authId, "");
    auto bound = co_await bind;
    if (!bound.IsSuccess()) {
        std::printf("buy: the account cannot be bound: %s\n", bound.errorMessage.c_str());
        co_return false;
    }
    // The local record changes only after the backend has accepted the bind. After a failure
    // nothing is saved here, so the record is not marked as bound to an identity the backend
    // refused.
    login.authSource = Lumo::Service::AuthSource::TapTap;
    login.authId = authId;
    Lumo::Game::Loader::SaveLoaderInfo(&login);
    std::printf("buy: account %d bound (TapTap)\n", login.userId);
    co_return true;
}

namespace {

// What the order carries and the VIP experience its package adds to the grant, so the count
// matches the mall's line of items granted.
std::string OrderRewards(const Game::Runtime::GetRewardEvent& e) {
    std::string items;
    // Rewards of 5 of item 101 and 1 of item 7 give "5 of item 101, 1 of item 7".
    for (const auto& r : e.RewardsInfos)
        items += (items.empty() ? "" : ", ") + std::to_string(r.itemCount) + " of item " +
                 std::to_string(r.itemId);
    const cfg::Tables* t = Game::Runtime::ConfigManager::Tables();
    // Without loaded tables or a row for the package, row stays null and the text just omits the
    // VIP part.
    const cfg::MallItemCfg* row = t && t->MallItem ? t->MallItem->GetOrDefault(e.PackageId) : nullptr;
    std::string text = items.empty() ? "no items in the order" : "the order's " + items;
    if (row && row->VipExp.Num > 0)
        text += ", and " + std::to_string(row->VipExp.Num) + " VIP experience from the package";
    return text;
}

} // namespace

Engine::Task<bool> BuyPackage(std::string packageId) {
    // The cast must succeed because the purchase needs the real MallSystem behind the service, and
    // Payouts must be filled before an order can be paid out. This wait has no time limit; the 120
    // seconds below start only after the purchase call.
    auto started = Engine::WaitUntil([] {
        return dynamic_cast<Game::Runtime::MallSystem*>(&Game::Runtime::CommonServices::Mall()) != nullptr &&
               PaymentManager::Instance() && !PaymentManager::Instance()->Payouts.empty();
    });
    co_await started;
    auto settle = Engine::Delay(1, Engine::DelayType::Realtime);
    co_await settle;
    auto bind = BindDemoAccount("buy-demo-");
    if (!co_await bind) {
        Engine::Application::Quit();
        co_return false;
    }
    // The orders as the payment manager keeps them, so their state at the end is read, not only
    // the state they were announced in.
    auto orders = std::make_shared<std::vector<Lumo::Game::IAP::TransactionPtr>>();
    // Both listeners are registered before PayBuyProduct, so events raised during that call are
    // counted too. They hold their own shared_ptr copies of the list and counter.
    auto listening = Lumo::Event::TypeEventSystem::Global().Register<Lumo::Game::IAP::PurchaseStatusEvent>(
        Lumo::Action<const Lumo::Game::IAP::PurchaseStatusEvent&>([orders](const auto& e) {
            if (!e.clientTransaction || !e.clientTransaction->transactionInfo) return;
            const auto& info = *e.clientTransaction->transactionInfo;
            // One transaction announces several statuses, so it is added only the first time. The
            // list size then counts distinct orders: Create followed by Complete on one
            // transaction leaves one entry, while a second transaction makes OpenOrder fail.
            if (std::find(orders->begin(), orders->end(), e.clientTransaction) == orders->end())
                orders->push_back(e.clientTransaction);
            std::printf("buy: order %s status %s\n", info.id.c_str(),
                        Lumo::Service::TransactionStatusName(info.status).c_str());
        }));
    // Counts reward events, not items: one grant of three items adds 1, which is the count
    // OpenOrder expects.
    auto grants = std::make_shared<int>(0);
    auto granted = Lumo::Event::TypeEventSystem::Global().Register<Game::Runtime::GetRewardEvent>(
        Lumo::Action<const Game::Runtime::GetRewardEvent&>([grants](const Game::Runtime::GetRewardEvent& e) {
            ++*grants;
            std::printf("buy: order %s rewarded: package %s, %s\n", e.OrderId.c_str(), e.PackageId.c_str(),
                        OrderRewards(e).c_str());
        }));
    std::printf("buy: package %s\n", packageId.c_str());
    Game::Runtime::CommonServices::Mall().PayBuyProduct(packageId);
    // Both waits below share this deadline, so together they get 120 seconds: if the choice closes
    // after 20, the order has 100 left.
    const double deadline = Engine::TimeNow(Engine::DelayType::Realtime) + 120;
    // The pay-channel choice: WeChat Pay, as a player taps it, until the choice closes.
    auto seen = std::make_shared<bool>(false);
    auto shown = std::make_shared<int>(0);
    // The condition is polled. The short-circuit before ++*shown counts only polls where the
    // button can be pressed, so the first tap comes on the tenth such poll and repeats on later
    // ones while the view stays usable.
    auto chosen = Engine::WaitUntil([deadline, seen, shown] {
        auto* ui = Lumo::UI::UIManager::Instance();
        auto* view = ui ? ui->GetSingletonView<Game::Runtime::PaySelectView>() : nullptr;
        auto* c = view && view->IsInitialized
                      ? dynamic_cast<Game::Runtime::PaySelectViewController*>(view->Controller.Get())
                      : nullptr;
        // Tapped once it has been on screen for a moment, as a player would.
        if (c && c->WXPayBtn && c->WXPayBtn->Interactable() && ++*shown >= 10) {
            if (!*seen) std::printf("buy: PaySelectView opens: taps WeChat Pay\n");
            *seen = true;
            c->WXPayBtn->onClick.Invoke();
            // A tap does not end the wait; the view must be gone on a later poll. The seen flag
            // tells a choice that has closed from one that has not opened yet, since view is null
            // in both cases.
            return false;
        }
        return (*seen && !view) || Engine::TimeNow(Engine::DelayType::Realtime) > deadline;
    });
    co_await chosen;
    // A grant alone is not enough: Pending must also be empty, so the payment manager has finished
    // with the order before its state is judged. Running out of time ends the wait too, and
    // OpenOrder then reports what is still open.
    auto done = Engine::WaitUntil([orders, grants, deadline] {
        auto* p = PaymentManager::Instance();
        return (!orders->empty() && *grants > 0 && p && p->Pending().empty()) ||
               Engine::TimeNow(Engine::DelayType::Realtime) > deadline;
    });
    co_await done;
    listening->Unregister();
    granted->Unregister();
    auto* mall = Game::Runtime::GameArchitecture::Interface()->GetModel<Game::Runtime::MallModel>();
    // The list holds the transactions themselves, so this reads their status as it is now, after
    // the waits, and not as it was when each event arrived.
    const std::string open =
        OpenOrder(*orders, *grants, Lumo::Game::Storage::StorageManager::LastWriteError());
    const bool ok = open.empty();
    if (ok)
        std::printf("buy: completed; cumulative charge %d yuan (%lld cents)\n",
                    mall ? mall->CumulativeCharge() : 0,
                    static_cast<long long>(mall ? mall->CumulativeChargeCents() : 0));
    else
        std::printf("buy: not completed: %s; cumulative charge %d yuan (%lld cents)\n", open.c_str(),
                    mall ? mall->CumulativeCharge() : 0,
                    static_cast<long long>(mall ? mall->CumulativeChargeCents() : 0));
    // Success and failure both quit the game; only the returned value tells them apart for the
    // caller.
    Engine::Application::Quit();
    co_return ok;
}

} // namespace App
