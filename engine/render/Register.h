#pragma once

namespace Engine {

// The renderer components by name, with their template field readers.
void RegisterRender();

} // namespace Engine
