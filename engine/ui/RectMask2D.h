// Rectangle masks: clip the node's descendants to its rectangle, inset by a padding.
#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace eng {

class RectMask2D : public Component {
public:
    /// Insets in local units: x left, y bottom, z right, w top.
    [[nodiscard]] Vec4 padding() const { return m_padding; }
    void SetPadding(Vec4 padding) { m_padding = padding; }
    /// Edge softness in pixels, for the renderer.
    [[nodiscard]] Vec2 softness() const { return m_softness; }
    void SetSoftness(Vec2 softness) { m_softness = softness; }

    template <class V>
    void VisitFields(V& v) {
        v("padding", m_padding);
        v("softness", m_softness);
    }

private:
    Vec4 m_padding;
    Vec2 m_softness;
};

} // namespace eng
