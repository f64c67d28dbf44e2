// Rotations and affine transforms: quaternions with Euler angles in degrees, and 4x4 matrices.
#pragma once

#include "engine/core/Vector.h"

namespace eng {

/// A unit quaternion. Euler angles are degrees, applied z first, then x, then y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xIn, float yIn, float zIn, float wIn) : x(xIn), y(yIn), z(zIn), w(wIn) {}

    [[nodiscard]] static constexpr Quaternion Identity() { return {}; }
    [[nodiscard]] static Quaternion Euler(Vec3 degrees);
    [[nodiscard]] static Quaternion Euler(float xDeg, float yDeg, float zDeg) { return Euler(Vec3{xDeg, yDeg, zDeg}); }
    [[nodiscard]] static Quaternion AngleAxis(float degrees, Vec3 axis);

    /// Euler angles in degrees, each in [0, 360).
    [[nodiscard]] Vec3 EulerAngles() const;
    [[nodiscard]] Quaternion Inverse() const { return {-x, -y, -z, w}; }
    [[nodiscard]] Quaternion Normalized() const;
    [[nodiscard]] constexpr float Dot(const Quaternion& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    /// Angle in degrees between two rotations.
    [[nodiscard]] static float Angle(const Quaternion& a, const Quaternion& b);

    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// Rotates a vector.
    [[nodiscard]] Vec3 operator*(Vec3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

/// Column-major 4x4 matrix: m[column * 4 + row].
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    [[nodiscard]] static Matrix4 Identity() { return {}; }
    [[nodiscard]] static Matrix4 Translate(Vec3 t);
    [[nodiscard]] static Matrix4 Rotate(const Quaternion& q);
    [[nodiscard]] static Matrix4 Scale(Vec3 s);
    /// Translation * rotation * scale.
    [[nodiscard]] static Matrix4 TRS(Vec3 t, const Quaternion& q, Vec3 s);
    /// Orthographic projection onto [-1, 1] clip space.
    [[nodiscard]] static Matrix4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    [[nodiscard]] float& At(int row, int column) { return m[column * 4 + row]; }
    [[nodiscard]] float At(int row, int column) const { return m[column * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    [[nodiscard]] Vec4 operator*(Vec4 v) const;
    [[nodiscard]] Vec3 MultiplyPoint(Vec3 p) const;
    /// Ignores translation.
    [[nodiscard]] Vec3 MultiplyVector(Vec3 v) const;
    /// The general inverse; the identity when the matrix is singular.
    [[nodiscard]] Matrix4 Inverse() const;
    [[nodiscard]] Vec3 GetPosition() const { return {m[12], m[13], m[14]}; }
    bool operator==(const Matrix4& o) const;
};

} // namespace eng
