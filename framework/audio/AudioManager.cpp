// The manager's life, its per-frame routine and the music.
#include "framework/audio/AudioManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/Waits.h"

namespace Lumo::Manager {

using Engine::AudioClip;
using Engine::AudioSource;

// Keeps one looping music source in step with the requested clip and moves it to a new one at once
// or over several frames. Each request passes through PlayBGMCore, which either switches directly
// or records the next clip, the duration and the volume cap. The routine started in Init then
// advances that recorded transition step by step. Both transition kinds end in
// PlayBackgroundMusic, which clears the pending state so that the next transition can be accepted.
// Init has to run before music is requested, since it sets the music source.
AudioManager::~AudioManager() = default;

// The saved on-flags are read each time, while a saved volume is skipped when its use-on-start
// flag keeps the value already in the field. Volumes and flags are settled before
// ConfigureMusicSource, which copies them into the source.
void AudioManager::Init() {
    _musicOn = LoadBGMMuteStatus();
    if (!_useMusicVolOnStart) _musicVolume = LoadBGMVolume();
    _soundFxOn = LoadSFXMuteStatus();
    if (!_useSfxVolOnStart) _soundFxVolume = LoadSFXVolume();

    AudioSource* source = GetSceneObject()->GetComponent<AudioSource>();
    if (!source) source = GetSceneObject()->AddComponent<AudioSource>();
    _musicSource = ConfigureMusicSource(source);

    // The routine is started with this manager as owner, the same key OnObjectDestroyed uses to
    // stop it.
    Engine::Routines::Start(this, [this]() -> Engine::Task<> {
        for (;;) {
            OnUpdate();
            // The cross-fade source is tested first because a cross-fade sets nextClip too, so the
            // other order would send it to the fade-out step.
            if (!_crossfadeSource.IsNull()) {
                CrossFadeBackgroundMusic();
                co_await Engine::NextFrame();
            } else if (!_bgmProperty.nextClip.IsNull()) {
                FadeOutFadeInBackgroundMusic();
                co_await Engine::NextFrame();
            }
            co_await Engine::WaitForEndOfFrame();
        }
    });
}

void AudioManager::OnObjectDestroyed() {
    // The routine captures this and loops without end, so it is stopped before the rest of the
    // teardown.
    Engine::Routines::StopAll(this);
    SaveAllPreferences();
}

void AudioManager::OnUpdate() {
    ManageSoundEffects();
    if (IsMusicAltered()) {
        // Differences under 0.0001 count as equal: 0.5 against 0.50005 keeps the current value,
        // 0.5 against 0.6 takes the new one.
        if (!FloatEquals(_currentMusicVol, _musicVolume, 1e-4f)) _currentMusicVol = _musicVolume;
        SetBGMVolume(_currentMusicVol);
    }
    if (IsSoundFxAltered()) {
        if (!FloatEquals(_currentSfxVol, _soundFxVolume, 1e-4f)) _currentSfxVol = _soundFxVolume;
        SetSFXVolume(_currentSfxVol);
    }
}

// Also used for the second source of a cross-fade, so both start with the same looping, mute and
// time settings.
AudioSource* AudioManager::ConfigureMusicSource(AudioSource* source) {
    source->playOnAwake = false;
    source->SetSpatialBlend(0);
    source->rolloffMode = Engine::AudioRolloffMode::Linear;
    source->loop = true;
    source->SetVolume(_musicVolume);
    source->mute = !_musicOn;
    // Sound keeps playing while the game is paused; only the fades follow the game's time.
    source->useUnscaledTime = true;
    return source;
}

bool AudioManager::IsMusicPlaying() const {
    AudioSource* s = _musicSource.Get();
    return s && s->IsPlaying();
}

// ---- music changes ------------------------------------------------------------------------

void AudioManager::PlayBGM(AudioClip* clip, MusicTransition transition, float transitionDuration,
                           float volume, float pitch, float playbackPos) {
    // Raising the counter here makes a path load still under way outdated, so it cannot replace
    // this clip when it finishes.
    ++_bgmRequest;
    PlayBGMCore(clip, transition, transitionDuration, volume, pitch, playbackPos);
}
void AudioManager::PlayBGM(AudioClip* clip, MusicTransition transition, float transitionDuration,
                           float volume) {
    PlayBGM(clip, transition, transitionDuration, volume, 1, 0);
}
void AudioManager::PlayBGM(AudioClip* clip, MusicTransition transition, float transitionDuration) {
    PlayBGM(clip, transition, transitionDuration, _musicVolume, 1, 0);
}
void AudioManager::PlayBGM(AudioClip* clip, MusicTransition transition) {
    PlayBGM(clip, transition, 1, _musicVolume, 1, 0);
}
void AudioManager::PlayBGM(AudioClip* clip) {
    PlayBGM(clip, MusicTransition::Swift, 1, _musicVolume, 1, 0);
}

Engine::Task<void> AudioManager::PlayBGM(const std::string& clipPath, MusicTransition transition,
                                         float transitionDuration, float volume, float pitch,
                                         float playbackPos, AudioLoadType loadType) {
    // The number is taken at the call, before loading starts, so requests rank by call order. The
    // lambda may capture by reference because Owned runs it before returning, and PlayBGMPath
    // takes its own copy of the path.
    uint64_t request = ++_bgmRequest;
    return Owned([&] {
        return PlayBGMPath(clipPath, transition, transitionDuration, volume, pitch, playbackPos, loadType,
                           request);
    });
}
Engine::Task<void> AudioManager::PlayBGM(const std::string& clipPath, MusicTransition transition,
                                         float transitionDuration, float volume, AudioLoadType loadType) {
    return PlayBGM(clipPath, transition, transitionDuration, volume, 1, 0, loadType);
}
Engine::Task<void> AudioManager::PlayBGM(const std::string& clipPath, MusicTransition transition,
                                         float transitionDuration, AudioLoadType loadType) {
    // The -1 puts off the choice of volume: PlayBGMPath reads the music volume after the load, so
    // a change made meanwhile counts.
    return PlayBGM(clipPath, transition, transitionDuration, -1, 1, 0, loadType);
}
Engine::Task<void> AudioManager::PlayBGM(const std::string& clipPath, MusicTransition transition,
                                         AudioLoadType loadType) {
    return PlayBGM(clipPath, transition, 1, -1, 1, 0, loadType);
}
Engine::Task<void> AudioManager::PlayBGM(const std::string& clipPath, AudioLoadType loadType) {
    return PlayBGM(clipPath, MusicTransition::Swift, 1, -1, 1, 0, loadType);
}

Engine::Task<void> AudioManager::PlayBGMPath(std::string clipPath, MusicTransition transition,
                                             float transitionDuration, float volume, float pitch,
                                             float playbackPos, AudioLoadType loadType, uint64_t request) {
    auto load = LoadClipCore(loadType, clipPath, true, AudioType::OggVorbis);
    AudioClip* clip = co_await load;
    // Loads can finish out of order; the music follows the latest request, not the last load.
    if (request != _bgmRequest) co_return;
    if (volume < 0) volume = _musicVolume;
    PlayBGMCore(clip, transition, transitionDuration, volume, pitch, playbackPos);
}

// Shared end of the clip and path forms. A swift request is handled before the check for a running
// transition, so it cuts that transition short instead of being refused.
void AudioManager::PlayBGMCore(AudioClip* clip, MusicTransition transition, float transitionDuration,
                               float volume, float pitch, float playbackPos) {
    if (!clip || clip == _bgmProperty.currentClip.Get()) return;
    if (transition == MusicTransition::Swift || transitionDuration <= 0 ||
        _bgmProperty.currentClip.IsNull()) {
        PlayBackgroundMusic(clip, playbackPos, pitch);
        SetBGMVolume(volume);
        return;
    }
    if (!_bgmProperty.nextClip.IsNull()) {
        Engine::Log::Warning("尝试在背景音乐仍处于活动状态时对背景音乐执行过渡效果");
        return;
    }
    _bgmProperty.musicTransition = transition;
    _bgmProperty.duration = transitionDuration;
    // Both transitions count this down from the full duration, which is above 0 here because
    // shorter ones were switched at once; the steps divide by it.
    _transitionTime = transitionDuration;
    _bgmProperty.nextClip = clip;
    // The cap fixes the volume the transition ends at, taken from the music volume at its start.
    _musicVolCap = _musicVolume;
    if (transition == MusicTransition::CrossFade) {
        AudioSource* second = ConfigureMusicSource(GetSceneObject()->AddComponent<AudioSource>());
        // With cap and current volume both 0.8 the second source starts at 0 and rises as the
        // first one falls.
        second->SetVolume(std::clamp(_musicVolCap - _currentMusicVol, 0.0f, 1.0f));
        second->SetPriority(0);
        _crossfadeSource = second;
        PlayMusicFromSource(second, clip, 0, pitch);
    }
}

// Settles the music on the main source and ends any transition. The second source is destroyed
// only after the main one has been told to play, and callers read its time and pitch beforehand.
void AudioManager::PlayBackgroundMusic(AudioClip* clip, float playbackPos, float pitch) {
    PlayMusicFromSource(_musicSource.Get(), clip, playbackPos, pitch);
    _bgmProperty.nextClip = nullptr;
    _bgmProperty.currentClip = clip;
    if (AudioSource* second = _crossfadeSource.Get()) Engine::Object::Destroy(second);
    _crossfadeSource = nullptr;
}

void AudioManager::PlayMusicFromSource(AudioSource* source, AudioClip* clip, float playbackPos, float pitch) {
    if (!source) {
        Engine::Log::Error("Cannot play '" + (clip ? clip->name : std::string()) +
                           "': the music source does not exist (the audio manager has not started)");
        return;
    }
    source->SetClip(clip);
    source->SetTime(playbackPos);
    source->SetPitch(std::clamp(pitch, -3.0f, 3.0f));
    source->Play();
}

// The current clip stays recorded, so CurrentBGMClip still returns it after a stop.
void AudioManager::StopBGM() {
    if (AudioSource* s = _musicSource.Get(); s && s->IsPlaying()) s->Stop();
}
void AudioManager::PauseBGM() {
    if (AudioSource* s = _musicSource.Get(); s && s->IsPlaying()) s->Pause();
}
void AudioManager::ResumeBGM() {
    if (AudioSource* s = _musicSource.Get(); s && !s->IsPlaying()) s->UnPause();
}

// ---- transitions, one step per frame -------------------------------------------------------

void AudioManager::CrossFadeBackgroundMusic() {
    AudioSource* music = _musicSource.Get();
    AudioSource* second = _crossfadeSource.Get();
    AudioClip* next = _bgmProperty.nextClip.Get();
    // The clips are told apart by identity: two clips of one name must not stall the fade.
    if (_bgmProperty.musicTransition != MusicTransition::CrossFade || !music || !second || !next ||
        music->Clip() == next)
        return;
    // With a duration of 2, a cap of 0.8 and 0.5 seconds elapsed, 1.5 / 2 * 0.8 gives 0.6 for the
    // old clip and 0.2 for the new one.
    _transitionTime -= Engine::Time::DeltaTime();
    float volume = std::clamp(_transitionTime / _bgmProperty.duration, 0.0f, 1.0f) * _musicVolCap;
    music->SetVolume(volume);
    second->SetVolume(std::clamp(_musicVolCap - volume, 0.0f, 1.0f));
    // Repeated each step so that switching music off or on during the fade reaches both sources.
    second->mute = music->mute;
    if (volume <= 0.001f) {
        // The main source takes over the new clip at the second source's position and pitch, so
        // the music carries on from there rather than from the beginning.
        SetBGMVolume(_musicVolCap);
        PlayBackgroundMusic(next, second->Time(), second->Pitch());
    }
}

void AudioManager::FadeOutFadeInBackgroundMusic() {
    AudioSource* music = _musicSource.Get();
    AudioClip* next = _bgmProperty.nextClip.Get();
    if (_bgmProperty.musicTransition != MusicTransition::LinearFade || !music || !next) return;
    // The clip on the source tells the two halves apart: once it is the next clip, the fade is on
    // its way up. Each half lasts the full duration, so a duration of 1 takes about 2 seconds in
    // all.
    if (music->Clip() == next) {
        _transitionTime += Engine::Time::DeltaTime();
        float volume = std::clamp(_transitionTime / _bgmProperty.duration, 0.0f, 1.0f) * _musicVolCap;
        music->SetVolume(volume);
        if (volume >= _musicVolCap) {
            SetBGMVolume(_musicVolCap);
            // Plays on from the present position; the call is needed to record the clip as current
            // and clear nextClip, which ends the stepping.
            PlayBackgroundMusic(next, music->Time(), _savedPitch);
        }
    } else {
        _transitionTime -= Engine::Time::DeltaTime();
        float volume = std::clamp(_transitionTime / _bgmProperty.duration, 0.0f, 1.0f) * _musicVolCap;
        music->SetVolume(volume);
        if (volume <= 0.001f) {
            // The countdown may have passed below 0, for example to -0.01, so it is reset for the
            // rising half to count up from exactly 0.
            _transitionTime = 0;
            music->SetVolume(0);
            PlayMusicFromSource(music, next, 0, music->Pitch());
        }
    }
}

} // namespace Lumo::Manager
