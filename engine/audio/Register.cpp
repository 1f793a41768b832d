#include "engine/audio/Register.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace Engine {

namespace {

using nlohmann::json;

// Reads an optional member into `out`; a value of the wrong type fails the template.
template <class T>
bool Field(const json& j, const char* member, T& out) {
    auto it = j.find(member);
    if (it == j.end()) return false;
    bool ok = std::is_same_v<T, bool> ? it->is_boolean()
              : std::is_arithmetic_v<T> ? it->is_number()
                                        : it->is_string();
    if (!ok) throw TemplateError(std::string("\"") + member + "\" has the wrong type: " + it->dump());
    out = it->get<T>();
    return true;
}

void ReadAudioSource(AudioSource& s, const json& j, TemplateContext& ctx) {
    std::string key;
    if (Field(j, "clip", key)) {
        auto load = Assets::LoadAssetAsync<AudioClip>(key);
        AudioClip* clip = load.WaitForCompletion();
        if (!clip) {
            load.Release();
            ctx.Fail("no audio clip with the key '" + key + "'");
        }
        s.SetClip(clip);
        s.HoldClipLoad(std::move(load));
    }
    float f = 0;
    int i = 0;
    if (Field(j, "volume", f)) s.SetVolume(f);
    if (Field(j, "pitch", f)) s.SetPitch(f);
    if (Field(j, "priority", i)) s.SetPriority(i);
    if (Field(j, "spatialBlend", f)) s.SetSpatialBlend(f);
    Field(j, "mute", s.mute);
    Field(j, "loop", s.loop);
    Field(j, "playOnAwake", s.playOnAwake);
    Field(j, "ignoreListenerPause", s.ignoreListenerPause);
    Field(j, "useUnscaledTime", s.useUnscaledTime);
    Field(j, "minDistance", s.minDistance);
    Field(j, "maxDistance", s.maxDistance);
    std::string mode;
    if (Field(j, "rolloffMode", mode)) {
        if (mode == "Logarithmic") s.rolloffMode = AudioRolloffMode::Logarithmic;
        else if (mode == "Linear") s.rolloffMode = AudioRolloffMode::Linear;
        else ctx.Fail("\"rolloffMode\" is \"Logarithmic\" or \"Linear\", got \"" + mode + "\"");
    }
}

} // namespace

void RegisterAudio() {
    AssetKinds::Register<AudioClip>("AudioClip", &AudioClip::Load, "audio");
    ComponentRegistry::Register<AudioSource>("AudioSource", &ReadAudioSource);
    ComponentRegistry::Register<AudioListener>("AudioListener");
}

} // namespace Engine
