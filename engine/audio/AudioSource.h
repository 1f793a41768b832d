#pragma once
// A playing voice on the null output device. It plays nothing audible, but keeps what a real voice
// has: the clip, the position, volume, pitch and the other settings, and whether it plays. The
// position advances with the frame loop (in the update phase, after the behaviours): by the frame's
// scaled time times the pitch, or by the unscaled time when `useUnscaledTime` is set, so a source
// stands still at time scale 0 unless it is marked to run on unscaled time. A clip that is not
// looping ends after its length; a looping one wraps. Several sources may sit on one object.
#include "engine/assets/AssetLoad.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <nlohmann/json_fwd.hpp>

#include "engine/core/EnumMembers.h"
#include <vector>

namespace Engine {

class TemplateContext;

class AudioClip;

enum class AudioRolloffMode { Logarithmic, Linear };
inline constexpr EnumMember<AudioRolloffMode> kAudioRolloffModeNames[] = {
    {AudioRolloffMode::Logarithmic, "Logarithmic"}, {AudioRolloffMode::Linear, "Linear"}};
constexpr std::span<const EnumMember<AudioRolloffMode>> EnumMembers(AudioRolloffMode) {
    return kAudioRolloffModeNames;
}

class AudioSource final : public Behaviour {
public:
    template <class V> void Fields(V& v) {
        v.Custom("clip", &AudioSource::ReadClipField, clip_, clipLoad_);
        v("volume", volume_, &AudioSource::SetVolume);
        v("pitch", pitch_, &AudioSource::SetPitch);
        v("priority", priority_, &AudioSource::SetPriority);
        v("spatialBlend", spatialBlend_, &AudioSource::SetSpatialBlend);
        v("mute", mute);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("ignoreListenerPause", ignoreListenerPause);
        v("useUnscaledTime", useUnscaledTime);
        v("minDistance", minDistance);
        v("maxDistance", maxDistance);
        v("rolloffMode", rolloffMode);
    }
    // "clip": the clip's catalogue key, loaded with the template's instance and held by the source.
    static void ReadClipField(AudioSource& s, const nlohmann::json& fields, TemplateContext& ctx);
    AudioSource() = default;
    // Copies the settings and the clip; the copy starts stopped.

    AudioClip* Clip() const { return clip_.Get(); }
    // Another clip stops the source and rewinds it.
    void SetClip(AudioClip* clip);
    // Position in the clip, seconds. A position set before Play is where Play starts.
    float Time() const { return static_cast<float>(time_); }
    // Clamped to the clip's length; ignored without a clip.
    void SetTime(float seconds);
    float Volume() const { return volume_; }
    void SetVolume(float v); // clamped to 0..1
    float Pitch() const { return pitch_; }
    void SetPitch(float p); // clamped to -3..3; negative plays backwards
    // 0 is the highest priority, 256 the lowest.
    int Priority() const { return priority_; }
    void SetPriority(int p); // clamped to 0..256
    // 0: fully 2D, 1: fully 3D.
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float b); // clamped to 0..1

    bool mute = false;
    bool loop = false;
    // Plays the clip each time the source becomes enabled and active.
    bool playOnAwake = true;
    // Keeps playing while the listener is paused (AudioListener::SetPaused).
    bool ignoreListenerPause = false;
    // Advances on unscaled time: it keeps playing at time scale 0.
    bool useUnscaledTime = false;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;   // world units
    float maxDistance = 500; // world units

    // Starts the clip from the beginning, or from the position set since the last Play. With
    // negative pitch a clip starting at 0 starts from its end. Refused (a warning) on a disabled or
    // inactive source; does nothing without a clip.
    void Play();
    // Play after `delaySeconds` of the source's time; the source counts as playing meanwhile.
    void PlayDelayed(float delaySeconds);
    // Plays `clip` once over whatever plays, at volume x volumeScale, leaving the clip and the
    // position alone. Stop and Pause act on these too.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    // Stops everything and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    // Playing and not paused (a pending delay and one-shots count).
    bool IsPlaying() const;
    // Paused with something to resume.
    bool IsPaused() const { return paused_; }

    // Keeps a load of the template's clip for as long as the source exists (template readers).

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioDeviceAccess;
    void Advance(float scaledDelta, float unscaledDelta, bool listenerPaused);
    void EndMain();

    struct OneShot {
        Ref<AudioClip> clip;
        float volumeScale;
        double elapsed;
    };

    Ref<AudioClip> clip_;
    double time_ = 0;
    float volume_ = 1, pitch_ = 1, spatialBlend_ = 0;
    int priority_ = 128;
    bool active_ = false; // the clip is playing (or waiting out its delay)
    bool paused_ = false;
    bool timeSet_ = false; // a position was set since the last Play
    double delay_ = 0;
    std::vector<OneShot> oneShots_;
    AssetLoad<AudioClip> clipLoad_; // the load of a clip named by key in a template
};

} // namespace Engine
