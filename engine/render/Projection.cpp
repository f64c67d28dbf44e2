/*
 * Builds the affine maps that carry node coordinates to target pixels, by scaling the screen and
 * by sampling projected points.
 */
#include "engine/render/Projection.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/scene/Transform.h"

namespace eng {

Affine2D Projection::ScreenToTarget(int width, int height) {
    const float sx = static_cast<float>(width) / static_cast<float>(Screen::width());
    const float sy = static_cast<float>(height) / static_cast<float>(Screen::height());
    // Flips y: with a 1920 x 1080 screen and a 960 x 540 target, (0, 0) goes to (0, 540) and
    // (1920, 1080) to (960, 0).
    return {sx, 0, 0, -sy, 0, static_cast<float>(height)};
}

Affine2D Projection::LocalToTarget(const Transform& transform, const Camera* camera, const Affine2D& screenToTarget,
                                   Vec2 origin, Vec2 span) {
    // The span is a divisor below, so a degenerate side is sampled one unit long instead.
    if (std::fabs(span.x) < 1e-6f) {
        span.x = 1.0f;
    }
    if (std::fabs(span.y) < 1e-6f) {
        span.y = 1.0f;
    }
    const auto project = [&](Vec2 local) {
        const Vec3 world = transform.TransformPoint({local.x, local.y, 0.0f});
        const Vec2 screen = camera != nullptr ? camera->WorldToScreenPoint(world).xy() : world.xy();
        return screenToTarget.Apply(screen);
    };
    const Vec2 p0 = project(origin);
    const Vec2 px = project({origin.x + span.x, origin.y});
    const Vec2 py = project({origin.x, origin.y + span.y});
    const float a = (px.x - p0.x) / span.x;
    const float b = (px.y - p0.y) / span.x;
    const float c = (py.x - p0.x) / span.y;
    const float d = (py.y - p0.y) / span.y;
    // The offsets are solved so that origin lands exactly on p0.
    return {a, b, c, d, p0.x - a * origin.x - c * origin.y, p0.y - b * origin.x - d * origin.y};
}

} // namespace eng
