// Rounding, clamping and interpolation with the results C# and the engine's float maths give.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {

/// Nearest integer, halves to the even neighbour (C# Math.Round(double)): 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
[[nodiscard]] inline double RoundHalfEven(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double rounded = std::round(value); // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        return 2.0 * std::round(value / 2.0);
    }
    return rounded;
}

/// Nearest integer, halves away from zero (C# MidpointRounding.AwayFromZero): 2.5 -> 3, -2.5 -> -3.
[[nodiscard]] inline double RoundHalfAwayFromZero(double value) {
    return std::round(value);
}

namespace detail {
inline constexpr double kRoundPower10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
}

/// C# Math.Round(value, digits): the value is scaled by 10^digits in double precision, rounded with halves
/// to even, and scaled back, so Round(0.125, 2) is 0.12 and Round(2.675, 2) is 2.67 (2.675 is 2.67499...).
/// digits is limited to 0..15; values of magnitude 1e16 and above are returned as they are.
[[nodiscard]] inline double RoundHalfEven(double value, int digits) {
    digits = std::clamp(digits, 0, 15);
    if (!(std::fabs(value) < 1e16)) {
        return value;
    }
    const double power = detail::kRoundPower10[digits];
    return RoundHalfEven(value * power) / power;
}

/// As RoundHalfEven(value, digits), with halves away from zero: Round(0.125, 2) is 0.13.
[[nodiscard]] inline double RoundHalfAwayFromZero(double value, int digits) {
    digits = std::clamp(digits, 0, 15);
    if (!(std::fabs(value) < 1e16)) {
        return value;
    }
    const double power = detail::kRoundPower10[digits];
    double whole = 0.0;
    const double fraction = std::modf(value * power, &whole);
    if (std::fabs(fraction) >= 0.5) {
        whole += fraction > 0 ? 1.0 : -1.0;
    }
    return whole / power;
}

/// A double to int as a saturating cast: NaN gives 0, values beyond the int range give its ends.
[[nodiscard]] inline int SaturatingToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

/// Nearest int with halves to even: 0.5 -> 0, 1.5 -> 2. Saturates; NaN gives 0.
[[nodiscard]] inline int RoundToInt(float value) {
    return SaturatingToInt(RoundHalfEven(static_cast<double>(value)));
}
[[nodiscard]] inline int RoundToInt(double value) {
    return SaturatingToInt(RoundHalfEven(value));
}
[[nodiscard]] inline int FloorToInt(float value) {
    return SaturatingToInt(std::floor(static_cast<double>(value)));
}
[[nodiscard]] inline int CeilToInt(float value) {
    return SaturatingToInt(std::ceil(static_cast<double>(value)));
}

/// value limited to [min, max]. Checked in this order, so a reversed range (min > max) gives min for values
/// below min and max for values above max; never undefined.
template <class T> [[nodiscard]] constexpr T Clamp(T value, T min, T max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

[[nodiscard]] constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
[[nodiscard]] constexpr double Clamp01(double value) {
    return Clamp(value, 0.0, 1.0);
}

/// a + (b - a) * t with t limited to [0, 1].
[[nodiscard]] constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
[[nodiscard]] constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

/// Where value lies between a and b, limited to [0, 1]; 0 when a equals b.
[[nodiscard]] constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

/// Approximately equal: |b - a| below the larger of 1e-6 times the larger magnitude and 8 times the smallest
/// positive float.
[[nodiscard]] inline bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

} // namespace eng
