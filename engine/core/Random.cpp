/*
 * Keeps one process-wide generator state of four 32-bit words and turns its output into integers
 * and floats. Both Range overloads and Value draw through NextUInt32, which seeds on first use, so
 * Seed or SetState must come before the first draw if the sequence is to repeat.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace eng {

namespace {

// Advances x in place, so successive calls give different words. The mixing maps distinct inputs
// to distinct outputs, so the two calls in Seed cannot both return zero and the state never starts
// all zero.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must stay within 1 to 31, because k = 0 would shift by 32, which is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

} // namespace

void Random::Seed(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    s_state.words = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
                     static_cast<std::uint32_t>(b >> 32)};
    s_seeded = true;
}

void Random::EnsureSeeded() {
    if (!s_seeded) {
        std::random_device device;
        const auto clock = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        Seed(device() ^ clock);
    }
}

std::uint32_t Random::NextUInt32() {
    EnsureSeeded();
    auto& s = s_state.words;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] is overwritten below; the order of these updates defines the sequence.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Lemire's multiply-and-reject: unbiased for every range width up to 2^32 - 1.
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // The high 32 bits are the offset. For Range(1, 7) the width is 6, and a draw of 0xC0000000
    // gives 4.5 * 2^32, so offset 4 and result 5.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt32()) * range;
    auto low = static_cast<std::uint32_t>(m);
    if (low < range) {
        // Equals 2^32 mod range without 64-bit division: 4 for a width of 6. It is below range, so
        // the outer test skips the division for most draws.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt32()) * range;
            low = static_cast<std::uint32_t>(m);
        }
    }
    // Added in 64 bits, since the offset can exceed INT_MAX when min is negative.
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    const std::uint32_t bits = NextUInt32() >> 8;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float min, float max) {
    const double t = Value();
    // The difference is taken in double because two large floats of opposite sign could overflow
    // in single precision.
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    const auto result = static_cast<float>(value);
    return result < lo ? lo : (result > hi ? hi : result);
}

Random::State Random::GetState() {
    EnsureSeeded();
    return s_state;
}

void Random::SetState(const State& state) {
    s_state = state;
    if (state.words == std::array<std::uint32_t, 4>{}) {
        s_state.words[0] = 1; // the all-zero state would only ever give zeros
    }
    s_seeded = true;
}

} // namespace eng
