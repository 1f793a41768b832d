/*
 * Answers questions about equipment rows: which rows match, how many are unlocked, what a baptize
 * costs and what a refund returns. Costs and refunds are built as new lists, leaving the tables
 * untouched. The star and awakening methods walk the rows in list order and stop early, so that
 * order decides their results.
 */
#include "config/tables/equips/EquipTables.h"

#include <map>

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterEquipTables(TableRegistry&);

namespace Equipments {

float EquipAttrRateCfg::RateOf(int32_t count) const {
    switch (count) {
    case 0:
        return Rate0;
    case 1:
        return Rate1;
    case 2:
        return Rate2;
    case 3:
        return Rate3;
    case 4:
        return Rate4;
    default:
        return 0;
    }
}

std::pair<int32_t, int32_t> EquipAttrRateCfg::CountRange() const {
    int32_t lo = -1, hi = -1;
    for (int32_t n = 0; n <= 4; ++n) {
        // Only the ends are kept: weights 0, 5, 0, 2, 0 give (1, 3), although count 2 has no
        // weight.
        if (RateOf(n) == 0) continue;
        if (lo < 0) lo = n;
        hi = n;
    }
    return {lo, hi};
}

std::vector<item::Simple> EquipPromoteCfg::BaptizeCostFor(int32_t locked) const {
    std::vector<item::Simple> out;
    for (auto& c : BaptizeCost)
        out.emplace_back(c.Id, c.Num * (static_cast<int64_t>(locked) + 1));
    return out;
}

std::vector<const EquipCfg*> Equip::ForItem(int32_t itemId) const {
    std::vector<const EquipCfg*> rows;
    for (const EquipCfg* row : DataList())
        if (row->ItemID == itemId) rows.push_back(row);
    return rows;
}

std::vector<const EquipAttrCfg*> EquipAttr::OfQuality(TypeQuality q) const {
    std::vector<const EquipAttrCfg*> rows;
    for (const EquipAttrCfg* row : DataList())
        if (row->EquipQuality == q) rows.push_back(row);
    return rows;
}

int32_t RedStarRate::UnlockedCount(int32_t highestChapter) const {
    int32_t n = 0;
    for (const RedStarRateCfg* row : DataList()) {
        // Stops at the first row not reached, so a later row with a lower requirement is not
        // counted.
        if (highestChapter - 1 < row->PassChapterNum) break;
        ++n;
    }
    return n;
}

int32_t RedStarRate::SecondaryLevelUps(int32_t stars) const {
    int32_t sum = 0, i = 0;
    for (const RedStarRateCfg* row : DataList()) {
        if (i++ >= stars) break;
        sum += row->SecondaryAttrNum;
    }
    return sum;
}

std::vector<item::Simple> EquipPromoteCost::Refund(int32_t level) const {
    std::vector<item::Simple> out;
    // One row is enough, as its rewards already hold everything invested from level 0.
    if (const EquipPromoteCostCfg* row = GetOrDefault(level))
        for (auto& s : row->DecompositionRewards)
            out.emplace_back(s.Id, s.Num);
    return out;
}

} // namespace Equipments

std::vector<item::Simple> EquipAwaken::Refund(int32_t awakenLevel) const {
    std::vector<item::Simple> out;
    for (const EquipAwakenCfg* row : DataList()) {
        // Each row holds its own level's cost, so they are gathered one by one; the early stop
        // needs the rows in ascending Level.
        if (row->Level > awakenLevel) break;
        out.emplace_back(row->CostRes.Id, row->CostRes.Num);
    }
    return out;
}

} // namespace cfg
