/*
 * Checks the parsers that turn text into integers, floating-point numbers and bools. Each returns
 * an optional, and input outside the grammar gives nullopt. Numbers that are too large differ by
 * kind: an integer parser returns nullopt, while a floating-point parser returns infinity. Most
 * tests walk a table of input and expected value, and one sends numbers through ToString and back
 * to tie the parsers to the formatter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Text.h"

namespace text = eng::text;

TEST(TextParse, IntegersTakeWhiteSpaceASignAndDigitsOnly) {
    struct Case {
        std::string in;
        std::optional<int> out;
    };
    // White space is dropped at both ends, but the sign must touch the first digit, so "- 1"
    // fails. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit in an
    // int literal.
    const Case cases[] = {
        {" 42 ", 42},
        {"\t12\r\n", 12},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1,000", std::nullopt},
        {"4.5", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"+", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"- 1", std::nullopt},
        {"\xD9\xA3", std::nullopt}, // an Arabic-Indic digit
    };
    for (const Case& c : cases) {
        // The brackets make blanks and empty inputs visible in a failure message.
        SCOPED_TRACE("[" + c.in + "]");
        EXPECT_EQ(text::ParseInt(c.in), c.out);
    }
}

TEST(TextParse, Int64CoversItsWholeRange) {
    EXPECT_EQ(text::ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    // The lowest value has a magnitude one above the maximum, so a parser that reads the digits as
    // a positive number and negates afterwards would overflow here.
    EXPECT_EQ(text::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(text::ParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(text::ParseInt64(" 638400000000000000 "), 638400000000000000);
}

TEST(TextParse, DoublesTakeTheInvariantFloatGrammar) {
    struct Case {
        std::string in;
        std::optional<double> out;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Commas are skipped in the integer part once a digit has been read, with no check on group
    // size: "1,,2" is 12, but ",5" fails. Digits may be missing on one side of the point, not on
    // both, and an exponent mark needs at least one digit after it. Values too small to represent
    // become 0.
    const Case cases[] = {
        {"3.25", 3.25},
        {" -3.25 ", -3.25},
        {"+1", 1},
        {"1,000.5", 1000.5},
        {"1,,2", 12},
        {"1,", 1},
        {".5", 0.5},
        {"5.", 5},
        {"1e5", 1e5},
        {"1E-3", 1e-3},
        {"-.5e1", -5},
        {"0.1", 0.1},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0},
        {"Infinity", inf},
        {"-infinity", -inf},
        {"+INFINITY", inf},
        {",5", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1_0", std::nullopt},
        {"", std::nullopt},
        {"1.5f", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1.0.", std::nullopt},
        {"12,345,678.125", 12345678.125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.in + "]");
        EXPECT_EQ(text::ParseDouble(c.in), c.out);
    }
    // NaN is not equal to itself, so the table's EXPECT_EQ could not check it. In the same way -0
    // compares equal to 0, and only signbit shows that the sign was kept.
    EXPECT_TRUE(std::isnan(*text::ParseDouble(" NaN ")));
    EXPECT_TRUE(std::isnan(*text::ParseDouble("-nan")));
    EXPECT_TRUE(std::signbit(*text::ParseDouble("-0")));
}

TEST(TextParse, FloatsRoundOnceToSinglePrecision) {
    // 1.00000005960464477539062500001 lies just above the halfway point between two floats: rounding
    // through double first would land on the halfway double and then round to even (down).
    EXPECT_EQ(text::ParseFloat("1.00000005960464477539062500001"), 1.00000011920928955078125f);
    EXPECT_EQ(text::ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(text::ParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
    // This lies beyond the halfway point above the largest float and so rounds to infinity, while
    // 3.4028235e38 just above still rounds down to that largest float.
    EXPECT_EQ(text::ParseFloat("3.4028236e38"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(text::ParseFloat("1e-46"), 0.0f);
    EXPECT_EQ(text::ParseFloat("abc"), std::nullopt);
}

// Compares with exact equality, because the plain form promises enough digits to restore the same
// bits. The values include the largest double and 1e-40f, a subnormal float.
TEST(TextParse, FormattedNumbersReadBack) {
    for (double v : {0.1, 1.0 / 3, 1e-5, 123456789.125, -2.5e-300, 1.7976931348623157e308}) {
        const std::string s = text::ToString(v);
        SCOPED_TRACE(s);
        EXPECT_EQ(text::ParseDouble(s), v);
    }
    for (float v : {0.1f, 16777216.0f, 1e-40f, 3.4028235e38f}) {
        const std::string s = text::ToString(v);
        SCOPED_TRACE(s);
        EXPECT_EQ(text::ParseFloat(s), v);
    }
    // N2 writes "1,234,567.50", so this works only because ParseDouble accepts group commas.
    EXPECT_EQ(text::ParseDouble(text::ToString(1234567.5, "N2")), 1234567.5);
}

// White space at the ends and letter case are ignored, but the whole word must match; numbers and
// other words are not taken as bools.
TEST(TextParse, BoolsAreTrueOrFalseInAnyCase) {
    struct Case {
        std::string in;
        std::optional<bool> out;
    };
    const Case cases[] = {
        {"true", true},      {"TRUE", true},        {" True ", true},   {"false", false},        {"fAlSe\n", false},
        {"1", std::nullopt}, {"yes", std::nullopt}, {"", std::nullopt}, {"truee", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.in + "]");
        EXPECT_EQ(text::ParseBool(c.in), c.out);
    }
}
