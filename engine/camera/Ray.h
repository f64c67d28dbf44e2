// A ray: an origin and a unit direction.
#pragma once

#include "engine/core/Vector.h"

namespace eng {

struct Ray {
    Vec3 origin;
    Vec3 direction{0.0f, 0.0f, 1.0f}; ///< unit length

    constexpr Ray() = default;
    Ray(Vec3 originIn, Vec3 directionIn) : origin(originIn), direction(directionIn.Normalized()) {}

    [[nodiscard]] constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace eng
