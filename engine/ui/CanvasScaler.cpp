/*
 * Works out how many pixels one UI unit covers, from a fixed factor, the screen size or a dpi
 * ratio. The setters keep their inputs in range, and ComputeScaleFactor bounds the result again.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float MIN_FACTOR = 1e-4f;
}

void CanvasScaler::SetScaleFactor(float factor) { m_scaleFactor = std::max(factor, MIN_FACTOR); }

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    m_referenceResolution = {std::max(resolution.x, 1e-3f), std::max(resolution.y, 1e-3f)};
}

void CanvasScaler::SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f); }

// Loading writes the fields directly, so they are passed through the setters to apply the same
// limits.
void CanvasScaler::OnFieldsLoaded() {
    SetScaleFactor(m_scaleFactor);
    SetReferenceResolution(m_referenceResolution);
    SetMatchWidthOrHeight(m_matchWidthOrHeight);
}

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const {
    float factor = m_scaleFactor;
    switch (m_uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        break;
    case ScaleMode::ScaleWithScreenSize: {
        const float rx = screenSize.x / m_referenceResolution.x;
        const float ry = screenSize.y / m_referenceResolution.y;
        if (m_screenMatchMode == ScreenMatchMode::Expand) {
            factor = std::min(rx, ry);
        } else if (m_screenMatchMode == ScreenMatchMode::Shrink) {
            factor = std::max(rx, ry);
        } else {
            // Blending logarithms makes opposite ratios cancel: ratios 2 and 0.5 with match 0.5
            // give logs 1 and -1, so the factor is 1, where a plain average would give 1.25.
            const float logWidth = std::log2(std::max(rx, MIN_FACTOR));
            const float logHeight = std::log2(std::max(ry, MIN_FACTOR));
            factor = std::exp2(logWidth + (logHeight - logWidth) * m_matchWidthOrHeight);
        }
        break;
    }
    case ScaleMode::ConstantPhysicalSize:
        factor = m_fallbackScreenDpi / std::max(m_defaultSpriteDpi, 1e-3f);
        break;
    }
    // Canvas placement divides by this factor, so it must stay finite and above zero.
    return std::isfinite(factor) ? std::max(factor, MIN_FACTOR) : 1.0f;
}

} // namespace eng
