#pragma once
// The equipment's events (architecture bus): what the equipment screens redraw on.
#include <cstdint>
#include <vector>

#include "game/common/ItemHelper.h"
#include "game/features/equipment/gear/EquipModelData.h"

namespace Game::Runtime {

// The worn values changed since the snapshot: the screen shows the differences.
struct ShowChangeAttrValueEvent {};
// After every recount and after wearing, intensify, promotion and decomposition.
struct RefreshEquipViewEvent {};
// The tips popup redraws that piece.
struct RefreshEquipTipsEvent {
    EquipPtr Equip;
};
struct CloseEquipTipsEvent {};
// A promotion ended: the screen opens its result view.
struct OpenEquipPromotionEvent {
    EquipPtr Equip;
    int32_t PrePromotionId = 0; // the row id before promotion
};
struct SuccessBaptizeEvent {};
// The resonance level rose.
struct ResonanceUpgradeEvent {};
// Something that can open a resonance level changed (the red dot asks again).
struct EquipResonanceUpgradeEvent {};
struct RefreshEAwakeSelectViewEvent {};
struct RefreshEquipAwakeUIEvent {};
struct CloseAwakeEquipUIEvent {};
// What a decomposition granted, for the reward popup.
struct OpenRewardEvent {
    std::vector<ItemExtend> Rewards;
};
struct CloseRapidDecompositionEvent {};

} // namespace Game::Runtime
