/*
 * Implements the rotation and matrix arithmetic behind node transforms. Angles enter and leave in
 * degrees, while the trigonometry runs in radians. Euler composes three axis turns into one
 * quaternion, and EulerAngles undoes that by turning the quaternion into a matrix and reading the
 * angles from its entries, so the composition order, the signs in Rotate and the entries read must
 * change together. Matrices multiply column vectors, so in a product the right-hand factor acts
 * first. Degenerate lengths and determinants yield the identity instead of a division by almost
 * zero.
 */
#include "engine/scene/Math.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace eng {
namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

// Wraps an angle into [0, 360). fmod keeps the sign of its input, so -30 stays -30 and the added
// turn makes it 330, while 725 becomes 5.
float NormalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // Keep tiny negative round-off from reading as 360.
    if (d >= 360.0f - 1e-4f) {
        d = 0.0f;
    }
    return d;
}

} // namespace

// The quaternion stores the half angle: 90 degrees about (0, 1, 0) gives (0, 0.7071, 0, 0.7071).
// The axis is normalized first, so its length does not affect the turn.
Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    const float half = degrees * DEG_TO_RAD * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vec3 degrees) {
    const Quaternion qx = AngleAxis(degrees.x, Vec3::Right());
    const Quaternion qy = AngleAxis(degrees.y, Vec3::Up());
    const Quaternion qz = AngleAxis(degrees.z, Vec3::Forward());
    return qy * qx * qz;
}

Vec3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    const Matrix4 r = Matrix4::Rotate(*this);
    const float m12 = r.At(1, 2);
    // This entry equals -sin(x). Round-off can push it just past 1, where asin would return NaN,
    // hence the clamp.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    const float ex = std::asin(sx);
    float ey = 0.0f;
    float ez = 0.0f;
    // Away from the poles both arguments of each atan2 carry the same positive factor cos(x),
    // which cancels. Near x = 90 or -90 that factor vanishes and the quotients become noise. asin
    // also limits x to [-90, 90], so a larger x comes back as a different triple for the same
    // rotation.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(r.At(0, 2), r.At(2, 2));
        ez = std::atan2(r.At(1, 0), r.At(1, 1));
    } else {
        // Gimbal lock: fold the z turn into y.
        ey = std::atan2(-r.At(2, 0), r.At(0, 0));
    }
    return {NormalizeDegrees(ex * RAD_TO_DEG), NormalizeDegrees(ey * RAD_TO_DEG), NormalizeDegrees(ez * RAD_TO_DEG)};
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(Dot(*this));
    if (n < 1e-8f) {
        return Identity();
    }
    return {x / n, y / n, z / n, w / n};
}

// q and -q are the same rotation, so the sign of the dot product is dropped and the result lies in
// [0, 180]. The cap at 1 keeps acos in its domain. A dot of 0.7071 gives 2 * 45 = 90 degrees.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(a.Dot(b)), 1.0f);
    return 2.0f * std::acos(d) * RAD_TO_DEG;
}

// Expands q * v * q^-1 into two cross products, which holds only for a unit quaternion. For 90
// degrees about (0, 1, 0) and v = (0, 0, 1), t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last
// cross product adds (0, 0, -1), leaving (1, 0, 0).
Vec3 Quaternion::operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = u.Cross(v) * 2.0f;
    return v + t * w + u.Cross(t);
}

Matrix4 Matrix4::Translate(Vec3 t) {
    Matrix4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Expects a unit quaternion; any other length mixes scaling into the result. Only the upper 3x3
// block is written, the rest stays as in the identity.
Matrix4 Matrix4::Rotate(const Quaternion& q) {
    Matrix4 r;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.At(0, 0) = 1.0f - 2.0f * (yy + zz);
    r.At(0, 1) = 2.0f * (xy - wz);
    r.At(0, 2) = 2.0f * (xz + wy);
    r.At(1, 0) = 2.0f * (xy + wz);
    r.At(1, 1) = 1.0f - 2.0f * (xx + zz);
    r.At(1, 2) = 2.0f * (yz - wx);
    r.At(2, 0) = 2.0f * (xz - wy);
    r.At(2, 1) = 2.0f * (yz + wx);
    r.At(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4 Matrix4::Scale(Vec3 s) {
    Matrix4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Matrix4 Matrix4::TRS(Vec3 t, const Quaternion& q, Vec3 s) {
    Matrix4 r = Rotate(q);
    // Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so
    // scale acts before rotation without a full matrix product.
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= s.x;
        r.At(row, 1) *= s.y;
        r.At(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Each pair of bounds must differ, since their difference is a divisor. With left = 0 and right =
// 800, x = 0 maps to -1 and x = 800 to 1. The view looks down negative z: z = -zNear maps to -1
// and z = -zFar to 1.
Matrix4 Matrix4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4 r;
    r.At(0, 0) = 2.0f / (right - left);
    r.At(1, 1) = 2.0f / (top - bottom);
    r.At(2, 2) = -2.0f / (zFar - zNear);
    r.At(0, 3) = -(right + left) / (right - left);
    r.At(1, 3) = -(top + bottom) / (top - bottom);
    r.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += At(row, k) * o.At(k, c);
            }
            r.At(row, c) = sum;
        }
    }
    return r;
}

Vec4 Matrix4::operator*(Vec4 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
            At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

// Affine matrices leave w at 1 and skip the division. A projective w is divided out, unless it is
// so close to zero that the quotient would blow up; then the undivided coordinates are returned.
Vec3 Matrix4::MultiplyPoint(Vec3 p) const {
    const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1.0f};
    if (std::fabs(r.w) > 1e-8f && r.w != 1.0f) {
        return {r.x / r.w, r.y / r.w, r.z / r.w};
    }
    return {r.x, r.y, r.z};
}

Vec3 Matrix4::MultiplyVector(Vec3 v) const {
    // A w of 0 cancels the fourth column, which holds the translation.
    const Vec4 r = *this * Vec4{v.x, v.y, v.z, 0.0f};
    return {r.x, r.y, r.z};
}

Matrix4 Matrix4::Inverse() const {
    // Cofactor expansion (as in the MESA GLU inverse).
    const float* a = m;
    // Receives the transposed cofactors, which become the inverse once divided by the determinant.
    // The formulas work for row-major and column-major storage alike, because transposing a matrix
    // transposes its inverse.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Reuses the cofactors already computed. The limit below applies to the raw determinant, which
    // shrinks with the cube of a uniform scale: scale 0.01 gives 1e-6 and still inverts.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (std::fabs(det) < 1e-12f) {
        return Identity();
    }
    Matrix4 r;
    for (int i = 0; i < 16; ++i) {
        r.m[i] = inv[i] / det;
    }
    return r;
}

// Exact comparison without tolerance: results that differ by round-off are unequal, and a matrix
// holding a NaN does not even equal itself.
bool Matrix4::operator==(const Matrix4& o) const {
    return std::equal(std::begin(m), std::end(m), std::begin(o.m));
}

} // namespace eng
