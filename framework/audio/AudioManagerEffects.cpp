// The manager's sound effects: playing them, and their clean-up and control.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/audio/AudioManager.h"
#include "framework/pool/ObjectPoolManager.h"

namespace Lumo::Manager {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::SceneObject;

// ---- playing effects ----------------------------------------------------------------------

SceneObject* AudioManager::CreateSoundFx(AudioClip* clip, Engine::Vector3 worldPos) {
    // All effects are spawned from this one template, which also identifies their pool in
    // StopAllSFX. It is made on first use, and again if it has been destroyed.
    if (_goTempAudio.IsNull()) _goTempAudio = SceneObject::Create("TempAudio", GetTransform());
    Pool::ObjectPoolManager* pools = Pool::ObjectPoolManager::Instance();
    if (!pools) return nullptr; // the application is quitting
    SceneObject* copy = pools->Spawn(_goTempAudio.Get(), worldPos, GetTransform());
    if (!copy) return nullptr;
    copy->GetTransform()->SetPosition(worldPos);
    copy->GetOrAddComponent<SoundEffect>();
    // A copy from the pool may have served an earlier effect and still carry its components, so
    // they are looked up before being added and their settings are written afresh.
    AudioSource* source = copy->GetOrAddComponent<AudioSource>();
    source->playOnAwake = false;
    source->SetSpatialBlend(0);
    source->rolloffMode = Engine::AudioRolloffMode::Logarithmic;
    source->SetClip(clip);
    // With effects switched off the effect is still created and started, only muted, so it is
    // tracked and retired like the others.
    source->mute = !_soundFxOn;
    // The source runs on unscaled time to agree with the countdown in ManageSoundEffects, which
    // subtracts the unscaled delta.
    source->useUnscaledTime = true;
    return copy;
}

// Sets up one effect and hands it to ManageSoundEffects through _sfxPool. The duration is the
// countdown in seconds, or kEndless for none. Null means no object could be spawned; the callback
// is then dropped without running.
AudioSource* AudioManager::StartEffect(AudioClip* clip, const EffectRequest& r, bool loop, float duration) {
    SceneObject* obj = CreateSoundFx(clip, r.worldPos);
    if (!obj) return nullptr;
    AudioSource* source = obj->GetComponent<AudioSource>();
    SoundEffect* sfx = obj->GetComponent<SoundEffect>();
    source->loop = loop;
    // The request's volume is a factor on the effect volume: 0.5 * 0.8 plays at 0.4.
    // OriginalVolume keeps the 0.8 alone, so the product can be worked out again from another
    // effect volume.
    source->SetVolume(_soundFxVolume * r.volume);
    source->SetPitch(r.pitch);
    // A one-shot is never marked as a singleton, whatever the request says, so later singleton
    // requests do not find and extend it.
    sfx->Singleton = r.kind != EffectKind::OneShot && r.singleton;
    sfx->Source = source;
    sfx->Callback = r.callback;
    sfx->Duration = sfx->Time = duration;
    sfx->OriginalVolume = r.volume;
    // An effect missing from this list would never be counted down, retired or have its callback
    // run.
    _sfxPool.emplace_back(sfx);
    source->Play();
    return source;
}

// Name and singleton flag must both match; entries whose effect was destroyed are skipped, so a
// found index refers to a live effect. The index holds only until _sfxPool changes. No match gives
// -1.
int AudioManager::IndexOfSoundFxPool(const std::string& sfxName, bool singleton) const {
    for (size_t i = 0; i < _sfxPool.size(); ++i) {
        const SoundEffect* sfx = _sfxPool[i].Get();
        if (sfx && sfx->Name() == sfxName && sfx->Singleton == singleton) return static_cast<int>(i);
    }
    return -1;
}

AudioSource* AudioManager::Play(AudioClip* clip, const EffectRequest& r) {
    // The requests refused here and on the next line return null, and their callback does not run.
    if (!clip) return nullptr;
    if (r.kind == EffectKind::Play && r.duration <= 0) return nullptr;
    // Zero repeats means the clip is played once through. As a one-shot it also bypasses the
    // singleton search, so it starts beside a running singleton instead of extending it.
    if (r.kind == EffectKind::Repeat && r.repeat == 0) {
        EffectRequest once = r;
        once.kind = EffectKind::OneShot;
        return Play(clip, once);
    }
    if (r.kind == EffectKind::OneShot) return StartEffect(clip, r, false, clip->Length());

    // A 2 s clip with repeat 3 gets 6 s. A negative repeat gets kEndless, which the countdown
    // leaves alone, so the effect runs until it is stopped.
    float duration = r.kind == EffectKind::Play ? r.duration
                     : r.repeat >= 1            ? clip->Length() * static_cast<float>(r.repeat)
                                                : kEndless;
    // Only a singleton request extends the running singleton effect; its callback is kept and
    // runs after the effect's own when the effect retires.
    if (r.singleton) {
        int i = IndexOfSoundFxPool(clip->name, true);
        if (i >= 0) {
            SoundEffect* sfx = _sfxPool[static_cast<size_t>(i)].Get();
            // The time is replaced, not added: with 1 s left, a request for 5 s leaves 5 s. The
            // request's volume, pitch and position are not applied to the running effect.
            sfx->Time = sfx->Duration = duration;
            // Heard for the whole new duration, as a new effect would be; a clip that ended
            // early would otherwise leave the effect waiting for ever.
            if (AudioSource* s = sfx->Source.Get(); s && clip->Length() < duration) s->loop = true;
            if (r.callback) {
                // Both callbacks are copied into the new one, since the request may be gone when
                // it runs. Further requests nest, so callbacks A, B and C run in that order.
                Callback before = std::move(sfx->Callback);
                Callback added = r.callback;
                sfx->Callback = [before, added] {
                    if (before) before();
                    added();
                };
            }
            return sfx->Source.Get();
        }
    }
    // A 2 s clip asked to last 5 s loops and is cut off by the countdown midway through its third
    // pass. A 5 s clip asked to last 2 s does not loop and is cut at 2 s.
    bool loop = r.kind == EffectKind::Repeat || clip->Length() < duration;
    return StartEffect(clip, r, loop, duration);
}

AudioSource* AudioManager::PlaySFX(AudioClip* clip, Engine::Vector3 worldPos, float duration, float volume,
                                   bool singleton, float pitch, Callback callback) {
    // The fields are filled by position; the 0 after duration is the repeat count, which Play does
    // not read for this kind.
    return Play(clip,
                {EffectKind::Play, worldPos, duration, 0, volume, singleton, pitch, std::move(callback)});
}
// The shorter forms play at the effect volume itself (a factor of 1), not at its square.
AudioSource* AudioManager::PlaySFX(AudioClip* clip, Engine::Vector3 worldPos, float duration, bool singleton,
                                   Callback callback) {
    return PlaySFX(clip, worldPos, duration, 1, singleton, 1, std::move(callback));
}
AudioSource* AudioManager::PlaySFX(AudioClip* clip, float duration, bool singleton, Callback callback) {
    return PlaySFX(clip, Engine::Vector3{}, duration, 1, singleton, 1, std::move(callback));
}
AudioSource* AudioManager::RepeatSFX(AudioClip* clip, Engine::Vector3 worldPos, int32_t repeat, float volume,
                                     bool singleton, float pitch, Callback callback) {
    // Here the 0 stands in the duration field, as Play works out the length from the clip and the
    // repeat count.
    return Play(clip,
                {EffectKind::Repeat, worldPos, 0, repeat, volume, singleton, pitch, std::move(callback)});
}
AudioSource* AudioManager::RepeatSFX(AudioClip* clip, Engine::Vector3 worldPos, int32_t repeat,
                                     bool singleton, Callback callback) {
    return RepeatSFX(clip, worldPos, repeat, 1, singleton, 1, std::move(callback));
}
AudioSource* AudioManager::RepeatSFX(AudioClip* clip, int32_t repeat, bool singleton, Callback callback) {
    return RepeatSFX(clip, Engine::Vector3{}, repeat, 1, singleton, 1, std::move(callback));
}
AudioSource* AudioManager::PlayOneShot(AudioClip* clip, Engine::Vector3 worldPos, float volume, float pitch,
                                       Callback callback) {
    return Play(clip, {EffectKind::OneShot, worldPos, 0, 0, volume, false, pitch, std::move(callback)});
}
AudioSource* AudioManager::PlayOneShot(AudioClip* clip, Engine::Vector3 worldPos, Callback callback) {
    return PlayOneShot(clip, worldPos, 1, 1, std::move(callback));
}
AudioSource* AudioManager::PlayOneShot(AudioClip* clip, Callback callback) {
    return PlayOneShot(clip, Engine::Vector3{}, 1, 1, std::move(callback));
}

Engine::Task<AudioSource*> AudioManager::PlayPath(std::string clipPath, EffectRequest request,
                                                  AudioLoadType loadType) {
    // The clip is always listed, which lets StopSFX and StopAllSFX release it once nothing uses
    // it. The audio type counts only for downloads.
    auto load = LoadClipCore(loadType, clipPath, true, AudioType::OggVorbis);
    AudioClip* clip = co_await load;
    // Checks and the singleton search happen now, after the load, so they see the effects running
    // at this moment. A failed load passes null, and Play returns null without running the
    // callback.
    co_return Play(clip, request);
}

Engine::Task<AudioSource*> AudioManager::PlaySFX(const std::string& clipPath, Engine::Vector3 worldPos,
                                                 float duration, float volume, bool singleton, float pitch,
                                                 Callback callback, AudioLoadType loadType) {
    EffectRequest r{EffectKind::Play, worldPos, duration, 0, volume, singleton, pitch, std::move(callback)};
    // PlayPath takes the request by value, so the moved callback lives in the coroutine and not in
    // this function's local.
    return Owned([&] { return PlayPath(clipPath, std::move(r), loadType); });
}
Engine::Task<AudioSource*> AudioManager::PlaySFX(const std::string& clipPath, Engine::Vector3 worldPos,
                                                 float duration, bool singleton, Callback callback,
                                                 AudioLoadType loadType) {
    return PlaySFX(clipPath, worldPos, duration, 1, singleton, 1, std::move(callback), loadType);
}
Engine::Task<AudioSource*> AudioManager::PlaySFX(const std::string& clipPath, float duration, bool singleton,
                                                 Callback callback, AudioLoadType loadType) {
    return PlaySFX(clipPath, Engine::Vector3{}, duration, 1, singleton, 1, std::move(callback), loadType);
}
Engine::Task<AudioSource*> AudioManager::RepeatSFX(const std::string& clipPath, Engine::Vector3 worldPos,
                                                   int32_t repeat, float volume, bool singleton, float pitch,
                                                   Callback callback, AudioLoadType loadType) {
    // The repeat count travels unchecked; Play interprets zero and negative values once the clip
    // has loaded.
    EffectRequest r{EffectKind::Repeat, worldPos, 0, repeat, volume, singleton, pitch, std::move(callback)};
    return Owned([&] { return PlayPath(clipPath, std::move(r), loadType); });
}
Engine::Task<AudioSource*> AudioManager::RepeatSFX(const std::string& clipPath, Engine::Vector3 worldPos,
                                                   int32_t repeat, bool singleton, Callback callback,
                                                   AudioLoadType loadType) {
    return RepeatSFX(clipPath, worldPos, repeat, 1, singleton, 1, std::move(callback), loadType);
}
Engine::Task<AudioSource*> AudioManager::RepeatSFX(const std::string& clipPath, int32_t repeat,
                                                   bool singleton, Callback callback,
                                                   AudioLoadType loadType) {
    return RepeatSFX(clipPath, Engine::Vector3{}, repeat, 1, singleton, 1, std::move(callback), loadType);
}
Engine::Task<AudioSource*> AudioManager::PlayOneShot(const std::string& clipPath, Engine::Vector3 worldPos,
                                                     float volume, float pitch, Callback callback,
                                                     AudioLoadType loadType) {
    // One-shots have no singleton parameter, so the flag is fixed at false.
    EffectRequest r{EffectKind::OneShot, worldPos, 0, 0, volume, false, pitch, std::move(callback)};
    return Owned([&] { return PlayPath(clipPath, std::move(r), loadType); });
}
Engine::Task<AudioSource*> AudioManager::PlayOneShot(const std::string& clipPath, Engine::Vector3 worldPos,
                                                     Callback callback, AudioLoadType loadType) {
    return PlayOneShot(clipPath, worldPos, 1, 1, std::move(callback), loadType);
}
Engine::Task<AudioSource*> AudioManager::PlayOneShot(const std::string& clipPath, Callback callback,
                                                     AudioLoadType loadType) {
    return PlayOneShot(clipPath, Engine::Vector3{}, 1, 1, std::move(callback), loadType);
}

// ---- the clean-up and control -------------------------------------------------------------

bool AudioManager::HasPossiblyFinished(const SoundEffect& sfx) const {
    // An effect without a source has nothing left to play and counts as finished. Otherwise the
    // source must be stopped at position 0, so one paused in mid-clip is kept. One paused right at
    // position 0 is kept too while more than 0.09 s remain on its countdown.
    const AudioSource* s = sfx.Source.Get();
    if (!s) return true;
    // A source that stopped by itself (not paused) is done, whatever the countdown says: at a
    // pitch other than 1 the clip ends before or after it.
    return !s->IsPlaying() && FloatEquals(s->Time(), 0, 1e-4f) && (sfx.Time <= 0.09f || !s->IsPaused());
}

// Counts the effects down and retires at most one per call, then returns. Two effects that end
// together are therefore retired on successive calls, and the entries before a retired one are not
// visited until the next call.
void AudioManager::ManageSoundEffects() {
    // Walking backwards lets a dead entry be erased without shifting those still to be visited.
    // The test comes before the decrement, so the unsigned index ends the loop at 0 instead of
    // wrapping.
    for (size_t i = _sfxPool.size(); i-- > 0;) {
        SoundEffect* sfx = _sfxPool[i].Get();
        if (!sfx) { // destroyed from outside
            _sfxPool.erase(_sfxPool.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        AudioSource* source = sfx->Source.Get();
        float t = sfx->Time;
        // Time runs only while the source plays, so a paused effect keeps what it has left: 0.5 s
        // before a pause is still 0.5 s after it. An endless effect keeps its marker value.
        if (source && source->IsPlaying() && t != kEndless) {
            t -= Engine::Time::UnscaledDeltaTime();
            sfx->Time = t;
        }
        // The new time is already stored at this point, and HasPossiblyFinished reads it from
        // there.
        if (t > 1e-4f && !HasPossiblyFinished(*sfx)) continue;

        // The reference shows whether the callback destroyed the effect, which the raw pointer
        // could not tell.
        Engine::Ref<SoundEffect> retiring = sfx;
        if (source) source->Stop();
        // A copy is called because the callback may destroy the effect, and the stored function
        // with it, while still running.
        if (Callback cb = sfx->Callback) {
            // A standard exception is logged and goes no further; if it escaped, the effect would
            // stay in the list and its callback would run again on the next call.
            try {
                cb();
            } catch (const std::exception& e) {
                Engine::Log::Exception(e);
            }
        }
        // The callback may have stopped effects or started new ones.
        auto it = std::find(_sfxPool.begin(), _sfxPool.end(), retiring);
        // The old index may no longer fit, so the effect is searched for again. If it is missing
        // or destroyed, the callback has already disposed of it and nothing is left to recycle.
        if (it == _sfxPool.end() || retiring.IsNull()) return;
        // An effect that ends by itself goes back to the pool, whereas StopSFX and StopAllSFX
        // destroy theirs. Without a pool manager it is merely dropped from the list.
        if (Pool::ObjectPoolManager* pools = Pool::ObjectPoolManager::Instance())
            pools->Recycle(retiring->GetSceneObject());
        _sfxPool.erase(it);
        return;
    }
}

// Pausing also halts the countdown, because ManageSoundEffects subtracts time only from playing
// sources.
void AudioManager::PauseAllSFX() {
    for (auto& e : _sfxPool)
        if (SoundEffect* sfx = e.Get())
            if (AudioSource* s = sfx->Source.Get(); s && s->IsPlaying()) s->Pause();
}

// Resumes whatever is not playing, including effects that were paused one by one and not through
// PauseAllSFX.
void AudioManager::ResumeAllSFX() {
    for (auto& e : _sfxPool)
        if (SoundEffect* sfx = e.Get())
            if (AudioSource* s = sfx->Source.Get(); s && !s->IsPlaying()) s->UnPause();
}

bool AudioManager::ClipInUse(const AudioClip* clip) const {
    // Without this test null would match a source with no clip or an empty music slot and be
    // reported as in use.
    if (!clip) return false;
    for (auto& e : _sfxPool)
        if (const SoundEffect* sfx = e.Get())
            if (const AudioSource* s = sfx->Source.Get(); s && s->Clip() == clip) return true;
    for (const AudioSource* s : {_musicSource.Get(), _crossfadeSource.Get()})
        if (s && s->Clip() == clip) return true;
    // The music's current and next clips count even when neither source holds them at the moment.
    return _bgmProperty.currentClip.Get() == clip || _bgmProperty.nextClip.Get() == clip;
}

// Ends one effect early without running its callback. A null source, or one that belongs to no
// tracked effect, changes nothing.
void AudioManager::StopSFX(AudioSource* source) {
    for (size_t i = _sfxPool.size(); i-- > 0;) {
        SoundEffect* sfx = _sfxPool[i].Get();
        if (!sfx || sfx->Source.Get() != source || !source) continue;
        // The entry must go before ClipInUse is asked below; otherwise the stopped effect itself
        // would count as a user and its clip would never be released.
        _sfxPool.erase(_sfxPool.begin() + static_cast<std::ptrdiff_t>(i));
        // The clip is read while the source still exists, as the object is destroyed two lines
        // further on.
        AudioClip* clip = source->Clip();
        source->Stop();
        Engine::Object::Destroy(sfx->GetSceneObject());
        // Other effects (or the music) may still play the clip: it stays loaded for them.
        if (clip && !ClipInUse(clip)) RemoveFromPlaylist(clip);
        return;
    }
}

// Works in two passes: all effects are stopped first, and only then are their clips considered for
// release. No callbacks run.
void AudioManager::StopAllSFX() {
    // Each clip is noted once, so three effects sharing a clip lead to a single removal.
    // References are used because a clip may be gone by the time its turn comes.
    std::vector<Engine::Ref<AudioClip>> clips;
    for (auto& e : _sfxPool) {
        SoundEffect* sfx = e.Get();
        AudioSource* source = sfx ? sfx->Source.Get() : nullptr;
        if (!source) continue;
        AudioClip* clip = source->Clip();
        source->Stop();
        Engine::Object::Destroy(sfx->GetSceneObject());
        if (clip && std::find(clips.begin(), clips.end(), Engine::Ref<AudioClip>(clip)) == clips.end())
            clips.emplace_back(clip);
    }
    // Clearing comes before the release pass, so the effects just stopped do not count as users of
    // their clips.
    _sfxPool.clear();
    // The pool goes but the template stays, and the next CreateSoundFx spawns from it again.
    if (SceneObject* tmpl = _goTempAudio.Get())
        if (Pool::ObjectPoolManager* pools = Pool::ObjectPoolManager::Instance()) pools->RemovePool(tmpl);
    // A clip that the music also uses is passed over here and remains in the play list.
    for (auto& c : clips)
        if (AudioClip* clip = c.Get(); clip && !ClipInUse(clip)) RemoveFromPlaylist(clip);
}

} // namespace Lumo::Manager
