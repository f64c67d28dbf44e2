// Small value types of the renderer: rectangles, 2D affine maps, vertices and triangle meshes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace eng {

/// The design resolution: screenshots and the window's letterboxed frame are this size in pixels.
constexpr int REFERENCE_WIDTH = 720;
constexpr int REFERENCE_HEIGHT = 1560;

/// An axis-aligned rectangle; in target space x grows right and y grows down.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr bool Empty() const { return !(width > 0.0f && height > 0.0f); }
    [[nodiscard]] constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    [[nodiscard]] constexpr RectF Intersect(const RectF& o) const {
        const float left = std::max(x, o.x);
        const float top = std::max(y, o.y);
        const float right = std::min(xMax(), o.xMax());
        const float bottom = std::min(yMax(), o.yMax());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    constexpr bool operator==(const RectF&) const = default;
};

/// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    [[nodiscard]] static constexpr Affine2D Identity() { return {}; }
    [[nodiscard]] static constexpr Affine2D Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    [[nodiscard]] static constexpr Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    [[nodiscard]] constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map after other: (this * other)(p) = this(other(p)).
    [[nodiscard]] constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// Only a translation (axis-aligned and unscaled).
    [[nodiscard]] constexpr bool IsTranslation() const { return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f; }
    constexpr bool operator==(const Affine2D&) const = default;
};

/// 8-bit RGBA, as read back from a target.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

[[nodiscard]] constexpr std::uint8_t ToByte(float v) {
    const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f); // NOLINT(bugprone-incorrect-roundings): c is in [0, 1]
}
[[nodiscard]] constexpr Color32 ToColor32(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

struct DrawVertex {
    Vec2 position; ///< target pixels
    Vec2 uv;       ///< texture coordinates in [0, 1], v down
    Color color;   ///< multiplies the texel
};

/// Indexed triangles; the buffers keep their capacity across Clear.
struct Mesh {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    [[nodiscard]] bool Empty() const { return indices.empty(); }
    /// Corners in order around the quad (either winding).
    void AddQuad(const DrawVertex& v0, const DrawVertex& v1, const DrawVertex& v2, const DrawVertex& v3) {
        const int base = static_cast<int>(vertices.size());
        vertices.push_back(v0);
        vertices.push_back(v1);
        vertices.push_back(v2);
        vertices.push_back(v3);
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

} // namespace eng
