#pragma once
// The small types of the music and sound-effect manager.
#include <cstdint>

#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
}

namespace Lumo::Manager {

// Where a clip named by text comes from.
enum class AudioLoadType : int32_t {
    Res = 0, // the built-in resources folder, by path
    AA = 1,  // the asset system, by key
    Url = 2, // a web download
};

// How the music changes.
enum class MusicTransition : int32_t {
    Swift = 0,      // at once
    LinearFade = 1, // the old music fades out, then the new one fades in, on the one source
    CrossFade = 2,  // the new music fades in on a second source while the old one fades out
};

// The encoding a downloaded clip is read as.
enum class AudioType : int32_t { OggVorbis };

// The music state.
struct BGMProperty {
    Engine::Ref<Engine::AudioClip> currentClip; // what plays; set when a change completes
    Engine::Ref<Engine::AudioClip> nextClip;    // the target of a running transition
    MusicTransition musicTransition = MusicTransition::Swift;
    float duration = 0; // seconds of one fade
};

} // namespace Lumo::Manager
