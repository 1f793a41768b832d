/*
 * Picks rows, levels and qualities for the meridian tables; the random numbers come from the
 * caller.
 */
#include "config/tables/veins/VeinTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterVeinTables(TableRegistry&);

const AttrTypeRange* VeinQualityTypeCfg::SecondaryRange(Role::AttrType type) const {
    for (auto& r : AttrTypeRangeList)
        if (r.Type == type) return &r;
    return nullptr;
}

int32_t VeinQualityTypeCfg::SecondaryCount(float draw) const {
    // The rates are cumulative and Rate3 is not read: with 0.5 and 0.25, a draw of 0.75 gives two
    // and 0.8 gives three.
    if (draw <= Rate1) return 1;
    if (draw <= Rate1 + Rate2) return 2;
    return 3;
}

int32_t PubicRegionLevelCfg::DrawQuality(const RollInt& roll) const {
    int64_t total = 0;
    for (int32_t w : VeinGainProList)
        if (w > 0) total += w;
    // The sum is 64-bit, but roll takes int32_t bounds.
    if (total < 1 || total > INT32_MAX) return -1;
    int64_t r = roll(1, static_cast<int32_t>(total)), s = 0;
    for (size_t i = 0; i < VeinGainProList.size(); ++i) {
        int32_t w = VeinGainProList[i];
        if (w <= 0) continue;
        // With weights 3, 0, 5, a roll of 3 gives index 0 and 4 gives index 2.
        if (s < r && r <= s + w) return static_cast<int32_t>(i);
        s += w;
    }
    return -1;
}

int32_t VeinLevel::LevelFor(int64_t totalExp) const {
    int32_t level = 1;
    const auto& rows = DataList();
    // The last row's threshold is not read, so the level never exceeds the row count, except 1
    // without rows.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i]->NeedExpValue > totalExp) break;
        ++level;
    }
    return level;
}

std::vector<const VeinCfg*> Vein::OfQuality(int32_t quality) const {
    std::vector<const VeinCfg*> pool;
    for (const VeinCfg* row : DataList())
        if (row->VeinQuality == quality) pool.push_back(row);
    return pool;
}

} // namespace cfg
