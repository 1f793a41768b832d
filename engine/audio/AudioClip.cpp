/*
 * Makes AudioClip objects from code, downloaded bytes or JSON, holding metadata only. CheckValues
 * is the common gate for length, channels and frequency, reached through Create or FromJson.
 * Faults take two routes: Create and FromDownload log and return null, while FromJson, and Load
 * through it, throw AssetLoadError.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// Empty when the values make a clip.
std::string CheckValues(float length, int channels, int frequency) {
    if (!std::isfinite(length) || length < 0)
        return "the length must be a finite number of seconds, 0 or more, got " + std::to_string(length);
    if (channels < 1) return "the channel count must be 1 or more, got " + std::to_string(channels);
    if (frequency < 1) return "the frequency must be 1 Hz or more, got " + std::to_string(frequency);
    return {};
}

} // namespace

int64_t AudioClip::Samples() const {
    // Counts samples per channel; the channel count plays no part. Rounding matters because a
    // float length is often slightly off: 0.7 s is stored just below 0.7, so times 44100 it gives
    // about 30869.9995, which rounds to 30870 but would truncate to 30869.
    return static_cast<int64_t>(std::llround(static_cast<double>(length_) * frequency_));
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int channels,
                                             int frequency) {
    if (std::string bad = CheckValues(lengthSeconds, channels, frequency); !bad.empty()) {
        Log::Error("AudioClip.Create('" + name + "'): " + bad);
        return nullptr;
    }
    auto c = std::make_unique<AudioClip>();
    c->name = std::move(name);
    c->length_ = lengthSeconds;
    c->channels_ = channels;
    c->frequency_ = frequency;
    return c;
}

std::unique_ptr<AudioClip> AudioClip::FromDownload(std::string_view bytes, std::string name,
                                                   float lengthHint) {
    if (bytes.empty()) {
        Log::Error("The downloaded audio clip '" + name + "' has no data");
        return nullptr;
    }
    // Stricter than Create, which accepts a length of 0. Channels and frequency take Create's
    // defaults, since the bytes are not decoded.
    if (!std::isfinite(lengthHint) || lengthHint <= 0) {
        Log::Error("The downloaded audio clip '" + name + "' needs its length in seconds (above 0), got " +
                   std::to_string(lengthHint));
        return nullptr;
    }
    return Create(std::move(name), lengthHint);
}

std::unique_ptr<AudioClip> AudioClip::FromJson(const nlohmann::json& j, std::string defaultName) {
    // Built before defaultName is moved into the clip, as the errors below still need it.
    const std::string where = "audio clip '" + defaultName + "'";
    if (!j.is_object()) throw AssetLoadError(where + ": a clip is a JSON object");
    auto c = std::make_unique<AudioClip>();
    c->name = std::move(defaultName);
    // JSON type errors, such as a "name" that is a number, are rethrown with the clip's name in
    // front.
    try {
        if (auto it = j.find("name"); it != j.end()) c->name = it->get<std::string>();
        auto len = j.find("length");
        if (len == j.end() || !len->is_number())
            throw AssetLoadError("\"length\" (seconds) is missing or not a number");
        c->length_ = len->get<float>();
        if (auto it = j.find("channels"); it != j.end()) c->channels_ = it->get<int>();
        if (auto it = j.find("frequency"); it != j.end()) c->frequency_ = it->get<int>();
    } catch (const std::exception& e) {
        throw AssetLoadError(where + ": " + e.what());
    }
    // Kept outside the try block, so the prefix is not added twice.
    if (std::string bad = CheckValues(c->length_, c->channels_, c->frequency_); !bad.empty())
        throw AssetLoadError(where + ": " + bad);
    return c;
}

std::unique_ptr<AudioClip> AudioClip::Load(const AssetSource& src) {
    return FromJson(src.ReadJson(), src.Path().stem().string());
}

} // namespace Engine
