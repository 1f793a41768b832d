#pragma once
// The attribute container the battle's role sheets own.
#include "game/common/AttrCtrl.h"

namespace Game::Battle {
using AllAttrsCtrl = Game::Runtime::AllAttrsCtrl;
} // namespace Game::Battle
