/*
 * Easing curves that turn a progress t from 0 to 1 into an eased value, usually starting at 0 and
 * ending at 1. Get maps an enum value to one of these functions, which hold no state and can be
 * called directly as well. The InOut forms run the In shape at double speed and half height up to
 * 0.5, then the Out shape, so both halves must meet at 0.5.
 */
#include "framework/utils/EaseProvider.h"

#include <cmath>

#include "framework/utils/detail/Text.h"

namespace Lumo::Utils::Provider {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float Pow2(float x) {
    return std::pow(2.0f, x);
}
float Sin(float x) {
    return std::sin(x);
}

} // namespace

EaseFunc EaseProvider::Get(Ease type) {
    switch (type) {
    case Ease::InBack:
        return &InBack;
    case Ease::InBounce:
        return &InBounce;
    case Ease::InCirc:
        return &InCirc;
    case Ease::InCubic:
        return &InCubic;
    case Ease::InElastic:
        return &InElastic;
    case Ease::InExpo:
        return &InExpo;
    case Ease::InQuad:
        return &InQuad;
    case Ease::InQuart:
        return &InQuart;
    case Ease::InQuint:
        return &InQuint;
    case Ease::InSine:
        return &InSine;
    case Ease::OutBack:
        return &OutBack;
    case Ease::OutBounce:
        return &OutBounce;
    case Ease::OutCirc:
        return &OutCirc;
    case Ease::OutCubic:
        return &OutCubic;
    case Ease::OutElastic:
        return &OutElastic;
    case Ease::OutExpo:
        return &OutExpo;
    case Ease::OutQuad:
        return &OutQuad;
    case Ease::OutQuart:
        return &OutQuart;
    case Ease::OutQuint:
        return &OutQuint;
    case Ease::OutSine:
        return &OutSine;
    case Ease::InOutBack:
        return &InOutBack;
    case Ease::InOutBounce:
        return &InOutBounce;
    case Ease::InOutCirc:
        return &InOutCirc;
    case Ease::InOutCubic:
        return &InOutCubic;
    case Ease::InOutElastic:
        return &InOutElastic;
    case Ease::InOutExpo:
        return &InOutExpo;
    case Ease::InOutQuad:
        return &InOutQuad;
    case Ease::InOutQuart:
        return &InOutQuart;
    case Ease::InOutQuint:
        return &InOutQuint;
    case Ease::InOutSine:
        return &InOutSine;
    // Any value without a case falls back to the straight line, so the returned pointer is never
    // null.
    default:
        return &Linear;
    }
}

float EaseProvider::Linear(float t) {
    return t;
}

float EaseProvider::InQuad(float t) {
    return t * t;
}
float EaseProvider::OutQuad(float t) {
    // Same as 1 - (1 - t)^2: halfway through, the value is already 0.75.
    return -(t - 2) * t;
}
float EaseProvider::InOutQuad(float t) {
    return t < 0.5f ? 2 * t * t : -2 * t * t + 4 * t - 1;
}

float EaseProvider::InCubic(float t) {
    return t * t * t;
}
float EaseProvider::OutCubic(float t) {
    float f = t - 1;
    return f * f * f + 1;
}
float EaseProvider::InOutCubic(float t) {
    if (t < 0.5f) return 4 * t * t * t;
    // f runs from -1 to 0 over the second half, so the curve goes on from 0.5 and ends at 1.
    float f = 2 * t - 2;
    return 0.5f * f * f * f + 1;
}

float EaseProvider::InQuart(float t) {
    return t * t * t * t;
}
float EaseProvider::OutQuart(float t) {
    float f = t - 1;
    // The factor (1 - t) is -f, which makes this 1 - f^4; a plain fourth power would lose the
    // sign.
    return f * f * f * (1 - t) + 1;
}
float EaseProvider::InOutQuart(float t) {
    if (t < 0.5f) return 8 * t * t * t * t;
    float f = t - 1;
    return -8 * f * f * f * f + 1;
}

float EaseProvider::InQuint(float t) {
    return t * t * t * t * t;
}
float EaseProvider::OutQuint(float t) {
    float f = t - 1;
    return f * f * f * f * f + 1;
}
float EaseProvider::InOutQuint(float t) {
    if (t < 0.5f) return 16 * t * t * t * t * t;
    float f = 2 * t - 2;
    return 0.5f * f * f * f * f * f + 1;
}

