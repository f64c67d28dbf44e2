/*
 * Plays paths on a tween manager of its own and checks where the value stands at given times. Walk
 * makes a one-second path with a linear ease over box, so the elapsed time is also the share of
 * the length covered. The starting point is box's value at the start and not part of the waypoint
 * list, so a test sets box before it steps.
 */
#include "engine/tween/PathCurve.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

using eng::Ease;
using eng::PathType;
using tweentest::Box3;
using tweentest::Distance;
using tweentest::Step;
using tweentest::V2;
using tweentest::V3;

namespace {

class PathCurveFixture : public ::testing::Test {
protected:
    eng::Tweens tweens;
    Box3 box;

    eng::Tween Walk(const std::vector<V3>& points, PathType type, int resolution = 10) {
        return tweens.Path(box.Get(), box.Set(), points, 1.0f, type, resolution).SetEase(Ease::Linear);
    }
};

using PathCurve = PathCurveFixture;

void ExpectNear(const V3& a, const V3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST_F(PathCurve, LinearPathWalksItsLengthAtAnEvenSpeed) {
    // The length is 1 + 3 = 4, so 0.25 s reaches the corner and 0.5 s is one unit above it. Equal
    // time per segment would still be at the corner at 0.5 s.
    Walk({{1, 0, 0}, {1, 3, 0}}, PathType::Linear);
    Step(tweens, 0.25f);
    ExpectNear(box.value, {1, 0, 0});
    Step(tweens, 0.25f);
    ExpectNear(box.value, {1, 1, 0});
    Step(tweens, 0.5f);
    ExpectNear(box.value, {1, 3, 0});
}

TEST_F(PathCurve, CatmullRomPassesThroughEveryWaypointAndEndsOnTheLast) {
    const std::vector<V3> points = {{2, 2, 0}, {4, 0, 1}, {6, 2, 0}};
    Walk(points, PathType::CatmullRom);
    std::vector<float> closest(points.size(), 1e9f);
    bool offTheStraightLine = false;
    for (int i = 0; i < 200; ++i) {
        Step(tweens, 1.0f / 200.0f);
        for (std::size_t k = 0; k < points.size(); ++k) {
            closest[k] = std::min(closest[k], Distance(box.value, points[k]));
        }
        const bool between = box.value.x > 2.0f && box.value.x < 4.0f;
        // The straight line from (2, 2) to (4, 0) is y = 4 - x; the 0.05 keeps rounding from
        // counting as a bow.
        offTheStraightLine = offTheStraightLine || (between && box.value.y > 4.0f - box.value.x + 0.05f);
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_LT(closest[k], 0.06f);
    }
    EXPECT_TRUE(offTheStraightLine) << "the curve bows out above the straight line from the first waypoint to the second";
    ExpectNear(box.value, points.back());
}

TEST_F(PathCurve, RelativeWaypointsAreOffsetsFromTheStart) {
    box.value = {10, 10, 10};
    // Offsets count from the start, not from the previous waypoint: the last point is (11, 11,
    // 10), not (12, 11, 10).
    Walk({{1, 0, 0}, {1, 1, 0}}, PathType::Linear).SetRelative();
    Step(tweens, 0.5f);
    ExpectNear(box.value, {11, 10, 10});
    Step(tweens, 0.5f);
    ExpectNear(box.value, {11, 11, 10});
}

TEST_F(PathCurve, TwoComponentValuesAndAnEmptyPath) {
    V2 flat{0, 0};
    tweens.Path([&] { return flat; }, [&](V2 v) { flat = v; }, std::vector<V2>{{0, 2}, {2, 2}}, 1.0f)
        .SetEase(Ease::Linear);
    eng::LogCapture log;
    box.value = {5, 6, 7};
    // Walk still calls SetEase on the result, so an empty path has to return a handle that accepts
    // it.
    Walk({}, PathType::CatmullRom);
    EXPECT_TRUE(log.Contains("without waypoints"));
    Step(tweens, 0.75f);
    EXPECT_NEAR(flat.x, 1.0f, 1e-4f);
    EXPECT_NEAR(flat.y, 2.0f, 1e-4f);
    ExpectNear(box.value, {5, 6, 7});
}
