/*
 * Exercises a view of part of a string, given by its first and last index, both inclusive. Hash,
 * equality and text must depend on the characters in the range and not on the source or position
 * they come from.
 */
#include "framework/reddot/RangeString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(RangeString, HashesAndComparesItsRangeOnly) {
    const std::string source = "xaby";
    const std::string other = "ab";
    RangeString middle(source, 1, 2);
    RangeString whole(other, 0, 1);
    // Each step multiplies by 31 and adds the next character: 'a' is 97 and 'b' is 98, so 3007 +
    // 98 = 3105.
    EXPECT_EQ(middle.GetHashCode(), 97 * 31 + 98);
    EXPECT_EQ(middle.GetHashCode(), 3105) << "cached value";
    EXPECT_TRUE(middle == whole);
    EXPECT_EQ(middle.ToString(), "ab");
}

TEST(RangeString, EqualityCases) {
    const std::string abc = "abc";
    const std::string empty;
    struct Case {
        const char* name;
        RangeString left;
        RangeString right;
        bool equal;
    };
    // An end one below the start, such as 2 to 1, is an empty range.
    const std::vector<Case> cases = {
        {"both sources empty", RangeString(empty, 0, -1), RangeString(empty, 0, 5), true},
        {"one source empty", RangeString(empty, 0, -1), RangeString(abc, 0, 0), false},
        {"lengths differ", RangeString(abc, 0, 1), RangeString(abc, 0, 2), false},
        {"same characters elsewhere", RangeString(abc, 1, 1), RangeString("b", 0, 0), true},
        {"different characters", RangeString(abc, 0, 0), RangeString(abc, 1, 1), false},
        {"two empty ranges", RangeString(abc, 2, 1), RangeString(abc, 1, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left == c.right, c.equal);
    }
    EXPECT_EQ(RangeString(abc, 2, 1).GetHashCode(), 0);
}
