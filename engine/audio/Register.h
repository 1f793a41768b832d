#pragma once

namespace Engine {

// The audio clip asset kind (built-in resources under content/audio/) and the audio components
// by name, with their template field readers.
void RegisterAudio();

} // namespace Engine
