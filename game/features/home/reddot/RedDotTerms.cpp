#include "game/features/home/reddot/RedDotTerms.h"

namespace Game::Runtime::RedDotTerms {

bool IsHolyFireTokenCanGetReward(Arch*, cfg::GUOrderType) {
    return false;
}
bool ZodEzuOrderIsCanGetReward(Arch*) {
    return false;
}
bool KungFuRankRewardIsCanReceive(Arch*) {
    return false;
}
FreeEnergyState FreeEnergy(Arch*) {
    return {};
}
int32_t WishingBoxFreeNum(Arch*) {
    return 0;
}
bool TreasureExchangeTodayRewardIsReceive(Arch*) {
    return true;
}
bool HaveCanReceiveAccumulativeRewards(Arch*) {
    return false;
}
bool HaveCanReceiveSustainRewards(Arch*) {
    return false;
}
bool SevenDayIsCanGetReward(Arch*, cfg::CelTaskType) {
    return false;
}
bool IsHaveNewSkin(Arch*) {
    return false;
}

} // namespace Game::Runtime::RedDotTerms
