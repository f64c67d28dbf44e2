/*
 * Stateless helpers that bring a rectangle's corners into canvas coordinates, find their centre
 * and ease a number toward a goal. The one value carried between calls is SmoothDamp's velocity,
 * which the caller keeps for each smoothed number.
 */
#include "game/flow/GuideMask.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "game/app/GameUtility.h"

using app::GameUtility;

namespace flow {

namespace GuideMask {

std::array<eng::Vec3, 4> UiCorners(const eng::Canvas* uiRoot, const eng::RectTransform& rect) {
    std::array<eng::Vec3, 4> corners = rect.GetWorldCorners();
    for (eng::Vec3& c : corners) {
        const eng::Vec2 ui = GameUtility::WorldToCanvasPos(uiRoot, c);
        c = {ui.x, ui.y, 0.0f};
    }
    return corners;
}

eng::Vec4 Center(const std::array<eng::Vec3, 4>& corners) {
    return {(corners[0].x + corners[3].x) / 2.0f, (corners[0].y + corners[1].y) / 2.0f, 0.0f, 0.0f};
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The lower bound keeps omega finite for a smoothTime of 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). From 10 toward 0 at rest, with smoothTime and dt both 0.1, x is 2,
    // decay about 0.147 and the result about 4.41.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (result > target)) { // never past the target
        result = target;
        velocity = dt > 0.0f ? (result - target) / dt : 0.0f;
    }
    return result;
}

float Distance(eng::Vec3 a, eng::Vec3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace GuideMask

} // namespace flow
