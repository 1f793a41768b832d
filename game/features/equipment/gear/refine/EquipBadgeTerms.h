#pragma once
// How the refining views draw one piece in a cell: the frame, icon, level and star count under
// the cell root ("Views", "Views/EquipIcon", "Views/Level", "Views/Star", "Views/Star/Num").
#include "engine/core/SceneObject.h"
#include "game/features/equipment/gear/EquipModelData.h"

namespace Game::Runtime {

// FIXME: the shared equipment badge draws these cells (lock, same-attribute mark and frame
// animation too) once it is part of the build.
void DrawPieceBadge(Engine::SceneObject* cellRoot, const Equip& equip);

} // namespace Game::Runtime
