/*
 * Builds sale items from backend product records and decides when an order's verification may be
 * retried.
 */
#include "game/features/payment/IAPTypes.h"

#include <algorithm>

#include "framework/utils/TimeUtil.h"

namespace Lumo::Game::IAP {

Item Item::FromProduct(const Service::Protocol::ProductInfo& info) {
    Item item;
    item.cents = info.cents;
    // Cents become yuan: 648 gives 6.48.
    item.cost = static_cast<float>(info.cents) / 100.0f;
    item.productId = info.id;
    item.thirdPartyId = info.thirdPartyId;
    item.localizedTitle = info.name;
    item.localizedDesc = info.desc;
    return item;
}

// Leaves icon, packageId, rewards, type and valid at their defaults.
Item Item::Clone() const {
    Item copy;
    copy.cents = cents;
    copy.cost = cost;
    copy.productId = productId;
    copy.thirdPartyId = thirdPartyId;
    copy.localizedTitle = localizedTitle;
    copy.localizedDesc = localizedDesc;
    return copy;
}

void ClientTransaction::ResetCreatTime() {
    createTime = static_cast<int32_t>(Utils::TimeUtil::CurrentUnixTime());
    retryCount = 0;
}

// With retryCount 2, more than 8 seconds must have passed since createTime. A count outside the
// list, such as 11, stops retrying.
bool ClientTransaction::CheckRetry() const {
    if (retryCount < 0 || retryCount >= static_cast<int32_t>(retryIntervalList.size())) return false;
    const double elapsed = Utils::TimeUtil::CurrentUnixTime() - createTime;
    return elapsed > retryIntervalList[retryCount];
}

int32_t ClientTransaction::RetryInterval() const {
    const int32_t last = static_cast<int32_t>(retryIntervalList.size()) - 1;
    // Clamped, so a count past the end gives the last interval.
    return retryIntervalList[std::clamp(retryCount, 0, last)];
}

} // namespace Lumo::Game::IAP
