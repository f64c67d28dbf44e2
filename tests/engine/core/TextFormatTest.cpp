/*
 * Checks how values become text through format strings in the .NET style, with items such as
 * {0:F2}, and through single-value conversion. Most tests hand a table of format, value and
 * expected text to Check, which runs TryFormat on one argument per row; tests with several
 * arguments call Format directly. The two entry points report failure differently: TryFormat
 * returns a result with a reason, while Format logs an error and gives back the format string. The
 * last test feeds random strings to the formatter and the number parsers. Tests that silence the
 * console turn it back on at their end, because that setting is static.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/DotNetRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace text = eng::text;

namespace {

// The value is held as text::Arg so that one table can mix ints, floats, doubles and bools. The
// literal's type matters: 16777216.0f and 16777216.0 are different inputs, since a float carries
// fewer digits.
struct Case {
    std::string format;
    text::Arg value;
    std::string out;
};

// ASSERT_TRUE returns from this helper only, so a format that fails to parse ends its table, while
// a wrong text is recorded and the later rows still run. The trace names the row, as all rows
// share the same lines here.
void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format + " -> " + c.out);
        auto r = text::TryFormat(c.format, c.value);
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(r.value(), c.out);
    }
}

// Stands for a class type that has nothing to offer the formatter but a ToString member; Tile{4}
// must come out as "Tile#4".
struct Tile {
    int id = 0;
    [[nodiscard]] std::string ToString() const { return "Tile#" + std::to_string(id); }
};

} // namespace

TEST(TextFormat, TheFormatsTheGameWrites) {
    Check({
        {"{0}d", 1, "1d"},
        {"{0}d", 0, "0d"},
        {"{0:F0}%", 42.5, "43%"}, // an exact half goes away from zero
        {"{0:F0}%", 0.3 * 100, "30%"},
        {"{0:F0}%", (1 - 0.65) * 100, "35%"},
        {"Load the game scene without cell data... {0:F2}%", 0.4567f * 100,
         "Load the game scene without cell data... 45.67%"},
        {"x{0}", 3, "x3"},
        {"+{0}", 25, "+25"},
        {"\xEF\xBF\xA5{0}", 6.0f,
         "\xEF\xBF\xA5"
         "6"},
        {"RankyCellNode ({0})", 27, "RankyCellNode (27)"},
        {"<color #56ff11>{0}</color>", 2, "<color #56ff11>2</color>"},
        {"adMoney is {0}", 0.0123, "adMoney is 0.0123"},
        {"isSuccess is {0}", false, "isSuccess is False"},
    });
    EXPECT_EQ(text::Format("Layer{0}-{1}", 6, "Panel"), "Layer6-Panel");
    // Items may name arguments in any order: {3} comes first and takes the fourth argument. Its
    // value is above the 32-bit range, so narrowing it to int would show in the text.
    EXPECT_EQ(text::Format("The totalBytes is {3}, {0} {1} {2}", "pack", 2, -1, std::int64_t{5000000000}),
              "The totalBytes is 5000000000, pack 2 -1");
}

// Without a specifier a number gets the fewest digits that still read back as the same value, so
// 0.1f gives 0.1 and not its longer exact expansion. The switch to exponent form depends on the
// type: a double stays plain at 1e16 and changes at 1e17, while the float 1e9f already changes. On
// the small side 0.0001 stays plain and 1e-5 becomes 1E-05.
TEST(TextFormat, ShortestRoundTripForFloatsAndDoubles) {
    Check({
        {"{0}", 0.1f, "0.1"},
        {"{0}", 0.1, "0.1"},
        {"{0}", 1.0 / 3, "0.3333333333333333"},
        {"{0}", 1e-5, "1E-05"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 1.5e300, "1.5E+300"},
        {"{0}", 5e-324, "5E-324"},
        {"{0}", -0.0, "-0"},
        {"{0}", 100.0, "100"},
        {"{0}", -60.0, "-60"},
        {"{0}", 1e16, "10000000000000000"},
        {"{0}", 1e17, "1E+17"},
        {"{0}", 16777216.0f, "16777216"},
        {"{0}", 1e9f, "1E+09"},
        {"{0}", FLT_MAX, "3.4028235E+38"},
        {"{0}", 0.3f, "0.3"},
        {"{0}", 1.1f, "1.1"},
        {"{0:R}", 0.1, "0.1"},
        {"{0}", NAN, "NaN"},
        {"{0}", INFINITY, "Infinity"},
        {"{0:F2}", -INFINITY, "-Infinity"},
    });
}

// F and N round the exact binary value, not the decimal literal in the source. 0.125 is stored
// exactly, so it is a true half and goes to 0.13; 2.675 is stored slightly low, so it goes to
// 2.67. A missing precision means two digits. INT_MIN is included because its magnitude does not
// fit in an int.
TEST(TextFormat, FixedAndNumberRoundTheExactValue) {
    Check({
        {"{0:F2}", 0.125, "0.13"}, // exactly halfway: away from zero
        {"{0:F2}", -0.125, "-0.13"},
        {"{0:F2}", 1.005, "1.00"}, // 1.00499999999999989...
        {"{0:F2}", 2.675, "2.67"}, // 2.67499999999999982...
        {"{0:F1}", 0.25f, "0.3"},
        {"{0:F2}", 1.005f, "1.00"}, // the float's own value, 1.00499999523...
        {"{0:F0}", 2.5, "3"},
        {"{0:F0}", 0.5, "1"},
        {"{0:F0}", 0.49999999999999994, "0"},
        {"{0:F}", 3.0, "3.00"},
        {"{0:F3}", 12, "12.000"},
        {"{0:F2}", -0.001, "-0.00"}, // a floating zero keeps its sign
        {"{0:F20}", 0.1, "0.10000000000000000555"},
        {"{0:N0}", 1234567.5, "1,234,568"},
        {"{0:N}", -1234.5, "-1,234.50"},
        {"{0:N2}", 1234.565, "1,234.57"}, // 1234.56500000000005...
        {"{0:N2}", 1.255, "1.25"},        // 1.25499999999999989...
        {"{0:N2}", 8.125, "8.13"},
        {"{0:N0}", 100, "100"},
        {"{0:N1}", 1000, "1,000.0"},
        {"{0:N0}", INT_MIN, "-2,147,483,648"},
    });
}

// D counts digits without the sign, so -7 with D3 is -007. X writes two's complement at the width
// of the argument's type: eight F's for an int of -1, sixteen for a 64-bit one. P multiplies by
// 100 before it rounds, so 0.125 with P0 goes through 12.5 to 13 %. G moves to exponent form when
// the integer digits exceed its precision, as 12345 does with G2. C shows a negative in
// parentheses instead of with a minus.
TEST(TextFormat, OtherStandardSpecifiers) {
    Check({
        {"{0:D3}", 7, "007"},
        {"{0:D3}", -7, "-007"},
        {"{0:D}", 0, "0"},
        {"{0:D2}", 12345, "12345"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:X}", std::int64_t{-1}, "FFFFFFFFFFFFFFFF"},
        {"{0:X}", 0u, "0"},
        {"{0:P}", 0.5, "50.00 %"},
        {"{0:P0}", 0.125, "13 %"},
        {"{0:P1}", -0.0005, "-0.1 %"},
        {"{0:P0}", 12, "1,200 %"},
        {"{0:E}", 1234.5, "1.234500E+003"},
        {"{0:e2}", 0.000123, "1.23e-004"},
        {"{0:E0}", 25.0, "3E+001"},
        {"{0:E2}", 0, "0.00E+000"},
        {"{0:G3}", 1234.5, "1.23E+03"},
        {"{0:G3}", 0.125, "0.125"},
        {"{0:G2}", 0.125, "0.13"},
        {"{0:G2}", 12345, "1.2E+04"},
        {"{0:G}", 12345, "12345"},
        {"{0:g4}", 0.00001234, "1.234e-05"},
        {"{0:C}", 1234.5,
         "\xC2\xA4"
         "1,234.50"},
        {"{0:C0}", -3,
         "(\xC2\xA4"
         "3)"},
    });
}

// Unlike F, a custom pattern first cuts a double to 15 significant digits: 1.005 becomes a clean
// half and gives 1.01, where F2 gives 1.00. Commas at the end of the integer part divide by 1000
// each, so "0," turns 1234567 into 1234.567 and then 1235. A bare % multiplies by 100, but a
// quoted one is plain text. Sections are positive;negative;zero, and the negative section gets no
// automatic minus.
TEST(TextFormat, CustomPatterns) {
    Check({
        {"{0:0.00}", 3.14159, "3.14"},
        {"{0:0.00}", 0.125, "0.13"},
        {"{0:0.00}", 1.005, "1.01"},              // 15 digits first
        {"{0:0.00}", 16777216.0f, "16777220.00"}, // 7 digits for a float
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,##0}", 12, "12"},
        {"{0:#,##0}", -1234.5, "-1,235"},
        {"{0:00}", 5, "05"},
        {"{0:00}", 123, "123"},
        {"{0:00}", 2.5, "03"},
        {"{0:0.#}", 2.0, "2"},
        {"{0:0.#}", 2.25, "2.3"},
        {"{0:#.##}", 0.0, ""},
        {"{0:000.000}", -3.14159, "-003.142"},
        {"{0:0%}", 0.256, "26%"},
        {"{0:0.0%}", 0.256, "25.6%"},
        {"{0:0,}", 1234567, "1235"},
        {"{0:#,##0,,}", 1234567890, "1,235"},
        {"{0:0'%'}", 5, "5%"},
        {"{0:\\#0}", 5, "#5"},
        {"{0:Lv\\.0}", 12, "Lv.12"},
        {"{0:0 'E0'}", 7, "7 E0"},
        {"{0:#,##0.00;(#,##0.00);zero}", -1234.567, "(1,234.57)"},
        {"{0:#,##0.00;(#,##0.00);zero}", 0.001, "zero"}, // rounds to zero: the zero section
        {"{0:0;neg}", -5, "neg"},
        {"{0:0.00}", -0.001, "0.00"}, // a custom pattern drops the sign of a zero
    });
}

TEST(TextFormat, ItemsEscapesAlignmentAndKinds) {
    EXPECT_EQ(text::Format("{{0}} {0} }}{{", 1), "{0} 1 }{");
    // A positive width pads on the left and a negative one on the right. The width applies after
    // formatting: 2.25 with F1 is "2.3", already three wide, so nothing is added.
    EXPECT_EQ(text::Format("[{0,5}] [{0,-5}] [{1,3:F1}]", "ab", 2.25), "[   ab] [ab   ] [2.3]");
    EXPECT_EQ(text::Format("[{0,4}]", "\xE4\xB8\xAD\xE6\x96\x87"),
              "[  \xE4\xB8\xAD\xE6\x96\x87]"); // widths in UTF-16 units
    EXPECT_EQ(text::Format("[{0,2}]", "long"), "[long]");
    // Blanks are accepted around the index and the width. D2 gives "04", then -3 adds one blank on
    // the right.
    EXPECT_EQ(text::Format("{0 , -3 :D2}|", 4), "04 |");
    EXPECT_EQ(text::Format("{0}{1}{0}", 'a', true), "aTruea");
    EXPECT_EQ(text::Format("{0:F2}", "text"), "text"); // texts ignore formats
    // A null C string formats as empty text, so the pointer must be tested before it is read.
    const char* none = nullptr;
    EXPECT_EQ(text::Format("<{0}>", none), "<>");
    EXPECT_EQ(text::Format("{0}", Tile{4}), "Tile#4");
    // The edges of the integer types: the largest unsigned 64-bit value would turn into -1 if it
    // went through a signed type, and std::int8_t is a character type in C++ yet must print as the
    // number 9.
    EXPECT_EQ(text::Format("{0} {1} {2}", std::uint64_t{18446744073709551615ull}, short{-3}, std::int8_t{9}),
              "18446744073709551615 -3 9");
    EXPECT_EQ(text::Format("no items"), "no items");
}

TEST(TextFormat, BadItemsFailWithAReason) {
    struct Bad {
        std::string format;
        std::string reason;
    };
    const Bad cases[] = {
        {"{0", "bad format item"},          {"{0:F2", "bad format item"},        {"{a}", "bad format item"},
        {"{}", "bad format item"},          {"{0,}", "bad format item"},         {"}", "unmatched '}'"},
        {"x}y", "unmatched '}'"},           {"{1}", "index 1 with 1 arguments"}, {"{0:Q}", "bad format specifier"},
        {"{0:D2}", "bad format specifier"}, // D is for integers
        {"{0:F100}", "precision above 99"}, {"{0:{}", "bad format item"},        {"{0:0.0E+0}", "exponent patterns"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.format);
        // Each format gets the same single double. That is why D2 is refused here and why index 1
        // is out of range.
        auto r = text::TryFormat(c.format, 1.5);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << r.error();
    }
}

TEST(TextFormat, FormatLogsAFailureAndKeepsTheText) {
    eng::Log::SetConsole(false);
    eng::LogCapture capture;
    // A broken format comes back unchanged, so the caller still has something to show, and exactly
    // one error is logged. ToString with an unknown specifier falls back to the plain form of the
    // value.
    EXPECT_EQ(text::Format("{0", 1), "{0");
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "text::Format"), 1);
    EXPECT_EQ(text::ToString(2.5, "Q"), "2.5");
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "text::ToString"), 1);
    eng::Log::SetConsole(true);
}

TEST(TextFormat, ToStringOfSingleValues) {
    EXPECT_EQ(text::ToString(42), "42");
    EXPECT_EQ(text::ToString(std::int64_t{-9000000000}), "-9000000000");
    EXPECT_EQ(text::ToString(0.1f), "0.1");
    EXPECT_EQ(text::ToString(true), "True");
    EXPECT_EQ(text::ToString(1234.5678, "F2"), "1234.57");
    EXPECT_EQ(text::ToString(7, "00"), "07");
    EXPECT_EQ(text::JoinValues(",", std::vector<double>{0.5, 2, 1e-7}), "0.5,2,1E-07");
}

TEST(TextFormat, ArbitraryFormatsAndTextsNeverCrash) {
    // Random texts over the characters the formatter and parsers react to: only results or reasons come out.
    eng::Log::SetConsole(false);
    // The fixed seed yields the same strings on each run, so a crash can be reproduced.
    eng::DotNetRandom rng(5);
    const std::string alphabet = "0123456789{}:,;.-+#%eE'\"\\ FNDXPGRC\xE2\x82\xAC\xFF";
    for (int i = 0; i < 20000; ++i) {
        std::string s;
        for (int n = rng.Next(14); n > 0; --n) {
            // Picks single bytes, not characters, so the three-byte sequence in the alphabet
            // usually arrives cut and 0xFF, which is never valid UTF-8, turns up as well.
            s.push_back(alphabet[static_cast<std::size_t>(rng.Next(static_cast<int>(alphabet.size())))]);
        }
        (void)text::TryFormat(s, 1234.5678, -7, "x", 0.1f);
        (void)text::TryToString(-0.000123456, s);
        (void)text::TryToString(987654321, s);
        (void)text::ParseInt(s);
        (void)text::ParseDouble(s);
    }
    eng::Log::SetConsole(true);
}
