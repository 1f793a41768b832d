#pragma once

namespace Engine {

// The renderer components by name, with their template field readers. Every renderer reads
// "sortingLayerName" (or "sortingLayerID"), "sortingOrder" and "material" (a name); then:
//   SpriteRenderer: "sprite" (a sprite's catalogue key, or {"atlas": name, "name": sprite}),
//     "drawMode" ("Simple", "Sliced", "Tiled"), "size" (world units), "color", "flipX", "flipY".
//   LineRenderer: "positions" (array of points), "startWidth", "endWidth", "widthMultiplier",
//     "startColor", "endColor", "useWorldSpace", "loop".
//   TrailRenderer: "emitting", "time", "minVertexDistance", "startWidth", "endWidth",
//     "startColor", "endColor".
//   ParticleSystem: "main": {"duration", "loop", "startDelay", "startLifetime", "simulationSpeed",
//     "playOnAwake", "useUnscaledTime"}.
//   MeshRenderer: the common fields only.
//   TextMesh (not a renderer; its MeshRenderer sorts it): "text", "color", "fontSize",
//     "characterSize", "font", "anchor" ("UpperLeft" .. "LowerRight"), "alignment" ("Left",
//     "Center", "Right").
void RegisterRender();

} // namespace Engine
