#pragma once
// A sound's metadata: name, length, channels and sample rate. Nothing is decoded here (the output
// device is a null one), so a clip is what the content says about the sound: a small JSON file
// under content/audio/, {"name", "length" (seconds), "channels", "frequency" (Hz)}.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace Engine {

class AssetSource;

class AudioClip final : public Asset {
public:
    AudioClip() = default;
    AudioClip(const AudioClip&) = default; // a copy is a new clip object
    const char* TypeName() const override { return "AudioClip"; }

    float Length() const { return length_; } // seconds
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; } // samples per second
    int64_t Samples() const;

    // A clip made in code. Null (and an error log) for a negative or non-finite length or a
    // channel count or frequency below 1.
    static std::unique_ptr<AudioClip> Create(std::string name, float lengthSeconds, int channels = 2,
                                             int frequency = 44100);

    // A clip from downloaded bytes. Decoding is out of scope: the bytes are only checked to be
    // there, and the clip takes `lengthHint` (seconds, above 0) as its length, so a caller that
    // downloads a sound passes the length its content lists for it. Null (and an error log) for
    // empty bytes or a bad hint. The caller owns the clip.
    static std::unique_ptr<AudioClip> FromDownload(std::string_view bytes, std::string name,
                                                   float lengthHint);

    // Throws AssetLoadError on a missing or bad member; "name" defaults to `defaultName`.
    static std::unique_ptr<AudioClip> FromJson(const nlohmann::json& j, std::string defaultName);
    // The asset kind's loader: the file's stem is the default name.
    static std::unique_ptr<AudioClip> Load(const AssetSource& src);

private:
    float length_ = 0;
    int channels_ = 2;
    int frequency_ = 44100;
};

} // namespace Engine
