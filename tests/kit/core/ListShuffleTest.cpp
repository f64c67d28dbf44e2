/*
 * Pins the exact order a seeded shuffle gives by replaying the same random draws by hand, then
 * checks lists too short to swap.
 */
#include "kit/core/ListShuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(ListShuffle, SwapsFromTheBackWithOneDrawPerPosition) {
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
    eng::Random::Seed(42);
    // The same draws by hand: for n = 8..2, k in [0, n), swap(n - 1, k).
    std::vector<int> expected = list;
    for (int n = 8; n >= 2; --n) {
        std::swap(expected[n - 1], expected[eng::Random::Range(0, n)]);
    }
    // The hand-made run used seven draws, so seeding again puts the shuffle on the same sequence.
    eng::Random::Seed(42);
    kit::Shuffle(list);
    EXPECT_EQ(list, expected);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    std::vector<int> none;
    std::vector<int> one = {9};
    kit::Shuffle(none);
    kit::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}
