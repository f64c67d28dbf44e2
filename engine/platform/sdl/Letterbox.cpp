/*
 * Scales by the tighter axis so the whole reference frame shows, and maps window points back by
 * undoing offset, then scale.
 */
#include "engine/platform/sdl/Letterbox.h"

#include <algorithm>

namespace eng {

Letterbox Letterbox::Fit(Vec2 reference, Vec2 window) {
    if (!(reference.x > 0 && reference.y > 0 && window.x > 0 && window.y > 0)) {
        // Scale 1 keeps ToReference from dividing by zero.
        return {{0, 0, std::max(0.0f, window.x), std::max(0.0f, window.y)}, 1.0f};
    }
    // 720x1560 in 1000x780 gives 0.5: a 360x780 frame at x 320.
    const float scale = std::min(window.x / reference.x, window.y / reference.y);
    const float w = reference.x * scale;
    const float h = reference.y * scale;
    return {{(window.x - w) * 0.5f, (window.y - h) * 0.5f, w, h}, scale};
}

Vec2 Letterbox::ToReference(Vec2 windowPoint) const {
    return {(windowPoint.x - frame.x) / scale, (windowPoint.y - frame.y) / scale};
}

} // namespace eng
