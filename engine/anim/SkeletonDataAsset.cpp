/*
 * Parses skeleton JSON into an asset and answers lookups by name or index. Load reads the file and
 * FromJson walks it: ReadAnimation builds one animation at a time, while Get and Seconds fetch
 * members and turn bad ones into AssetLoadError. The first problem throws, so no half-read asset
 * gets out. The `where` text grows on the way down, so an error can tell the skeleton and, once
 * known, the animation.
 */
#include "engine/anim/SkeletonDataAsset.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/AssetKinds.h"

namespace Engine {

namespace {

using nlohmann::json;

// The fallback stands in only for a member that is absent. One that is there with the wrong type,
// null included, throws with its place and name in the message.
template <class T> T Get(const json& j, const char* member, const std::string& where, T fallback) {
    auto it = j.find(member);
    if (it == j.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const std::exception& e) {
        throw AssetLoadError(where + ": \"" + member + "\": " + e.what());
    }
}

float Seconds(const json& j, const char* member, const std::string& where, float fallback) {
    auto it = j.find(member);
    // Checked before Get because the JSON library converts booleans to numbers: `true` would
    // otherwise pass as 1 second.
    if (it != j.end() && !it->is_number())
        throw AssetLoadError(where + ": \"" + member + "\" must be a number");
    float v = Get<float>(j, member, where, fallback);
    if (!std::isfinite(v) || v < 0)
        throw AssetLoadError(where + ": \"" + member + "\" must be 0 or more seconds");
    return v;
}

SkeletonDataAsset::Animation ReadAnimation(const json& a, const std::string& where) {
    if (!a.is_object()) throw AssetLoadError(where + ": an animation is an object");
    SkeletonDataAsset::Animation out;
    out.name = Get<std::string>(a, "name", where, "");
    if (out.name.empty()) throw AssetLoadError(where + ": an animation needs a \"name\"");
    const std::string here = where + ", animation '" + out.name + "'";
    if (!a.contains("duration")) throw AssetLoadError(here + ": \"duration\" (seconds) is missing");
    out.duration = Seconds(a, "duration", here, 0);
    if (auto ev = a.find("events"); ev != a.end()) {
        if (!ev->is_array()) throw AssetLoadError(here + ": \"events\" must be an array");
        for (const json& e : *ev) {
            if (!e.is_object()) throw AssetLoadError(here + ": an event is an object");
            SkeletonEvent k;
            k.name = Get<std::string>(e, "name", here, "");
            if (k.name.empty()) throw AssetLoadError(here + ": an event needs a \"name\"");
            k.time = Seconds(e, "time", here + ", event '" + k.name + "'", 0);
            // An event exactly at the end is allowed: with a duration of 1.5, a time of 1.5 is
            // kept and 1.6 throws.
            if (k.time > out.duration)
                throw AssetLoadError(here + ": the event '" + k.name + "' comes after the animation's end");
            k.intValue = Get<int>(e, "int", here, 0);
            k.floatValue = Get<float>(e, "float", here, 0);
            k.stringValue = Get<std::string>(e, "string", here, "");
            out.events.push_back(std::move(k));
        }
        // Stable, so events at the same time keep their file order: a at 0.5, b at 0.2, c at 0.5
        // become b, a, c.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
    }
    return out;
}

} // namespace

// The result points into the asset's own list, so it must not outlive the asset.
const SkeletonDataAsset::Animation* SkeletonDataAsset::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations_)
        if (a.name == animationName) return &a;
    return nullptr;
}

const SkeletonDataAsset::Animation* SkeletonDataAsset::GetAnimation(int index) const {
    // Negative values are refused before the cast to size_t, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= AnimationCount()) return nullptr;
    return &animations_[static_cast<size_t>(index)];
}

bool SkeletonDataAsset::HasSkin(std::string_view skinName) const {
    return std::find(skins_.begin(), skins_.end(), skinName) != skins_.end();
}

std::string SkeletonDataAsset::DefaultSkin() const {
    if (HasSkin("default")) return "default";
    return skins_.empty() ? std::string() : skins_.front();
}

std::unique_ptr<SkeletonDataAsset> SkeletonDataAsset::FromJson(const json& j, std::string defaultName) {
    std::string where = "skeleton '" + defaultName + "'";
    if (!j.is_object()) throw AssetLoadError(where + ": skeleton data is a JSON object");
    auto d = std::make_unique<SkeletonDataAsset>();
    // Errors up to here carry the default name; later ones carry the name read from the data.
    d->name = Get<std::string>(j, "name", where, defaultName);
    where = "skeleton '" + d->name + "'";
    d->defaultMix_ = Seconds(j, "defaultMix", where, 0);

    auto anims = j.find("animations");
    // The list is required but may be empty.
    if (anims == j.end() || !anims->is_array())
        throw AssetLoadError(where + ": \"animations\" must be an array");
    std::set<std::string> names;
    for (const json& a : *anims) {
        Animation anim = ReadAnimation(a, where);
        // Names must be unique because FindAnimation stops at the first match, so a second one
        // could not be reached by name.
        if (!names.insert(anim.name).second)
            throw AssetLoadError(where + ": the animation '" + anim.name + "' appears twice");
        d->animations_.push_back(std::move(anim));
    }

    // A missing "skins" gives the single skin "default", but an explicit empty list stays empty,
    // and DefaultSkin then returns "".
    d->skins_ = Get<std::vector<std::string>>(j, "skins", where, {"default"});
    std::set<std::string> skins;
    for (const std::string& s : d->skins_)
        if (s.empty() || !skins.insert(s).second)
            throw AssetLoadError(where + ": skin names must be unique and not empty");
    return d;
}

std::unique_ptr<SkeletonDataAsset> SkeletonDataAsset::Load(const AssetSource& src) {
    // The file name without its extension is the fallback name: hero.json gives "hero".
    return FromJson(src.ReadJson(), src.Path().stem().string());
}

} // namespace Engine
