/*
 * Computes the named easing curves as closed formulas of the progress t. EvaluateEase picks the
 * formula by enum value and hands the bounce family to OutBounce. It keeps no state and does not
 * clamp t, so some cases guard their own ends. The in-out curves are built from two halves that
 * meet at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

namespace {

// Four parabolas of the same steepness, each shifted to its own centre and raised so that it
// touches 1 at its inner edges. The first reaches 1 at t = 1 / 2.75, as 7.5625 is 2.75 squared;
// the next dips to 0.75 at t = 1.5 / 2.75, then come dips to 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

} // namespace

float EvaluateEase(Ease ease, float t) {
    using std::cos, std::pow, std::sin, std::sqrt;
    constexpr float c1 = kBackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    // c3 - c1 is 1, which makes the back curves end exactly on their end values.
    constexpr float c3 = c1 + 1;
    constexpr float c4 = 2 * kPi / 3;
    constexpr float c5 = 2 * kPi / 4.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - cos(t * kPi / 2);
    case Ease::OutSine:
        return sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 1 - 0.25 / 2 = 0.875.
        // The higher powers below work the same way.
        return t < 0.5f ? 2 * t * t : 1 - pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - pow(1 - t, 4.0f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * pow(t, 4.0f) : 1 - pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
        return pow(t, 5.0f);
    case Ease::OutQuint:
        return 1 - pow(1 - t, 5.0f);
    case Ease::InOutQuint:
        return t < 0.5f ? 16 * pow(t, 5.0f) : 1 - pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo:
        // The power is still about 0.001 at t = 0, so the exponential curves return their ends
        // explicitly to avoid a small jump.
        return t <= 0 ? 0 : pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return t >= 1 ? 1 : 1 - pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return t < 0.5f ? pow(2.0f, 20 * t - 10) / 2 : (2 - pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        // fmax keeps the root's argument from going below 0, which would give NaN when t lies
        // slightly outside [0, 1].
        return 1 - sqrt(std::fmax(0.0f, 1 - t * t));
    case Ease::OutCirc:
        return sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - sqrt(std::fmax(0.0f, 1 - 4 * t * t))) / 2
                        : (sqrt(std::fmax(0.0f, 1 - pow(-2 * t + 2, 2.0f))) + 1) / 2;
    case Ease::InElastic:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        // A sine of period 0.3 in t under an exponential envelope. The in-out version uses period
        // 0.225.
        return -pow(2.0f, 10 * t - 10) * sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return pow(2.0f, -10 * t) * sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return t < 0.5f ? -(pow(2.0f, 20 * t - 10) * sin((20 * t - 11.125f) * c5)) / 2
                        : (pow(2.0f, -20 * t + 10) * sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::InBack:
        // Dips below 0 first: t = 0.5 gives about -0.088.
        return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
        return 1 + c3 * pow(t - 1, 3.0f) + c1 * pow(t - 1, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InBounce:
        // The in curve is the out curve turned around in both time and value.
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that matches no enumerator; it then eases linearly.
    return t;
}

} // namespace Engine
