// A seeded generator that repeats the .NET System.Random sequence for the same seed exactly.
#pragma once

#include <array>
#include <cstdint>

namespace eng {

/// Knuth's subtractive generator as .NET seeds and draws it: the same seed gives the same Next, Next(max),
/// Next(min, max) and NextDouble values as `new System.Random(seed)` does. Draws never allocate.
class DotNetRandom {
public:
    /// Seeded from the clock (for generators whose sequence need not repeat).
    DotNetRandom();
    explicit DotNetRandom(int seed);

    /// A sample in [0, int.MaxValue).
    [[nodiscard]] int Next();
    /// In [0, max); 0 when max is 0. A negative max is an error: logged, 0 returned, nothing drawn.
    [[nodiscard]] int Next(int max);
    /// In [min, max); min when min equals max. min > max is an error: logged, min returned, nothing drawn.
    [[nodiscard]] int Next(int min, int max);
    /// In [0, 1).
    [[nodiscard]] double NextDouble();

private:
    [[nodiscard]] int InternalSample();
    [[nodiscard]] double Sample() { return InternalSample() * (1.0 / 2147483647.0); }
    [[nodiscard]] double SampleForLargeRange();

    std::array<std::int32_t, 56> m_seedArray{};
    int m_inext = 0;
    int m_inextp = 21;
};

} // namespace eng
