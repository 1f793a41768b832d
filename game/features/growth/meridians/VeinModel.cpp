/*
 * Holds the session's meridian state and leaves the rules to its callers: AddVein appends without
 * checking whether the kind is already present.
 */
#include "game/features/growth/meridians/VeinModel.h"

#include <algorithm>
#include <limits>

namespace Game::Runtime {

void VeinModel::OnInit() {
    veinsPackage_.clear();
    curGainVeinQuality_ = VeinQuality::FP;
    pubicRegionLevel_ = 1;
    totalVeinExp_ = 0;
    curVeinItem_.reset();
}

// The pointer refers into the package vector, so a later AddVein may invalidate it.
const VeinItem* VeinModel::IsContainVeinType(VeinType type) const {
    for (const VeinItem& item : veinsPackage_)
        if (item.VeinType == type) return &item;
    return nullptr;
}

bool VeinModel::IsContainVeinQuality(VeinQuality quality) const {
    return std::any_of(veinsPackage_.begin(), veinsPackage_.end(),
                       [quality](const VeinItem& item) { return item.VeinQuality == quality; });
}

void VeinModel::AddVein(VeinItem item) {
    veinsPackage_.push_back(std::move(item));
}

// Saturates at the ends of the type rather than wrapping.
void VeinModel::AddVeinExp(int32_t value) {
    // Added in 64 bits so that the sum cannot overflow before the clamp: 2147483640 + 100 is
    // stored as 2147483647.
    const int64_t sum = static_cast<int64_t>(totalVeinExp_) + value;
    totalVeinExp_ = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace Game::Runtime
