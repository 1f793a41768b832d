#pragma once
// First recharge: tiers of cumulative real-money charge (whole yuan), each claimable once by hand
// when the charge has reached it. The view shows one tier at a time: the first one that is
// claimable or not reached yet, or the last one once every tier is taken.
#include <vector>

#include "config/tables/mall/MallTables.h"
#include "framework/architecture/Architecture.h"
#include "framework/events/IUnregister.h"

namespace Game::Runtime {

class FirstRechargeModel;

class FirstRechargeSystem : public Lumo::Architecture::AbstractSystem {
public:
    ~FirstRechargeSystem() override;
    // Null for an empty table.
    const cfg::RechargeCfg* GetShowCfg() const;
    // The shown tier is reached and not taken (the red dot).
    bool IsCanGetReward() const;
    // The home screen's button is shown: payments are on and some tier is not taken.
    bool IsNotGetAll() const;
    bool IsTaken(const cfg::RechargeCfg& tier) const;
    // Grants a claimable tier, shows what it gave and marks it taken. The view checks first.
    void GetReward(const cfg::RechargeCfg& tier);

protected:
    void OnInit() override;

private:
    FirstRechargeModel* _model = nullptr;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
};

} // namespace Game::Runtime
