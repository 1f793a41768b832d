#pragma once
// The attribute container the battle's role sheets own.
#include "game/battle/standin/AllAttrsCtrl.h"

namespace Game::Battle {
// FIXME: the game-common container replaces the stand-in once it lands.
using AllAttrsCtrl = StandIn::AllAttrsCtrl;
} // namespace Game::Battle
