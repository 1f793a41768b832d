/*
 * Holds one process-wide set of hooks to other features and screens, plus the store for income
 * attributes, and answers with small defaults while a hook is unset. Each static call looks the
 * hook up when it is made, so one installed or cleared later takes effect at once.
 */
#include "game/features/shop/ShopServices.h"

#include "engine/core/ProcessReset.h"
#include "game/common/AttrCtrl.h"
#include "game/common/CommonServices.h"

namespace Game::Runtime {
namespace {

struct State {
    ShopNeighbours neighbours;
    std::shared_ptr<IIncomeAttrs> attrs = std::make_shared<StandInIncomeAttrs>();
};

// Built on first use, so a caller running during static initialisation still finds a constructed
// state.
State& S() {
    static State s;
    return s;
}

} // namespace

void HeroRosterIncomeAttrs::SetValue(int32_t attrType, int64_t value, const std::string& key) {
    attrs_.SetValue(static_cast<cfg::Role::AttrType>(attrType), value, key, true);
}
int64_t HeroRosterIncomeAttrs::GetFinalAttrValue(int32_t attrType) const {
    return attrs_.GetFinalAttrValue(static_cast<cfg::Role::AttrType>(attrType));
}

ShopNeighbours& ShopServices::Neighbours() {
    return S().neighbours;
}
IIncomeAttrs& ShopServices::Attrs() {
    return *S().attrs;
}
void ShopServices::SetAttrs(std::shared_ptr<IIncomeAttrs> attrs) {
    S().attrs = attrs ? std::move(attrs) : std::make_shared<StandInIncomeAttrs>();
}
void ShopServices::Reset() {
    S() = State{};
}

int32_t ShopServices::TreasureExchangeItemId() {
    return S().neighbours.TreasureExchangeItemId ? S().neighbours.TreasureExchangeItemId() : 0;
}
bool ShopServices::IsShopViewOpen() {
    return S().neighbours.IsShopViewOpen ? S().neighbours.IsShopViewOpen() : false;
}
bool ShopServices::IsShopTiLiViewOpen() {
    return S().neighbours.IsShopTiLiViewOpen ? S().neighbours.IsShopTiLiViewOpen() : false;
}
void ShopServices::OpenRewardItemView(std::vector<ItemExtend> rewards, std::function<void()> closed) {
    if (S().neighbours.OpenRewardItemView) {
        S().neighbours.OpenRewardItemView(std::move(rewards), std::move(closed));
        return;
    }
    // Without a popup there is no closing to wait for, so the callback runs right after the list
    // is shown.
    if (auto& show = CommonServices::ShowRewardItems()) show(rewards);
    if (closed) closed();
}
void ShopServices::OpenFinalAchiveRewardView(std::vector<ItemExtend> rewards) {
    if (S().neighbours.OpenFinalAchiveRewardView) {
        S().neighbours.OpenFinalAchiveRewardView(std::move(rewards));
        return;
    }
    if (auto& show = CommonServices::ShowRewardItems()) show(rewards);
}

namespace {
const Engine::ProcessReset kReset(&ShopServices::Reset);
} // namespace

} // namespace Game::Runtime
