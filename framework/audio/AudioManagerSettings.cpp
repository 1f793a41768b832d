// The manager's switches and volumes, and the preferences that keep them between runs.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/audio/AudioManager.h"

namespace Lumo::Manager {

using Engine::AudioSource;

// ---- switches and volumes -----------------------------------------------------------------

void AudioManager::ToggleBGMMute(bool isOn) {
    // True means audible: the parameter is the inverse of the source's `mute`. Both music flags
    // are set together, since IsMusicAltered reports a change as soon as they differ.
    _musicOn = isOn;
    _bgmMusicOn = isOn;
    // Without a source the flags still change, so the choice can be saved.
    if (AudioSource* s = _musicSource.Get()) s->mute = !isOn;
}

void AudioManager::ToggleSFXMute(bool isOn) {
    _soundFxOn = isOn;
    _sfxOn = isOn;
    // Each pool entry and its source may be gone, so both are tested before use.
    for (auto& e : _sfxPool)
        if (SoundEffect* sfx = e.Get())
            if (AudioSource* s = sfx->Source.Get()) s->mute = !isOn;
}

void AudioManager::ToggleMute(bool isOn) {
    // Same sense as the two calls below it: true turns everything on.
    ToggleBGMMute(isOn);
    ToggleSFXMute(isOn);
}

void AudioManager::SetIsMasterMute(bool mute) {
    // Opposite sense to ToggleMute, hence the negation: `mute` true passes false to both switches.
    ToggleBGMMute(!mute);
    ToggleSFXMute(!mute);
}

void AudioManager::SetBGMVolume(float volume) {
    // Out-of-range input is limited, not refused: 1.7 is stored as 1, -0.2 as 0.
    float v = std::clamp(volume, 0.0f, 1.0f);
    // Stored before the source is looked up, so a call that ends in the error below still changes
    // the volume that SaveBGMPreferences writes.
    _musicVolume = v;
    _currentMusicVol = v;
    if (AudioSource* s = _musicSource.Get())
        s->SetVolume(v);
    else
        Engine::Log::Error("Cannot set the music volume: the music source does not exist (the audio manager "
                           "has not started)");
}

void AudioManager::SetSFXVolume(float volume) {
    float v = std::clamp(volume, 0.0f, 1.0f);
    _soundFxVolume = v;
    _currentSfxVol = v;
    for (auto& e : _sfxPool)
        if (SoundEffect* sfx = e.Get())
            if (AudioSource* s = sfx->Source.Get()) {
                // Scaled from the effect's own factor, not from the source's present volume, so
                // repeated calls do not compound: a factor of 0.5 at volume 0.4 always gives 0.2.
                s->SetVolume(sfx->OriginalVolume * v);
                // Brings each source back in line with the switch, whatever its mute state was.
                s->mute = !_soundFxOn;
            }
}

bool AudioManager::IsMusicAltered() const {
    const AudioSource* s = _musicSource.Get();
    // A missing source counts as silent, so with both music flags on and no source the music is
    // reported as altered.
    bool sourceSounds = s && !s->mute;
    bool same = _musicOn == _bgmMusicOn && _bgmMusicOn == sourceSounds &&
                FloatEquals(_currentMusicVol, _musicVolume, 1e-4f);
    return !same;
}

bool AudioManager::IsSoundFxAltered() const {
    // Compares the manager's own values only; unlike the music test, it does not look at the
    // sources.
    return !(_soundFxOn == _sfxOn && FloatEquals(_currentSfxVol, _soundFxVolume, 1e-4f));
}

// ---- preferences --------------------------------------------------------------------------

float AudioManager::LoadBGMVolume() const {
    // Only reads: the result is returned, not applied. Without a saved key the current value
    // stands in for it.
    return Engine::PlayerPrefs::HasKey(BGMVolKey) ? Engine::PlayerPrefs::GetFloat(BGMVolKey) : _musicVolume;
}
float AudioManager::LoadSFXVolume() const {
    return Engine::PlayerPrefs::HasKey(SFXVolKey) ? Engine::PlayerPrefs::GetFloat(SFXVolKey) : _soundFxVolume;
}
bool AudioManager::LoadBGMMuteStatus() const {
    return Engine::PlayerPrefs::HasKey(BGMMuteKey) ? Engine::PlayerPrefs::GetInt(BGMMuteKey) != 0 : _musicOn;
}
bool AudioManager::LoadSFXMuteStatus() const {
    return Engine::PlayerPrefs::HasKey(SFXMuteKey) ? Engine::PlayerPrefs::GetInt(SFXMuteKey) != 0
                                                   : _soundFxOn;
}

void AudioManager::SaveBGMPreferences() {
    // The switch is stored as 1 for on, although the key is named for muting; LoadBGMMuteStatus
    // reads it in the same sense.
    Engine::PlayerPrefs::SetInt(BGMMuteKey, _musicOn ? 1 : 0);
    Engine::PlayerPrefs::SetFloat(BGMVolKey, _musicVolume);
    Engine::PlayerPrefs::Save();
}

void AudioManager::SaveSFXPreferences() {
    Engine::PlayerPrefs::SetInt(SFXMuteKey, _soundFxOn ? 1 : 0);
    Engine::PlayerPrefs::SetFloat(SFXVolKey, _soundFxVolume);
    Engine::PlayerPrefs::Save();
}

void AudioManager::SaveAllPreferences() {
    Engine::PlayerPrefs::SetFloat(SFXVolKey, _soundFxVolume);
    Engine::PlayerPrefs::SetFloat(BGMVolKey, _musicVolume);
    Engine::PlayerPrefs::SetInt(SFXMuteKey, _soundFxOn ? 1 : 0);
    Engine::PlayerPrefs::SetInt(BGMMuteKey, _musicOn ? 1 : 0);
    // One save after all four values are set.
    Engine::PlayerPrefs::Save();
}

void AudioManager::ClearAllPreferences() {
    // Removes only these four keys. The values in memory stay, so the Load methods then return the
    // current settings.
    for (const char* key : {BGMVolKey, SFXVolKey, BGMMuteKey, SFXMuteKey})
        Engine::PlayerPrefs::DeleteKey(key);
    Engine::PlayerPrefs::Save();
}

} // namespace Lumo::Manager
