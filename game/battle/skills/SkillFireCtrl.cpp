/*
 * Looks up a fire-pattern row and steps through its angles to lay out one entry per projectile.
 * The aim-free path goes through a map keyed by row id and shares one read-only list, while the
 * aimed path bypasses the map because its result also depends on the angle. Both give null for a
 * missing row and an empty list for a count of 0 or less.
 */
#include "game/battle/skills/SkillFireCtrl.h"

#include <cmath>
#include <numbers>

#include "config/ConfigManager.h"
#include "config/tables/skills/SkillTables.h"

namespace Game::Battle {

namespace {

const cfg::FireInfoCfg* FireRow(int32_t id) {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    if (!tables || !tables->FireInfo) return nullptr;
    return tables->FireInfo->GetOrDefault(id);
}

// Kept as the battles have always converted, so every volley lands where it did.
float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

} // namespace

std::shared_ptr<const FireInfoList> SkillFireCtrl::GetFireInfos(int32_t id) {
    if (auto it = _cachedFireInfoMap.find(id); it != _cachedFireInfoMap.end()) return it->second;
    std::shared_ptr<const FireInfoList> infos = Calcuate(id);
    // An empty list is not null, so it is kept as well; only a null result is tried again at the
    // next call.
    if (infos) _cachedFireInfoMap.emplace(id, infos);
    return infos;
}

std::shared_ptr<FireInfoList> SkillFireCtrl::Calcuate(int32_t id) const {
    const cfg::FireInfoCfg* row = FireRow(id);
    if (!row) return nullptr;
    auto infos = std::make_shared<FireInfoList>();
    if (row->Num <= 0) return infos;
    infos->reserve(static_cast<size_t>(row->Num));
    for (int32_t i = 0; i < row->Num; ++i) {
        const float theta = row->StartAngle + static_cast<float>(i) * row->AddAngle;
        const float r = Radians(theta);
        infos->emplace_back(Engine::Vector2(row->OffsetX * std::cos(r), row->OffsetY * std::sin(r)),
                            row->IsConsiderAngle ? theta : 0);
    }
    return infos;
}

std::shared_ptr<FireInfoList> SkillFireCtrl::CalcuateTwo(int32_t id, float angle) const {
    const cfg::FireInfoCfg* row = FireRow(id);
    if (!row) return nullptr;
    auto infos = std::make_shared<FireInfoList>();
    if (row->Num <= 0) return infos;
    infos->reserve(static_cast<size_t>(row->Num));
    const float a = Radians(angle);
    for (int32_t i = 0; i < row->Num; ++i) {
        // With StartAngle 0 and AddAngle 30, three projectiles get 30, 60 and 90 here, where
        // Calcuate gives 0, 30 and 60.
        const float theta = row->StartAngle + static_cast<float>(i + 1) * row->AddAngle;
        // With OffsetX 2, OffsetY 1, an aim of 90 and a theta of 90, phi is 0 and the projectile
        // starts at (0, 2) + (1, 0) = (1, 2).
        const float phi = a - Radians(theta);
        infos->emplace_back(Engine::Vector2(row->OffsetX * std::cos(a) + row->OffsetY * std::cos(phi),
                                            row->OffsetX * std::sin(a) + row->OffsetY * std::sin(phi)),
                            row->IsConsiderAngle ? theta : 0);
    }
    return infos;
}

} // namespace Game::Battle
