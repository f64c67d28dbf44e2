/*
 * Fills a 56-slot table from a seed and then draws by subtracting one slot from another. The
 * integer draws, NextDouble and the large-range path all go through InternalSample, which
 * overwrites a slot and moves both indices, so the sequence depends on the number and order of
 * earlier draws. Nothing here locks, so threads sharing a generator need their own
 * synchronisation.
 */
#include "engine/core/DotNetRandom.h"

#include <chrono>
#include <limits>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr std::int32_t MBIG = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MSEED = 161803398;

// C# int arithmetic is unchecked: it wraps on overflow, which the seeding relies on for large seeds.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

int ClockSeed() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace

DotNetRandom::DotNetRandom() : DotNetRandom(ClockSeed()) {}

DotNetRandom::DotNetRandom(int seed) {
    // Negating the smallest int would overflow, so MBIG stands in for it. Seeds 5 and -5 give the
    // same sequence.
    const std::int32_t subtraction =
        seed == std::numeric_limits<std::int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
    std::int32_t mj = WrapSub(MSEED, subtraction);
    m_seedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1..54 reaches each slot from 1 to 54 once: 21, 42, 8
        // and so on. Slot 0 stays unused.
        const int ii = (21 * i) % 55;
        m_seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) {
            mk = WrapAdd(mk, MBIG);
        }
        mj = m_seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            std::int32_t& entry = m_seedArray[i];
            // The partner lies 31 slots ahead, wrapping within 1..55: i = 1 uses slot 32, i = 25
            // uses slot 1. Entries are updated in place, so later steps read values already
            // changed in this pass.
            entry = WrapSub(entry, m_seedArray[1 + (i + 30) % 55]);
            if (entry < 0) {
                entry = WrapAdd(entry, MBIG);
            }
        }
    }
    m_inext = 0;
    m_inextp = 21;
}

int DotNetRandom::InternalSample() {
    if (++m_inext >= 56) {
        m_inext = 1;
    }
    if (++m_inextp >= 56) {
        m_inextp = 1;
    }
    std::int32_t value = WrapSub(m_seedArray[m_inext], m_seedArray[m_inextp]);
    // Keeps the result below MBIG, so that Sample stays below 1.
    if (value == MBIG) {
        --value;
    }
    if (value < 0) {
        value = WrapAdd(value, MBIG);
    }
    m_seedArray[m_inext] = value;
    return value;
}

double DotNetRandom::SampleForLargeRange() {
    // Two samples: the second picks the sign, so the draw spans twice the int range.
    int result = InternalSample();
    const bool negative = InternalSample() % 2 == 0;
    if (negative) {
        result = -result;
    }
    double d = result;
    // Shifts the draw from [-(MBIG - 1), MBIG - 1] to [0, 2 * MBIG - 2]; the divisor, 2 * MBIG -
    // 1, then keeps the result below 1.
    d += MBIG - 1;
    d /= 2.0 * static_cast<std::uint32_t>(MBIG) - 1;
    return d;
}

int DotNetRandom::Next() {
    return InternalSample();
}

int DotNetRandom::Next(int max) {
    if (max < 0) {
        Log::Error("DotNetRandom.Next: max must not be negative");
        return 0;
    }
    return static_cast<int>(Sample() * max);
}

int DotNetRandom::Next(int min, int max) {
    if (min > max) {
        Log::Error("DotNetRandom.Next: min must not exceed max");
        return min;
    }
    // Computed in 64 bits because the full int span, 4294967295, does not fit an int. Ranges above
    // MBIG take the two-sample path.
    const std::int64_t range = static_cast<std::int64_t>(max) - min;
    if (range <= MBIG) {
        return static_cast<int>(Sample() * static_cast<double>(range)) + min;
    }
    return static_cast<int>(static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) + min);
}

double DotNetRandom::NextDouble() {
    return Sample();
}

} // namespace eng
