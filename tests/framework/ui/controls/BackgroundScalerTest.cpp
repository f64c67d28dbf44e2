/*
 * Checks that a background image is scaled to cover the whole canvas, 720 by 1560 here, without
 * changing its proportions, and is centred.
 */
#include "framework/ui/controls/BackgroundScaler.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiFixture.h"

namespace {

class BackgroundScalerTest : public engtest::UiFixture {};

TEST_F(BackgroundScalerTest, BackgroundCoversTheCanvasKeepingItsAspect) {
    struct Case {
        eng::Vec2 size;
        eng::Vec2 expected;
    };
    // The scale is the larger of 720 / width and 1560 / height: for 720 x 1000 that is max(1,
    // 1.56), giving 1123.2 x 1560.
    const Case cases[] = {
        {{100, 200}, {780, 1560}},  // narrower than the canvas: the height fits
        {{200, 100}, {3120, 1560}}, // wider
        {{100, 100}, {1560, 1560}},
        {{720, 1000}, {1123.2f, 1560}},
        {{1, 4}, {720, 2880}},      // narrower than the canvas is wide: the width fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
        engtest::ResetEngine();
        eng::InstallUi(engine());
        eng::Node* canvas = MakeCanvas();
        Step();
        // Starts off centre, so the check for {0, 0} shows that the scaler moved it.
        eng::Image* bg = MakeImage(canvas, "Bg", {30, 40}, c.size);
        bg->node()->AddComponent<BackgroundScaler>();
        Step();
        const eng::Rect r = bg->rectTransform()->rect();
        EXPECT_NEAR(r.width, c.expected.x, 0.05f);
        EXPECT_NEAR(r.height, c.expected.y, 0.05f);
        EXPECT_EQ(bg->rectTransform()->anchoredPosition(), (eng::Vec2{0, 0}));
    }
}

} // namespace
