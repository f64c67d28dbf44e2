// Masks: what lies below the node is drawn and hit only inside the node's rectangle.
#pragma once

#include "engine/scene/Component.h"

namespace eng {

/// Clips the node's descendants to its rectangle (the draw list carries the clip rectangle and
/// marks items as stencil-masked, so a renderer may use the mask graphic's shape). With
/// showMaskGraphic false the node's own graphic is not drawn but still catches pointers.
class Mask : public Component {
public:
    [[nodiscard]] bool showMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool on) { m_showMaskGraphic = on; }

    template <class V>
    void VisitFields(V& v) {
        v("showMaskGraphic", m_showMaskGraphic);
    }

private:
    bool m_showMaskGraphic = true;
};

} // namespace eng
