// Strict reads of row fields: numbers, texts and lists.
#include "game/app/config/RowReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cfg::Json;

// Runs one read and returns the message of its ConfigFormatError. A read that succeeds yields "no
// failure", which matches none of the expected messages.
std::string Failure(const std::function<void()>& read) {
    try {
        read();
    } catch (const cfg::ConfigFormatError& error) {
        return error.what();
    }
    return "no failure";
}

} // namespace

// The negative case tells truncation from rounding down: -7.9 gives -7, where a floor would give
// -8. Both ends of the 32-bit range are still accepted, and 1e3 counts as a number although it is
// written with an exponent.
TEST(RowReader, IntDropsTheFractionTowardZero) {
    const Json node = Json::parse(R"({"a": 7.9, "b": -7.9, "c": 7, "d": -2147483648, "e": 2147483647, "f": 1e3})");
    const cfg::RowReader reader(node);
    EXPECT_EQ(reader.Int("a"), 7);
    EXPECT_EQ(reader.Int("b"), -7);
    EXPECT_EQ(reader.Int("c"), 7);
    EXPECT_EQ(reader.Int("d"), -2147483648);
    EXPECT_EQ(reader.Int("e"), 2147483647);
    EXPECT_EQ(reader.Int("f"), 1000);
}

TEST(RowReader, NumbersOutsideTheIntRangeFail) {
    // The first two values miss the range by one. 1e20 is too large even for 64 bits, and
    // 18446744073709551615 would turn into -1 if it were first read as a signed 64-bit number, so
    // it must be checked as unsigned.
    const Json node =
        Json::parse(R"({"big": 2147483648, "small": -2147483649, "huge": 1e20, "u": 18446744073709551615})");
    const cfg::RowReader reader(node);
    for (const char* key : {"big", "small", "huge", "u"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Failure([&] { (void)reader.Int(key); }), std::string("field ") + key + " is out of the 32-bit range");
    }
}

// The JSON library can convert true to 1, so the kind has to be tested before any conversion.
TEST(RowReader, OnlyNumbersPassTheNumberCheck) {
    const Json node = Json::parse(R"({"quoted": "7", "null": null, "yes": true, "list": [7], "object": {}})");
    const cfg::RowReader reader(node);
    for (const char* key : {"quoted", "null", "yes", "list", "object"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Failure([&] { (void)reader.Int(key); }), std::string("field ") + key + " is not a number");
        EXPECT_EQ(Failure([&] { (void)reader.Float(key); }), std::string("field ") + key + " is not a number");
    }
}

// Too small and too large are treated differently: 1e-50 lies below the smallest single and
// quietly becomes 0, while 1e39 exceeds the largest, about 3.4e38, and fails.
TEST(RowReader, FloatIsTheNearestSingle) {
    const Json node = Json::parse(R"({"price": 4.99, "whole": 3, "tiny": 1e-50, "big": 1e39})");
    const cfg::RowReader reader(node);
    EXPECT_EQ(reader.Float("price"), 4.99f);
    EXPECT_EQ(reader.Float("whole"), 3.0f);
    EXPECT_EQ(reader.Float("tiny"), 0.0f);
    EXPECT_EQ(Failure([&] { (void)reader.Float("big"); }), "field big is out of the float range");
}

TEST(RowReader, StringsAreTakenAsTheyAre) {
    const Json node = Json::parse(R"({"empty": "", "text": "麻将 3,4", "number": 7, "null": null})");
    const cfg::RowReader reader(node);
    EXPECT_EQ(reader.String("empty"), "");
    // The comma and the space stay in the text; splitting is left to whoever uses the field.
    EXPECT_EQ(reader.String("text"), "麻将 3,4");
    EXPECT_EQ(Failure([&] { (void)reader.String("number"); }), "field number is not a string");
    EXPECT_EQ(Failure([&] { (void)reader.String("null"); }), "field null is not a string");
    EXPECT_EQ(Failure([&] { (void)reader.String("absent"); }), "field absent is missing");
}

// Element positions in the messages count from 0, so the 4 in "mixed" is reported as mixed[1].
// Elements of an int list follow the same truncation as single fields, which turns 2.5 into 2.
TEST(RowReader, ListsCheckEveryElement) {
    const Json node = Json::parse(
        R"({"empty": [], "ints": [1, 2.5, -3], "texts": ["4,100", ""], "mixed": ["4,100", 4], "numbers": [1, "2"],
            "text": "4,100"})");
    const cfg::RowReader reader(node);
    EXPECT_TRUE(reader.StringList("empty").empty());
    EXPECT_TRUE(reader.IntList("empty").empty());
    EXPECT_EQ(reader.IntList("ints"), (std::vector<int>{1, 2, -3}));
    EXPECT_EQ(reader.StringList("texts"), (std::vector<std::string>{"4,100", ""}));
    EXPECT_EQ(Failure([&] { (void)reader.StringList("mixed"); }), "field mixed[1] is not a string");
    EXPECT_EQ(Failure([&] { (void)reader.IntList("numbers"); }), "field numbers[1] is not a number");
    EXPECT_EQ(Failure([&] { (void)reader.StringList("text"); }), "field text is not a list");
}

TEST(RowReader, ARowMustBeAnObject) {
    for (const char* text : {"[]", "\"row\"", "3", "null"}) {
        SCOPED_TRACE(text);
        const Json node = Json::parse(text);
        // The constructor itself refuses the node, before any field is read.
        EXPECT_EQ(Failure([&] { cfg::RowReader reader(node); }), "row is not an object");
    }
}

// The text has just enough digits to read back as the same single, so 0.1f does not show the extra
// digits of its widened double value, and a whole number gets no ".0".
TEST(RowText, FloatsUseTheShortestRoundTripForm) {
    EXPECT_EQ(cfg::FloatText(4.99f), "4.99");
    EXPECT_EQ(cfg::FloatText(0.1f), "0.1");
    EXPECT_EQ(cfg::FloatText(100.0f), "100");
}
