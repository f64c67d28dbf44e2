/*
 * Pins the numeric edge cases of the rounding, clamping, interpolation and comparison helpers.
 * Most tests run a table of inputs and expected results, with a trace that names the failing row.
 * The rows lean towards exact halves, negative values, huge values and empty or reversed ranges,
 * where simpler formulas give other answers.
 */
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

TEST(MathUtil, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
    struct Case {
        double in;
        double out;
    };
    // Halves go to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. Doubles near
    // 1e17 have no fractional part left and must come back unchanged.
    const Case cases[] = {{0.5, 0.0},   {1.5, 2.0},    {2.5, 2.0},    {3.5, 4.0},   {-0.5, -0.0},        {-1.5, -2.0},
                          {-2.5, -2.0}, {2.4999, 2.0}, {2.5001, 3.0}, {-2.6, -3.0}, {1e17 + 2, 1e17 + 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in));
        EXPECT_EQ(eng::RoundHalfEven(c.in), c.out);
        EXPECT_EQ(eng::RoundHalfAwayFromZero(c.in), std::round(c.in));
    }
    // The table cannot check this, because -0.0 == 0.0 holds. The sign bit shows that the negative
    // zero is kept.
    EXPECT_TRUE(std::signbit(eng::RoundHalfEven(-0.5)));
}

TEST(MathUtil, RoundToDigitsScalesInDoublePrecision) {
    struct Case {
        double in;
        int digits;
        double even;
        double away;
    };
    // 0.125 is exact, a true half. 2.675 is 2.67499999...82 but its product by 100 rounds to 267.5 in double
    // precision, so it rounds as a half; 1.005 times 100 stays below 100.5.
    const Case cases[] = {{0.125, 2, 0.12, 0.13},    {0.375, 2, 0.38, 0.38},         {2.675, 2, 2.68, 2.68},
                          {1.005, 2, 1.0, 1.0},      {2500000, 0, 2500000, 2500000}, {2.5, 0, 2, 3},
                          {-0.125, 2, -0.12, -0.13}, {1.2345, 20, 1.2345, 1.2345}};
    // 0.125 scales to 12.5, so the two modes part at 0.12 and 0.13. 0.375 scales to 37.5, where
    // both choose 38. Asking for 20 digits leaves 1.2345 as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in) + " to " + std::to_string(c.digits));
        EXPECT_DOUBLE_EQ(eng::RoundHalfEven(c.in, c.digits), c.even);
        EXPECT_DOUBLE_EQ(eng::RoundHalfAwayFromZero(c.in, c.digits), c.away);
    }
}

TEST(MathUtil, RoundToIntHalvesToEvenAndSaturates) {
    struct Case {
        float in;
        int out;
    };
    // 0.49999997f guards against rounding by adding 0.5 and flooring, since that float sum becomes
    // 1. Values beyond the int range stop at its ends, and the lowest int is written as a
    // subtraction because 2147483648 does not fit an int.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},        {2.5f, 2},          {-1.5f, -2},
                          {-2.5f, -2}, {0.49999997f, 0}, {3e9f, 2147483647}, {-3e9f, -2147483647 - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in));
        EXPECT_EQ(eng::RoundToInt(c.in), c.out);
    }
    // Converting NaN to int directly is undefined behaviour in C++, so the helper has to give a
    // fixed result of 0.
    EXPECT_EQ(eng::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // Floor goes down and not towards zero: a plain cast of -0.5f would give 0.
    EXPECT_EQ(eng::FloorToInt(-0.5f), -1);
    EXPECT_EQ(eng::CeilToInt(0.1f), 1);
}

TEST(MathUtil, ClampChecksMinFirstEvenForAReversedRange) {
    EXPECT_EQ(eng::Clamp(5, 0, 3), 3);
    EXPECT_EQ(eng::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(eng::Clamp(2, 0, 3), 2);
    // With min above max the order of the checks decides the result, and std::clamp leaves such a
    // range undefined.
    EXPECT_EQ(eng::Clamp(2, 5, 1), 5); // below min
    EXPECT_EQ(eng::Clamp(7, 5, 1), 1); // not below min, above max
    EXPECT_FLOAT_EQ(eng::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(eng::Clamp01(-0.5f), 0.0f);
}

TEST(MathUtil, LerpLimitsTAndInverseLerpHandlesAnEmptyRange) {
    EXPECT_FLOAT_EQ(eng::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(eng::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(eng::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    // The unclamped form runs past the end: 10 + (20 - 10) * 2 = 30, where Lerp stops at 20.
    EXPECT_FLOAT_EQ(eng::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(eng::InverseLerp(0.0f, 10.0f, 5.0f), 0.5f);
    // Equal ends would mean dividing by zero, so the result is fixed at 0 whatever the value.
    EXPECT_FLOAT_EQ(eng::InverseLerp(3.0f, 3.0f, 5.0f), 0.0f);
}

TEST(MathUtil, ApproximatelyUsesARelativeToleranceWithATinyFloor) {
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // The smallest positive float is the unit for the floor near zero: seven of these steps still
    // count as equal to 0, eight do not.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Case cases[] = {
        {1.0f, 1.0f, true},        {1.0f, 1.0000001f, true},   {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false}, {0.0f, 7 * tiny, true},
        {0.0f, 8 * tiny, false},   {0.0f, 1e-40f, false},      {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        // The tolerance grows with the operands: a gap of 0.5 passes at one million, while 0.00001
        // fails at 1. Both argument orders are tried because the result must be symmetric.
        EXPECT_EQ(eng::Approximately(c.a, c.b), c.equal);
        EXPECT_EQ(eng::Approximately(c.b, c.a), c.equal);
    }
}
