#pragma once
// Background music and sound effects. The music is one looping source on the manager's object
// that changes at once, by fading out and in, or by cross-fading on a second source; effects play
// on pooled objects below the manager, each with a duration, a repeat count or a single play, and
// one finished effect is retired per frame. Clips loaded by path or key are kept in a play list
// until they leave it. Volumes and on-flags are saved in the preference store ("BGMVol", "SFXVol",
// "BGMMute", "SFXMute"; the last two hold 1 while sound is on).
//
// Fades follow the game's scaled time (time scale 0 holds them); effect countdowns and the sound
// itself run on unscaled time, as sound does on a device.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "framework/audio/AudioTypes.h"
#include "framework/audio/SoundEffect.h"
#include "framework/singleton/MonoSingleton.h"

namespace Lumo::Manager {

class AudioManager : public Singleton::MonoSingleton<AudioManager> {
public:
    static constexpr std::string_view ClassName = "AudioManager";
    static constexpr std::string_view FullClassName = "Lumo.Manager.AudioManager";

    static constexpr const char* BGMVolKey = "BGMVol";
    static constexpr const char* SFXVolKey = "SFXVol";
    static constexpr const char* BGMMuteKey = "BGMMute";
    static constexpr const char* SFXMuteKey = "SFXMute";

    // One loaded clip and how it was loaded.
    struct PlayListItem {
        std::string keyOrPath;
        Engine::Ref<Engine::AudioClip> clip;
        AudioLoadType loadType = AudioLoadType::AA;
    };

    using Callback = std::function<void()>;

    AudioManager() = default;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;
    ~AudioManager() override;

    const char* TypeName() const override { return "AudioManager"; }

    // Reads the saved preferences, sets up the music source and starts the per-frame routine.
    // The engine calls it when the manager starts.
    void Init();

    // ---- music -----------------------------------------------------------------------------
    Engine::AudioClip* CurrentBGMClip() const { return _bgmProperty.currentClip.Get(); }
    bool IsMusicPlaying() const;

    // The same clip as the current one changes nothing. Swift, a duration of 0 or less, or no
    // current music switch at once (and make `volume` the music volume); a transition asked for
    // while one runs is refused with a warning.
    void PlayBGM(Engine::AudioClip* clip, MusicTransition transition, float transitionDuration, float volume,
                 float pitch, float playbackPos);
    void PlayBGM(Engine::AudioClip* clip, MusicTransition transition, float transitionDuration, float volume);
    void PlayBGM(Engine::AudioClip* clip, MusicTransition transition, float transitionDuration);
    void PlayBGM(Engine::AudioClip* clip, MusicTransition transition);
    void PlayBGM(Engine::AudioClip* clip);
    // Load the clip (into the play list), then play it. Only the latest music request applies:
    // a load that finishes after a later request changes nothing.
    Engine::Task<void> PlayBGM(const std::string& clipPath, MusicTransition transition,
                               float transitionDuration, float volume, float pitch, float playbackPos,
                               AudioLoadType loadType);
    Engine::Task<void> PlayBGM(const std::string& clipPath, MusicTransition transition,
                               float transitionDuration, float volume, AudioLoadType loadType);
    Engine::Task<void> PlayBGM(const std::string& clipPath, MusicTransition transition,
                               float transitionDuration, AudioLoadType loadType);
    Engine::Task<void> PlayBGM(const std::string& clipPath, MusicTransition transition,
                               AudioLoadType loadType);
    Engine::Task<void> PlayBGM(const std::string& clipPath, AudioLoadType loadType);
    void StopBGM();
    void PauseBGM();
    void ResumeBGM();

