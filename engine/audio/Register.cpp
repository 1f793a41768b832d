/*
 * Puts the audio clip kind and the audio components into their registries, and turns a source's
 * clip field from template data into a loaded clip.
 */
#include "engine/audio/Register.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetLoad.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentFields.h"

namespace Engine {

using nlohmann::json;

void AudioSource::ReadClipField(AudioSource& s, const json& fields, TemplateContext& ctx) {
    // Throws when the key is absent, so callers must pass fields that hold "clip".
    const json& v = fields.at("clip");
    if (!v.is_string()) ctx.Fail("\"clip\" must be a string, got " + v.dump());
    AssetLoad<AudioClip> load = LoadForTemplate<AudioClip>(ctx, v.get_ref<const std::string&>());
    s.SetClip(load.Get());
    // Moved last, because Get has to read the load first.
    s.clipLoad_ = std::move(load);
}

void RegisterAudio() {
    AssetKinds::Register<AudioClip>("AudioClip", &AudioClip::Load, "audio");
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
}

} // namespace Engine
