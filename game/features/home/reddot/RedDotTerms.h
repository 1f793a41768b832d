#pragma once
// What the red-dot rules ask of features that are not built yet, and the events those features
// will send. Each answer is "nothing to collect" until its owner lands and the rule asks the
// owner's model or system instead; each event moves to its owner then, its name unchanged.
#include <cstdint>

#include "config/tables/events/EventTables.h"
#include "config/tables/gifts/GiftTables.h"
// GrowthUpCanGetEvent and EliteTokenCanGetEvent, sent by the growth fund.
#include "game/features/payment/GrowthUpEvents.h"
// DayTaskProcessChangeEvent, sent by the seven-day celebration.
#include "game/features/activities/sevenday/CelebrationEvents.h"

namespace Lumo::Architecture {
class IArchitecture;
}

namespace Game::Runtime {

// FIXME: the competition's KungFuCompetitionSystem sends it.
struct KungFuRankRewardCanReceiveEvent {};

namespace RedDotTerms {

using Arch = Lumo::Architecture::IArchitecture;

// GrowthUpSystem.IsHolyFireTokenCanGetReward; false without the growth fund.
bool IsHolyFireTokenCanGetReward(Arch* architecture, cfg::GUOrderType type);
// FIXME: KungFuCompetitionSystem.IsCanReceiveReward (competition).
bool KungFuRankRewardIsCanReceive(Arch* architecture);
// SevenDayCelebrationSystem.IsCanGetReward; false without the celebration.
bool SevenDayIsCanGetReward(Arch* architecture, cfg::CelTaskType day);

} // namespace RedDotTerms
} // namespace Game::Runtime
