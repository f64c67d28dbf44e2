// What the guide masks share: the shape kinds, the corner conversion to UI coordinates and the smoothing.
#pragma once

#include <array>

#include "engine/core/Vector.h"

namespace eng {
class Canvas;
class RectTransform;
} // namespace eng

namespace flow {

enum class GuideMaskType : int { None = 0, Circle = 1, Rect = 2 };

namespace GuideMask {

/// The rectangle's world corners (bottom-left, top-left, top-right, bottom-right) in the UI root's local
/// coordinates, z 0.
[[nodiscard]] std::array<eng::Vec3, 4> UiCorners(const eng::Canvas* uiRoot, const eng::RectTransform& rect);
/// The hole's centre: the middle of the bottom edge's x and of the left edge's y.
[[nodiscard]] eng::Vec4 Center(const std::array<eng::Vec3, 4>& corners);
/// Critically damped smoothing toward target over about smoothTime seconds, with no speed limit.
[[nodiscard]] float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
[[nodiscard]] float Distance(eng::Vec3 a, eng::Vec3 b);

} // namespace GuideMask

} // namespace flow
