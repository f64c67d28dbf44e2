// The base of everything a canvas draws: a colour, and whether it catches pointer raycasts.
#pragma once

#include <string>

#include "engine/core/Vector.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Camera;
class Canvas;

enum class GraphicKind : int { None = 0, Image = 1, RawImage = 2, Text = 3 };

/// A node with a graphic gets a RectTransform when it has none (at Awake). The colour drawn is
/// color x tint x the alpha of the canvas groups above; the tint is set by selectable transitions.
class Graphic : public Component {
public:
    [[nodiscard]] const Color& color() const { return m_color; }
    virtual void SetColor(const Color& color) { m_color = color; }
    [[nodiscard]] virtual bool raycastTarget() const { return m_raycastTarget; }
    virtual void SetRaycastTarget(bool on) { m_raycastTarget = on; }
    /// An asset path of a material ("" is the default one).
    [[nodiscard]] const std::string& material() const { return m_material; }
    void SetMaterial(std::string path) { m_material = std::move(path); }
    [[nodiscard]] const Color& tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }
    /// Transitions apply at once; the duration is accepted for callers that pass one.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    [[nodiscard]] RectTransform* rectTransform() const;
    /// The nearest canvas at or above the node, or nullptr.
    [[nodiscard]] Canvas* canvas() const;
    /// Image, RawImage and Text answer their kind; a graphic that answers one derives from that class.
    [[nodiscard]] virtual GraphicKind kind() const { return GraphicKind::None; }

    /// The screen point, seen through camera (nullptr: overlay), lies in the rectangle and passes
    /// IsRaycastLocationValid.
    [[nodiscard]] bool Raycast(Vec2 screen, const Camera* camera) const;
    [[nodiscard]] virtual bool IsRaycastLocationValid(Vec2 screen, const Camera* camera) const { return true; }

    /// The size a layout gives this graphic when it controls it; 0 unless a graphic knows better.
    [[nodiscard]] virtual float PreferredSize(RectAxis axis) const { return 0.0f; }

    template <class V> void VisitFields(V& v) {
        v("color", m_color);
        v("raycastTarget", m_raycastTarget);
        v("material", m_material);
    }

protected:
    void Awake() override;

private:
    Color m_color = Color::White();
    Color m_tint = Color::White();
    bool m_raycastTarget = true;
    std::string m_material;
};

} // namespace eng
