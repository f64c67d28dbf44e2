/*
 * Checks how outside text is quoted for a log line: control and non-ASCII bytes become hex
 * escapes, and long text is cut.
 */
#include "kit/save/LogExcerpt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(LogExcerpt, QuotesOutsideTextEscapedAndCut) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    // Dots follow the closing quote just when something was cut, so "abc" at limit 3 has none.
    const std::vector<Case> cases = {
        {"plain", 120, "\"plain\""},
        {"", 120, "\"\""},
        {std::string("a\0b", 3), 120, "\"a\\x00b\""},
        {"tab\tnew\nline", 120, "\"tab\\x09new\\x0aline\""},
        {"say \"hi\" \\", 120, "\"say \\\"hi\\\" \\\\\""},
        {"\xe4\xb8\xad\x1b[31m", 120, "\"\\xe4\\xb8\\xad\\x1b[31m\""},
        {"abcdef", 3, "\"abc\"..."},
        {"abc", 3, "\"abc\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(kit::LogExcerpt(c.text, c.limit), c.expected);
    }
    // Each 0xff byte grows to four characters, hence the factor 4; quotes and dots fit in the 8.
    const std::string big(10000, '\xff');
    EXPECT_LT(kit::LogExcerpt(big).size(), 4 * kit::LOG_EXCERPT_LIMIT + 8) << "a large file gives a short line";
}
