// The scale factor of a root canvas: constant, from the screen against a reference resolution, or physical.
#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace eng {

enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
constexpr int EnumCount(ScaleMode) { return 3; }
enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
constexpr int EnumCount(ScreenMatchMode) { return 3; }

/// Read by the canvas on the same node. ScaleWithScreenSize with MatchWidthOrHeight blends the
/// width and height ratios in log space by matchWidthOrHeight (0 width, 1 height); Expand takes the
/// smaller ratio (the whole reference area shows), Shrink the larger.
class CanvasScaler : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 720.0f;
    static constexpr float REFERENCE_HEIGHT = 1560.0f;

    [[nodiscard]] ScaleMode uiScaleMode() const { return m_uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_uiScaleMode = mode; }
    /// The factor of ConstantPixelSize.
    [[nodiscard]] float scaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor);
    [[nodiscard]] Vec2 referenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 resolution);
    [[nodiscard]] ScreenMatchMode screenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_screenMatchMode = mode; }
    [[nodiscard]] float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    [[nodiscard]] float referencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu) { m_referencePixelsPerUnit = ppu; }
    /// ConstantPhysicalSize: the screen's dots per inch (the platform may set it) over the sprites'.
    [[nodiscard]] float fallbackScreenDpi() const { return m_fallbackScreenDpi; }
    [[nodiscard]] float defaultSpriteDpi() const { return m_defaultSpriteDpi; }

    /// The factor for a screen of this size in pixels; always above 0.
    [[nodiscard]] float ComputeScaleFactor(Vec2 screenSize) const;

    template <class V>
    void VisitFields(V& v) {
        v("uiScaleMode", m_uiScaleMode);
        v("scaleFactor", m_scaleFactor);
        v("referenceResolution", m_referenceResolution);
        v("screenMatchMode", m_screenMatchMode);
        v("matchWidthOrHeight", m_matchWidthOrHeight);
        v("referencePixelsPerUnit", m_referencePixelsPerUnit);
        v("fallbackScreenDpi", m_fallbackScreenDpi);
        v("defaultSpriteDpi", m_defaultSpriteDpi);
    }
    void OnFieldsLoaded();

private:
    ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    Vec2 m_referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f;
    float m_referencePixelsPerUnit = 100.0f;
    float m_fallbackScreenDpi = 96.0f;
    float m_defaultSpriteDpi = 96.0f;
};

} // namespace eng
