// The manager's sound effects, clip loading and play list, volumes, switches and preferences.
#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/detail/OggVorbis.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/resources/ResManager.h"

namespace Lumo::Manager {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::SceneObject;

// ---- playing effects ----------------------------------------------------------------------

SceneObject* AudioManager::CreateSoundFx(AudioClip* clip, Engine::Vector3 worldPos) {
    if (_goTempAudio.IsNull()) _goTempAudio = SceneObject::Create("TempAudio", GetTransform());
    Pool::ObjectPoolManager* pools = Pool::ObjectPoolManager::Instance();
    if (!pools) return nullptr; // the application is quitting
    SceneObject* copy = pools->Spawn(_goTempAudio.Get(), worldPos, GetTransform());
    if (!copy) return nullptr;
    copy->GetTransform()->SetPosition(worldPos);
    copy->GetOrAddComponent<SoundEffect>();
    AudioSource* source = copy->GetOrAddComponent<AudioSource>();
    source->playOnAwake = false;
    source->SetSpatialBlend(0);
    source->rolloffMode = Engine::AudioRolloffMode::Logarithmic;
    source->SetClip(clip);
    source->mute = !_soundFxOn;
    source->useUnscaledTime = true;
    return copy;
}

AudioSource* AudioManager::StartEffect(AudioClip* clip, const EffectRequest& r, bool loop, float duration) {
    SceneObject* obj = CreateSoundFx(clip, r.worldPos);
    if (!obj) return nullptr;
    AudioSource* source = obj->GetComponent<AudioSource>();
    SoundEffect* sfx = obj->GetComponent<SoundEffect>();
    source->loop = loop;
    source->SetVolume(_soundFxVolume * r.volume);
    source->SetPitch(r.pitch);
    sfx->Singleton = r.kind != EffectKind::OneShot && r.singleton;
    sfx->Source = source;
    sfx->Callback = r.callback;
    sfx->Duration = sfx->Time = duration;
    sfx->OriginalVolume = r.volume;
    _sfxPool.emplace_back(sfx);
    source->Play();
    return source;
}

int AudioManager::IndexOfSoundFxPool(const std::string& sfxName, bool singleton) const {
    for (size_t i = 0; i < _sfxPool.size(); ++i) {
        const SoundEffect* sfx = _sfxPool[i].Get();
        if (sfx && sfx->Name() == sfxName && sfx->Singleton == singleton) return static_cast<int>(i);
    }
    return -1;
}

AudioSource* AudioManager::Play(AudioClip* clip, const EffectRequest& r) {
    if (!clip) return nullptr;
    if (r.kind == EffectKind::Play && r.duration <= 0) return nullptr;
    if (r.kind == EffectKind::Repeat && r.repeat == 0) {
        EffectRequest once = r;
        once.kind = EffectKind::OneShot;
        return Play(clip, once);
    }
    if (r.kind == EffectKind::OneShot) return StartEffect(clip, r, false, clip->Length());

    float duration = r.kind == EffectKind::Play ? r.duration
                     : r.repeat >= 1            ? clip->Length() * static_cast<float>(r.repeat)
                                                : kEndless;
    // Only a singleton request extends the running singleton effect; its callback is kept and
    // runs after the effect's own when the effect retires.
    if (r.singleton) {
        int i = IndexOfSoundFxPool(clip->name, true);
        if (i >= 0) {
            SoundEffect* sfx = _sfxPool[static_cast<size_t>(i)].Get();
            sfx->Time = sfx->Duration = duration;
            // Heard for the whole new duration, as a new effect would be; a clip that ended
            // early would otherwise leave the effect waiting for ever.
            if (AudioSource* s = sfx->Source.Get(); s && clip->Length() < duration) s->loop = true;
            if (r.callback) {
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
    bool loop = r.kind == EffectKind::Repeat || clip->Length() < duration;
    return StartEffect(clip, r, loop, duration);
}

AudioSource* AudioManager::PlaySFX(AudioClip* clip, Engine::Vector3 worldPos, float duration, float volume,
                                   bool singleton, float pitch, Callback callback) {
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
    auto load = LoadClipCore(loadType, clipPath, true, AudioType::OggVorbis);
    AudioClip* clip = co_await load;
    co_return Play(clip, request);
}

Engine::Task<AudioSource*> AudioManager::PlaySFX(const std::string& clipPath, Engine::Vector3 worldPos,
                                                 float duration, float volume, bool singleton, float pitch,
                                                 Callback callback, AudioLoadType loadType) {
    EffectRequest r{EffectKind::Play, worldPos, duration, 0, volume, singleton, pitch, std::move(callback)};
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
    const AudioSource* s = sfx.Source.Get();
    if (!s) return true;
    // A source that stopped by itself (not paused) is done, whatever the countdown says: at a
    // pitch other than 1 the clip ends before or after it.
    return !s->IsPlaying() && FloatEquals(s->Time(), 0, 1e-4f) && (sfx.Time <= 0.09f || !s->IsPaused());
}

void AudioManager::ManageSoundEffects() {
    for (size_t i = _sfxPool.size(); i-- > 0;) {
        SoundEffect* sfx = _sfxPool[i].Get();
        if (!sfx) { // destroyed from outside
            _sfxPool.erase(_sfxPool.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        AudioSource* source = sfx->Source.Get();
        float t = sfx->Time;
        if (source && source->IsPlaying() && t != kEndless) {
            t -= Engine::Time::UnscaledDeltaTime();
            sfx->Time = t;
        }
        if (t > 1e-4f && !HasPossiblyFinished(*sfx)) continue;

        Engine::Ref<SoundEffect> retiring = sfx;
        if (source) source->Stop();
        if (Callback cb = sfx->Callback) {
            try {
                cb();
            } catch (const std::exception& e) {
                Engine::Log::Exception(e);
            }
        }
        // The callback may have stopped effects or started new ones.
        auto it = std::find(_sfxPool.begin(), _sfxPool.end(), retiring);
        if (it == _sfxPool.end() || retiring.IsNull()) return;
        if (Pool::ObjectPoolManager* pools = Pool::ObjectPoolManager::Instance())
            pools->Recycle(retiring->GetSceneObject());
        _sfxPool.erase(it);
        return;
    }
}

void AudioManager::PauseAllSFX() {
    for (auto& e : _sfxPool)
        if (SoundEffect* sfx = e.Get())
            if (AudioSource* s = sfx->Source.Get(); s && s->IsPlaying()) s->Pause();
}

void AudioManager::ResumeAllSFX() {
    for (auto& e : _sfxPool)
        if (SoundEffect* sfx = e.Get())
            if (AudioSource* s = sfx->Source.Get(); s && !s->IsPlaying()) s->UnPause();
}

bool AudioManager::ClipInUse(const AudioClip* clip) const {
    if (!clip) return false;
    for (auto& e : _sfxPool)
        if (const SoundEffect* sfx = e.Get())
            if (const AudioSource* s = sfx->Source.Get(); s && s->Clip() == clip) return true;
    for (const AudioSource* s : {_musicSource.Get(), _crossfadeSource.Get()})
        if (s && s->Clip() == clip) return true;
    return _bgmProperty.currentClip.Get() == clip || _bgmProperty.nextClip.Get() == clip;
}

void AudioManager::StopSFX(AudioSource* source) {
    for (size_t i = _sfxPool.size(); i-- > 0;) {
        SoundEffect* sfx = _sfxPool[i].Get();
        if (!sfx || sfx->Source.Get() != source || !source) continue;
        _sfxPool.erase(_sfxPool.begin() + static_cast<std::ptrdiff_t>(i));
        AudioClip* clip = source->Clip();
        source->Stop();
        Engine::Object::Destroy(sfx->GetSceneObject());
        // Other effects (or the music) may still play the clip: it stays loaded for them.
        if (clip && !ClipInUse(clip)) RemoveFromPlaylist(clip);
        return;
    }
}

void AudioManager::StopAllSFX() {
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
    _sfxPool.clear();
    if (SceneObject* tmpl = _goTempAudio.Get())
        if (Pool::ObjectPoolManager* pools = Pool::ObjectPoolManager::Instance()) pools->RemovePool(tmpl);
    for (auto& c : clips)
        if (AudioClip* clip = c.Get(); clip && !ClipInUse(clip)) RemoveFromPlaylist(clip);
}

// ---- clips and the play list --------------------------------------------------------------

Engine::Task<AudioClip*> AudioManager::LoadClip(AudioLoadType loadType, const std::string& path,
                                                bool addToPlaylist, AudioType audioType) {
    return Owned([&] { return LoadClipCore(loadType, path, addToPlaylist, audioType); });
}
Engine::Task<AudioClip*> AudioManager::LoadClipFromRes(const std::string& path, bool addToPlaylist) {
    return Owned([&] { return LoadClipFromResCore(path, addToPlaylist); });
}
Engine::Task<AudioClip*> AudioManager::LoadClipFromAA(const std::string& key, bool addToPlaylist) {
    return Owned([&] { return LoadClipFromAACore(key, addToPlaylist); });
}
Engine::Task<AudioClip*> AudioManager::LoadClipFromUrl(const std::string& audioUrl, AudioType audioType,
                                                       bool addToPlaylist) {
    return Owned([&] { return LoadClipFromUrlCore(audioUrl, audioType, addToPlaylist); });
}

Engine::Task<AudioClip*> AudioManager::LoadClipCore(AudioLoadType loadType, std::string path,
                                                    bool addToPlaylist, AudioType audioType) {
    switch (loadType) {
    case AudioLoadType::Url: {
        auto load = LoadClipFromUrlCore(path, audioType, addToPlaylist);
        co_return co_await load;
    }
    case AudioLoadType::AA: {
        auto load = LoadClipFromAACore(path, addToPlaylist);
        co_return co_await load;
    }
    case AudioLoadType::Res: {
        auto load = LoadClipFromResCore(path, addToPlaylist);
        co_return co_await load;
    }
    }
    co_return nullptr;
}

Engine::Task<AudioClip*> AudioManager::LoadClipFromResCore(std::string path, bool addToPlaylist) {
    auto load = Engine::Resources::LoadAsync<AudioClip>(path);
    AudioClip* clip = co_await load;
    if (load.IsValid()) load.Release(); // the resources folder keeps the clip itself
    if (!clip) {
        Engine::Log::Error("AudioClip '" + path + "' not found at location " +
                           Engine::Application::ContentPath().string() + "/Resources/" + path);
        co_return nullptr;
    }
    if (addToPlaylist) AddToPlaylist(clip, path, AudioLoadType::Res);
    co_return clip;
}

Engine::Task<AudioClip*> AudioManager::LoadClipFromAACore(std::string key, bool addToPlaylist) {
    auto load = ResManager::LoadAssetAsync<AudioClip>(key);
    AudioClip* clip = co_await load;
    if (!clip) {
        Engine::Log::Error("AudioClip '" + key + "' not found");
        co_return nullptr;
    }
    if (addToPlaylist) AddToPlaylist(clip, key, AudioLoadType::AA);
    co_return clip;
}

namespace {

// "https://host/sounds/win.ogg?v=2" -> "win"
std::string ClipNameOf(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    std::string file = path.substr(path.find_last_of('/') + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

} // namespace

Engine::Task<AudioClip*> AudioManager::LoadClipFromUrlCore(std::string audioUrl, AudioType audioType,
                                                           bool addToPlaylist) {
    Engine::WebRequest::Handle request = Engine::WebRequest::Get(audioUrl);
    const Engine::WebResponse& response = co_await *request;
    if (response.IsConnectionError())
        Engine::Log::Error("Error downloading audio clip at " + audioUrl + " : " + response.error);
    AudioClip* clip = nullptr;
    if (!response.IsConnectionError()) {
        std::string why;
        std::optional<detail::OggVorbisInfo> info;
        if (audioType == AudioType::OggVorbis) info = detail::ReadOggVorbis(response.body, &why);
        if (info) {
            auto made = AudioClip::Create(ClipNameOf(audioUrl), static_cast<float>(info->seconds),
                                          info->channels, info->sampleRate);
            clip = made.get();
            if (made) _downloadedClips.push_back(std::move(made));
        } else {
            Engine::Log::Error("Cannot read the audio clip downloaded from " + audioUrl + ": " + why);
        }
    }
    if (addToPlaylist) AddToPlaylist(clip, audioUrl, AudioLoadType::Url);
    co_return clip;
}

void AudioManager::AddToPlaylist(AudioClip* clip, const std::string& keyOrPath, AudioLoadType loadType) {
    AddToPlaylist(PlayListItem{keyOrPath, clip, loadType});
}

void AudioManager::AddToPlaylist(const PlayListItem& item) {
    AudioClip* clip = item.clip.Get();
    if (!clip) return;
    for (auto& existing : _playlist)
        if (existing.clip.Get() == clip) return;
    _playlist.push_back(item);
}

AudioClip* AudioManager::GetClipFromPlaylist(const std::string& clipName) {
    for (auto& item : _playlist)
        if (AudioClip* c = item.clip.Get(); c && c->name == clipName) return c;
    Engine::Log::Warning(clipName + " does not exist in the playlist.");
    return nullptr;
}

void AudioManager::RemoveFromPlaylist(AudioClip* clip) {
    if (!clip || !GetClipFromPlaylist(clip->name)) return;
    for (auto it = _playlist.begin(); it != _playlist.end(); ++it)
        if (it->clip.Get() == clip) {
            PlayListItem item = *it;
            _playlist.erase(it);
            Unload(item);
            break;
        }
    std::stable_sort(_playlist.begin(), _playlist.end(), [](const PlayListItem& a, const PlayListItem& b) {
        const AudioClip* x = a.clip.Get();
        const AudioClip* y = b.clip.Get();
        return (x ? x->name : std::string()) < (y ? y->name : std::string());
    });
}

void AudioManager::Unload(const PlayListItem& item) {
    switch (item.loadType) {
    case AudioLoadType::AA:
        ResManager::Unload(item.keyOrPath);
        break;
    case AudioLoadType::Res:
        if (AudioClip* c = item.clip.Get()) Engine::Resources::UnloadAsset(c);
        break;
    case AudioLoadType::Url:
        // Nobody else holds a downloaded clip: leaving the list frees it.
        std::erase_if(_downloadedClips,
                      [&](const auto& owned) { return owned.get() == item.clip.Address(); });
        break;
    }
}

void AudioManager::EmptyPlaylist() {
    std::vector<PlayListItem> items = std::move(_playlist);
    _playlist.clear();
    for (auto& item : items)
        Unload(item);
}

void AudioManager::LoadPlaylistFromRes(const std::string& path, bool overwrite) {
    std::vector<AudioClip*> clips = Engine::Resources::LoadAll<AudioClip>(path);
    if (clips.empty()) return;
    if (overwrite) _playlist.clear();
    for (AudioClip* c : clips)
        _playlist.push_back(PlayListItem{path, c, AudioLoadType::Res});
}

// ---- switches and volumes -----------------------------------------------------------------

void AudioManager::ToggleBGMMute(bool isOn) {
    _musicOn = isOn;
    _bgmMusicOn = isOn;
    if (AudioSource* s = _musicSource.Get()) s->mute = !isOn;
}

void AudioManager::ToggleSFXMute(bool isOn) {
    _soundFxOn = isOn;
    _sfxOn = isOn;
    for (auto& e : _sfxPool)
        if (SoundEffect* sfx = e.Get())
            if (AudioSource* s = sfx->Source.Get()) s->mute = !isOn;
}

void AudioManager::ToggleMute(bool isOn) {
    ToggleBGMMute(isOn);
    ToggleSFXMute(isOn);
}

void AudioManager::SetIsMasterMute(bool mute) {
    ToggleBGMMute(!mute);
    ToggleSFXMute(!mute);
}

void AudioManager::SetBGMVolume(float volume) {
    float v = std::clamp(volume, 0.0f, 1.0f);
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
                s->SetVolume(sfx->OriginalVolume * v);
                s->mute = !_soundFxOn;
            }
}

bool AudioManager::IsMusicAltered() const {
    const AudioSource* s = _musicSource.Get();
    bool sourceSounds = s && !s->mute;
    bool same = _musicOn == _bgmMusicOn && _bgmMusicOn == sourceSounds &&
                FloatEquals(_currentMusicVol, _musicVolume, 1e-4f);
    return !same;
}

bool AudioManager::IsSoundFxAltered() const {
    return !(_soundFxOn == _sfxOn && FloatEquals(_currentSfxVol, _soundFxVolume, 1e-4f));
}

// ---- preferences --------------------------------------------------------------------------

float AudioManager::LoadBGMVolume() const {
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
    Engine::PlayerPrefs::Save();
}

void AudioManager::ClearAllPreferences() {
    for (const char* key : {BGMVolKey, SFXVolKey, BGMMuteKey, SFXMuteKey})
        Engine::PlayerPrefs::DeleteKey(key);
    Engine::PlayerPrefs::Save();
}

} // namespace Lumo::Manager
