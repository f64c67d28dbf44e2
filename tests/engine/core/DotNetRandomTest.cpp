/*
 * Pins the generator's output to fixed numbers, so a change to the seeding or to the scaling of
 * samples shows up at once. Raw samples are checked per seed first, then the bounded, fractional
 * and very wide draws built on them. The order of draws matters throughout, since a generator
 * moves on with its samples. Refused calls are checked through captured log output and by
 * comparing the stream with a fresh generator.
 */
#include "engine/core/DotNetRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "engine/core/Log.h"

TEST(DotNetRandom, SeedsGiveTheKnownFirstSamples) {
    struct Case {
        int seed;
        std::array<int, 5> samples;
    };
    const Case cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
        {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
        {999, {1351050993, 2024055590, 122460634, 1691463017, 516012789}},
        {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
        {-42, {1434747710, 302596119, 269548474, 1122627734, 361709742}}, // the seed's magnitude counts
        {161803398, {1639093931, 386245568, 1693263304, 12808401, 104424774}},
        {161803399, {613510103, 1016357251, 1046844936, 471173604, 1073983017}}, // wraps while seeding
        {INT_MAX, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
        {INT_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        eng::DotNetRandom rng(c.seed);
        for (int expected : c.samples) {
            EXPECT_EQ(rng.Next(), expected);
        }
    }
}

TEST(DotNetRandom, TheTableWrapsAroundAfterFiftyFiveDraws) {
    eng::DotNetRandom rng(123);
    // 997 draws are eighteen full passes of 55 plus seven more, so the three values checked next
    // also depend on entries rewritten many times.
    for (int i = 0; i < 997; ++i) {
        (void)rng.Next();
    }
    EXPECT_EQ(rng.Next(), 1316547586);
    EXPECT_EQ(rng.Next(), 1249109403);
    EXPECT_EQ(rng.Next(), 817798807);
}

TEST(DotNetRandom, BoundedDrawsScaleTheSample) {
    EXPECT_EQ(eng::DotNetRandom(999).Next(51), 32);
    eng::DotNetRandom hundred(42);
    // Seed 42 first samples 1434747710, about 0.668 of INT_MAX, so a bound of 100 gives 66. The
    // doubles below are those same samples as fractions.
    for (int expected : {66, 14, 12, 52, 16}) {
        EXPECT_EQ(hundred.Next(100), expected);
    }
    eng::DotNetRandom unit(42);
    EXPECT_DOUBLE_EQ(unit.NextDouble(), 0.6681064659115423);
    EXPECT_DOUBLE_EQ(unit.NextDouble(), 0.14090729837348093);
    EXPECT_DOUBLE_EQ(unit.NextDouble(), 0.12551828945312568);
    eng::DotNetRandom ranged(7);
    for (int expected : {-3, 7, 3, -9, -3}) {
        EXPECT_EQ(ranged.Next(-10, 10), expected);
    }
}

TEST(DotNetRandom, RangesWiderThanIntMaxUseTwoSamplesPerDraw) {
    eng::DotNetRandom rng(7);
    // This span is 2^32 - 1 values, more than an int can hold, so it takes a separate path from
    // the ranged draws above.
    for (int expected : {822959690, -1419354886, -786909591, -91104739, 1811545598}) {
        EXPECT_EQ(rng.Next(INT_MIN, INT_MAX), expected);
    }
}

TEST(DotNetRandom, BadBoundsAreLoggedAndDrawNothing) {
    eng::LogCapture capture;
    eng::Log::SetConsole(false);
    eng::DotNetRandom rng(999);
    EXPECT_EQ(rng.Next(-1), 0);
    EXPECT_EQ(rng.Next(5, 2), 5);
    // Equal bounds are valid input: they give the minimum without an error, which is why two
    // errors are expected and not three.
    EXPECT_EQ(rng.Next(3, 3), 3);
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "DotNetRandom"), 2);
    // The two refused calls drew nothing; the equal-bounds call drew one sample.
    eng::DotNetRandom fresh(999);
    (void)fresh.Next();
    // Both generators now stand at their second sample. One extra or missing draw in the calls
    // above would put them out of step.
    EXPECT_EQ(rng.Next(), fresh.Next());
    eng::Log::SetConsole(true);
}
