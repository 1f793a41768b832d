#pragma once
// What the red-dot rules ask of features that are not built yet, and the events those features
// will send. Each answer is "nothing to collect" until its owner lands and the rule asks the
// owner's model or system instead; each event moves to its owner then, its name unchanged.
#include <cstdint>

#include "config/tables/events/EventTables.h"
#include "config/tables/gifts/GiftTables.h"
// DayTaskProcessChangeEvent, sent by the seven-day celebration.
#include "game/features/activities/sevenday/CelebrationEvents.h"

namespace Lumo::Architecture {
class IArchitecture;
}

namespace Game::Runtime {

// FIXME: the growth funds (GrowthUpSystem, payments) send these when a track's rewards may have
// changed.
struct GrowthUpCanGetEvent {};
struct EliteTokenCanGetEvent {};

namespace RedDotTerms {

using Arch = Lumo::Architecture::IArchitecture;

// FIXME: GrowthUpSystem.IsHolyFireTokenCanGetReward (payments' growth funds).
bool IsHolyFireTokenCanGetReward(Arch* architecture, cfg::GUOrderType type);
// SevenDayCelebrationSystem.IsCanGetReward; false without the celebration.
bool SevenDayIsCanGetReward(Arch* architecture, cfg::CelTaskType day);

} // namespace RedDotTerms
} // namespace Game::Runtime
