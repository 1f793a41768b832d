/*
 * Turns a star, a bond's hero count, an item quality or summed skin experience into the skill,
 * level or cost it selects in the hero rows. Input outside a list gives 0 or null, so callers have
 * to treat those as "none". The registration template is instantiated here for TableRegistry as
 * well.
 */
#include "config/tables/heros/HeroTables.h"

#include <algorithm>

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterHeroTables(TableRegistry&);

namespace Heros {

int32_t HeroCfg::SkillAt(int32_t star) const {
    // Star 0 has to stop here: star - 1 would turn into a huge unsigned index.
    if (star < 1 || static_cast<size_t>(star) > SkillList.size()) return 0;
    return SkillList[static_cast<size_t>(star - 1)];
}

bool HeroCfg::HoldsFetter(int32_t fetterId) const {
    return std::find(Careers.begin(), Careers.end(), fetterId) != Careers.end() ||
           std::find(HeroFetter.begin(), HeroFetter.end(), fetterId) != HeroFetter.end();
}

int32_t FettersCfg::LevelFor(int32_t heroCount) const {
    int32_t level = 0;
    for (int32_t need : FettersInvokeNum) {
        // With needs 2, 4, 6 and 5 heroes, two entries pass and the level is 2.
        if (need > heroCount) break;
        ++level;
    }
    return level;
}

int32_t FettersCfg::SkillAt(int32_t level) const {
    if (level < 1 || static_cast<size_t>(level) > Skills.size()) return 0;
    return Skills[static_cast<size_t>(level - 1)];
}

const item::Simple* HeroUpgradeCostCfg::CostFor(TypeQuality quality) const {
    switch (quality) {
    case TypeQuality::N:
        return &QualityNCost;
    case TypeQuality::R:
        return &QualityRCost;
    case TypeQuality::SR:
        return &QualitySRCost;
    case TypeQuality::SSR:
        return &QualitySSRCost;
    default:
        return nullptr;
    }
}

} // namespace Heros

namespace Individuation {

int32_t SkinLevel::LevelFor(int64_t exp) const {
    int32_t level = 0;
    for (const SkinLevelCfg* row : DataList()) {
        // Rows with Exp 0, 100, 300 and exp 250 stop at the third and give the second's Level.
        if (row->Exp > exp) break;
        level = row->Level;
    }
    return level;
}

} // namespace Individuation

} // namespace cfg
