#include "config/tables/skills/SkillTables.h"

#include <cmath>
#include <numbers>
#include <unordered_set>

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterSkillTables(TableRegistry&);

int64_t SkillDeployCoppersReqOne::Bonus(int64_t coppersTotal) const {
    if (InterrestBase == 0) return 0;
    int64_t bonus = coppersTotal / InterrestBase * Interrest;
    return bonus < InterrestMax ? bonus : InterrestMax;
}

namespace {

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

} // namespace

std::vector<FireShot> FirstFirePattern(const FireInfoCfg& row) {
    std::vector<FireShot> shots;
    if (row.Num <= 0) return shots;
    shots.reserve(static_cast<size_t>(row.Num));
    for (int32_t i = 0; i < row.Num; ++i) {
        float theta = row.StartAngle + static_cast<float>(i) * row.AddAngle;
        float r = Radians(theta);
        shots.push_back(
            {{row.OffsetX * std::cos(r), row.OffsetY * std::sin(r)}, row.IsConsiderAngle ? theta : 0});
    }
    return shots;
}

std::vector<FireShot> SecondFirePattern(const FireInfoCfg& row, float aimDegrees) {
    std::vector<FireShot> shots;
    if (row.Num <= 0) return shots;
    shots.reserve(static_cast<size_t>(row.Num));
    float a = Radians(aimDegrees);
    for (int32_t i = 0; i < row.Num; ++i) {
        float theta = row.StartAngle + static_cast<float>(i + 1) * row.AddAngle;
        float phi = a - Radians(theta);
        Engine::Vector2 offset{row.OffsetX * std::cos(a) + row.OffsetY * std::cos(phi),
                               row.OffsetX * std::sin(a) + row.OffsetY * std::sin(phi)};
        shots.push_back({offset, row.IsConsiderAngle ? theta : 0});
    }
    return shots;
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
    for (const BattleSkillCfg* row = id < 1 ? nullptr : GetOrDefault(id); row && seen.insert(row).second;
         row = row->NextSkillID < 1 ? nullptr : GetOrDefault(row->NextSkillID))
        chain.push_back(row);
    return chain;
}

} // namespace cfg
