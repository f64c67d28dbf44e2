/*
 * Checks which texts parse into a version number, what they print back as, and how two versions
 * compare.
 */
#include "framework/modules/setting/VersionNumber.h"

#include <gtest/gtest.h>

using BrineFramework::VersionNumber;

TEST(VersionNumber, ParsesTwoToFourNonNegativeNumbers) {
    const std::pair<const char*, const char*> good[] = {
        {"1.2", "1.2"}, {"1.2.3", "1.2.3"}, {"0.0.0.7", "0.0.0.7"}, {"10.20.30", "10.20.30"}, {" 1.2 ", "1.2"}};
    for (const auto& [text, back] : good) {
        SCOPED_TRACE(text);
        const auto version = VersionNumber::Parse(text);
        ASSERT_TRUE(version);
        EXPECT_EQ(version->ToString(), back);
    }
    // The last text overflows: 99999999999 does not fit in 32 bits, so it must be refused rather
    // than wrapped.
    for (const char* bad : {"", "1", "1.", ".1", "1..2", "1.-2", "1.2.3.4.5", "a.b", "1.2b", "99999999999.0"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(VersionNumber::Parse(bad));
    }
}

TEST(VersionNumber, ComparesNumberByNumberWithMissingPartsFirst) {
    const auto v = [](const char* text) { return *VersionNumber::Parse(text); };
    EXPECT_LT(v("1.9.9"), v("1.10.0"));
    EXPECT_LT(v("1.2.9"), v("1.2.10"));
    // An absent part sorts before a zero, so 1.2 and 1.2.0 are different versions.
    EXPECT_LT(v("1.2"), v("1.2.0"));
    EXPECT_LT(v("1.2.3"), v("1.2.3.0"));
    // Leading zeros vanish because parts compare as numbers, not as text.
    EXPECT_EQ(v("01.2.3"), v("1.2.3"));
}
