#pragma once
// A keyframe curve as an animation editor stores it: keys of (time, value) with an in and an out
// tangent (slopes, value per second), joined by cubic Hermite segments. Before the first key and
// after the last the curve clamps, loops or ping-pongs. An infinite tangent makes a step: the value
// holds until the next key. Plain value type; evaluation allocates nothing.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/tween/Ease.h"

namespace Engine {

struct Keyframe {
    float time = 0; // seconds (or whatever the curve's x is)
    float value = 0;
    float inTangent = 0;  // slope arriving at the key
    float outTangent = 0; // slope leaving the key
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; two keys at one time keep their order (a jump).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1), and the smooth 0-to-1 curve editors start with.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // 0 without keys; the key's value with one.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int AddKey(Keyframe key); // index where it went
    int Length() const { return static_cast<int>(keys_.size()); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // As a tween's ease: the curve over [0, 1] (keys outside it are still used for wrapping).
    EaseFunction AsEase() const;

private:
    std::vector<Keyframe> keys_;
};

// The template form: {"keys": [{"time", "value", "inTangent", "outTangent"}...],
// "preWrapMode" and "postWrapMode" ("Clamp", "Loop", "PingPong"; default "Clamp"). Missing key
// members are 0. Anything else malformed throws std::invalid_argument saying what and where.
AnimationCurve ReadAnimationCurve(const nlohmann::json& j);
void WriteAnimationCurve(nlohmann::json& j, const AnimationCurve& curve);

// A curve as a template field's value (the form above); a malformed one throws TemplateError.
void ReadTemplateValue(const nlohmann::json& j, AnimationCurve& out);
void WriteTemplateValue(nlohmann::json& j, const AnimationCurve& curve);

} // namespace Engine
