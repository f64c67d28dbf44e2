// An axis-aligned rectangle: position of its minimum corner and its size.
#pragma once

#include <algorithm>

#include "engine/core/Vector.h"

namespace eng {

// Sizes are stored unchecked. With a negative width xMax() lies left of x, and Contains is then
// false for every point.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xIn, float yIn, float w, float h) : x(xIn), y(yIn), width(w), height(h) {}

    // Converts corners to a size: MinMax(1, 2, 4, 6) has width 3 and height 4. Corners in the
    // wrong order give negative sizes.
    [[nodiscard]] static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    [[nodiscard]] constexpr float xMin() const { return x; }
    [[nodiscard]] constexpr float yMin() const { return y; }
    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr Vec2 min() const { return {x, y}; }
    [[nodiscard]] constexpr Vec2 max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vec2 size() const { return {width, height}; }
    [[nodiscard]] constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Edges included.
    [[nodiscard]] constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    /// The overlap of both, empty (zero size at the nearer edge) when they do not meet.
    [[nodiscard]] Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x);
        const float y0 = std::max(y, o.y);
        // The outer max stops the size going negative. For x spans 0 to 10 and 20 to 30, x0 is 20
        // and min(10, 30) is 10, so x1 becomes 20 and the width 0.
        const float x1 = std::max(x0, std::min(xMax(), o.xMax()));
        const float y1 = std::max(y0, std::min(yMax(), o.yMax()));
        return MinMax(x0, y0, x1, y1);
    }
    // Compares floats exactly, so a rectangle rebuilt from its corners may differ by rounding.
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace eng
