// The field readers shared by components, framework modules and config rows.
#include "engine/data/ComponentFields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::fields::Fraction;
using eng::fields::Json;
using eng::fields::NumberRead;

} // namespace

// Each row is parsed and read, and the outcome must name the right reason for a refusal. A
// fraction under Refuse is WrongKind (7.9), while a whole number beyond 32 bits is OutOfRange
// (2147483648). Cutting toward zero does not rescue a value that is too large, so 1e20 stays
// OutOfRange.
TEST(ComponentFields, IntReadsTellAWrongKindFromAValueOutOfRange) {
    struct Case {
        const char* text;
        Fraction fraction;
        NumberRead found;
        int value; ///< read when found is Ok
    };
    const Case cases[] = {
        {"7", Fraction::Refuse, NumberRead::Ok, 7},
        {"5.0", Fraction::Refuse, NumberRead::Ok, 5},
        {"7.9", Fraction::Refuse, NumberRead::WrongKind, 0},
        {"7.9", Fraction::TowardZero, NumberRead::Ok, 7},
        {"-7.9", Fraction::TowardZero, NumberRead::Ok, -7},
        {"1e3", Fraction::Refuse, NumberRead::Ok, 1000},
        {"-2147483648", Fraction::Refuse, NumberRead::Ok, -2147483648},
        {"2147483647", Fraction::Refuse, NumberRead::Ok, 2147483647},
        {"2147483648", Fraction::Refuse, NumberRead::OutOfRange, 0},
        {"-2147483649", Fraction::Refuse, NumberRead::OutOfRange, 0},
        {"1e20", Fraction::TowardZero, NumberRead::OutOfRange, 0},
        // Past the signed 64-bit range: once read as -1.
        {"18446744073709551615", Fraction::Refuse, NumberRead::OutOfRange, 0},
        {"\"7\"", Fraction::TowardZero, NumberRead::WrongKind, 0},
        {"true", Fraction::Refuse, NumberRead::WrongKind, 0},
        {"null", Fraction::Refuse, NumberRead::WrongKind, 0},
        {"[7]", Fraction::Refuse, NumberRead::WrongKind, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.fraction == Fraction::TowardZero ? " toward zero" : ""));
        // No row expects -99, so finding it afterwards proves that a refused read wrote nothing.
        int out = -99;
        EXPECT_EQ(eng::fields::ReadNumber(Json::parse(c.text), out, c.fraction), c.found);
        EXPECT_EQ(out, c.found == NumberRead::Ok ? c.value : -99) << "a refused read leaves the target";
        // Read takes no fraction rule here and must act like Refuse. The 7.9 row that is Ok under
        // TowardZero therefore has to come back false.
        int plain = -99;
        EXPECT_EQ(eng::fields::Read(Json::parse(c.text), plain),
                  c.fraction == Fraction::Refuse && c.found == NumberRead::Ok);
    }
}

// Overflow and underflow are treated differently: 1e39 lies beyond the largest float and is
// refused, while 1e-50 is too small for a float and is accepted as 0.
TEST(ComponentFields, FloatReadsRefuseWhatASingleCannotHold) {
    struct Case {
        const char* text;
        NumberRead found;
        float value;
    };
    const Case cases[] = {
        {"4.99", NumberRead::Ok, 4.99F},   {"3", NumberRead::Ok, 3.0F},
        {"1e-50", NumberRead::Ok, 0.0F},   {"1e39", NumberRead::OutOfRange, 0.0F},
        {"-1e39", NumberRead::OutOfRange, 0.0F}, {"\"1\"", NumberRead::WrongKind, 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float out = -99.0F;
        EXPECT_EQ(eng::fields::ReadNumber(Json::parse(c.text), out), c.found);
        // The comparison is exact, so 4.99 must land on the very float that the literal 4.99F
        // gives.
        EXPECT_EQ(out, c.found == NumberRead::Ok ? c.value : -99.0F);
    }
}
