#pragma once
// One playing sound effect on its own pooled object: how long it lasts, how much is left, and
// what to call when the manager retires it.
#include <functional>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Lumo::Manager {

class SoundEffect : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "SoundEffect"; }

    Engine::Ref<Engine::AudioSource> Source;
    // The effect's own volume factor: its source plays at this x the manager's effect volume.
    float OriginalVolume = 1;
    // Seconds; +infinity for endless repetition.
    float Duration = 0;
    // Seconds left.
    float Time = 0;
    // A singleton effect is extended, not doubled, by later singleton requests for its clip.
    bool Singleton = false;
    std::function<void()> Callback;

    // The name and length (seconds) of the source's clip; empty and 0 without one.
    std::string Name() const;
    float Length() const;
    float PlaybackPosition() const;
    float NormalizedTime() const { return Time / Duration; }
};

inline constexpr float kEndless = std::numeric_limits<float>::infinity();

} // namespace Lumo::Manager
