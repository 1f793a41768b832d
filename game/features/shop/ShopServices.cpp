#include "game/features/shop/ShopServices.h"

#include "game/common/CommerceStandIns.h"

namespace Game::Runtime {
namespace {

struct State {
    ShopNeighbours neighbours;
    std::shared_ptr<IIncomeAttrs> attrs = std::make_shared<StandInIncomeAttrs>();
};

State& S() {
    static State s;
    return s;
}

} // namespace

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

} // namespace Game::Runtime
