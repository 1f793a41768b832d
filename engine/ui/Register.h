#pragma once

namespace Engine {

// The UI module by name: canvas, scaler, group, raycaster, event system, graphics and effects,
// the controls, layouts, recycling views and masks (each reads the fields of its Fields list),
// and the font asset kind.
void RegisterUI();

} // namespace Engine
