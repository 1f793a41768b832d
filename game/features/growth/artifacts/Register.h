#pragma once

namespace Game::Runtime {

// The artifacts' saved record and their screens.
void RegisterArtifacts();

} // namespace Game::Runtime
