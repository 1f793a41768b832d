#pragma once
// The fans of the fire-pattern table: where each projectile of a volley starts, relative to the
// volley's origin, and the heading it adds to the volley's aim. The aim-free fan of a row is built
// once and kept for the process; the aimed fan turns with its aim and is built anew for each one.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace Game::Battle {

// One projectile of a fan.
struct FireInfo {
    FireInfo() = default;
    FireInfo(Engine::Vector2 pos, float rotation) : Pos(pos), Rotation(rotation) {}

    Engine::Vector2 Pos; // from the volley's origin, in field units
    float Rotation = 0;  // degrees added to the aim
};

using FireInfoList = std::vector<FireInfo>;

class SkillFireCtrl {
public:
    // The aim-free fan of a row: built by Calcuate on first use, then the same list for every
    // caller. Null for a missing row, which is not kept, so a row loaded later is still found.
    std::shared_ptr<const FireInfoList> GetFireInfos(int32_t id);
    // A new aim-free fan: projectile i at StartAngle + i·AddAngle, its offset OffsetX·cos, OffsetY·sin
    // of that angle. Null for a missing row.
    std::shared_ptr<FireInfoList> Calcuate(int32_t id) const;
    // A new fan for an aim in degrees: OffsetX ahead along the aim, spread OffsetY around that point;
    // projectile i at StartAngle + (i + 1)·AddAngle. Null for a missing row.
    std::shared_ptr<FireInfoList> CalcuateTwo(int32_t id, float angle) const;

    // Forgets every kept fan.
    void Clear() { _cachedFireInfoMap.clear(); }

private:
    std::unordered_map<int32_t, std::shared_ptr<const FireInfoList>> _cachedFireInfoMap;
};

} // namespace Game::Battle