    // ---- sound effects ---------------------------------------------------------------------
    // The source that plays (or the singleton effect's source that was extended), or null for no
    // clip or a duration of 0 or less. A singleton request for a clip whose singleton effect runs
    // extends that effect to its own duration; its callback then runs after the effect's own.
    Engine::AudioSource* PlaySFX(Engine::AudioClip* clip, Engine::Vector3 worldPos, float duration,
                                 float volume, bool singleton, float pitch, Callback callback = nullptr);
    Engine::AudioSource* PlaySFX(Engine::AudioClip* clip, Engine::Vector3 worldPos, float duration,
                                 bool singleton, Callback callback = nullptr);
    Engine::AudioSource* PlaySFX(Engine::AudioClip* clip, float duration, bool singleton,
                                 Callback callback = nullptr);
    // `repeat` plays of the clip, endless below 0; 0 is a single play.
    Engine::AudioSource* RepeatSFX(Engine::AudioClip* clip, Engine::Vector3 worldPos, int32_t repeat,
                                   float volume, bool singleton, float pitch, Callback callback = nullptr);
    Engine::AudioSource* RepeatSFX(Engine::AudioClip* clip, Engine::Vector3 worldPos, int32_t repeat,
                                   bool singleton, Callback callback = nullptr);
    Engine::AudioSource* RepeatSFX(Engine::AudioClip* clip, int32_t repeat, bool singleton,
                                   Callback callback = nullptr);
    // One play; every call is a new effect.
    Engine::AudioSource* PlayOneShot(Engine::AudioClip* clip, Engine::Vector3 worldPos, float volume,
                                     float pitch, Callback callback = nullptr);
    Engine::AudioSource* PlayOneShot(Engine::AudioClip* clip, Engine::Vector3 worldPos,
                                     Callback callback = nullptr);
    Engine::AudioSource* PlayOneShot(Engine::AudioClip* clip, Callback callback = nullptr);
    // The same with a clip loaded first (into the play list).
    Engine::Task<Engine::AudioSource*> PlaySFX(const std::string& clipPath, Engine::Vector3 worldPos,
                                               float duration, float volume, bool singleton, float pitch,
                                               Callback callback, AudioLoadType loadType);
    Engine::Task<Engine::AudioSource*> PlaySFX(const std::string& clipPath, Engine::Vector3 worldPos,
                                               float duration, bool singleton, Callback callback,
                                               AudioLoadType loadType);
    Engine::Task<Engine::AudioSource*> PlaySFX(const std::string& clipPath, float duration, bool singleton,
                                               Callback callback, AudioLoadType loadType);
    Engine::Task<Engine::AudioSource*> RepeatSFX(const std::string& clipPath, Engine::Vector3 worldPos,
                                                 int32_t repeat, float volume, bool singleton, float pitch,
                                                 Callback callback, AudioLoadType loadType);
    Engine::Task<Engine::AudioSource*> RepeatSFX(const std::string& clipPath, Engine::Vector3 worldPos,
                                                 int32_t repeat, bool singleton, Callback callback,
                                                 AudioLoadType loadType);
    Engine::Task<Engine::AudioSource*> RepeatSFX(const std::string& clipPath, int32_t repeat, bool singleton,
                                                 Callback callback, AudioLoadType loadType);
    Engine::Task<Engine::AudioSource*> PlayOneShot(const std::string& clipPath, Engine::Vector3 worldPos,
                                                   float volume, float pitch, Callback callback,
                                                   AudioLoadType loadType);
    Engine::Task<Engine::AudioSource*> PlayOneShot(const std::string& clipPath, Engine::Vector3 worldPos,
                                                   Callback callback, AudioLoadType loadType);
    Engine::Task<Engine::AudioSource*> PlayOneShot(const std::string& clipPath, Callback callback,
                                                   AudioLoadType loadType);

    void PauseAllSFX();
    void ResumeAllSFX();
    // Stops and removes the effect on that source without its callback. Its clip leaves the play
    // list once no other effect and not the music uses it.
    void StopSFX(Engine::AudioSource* source);
    void StopAllSFX();
    const std::vector<Engine::Ref<SoundEffect>>& SFXPool() const { return _sfxPool; }

    // ---- clips and the play list -----------------------------------------------------------
    // The clip, or null (with an error logged) when it cannot be had.
    Engine::Task<Engine::AudioClip*> LoadClip(AudioLoadType loadType, const std::string& path,
                                              bool addToPlaylist, AudioType audioType);
    Engine::Task<Engine::AudioClip*> LoadClipFromRes(const std::string& path, bool addToPlaylist);
    Engine::Task<Engine::AudioClip*> LoadClipFromAA(const std::string& key, bool addToPlaylist);
    Engine::Task<Engine::AudioClip*> LoadClipFromUrl(const std::string& audioUrl, AudioType audioType,
                                                     bool addToPlaylist);

    const std::vector<PlayListItem>& Playlist() const { return _playlist; }
    void AddToPlaylist(Engine::AudioClip* clip, const std::string& keyOrPath, AudioLoadType loadType);
    void AddToPlaylist(const PlayListItem& item);
    void RemoveFromPlaylist(Engine::AudioClip* clip);
    Engine::AudioClip* GetClipFromPlaylist(const std::string& clipName);
    void EmptyPlaylist();
    void LoadPlaylistFromRes(const std::string& path, bool overwrite);
    void Unload(const PlayListItem& item);

    // ---- volumes and switches --------------------------------------------------------------
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float v) { SetBGMVolume(v); }
    float SoundVolume() const { return _soundFxVolume; }
    void SetSoundVolume(float v) { SetSFXVolume(v); }
    bool IsMusicOn() const { return _musicOn; }
    void SetIsMusicOn(bool on) { ToggleBGMMute(on); }
    bool IsSoundOn() const { return _soundFxOn; }
    void SetIsSoundOn(bool on) { ToggleSFXMute(on); }
    // True when music and effects are both off.
    bool IsMasterMute() const { return !_musicOn && !_soundFxOn; }
    void SetIsMasterMute(bool mute);

