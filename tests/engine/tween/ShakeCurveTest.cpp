/*
 * Records shakes through a tween manager and checks the offsets from the start value:
 * repeatability by seed, bounds, fading, swing count, untouched axes and snapping. Record plays
 * one shake over a second and returns the offsets it left in the box; the tests then measure peaks
 * or compare samples. With a fixed seed or a fresh manager the run is repeatable, so the limits
 * can be tight.
 */
#include "engine/tween/ShakeCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

using eng::ShakeOptions;
using tweentest::Box3;
using tweentest::Step;
using tweentest::V3;

namespace {

/// The values of a shake around (1, 2, 3), sampled `samples` times over its second.
std::vector<V3> Record(V3 strength, ShakeOptions options, int samples = 50) {
    // A new manager for every recording, so two unseeded recordings begin at the same place in the
    // run of seeds.
    eng::Tweens tweens;
    Box3 box;
    box.value = {1, 2, 3};
    tweens.Shake(box.Get(), box.Set(), 1.0f, strength, options);
    std::vector<V3> out;
    for (int i = 0; i < samples; ++i) {
        Step(tweens, 1.0f / static_cast<float>(samples));
        out.push_back({box.value.x - 1, box.value.y - 2, box.value.z - 3});
    }
    return out;
}

bool Same(const std::vector<V3>& a, const std::vector<V3>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact comparison on purpose: one seed has to give identical floats, not just similar
        // ones.
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) {
            return false;
        }
    }
    return a.size() == b.size();
}

} // namespace

TEST(ShakeCurve, SameSeedSameShakeOtherSeedAnotherShake) {
    const V3 strength{0.5f, 0.5f, 0};
    const auto a = Record(strength, {.seed = 7});
    EXPECT_TRUE(Same(a, Record(strength, {.seed = 7})));
    EXPECT_FALSE(Same(a, Record(strength, {.seed = 8})));
    // Without a seed each manager hands out the same run of seeds.
    EXPECT_TRUE(Same(Record(strength, {}), Record(strength, {})));
}

TEST(ShakeCurve, StaysWithinStrengthAndEndsWhereItBegan) {
    const auto offsets = Record({0.5f, 0.25f, 0}, {.randomness = 180.0f, .seed = 3});
    float peak = 0.0f;
    for (const V3& o : offsets) {
        EXPECT_LE(std::abs(o.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(o.y), 0.25f + 1e-5f);
        EXPECT_FLOAT_EQ(o.z, 0.0f);
        peak = std::max(peak, std::abs(o.x));
    }
    // Without a lower limit, a shake that never moved would pass the bounds above.
    EXPECT_GT(peak, 0.1f);
    EXPECT_NEAR(offsets.back().x, 0.0f, 1e-6f);
    EXPECT_NEAR(offsets.back().y, 0.0f, 1e-6f);
}

TEST(ShakeCurve, FadeOutShrinksTheSwings) {
    const auto offsets = Record({1, 1, 0}, {.seed = 5}, 90);
    float early = 0.0f;
    float late = 0.0f;
    // Compares the first third of the 90 samples (0 to 29) with the last third (60 to 89).
    for (int i = 0; i < 30; ++i) {
        early = std::max(early, std::hypot(offsets[i].x, offsets[i].y));
        late = std::max(late, std::hypot(offsets[60 + i].x, offsets[60 + i].y));
    }
    EXPECT_LT(late, early * 0.6f);
}

TEST(ShakeCurve, VibratoSetsTheSwingsAndNoRandomnessSwingsBackAndForth) {
    // Sampled exactly at the swings: 10 a second, each the opposite of the last.
    const auto offsets = Record({1, 0, 0}, {.vibrato = 10, .randomness = 0.0f, .fadeOut = false, .seed = 11}, 10);
    const float size = std::abs(offsets[0].x);
    EXPECT_GT(size, 1e-3f);
    // Stops at index 8, because the tenth sample falls on the end of the shake.
    for (int i = 1; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(offsets[i].x, -offsets[i - 1].x, 1e-4f);
    }
}

TEST(ShakeCurve, RotationStrengthOnOneAxisMovesOnlyThatAxis) {
    const auto offsets = Record({0, 0, 15}, {.seed = 2});
    float peak = 0.0f;
    for (const V3& o : offsets) {
        EXPECT_FLOAT_EQ(o.x, 0.0f);
        EXPECT_FLOAT_EQ(o.y, 0.0f);
        peak = std::max(peak, std::abs(o.z));
    }
    EXPECT_GT(peak, 1.0f);
}

TEST(ShakeCurve, SnappingRoundsTheValues) {
    const auto offsets = Record({4, 4, 0}, {.snapping = true, .seed = 9});
    for (const V3& o : offsets) {
        // The start values are whole numbers, so a snapped value leaves a whole offset.
        EXPECT_FLOAT_EQ(o.x, std::round(o.x));
        EXPECT_FLOAT_EQ(o.y, std::round(o.y));
    }
}
