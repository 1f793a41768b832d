#pragma once
// The null output device of one world: the enabled sources, advanced once per frame, and the
// listener's master volume and pause.
#include <vector>

#include "engine/core/World.h"

namespace Engine {
class AudioSource;

// The device's way into a source's playback step.
class AudioDeviceAccess {
public:
    static void Advance(AudioSource& s, float scaledDelta, float unscaledDelta, bool listenerPaused);
};
} // namespace Engine

namespace Engine::detail {

class AudioDevice final : public WorldService {
public:
    // In the update phase after tasks, timers and assets, before tweens.
    static constexpr int kHookOrder = 100;

    AudioDevice();
    ~AudioDevice() override;
    static AudioDevice& Get() { return World::Get().Service<AudioDevice>(); }
    static AudioDevice* Find() { return World::Get().FindService<AudioDevice>(); }

    void Add(AudioSource* s);
    void Remove(AudioSource* s);

    float listenerVolume = 1;
    bool listenerPaused = false;

private:
    void Advance();
    int hook_ = 0;
    std::vector<AudioSource*> sources_; // null where a source left during a pass
    bool holes_ = false;
};

} // namespace Engine::detail
