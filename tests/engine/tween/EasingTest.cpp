/*
 * Checks the easing curves by properties they share and by single values that can be worked out by
 * hand. One flat table and one table of triples feed the loops over end points and symmetry; the
 * other tests cover fixed samples and the optional shape arguments of the back and elastic curves.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <string>

using eng::Ease;
using eng::Easing;

namespace {

// Kept by hand, so a new curve is covered only once it is added here, and in FAMILIES too if it
// has In, Out and InOut forms. Linear has none and appears only here.
constexpr Ease ALL[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,      Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

/// In, Out and InOut of each family, in that order.
constexpr Ease FAMILIES[][3] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},         {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},         {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},         {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

} // namespace

TEST(Easing, EveryCurveRunsFromZeroToOneAndClampsTime) {
    for (Ease e : ALL) {
        SCOPED_TRACE(Easing::Name(e));
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-4f);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-4f);
        // Without the clamp a curve would run on past its ends: a plain square at -0.5 would give
        // 0.25 instead of 0.
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, -0.5f), Easing::Evaluate(e, 0.0f));
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1.5f), Easing::Evaluate(e, 1.0f));
    }
}

TEST(Easing, OutMirrorsInAndInOutIsPointSymmetric) {
    for (const auto& family : FAMILIES) {
        SCOPED_TRACE(Easing::Name(family[0]));
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            SCOPED_TRACE(std::to_string(t));
            // For the quadratic at t = 0.25, In(0.75) is 0.5625, so Out(0.25) must be 0.4375. For
            // InOut the values at 0.25 and 0.75 are 0.125 and 0.875, which add up to 1.
            EXPECT_NEAR(Easing::Evaluate(family[1], t), 1.0f - Easing::Evaluate(family[0], 1.0f - t), 1e-4f);
            EXPECT_NEAR(Easing::Evaluate(family[2], t) + Easing::Evaluate(family[2], 1.0f - t), 1.0f, 1e-4f);
        }
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Some derivations: InExpo at 0.5 is 2^(5 - 10) = 0.03125, OutCirc is sqrt(1 - 0.25), and
    // InBack is 2.70158 * 0.125 - 1.70158 * 0.25. The two OutBounce times are where its first two
    // arcs meet 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, {Ease::OutBounce, 2.0f / 2.75f, 1.0f},
        {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Easing, BackOvershootsByItsParameter) {
    float peak = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        peak = std::max(peak, Easing::Evaluate(Ease::OutBack, t));
    }
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
    // No overshoot leaves a plain cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.4f, 0.0f), Easing::Evaluate(Ease::OutCubic, 0.4f), 1e-6f);
    // At 0.7 an overshoot of 3 gives about 1.162, against about 1.080 for the default.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.7f));
}

TEST(Easing, ElasticAmplitudeAndPeriodShapeTheWave) {
    const float plain = Easing::Evaluate(Ease::OutElastic, 0.1f);
    EXPECT_GT(plain, 1.0f); // overshoots early
    // Inequality shows that the extra arguments have an effect, not that the resulting wave has a
    // particular shape.
    EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.1f, 1.5f, 0.3f), plain);
    EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.1f, 1.0f, 0.6f), plain);
}
