#pragma once
// The params of the equipment screens, shared by the views that open one another.
#include <cstdint>
#include <utility>

#include "framework/ui/UIView.h"
#include "game/features/equipment/gear/EquipModelData.h"

namespace Game::Runtime {

// Who opens the piece popup, and so which of its controls show.
enum class EquipTipType : int32_t { CommonGet = 0, CommonNotGet = 1, ShowBottomInfo = 2, ShowSelect = 3 };

struct EquipTipsViewParam : Lumo::UI::UIViewParam {
    EquipTipsViewParam() = default;
    EquipTipsViewParam(EquipPtr equip, Game::Runtime::EquipTipType type)
        : Equip(std::move(equip)), EquipTipType(type) {}
    EquipPtr Equip;
    Game::Runtime::EquipTipType EquipTipType = Game::Runtime::EquipTipType::CommonGet;
};

// One piece: the view it opens reads the piece through it.
struct EquipViewPieceParam : Lumo::UI::UIViewParam {
    EquipViewPieceParam() = default;
    explicit EquipViewPieceParam(EquipPtr equip) : Equip(std::move(equip)) {}
    EquipPtr Equip;
};

struct EquipPromotionViewParam : Lumo::UI::UIViewParam {
    EquipPtr Equip;             // already promoted
    int32_t PrePromotionId = 0; // the piece's id before the promotion
};
struct EquipBaptizeViewParam : EquipViewPieceParam {
    using EquipViewPieceParam::EquipViewPieceParam;
};
struct DecompositionViewParam : EquipViewPieceParam {
    using EquipViewPieceParam::EquipViewPieceParam;
};
struct EquipAwakeViewParam : EquipViewPieceParam {
    using EquipViewPieceParam::EquipViewPieceParam;
};
struct EquipAwakeSelectViewParam : EquipViewPieceParam {
    using EquipViewPieceParam::EquipViewPieceParam;
};
struct EquipAwakeSuccessViewParam : EquipViewPieceParam {
    using EquipViewPieceParam::EquipViewPieceParam;
};

} // namespace Game::Runtime
