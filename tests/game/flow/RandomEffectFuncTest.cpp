// The weighted pick: a value just picked is three times less likely next time and recovers by 0.1 a pick.
#include "game/flow/RandomEffectFunc.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "engine/core/Random.h"

using flow::RandomEffectFunc;

namespace {

void ExpectWeights(const RandomEffectFunc& f, const std::array<float, RandomEffectFunc::COUNT>& expected) {
    for (int i = 0; i < RandomEffectFunc::COUNT; ++i) {
        EXPECT_NEAR(f.Weights()[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)], 1e-5f) << i;
    }
}

} // namespace

TEST(RandomEffectFunc, PickingShrinksThePickedWeightAndRecoversTheOthers) {
    RandomEffectFunc f;
    // Equal weights of 1 over a sum of 5: a draw of 0.5 lands at 2.5, inside the third weight.
    EXPECT_EQ(f.NextFor(0.5f), 2);
    ExpectWeights(f, {1.0f, 1.0f, 0.3f, 1.0f, 1.0f});
    EXPECT_EQ(f.NextFor(0.0f), 0);
    ExpectWeights(f, {0.3f, 1.0f, 0.4f, 1.0f, 1.0f});
}

TEST(RandomEffectFunc, EachDrawLandsInItsWeightsShareAndTheTopEndPicksTheFirst) {
    struct Case {
        float u;
        int value;
    };
    // After picking 2 the weights are {1, 1, 0.3, 1, 1}, summing to 4.3.
    const Case cases[] = {{0.0f, 0}, {0.99f / 4.3f, 0}, {1.01f / 4.3f, 1}, {2.1f / 4.3f, 2}, {2.29f / 4.3f, 2},
                          {2.31f / 4.3f, 3}, {4.29f / 4.3f, 4}, {1.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        RandomEffectFunc f;
        (void)f.NextFor(0.5f);
        EXPECT_EQ(f.NextFor(c.u), c.value);
    }
}

TEST(RandomEffectFunc, NoValueRepeatsOftenOverManyPicks) {
    eng::Random::Seed(7);
    RandomEffectFunc f;
    std::map<int, int> counts;
    int repeats = 0;
    int last = -1;
    for (int i = 0; i < 5000; ++i) {
        const int v = f.Next();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, RandomEffectFunc::COUNT);
        repeats += v == last;
        last = v;
        ++counts[v];
    }
    EXPECT_EQ(counts.size(), 5u);
    EXPECT_LT(repeats, 5000 / 10) << "a uniform pick would repeat about one time in five";
}
