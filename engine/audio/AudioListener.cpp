/*
 * Forwards the master volume and pause to the one AudioDevice, so the values are shared by all
 * listeners and exist without any; volume is clamped on write.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/detail/AudioDevice.h"
#include "engine/core/Math.h"

namespace Engine {

float AudioListener::Volume() {
    return detail::AudioDevice::Get().listenerVolume;
}
void AudioListener::SetVolume(float v) {
    detail::AudioDevice::Get().listenerVolume = Mathf::Clamp01(v);
}
bool AudioListener::IsPaused() {
    return detail::AudioDevice::Get().listenerPaused;
}
void AudioListener::SetPaused(bool paused) {
    detail::AudioDevice::Get().listenerPaused = paused;
}

} // namespace Engine
