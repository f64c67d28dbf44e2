/*
 * Checks how a fixed reference frame is fitted into a window: one scale for both axes, the smaller
 * of the two ratios, with the spare space split evenly into bars. The same result then maps window
 * points back to reference pixels.
 */
#include "engine/platform/sdl/Letterbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Letterbox, TheFrameFitsCentredWithBarsOnTwoSides) {
    const eng::Vec2 reference{720, 1560};
    const struct {
        eng::Vec2 window;
        eng::RectF frame;
        float scale;
    } cases[] = {
        {{450, 975}, {0, 0, 450, 975}, 0.625f},       // the start size: no bars
        {{900, 975}, {225, 0, 450, 975}, 0.625f},     // wide: bars left and right
        {{450, 1200}, {0, 112.5f, 450, 975}, 0.625f}, // tall: bars above and below
        {{1440, 3120}, {0, 0, 1440, 3120}, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.x) + " x " + std::to_string(c.window.y));
        // For 900 x 975 the ratios are 1.25 and 0.625. The smaller makes the frame 450 wide, and
        // the 450 left over becomes two bars of 225.
        const eng::Letterbox box = eng::Letterbox::Fit(reference, c.window);
        EXPECT_EQ(box.frame, c.frame);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
    }
}

TEST(Letterbox, WindowPointsMapToReferencePixels) {
    const eng::Letterbox box = eng::Letterbox::Fit({720, 1560}, {900, 975});
    EXPECT_TRUE(eng::NearlyEqual(box.ToReference({225, 0}), {0, 0}));
    // Taking off the bar leaves (225, 487.5), and dividing by 0.625 gives (360, 780). The point on
    // the bar comes out as x -200, not clamped to 0.
    EXPECT_TRUE(eng::NearlyEqual(box.ToReference({450, 487.5f}), {360, 780}));
    EXPECT_LT(box.ToReference({100, 10}).x, 0.0f) << "on the bar: outside the frame";
}

TEST(Letterbox, AnEmptyWindowGivesAnEmptyFrameNotADivisionByZero) {
    const eng::Letterbox box = eng::Letterbox::Fit({720, 1560}, {0, 0});
    EXPECT_TRUE(box.frame.Empty());
    // The scale falls back to 1 rather than 0, so it can still be used as a divisor.
    EXPECT_FLOAT_EQ(box.scale, 1.0f);
}

} // namespace
