// Marks a canvas as taking pointer raycasts; disabling it takes the canvas's own graphics out.
#pragma once

#include "engine/scene/Component.h"

namespace eng {

/// Canvases are raycast without one; a disabled raycaster on a canvas's node stops raycasts for
/// the graphics of that canvas's batch (not for nested canvases that sort themselves).
class GraphicRaycaster : public Component {
public:
    /// Skip graphics seen from behind.
    [[nodiscard]] bool ignoreReversedGraphics() const { return m_ignoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool on) { m_ignoreReversedGraphics = on; }

    template <class V>
    void VisitFields(V& v) {
        v("ignoreReversedGraphics", m_ignoreReversedGraphics);
    }

private:
    bool m_ignoreReversedGraphics = true;
};

} // namespace eng
