/*
 * Lists the concrete kinds a RandomRewardItem can be.
 */
#include "config/records/Rewards.h"

#include "config/detail/JsonFields.h"

namespace cfg::item {

std::span<const PolyKind<RandomRewardItem>> RandomRewardItem::Kinds() {
    // Static, so the returned span outlives the call; the kinds stand in the order of KindTypes.
    static constexpr PolyKind<RandomRewardItem> kinds[] = {
        MakeKind<RewardInPools, RandomRewardItem>(),
        MakeKind<RewardInTable, RandomRewardItem>(),
        MakeKind<Chapter::GuaJiGain, RandomRewardItem>(),
        MakeKind<Chapter::GuaJiGainRelayActivity, RandomRewardItem>(),
    };
    return kinds;
}

} // namespace cfg::item
