#pragma once

namespace Game::Runtime {

// The artifacts' saved record.
void RegisterArtifacts();

} // namespace Game::Runtime
