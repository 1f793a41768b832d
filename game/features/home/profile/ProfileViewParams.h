#pragma once
// The params of the profile's popups.
#include <vector>

#include "framework/ui/UIView.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime::GameLogic::Player {

// The tips popup of a skin item.
struct SkinItemTipsViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "SkinItemTipsViewParam";
    const ItemCfg* itemCfg = nullptr;
};

} // namespace Game::Runtime::GameLogic::Player
