// Small value types: 2, 3 and 4 component float vectors and RGBA colours.
#pragma once

#include <cmath>

namespace eng {

// A plain value: operators return new vectors, and the compound forms are built on them so each
// formula exists once. Members that need a square root are not constexpr.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xIn, float yIn) : x(xIn), y(yIn) {}

    [[nodiscard]] static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vec2 One() { return {1.0f, 1.0f}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    // Exact comparison, component by component: rounding makes computed values differ, and a NaN
    // component equals nothing. NearlyEqual allows a tolerance.
    constexpr bool operator==(const Vec2&) const = default;

    // Zero for perpendicular vectors; with itself it is the squared length, which Magnitude relies
    // on.
    [[nodiscard]] constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    [[nodiscard]] float Magnitude() const { return std::sqrt(Dot(*this)); }
    [[nodiscard]] Vec2 Normalized() const {
        const float m = Magnitude();
        // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing,
        // so callers cannot count on unit length. Otherwise (3, 4) has length 5 and becomes (0.6,
        // 0.8).
        return m > 1e-5f ? *this / m : Vec2{};
    }
    [[nodiscard]] static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    // t is not clamped: 0 gives a, 1 gives b, and values outside extrapolate, so going from 0 to
    // 10 with t = 2 gives 20.
    [[nodiscard]] static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

// Follows the same conventions as Vec2, with the cross product and named axes added.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    // z may be left out, so two floats give a vector in the z = 0 plane.
    constexpr Vec3(float xIn, float yIn, float zIn = 0.0f) : x(xIn), y(yIn), z(zIn) {}
    // Explicit, so a Vec2 does not turn into a Vec3 unnoticed; z keeps its initial 0.
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y) {}

    [[nodiscard]] static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    // Completes the axes so that Right().Cross(Up()) equals Forward().
    [[nodiscard]] static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    // Drops z without any perspective division.
    [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
    [[nodiscard]] constexpr float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    // Perpendicular to both inputs and zero when they are parallel. Order matters: swapping the
    // operands flips the sign.
    [[nodiscard]] constexpr Vec3 Cross(Vec3 o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    /// Component-wise product.
    [[nodiscard]] constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    [[nodiscard]] float Magnitude() const { return std::sqrt(Dot(*this)); }
    [[nodiscard]] Vec3 Normalized() const {
        const float m = Magnitude();
        // Same cutoff as Vec2: very short vectors give zero, not a unit vector.
        return m > 1e-5f ? *this / m : Vec3{};
    }
    [[nodiscard]] static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    // Unclamped, and a straight line between the points: between two unit vectors the result is
    // generally shorter than 1.
    [[nodiscard]] static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// Treats w like the other components in every operation, including Dot. It starts at 0, so code
// that needs w = 1 must set it.
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float xIn, float yIn, float zIn, float wIn) : x(xIn), y(yIn), z(zIn), w(wIn) {}

    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vec4&) const = default;
    [[nodiscard]] constexpr float Dot(Vec4 o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
};

/// Linear RGBA in [0, 1].
struct Color {
    // The initial values make a default Color opaque white, the neutral element of the product
    // below, unlike the vectors, which start at zero.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    // Alpha defaults to opaque when only three channels are given.
    constexpr Color(float rIn, float gIn, float bIn, float aIn = 1.0f) : r(rIn), g(gIn), b(bIn), a(aIn) {}

    [[nodiscard]] static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Black with zero alpha, so a Lerp halfway to White() is (0.5, 0.5, 0.5, 0.5), not a half
    // transparent white.
    [[nodiscard]] static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// From 8-bit channels.
    [[nodiscard]] static constexpr Color FromBytes(int r8, int g8, int b8, int a8 = 255) {
        // Dividing by 255 maps 255 to exactly 1; 128 becomes about 0.502. Inputs are not clamped,
        // so channels must be 0 to 255 to stay in range.
        return {static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f, static_cast<float>(b8) / 255.0f,
                static_cast<float>(a8) / 255.0f};
    }

    // Tints channel by channel, alpha included: White() changes nothing and Clear() gives all
    // zeros.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well, so dimming a colour this way also makes it more transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Channels may go negative; Lerp depends on that when y is darker than x.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // Blends alpha along with the colour channels and leaves t unclamped.
    [[nodiscard]] static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }
};

/// Equal within a small absolute tolerance, for tests and float comparisons.
[[nodiscard]] inline bool NearlyEqual(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    // Tests each axis on its own, so the points may be up to about 1.73 times the tolerance apart.
    // A NaN component makes it false.
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}
[[nodiscard]] inline bool NearlyEqual(Vec2 a, Vec2 b, float tolerance = 1e-4f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

} // namespace eng
