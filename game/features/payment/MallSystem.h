#pragma once
// The one door through which every feature sells a real-money package (a MallItem row): it checks
// that the product is on sale and that the account may pay, lets the player choose the channel,
// hands the order to the purchase flow and, when a paid order's reward arrives (GetRewardEvent),
// grants it: the before hooks, the cumulative charge, the rewards with the package's VIP
// experience, the after hooks. Features recognise their own packages in their hooks.
//
// A grant is never skipped: a package missing from the table still grants the server's rewards
// (logged). A paid order is delivered whole or stays open: when the bag or a hook throws, the
// order is neither marked delivered nor counted, and the throw reaches the purchase flow, which
// leaves the order for the next start. What was done before the throw (the before hooks' counts,
// each item granted, each after hook that finished) is saved with it, and the next delivery goes
// on from there: the hook that threw runs again, so a hook makes its change in a way that a
// second run after its own throw gives nothing twice. A grant that is no order (a redeemed
// code's package) runs every hook on past a failing one. A delivered order is recorded in the
// mall's saved set, so it is never granted twice.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Unregister.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "framework/ui/UIView.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonServices.h"
#include "game/features/payment/IAPTypes.h"

namespace cfg {
struct MallItemCfg;
}

namespace Game::Runtime {

class MallModel;

class MallSystem : public Lumo::Architecture::AbstractSystem, public IMall {
public:
    MallModel* Model() const { return _mallModel; }
    static constexpr const char* kPaySelectView = "PaySelectView";

    ~MallSystem() override;

    void PayBuyProduct(const std::string& packageId) override;
    void RegisterGetRewardEvent(BeforeHook before, AfterHook after) override;
    void RegisterGetRewardEvent(AfterHook after) { RegisterGetRewardEvent(nullptr, std::move(after)); }
    // The package's row; null (logged) for an id the table does not have.
    const cfg::MallItemCfg* GetMallItemCfg(const std::string& packageId) const;
#ifndef NDEBUG
    // Grants a package as if it were bought; compiled into developer (debug) builds only.
    void BuyProductInGame(const std::string& productId,
                          std::vector<Lumo::Service::Protocol::RewardsInfo> rewards,
                          const std::string& packageId);
#endif

    // The grant of a paid package (the global bus's GetRewardEvent).
    void OnPurchaseSuccess(const GetRewardEvent& e);
    void onPurchaseStatusEvent(const Lumo::Game::IAP::PurchaseStatusEvent& e);

protected:
    void OnInit() override;

private:
    Engine::Task<> Buy(std::string packageId);

    MallModel* _mallModel = nullptr;
    std::vector<BeforeHook> _onBeforeReward;
    std::vector<AfterHook> _onReward;
    Engine::UnregisterPtr _rewardListener, _statusListener;
    Engine::CancellationTokenSource _life;
};

// Completes true once a write that holds everything changed so far is on disk; true at once
// without a started archive.
Engine::Task<bool> PersistGrant();

} // namespace Game::Runtime
