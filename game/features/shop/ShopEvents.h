#pragma once
// The shop's announcements on the architecture bus: plain records, sent with their fields filled
// or without fields. Listeners run inside the send.
#include <cstdint>
#include <vector>

#include "config/tables/shop/ShopTables.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

namespace Model {
struct ShopRes;
}

struct ShopEvent {};
struct SuccessSingleLotteryEvent {
    std::vector<ItemExtend> Rewards;
};
struct SuccessMultipleLotteryEvent {
    std::vector<ItemExtend> Rewards;
    cfg::CardPoolType PoolType = cfg::CardPoolType::EquipPool;
};
// The cost of a draw is not owned; ItemCfg is null for an unknown cost item.
struct FaildLotteryEvent {
    const cfg::Items::ItemCfg* ItemCfg = nullptr;
};
struct SuccessBuyCardEvent {
    std::vector<ItemExtend> Rewards;
};
struct SuccessGetWatchAdResEvent {
    std::vector<ItemExtend> Rewards;
};
struct SuccessBuyResEvent {
    std::vector<ItemExtend> Rewards;
    Model::ShopRes* ShopResData = nullptr;
};
struct EquipBoxFreeNumChangeEvent {};
struct HeroBoxFreeNumChangeEvent {};
struct CheatsBoxFreeNumChangeEvent {};
struct WatchEnergyAdNumChangeEvent {};
struct WatchSilverAdNumChangeEvent {};
struct WatchYuanBaoAdNumChangeEvent {};
struct MonthCardRewardStatusChangeEvent {};
struct PermanentCardRewardStatusChangeEvent {};
struct ShopTimeChangeEvent {};
struct RefreshTeQuanEvent {};
struct OpenMaskEvent {};
struct CloseMaskEvent {};
struct VipExpChangeEvent {};
struct LotteryTypeChangeEvent {};
// JumpToTargetViewEvent and ViewType are the bottom tab bar's (game/common/CommonView.h).

// The idle income and stamina.
struct CurQuickGuaJiUseNumChangeEvent {};
struct RefreshShopTiLiEvent {};
struct MainViewRefreshTimeEvent {};
struct RefreshCustomerFocusedUIEvent {};

// A card's daily reward was taken (global bus).
enum class PushCardType : int32_t { MonthCard = 1, ForeverCard = 2 };
struct PushCardDataEvent {
    PushCardType pushCardType = PushCardType::MonthCard;
};

} // namespace Game::Runtime
