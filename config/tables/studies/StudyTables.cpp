/*
 * Implements the lookups and small rules of the study tables and instantiates their registration
 * for TableRegistry. The table methods read DataList in file order, so row order decides which
 * book is found first, how many slots open and where a refund stops. Draws, tiers and levels come
 * from the caller, and no row is changed.
 */
#include "config/tables/studies/StudyTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterStudyTables(TableRegistry&);

// With UpPre 0.3 and three tiers, a draw of 0.3 moves tier 1 to 2 and keeps tier 2 at 2, while
// 0.31 gives 0.
int32_t ExcellentLearnGainCfg::NextTier(int32_t tier, float draw, int32_t tierCount) const {
    if (draw > UpPre) return 0;
    return tier + 1 < tierCount ? tier + 1 : tier;
}

std::string ExcellentLearnTypeDesCfg::Describe(int64_t value) const {
    const std::string v = std::to_string(value);
    std::string out;
    out.reserve(Des.size());
    for (char c : Des) {
        if (c == 'X')
            out += v;
        else
            out += c;
    }
    return out;
}

const item::Simple* ExcellentLearnUpLevelCfg::CostFor(TypeQuality q) const {
    switch (q) {
    case TypeQuality::N:
        return &ComsumGoldN;
    case TypeQuality::R:
        return &ComsumGoldR;
    case TypeQuality::SR:
        return &ComsumGoldSR;
    case TypeQuality::SSR:
        return &ComsumGoldSSR;
    case TypeQuality::UR:
        return &ComsumGoldUR;
    default:
        return nullptr;
    }
}

const ExcellentLearnCfg* ExcellentLearn::ForItem(int32_t itemId) const {
    for (const ExcellentLearnCfg* row : DataList())
        if (row->ItemID == itemId) return row;
    return nullptr;
}

std::vector<const ExcellentLearnCfg*> ExcellentLearn::OfQuality(TypeQuality q) const {
    std::vector<const ExcellentLearnCfg*> pool;
    for (const ExcellentLearnCfg* row : DataList())
        if (row->ItemID_Ref && row->ItemID_Ref->Quality == q) pool.push_back(row);
    return pool;
}

int32_t ExcellentLearnColumnUnLock::OpenSlots(int32_t highestPassedElite) const {
    int32_t n = 0;
    for (const ExcellentLearnColumnUnLockCfg* row : DataList()) {
        // The n > 0 test spares the first row: with thresholds 9, 2, 5 and chapter 4 passed, two
        // slots open.
        if (n > 0 && highestPassedElite < row->UnLockJYChapter) break;
        ++n;
    }
    return n;
}

int32_t ExcellentLearnUpLevel::MaxLevel() const {
    return DataList().empty() ? 0 : DataList().back()->Level;
}

std::vector<item::Simple> ExcellentLearnUpLevel::DecomposeRefund(TypeQuality q, int32_t level) const {
    std::vector<item::Simple> out;
    for (const ExcellentLearnUpLevelCfg* row : DataList()) {
        // Rows must ascend by Level, or a lower row behind a higher one is left out.
        if (row->Level > level) break;
        if (const item::Simple* c = row->CostFor(q)) out.emplace_back(c->Id, c->Num);
    }
    return out;
}

} // namespace cfg
