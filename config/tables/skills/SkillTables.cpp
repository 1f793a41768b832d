/*
 * Answers the skill questions that take more than one plain field: a capped interest sum, a layer
 * name by side, and two chain walks. The walks share one pattern, going from row to row through
 * GetOrDefault until it returns null. A set of visited rows also ends them, so looping data cannot
 * hang the caller.
 */
#include "config/tables/skills/SkillTables.h"

#include <unordered_set>

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterSkillTables(TableRegistry&);

int64_t SkillDeployCoppersReqOne::Bonus(int64_t coppersTotal) const {
    if (InterrestBase == 0) return 0;
    // Dividing first counts full bases only: base 10, interest 2 and a total of 57 give 5 * 2 =
    // 10, where multiplying first would give 11.
    int64_t bonus = coppersTotal / InterrestBase * Interrest;
    return bonus < InterrestMax ? bonus : InterrestMax;
}

std::string_view SkillGenerateObjectCfg::LayerName(bool enemySideHero) const {
    switch (LayerMask) {
    case 0:
        return "IgnorePhysCol";
    case 3:
        return "Enemy";
    case 2:
        return enemySideHero ? "PlayerCast" : "EnemyCast";
    default:
        return enemySideHero ? "EnemyCast" : "PlayerCast";
    }
}

std::vector<const ImpactCfg*> SkillImpact::Chain(int32_t firstId) const {
    std::vector<const ImpactCfg*> chain;
    std::unordered_set<const ImpactCfg*> seen;
    for (const ImpactCfg* row = GetOrDefault(firstId); row && seen.insert(row).second;
         row = GetOrDefault(row->NextImpactID))
        chain.push_back(row);
    return chain;
}

std::vector<const BattleSkillCfg*> BattleSkill::FollowUpChain(int32_t id) const {
    std::vector<const BattleSkillCfg*> chain;
    std::unordered_set<const BattleSkillCfg*> seen;
    // The id test comes before the lookup, so a row with ID 0 is never part of this chain;
    // SkillImpact::Chain has no such test.
    for (const BattleSkillCfg* row = id < 1 ? nullptr : GetOrDefault(id); row && seen.insert(row).second;
         row = row->NextSkillID < 1 ? nullptr : GetOrDefault(row->NextSkillID))
        chain.push_back(row);
    return chain;
}

} // namespace cfg
