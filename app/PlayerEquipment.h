#pragma once
// What the equipment tab's steps share (PlayerEquipment.cpp, PlayerEquipmentBag.cpp): a piece and
// the screen's totals as a player reads them, the judgement of which of two pieces is better, and
// a piece's popup opened from its bag cell or its slot.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlayerKit.h"
#include "game/features/equipment/gear/EquipModelData.h"

namespace Game::Runtime {
class EquipModel;
class EquipSystem;
class EquipTipsView;
class EquipView;
} // namespace Game::Runtime

namespace App::Play::Gear {

std::string PieceLine(const Game::Runtime::Equip& e);
std::string EquipTotals(Game::Runtime::EquipView* screen);
std::string EquipChangePopups(Game::Runtime::EquipView* screen);
// The bag's fill count as the screen shows it ("装备背包：n/size").
std::string BagLine(Game::Runtime::EquipView* screen);
// The piece's percentages and main value as the equipment screen counts them.
std::string Worth(const Game::Runtime::EquipSystem& system, const Game::Runtime::Equip& e);
// `a` gives the heroes more than `b`.
bool Better(const Game::Runtime::EquipSystem& system, const Game::Runtime::Equip& a,
            const Game::Runtime::Equip& b);
int64_t Held(std::string_view flag);

// The piece's popup from its bag cell when one is on screen, else the popup the cell would open.
Engine::Task<Game::Runtime::EquipTipsView*> OpenPieceTips(Game::Runtime::EquipView* screen,
                                                          const Game::Runtime::EquipPtr& piece);
// The worn piece's popup from its slot, as a finger opens it; null when the slot shows none.
Engine::Task<Game::Runtime::EquipTipsView*> OpenSlotTips(Game::Runtime::EquipView* screen, int32_t slot);

// The bag and scheme steps (PlayerEquipmentBag.cpp).
// A worn piece taken off from its popup and worn again from its bag cell.
Engine::Task<> TakeOffAndWearAgain(Game::Runtime::EquipModel& model, Game::Runtime::EquipView* screen);
// The next scheme's toggle and back: what that scheme wears and the totals it gives.
Engine::Task<> LookAtOtherScheme(Game::Runtime::EquipModel& model, Game::Runtime::EquipView* screen);
// The quick decomposition dialog with exactly `qualities` ticked; `why` starts its line.
Engine::Task<> QuickDecompose(Game::Runtime::EquipModel& model, Game::Runtime::EquipSystem& system,
                              Game::Runtime::EquipView* screen, std::vector<int32_t> qualities,
                              std::string why);
// When the bag cannot take the equipment box's ten-draw: the best spare locked, the weakest piece
// decomposed from its popup, and the quick decomposition of the N and R pieces.
Engine::Task<> ClearFullBag(Game::Runtime::EquipModel& model, Game::Runtime::EquipSystem& system,
                            Game::Runtime::EquipView* screen);

} // namespace App::Play::Gear
