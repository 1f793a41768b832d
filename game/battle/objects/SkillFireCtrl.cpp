/*
 * Turns rows of the fire table into lists of FireInfo. GetFireInfos serves the pattern that needs
 * no aim from a cache filled on demand, while CalcuateTwo builds a new list per call because its
 * result depends on the angle. The static overloads do the conversion, and the id versions add the
 * row lookup.
 */
#include "game/battle/objects/SkillFireCtrl.h"

#include "config/ConfigManager.h"
#include "config/tables/skills/SkillTables.h"

namespace Game::Battle {

namespace {

// Keeps the order of the shots, so index i of the result is shot i of the pattern.
std::vector<FireInfo> ToFireInfos(const std::vector<cfg::FireShot>& shots) {
    std::vector<FireInfo> out;
    out.reserve(shots.size());
    for (const cfg::FireShot& s : shots)
        out.emplace_back(s.offset, s.angle);
    return out;
}

} // namespace

const cfg::FireInfoCfg* SkillFireCtrl::Row(int32_t id) {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    // Tables that are not loaded look the same to callers as a missing row.
    if (!tables || !tables->FireInfo) return nullptr;
    return tables->FireInfo->GetOrDefault(id);
}

const std::vector<FireInfo>* SkillFireCtrl::GetFireInfos(int32_t id) {
    // The map owns each list through a pointer, so a returned address stays valid when later
    // inserts rehash the map.
    if (auto it = _cachedFireInfoMap.find(id); it != _cachedFireInfoMap.end()) return it->second.get();
    std::unique_ptr<std::vector<FireInfo>> built = Calcuate(id);
    if (!built) return nullptr;
    return _cachedFireInfoMap.emplace(id, std::move(built)).first->second.get();
}

std::unique_ptr<std::vector<FireInfo>> SkillFireCtrl::Calcuate(int32_t id) const {
    const cfg::FireInfoCfg* row = Row(id);
    if (!row) return nullptr;
    return std::make_unique<std::vector<FireInfo>>(Calcuate(*row));
}

std::unique_ptr<std::vector<FireInfo>> SkillFireCtrl::CalcuateTwo(int32_t id, float angle) const {
    const cfg::FireInfoCfg* row = Row(id);
    if (!row) return nullptr;
    return std::make_unique<std::vector<FireInfo>>(CalcuateTwo(*row, angle));
}

std::vector<FireInfo> SkillFireCtrl::Calcuate(const cfg::FireInfoCfg& row) {
    return ToFireInfos(cfg::FirstFirePattern(row));
}

std::vector<FireInfo> SkillFireCtrl::CalcuateTwo(const cfg::FireInfoCfg& row, float angle) {
    return ToFireInfos(cfg::SecondFirePattern(row, angle));
}

} // namespace Game::Battle
