#pragma once
// The activity hall's events, all on the architecture bus.
#include <vector>

#include "config/records/Rewards.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

// Noon or night stamina became claimable or stopped being so.
struct EnergyReceiveStatusChangeEvent {};
// The free wishing draw flag changed, or a single draw was made.
struct WishingHeroBoxChangeEvent {};
// Today's treasure-exchange login reward state was set.
struct TodayRewardStatusChangeEvent {};
// Claimable accumulative-recharge rows may have changed.
struct AccumulateRechargeReceiveNumChangeEvent {};
// A sustained day was counted or a sustained reward taken.
struct SustainRechargeReceiveNumChangeEvent {};

struct SuccessReceiveItemEvent {
    std::vector<ItemExtend> Rewards;
};
struct WishingLotteryBoxEvent {
    std::vector<ItemExtend> Rewards;
};
// A draw was refused: the cost that is short, or none when the free draw's ad did not pay out.
struct FaildWishingLotteryEvent {
    const cfg::item::Simple* Item = nullptr;
};
struct ReplaceSSRItemEvent {};
struct ReceiveTreasureExchangeLoginRewardsEvent {
    std::vector<ItemExtend> Rewards;
};
struct TreasureExchangeEvent {
    std::vector<ItemExtend> Rewards;
};
struct ReceiveAccumulativeReChargeEvent {
    std::vector<ItemExtend> Rewards;
};
struct ReceiveSustainReChargeEvent {
    std::vector<ItemExtend> Rewards;
};
// The poll found a new local day while the hall is open.
struct RefreshActivityEvent {};

} // namespace Game::Runtime
