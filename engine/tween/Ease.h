#pragma once
// Easing curves: a map from a tween's linear progress (0 at the start, 1 at the end) to its eased
// progress. Back and elastic curves leave [0, 1] inside the interval.
#include <functional>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses unless told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the back curves (about 10 % past the end for OutBack).
constexpr float kBackOvershoot = 1.70158f;

// A curve of one's own (a sampled animation curve, say): progress in, eased progress out.
using EaseFunction = std::function<float(float)>;

float EvaluateEase(Ease ease, float t);

} // namespace Engine
