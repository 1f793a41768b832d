#pragma once
// The strengthen assistant's ordering: which of equipment, cultivation rank, manuals and heroes lags
// furthest behind the goals of the current main chapter. It keeps no state; every call reads the
// chapter and the other features afresh.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "config/tables/custom/CustomTables.h"
#include "framework/architecture/Architecture.h"

namespace Game::Runtime {

using StrengthenType = cfg::StrengthenType;
// A dimension with its progress value / goal, in single precision.
using StrengthenRatio = std::pair<StrengthenType, float>;

class StrengthenAssistantSystem : public Lumo::Architecture::AbstractSystem {
public:
    // The four dimensions, least advanced first, equal progress in the order Equip, XiuWei,
    // Cheats, Hero; none when the current chapter has no goals row.
    std::optional<std::vector<StrengthenRatio>> GetStrengthenDimensionsOrder() const;

    // The goals of the current chapter, or null.
    const cfg::StrengthenAssistantCfg* CurrentGoals() const;
    int32_t CurrentChapter() const;
    // The player's value of a dimension: the average level of the six best pieces, the rank, the
    // manuals' and the heroes' average levels; 0 while that feature is not in the game.
    virtual float ValueOf(StrengthenType type) const;
    static int32_t GoalOf(const cfg::StrengthenAssistantCfg& row, StrengthenType type);

    // value / goal; a goal of 0 or less counts as met (1), so no division by zero reaches the sort.
    static float Ratio(float value, int32_t goal);
    // The bar icon of a progress: at most 0.5 (single precision) the low bar, at most 0.8 (the
    // progress widened to double) the middle one, else the full one.
    static const char* BarSprite(float progress);

protected:
    void OnInit() override {}
};

} // namespace Game::Runtime
