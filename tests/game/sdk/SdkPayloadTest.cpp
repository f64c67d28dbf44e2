// Payload fields, numbers, truth values and status payloads of the native messages.
#include "game/sdk/SdkPayload.h"

#include <gtest/gtest.h>

using namespace Marrowlight::GameSDK;

// Checks the payload helpers as plain functions from text to values, with no fixture or device.
// Split cuts at each bar, the parsers return an empty optional for text they can't read, and
// ParseStatus needs exactly two readable fields.
TEST(SdkPayload, FieldsKeepEmptyOnesAndTrimNothing) {
    EXPECT_EQ(payload::Split(""), (std::vector<std::string>{""}));
    EXPECT_EQ(payload::Split("a||c"), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(payload::Split("a|b|c|"), (std::vector<std::string>{"a", "b", "c", ""}));
    EXPECT_EQ(payload::Split(" a |b"), (std::vector<std::string>{" a ", "b"}));
}

TEST(SdkPayload, NumbersAndTruthValuesFollowTheInvariantForms) {
    struct Case {
        const char* text;
        bool intOk;
        bool boolOk;
        bool doubleOk;
    };
    // The flags stand for int, bool and double in that order. Outer spaces are allowed, 2147483648
    // is one past the int range but still a double, and "1,5" fails everywhere because a comma is
    // not accepted in a number.
    const Case cases[] = {
        {"7", true, false, true},          {" -12 ", true, false, true},   {"+3", true, false, true},
        {"2147483648", false, false, true}, {"x", false, false, false},    {"", false, false, false},
        {"1,5", false, false, false},       {"0.0125", false, false, true}, {"TRUE", false, true, false},
        {" false ", false, true, false},    {"yes", false, false, false},  {"1e3", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(payload::ParseInt(c.text).has_value(), c.intOk);
        EXPECT_EQ(payload::ParseBool(c.text).has_value(), c.boolOk);
        EXPECT_EQ(payload::ParseDouble(c.text).has_value(), c.doubleOk);
    }
    EXPECT_EQ(*payload::ParseLong("4294967296"), 4294967296LL);
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int
    // literal.
    EXPECT_EQ(*payload::ParseInt("-2147483648"), -2147483647 - 1);
    EXPECT_DOUBLE_EQ(*payload::ParseDouble("0.0125"), 0.0125);
}

TEST(SdkPayload, StatusPayloadsNeedATruthValueAndAnInteger) {
    struct Case {
        const char* text;
        bool ok;
    };
    // A good first field is not enough: "true|" has an empty code and "true|1|2" has three fields.
    // "1|0" fails because a number is no truth value.
    const Case cases[] = {{"true|0", true},  {"TRUE|0", true},  {" true | 5 ", true}, {"false|12", true},
                          {"true|", false},  {"true|1|2", false}, {"yes|0", false},   {"1|0", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(payload::ParseStatus(c.text).has_value(), c.ok);
    }
    const auto status = payload::ParseStatus("false|12");
    EXPECT_FALSE(status->isSuccess);
    EXPECT_EQ(status->errorCode, 12);
}
