/*
 * Checks the factor that ComputeScaleFactor derives from a screen size, without a canvas or a
 * frame: the scaler is a local object and its setters choose the mode. The table leaves the
 * reference resolution at its default, which the expected factors put at 720 x 1560. A second test
 * feeds in zeros and asks for a factor that is still usable.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engtest {
namespace {

using eng::CanvasScaler;
using eng::ScaleMode;
using eng::ScreenMatchMode;

TEST(CanvasScaler, ScaleWithScreenSizeMatchesWidthHeightOrBoth) {
    struct Case {
        const char* name;
        float w, h;
        ScreenMatchMode mode;
        float match;
        float factor;
    };
    // For 1080 x 1920 the width ratio is 1080/720 = 1.5 and the height ratio 1920/1560 = 1.2308.
    // Halfway means their geometric mean, 1.3587; the plain average, 1.3654, would miss by more
    // than the tolerance. Expand takes the smaller ratio, Shrink the larger.
    const Case cases[] = {
        {"reference screen", 720, 1560, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {"double size", 1440, 3120, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.0f},
        {"wider screen, match width", 1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.5f},
        {"wider screen, match height", 1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1920.0f / 1560.0f},
        {"wider screen, halfway in log space", 1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
         std::sqrt(1.5f * 1920.0f / 1560.0f)},
        {"expand keeps the whole reference area", 1080, 1920, ScreenMatchMode::Expand, 0.0f, 1920.0f / 1560.0f},
        {"shrink fills the screen", 1080, 1920, ScreenMatchMode::Shrink, 0.0f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasScaler scaler;
        scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ComputeScaleFactor({c.w, c.h}), c.factor, 1e-4f);
    }
}

TEST(CanvasScaler, FactorStaysPositiveForDegenerateInput) {
    CanvasScaler scaler;
    scaler.SetScaleFactor(0.0f);
    EXPECT_GT(scaler.ComputeScaleFactor({720, 1560}), 0.0f);
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({0, 0});
    EXPECT_GT(scaler.ComputeScaleFactor({0, 0}), 0.0f);
    // Infinity would pass the greater-than-zero check above, so finiteness is checked on its own.
    EXPECT_TRUE(std::isfinite(scaler.ComputeScaleFactor({0, 0})));
}

} // namespace
} // namespace engtest
