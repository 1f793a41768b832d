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
        if (RateOf(n) == 0) continue;
        if (lo < 0) lo = n;
        hi = n;
    }
    return {lo, hi};
}

int32_t EquipAttrRateCfg::DrawCount(float draw) const {
    float s = 0;
    int32_t last = 0;
    for (int32_t n = 0; n <= 4; ++n) {
        float w = RateOf(n);
        if (w <= 0) continue;
        s += w;
        last = n;
        if (draw <= s) return n;
    }
    return last;
}

int32_t EquipPromoteCfg::FinalLevel(int32_t intensifyLevel, int32_t inheritedLevel) const {
    int32_t level = intensifyLevel > inheritedLevel ? intensifyLevel : inheritedLevel;
    return level < PromoteUpperLimit ? level : PromoteUpperLimit;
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
        if (highestChapter - 1 < row->PassChapterNum) break;
        ++n;
    }
    return n;
}

std::vector<float> RedStarRate::PromoteWeights(int32_t highestChapter, float privilegeAddRate) const {
    const auto& rows = DataList();
    size_t n = static_cast<size_t>(UnlockedCount(highestChapter));
    std::vector<float> w;
    for (size_t i = 0; i < n; ++i)
        w.push_back(rows[i]->Rate);
    if (n > 0 && n == rows.size()) w.back() *= 1 + privilegeAddRate / 100;
    return w;
}

int32_t RedStarRate::SecondaryLevelUps(int32_t stars) const {
    int32_t sum = 0, i = 0;
    for (const RedStarRateCfg* row : DataList()) {
        if (i++ >= stars) break;
        sum += row->SecondaryAttrNum;
    }
    return sum;
}

std::vector<item::Simple> EquipPromoteCost::Charge(int32_t from, int32_t to) const {
    const EquipPromoteCostCfg* target = GetOrDefault(to);
    if (!target) return {};
    const EquipPromoteCostCfg* current = from > 0 ? GetOrDefault(from) : nullptr;
    std::map<int32_t, int64_t> paid;
    if (current)
        for (auto& s : current->DecompositionRewards)
            paid[s.Id] += s.Num;
    std::vector<item::Simple> out;
    for (auto& s : target->DecompositionRewards) {
        int64_t& already = paid[s.Id];
        int64_t take = already < s.Num ? already : s.Num;
        already -= take;
        if (s.Num - take > 0) out.emplace_back(s.Id, s.Num - take);
    }
    return out;
}

std::vector<item::Simple> EquipPromoteCost::Refund(int32_t level) const {
    std::vector<item::Simple> out;
    if (const EquipPromoteCostCfg* row = GetOrDefault(level))
        for (auto& s : row->DecompositionRewards)
            out.emplace_back(s.Id, s.Num);
    return out;
}

} // namespace Equipments

std::vector<item::Simple> EquipAwaken::Refund(int32_t awakenLevel) const {
    std::vector<item::Simple> out;
    for (const EquipAwakenCfg* row : DataList()) {
        if (row->Level > awakenLevel) break;
        out.emplace_back(row->CostRes.Id, row->CostRes.Num);
    }
    return out;
}

} // namespace cfg
