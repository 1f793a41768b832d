#pragma once
// The purchase flow: the products on sale as the backend lists them, an order created on the
// backend for each purchase and paid through the chosen provider, then verified on a fixed retry
// schedule, released, announced as GetRewardEvent on the global bus, recorded in analytics and
// completed. At start it resumes the player's unfinished orders. It shows nothing itself.
//
// A paid reward is granted once and never lost: an order at SendReward is announced only when the
// delivery ledger does not hold its id, and "CompletePay" is sent only once the save that holds
// the grant is on disk; otherwise the order stays open on the backend for the next start. The
// start's recovery also grants every completed order the ledger does not hold: one account's
// archives on two devices each record only their own deliveries, and the cloud keeps one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/singleton/MonoSingleton.h"
#include "game/features/payment/IAPTypes.h"
#include "game/features/payment/Providers.h"

namespace Lumo::Game::IAP {

// Where delivered orders are recorded (the mall's saved set); without one every order at
// SendReward is announced and completed at once.
struct DeliveryLedger {
    std::function<bool(const std::string& transactionId)> IsDelivered;
    // Completes true once what the last grant changed is written to disk.
    std::function<Engine::Task<bool>()> Persist;
};

class PaymentManager : public Singleton::MonoSingleton<PaymentManager> {
public:
    static constexpr std::string_view ClassName = "PaymentManager";
    static constexpr std::string_view FullClassName = "Lumo.Game.IAP.PaymentManager";
    const char* TypeName() const override { return "PaymentManager"; }

    std::vector<Item> Payouts;

    void Initialize(const std::string& userID, const std::string& openID);
    Engine::Task<bool> UpdateProducts();
    void RecoverUnfinishTransaction(int32_t userId);
    // The recovery, unless it already ran for this user since Initialize (whenever the account
    // may pay, its open orders are resumed); completes once the open orders are listed.
    Engine::Task<> RecoverOnce(int32_t userId);
    void PurchaseOffer(int32_t userId, const std::string& productId, const std::string& packageId,
                       const std::string& rewards, int32_t price);
    void ChangeProvider(Service::PayChannel channel);
    bool SendReward(const TransactionPtr& transaction, const Service::Protocol::TransactionInfo& info);
    void VerifyPayout(const TransactionPtr& transaction);
    void Verify(const TransactionPtr& transaction);

    Manager* GetManager() const { return manager_.get(); }
    const std::vector<TransactionPtr>& Pending() const { return pending_; }
    void SetLedger(DeliveryLedger ledger) { ledger_ = std::move(ledger); }

private:
    void OnVerify(TransactionPtr transaction);
    void OnEnumerate();
    bool IsPending(const std::string& transactionId) const;
    void RemovePending(const TransactionPtr& transaction);
    Engine::Task<> Purchase(int32_t userId, Item item);
    Engine::Task<> VerifyLoop(TransactionPtr transaction);
    Engine::Task<> Recover(int32_t userId);
    // Grants a completed order the delivery ledger does not hold.
    Engine::Task<> Reconcile(TransactionPtr transaction);
    bool Deliver(const Service::Protocol::TransactionInfo& info);

    std::shared_ptr<Config> config_;
    std::unique_ptr<Manager> manager_;
    std::vector<TransactionPtr> pending_;
    DeliveryLedger ledger_;
    int32_t recoveredUser_ = 0;
};

} // namespace Lumo::Game::IAP
