#pragma once
// What the red-dot rules ask of the growth fund and the seven-day celebration, each "nothing to
// collect" in a world without its owner.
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
namespace RedDotTerms {

using Arch = Lumo::Architecture::IArchitecture;

// GrowthUpSystem.IsHolyFireTokenCanGetReward; false without the growth fund.
bool IsHolyFireTokenCanGetReward(Arch* architecture, cfg::GUOrderType type);
// SevenDayCelebrationSystem.IsCanGetReward; false without the celebration.
bool SevenDayIsCanGetReward(Arch* architecture, cfg::CelTaskType day);

} // namespace RedDotTerms
} // namespace Game::Runtime
