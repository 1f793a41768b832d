#pragma once

namespace Engine {

// The canvas UI base components by name (canvas, scaler, group, raycaster, event system,
// graphics and effects) with their template field readers, and the font asset kind.
void RegisterUIComponents();

} // namespace Engine
