#pragma once

namespace Engine {

// The audio clip asset kind (loaded by key, and by name from content/audio/ as built-in
// resources) and the audio components by name, with their template field readers:
//   AudioSource: "clip" (a clip's catalogue key, held while the source exists), "volume",
//     "pitch", "priority", "spatialBlend", "mute", "loop", "playOnAwake", "ignoreListenerPause",
//     "useUnscaledTime", "minDistance", "maxDistance", "rolloffMode" ("Logarithmic", "Linear").
//   AudioListener: no fields.
void RegisterAudio();

} // namespace Engine
