#pragma once

namespace Engine {

// The audio clip asset kind (loaded by key, and by name from content/audio/ as built-in
// resources) and the audio components by name (AudioSource, AudioListener); each reads the fields
// of its Fields list.
void RegisterAudio();

} // namespace Engine
