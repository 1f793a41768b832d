#pragma once

namespace Engine {

// The renderer components by name (MeshRenderer, SpriteRenderer, LineRenderer, TrailRenderer,
// ParticleSystem, TextMesh); each reads the fields of its Fields list.
void RegisterRender();

} // namespace Engine
