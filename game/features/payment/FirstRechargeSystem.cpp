#include "game/features/payment/FirstRechargeSystem.h"

#include "config/ConfigManager.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/features/home/HomeNeighbours.h"
#include "game/features/payment/FirstRechargeEvents.h"
#include "game/features/payment/FirstRechargeModel.h"
#include "game/features/payment/MallEvents.h"
#include "game/features/payment/views/PayViewTerms.h"

namespace Game::Runtime {
namespace {

const std::vector<const cfg::RechargeCfg*>* Tiers() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Recharge ? &t->Recharge->DataList() : nullptr;
}

} // namespace

FirstRechargeSystem::~FirstRechargeSystem() {
    HomeNeighbours::Get().FirstRechargeIsNotGetAll = nullptr;
    for (auto& r : _registrations)
        if (r) r->Unregister();
}

void FirstRechargeSystem::OnInit() {
    HomeNeighbours::Get().FirstRechargeIsNotGetAll = [this] { return IsNotGetAll(); };
    _model = GetModel<FirstRechargeModel>();
    _registrations.push_back(RegisterEvent<CumulativeChargeEvent>(Lumo::Action<const CumulativeChargeEvent&>(
        [this](const CumulativeChargeEvent&) { SendEvent(FirstGiftCanGetEvent{}); })));
}

bool FirstRechargeSystem::IsTaken(const cfg::RechargeCfg& tier) const {
    return _model && _model->IsTaken(tier.Id);
}

const cfg::RechargeCfg* FirstRechargeSystem::GetShowCfg() const {
    const auto* tiers = Tiers();
    if (!tiers || tiers->empty()) return nullptr;
    const int32_t charge = PayViewTerms::CumulativeCharge();
    for (const cfg::RechargeCfg* tier : *tiers)
        if (charge < tier->RechargeNum || !IsTaken(*tier)) return tier;
    return tiers->back();
}

bool FirstRechargeSystem::IsCanGetReward() const {
    const cfg::RechargeCfg* tier = GetShowCfg();
    return tier && !IsTaken(*tier) && PayViewTerms::CumulativeCharge() >= tier->RechargeNum;
}

bool FirstRechargeSystem::IsNotGetAll() const {
    if (!PayViewTerms::IsCanPay()) return false;
    if (const auto* tiers = Tiers())
        for (const cfg::RechargeCfg* tier : *tiers)
            if (!IsTaken(*tier)) return true;
    return false;
}

void FirstRechargeSystem::GetReward(const cfg::RechargeCfg& tier) {
    std::vector<ItemExtend> granted;
    ItemHelper::AddItems(tier.GiftItem, &granted);
    CommonServices::ShowRewardItems()(granted);
    if (_model) {
        _model->SetItemsGet(tier.Id, true);
        _model->SaveData();
    }
    SendEvent(RefreshGiftRechargeEvent{});
    SendEvent(FirstGiftCanGetEvent{});
}

} // namespace Game::Runtime
