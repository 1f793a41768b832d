#pragma once
// What the red-dot rules ask of features that are not built yet, and the events those features
// will send. Each answer is "nothing to collect" until its owner lands and the rule asks the
// owner's model or system instead; each event moves to its owner then, its name unchanged.
#include <cstdint>

#include "config/tables/events/EventTables.h"
#include "config/tables/gifts/GiftTables.h"

namespace Lumo::Architecture {
class IArchitecture;
}

namespace Game::Runtime {

// FIXME: the growth funds (GrowthUpSystem, payments) send these when a track's rewards may have
// changed.
struct GrowthUpCanGetEvent {};
struct EliteTokenCanGetEvent {};
// FIXME: the ZodEzu order pass and KungFuCompetitionSystem (competition) send it.
struct ZodEzuoOrderCanGetEvent {};
// FIXME: the competition's KungFuCompetitionSystem sends it.
struct KungFuRankRewardCanReceiveEvent {};
// FIXME: ActivityModel and ActivitySystem (activities) send these.
struct EnergyReceiveStatusChangeEvent {};
struct WishingHeroBoxChangeEvent {};
struct TodayRewardStatusChangeEvent {};
struct AccumulateRechargeReceiveNumChangeEvent {};
struct SustainRechargeReceiveNumChangeEvent {};
// FIXME: SevenDayCelebrationSystem and its model (activities) send it.
struct DayTaskProcessChangeEvent {};

namespace RedDotTerms {

using Arch = Lumo::Architecture::IArchitecture;

// The free stamina of the activity model: claimable and taken, at noon and at night.
struct FreeEnergyState {
    bool IsCanReceiveNoonEnergy = false;
    bool IsReceivedNoonEnergy = false;
    bool IsCanReceiveNightEnergy = false;
    bool IsReceivedNightEnergy = false;
};

// FIXME: GrowthUpSystem.IsHolyFireTokenCanGetReward (payments' growth funds).
bool IsHolyFireTokenCanGetReward(Arch* architecture, cfg::GUOrderType type);
// FIXME: OrderSystem.GetIOrderDataValue(KungFuZodEzuOrder).IsCanGetReward (competition).
bool ZodEzuOrderIsCanGetReward(Arch* architecture);
// FIXME: KungFuCompetitionSystem.IsCanReceiveReward (competition).
bool KungFuRankRewardIsCanReceive(Arch* architecture);
// FIXME: ActivityModel's free stamina flags (activities).
FreeEnergyState FreeEnergy(Arch* architecture);
// FIXME: ActivityModel.CurrWishingBox.FreeNum (activities).
int32_t WishingBoxFreeNum(Arch* architecture);
// FIXME: ActivityModel.TreasureExchangheTodayRewardIsReceive (activities); taken until then.
bool TreasureExchangeTodayRewardIsReceive(Arch* architecture);
// FIXME: ActivitySystem.HaveCanReceiveAccumulativeRewards and HaveCanReceiveSustainRewards.
bool HaveCanReceiveAccumulativeRewards(Arch* architecture);
bool HaveCanReceiveSustainRewards(Arch* architecture);
// FIXME: SevenDayCelebrationSystem.IsCanGetReward (activities).
bool SevenDayIsCanGetReward(Arch* architecture, cfg::CelTaskType day);
// FIXME: PlayerModel.IsHaveNewSkin once the player profile lands; the rule listens to
// NewSKinStatusChangeEvent already.
bool IsHaveNewSkin(Arch* architecture);

} // namespace RedDotTerms
} // namespace Game::Runtime
