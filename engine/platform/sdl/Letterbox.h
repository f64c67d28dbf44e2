// Fitting the reference frame into a window: the largest centred rect of its aspect, and point mapping.
#pragma once

#include "engine/core/Vector.h"
#include "engine/render/RenderTypes.h"

namespace eng {

struct Letterbox {
    RectF frame;        ///< where the reference frame shows, in window units
    float scale = 1.0f; ///< window units per reference pixel

    /// The reference (width x height) fitted into the window, centred, bars on two sides.
    [[nodiscard]] static Letterbox Fit(Vec2 reference, Vec2 window);
    /// A window point in reference pixels; points on the bars land outside [0, reference).
    [[nodiscard]] Vec2 ToReference(Vec2 windowPoint) const;
};

} // namespace eng