float EaseProvider::InSine(float t) {
    return Sin((t - 1) * kPi / 2) + 1;
}
float EaseProvider::OutSine(float t) {
    return Sin(t * kPi / 2);
}
float EaseProvider::InOutSine(float t) {
    return 0.5f * (1 - std::cos(t * kPi));
}

float EaseProvider::InCirc(float t) {
    // t must not go beyond 1, or the root of a negative number gives NaN.
    return 1 - std::sqrt(1 - t * t);
}
float EaseProvider::OutCirc(float t) {
    return std::sqrt((2 - t) * t);
}
float EaseProvider::InOutCirc(float t) {
    if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * (t * t)));
    // The product under the root is 0 at t = 0.5 and 1 at t = 1, giving 0.5 and 1.
    return 0.5f * (std::sqrt(-(2 * t - 3) * (2 * t - 1)) + 1);
}

float EaseProvider::InExpo(float t) {
    // The power is still about 0.001 at t = 0, so the start is handled apart to begin exactly at
    // rest.
    return detail::NearlyEqual(t, 0) ? t : Pow2(10 * (t - 1));
}
float EaseProvider::OutExpo(float t) {
    // Likewise the formula only reaches about 0.999 at t = 1; returning t avoids a visible jump at
    // the end.
    return detail::NearlyEqual(t, 1) ? t : 1 - Pow2(-10 * t);
}
float EaseProvider::InOutExpo(float v) {
    if (detail::NearlyEqual(v, 0) || detail::NearlyEqual(v, 1)) return v;
    if (v < 0.5f) return 0.5f * Pow2(20 * v - 10);
    return -0.5f * Pow2(-20 * v + 10) + 1;
}

float EaseProvider::InElastic(float t) {
    // Thirteen quarter turns of a sine under a growing power of two. The last quarter turn ends on
    // a peak, so t = 1 gives 1.
    return Sin(13 * kPi / 2 * t) * Pow2(10 * (t - 1));
}
float EaseProvider::OutElastic(float t) {
    return Sin(-13 * kPi / 2 * (t + 1)) * Pow2(-10 * t) + 1;
}
float EaseProvider::InOutElastic(float t) {
    if (t < 0.5f) return 0.5f * Sin(13 * kPi / 2 * (2 * t)) * Pow2(10 * (2 * t - 1));
    // The sine is -1 at t = 0.5, giving 0.5 * (-1 + 2) = 0.5, where the first half ends.
    return 0.5f * (Sin(-13 * kPi / 2 * (2 * t)) * Pow2(-10 * (2 * t - 1)) + 2);
}

float EaseProvider::InBack(float t) {
    // Dips below zero before rising: t = 0.5 gives 0.125 - 0.5 = -0.375. Callers must accept
    // values outside 0 to 1.
    return t * t * t - t * Sin(t * kPi);
}
float EaseProvider::OutBack(float t) {
    float f = 1 - t;
    // InBack mirrored in time and value, so it overshoots instead: 1.375 at t = 0.5.
    return 1 - (f * f * f - f * Sin(f * kPi));
}
float EaseProvider::InOutBack(float t) {
    if (t < 0.5f) {
        float g = 2 * t;
        return 0.5f * (g * g * g - g * Sin(g * kPi));
    }
    // f falls from 1 to 0 across the second half, the mirrored progress that OutBack uses.
    float f = 1 - (2 * t - 1);
    return 0.5f * (1 - (f * f * f - f * Sin(f * kPi))) + 0.5f;
}

float EaseProvider::OutBounce(float t) {
    // Four parabolas, one per bounce, that meet at the value 1. The first gets there at t = 4/11:
    // 121 * (16/121) / 16 = 1. Changing one coefficient or limit breaks the joins. The float
    // divisors also matter, as 4 / 11 in integers is 0.
    if (t < 4 / 11.0f) return 121 * t * t / 16.0f;
    if (t < 8 / 11.0f) return 363 / 40.0f * t * t - 99 / 10.0f * t + 17 / 5.0f;
    if (t < 9 / 10.0f) return 4356 / 361.0f * t * t - 35442 / 1805.0f * t + 16061 / 1805.0f;
    return 54 / 5.0f * t * t - 513 / 25.0f * t + 268 / 25.0f;
}
float EaseProvider::InBounce(float t) {
    // The out curve played backwards and upside down, so the small bounces come first.
    return 1 - OutBounce(1 - t);
}
float EaseProvider::InOutBounce(float t) {
    if (t < 0.5f) return 0.5f * InBounce(t * 2);
    return 0.5f * OutBounce(t * 2 - 1) + 0.5f;
}

} // namespace Lumo::Utils::Provider
