/*
 * Checks text helpers with the stress on odd input, where most answer with an empty or unchanged
 * text instead of failing. Strings are UTF-8, yet widths are counted in UTF-16 units and the case
 * mapping works on single units. The pinyin functions go from characters to syllables by GB2312
 * code, and the last test guards the order of the table of those codes.
 */
#include "framework/core/StringUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/PinyinTable.h"

using BrineFramework::StringUtility;

TEST(StringUtility, FormatExFormatsOrGivesTheEmptyTextQuietly) {
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    EXPECT_EQ(StringUtility::FormatEx("{0} of {1:F2}", 3, 2.5), "3 of 2.50");
    // An unclosed brace, an index past the last argument and an empty format all give the empty
    // text, and none may write to the log.
    EXPECT_EQ(StringUtility::FormatEx("{0", 1), "");
    EXPECT_EQ(StringUtility::FormatEx("{1}", 1), "");
    EXPECT_EQ(StringUtility::FormatEx("", 1), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(StringUtility, JoinAndConcatWriteEachArgumentsText) {
    const char* none = nullptr;
    EXPECT_EQ(StringUtility::Join(",", 1, "a", 2.5f, true), "1,a,2.5,True");
    EXPECT_EQ(StringUtility::Join("--", std::string("x")), "x");
    EXPECT_EQ(StringUtility::Join(","), "");
    // A null C string adds nothing to the result.
    EXPECT_EQ(StringUtility::Concat("a", none, 7, 'c'), "a7c");
}

TEST(StringUtility, PooledBuildersComeBackEmptyAndKeepTheirRoom) {
    std::string builder = StringUtility::PopBuilder();
    EXPECT_GE(builder.capacity(), 64u);
    builder.assign(200, 'x');
    const std::size_t room = builder.capacity();
    StringUtility::PushBuilder(std::move(builder));
    std::string again = StringUtility::PopBuilder();
    EXPECT_TRUE(again.empty());
    // The builder is emptied but keeps the room it grew to, at least 200 characters, so the next
    // user need not allocate again.
    EXPECT_EQ(again.capacity(), room);
    StringUtility::PushBuilder(std::move(again));

    StringUtility::SingleBuilder() += "abc";
    // Each call clears the one shared builder, so text appended through an earlier call is gone.
    // Keep the returned reference while building a text.
    EXPECT_TRUE(StringUtility::SingleBuilder().empty());
}

TEST(StringUtility, SplitGivesNoneForTheEmptyText) {
    // The empty text gives no list at all, unlike a lone separator, which gives two empty parts.
    EXPECT_FALSE(StringUtility::Split("", ',').has_value());
    EXPECT_EQ(StringUtility::Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(StringUtility::Split(",", ','), (std::vector<std::string>{"", ""}));
}

TEST(StringUtility, AsciiLengthCountsWideUnitsTwice) {
    // Two ASCII letters count 1 each and the wide character 2, so 1 + 1 + 2 = 4. The é below also
    // counts 2, although it is a narrow letter.
    EXPECT_EQ(StringUtility::AsciiLength("ab中"), 4);
    EXPECT_EQ(StringUtility::AsciiLength(""), 0);
    EXPECT_EQ(StringUtility::AsciiLength("é"), 2);
    EXPECT_EQ(StringUtility::AsciiLength("😀"), 4) << "two UTF-16 units";
}

TEST(StringUtility, FastCaseMappingUsesTheTables) {
    struct Case {
        char16_t in;
        char16_t lower;
        char16_t upper;
    };
    // Quotes, the backslash, the tab and code 127 become a dash in both directions, while the
    // digit and the accented letter stay as they are.
    const std::vector<Case> cases = {
        {u'A', u'a', u'A'},  {u'z', u'z', u'Z'}, {u'"', u'-', u'-'}, {u'\'', u'-', u'-'}, {u'\\', u'-', u'-'},
        {u'\t', u'-', u'-'}, {127, u'-', u'-'},  {u'é', u'é', u'é'}, {u'5', u'5', u'5'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.in));
        EXPECT_EQ(StringUtility::ToLowerFast(c.in), c.lower);
        EXPECT_EQ(StringUtility::ToUpperFast(c.in), c.upper);
        EXPECT_EQ(StringUtility::ToLowerASCIIFast(c.in), static_cast<std::uint32_t>(c.lower));
        EXPECT_EQ(StringUtility::ToUpperASCIIFast(c.in), static_cast<std::uint32_t>(c.upper));
    }
    // This code point does not fit in 16 bits and must come back unchanged rather than be cut
    // short.
    EXPECT_EQ(StringUtility::ToUpperASCIIFast(0x1F600u), 0x1F600u);
}

TEST(StringUtility, EmojiCharactersUseTheDecimalDigitsAsHex) {
    EXPECT_EQ(StringUtility::EmojiChar(0), "\uE400");
    // The decimal digits are read as hex digits on top of 0xE400, so 10 gives 0xE410 and not
    // 0xE40A.
    EXPECT_EQ(StringUtility::EmojiChar(10), "\uE410");
    EXPECT_EQ(StringUtility::EmojiChar(99), "\uE499");
    eng::Log::SetConsole(false);
    // Only 0 to 99 have a character; numbers outside that range give the empty text.
    EXPECT_EQ(StringUtility::EmojiChar(100), "");
    EXPECT_EQ(StringUtility::EmojiChar(-1), "");
}

TEST(StringUtility, PinyinInitials) {
    struct Case {
        const char* text;
        const char* initial;
    };
    // Initials exist for level 1 characters only, so 薇 gives none here although the full
    // conversion below knows it as wei.
    const std::vector<Case> cases = {
        {"中", "z"},  {"啊", "a"}, {"擦", "c"}, {"座", "z"}, {"a", ""}, {"", ""}, {"薇", ""}, // level 2
        {"中国", ""},                                                                         // not one character
        {"、", ""},                                                                           // a GB2312 symbol
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtility::GetPYChar(c.text), c.initial);
    }
    // The space is dropped, while Latin letters keep their case.
    EXPECT_EQ(StringUtility::GetPYString("拼音 Test"), "pyTest");
}

TEST(StringUtility, FullPinyinOfChineseText) {
    struct Case {
        const char* text;
        const char* pinyin;
    };
    // Unlike the initials, the full form writes Latin letters in lower case, so A中 gives azhong,
    // and it keeps the wide exclamation mark.
    const std::vector<Case> cases = {
        {"中国abc", "zhongguoabc"}, {"擦", "ca"},          {"薇", "wei"},     {"圳", "zhen"},
        {"拼音", "pinyin"},         {"鑫", "zuo"},         {"A中", "azhong"}, {"", ""},
        {"啊座", "azuo"},           {"你好！", "nihao！"}, {"龥", "龥"}, // no GB2312 code: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtility::GetQPPyConvert(c.text), c.pinyin);
    }
}

TEST(StringUtility, ThePinyinTableFollowsTheLevelOneOrder) {
    const auto& values = BrineFramework::pinyin::Values();
    const auto& names = BrineFramework::pinyin::Names();
    for (std::size_t j = 1; j < values.size(); ++j) {
        // Each value is the code at which a syllable starts, so equal or swapped neighbours would
        // give characters the wrong syllable.
        ASSERT_LT(values[j - 1], values[j]) << j;
    }
    EXPECT_EQ(values[0], -20319);
    EXPECT_STREQ(names[5], "Ba");
    // Codes are stored as negative 16-bit numbers: 0xB2C1 is 45761, and 45761 - 65536 = -19775.
    EXPECT_EQ(values[21], 0xB2C1 - 65536);
    EXPECT_STREQ(names[22], "Cai");
    EXPECT_EQ(values[391], -10270);
    EXPECT_STREQ(names[395], "Zuo");
    // Every initial-letter range of level 1 starts with a syllable of that letter.
    for (int code : {0xB0C5, 0xB2C1, 0xB4EE, 0xB6EA, 0xB7A2, 0xB8C1, 0xB9FE, 0xBBF7, 0xBFA6, 0xC0AC, 0xC2E8,
                     0xC4C3, 0xC5B6, 0xC5BE, 0xC6DA, 0xC8BB, 0xC8F6, 0xCBFA, 0xCDDA, 0xCEF4, 0xD1B9, 0xD4D1}) {
        SCOPED_TRACE(code);
        std::size_t j = 0;
        while (j < values.size() && values[j] != code - 65536) {
            ++j;
        }
        // A missing code leaves j at the table size, and the ASSERT stops before names is read out
        // of range.
        ASSERT_LT(j, values.size());
        // j - 1 is valid because the lowest code, 0xB0C5, is -20283 and lies above the first
        // entry, -20319. A new first letter at j proves that the range starts exactly there.
        EXPECT_NE(names[j][0], names[j - 1][0]);
    }
}
