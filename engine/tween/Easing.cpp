/*
 * Turns a normalised time into eased progress. Evaluate clamps the time, then finds the curve
 * family by comparing the enum value with the last member of each family, so the order of Ease is
 * part of the logic. The family helpers rely on that clamp and pick the In, Out or InOut form
 * themselves.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = PI / 2.0f;
constexpr float TWO_PI = PI * 2.0f;

// Four parabolas that meet at 1. Since d * d equals n, the first reaches 1 exactly at t = 1/d; the
// later ones are centred on 1.5/d, 2.25/d and 2.625/d and dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPower(float t, int power) {
    float r = 1.0f;
    for (int i = 0; i < power; ++i) {
        r *= t;
    }
    return r;
}

float OutPower(float t, int power) { return 1.0f - InPower(1.0f - t, power); }

// Two half-size curves that meet at 0.5. With power 2, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t
// = 0.75 gives 0.875.
float InOutPower(float t, int power) {
    return t < 0.5f ? InPower(2.0f * t, power) / 2.0f : 1.0f - InPower(2.0f - 2.0f * t, power) / 2.0f;
}

/// The phase shift of an elastic wave of the given amplitude and period.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is raised through the reference, so the caller's wave uses it too; below 1 the
    // asin would have no real result.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / TWO_PI * std::asin(1.0f / amplitude);
}

float Elastic(Ease ease, float t, float amplitude, float period) {
    // The ends are pinned because the decay term never reaches zero: 2^-10 is still about 0.001.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    if (ease == Ease::InOutElastic) {
        period *= 1.5f;
    }
    // Must follow the period change above, as the shift depends on the final period. It makes
    // amplitude * sin(s * TWO_PI / period) equal 1, which lets the InOut halves meet at 0.5.
    const float s = ElasticShift(amplitude, period);
    if (ease == Ease::InElastic) {
        const float u = t - 1.0f;
        return -(amplitude * std::exp2(10.0f * u) * std::sin((u - s) * TWO_PI / period));
    }
    if (ease == Ease::OutElastic) {
        return amplitude * std::exp2(-10.0f * t) * std::sin((t - s) * TWO_PI / period) + 1.0f;
    }
    const float u = 2.0f * t - 1.0f;
    if (u < 0.0f) {
        return -0.5f * (amplitude * std::exp2(10.0f * u) * std::sin((u - s) * TWO_PI / period));
    }
    return amplitude * std::exp2(-10.0f * u) * std::sin((u - s) * TWO_PI / period) * 0.5f + 1.0f;
}

float Back(Ease ease, float t, float s) {
    if (ease == Ease::InBack) {
        return (s + 1.0f) * t * t * t - s * t * t;
    }
    if (ease == Ease::OutBack) {
        const float u = t - 1.0f;
        return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    const float s2 = s * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((s2 + 1.0f) * u - s2) / 2.0f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((s2 + 1.0f) * u + s2) + 2.0f) / 2.0f;
}

float Expo(Ease ease, float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    if (ease == Ease::InExpo) {
        return std::exp2(10.0f * t - 10.0f);
    }
    if (ease == Ease::OutExpo) {
        return 1.0f - std::exp2(-10.0f * t);
    }
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

float Circ(Ease ease, float t) {
    if (ease == Ease::InCirc) {
        return 1.0f - std::sqrt(1.0f - t * t);
    }
    if (ease == Ease::OutCirc) {
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    }
    if (t < 0.5f) {
        return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
    }
    const float u = -2.0f * t + 2.0f;
    return (std::sqrt(1.0f - u * u) + 1.0f) / 2.0f;
}

float Bounce(Ease ease, float t) {
    if (ease == Ease::InBounce) {
        return 1.0f - OutBounce(1.0f - t);
    }
    if (ease == Ease::OutBounce) {
        return OutBounce(t);
    }
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

float Sine(Ease ease, float t) {
    if (ease == Ease::InSine) {
        return 1.0f - std::cos(t * HALF_PI);
    }
    if (ease == Ease::OutSine) {
        return std::sin(t * HALF_PI);
    }
    return -(std::cos(PI * t) - 1.0f) / 2.0f;
}

/// The power families: Quad 2 through Quint 5, in the order In, Out, InOut.
float Power(Ease ease, float t) {
    // Relies on each family holding three consecutive values from InQuad on. InOutCubic is 9 - 4 =
    // 5, so the power is 2 + 5 / 3 = 3 and the remainder 2 selects the InOut form.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InQuad);
    const int power = 2 + index / 3;
    switch (index % 3) {
    case 0: return InPower(t, power);
    case 1: return OutPower(t, power);
    default: return InOutPower(t, power);
    }
}

} // namespace

float Easing::Evaluate(Ease ease, float t, float param, float period) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const int e = static_cast<int>(ease);
    if (ease == Ease::Linear) {
        return t;
    }
    if (e <= static_cast<int>(Ease::InOutSine)) {
        return Sine(ease, t);
    }
    if (e <= static_cast<int>(Ease::InOutQuint)) {
        return Power(ease, t);
    }
    if (e <= static_cast<int>(Ease::InOutExpo)) {
        return Expo(ease, t);
    }
    if (e <= static_cast<int>(Ease::InOutCirc)) {
        return Circ(ease, t);
    }
    if (e <= static_cast<int>(Ease::InOutElastic)) {
        return Elastic(ease, t, param >= 0.0f ? param : DEFAULT_AMPLITUDE, period > 0.0f ? period : DEFAULT_PERIOD);
    }
    if (e <= static_cast<int>(Ease::InOutBack)) {
        return Back(ease, t, param >= 0.0f ? param : DEFAULT_OVERSHOOT);
    }
    if (e <= static_cast<int>(Ease::InOutBounce)) {
        return Bounce(ease, t);
    }
    // Values beyond the last family behave as Linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enum value, so the order must match Ease entry for entry.
    static constexpr const char* names[] = {
        "Linear",    "InSine",     "OutSine",      "InOutSine", "InQuad",     "OutQuad",      "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",   "OutQuart",   "InOutQuart",   "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",   "InOutElastic", "InBack",  "OutBack",      "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    const int e = static_cast<int>(ease);
    return e >= 0 && e < static_cast<int>(std::size(names)) ? names[e] : "Unknown";
}

} // namespace eng
