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
using TemplateFields::Read;

void ReadAudioSource(AudioSource& s, const json& j, TemplateContext& ctx) {
    std::string key;
    if (Read(j, "clip", key)) {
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
    if (Read(j, "volume", f)) s.SetVolume(f);
    if (Read(j, "pitch", f)) s.SetPitch(f);
    if (Read(j, "priority", i)) s.SetPriority(i);
    if (Read(j, "spatialBlend", f)) s.SetSpatialBlend(f);
    Read(j, "mute", s.mute);
    Read(j, "loop", s.loop);
    Read(j, "playOnAwake", s.playOnAwake);
    Read(j, "ignoreListenerPause", s.ignoreListenerPause);
    Read(j, "useUnscaledTime", s.useUnscaledTime);
    Read(j, "minDistance", s.minDistance);
    Read(j, "maxDistance", s.maxDistance);
    static const char* const kRolloff[] = {"Logarithmic", "Linear"};
    TemplateFields::ReadEnum(j, "rolloffMode", kRolloff, s.rolloffMode);
}

} // namespace

void RegisterAudio() {
    AssetKinds::Register<AudioClip>("AudioClip", &AudioClip::Load, "audio");
    ComponentRegistry::Register<AudioSource>("AudioSource", &ReadAudioSource);
    ComponentRegistry::Register<AudioListener>("AudioListener");
}

} // namespace Engine
