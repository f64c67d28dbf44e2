#include "engine/core/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const std::string kFace = "\xF0\x9F\x98\x80"; // U+1F600, a surrogate pair in UTF-16
const std::string kBad = "\xEF\xBF\xBD";      // U+FFFD in UTF-8
} // namespace

TEST(Utf16, LengthCountsUtf16Units) {
    struct Case {
        std::string text;
        int units;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xE4\xB8\xAD\xE6\x96\x87", 2}, // two CJK characters
        {kFace, 2},
        {"a" + kFace + "b", 4},
        {"\xC3\xA9", 1},         // U+00E9
        {"\xFF", 1},             // never a lead byte
        {"\xE2\x82", 1},         // a cut 3-byte sequence is one replacement
        {"\xF0\x9F\x98", 1},     // a cut 4-byte sequence too
        {"\xED\xA0\x80", 3},     // an encoded surrogate: three bad bytes
        {"\xC0\xAF", 2},         // an overlong form: two bad bytes
        {"\xF4\x90\x80\x80", 4}, // above U+10FFFF
        {"a\x80z", 3},           // a stray continuation byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(eng::Utf16Length(c.text), c.units);
    }
}

TEST(Utf16, SubstringNeverSplitsACharacter) {
    struct Case {
        std::string text;
        int start;
        int length;
        std::string out;
    };
    const std::string ab = "a" + kFace + "b"; // units: a=0, face=1..2, b=3
    const Case cases[] = {
        {ab, 0, 2, "a"}, // the end cuts the pair: the face is dropped
        {ab, 1, 2, kFace},
        {ab, 2, 2, "b"}, // the start cuts the pair: the face is dropped
        {ab, 0, 100, ab},
        {ab, 4, 3, ""},
        {ab, 99, 3, ""},
        {ab, -3, 2, "a"}, // a negative start counts from 0
        {ab, 1, 0, ""},
        {ab, 1, -5, ""},
        {"\xE4\xB8\xAD\xE6\x96\x87", 1, 1, "\xE6\x96\x87"},
        {"a\xFF"
         "b",
         1, 1, kBad}, // bad bytes come out as U+FFFD, never raw
        {"a\xFF"
         "b",
         0, 3, "a" + kBad + "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.start) + "," + std::to_string(c.length));
        const std::string out = eng::Utf16Substring(c.text, c.start, c.length);
        EXPECT_EQ(out, c.out);
        EXPECT_TRUE(eng::IsValidUtf8(out));
    }
    EXPECT_EQ(eng::Utf16Substring(ab, 3), "b");
}

TEST(Utf16, ConversionsRoundTripAndReplaceBadInput) {
    const std::string text = "x\xE4\xB8\xAD" + kFace + "\xC3\xA9";
    const std::u16string wide = eng::ToUtf16(text);
    EXPECT_EQ(wide, (std::u16string{u'x', u'\u4E2D', 0xD83D, 0xDE00, u'\u00E9'}));
    EXPECT_EQ(eng::FromUtf16(wide), text);

    EXPECT_EQ(eng::ToUtf16("a\xFF"), (std::u16string{u'a', 0xFFFD}));
    EXPECT_EQ(eng::FromUtf16(std::u16string{0xD83D, u'a'}), kBad + "a"); // lone high surrogate
    EXPECT_EQ(eng::FromUtf16(std::u16string{0xDE00}), kBad);             // lone low surrogate
}

TEST(Utf16, ValidityAndDecoding) {
    EXPECT_TRUE(eng::IsValidUtf8(""));
    EXPECT_TRUE(eng::IsValidUtf8("plain " + kFace));
    EXPECT_FALSE(eng::IsValidUtf8("\xE2\x82"));
    EXPECT_FALSE(eng::IsValidUtf8("\xED\xA0\x80"));

    const std::string s = "\xE2\x82"
                          "A";
    std::size_t pos = 0;
    EXPECT_EQ(eng::DecodeUtf8(s, pos), eng::kReplacementCharacter);
    EXPECT_EQ(pos, 2u); // the 'A' after the cut sequence is kept
    EXPECT_EQ(eng::DecodeUtf8(s, pos), U'A');

    std::string out;
    eng::AppendUtf8(out, 0xD800);
    EXPECT_EQ(out, kBad);
}
