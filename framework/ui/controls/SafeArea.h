// SafeArea: anchors a UI rectangle to the platform's safe area, down to the bottom edge of the screen.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/core/Rect.h"

namespace eng {
class RectTransform;
}

namespace BrineFramework {

/// Refreshes when created and every frame; the rectangle changes only when the area did.
class SafeArea : public eng::Component {
public:
    SafeArea() = default;
    SafeArea(const SafeArea& other) : eng::Component(other) {}

    /// The platform's safe area (x, y, width, height in pixels) as (x, 0, width, y + height).
    [[nodiscard]] static eng::Rect GetSafeArea();
    void Refresh();
    /// Anchors the rectangle to r as a fraction of the screen.
    void ApplySafeArea(const eng::Rect& r);
    [[nodiscard]] const eng::Rect& LastSafeArea() const { return m_lastSafeArea; }

    template <class V>
    void VisitFields(V&) {}

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Ref<eng::RectTransform> m_panel;
    eng::Rect m_lastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace BrineFramework
