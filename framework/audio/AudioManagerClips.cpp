// The manager's clips: loading them from the resources folder, by key or from a web address, and
// the play list that keeps them.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/detail/OggVorbis.h"
#include "framework/resources/ResManager.h"

namespace Lumo::Manager {

using Engine::AudioClip;

// ---- clips and the play list --------------------------------------------------------------

Engine::Task<AudioClip*> AudioManager::LoadClip(AudioLoadType loadType, const std::string& path,
                                                bool addToPlaylist, AudioType audioType) {
    // LoadClipCore takes its string by value, so the coroutine keeps its own copy and does not
    // depend on the caller's path while the load is pending.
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

// Sends the request to the loader for its source. The audioType matters to the Url case alone, as
// the other two loaders do not take it.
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
    // Reached when loadType matches none of the cases; the caller gets null with no log entry.
    co_return nullptr;
}

// A missing clip is logged and comes back as null, so callers test the pointer rather than catch
// an error.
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

// The key stays in use after a successful load. With addToPlaylist set, the list entry carries
// that use and Unload gives it back later; without it nothing here does, so the use stays with the
// caller.
Engine::Task<AudioClip*> AudioManager::LoadClipFromAACore(std::string key, bool addToPlaylist) {
    auto load = ResManager::LoadAssetAsync<AudioClip>(key);
    AudioClip* clip = co_await load;
    if (!clip) {
        Engine::Log::Error("AudioClip '" + key + "' not found");
        co_return nullptr;
    }
    if (addToPlaylist) {
        // The list holds one use of a key however often it was loaded for it: a second load's goes.
        bool listed = false;
        // The match is by clip address, not by key, and is made after the await because the list
        // may have changed while the load was pending.
        for (auto& existing : _playlist)
            listed = listed || existing.clip.Get() == clip;
        // Loading one key twice for the list goes like this: the first load adds the entry, the
        // second finds the clip and gives its use back at once. The single Unload made when the
        // entry leaves the list then balances the count.
        if (listed)
            ResManager::Unload(key);
        else
            AddToPlaylist(clip, key, AudioLoadType::AA);
    }
    co_return clip;
}

namespace {

// "https://host/sounds/win.ogg?v=2" -> "win"
std::string ClipNameOf(const std::string& url) {
    // With neither '?' nor '#' the search gives npos, and substr then takes the whole address.
    std::string path = url.substr(0, url.find_first_of("?#"));
    // With no '/' the search gives npos, and npos + 1 wraps to 0, so the whole text is the file
    // name.
    std::string file = path.substr(path.find_last_of('/') + 1);
    size_t dot = file.find_last_of('.');
    // Only the last extension goes: "a.b.ogg" gives "a.b". A name whose only dot comes first, such
    // as ".ogg", is kept whole rather than cut to nothing.
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

} // namespace

// The clip made here is owned by _downloadedClips whether or not it is listed, so the returned
// pointer is borrowed. A failed download or an unreadable body is logged and gives null.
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
        // Other audio types are not decoded: info stays empty, and the branch below logs the
        // failure with no reason after the colon.
        if (audioType == AudioType::OggVorbis) info = detail::ReadOggVorbis(response.body, &why);
        if (info) {
            // The name taken from the address is what GetClipFromPlaylist later searches for, so
            // "win.ogg" is found as "win".
            auto made = AudioClip::Create(ClipNameOf(audioUrl), static_cast<float>(info->seconds),
                                          info->channels, info->sampleRate);
            // The raw pointer must be taken before the move, which leaves made empty.
            clip = made.get();
            if (made) _downloadedClips.push_back(std::move(made));
        } else {
            Engine::Log::Error("Cannot read the audio clip downloaded from " + audioUrl + ": " + why);
        }
    }
    // A null clip needs no test here, because AddToPlaylist ignores it.
    if (addToPlaylist) AddToPlaylist(clip, audioUrl, AudioLoadType::Url);
    co_return clip;
}

void AudioManager::AddToPlaylist(AudioClip* clip, const std::string& keyOrPath, AudioLoadType loadType) {
    AddToPlaylist(PlayListItem{keyOrPath, clip, loadType});
}

// Keeps a clip from being listed twice. If it is already there under another key or load type, the
// first entry stands, and that entry decides how Unload releases the clip.
void AudioManager::AddToPlaylist(const PlayListItem& item) {
    AudioClip* clip = item.clip.Get();
    if (!clip) return;
    for (auto& existing : _playlist)
        if (existing.clip.Get() == clip) return;
    _playlist.push_back(item);
}

// Returns the first entry with this name and passes over entries whose clip has been destroyed. A
// miss logs a warning, which RemoveFromPlaylist also causes when no listed clip bears the name.
AudioClip* AudioManager::GetClipFromPlaylist(const std::string& clipName) {
    for (auto& item : _playlist)
        if (AudioClip* c = item.clip.Get(); c && c->name == clipName) return c;
    Engine::Log::Warning(clipName + " does not exist in the playlist.");
    return nullptr;
}

void AudioManager::RemoveFromPlaylist(AudioClip* clip) {
    if (!clip || !GetClipFromPlaylist(clip->name)) return;
    // The check above goes by name, but removal goes by address: a different clip of the same name
    // stays in the list.
    for (auto it = _playlist.begin(); it != _playlist.end(); ++it)
        if (it->clip.Get() == clip) {
            // The entry is copied because erase invalidates the iterator and Unload still needs
            // the key and load type. The break is needed for the same reason.
            PlayListItem item = *it;
            _playlist.erase(it);
            Unload(item);
            break;
        }
    // Entries whose clip is gone sort as an empty name and come first. Entries with equal names
    // keep their order, so lookup by name still finds the same one first.
    std::stable_sort(_playlist.begin(), _playlist.end(), [](const PlayListItem& a, const PlayListItem& b) {
        const AudioClip* x = a.clip.Get();
        const AudioClip* y = b.clip.Get();
        return (x ? x->name : std::string()) < (y ? y->name : std::string());
    });
}

// Releases the clip in the way its source requires and leaves _playlist alone; callers take the
// entry off the list first.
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
    // The entries are moved out first, so the member list is already empty while the clips are
    // released. ClipInUse is not consulted, so clips that are still playing are released too.
    std::vector<PlayListItem> items = std::move(_playlist);
    _playlist.clear();
    for (auto& item : items)
        Unload(item);
}

void AudioManager::LoadPlaylistFromRes(const std::string& path, bool overwrite) {
    std::vector<AudioClip*> clips = Engine::Resources::LoadAll<AudioClip>(path);
    // When nothing is found the present list stays, even with overwrite set.
    if (clips.empty()) return;
    if (overwrite) _playlist.clear();
    // Each entry gets the folder path, not a path of its own. That is enough because Unload
    // releases Res entries through the clip and does not read the path.
    for (AudioClip* c : clips)
        _playlist.push_back(PlayListItem{path, c, AudioLoadType::Res});
}

} // namespace Lumo::Manager
