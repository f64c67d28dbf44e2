/*
 * Checks the conversions from text to numbers, booleans, arrays, vectors and enum values. A
 * conversion that fails does not throw: it returns zero or the enum's None and, in most cases,
 * logs an error holding the function's name and the rejected text. The fixture captures the log,
 * so the tests compare both the returned value and the exact error lines. Array and vector
 * conversions split the text first and then treat each part like a single value, with its own
 * error.
 */
#include "framework/core/MethodExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Core::Tools::MethodExtension::MethodExtensions;

namespace {

enum class Suit : int { None = 0, Bamboo = 1, Dots = 2 };

} // namespace

// ToEnum finds the names through this specialization, which must be declared before the first use
// of ToEnum<Suit>. It cannot be placed inside the unnamed namespace, so that one is closed above
// and opened again below.
template <> struct Core::Tools::MethodExtension::EnumNames<Suit> {
    static constexpr std::array<std::pair<std::string_view, Suit>, 3> members = {
        {{"None", Suit::None}, {"Bamboo", Suit::Bamboo}, {"Dots", Suit::Dots}}};
};

namespace {

class MethodExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::SetConsole(false); }
    eng::LogCapture log;
    // Returns the error texts in the order they were logged and leaves out other levels, so a test
    // can compare the whole list and notice extra errors too.
    [[nodiscard]] std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        for (const auto& [level, text] : log.Lines()) {
            if (level == eng::LogLevel::Error) {
                lines.push_back(text);
            }
        }
        return lines;
    }
};

} // namespace

TEST_F(MethodExtensionsTest, ToIntReadsPlainIntegersAndLogsTheRest) {
    struct Case {
        std::string text;
        int value;
        bool fails;
    };
    // Surrounding blanks and a sign are accepted; separators, fractions, hex prefixes and empty
    // text are not. The last two rows mark the upper limit: 2147483647 fits an int, one more fails
    // and gives 0 instead of wrapping.
    const std::vector<Case> cases = {
        {" 42 ", 42, false},     {"-7", -7, false}, {"+3", 3, false},  {"1,000", 0, true},
        {"4.5", 0, true},        {"", 0, true},     {"0x10", 0, true}, {"2147483647", 2147483647, false},
        {"2147483648", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The capture lasts for the whole test, so errors from the previous row would otherwise be
        // counted again.
        log.Clear();
        EXPECT_EQ(MethodExtensions::ToInt(c.text), c.value);
        EXPECT_EQ(Errors(),
                  c.fails ? std::vector<std::string>{"ToInt Failed! —— " + c.text} : std::vector<std::string>{});
    }
}

TEST_F(MethodExtensionsTest, OtherNumberKindsLogTheirOwnName) {
    EXPECT_EQ(MethodExtensions::ToLong("9000000000"), 9000000000LL);
    // Unlike ToInt, ToFloat accepts a comma as a thousands separator.
    EXPECT_FLOAT_EQ(MethodExtensions::ToFloat("1,000.5"), 1000.5f);
    EXPECT_DOUBLE_EQ(MethodExtensions::ToDouble("2.5e3"), 2500.0);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(MethodExtensions::ToLong("x"), 0);
    EXPECT_EQ(MethodExtensions::ToFloat("x"), 0.0f);
    EXPECT_EQ(MethodExtensions::ToDouble("x"), 0.0);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"ToLong Failed! —— x", "ToFloat Failed! —— x", "ToDouble Failed! —— x"}));
}

// Case is ignored but blanks are not trimmed, so " 1" and "true " are false. Unknown text such as
// "yes" is a plain false and logs nothing.
TEST_F(MethodExtensionsTest, ToBoolIsTrueForOneAndTrueOnly) {
    for (const char* text : {"1", "true", "TRUE", "tRuE"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(MethodExtensions::ToBool(text));
    }
    for (const char* text : {"0", "yes", " 1", "", "true "}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(MethodExtensions::ToBool(text));
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MethodExtensionsTest, ArraysKeepEmptyPartsAndLogEachFailure) {
    // The empty middle part is kept and converted like any other, which gives 0 and one error.
    // Wholly empty text is different: it gives no elements and no error.
    EXPECT_EQ(MethodExtensions::ToIntArray("1,,3", ','), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(Errors().size(), 1u);
    log.Clear();
    EXPECT_TRUE(MethodExtensions::ToIntArray("", ',').empty());
    EXPECT_TRUE(MethodExtensions::ToStringArray("", ',').empty());
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(MethodExtensions::ToStringArray("4,100", ','), (std::vector<std::string>{"4", "100"}));
    EXPECT_EQ(MethodExtensions::ToBoolArray("1|0|true", '|'), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(MethodExtensions::ToLongArray("5;x", ';'), (std::vector<std::int64_t>{5, 0}));
    EXPECT_EQ(MethodExtensions::ToDoubleArray("0.5", ','), (std::vector<double>{0.5}));
}

TEST_F(MethodExtensionsTest, ToVectorFillsMissingComponentsWithZero) {
    struct Case {
        const char* text;
        float x, y, z;
    };
    // Brackets are optional, a fourth component is dropped, and missing ones become 0 without an
    // error.
    const std::vector<Case> cases = {
        {"(1,2,3)", 1, 2, 3}, {"(4)", 4, 0, 0}, {"1,2,3,4", 1, 2, 3}, {"", 0, 0, 0}, {"(1.5,-2)", 1.5f, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::Vec3 v = MethodExtensions::ToVector(c.text);
        EXPECT_FLOAT_EQ(v.x, c.x);
        EXPECT_FLOAT_EQ(v.y, c.y);
        EXPECT_FLOAT_EQ(v.z, c.z);
    }
    EXPECT_TRUE(Errors().empty());
    // The unreadable x is logged and becomes 0, but the components after it are still read.
    eng::Vec3 bad = MethodExtensions::ToVector("(a,2)");
    EXPECT_FLOAT_EQ(bad.y, 2.0f);
    EXPECT_EQ(Errors(), std::vector<std::string>{"ToFloat Failed! —— a"});
}

TEST_F(MethodExtensionsTest, ToEnumReadsNamesAndNumbers) {
    EXPECT_EQ(MethodExtensions::ToEnum<Suit>("Dots", true), Suit::Dots);
    EXPECT_EQ(MethodExtensions::ToEnum<Suit>("1", true), Suit::Bamboo);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(MethodExtensions::ToEnum<Suit>("Winds", false), Suit::None);
    EXPECT_TRUE(Errors().empty()) << "logs only when asked";
    EXPECT_EQ(MethodExtensions::ToEnum<Suit>("Winds", true), Suit::None);
    // The message carries the enum's bare name, without its namespace.
    EXPECT_EQ(Errors(), std::vector<std::string>{"ToEnum<Suit> Failed! —— Winds"});
    EXPECT_EQ(MethodExtensions::ToInt(Suit::Dots), 2);
}
