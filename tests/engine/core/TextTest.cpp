/*
 * Checks the basic string helpers: splitting, joining, trimming, searching, replacing, case and
 * padding. Matching works on exact bytes except where a helper ignores ASCII case. Trimming knows
 * Unicode white space encoded in UTF-8, and padding measures width in UTF-16 units instead of
 * bytes. Many cases fix what happens on empty separators, empty search texts and widths that are
 * too small.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"

namespace text = eng::text;
using Parts = std::vector<std::string>;

TEST(Text, SplitKeepsEmptyPartsUnlessAskedNotTo) {
    struct Case {
        std::string in;
        text::SplitOptions options;
        Parts out;
    };
    // Trimming comes before the removal of empty parts: in " a , ,b " the middle part is a blank,
    // which TrimEntries turns into a kept "" and RemoveEmptyTrimmed drops. Splitting empty text
    // gives one empty part unless empties are removed.
    const Case cases[] = {
        {"4,100", text::SplitOptions::None, {"4", "100"}},
        {"1,,3", text::SplitOptions::None, {"1", "", "3"}},
        {",a,", text::SplitOptions::None, {"", "a", ""}},
        {"", text::SplitOptions::None, {""}},
        {"", text::SplitOptions::RemoveEmptyEntries, {}},
        {"1,,3,", text::SplitOptions::RemoveEmptyEntries, {"1", "3"}},
        {" a , ,b ", text::SplitOptions::TrimEntries, {"a", "", "b"}},
        {" a , ,b ", text::SplitOptions::RemoveEmptyTrimmed, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.in + "]");
        EXPECT_EQ(text::Split(c.in, ',', c.options), c.out);
    }
    // Separators are taken from the left without overlap. Of the three colons after b, the first
    // two separate and the third stays in ":c".
    EXPECT_EQ(text::Split("a::b:::c", "::"), (Parts{"a", "b", ":c"}));
    // An empty separator matches nowhere, so the whole text comes back as one part.
    EXPECT_EQ(text::Split("abc", ""), (Parts{"abc"}));
}

TEST(Text, JoinPutsTheSeparatorBetweenNeighboursOnly) {
    EXPECT_EQ(text::Join(", ", Parts{"a", "b", "c"}), "a, b, c");
    EXPECT_EQ(text::Join(",", Parts{}), "");
    EXPECT_EQ(text::Join(",", Parts{"only"}), "only");
    // An empty element still counts as a neighbour, hence two separators in a row.
    const std::vector<std::string_view> views{"x", "", "y"};
    EXPECT_EQ(text::Join("|", views), "x||y");
    EXPECT_EQ(text::JoinValues(",", std::vector<int>{4, 100}), "4,100");
}

TEST(Text, TrimRemovesAsciiAndUnicodeWhiteSpace) {
    // The expected columns are the results of Trim, TrimStart and TrimEnd, in that order.
    struct Case {
        std::string in;
        std::string both;
        std::string start;
        std::string end;
    };
    const std::string ideographic = "\xE3\x80\x80"; // U+3000
    const std::string nbsp = "\xC2\xA0";
    const Case cases[] = {
        {"  a b \t\n", "a b", "a b \t\n", "  a b"},
        {ideographic + "\xE4\xB8\xAD" + nbsp, "\xE4\xB8\xAD", "\xE4\xB8\xAD" + nbsp, ideographic + "\xE4\xB8\xAD"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"x\xE3\x80", "x\xE3\x80", "x\xE3\x80", "x\xE3\x80"}, // a cut sequence at the end is not white space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.in + "]");
        EXPECT_EQ(text::Trim(c.in), c.both);
        EXPECT_EQ(text::TrimStart(c.in), c.start);
        EXPECT_EQ(text::TrimEnd(c.in), c.end);
    }
    // The second argument is a set of characters, not a prefix or suffix: any mix of them is
    // removed from both ends, and text made up only of them ends up empty.
    EXPECT_EQ(text::Trim("((1,2))", "()"), "1,2");
    EXPECT_EQ(text::Trim("()", "()"), "");
}

TEST(Text, SearchAndReplaceAreOrdinal) {
    EXPECT_TRUE(text::StartsWith("Assets/GameRes/a", "Assets/"));
    EXPECT_FALSE(text::StartsWith("assets/", "Assets/"));
    EXPECT_TRUE(text::StartsWith("abc", ""));
    EXPECT_TRUE(text::EndsWith("level.json", ".json"));
    EXPECT_FALSE(text::EndsWith("json", "level.json"));
    EXPECT_TRUE(text::Contains("a(Clone)", "(Clone)"));
    EXPECT_TRUE(text::EqualsIgnoreCase("GoldTree", "goldtree"));
    EXPECT_FALSE(text::EqualsIgnoreCase("Gold", "Golden"));
    // The search goes from the left and continues after each match, so "aaa" gives one replacement
    // and a leftover "a".
    EXPECT_EQ(text::Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(text::Replace("(1,2)", "(", ""), "1,2)");
    // An empty search text changes nothing; treating it as a match at each position would never
    // advance.
    EXPECT_EQ(text::Replace("abc", "", "x"), "abc");
    EXPECT_EQ(text::Replace("a.b.c", ".", "::"), "a::b::c");
}

TEST(Text, CaseAndPaddingTouchOnlyWhatTheyShould) {
    EXPECT_EQ(text::ToLower("AbC-\xC3\x89"), "abc-\xC3\x89"); // only ASCII letters change
    EXPECT_EQ(text::ToUpper("abc1\xC3\xA9"), "ABC1\xC3\xA9");
    EXPECT_EQ(text::PadLeft("7", 3, '0'), "007");
    EXPECT_EQ(text::PadRight("ab", 4), "ab  ");
    EXPECT_EQ(text::PadLeft("\xE4\xB8\xAD", 2), " \xE4\xB8\xAD"); // one UTF-16 unit wide
    // Padding never cuts: a width below the text's length, or a negative one, returns the text as
    // it is.
    EXPECT_EQ(text::PadLeft("long", 2), "long");
    EXPECT_EQ(text::PadRight("x", -1), "x");
}
