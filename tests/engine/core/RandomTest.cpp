/*
 * Checks a shared, static random source for repeatability, bounds and spread. Each test seeds it
 * first, because draws made elsewhere would otherwise change the sequence. Integer ranges leave
 * out the upper end and float ranges may include it, so the two are tested apart. The statistical
 * checks use fixed seeds and give the same result in each run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

TEST(Random, TheSameSeedRepeatsTheSequence) {
    eng::Random::Seed(77);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(eng::Random::Range(0, 1000));
    }
    eng::Random::Seed(77);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(eng::Random::Range(0, 1000), first[i]);
    }
    eng::Random::Seed(78);
    int same = 0;
    for (int i = 0; i < 50; ++i) {
        same += eng::Random::Range(0, 1000) == first[i] ? 1 : 0;
    }
    // Two unrelated draws from 1000 values agree about once in a thousand, so 50 pairs should
    // rarely match even once. Five leaves ample room.
    EXPECT_LT(same, 5);
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
    eng::Random::Seed(1);
    std::array<int, 5> counts{};
    for (int i = 0; i < 50000; ++i) {
        const int v = eng::Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Adding 2 maps the values -2 to 2 onto the indexes 0 to 4. The asserts above keep the
        // index inside the array.
        ++counts[v + 2];
    }
    for (int c : counts) {
        // 50000 draws over five values average 10000 each. The standard deviation is about 89, so
        // 500 catches a real bias without being tight.
        EXPECT_NEAR(c, 10000, 500);
    }
}

TEST(Random, IntRangeWithMaxNotAboveMinGivesMin) {
    eng::Random::Seed(5);
    EXPECT_EQ(eng::Random::Range(4, 4), 4);
    EXPECT_EQ(eng::Random::Range(9, 2), 9);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range overflows an int, so the draw must not compute max - min in int
        // arithmetic.
        const int v = eng::Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatDrawsIncludeBothEnds) {
    // 24-bit steps over [0, 1]: both ends come out within a few times 2^24 draws of a fixed seed.
    eng::Random::Seed(3);
    bool sawZero = false;
    bool sawOne = false;
    // The limit is eight times 2^24 draws, and the loop ends as soon as both ends have been seen.
    for (int i = 0; i < (1 << 27) && !(sawZero && sawOne); ++i) {
        const float v = eng::Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sawZero = sawZero || v == 0.0f;
        sawOne = sawOne || v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(Random, FloatRangeStaysWithinItsEnds) {
    eng::Random::Seed(9);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = eng::Random::Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        sum += v;
        // Reversed ends are accepted for floats, whereas the int form returns its first argument
        // in that case.
        const float r = eng::Random::Range(5.0f, -5.0f);
        ASSERT_GE(r, -5.0f);
        ASSERT_LE(r, 5.0f);
    }
    EXPECT_NEAR(sum / 20000, 0.4, 0.01);
    EXPECT_EQ(eng::Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, StateCanBeTakenAndPutBack) {
    eng::Random::Seed(11);
    const eng::Random::State saved = eng::Random::GetState();
    const int a = eng::Random::Range(0, 1 << 30);
    const float b = eng::Random::Value();
    // The draws after this repeat the same calls in the same order, since an int draw and a float
    // draw both advance the one state.
    eng::Random::SetState(saved);
    EXPECT_EQ(eng::Random::Range(0, 1 << 30), a);
    EXPECT_EQ(eng::Random::Value(), b);
}
