#pragma once
// How the boss dungeons' screens open: the stage screens call these for the dungeon requests of
// the flow, and the views' own buttons use the same.
#include <cstdint>

#include "engine/tasks/Task.h"
#include "game/features/stages/StageServices.h"

namespace Game::Runtime::DungeonScreens {

Engine::Task<> OpenDungeonChallengeView();
bool IsDungeonChallengeViewOpen();
// CommonView, then the difficulty view of the dungeon, then the screens' music: the way back from
// a dungeon battle.
Engine::Task<> OpenDungeonChallengeCustomsView(int32_t dungeonId);
// The recruit view of the difficulty just entered.
Engine::Task<> OpenDungeonHeroRecruitView();
void OpenDungeonBattleFinalView(DungeonBattleFinalParam param);

} // namespace Game::Runtime::DungeonScreens
