/*
 * Checks that sorting keeps equal elements in their input order, whichever form the ordering is
 * given in. The callback may return a signed difference or a less-than bool, or pick out a key to
 * sort by. Fixed expected sequences, including NaN and coarse comparisons, make a reordered tie
 * visible.
 */
#include "engine/core/Sort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
struct Entry {
    int key;
    std::string name;
};

std::vector<std::string> Names(const std::vector<Entry>& v) {
    std::vector<std::string> out;
    for (const Entry& e : v) {
        out.push_back(e.name);
    }
    return out;
}
} // namespace

TEST(Sort, EqualKeysKeepTheirOrderWithEveryKindOfComparison) {
    // The names record the input order, so the ties must come out as b, d for key 1 and a, c, f
    // for key 2.
    const std::vector<Entry> input{{2, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {0, "e"}, {2, "f"}};
    const std::vector<std::string> expected{"e", "b", "d", "a", "c", "f"};

    auto byInt = input;
    eng::StableSort(byInt, [](const Entry& x, const Entry& y) { return x.key - y.key; });
    EXPECT_EQ(Names(byInt), expected);

    auto byLess = input;
    // This callback returns a bool, where false means not less. It must not be read as a three-way
    // result, in which 0 would mean equal.
    eng::StableSort(byLess, [](const Entry& x, const Entry& y) { return x.key < y.key; });
    EXPECT_EQ(Names(byLess), expected);

    auto byKey = input;
    eng::StableSortBy(byKey, [](const Entry& e) { return e.key; });
    EXPECT_EQ(Names(byKey), expected);
}

TEST(Sort, TruncatedComparisonsTreatNearValuesAsEqual) {
    // A comparison of (int)((a - b) * 100) calls values less than 0.01 apart equal: they keep their order.
    std::vector<float> xs{0.5f, 0.301f, 0.3f, -1.0f};
    // 0.301 and 0.3 differ by about 0.1 after scaling, which truncates to 0, so 0.301 stays in
    // front although it is larger.
    eng::StableSort(xs, [](float a, float b) { return static_cast<int>((a - b) * 100); });
    EXPECT_EQ(xs, (std::vector<float>{-1.0f, 0.301f, 0.3f, 0.5f}));
}

TEST(Sort, CompareToPutsNaNFirst) {
    EXPECT_EQ(eng::CompareTo(1, 2), -1);
    EXPECT_EQ(eng::CompareTo(2.0, 2.0), 0);
    EXPECT_EQ(eng::CompareTo(3.0f, -1.0f), 1);
    EXPECT_EQ(eng::CompareTo(NAN, 0.0f), -1);
    EXPECT_EQ(eng::CompareTo(0.0f, NAN), 1);
    EXPECT_EQ(eng::CompareTo(NAN, NAN), 0);
    std::vector<double> v{2.0, NAN, -1.0, NAN, 0.5};
    // With plain < a NaN is unordered against each number, which breaks the ordering a sort relies
    // on. Placing NaN below the numbers gives both a definite position at the front.
    eng::StableSortBy(v, [](double d) { return d; });
    EXPECT_TRUE(std::isnan(v[0]) && std::isnan(v[1]));
    EXPECT_EQ(v[2], -1.0);
    EXPECT_EQ(v[4], 2.0);
}
