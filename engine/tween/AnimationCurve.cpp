/*
 * Evaluates keyframe curves and converts them to and from JSON. The constructor and AddKey keep
 * the keys sorted by time, and Evaluate relies on that for its binary search: it wraps the time
 * into the keyed range, finds the two keys around it and blends them in Segment. Reading checks
 * each key before building the curve, then sets the wrap modes. The template functions at the end
 * wrap the same reader and writer, changing only the type of the exception.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/ComponentRegistry.h"

namespace Engine {

// The sort must be stable: of two keys at one time, the later one in the input supplies the value
// from that time on.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below, so the curve becomes a single key that holds v1.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
    float slope = (v1 - v0) / (t1 - t0);
    // With both inner tangents equal to the slope, the Hermite segment is a straight line.
    // Linear(0, 1, 2, 5) has slope 2 and gives 3 at time 1.
    return AnimationCurve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    // upper_bound puts the new key after those with the same time, the same order the constructor
    // keeps.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // Taken before the insert, which invalidates `at`.
    auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

namespace {

// Puts `t` back into [start, end] the way the wrap mode says.
float Wrap(float t, float start, float end, WrapMode mode) {
    float len = end - start;
    // A zero length (all keys at one time) must not reach fmod, which would return NaN.
    if (mode == WrapMode::Clamp || len <= 0) return std::clamp(t, start, end);
    // A ping-pong period is there and back, so 2 * len. On [0, 2], time 5 loops to 1; time 3
    // ping-pongs to 4 - 3 = 1.
    float x = std::fmod(t - start, mode == WrapMode::Loop ? len : 2 * len);
    // fmod keeps the sign of its first argument. Looping on [0, 2], time -0.5 gives -0.5, moved up
    // to 1.5.
    if (x < 0) x += mode == WrapMode::Loop ? len : 2 * len;
    if (mode == WrapMode::PingPong && x > len) x = 2 * len - x;
    return start + x;
}

// Cubic Hermite blend from `a` to `b`. The tangents are slopes per unit of time while `s` runs
// from 0 to 1, hence their factor dt.
float Segment(const Keyframe& a, const Keyframe& b, float t) {
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // One infinite tangent on either side is enough for a step. It has to leave here, since
    // infinity times a zero weight would be NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // NaN or infinity cannot be wrapped or searched for, so it gives the first key's value.
    if (keys_.size() == 1 || !std::isfinite(time)) return keys_.front().value;
    float start = keys_.front().time, end = keys_.back().time;
    if (time < start)
        time = Wrap(time, start, end, preWrapMode);
    else if (time > end)
        time = Wrap(time, start, end, postWrapMode);
    // The segment whose end is the first key after `time` (the last segment at the very end).
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // Reached when the time is exactly that of the last key, also after clamping or wrapping.
    if (next == keys_.end()) return keys_.back().value;
    if (next == keys_.begin()) return keys_.front().value;
    return Segment(*(next - 1), *next, time);
}

EaseFunction AnimationCurve::AsEase() const {
    // Captures a copy, so the ease outlives this curve and does not see later changes to it.
    return [curve = *this](float t) { return curve.Evaluate(t); };
}

namespace {

// Only a missing member means Clamp; a value of another type or an unknown name, including one in
// other case, falls through to the throw.
WrapMode ReadWrap(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) return WrapMode::Clamp;
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        if (s == "Clamp") return WrapMode::Clamp;
        if (s == "Loop") return WrapMode::Loop;
        if (s == "PingPong") return WrapMode::PingPong;
    }
    throw std::invalid_argument(std::string("curve \"") + name +
                                "\" must be \"Clamp\", \"Loop\" or \"PingPong\", not " + it->dump());
}

float ReadNumber(const nlohmann::json& key, const char* name, size_t index) {
    auto it = key.find(name);
    if (it == key.end()) return 0;
    if (it->is_number()) return it->get<float>();
    // Editors write a step tangent as an infinite slope.
    if (it->is_string() && (*it == "Infinity" || *it == "-Infinity"))
        return *it == "Infinity" ? INFINITY : -INFINITY;
    throw std::invalid_argument("curve key " + std::to_string(index) + ": \"" + name +
                                "\" must be a number, not " + it->dump());
}

} // namespace

AnimationCurve ReadAnimationCurve(const nlohmann::json& j) {
    if (!j.is_object())
        throw std::invalid_argument("a curve must be an object with \"keys\", not " + j.dump());
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array()) throw std::invalid_argument("a curve needs an array \"keys\"");
    std::vector<Keyframe> out;
    for (size_t i = 0; i < keys->size(); ++i) {
        const nlohmann::json& k = (*keys)[i];
        if (!k.is_object())
            throw std::invalid_argument("curve key " + std::to_string(i) + " must be an object");
        Keyframe f{ReadNumber(k, "time", i), ReadNumber(k, "value", i), ReadNumber(k, "inTangent", i),
                   ReadNumber(k, "outTangent", i)};
        // ReadNumber accepts "Infinity" for any member, but only tangents may be infinite: an
        // infinite time or value would spoil the arithmetic in Segment.
        if (!std::isfinite(f.time) || !std::isfinite(f.value))
            throw std::invalid_argument("curve key " + std::to_string(i) + ": time and value must be finite");
        out.push_back(f);
    }
    // The keys may come in any order, as the constructor sorts them. An empty array is accepted
    // too and gives a curve that evaluates to 0.
    AnimationCurve c(std::move(out));
    c.preWrapMode = ReadWrap(j, "preWrapMode");
    c.postWrapMode = ReadWrap(j, "postWrapMode");
    return c;
}

void WriteAnimationCurve(nlohmann::json& j, const AnimationCurve& curve) {
    // Indexed by the enum's value, so the order must match WrapMode.
    static const char* const kWrap[] = {"Clamp", "Loop", "PingPong"};
    // JSON has no infinite numbers, so step tangents go out as the strings ReadNumber accepts.
    auto number = [](float v) -> nlohmann::json {
        if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
        return v;
    };
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : curve.Keys())
        keys.push_back({{"time", k.time},
                        {"value", k.value},
                        {"inTangent", number(k.inTangent)},
                        {"outTangent", number(k.outTangent)}});
    j = {{"keys", std::move(keys)},
         {"preWrapMode", kWrap[static_cast<int>(curve.preWrapMode)]},
         {"postWrapMode", kWrap[static_cast<int>(curve.postWrapMode)]}};
}

void ReadTemplateValue(const nlohmann::json& j, AnimationCurve& out) {
    try {
        // If reading throws, the assignment never happens and `out` keeps its old curve.
        out = ReadAnimationCurve(j);
    } catch (const std::invalid_argument& e) {
        throw TemplateError(e.what());
    }
}

void WriteTemplateValue(nlohmann::json& j, const AnimationCurve& curve) {
    WriteAnimationCurve(j, curve);
}

} // namespace Engine
