// Images: a sprite drawn simple, nine-sliced, tiled or partly filled, tinted by a colour.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/SceneChanges.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class ImageType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
constexpr int EnumCount(ImageType) { return 4; }
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
constexpr int EnumCount(FillMethod) { return 5; }

/// Fill origins by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the corner
/// 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; Radial180 the edge 0 bottom, 1 left,
/// 2 top, 3 right; Radial360 the start 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin : int { Origin0 = 0, Origin1 = 1, Origin2 = 2, Origin3 = 3 };

/// The sprite is an asset path ("Assets/GameRes/Sprites/Common/btn.png"); "" draws the colour alone.
class Image : public Graphic {
public:
    [[nodiscard]] const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string assetPath) { SceneChanges::Assign(m_sprite, std::move(assetPath)); }
    [[nodiscard]] ImageType type() const { return m_imageType; }
    void SetType(ImageType type) { SceneChanges::Assign(m_imageType, type); }
    [[nodiscard]] FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    /// See FillOrigin; clamped to the origins the method has.
    [[nodiscard]] int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    /// In [0, 1]; values outside are clamped, NaN reads as 0.
    [[nodiscard]] float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    [[nodiscard]] bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool on) { m_fillClockwise = on; }
    [[nodiscard]] bool fillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool on) { m_fillCenter = on; }
    [[nodiscard]] bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { SceneChanges::Assign(m_preserveAspect, on); }
    [[nodiscard]] float pixelsPerUnitMultiplier() const { return m_pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float m) { SceneChanges::Assign(m_pixelsPerUnitMultiplier, m > 0.01f ? m : 0.01f); }

    /// The sprite's size in pixels when known.
    [[nodiscard]] std::optional<Vec2> spriteSize() const;
    /// Sizes the rectangle to the sprite's pixels; false (nothing changes) when the size is unknown.
    bool SetNativeSize();
    /// The part of the rectangle the sprite covers: all of it, or the centred largest part of the
    /// sprite's aspect when preserveAspect is set and the size is known (local space).
    [[nodiscard]] Rect DrawRect() const;

    [[nodiscard]] GraphicKind kind() const override { return GraphicKind::Image; }
    [[nodiscard]] float PreferredSize(RectAxis axis) const override;

    template <class V>
    void VisitFields(V& v) {
        Graphic::VisitFields(v);
        v("sprite", m_sprite);
        v("imageType", m_imageType);
        v("fillMethod", m_fillMethod);
        v("fillOrigin", m_fillOrigin);
        v("fillAmount", m_fillAmount);
        v("fillClockwise", m_fillClockwise);
        v("fillCenter", m_fillCenter);
        v("preserveAspect", m_preserveAspect);
        v("pixelsPerUnitMultiplier", m_pixelsPerUnitMultiplier);
    }
    void OnFieldsLoaded();

private:
    std::string m_sprite;
    ImageType m_imageType = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
    float m_pixelsPerUnitMultiplier = 1.0f;
};

} // namespace eng
