#pragma once

namespace Engine {

// The skeleton data asset kind and the skeleton components by name, with their template field
// readers.
void RegisterAnim();

} // namespace Engine
