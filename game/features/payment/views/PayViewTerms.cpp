/*
 * Answers the pay views' questions from live data (the mall model and the config tables) and from
 * a small process-wide state that holds the chosen channel and an optional test charge. The charge
 * and price queries fall back to 0 when a system, table, row or product link is absent. A channel
 * change is always remembered here, and it reaches the payment manager only if that already has
 * its inner manager. The process reset puts the state back to its defaults.
 */
#include "game/features/payment/views/PayViewTerms.h"

#include "config/ConfigManager.h"
#include "config/tables/mall/MallTables.h"
#include "engine/core/ProcessReset.h"
#include "game/common/CommonServices.h"
#include "game/common/StaticHelper.h"
#include "game/features/payment/MallModel.h"
#include "game/features/payment/MallSystem.h"
#include "game/features/payment/PaymentManager.h"

namespace Game::Runtime::PayViewTerms {
namespace {

struct State {
    std::optional<int32_t> cumulativeCharge;
    Lumo::Service::PayChannel channel = Lumo::Service::PayChannel::WeChatPay;
};
// Built on first use, so it is ready even for a caller that runs during static initialization.
State& S() {
    static State s;
    return s;
}

} // namespace

int32_t CumulativeCharge() {
    // The test is whether a value is set, so an override of 0 also wins over the mall.
    if (S().cumulativeCharge) return *S().cumulativeCharge;
    const auto* mall = dynamic_cast<const MallSystem*>(&CommonServices::Mall());
    const MallModel* model = mall ? mall->Model() : nullptr;
    return model ? model->CumulativeCharge() : 0;
}

// The backend's catalogue is built from the same table.
int32_t PackageCents(const std::string& packageId) {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::MallItemCfg* row = t && t->MallItem ? t->MallItem->GetOrDefault(packageId) : nullptr;
    return row && row->ProductId_Ref ? row->ProductId_Ref->Cents : 0;
}

bool IsCanPay() {
    return StaticHelper::IsCanPay;
}

// Kept here too: the purchase flow builds its providers only once it knows the player.
void ChangeProvider(Lumo::Service::PayChannel channel) {
    S().channel = channel;
    auto* payments = Lumo::Game::IAP::PaymentManager::Instance();
    if (payments && payments->GetManager()) payments->ChangeProvider(channel);
}
Lumo::Service::PayChannel CurrentProvider() {
    return S().channel;
}

void ForTests::SetCumulativeCharge(std::optional<int32_t> yuan) {
    S().cumulativeCharge = yuan;
}
void ForTests::Reset() {
    S() = State{};
}

namespace {
const Engine::ProcessReset kReset(&ForTests::Reset);
} // namespace

} // namespace Game::Runtime::PayViewTerms
