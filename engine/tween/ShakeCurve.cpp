/*
 * Computes a shake as straight lines between swing points, from the record and its seed alone, so
 * equal input gives equal offsets. Offset finds the two points around the fraction, Swing gives
 * each a direction and size, and Noise supplies the randomness. The first and last points are
 * zero, which brings the value back to its start.
 */
#include "engine/tween/ShakeCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/TweenRecord.h"

namespace eng::detail {

float ShakeCurve::Noise(std::uint32_t seed, std::uint32_t index) {
    // splitmix64 over the pair: cheap, stateless and well spread.
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32 | index) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift leaves 24 bits, which a float holds exactly, so the quotient cannot round up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

int ShakeCurve::Swings(const TweenRecord& r) {
    const double swings = std::round(static_cast<double>(std::max(1, r.vibrato)) * r.duration);
    // Two swings leave one moving point between the zero ends. The upper cap is applied before the
    // cast so that the count fits an int.
    return std::max(2, static_cast<int>(std::min(swings, 1.0e6)));
}

void ShakeCurve::Swing(const TweenRecord& r, int i, float* out) {
    const int swings = Swings(r);
    if (i <= 0 || i >= swings) {
        std::fill(out, out + r.count, 0.0f);
        return;
    }
    const float randomness = std::clamp(r.randomness, 0.0f, 180.0f);
    // Index 0 is free for the base direction because swing 0 has returned above.
    const float base = Noise(r.seed, 0) * 360.0f;
    // Each swing heads back the other way, turned by up to `randomness` degrees.
    const float turn = (Noise(r.seed, static_cast<std::uint32_t>(i)) * 2.0f - 1.0f) * randomness;
    const float degrees = base + 180.0f * static_cast<float>(i) + turn;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // With 10 swings and fading on, swing 1 has size 0.9 and swing 9 has 0.1.
    const float size = r.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (int k = 0; k < r.count; ++k) {
        out[k] = r.shakeStrength[k] * size * (k % 2 == 0 ? c : s);
    }
}

void ShakeCurve::Offset(const TweenRecord& r, float fraction, float* out) {
    const int swings = Swings(r);
    const float at = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(swings);
    // At fraction 1 the cap keeps i on the last interval with t = 1, which yields the closing
    // zero.
    const int i = std::min(static_cast<int>(at), swings - 1);
    const float t = at - static_cast<float>(i);
    float a[4] = {};
    float b[4] = {};
    Swing(r, i, a);
    Swing(r, i + 1, b);
    for (int k = 0; k < r.count; ++k) {
        out[k] = a[k] + (b[k] - a[k]) * t;
    }
}

} // namespace eng::detail
