#include "game/features/home/reddot/RedDotTerms.h"

namespace Game::Runtime::RedDotTerms {

bool IsHolyFireTokenCanGetReward(Arch*, cfg::GUOrderType) {
    return false;
}
bool SevenDayIsCanGetReward(Arch*, cfg::CelTaskType) {
    return false;
}

} // namespace Game::Runtime::RedDotTerms
