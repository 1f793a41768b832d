#pragma once
// The events of the hero roster and its upgrades (architecture bus unless said otherwise).
#include <cstdint>

#include "game/common/CommonEvents.h"
#include "game/features/growth/heroes/UpGradeEvents.h"

namespace Game::Runtime {

class Hero;

// After a single upgrade, and after a one-key upgrade that raised anyone.
struct RefreshRoleEvent {};
// After a single upgrade.
struct SuccessUpgradeEvent {
    Game::Runtime::Hero* Hero = nullptr;
};
// A single upgrade reached the level at which a passive opens: its place in the hero's list.
struct HeroActivePassiveSkillEvent {
    int32_t Index = 0;
    int32_t SkillId = 0;
};
} // namespace Game::Runtime
