#pragma once
// Fire patterns: a row of the fire-pattern table turned into the offsets and headings of a fan of
// projectiles. The aim-free pattern is built once per row and cached for the process.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace cfg {
struct FireInfoCfg;
}

namespace Game::Battle {

// One projectile of a pattern: an offset from the volley's origin and degrees added to its aim.
struct FireInfo {
    Engine::Vector2 Pos;
    float Rotation = 0;
    FireInfo() = default;
    FireInfo(Engine::Vector2 pos, float rotation) : Pos(pos), Rotation(rotation) {}
};

class SkillFireCtrl {
public:
    // The cached aim-free pattern (built on first use); null for a missing row, which is not cached.
    // Every caller gets the same list.
    const std::vector<FireInfo>* GetFireInfos(int32_t id);
    // Shot i at StartAngle + i·AddAngle; the offsets do not depend on the aim. Null: no row.
    std::unique_ptr<std::vector<FireInfo>> Calcuate(int32_t id) const;
    // Shot i at StartAngle + (i + 1)·AddAngle, standing OffsetX ahead along the aim (degrees) and
    // spread OffsetY around that point. Null: no row; empty for Num ≤ 0.
    std::unique_ptr<std::vector<FireInfo>> CalcuateTwo(int32_t id, float angle) const;
    // As above from a row (tests and callers that hold the row).
    static std::vector<FireInfo> Calcuate(const cfg::FireInfoCfg& row);
    static std::vector<FireInfo> CalcuateTwo(const cfg::FireInfoCfg& row, float angle);

private:
    static const cfg::FireInfoCfg* Row(int32_t id);
    std::unordered_map<int32_t, std::unique_ptr<std::vector<FireInfo>>> _cachedFireInfoMap;
};

} // namespace Game::Battle