    // None of these saves the preferences.
    void ToggleMute(bool isOn);
    void ToggleBGMMute(bool isOn);
    void ToggleSFXMute(bool isOn);
    void SetBGMVolume(float volume); // clamped to 0..1
    void SetSFXVolume(float volume); // clamped to 0..1
    bool IsMusicAltered() const;
    bool IsSoundFxAltered() const;
    static bool FloatEquals(float num1, float num2, float threshold) {
        return std::abs(num1 - num2) < threshold;
    }

    // ---- preferences -----------------------------------------------------------------------
    float LoadBGMVolume() const;
    float LoadSFXVolume() const;
    bool LoadBGMMuteStatus() const;
    bool LoadSFXMuteStatus() const;
    void SaveBGMPreferences();
    void SaveSFXPreferences();
    void SaveAllPreferences();
    void ClearAllPreferences();

protected:
    void Start() override { Init(); }
    void OnObjectDestroyed() override;

private:
    // Music.
    void PlayBGMCore(Engine::AudioClip* clip, MusicTransition transition, float transitionDuration,
                     float volume, float pitch, float playbackPos);
    // Path forms: `volume` < 0 means the music volume when the load has finished.
    Engine::Task<void> PlayBGMPath(std::string clipPath, MusicTransition transition, float transitionDuration,
                                   float volume, float pitch, float playbackPos, AudioLoadType loadType,
                                   uint64_t request);
    void PlayBackgroundMusic(Engine::AudioClip* clip, float playbackPos, float pitch);
    void PlayMusicFromSource(Engine::AudioSource* source, Engine::AudioClip* clip, float playbackPos,
                             float pitch);
    void CrossFadeBackgroundMusic();
    void FadeOutFadeInBackgroundMusic();
    Engine::AudioSource* ConfigureMusicSource(Engine::AudioSource* source);
    void OnUpdate();

    // Effects.
    enum class EffectKind { Play, Repeat, OneShot };
    struct EffectRequest {
        EffectKind kind = EffectKind::Play;
        Engine::Vector3 worldPos;
        float duration = 0;
        int32_t repeat = 0;
        float volume = 1;
        bool singleton = false;
        float pitch = 1;
        Callback callback;
    };
    Engine::AudioSource* Play(Engine::AudioClip* clip, const EffectRequest& r);
    Engine::Task<Engine::AudioSource*> PlayPath(std::string clipPath, EffectRequest request,
                                                AudioLoadType loadType);
    Engine::SceneObject* CreateSoundFx(Engine::AudioClip* clip, Engine::Vector3 worldPos);
    Engine::AudioSource* StartEffect(Engine::AudioClip* clip, const EffectRequest& r, bool loop,
                                     float duration);
    int IndexOfSoundFxPool(const std::string& sfxName, bool singleton) const;
    void ManageSoundEffects();
    bool HasPossiblyFinished(const SoundEffect& sfx) const;
    // Whether an effect or the music still uses the clip.
    bool ClipInUse(const Engine::AudioClip* clip) const;

    // Clip loads belong to the manager: they end when it is destroyed.
    template <class F> auto Owned(F&& start);
    Engine::Task<Engine::AudioClip*> LoadClipCore(AudioLoadType loadType, std::string path,
                                                  bool addToPlaylist, AudioType audioType);
    Engine::Task<Engine::AudioClip*> LoadClipFromResCore(std::string path, bool addToPlaylist);
    Engine::Task<Engine::AudioClip*> LoadClipFromAACore(std::string key, bool addToPlaylist);
    Engine::Task<Engine::AudioClip*> LoadClipFromUrlCore(std::string audioUrl, AudioType audioType,
                                                         bool addToPlaylist);

    // Editor settings with their defaults; Init replaces them with the saved preferences.
    bool _musicOn = true;
    float _musicVolume = 1;
    bool _useMusicVolOnStart = false;
    bool _soundFxOn = true;
    float _soundFxVolume = 1;
    bool _useSfxVolOnStart = false;

    std::vector<PlayListItem> _playlist;
    std::vector<Engine::Ref<SoundEffect>> _sfxPool;
    Engine::Ref<Engine::SceneObject> _goTempAudio;

    // Music state. One set per manager: a new manager starts clean.
    BGMProperty _bgmProperty;
    Engine::Ref<Engine::AudioSource> _musicSource;
    Engine::Ref<Engine::AudioSource> _crossfadeSource;
    float _currentMusicVol = 0;
    float _currentSfxVol = 0;
    float _musicVolCap = 0;
    float _savedPitch = 1;
    bool _bgmMusicOn = false;
    bool _sfxOn = false;
    float _transitionTime = 0;
    uint64_t _bgmRequest = 0; // the latest music request

    // Clips made from downloads; the manager owns them.
    std::vector<std::unique_ptr<Engine::AudioClip>> _downloadedClips;
};

template <class F> auto AudioManager::Owned(F&& start) {
    Engine::CancellationScope scope(GetCancellationTokenOnDestroy());
    return start();
}

} // namespace Lumo::Manager
