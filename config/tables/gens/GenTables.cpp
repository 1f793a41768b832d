/*
 * Works out what a Gen perk grants and displays, and chooses the perks that a run offers.
 * OfferPool filters the rows by chapter, and its result can serve as the pool of DrawGenOffers,
 * which draws from a copy with the caller's roll function. The vectors hold pointers to the
 * table's rows, so the table has to outlive them.
 */
#include "config/tables/gens/GenTables.h"

#include <algorithm>

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterGenTables(TableRegistry&);

int32_t GenItemCfg::SkillAt(int32_t star) const {
    if (SkillId.empty()) return 0;
    if (SkillId.size() < 2) return SkillId.front();
    // With skills {11, 12, 13}, star 2 gives 12 and star 4 gives 0.
    if (star < 1 || static_cast<size_t>(star) > SkillId.size()) return 0;
    return SkillId[static_cast<size_t>(star - 1)];
}

std::string GenItemCfg::Description() const {
    std::string out = GenDec;
    for (size_t i = 0; i < GenDecNumList.size(); ++i) {
        std::string joined;
        for (size_t k = 0; k < GenDecNumList[i].size(); ++k) {
            if (k) joined += '/';
            joined += GenDecNumList[i][k];
        }
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted text, so a value containing the mark cannot loop
        // forever. Values 5 and 10 turn "+{0}%" into "+5/10%".
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + joined.size()))
            out.replace(at, mark.size(), joined);
    }
    return out;
}

std::vector<const GenItemCfg*> GenConfig::OfferPool(int32_t highestChapter) const {
    std::vector<const GenItemCfg*> pool;
    for (const GenItemCfg* row : DataList())
        if (row->UnlockedAt(highestChapter)) pool.push_back(row);
    return pool;
}

std::vector<const GenItemCfg*> GenConfig::HandbookOrder(int32_t highestChapter) const {
    std::vector<const GenItemCfg*> rows = DataList();
    // std::sort is not stable: rows equal in both keys have no fixed order.
    std::sort(rows.begin(), rows.end(), [highestChapter](const GenItemCfg* a, const GenItemCfg* b) {
        bool ua = a->UnlockedAt(highestChapter), ub = b->UnlockedAt(highestChapter);
        if (ua != ub) return ua;
        return a->Quality > b->Quality;
    });
    return rows;
}

std::vector<const GenItemCfg*> DrawGenOffers(const std::vector<const GenItemCfg*>& pool, int32_t count,
                                             int32_t guideCareer, int32_t guideExtraWeight,
                                             const RollInt& roll) {
    std::vector<const GenItemCfg*> candidates = pool, offers;
    auto weight = [&](const GenItemCfg* g) -> int64_t {
        int64_t w = g->Weight;
        if (guideCareer > 0 && guideExtraWeight > 0 && g->BelongCareerID == guideCareer)
            w += guideExtraWeight;
        return w;
    };
    for (int32_t n = 0; n < count; ++n) {
        int64_t total = 0;
        for (const GenItemCfg* g : candidates)
            total += std::max<int64_t>(weight(g), 0);
        const GenItemCfg* taken = nullptr;
        // The roll takes 32-bit bounds, so a total outside them yields a null offer.
        if (total >= 1 && total <= INT32_MAX) {
            int64_t r = roll(1, static_cast<int32_t>(total)), s = 0;
            for (auto it = candidates.begin(); it != candidates.end(); ++it) {
                int64_t w = std::max<int64_t>(weight(*it), 0);
                // With weights 2, 0 and 3, a roll of 3 takes the third row (2 < 3 <= 5); a zero
                // weight spans nothing.
                if (s < r && r <= s + w) {
                    taken = *it;
                    candidates.erase(it);
                    break;
                }
                s += w;
            }
        }
        offers.push_back(taken);
    }
    return offers;
}

} // namespace cfg
