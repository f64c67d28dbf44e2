// Maps from a node's local plane, through a camera and the screen, to the pixels of a render target.
#pragma once

#include "engine/render/RenderTypes.h"

namespace eng {

class Camera;
class Transform;

struct Projection {
    /// Screen pixels (origin bottom-left, y up, eng::Screen's size) to a width x height target (y down).
    [[nodiscard]] static Affine2D ScreenToTarget(int width, int height);
    /// A node's local plane (z = 0, y up) to target pixels, seen through camera; without a camera,
    /// world units are screen pixels. Exact for orthographic cameras; for perspective ones it holds
    /// at the sampled rectangle (origin, origin + span).
    [[nodiscard]] static Affine2D LocalToTarget(const Transform& transform, const Camera* camera,
                                                const Affine2D& screenToTarget, Vec2 origin = {0.0f, 0.0f},
                                                Vec2 span = {1.0f, 1.0f});
};

} // namespace eng
