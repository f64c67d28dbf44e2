/*
 * Checks a signed time span that counts whole ticks of 100 nanoseconds. The tests cover splitting
 * into parts, building from fractional units and writing the constant text form. Out-of-range
 * input is clamped and logged instead of failing.
 */
#include "engine/core/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"

using eng::TimeSpan;

TEST(TimeSpan, PartsCarryTheSignOfTheWhole) {
    // Each part carries the minus, so the parts add up to the whole again.
    const TimeSpan t = -TimeSpan(1, 2, 3, 4, 500);
    EXPECT_EQ(t.Days(), -1);
    EXPECT_EQ(t.Hours(), -2);
    EXPECT_EQ(t.Minutes(), -3);
    EXPECT_EQ(t.Seconds(), -4);
    EXPECT_EQ(t.Milliseconds(), -500);
    EXPECT_DOUBLE_EQ(TimeSpan(1, 30, 0).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 90).TotalMinutes(), 1.5);
    EXPECT_EQ(t.Duration(), TimeSpan(1, 2, 3, 4, 500));
}

TEST(TimeSpan, FromUnitsKeepsWholeTicks) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000015).Ticks(), 1); // 1.5 ticks: the half is dropped
    EXPECT_EQ(TimeSpan::FromSeconds(-0.00000015).Ticks(), -1);
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(24, 0, 0));
    EXPECT_EQ(TimeSpan::FromMinutes(0.5), TimeSpan(0, 0, 30));
    // Fractions of a millisecond survive: 2.5 ms is 25,000 ticks.
    EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 25'000);
    eng::Log::SetConsole(false);
    eng::LogCapture capture;
    // NaN becomes a zero span, and values beyond the tick range stop at the nearest int64 limit.
    // Each of the three calls logs one error, which the count below relies on.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan());
    EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), INT64_MAX);
    EXPECT_EQ(TimeSpan::FromDays(-1e300).Ticks(), INT64_MIN);
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "TimeSpan"), 3);
    eng::Log::SetConsole(true);
}

TEST(TimeSpan, ToStringWritesTheConstantForm) {
    struct Case {
        TimeSpan span;
        std::string out;
    };
    // The fraction appears only when it is not zero, and then with seven digits. INT64_MIN is the
    // hard case, because negating it overflows.
    const Case cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan(1, 30, 0), "01:30:00"},
        {TimeSpan(3, 4, 5, 6), "3.04:05:06"},
        {-TimeSpan(1, 2, 3, 4, 500), "-1.02:03:04.5000000"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan(INT64_MIN), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(c.span.ToString(), c.out);
    }
}
