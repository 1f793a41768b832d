#include "game/features/home/reddot/RedDotTerms.h"

#include "framework/architecture/IArchitecture.h"
#include "game/features/activities/sevenday/SevenDayCelebrationSystem.h"

namespace Game::Runtime::RedDotTerms {

bool IsHolyFireTokenCanGetReward(Arch*, cfg::GUOrderType) {
    return false;
}
bool SevenDayIsCanGetReward(Arch* architecture, cfg::CelTaskType day) {
    auto* celebration = architecture ? architecture->GetSystem<SevenDayCelebrationSystem>() : nullptr;
    return celebration && celebration->IsCanGetReward(day);
}

} // namespace Game::Runtime::RedDotTerms
