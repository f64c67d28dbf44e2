// The endless sequence repeats the same seeded order on every run, one pool level each per block.
#include "game/board/InfinitLevelFunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "engine/core/DotNetRandom.h"

using board::InfinitLevelFunc;
using board::LevelGenerator;

// Positions count from 1 and a block has 51 of them, so 51 ends the first block and 52 opens the
// second. Position 52 gives 40 where position 1 gives 48: the blocks are shuffled differently.
TEST(InfinitLevelFunc, KnownPositionsOfTheFirstTwoBlocks) {
    struct Case {
        int idx;
        int level;
    };
    const Case cases[] = {{1, 48}, {2, 69}, {3, 83},  {4, 72},  {5, 59},  {6, 37}, {7, 44},
                          {8, 70}, {9, 40}, {10, 53}, {51, 66}, {52, 40}, {53, 65}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idx);
        EXPECT_EQ(InfinitLevelFunc::Instance().GetRealLevelNumByIdx(c.idx), c.level);
    }
}

// Testing the raw numbers apart from the levels shows whether a failure lies in the generator or
// in the shuffle. The bounded draw scales the first sample: 1351050993 / 2147483647 * 51 is about
// 32.09, cut to 32.
TEST(InfinitLevelFunc, TheGeneratorDrawsAsTheSeededSubtractiveSequence) {
    eng::DotNetRandom samples(999);
    EXPECT_EQ(samples.Next(), 1351050993);
    EXPECT_EQ(samples.Next(), 2024055590);
    EXPECT_EQ(samples.Next(), 122460634);
    eng::DotNetRandom bounded(999);
    EXPECT_EQ(bounded.Next(51), 32);
}

// The pool is levels 34 to 84. Sorting a block removes its order, so a repeated or skipped level
// shows as a difference.
TEST(InfinitLevelFunc, EveryBlockPlaysEachPoolLevelOnce) {
    std::vector<int> expected(51);
    std::iota(expected.begin(), expected.end(), 34);
    for (int block = 0; block < 3; ++block) {
        SCOPED_TRACE(block);
        std::vector<int> levels;
        for (int i = 1; i <= 51; ++i) {
            levels.push_back(InfinitLevelFunc::Instance().GetRealLevelNumByIdx(block * 51 + i));
        }
        std::sort(levels.begin(), levels.end());
        EXPECT_EQ(levels, expected);
    }
}

TEST(InfinitLevelFunc, PositionsBelowOneAndEmptyPoolsAreRefused) {
    EXPECT_THROW((void)InfinitLevelFunc::Instance().GetRealLevelNumByIdx(0), std::invalid_argument);
    const std::vector<int> empty;
    EXPECT_THROW(LevelGenerator<int>(empty, 1), std::invalid_argument);
}
