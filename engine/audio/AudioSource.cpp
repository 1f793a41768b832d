/*
 * Keeps the playback state of a source and moves it forward in time without producing sound. The
 * device, joined in OnEnable and left in OnDisable, reaches the private Advance through
 * AudioDeviceAccess. The main clip runs on active_, delay_ and time_, one-shots run in their own
 * list, and paused_ holds both.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Engine {

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == clip_.Get()) return;
    active_ = false;
    // The pause survives a clip change only while one-shots are still waiting to resume.
    paused_ = paused_ && !oneShots_.empty();
    delay_ = 0;
    time_ = 0;
    timeSet_ = false;
    clip_ = clip;
}

void AudioSource::SetTime(float seconds) {
    AudioClip* c = clip_.Get();
    if (!c || !std::isfinite(seconds)) return;
    time_ = Mathf::Clamp(seconds, 0, c->Length());
    timeSet_ = true;
}

void AudioSource::SetVolume(float v) {
    volume_ = Mathf::Clamp01(v);
}
void AudioSource::SetPitch(float p) {
    pitch_ = Mathf::Clamp(p, -3, 3);
}
void AudioSource::SetPriority(int p) {
    priority_ = std::clamp(p, 0, 256);
}
void AudioSource::SetSpatialBlend(float b) {
    spatialBlend_ = Mathf::Clamp01(b);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source ('" + Name() + "')");
        return;
    }
    AudioClip* c = clip_.Get();
    if (!c) return;
    if (!timeSet_) time_ = 0;
    // Backward play from 0 would end on the first Advance, so it starts at the end instead: a 3 s
    // clip at pitch -1 starts at 3.
    if (pitch_ < 0 && time_ <= 0) time_ = c->Length();
    timeSet_ = false;
    active_ = true;
    paused_ = false;
    delay_ = 0;
}

void AudioSource::PlayDelayed(float delaySeconds) {
    // Play clears the delay, so it has to run first; if it refuses, active_ may be false and no
    // delay is set.
    Play();
    if (active_ && std::isfinite(delaySeconds)) delay_ = std::max(0.0f, delaySeconds);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called without a clip ('" + Name() + "')");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source ('" + Name() + "')");
        return;
    }
    oneShots_.push_back({clip, std::max(0.0f, volumeScale), 0.0});
}

void AudioSource::Stop() {
    active_ = false;
    paused_ = false;
    delay_ = 0;
    time_ = 0;
    timeSet_ = false;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (active_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::IsPlaying() const {
    return !paused_ && (active_ || !oneShots_.empty());
}

void AudioSource::EndMain() {
    active_ = false;
    delay_ = 0;
    time_ = 0;
    timeSet_ = false;
}

void AudioSource::Advance(float scaledDelta, float unscaledDelta, bool listenerPaused) {
    if (paused_ || (!active_ && oneShots_.empty())) return;
    if (listenerPaused && !ignoreListenerPause) return;
    double dt = useUnscaledTime ? unscaledDelta : scaledDelta;
    if (!(dt > 0)) return;

    if (active_) {
        AudioClip* c = clip_.Get();
        double d = dt;
        // The delay ignores pitch, and what is left of the frame moves the clip: a delay of 0.1 in
        // a 0.25 s frame leaves 0.15.
        if (delay_ > 0) {
            double used = std::min(delay_, d);
            delay_ -= used;
            d -= used;
        }
        if (!c) {
            EndMain(); // the clip was unloaded under the source
        } else if (d > 0 && pitch_ != 0) {
            double len = c->Length();
            double t = time_ + d * pitch_;
            if (len <= 0) {
                EndMain();
            } else if (loop) {
                // fmod keeps the sign, so backward play needs the extra length. In a 2 s clip, 2.2
                // wraps to 0.2, and -0.2 becomes 1.8.
                t = std::fmod(t, len);
                if (t < 0) t += len;
                time_ = t;
            } else if (t >= len || t <= 0) {
                // The test against 0 ends backward play; forward play is already past 0 here.
                EndMain();
            } else {
                time_ = t;
            }
        }
    }

    // One-shots use the pitch's size only, so a negative pitch still ends them and pitch 0 holds
    // them. They do not wait for the main clip's delay.
    double step = dt * std::fabs(pitch_);
    std::erase_if(oneShots_, [step](OneShot& s) {
        AudioClip* c = s.clip.Get();
        if (!c) return true;
        s.elapsed += step;
        return s.elapsed >= c->Length();
    });
}

void AudioSource::OnEnable() {
    detail::AudioDevice::Get().Add(this);
    if (playOnAwake && clip_.Get()) Play();
}

void AudioSource::OnDisable() {
    // Stopping here means that enabling the source again does not resume the old playback; only
    // playOnAwake can start it.
    Stop();
    if (auto* d = detail::AudioDevice::Find()) d->Remove(this);
}

// ---- device access --------------------------------------------------------------------

void AudioDeviceAccess::Advance(AudioSource& s, float scaledDelta, float unscaledDelta, bool listenerPaused) {
    s.Advance(scaledDelta, unscaledDelta, listenerPaused);
}

} // namespace Engine
