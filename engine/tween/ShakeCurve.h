// Shakes: a deterministic run of offsets that swing from side to side around the start (internal).
#pragma once

#include <cstdint>

namespace eng::detail {

struct TweenRecord;

class ShakeCurve {
public:
    /// The offset from the start value at the given fraction of the shake (clamped to [0, 1]).
    static void Offset(const TweenRecord& r, float fraction, float* out);
    /// The number of swings the record's shake makes (at least 2).
    [[nodiscard]] static int Swings(const TweenRecord& r);
    /// A repeatable value in [0, 1) for a seed and an index.
    [[nodiscard]] static float Noise(std::uint32_t seed, std::uint32_t index);

private:
    static void Swing(const TweenRecord& r, int i, float* out);
};

} // namespace eng::detail
