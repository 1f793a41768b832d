#include "game/features/payment/views/PayViewTerms.h"

#include "config/ConfigManager.h"
#include "config/tables/mall/MallTables.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime::PayViewTerms {
namespace {

struct State {
    int32_t cumulativeCharge = 0;
    Lumo::Service::PayChannel channel = Lumo::Service::PayChannel::WeChatPay;
};
State& S() {
    static State s;
    return s;
}

} // namespace

// FIXME: MallModel's total; until it lands, what a case or tool set.
int32_t CumulativeCharge() {
    return S().cumulativeCharge;
}

// FIXME: MallModel's product list; until it lands, the price of the mall table.
int32_t PackageCents(const std::string& packageId) {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::MallItemCfg* row = t && t->MallItem ? t->MallItem->GetOrDefault(packageId) : nullptr;
    return row && row->ProductId_Ref ? row->ProductId_Ref->Cents : 0;
}

// FIXME: read from StaticHelper until MallSystem answers it.
bool IsCanPay() {
    return StaticHelper::IsCanPay;
}

// FIXME: PaymentManager.ChangeProvider; until it lands, kept here.
void ChangeProvider(Lumo::Service::PayChannel channel) {
    S().channel = channel;
}
Lumo::Service::PayChannel CurrentProvider() {
    return S().channel;
}

int32_t& StandIn::CumulativeCharge() {
    return S().cumulativeCharge;
}
void StandIn::Reset() {
    S() = State{};
}

} // namespace Game::Runtime::PayViewTerms
