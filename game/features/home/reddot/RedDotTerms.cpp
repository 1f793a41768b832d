/*
 * Looks up the owning system anew on every call and keeps no pointer to it, so a null architecture
 * or a null lookup gives false before the system is asked; otherwise its own answer is returned
 * unchanged.
 */
#include "game/features/home/reddot/RedDotTerms.h"

#include "framework/architecture/IArchitecture.h"
#include "game/features/activities/sevenday/SevenDayCelebrationSystem.h"
#include "game/features/payment/GrowthUpSystem.h"

namespace Game::Runtime::RedDotTerms {

bool IsHolyFireTokenCanGetReward(Arch* architecture, cfg::GUOrderType type) {
    auto* fund = architecture ? architecture->GetSystem<GrowthUpSystem>() : nullptr;
    return fund && fund->IsHolyFireTokenCanGetReward(type);
}
bool SevenDayIsCanGetReward(Arch* architecture, cfg::CelTaskType day) {
    auto* celebration = architecture ? architecture->GetSystem<SevenDayCelebrationSystem>() : nullptr;
    return celebration && celebration->IsCanGetReward(day);
}

} // namespace Game::Runtime::RedDotTerms
