/*
 * Steps the registered audio sources once per frame through a world hook that lives as long as the
 * device. Removal only blanks a slot, and the end of the next pass closes the gaps.
 */
#include "engine/audio/detail/AudioDevice.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Engine::detail {

AudioDevice::AudioDevice() {
    hook_ = World::Get().AddHook(FramePhase::Update, kHookOrder, [this] { Advance(); });
}

AudioDevice::~AudioDevice() {
    if (!World::Get().IsShuttingDown()) World::Get().RemoveHook(hook_);
}

void AudioDevice::Add(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioDevice::Remove(AudioSource* s) {
    for (auto& p : sources_)
        if (p == s) {
            // Erasing here would shift later sources under a running pass, and one would miss its
            // step.
            p = nullptr;
            holes_ = true;
        }
}

void AudioDevice::Advance() {
    float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    // Sources added during the pass wait for the next frame.
    size_t n = sources_.size();
    for (size_t i = 0; i < n; ++i)
        if (AudioSource* s = sources_[i]) AudioDeviceAccess::Advance(*s, scaled, unscaled, listenerPaused);
    if (holes_) {
        std::erase(sources_, nullptr);
        holes_ = false;
    }
}

} // namespace Engine::detail
