/*
 * Gives graphics their rectangle, canvas lookup, tint changes and pointer hit test. Awake makes
 * sure a RectTransform exists, since Raycast reports a miss without one.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKinds.h"

namespace eng {

void Graphic::Awake() {
    if (rectTransform() == nullptr) {
        node()->AddComponent<RectTransform>();
    }
}

RectTransform* Graphic::rectTransform() const {
    return node() != nullptr ? FindUi<RectTransform>(*node(), UI_RECT) : nullptr;
}

Canvas* Graphic::canvas() const {
    return node() != nullptr ? node()->GetComponentInParent<Canvas>(true) : nullptr;
}

void Graphic::CrossFadeColor(const Color& target, float, bool, bool useAlpha) {
    // Without useAlpha the current tint alpha stays, so a colour transition does not undo an
    // earlier alpha fade.
    m_tint = {target.r, target.g, target.b, useAlpha ? target.a : m_tint.a};
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) {
    m_tint.a = alpha;
}

bool Graphic::Raycast(Vec2 screen, const Camera* camera) const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return false;
    }
    Vec2 local;
    // The order matters: local is only filled in once the screen point could be converted, and the
    // overridable check runs only for points inside the rectangle.
    if (!rt->ScreenPointToLocalPoint(screen, camera, local) || !rt->rect().Contains(local) ||
        !IsRaycastLocationValid(screen, camera)) {
        return false;
    }
    const Node* own = node();
    for (int i = 0; i < own->componentCount(); ++i) { // no list made: this runs for every pointer test
        const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(own->GetComponentAt(i));
        // One refusing filter on the node is enough to reject the point.
        if (filter != nullptr && !filter->IsRaycastLocationValid(screen, camera)) {
            return false;
        }
    }
    return true;
}

} // namespace eng
